#include "engine/tables/genealogy_data.h"

#include <algorithm>
#include <set>

#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "base/text/letter_case.h"
#include "engine/definition/definition_reader.h"
#include "engine/model.h"
#include "platform/files/file.h"
#include "platform/files/folder.h"

namespace tolbrix::engine {
namespace {

// Besides the extensions of its definitions, a genealogy's data lie in these files.
constexpr std::string_view kDataExtensions[] = {".PER", ".REL", ".IXP", ".IXR", ".MEM", ".IXI"};

// The rest of a file's name after the genealogy's name, in capitals: ".PER", ".X11", ".DOC".
std::string extensionAfter(std::string_view stem, std::string_view fileName) {
  const std::string name = base::PadSplitsen(stem).name;
  return fileName.size() < name.size() ? std::string() : base::UPCASE(fileName.substr(name.size()));
}

// A sort index: ".X" and the digits of its table and number.
bool isSortIndexExtension(std::string_view extension) {
  return extension.size() > 2 && extension.starts_with(".X") &&
         extension.find_first_not_of("0123456789", 2) == std::string_view::npos;
}

void addExtensionsOf(std::string definition, std::set<std::string>& extensions) {
  if (definition.empty() || !base::BestandBestaat(definition)) return;
  LeesDefinitieFile(definition);
  if (definition.empty()) return;
  for (int table = 1; table <= std::min(BESTAND.AANTALTABELLEN, kTableCount); ++table) {
    const auto& tabel = TABEL[static_cast<std::size_t>(table)];
    for (const std::string& extension : {tabel.FILEEXT, tabel.INDEXEXT})
      if (!fieldText(extension).empty()) extensions.insert(base::UPCASE(fieldText(extension)));
  }
  if (!fieldText(BESTAND.MEMOFILEEXT).empty())
    extensions.insert(base::UPCASE(fieldText(BESTAND.MEMOFILEEXT)));
}

// Reading a definition fills the shared records; the open genealogy's are put back after.
class KeepOpenGenealogy {
 public:
  KeepOpenGenealogy() : kept_(CURRENT_GENEALOGY) {}
  ~KeepOpenGenealogy() { CURRENT_GENEALOGY = std::move(kept_); }
  KeepOpenGenealogy(const KeepOpenGenealogy&) = delete;
  KeepOpenGenealogy& operator=(const KeepOpenGenealogy&) = delete;

 private:
  Genealogy kept_;
};

// The job's own opening of the genealogy is no reason to refuse it.
bool openHere(const std::string& file) {
  for (int number = 1; number <= base::kMaxFileNumber; ++number)
    if (const platform::File* open = base::OSHandle(number);
        open && base::UPCASE(open->name()) == base::UPCASE(file))
      return true;
  return false;
}

bool heldElsewhere(const std::string& file) {
  if (openHere(file)) return false;
  platform::OpenOptions options;
  options.access = platform::Access::Read;
  options.lockHead = true;
  auto opened = platform::File::open(file, options);
  if (opened) return false;
  return base::BestandBestaat(file);
}

}  // namespace

std::vector<std::string> genealogyDataFiles(std::string_view stem,
                                            const std::vector<std::string>& definitions) {
  std::set<std::string> extensions(std::begin(kDataExtensions), std::end(kDataExtensions));
  {
    const KeepOpenGenealogy keep;
    for (const std::string& definition : definitions) addExtensionsOf(definition, extensions);
  }
  std::vector<std::string> data;
  const auto listed = platform::listFolder(std::string(stem) + ".*");
  if (!listed) return data;
  const std::string folder = base::PadDirectory(stem);
  for (const auto& entry : *listed) {
    if (entry.folder) continue;
    const std::string extension = extensionAfter(stem, entry.name);
    if (extensions.contains(extension) || isSortIndexExtension(extension))
      data.push_back(folder + entry.name);
  }
  return data;
}

void deleteDataFiles(std::string_view stem) {
  const std::string definition = std::string(stem) + ".DEF";
  for (const std::string& file : genealogyDataFiles(stem, {definition})) (void)base::WissenBestand(file);
  if (base::BestandBestaat(definition)) (void)base::WissenBestand(definition);
}

std::optional<std::string> dataFileInUse(std::string_view stem) {
  for (const std::string& file : genealogyDataFiles(stem, {std::string(stem) + ".DEF"}))
    if (heldElsewhere(file)) return file;
  return std::nullopt;
}

}  // namespace tolbrix::engine
