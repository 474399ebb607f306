#include "setting/shipped_setting.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/io/file_numbers.h"
#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "engine/definition/definition_reader.h"
#include "engine/model.h"
#include "engine/tables/table_files.h"
#include "platform/files/drive_path.h"

namespace tolbrix::fuzzing {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kGenealogy = "T:\\TREE";
constexpr std::string_view kSplitMark{"\xFF\x00\xFF", 3};

// The folder removed again at exit, so that a long run leaves nothing behind.
struct WorkFolder {
  WorkFolder() {
    // In memory where the system offers it: the readers that make genealogies open many files.
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "tolbrix-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path = pattern;
  }
  ~WorkFolder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  fs::path path;
};

fs::path shippedFolder() {
  if (const char* build = std::getenv("TOLBRIX_BUILD"))
    return fs::path(build) / "share" / "tolbrix" / "TOLBRIX";
  return TOLBRIX_SHIPPED_DIR;
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace

const fs::path& workFolder() {
  static const WorkFolder folder;
  return folder.path;
}

void prepareDrives(std::initializer_list<std::string_view> textFiles) {
  static bool prepared = false;
  if (prepared) return;
  prepared = true;
  platform::Drives::instance().set(platform::Drive{'T', workFolder(), false, 0, 0});
  platform::Drives::instance().set(platform::Drive{'S', shippedFolder(), false, 0, 0});
  base::RUNPATH = base::CATPATH = base::LOCALPATH = base::TEMPPATH = "T:\\";
  base::SYSINFO.TAAL = "GB";
  int store = base::kIntoFirstStore;
  for (const std::string_view name : textFiles) {
    base::ProgTekstenLaden("S:\\GB\\" + std::string(name) + ".TXT", store);
    store = base::kIntoSecondStore;
  }
}

WorkFolderAsCurrent::WorkFolderAsCurrent() : previous_(fs::current_path()) {
  fs::current_path(workFolder());
}

WorkFolderAsCurrent::~WorkFolderAsCurrent() {
  std::error_code ignored;
  fs::current_path(previous_, ignored);
}

std::string workFile(std::string_view name, std::string_view bytes) {
  std::string linuxName(name);
  std::replace(linuxName.begin(), linuxName.end(), '\\', '/');
  const fs::path path = workFolder() / linuxName;
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return "T:\\" + std::string(name);
}

std::string shippedFile(std::string_view relativePath) {
  return readFile(shippedFolder() / relativePath);
}

void loadStandardDefinition() {
  static const std::string definition = workFile("TREE.DEF", shippedFile("GB/STANDARD.DEF"));
  const WorkFolderAsCurrent aliasFileBeside;
  engine::CURRENT_GENEALOGY = engine::Genealogy{};
  std::string name = definition;
  engine::LeesDefinitieFile(name);
  if (name.empty()) std::abort();
}

void openEmptyGenealogy() {
  static const bool loaded = (loadStandardDefinition(), true);
  (void)loaded;
  engine::TabelSluiten(0);
  for (const char* extension : {".PER", ".IXP", ".REL", ".IXR", ".MEM"})
    fs::remove(workFolder() / ("TREE" + std::string(extension)));
  if (engine::TabelOpenen(std::string(kGenealogy), 0, 0) != engine::kTablesOpen) std::abort();
}

std::vector<std::string_view> splitParts(std::string_view bytes, std::size_t count) {
  std::vector<std::string_view> parts;
  while (parts.size() + 1 < count) {
    const auto mark = bytes.find(kSplitMark);
    if (mark == std::string_view::npos) break;
    parts.push_back(bytes.substr(0, mark));
    bytes.remove_prefix(mark + kSplitMark.size());
  }
  parts.push_back(bytes);
  parts.resize(count);
  return parts;
}

}  // namespace tolbrix::fuzzing
