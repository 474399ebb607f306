#include "backup/restore/set_check.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>

#include "backup/restore/placement.h"
#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/text/letter_case.h"
#include "engine/catalogue/catalogue.h"
#include "engine/catalogue/catalogue_file.h"
#include "engine/definition/definition_reader.h"
#include "engine/model.h"
#include "engine/tables/table_files.h"
#include "platform/files/drive_path.h"
#include "platform/files/folder.h"

namespace tolbrix::backup {
namespace {

constexpr std::string_view kLanguageFileMask = "*.LNG";
constexpr std::string_view kHomeFolder = "C:\\";
constexpr std::string_view kGenealogyFolder = "DATA";
// The only shared files that a set may bring beside its genealogy.
constexpr std::string_view kDefinitionExtension = ".DEF";
constexpr std::string_view kStoredDefinitionExtension = ".DE!";
constexpr std::string_view kListExtension = ".LST";
constexpr std::string_view kGenealogies = "TOLBRIX.CAT";
constexpr std::string_view kMemoExtension = ".MEM";
// Beside the files that its definition names, a genealogy has these of its name: its
// index-information file, its documents, info lines and list, the description file that a
// backup carries, and the reports of an import, a transfer and the consistency check.
constexpr std::string_view kOwnKinds[] = {".IXI", ".DOC", ".INF", ".LST", ".CAT",
                                          ".IMP", ".REM", ".GD",  ".CHK", ".CHB"};
constexpr int kSortIndexesPerTable = 9;
// What the installation keeps of its own in its folders, whatever the file is called: programs,
// batch files, texts, catalogues, settings and the files that are merged into them.
constexpr std::string_view kInstallationKinds[] = {".EXE", ".EX!", ".BAT", ".LNG", ".TXT", ".CAT", ".CA!",
                                                   ".CA-", ".CFG", ".INI", ".IN!", ".PFX", ".KEY", ".COL"};

std::string extensionOf(std::string_view name) {
  return base::UPCASE(base::PadSplitsen(name).extension);
}

bool sameFolder(std::string_view a, std::string_view b) {
  if (base::UPCASE(a) == base::UPCASE(b)) return true;
  const auto linuxA = platform::toLinuxPath(a), linuxB = platform::toLinuxPath(b);
  std::error_code failed;
  return linuxA && linuxB && std::filesystem::equivalent(*linuxA, *linuxB, failed);
}

// The program folder, its language folders (one beside each language file) and the folders
// of texts and catalogues in use.
std::vector<std::string> installationFolders() {
  const std::string program = platform::Drives::instance().currentFolder();
  std::vector<std::string> folders = {program, base::RUNPATH, base::CATPATH};
  if (auto languages = platform::listFolder(program + std::string(kLanguageFileMask))) {
    for (const auto& entry : *languages)
      if (!entry.folder) folders.push_back(program + base::PadSplitsen(entry.name).name + "\\");
  }
  return folders;
}

// Where a folder lies against the program folder or the language folder in use: below them
// only the DATA folders, of a language or of the program, hold genealogies; every other folder
// there holds the program's own files.
enum class ProgramPlace { Outside, Genealogies, ProgramsOwn };

ProgramPlace placeBelow(std::string_view folder, std::string_view base) {
  const auto target = platform::toLinuxPath(folder);
  const auto own = platform::toLinuxPath(base);
  if (!target || !own) return ProgramPlace::Outside;
  const std::filesystem::path relative =
      target->lexically_normal().lexically_relative(own->lexically_normal());
  if (relative.empty() || *relative.begin() == "..") return ProgramPlace::Outside;
  int depth = 0;
  for (const auto& component : relative) {
    if (++depth > 2) break;
    if (base::UPCASE(component.string()) == kGenealogyFolder) return ProgramPlace::Genealogies;
  }
  return ProgramPlace::ProgramsOwn;
}

ProgramPlace placeOf(std::string_view folder) {
  const ProgramPlace place = placeBelow(folder, platform::Drives::instance().currentFolder());
  return place != ProgramPlace::Outside ? place : placeBelow(folder, base::RUNPATH);
}

bool inInstallation(std::string_view folder) {
  const auto folders = installationFolders();
  return sameFolder(kHomeFolder, folder) || placeOf(folder) == ProgramPlace::ProgramsOwn ||
         std::ranges::any_of(folders, [&](const std::string& own) { return sameFolder(own, folder); });
}

bool isDataFolder(std::string_view folder) {
  return placeOf(folder) == ProgramPlace::Genealogies;
}

// The folder of the open genealogy or of one that the catalogue of genealogies lists.
bool holdsKnownGenealogy(std::string_view folder) {
  std::vector<std::string> genealogies = {engine::STAMFILE};
  if (auto catalogue = engine::readCatalogue(engine::cataloguePath(kGenealogies))) {
    for (const auto& entry : catalogue->entries)
      genealogies.push_back(engine::withoutTrailingBlanks(entry.file));
  }
  return std::ranges::any_of(genealogies, [&](const std::string& genealogy) {
    return !genealogy.empty() &&
           sameFolder(base::PadDirectory(base::PadCompleet(base::RUNPATH, genealogy)), folder);
  });
}

bool isDriveRoot(std::string_view folder) {
  const std::string directory = base::PadSplitsen(folder).directory;
  return directory.empty() || directory == "\\";
}

bool holdsAnyGenealogy(std::string_view folder) {
  const auto definitions =
      platform::listFolder(std::string(folder) + "*" + std::string(kDefinitionExtension));
  return definitions && std::ranges::any_of(*definitions, [&](const platform::Entry& entry) {
           return base::BestandBestaat(std::string(folder) + base::PadSplitsen(entry.name).name +
                                       std::string(kMemoExtension));
         });
}

bool isEmptyFolder(std::string_view folder) {
  const auto entries = platform::listFolder(std::string(folder) + "*.*", {.files = true, .folders = true});
  return entries && entries->empty();
}

// The definition to read: a shared definition that the set brought along is read from the set,
// since the installation may not hold it yet.
std::string definitionToRead(std::string_view unpacked, const BackupInformation& info) {
  const std::string own = std::string(unpacked) + info.genealogy + ".DEF";
  if (definitionReference(own).empty() || info.definitionInArchive.empty()) return own;
  const std::string carried = std::string(unpacked) + info.definitionInArchive;
  return base::BestandBestaat(carried) ? carried : own;
}

}  // namespace

SetContents genealogyContents(std::string_view unpacked, const BackupInformation& info) {
  SetContents contents;
  const std::string stem = info.genealogy;
  contents.files.push_back(stem + ".DEF");
  if (!base::BestandBestaat(std::string(unpacked) + stem + ".DEF")) return contents;
  std::string definition = definitionToRead(unpacked, info);
  engine::LeesDefinitieFile(definition);
  if (definition.empty()) return contents;
  contents.definitionRead = true;
  contents.tables = std::clamp(engine::BESTAND.AANTALTABELLEN, 0, engine::kTableCount);
  for (int table = 1; table <= contents.tables; ++table) {
    const auto& descriptor = engine::TABEL[static_cast<std::size_t>(table)];
    for (const std::string& extension :
         {engine::fieldText(descriptor.FILEEXT), engine::fieldText(descriptor.INDEXEXT)})
      if (!extension.empty()) contents.files.push_back(stem + extension);
  }
  contents.files.push_back(stem + engine::fieldText(engine::BESTAND.MEMOFILEEXT));
  return contents;
}

std::vector<std::string> missingFiles(std::string_view unpacked, const BackupInformation& info,
                                      const SetContents& contents) {
  std::vector<std::string> missing;
  if (!contents.definitionRead) return {info.genealogy + ".DEF"};
  for (const std::string& name : contents.files)
    if (!base::BestandBestaat(std::string(unpacked) + name)) missing.push_back(name);
  return missing;
}

bool tableCountFits(const BackupInformation& info, const SetContents& contents) {
  return info.tables <= 0 || info.tables == contents.tables;
}

std::vector<std::string> installationFilesOfName(std::string_view target, std::string_view genealogy) {
  if (!inInstallation(target)) return {};
  const bool genealogyThere = base::BestandBestaat(std::string(target) + std::string(genealogy) + ".MEM");
  std::vector<std::string> own;
  if (auto entries = platform::listFolder(std::string(target) + std::string(genealogy) + ".*")) {
    for (const auto& entry : *entries) {
      if (entry.folder) continue;
      const std::string extension = extensionOf(entry.name);
      const bool kind = std::ranges::find(kInstallationKinds, extension) != std::end(kInstallationKinds);
      if (kind || !genealogyThere) own.push_back(entry.name);
    }
  }
  return own;
}

std::vector<std::string> foreignSharedFiles(std::string_view unpacked, const BackupInformation& info) {
  std::vector<std::string> foreign;
  const auto mayBe = [&](const std::string& name, std::initializer_list<std::string_view> extensions) {
    if (!name.empty() && std::ranges::find(extensions, extensionOf(name)) == extensions.end() &&
        std::ranges::find(foreign, name) == foreign.end())
      foreign.push_back(name);
  };
  const std::string own = std::string(unpacked) + info.genealogy + ".DEF";
  const std::string stored = info.definitionFile.empty() ? definitionReference(own) : info.definitionFile;
  if (base::BestandBestaat(own) && !stored.empty()) {
    mayBe(plainFileName(base::PadCompleet(base::RUNPATH, stored)), {kDefinitionExtension});
    // Inside the set a definition of the genealogy's own name is stored renamed.
    mayBe(info.definitionInArchive, {kDefinitionExtension, kStoredDefinitionExtension});
  }
  for (const ListFile& list : info.lists) {
    const std::string name = plainFileName(list.name);
    if (!name.empty() && base::BestandBestaat(std::string(unpacked) + name)) mayBe(name, {kListExtension});
  }
  return foreign;
}

bool meantForGenealogies(std::string_view folder) {
  if (isDataFolder(folder) || holdsKnownGenealogy(folder)) return true;
  if (inInstallation(folder) || isDriveRoot(folder)) return false;
  return isEmptyFolder(folder) || holdsAnyGenealogy(folder);
}

bool besideGenealogies(std::string_view folder) {
  return isDataFolder(folder) || holdsKnownGenealogy(folder) || holdsAnyGenealogy(folder);
}

std::vector<std::string> caseTwins(std::vector<std::string> names) {
  std::ranges::stable_sort(names, {}, [](const std::string& name) { return base::UPCASE(name); });
  std::vector<std::string> twins;
  for (std::size_t i = 1; i < names.size(); ++i) {
    if (base::UPCASE(names[i - 1]) != base::UPCASE(names[i])) continue;
    if (twins.empty() || base::UPCASE(twins.back()) != base::UPCASE(names[i])) twins.push_back(names[i - 1]);
    twins.push_back(names[i]);
  }
  return twins;
}

bool isOwnFile(std::string_view name, std::string_view genealogy, const SetContents& contents) {
  const std::string upper = base::UPCASE(name), stem = base::UPCASE(genealogy);
  if (!upper.starts_with(stem + ".")) return false;
  const std::string extension = upper.substr(stem.size());
  if (std::ranges::find(kOwnKinds, extension) != std::end(kOwnKinds)) return true;
  if (std::ranges::any_of(contents.files,
                          [&](const std::string& file) { return base::UPCASE(file) == upper; }))
    return true;
  // The sort indexes: ".X" with the table's number and the index's.
  for (int table = 1; table <= contents.tables; ++table)
    for (int index = 1; index <= kSortIndexesPerTable; ++index)
      if (extension == ".X" + std::to_string(table) + std::to_string(index)) return true;
  return false;
}

std::vector<std::string> nameLines(const std::vector<std::string>& names, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  for (const std::string& name : names) {
    const std::string piece = line.empty() ? name : ", " + name;
    if (!line.empty() && line.size() + piece.size() >= width) {
      lines.push_back(line + ",");
      line = name;
    } else {
      line += piece;
    }
  }
  if (!line.empty()) lines.push_back(line);
  for (std::string& each : lines) each.resize(std::min(each.size(), width));
  return lines;
}

}  // namespace tolbrix::backup
