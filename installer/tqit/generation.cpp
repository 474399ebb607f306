#include "installer/tqit/generation.h"

#include "installer/tqit/catalogue.h"
#include "installer/tqit/dos_paths.h"
#include "installer/tqit/options.h"

namespace tolbrix::tqit {

namespace {

constexpr const char* kMainFolder = "#TolbrxDirectory!";
constexpr const char* kLanguageFolder = "#TolbrxDirectory!#TolbrxLanguage!\\";
constexpr const char* kCatalogueFolder = "#CatalogueDirectory!";
constexpr const char* kChecksumBatch = "#FicScriptName!";
constexpr const char* kLanguageChecksumBatch = "#TolbrxDirectory!LHA\\CRC-#TolbrxLanguage!.BAT";
constexpr const char* kFullModuleName = "FullModuleName";

class ModuleCommands {
 public:
  ModuleCommands(const ModuleSection& module, const Installed& installed, Engine& engine, Macros& macros,
                 const InstallationBounds& bounds, std::vector<OutsidePath>& outside)
      : module_(module),
        installed_(installed),
        engine_(engine),
        files_(engine.files()),
        macros_(macros),
        bounds_(bounds),
        outside_(outside) {}

  void generate() {
    if (!applies()) return;
    const std::string main = files_.absolute(macros_.expand(kMainFolder));
    engine_.addChangeFolder(main);
    (void)files_.changeFolder(main);
    if (module_.appends()) return append();
    if (module_.action.action == ModuleAction::Delete) return remove();
    install();
  }

 private:
  bool applies() const {
    return admitsInstalled(module_.versions.versions, installed_.version, installed_.patch) &&
           module_.languages.languages.test(static_cast<std::size_t>(installed_.language)) &&
           conditionHolds(module_.condition.condition).value_or(false);
  }

  // The package's names are its own to choose: each file that they reach is noted when it
  // lies outside the installation.
  std::string confined(std::string path) {
    if (!bounds_.holds(path)) outside_.push_back({module_.name(), path});
    return path;
  }

  // A NewName with a folder stands as given; a plain name goes to the type's folder.
  std::string target(const std::string& folderText) {
    const std::string name = macros_.expand(module_.newName.text);
    if (name.find('\\') == std::string::npos)
      return confined(files_.absolute(macros_.expand(folderText + name)));
    const std::string path = confined(files_.absolute(name));
    engine_.addCreateFolder(folderOf(path));
    return path;
  }

  // The archive's entry of that name, else the file in the package folder.
  std::string source() {
    if (FileSource* entry = files_.sources().find(module_.moduleName.fileName);
        entry != nullptr && entry->fullName().find('>') != std::string::npos)
      return entry->fullName();
    return confined(files_.absolute(macros_.expand("#SourceDirectory!" + module_.moduleName.fileName)));
  }

  // TQIT.INI names the catalogue folder and the checksum batch of the language the main program
  // runs in; every other language keeps its own in its folder and in its own batch.
  bool forRunningLanguage() const { return installed_.language == installed_.running; }

  std::string checksumBatch() {
    const std::string script =
        macros_.expand(macros_.expand(forRunningLanguage() ? kChecksumBatch : kLanguageChecksumBatch));
    return files_.status(script) == FileStatus::Present ? files_.absolute(script) : std::string();
  }

  void append() {
    const std::string destination =
        target(module_.type.type == ModuleType::Ini ? typeFolder(ModuleType::Ini) : kLanguageFolder);
    const std::string from = source();
    if (from != destination) engine_.addFile(FileCommand::Append, from, destination, false);
    finish(destination);
  }

  void install() {
    if (module_.moduleName.fileName.empty()) {
      catalogueCommands();
      return;
    }
    const std::string destination = target(typeFolder(module_.type.type));
    const std::string from = source();
    constexpr FileCommand kCommands[] = {FileCommand::Add, FileCommand::Replace, FileCommand::Update};
    const auto action = module_.action.action;
    if (from != destination)
      engine_.addFile(kCommands[static_cast<int>(action)], from, destination, module_.isVtx());
    if (module_.crc.given && module_.crc.sums) {
      if (const std::string script = checksumBatch(); !script.empty())
        engine_.addCrc(action == ModuleAction::Add ? CrcAction::Add : CrcAction::Replace, script, destination,
                       *module_.crc.sums);
    }
    // A genealogy is named without its extension, and only the file name has one.
    finish(module_.type.type == ModuleType::Data ? withoutExtension(destination) : destination);
  }

  void remove() {
    const std::string destination = target(typeFolder(module_.type.type));
    engine_.addDelete(destination, module_.isVtx());
    if (const std::string script = checksumBatch(); !script.empty())
      engine_.addCrc(CrcAction::Delete, script, destination, {});
    const std::string entry = destination + ",";
    for (const auto& kind : catalogueTable()) {
      if (!kind.versions[static_cast<std::size_t>(installed_.version)]) continue;
      const std::string catalogue = files_.absolute(macros_.expand(kLanguageFolder) + kind.name);
      if (engine_.catalogues().find(catalogue, entry) == Found::Yes)
        engine_.addCatalogue(CatalogueEdit::Remove, catalogue, entry, "");
    }
    finish(destination);
  }

  void finish(const std::string& fullName) {
    macros_.set(kFullModuleName, fullName);
    catalogueCommands();
    macros_.remove(kFullModuleName);
    engine_.addEndOfModule();
  }

  std::string cataloguePath(const std::string& name) {
    std::string path = macros_.expand((forRunningLanguage() ? kCatalogueFolder : kLanguageFolder) + name);
    if (startsWith(path, kCatalogueFolder)) path = macros_.expand(kLanguageFolder + name);
    // The catalogue folder's default names macros itself.
    return files_.absolute(macros_.expand(path));
  }

  void catalogueCommands() {
    for (const CatalogField* field : module_.catalogs) {
      if (field->entry.empty() || field->language != installed_.language ||
          !field->versions[static_cast<std::size_t>(installed_.version)])
        continue;
      const std::string entry = macros_.expand(field->entry);
      const std::string catalogue = cataloguePath(field->catalogue);
      // A new entry is a file that the program will open, or create, once the user picks it.
      if (const auto listed = listedFile(entry, catalogue);
          listed && module_.action.action != ModuleAction::Delete)
        (void)confined(*listed);
      switch (module_.action.action) {
        case ModuleAction::Add:
          engine_.addCatalogue(CatalogueEdit::Add, catalogue, entry, field->position);
          break;
        case ModuleAction::Replace:
        case ModuleAction::Update:
          engine_.addCatalogue(CatalogueEdit::Replace, catalogue, entry, field->position);
          break;
        case ModuleAction::Delete:
          engine_.addCatalogue(CatalogueEdit::Remove, catalogue, entry, field->position);
          break;
        case ModuleAction::Append:
          break;
      }
    }
  }

  const ModuleSection& module_;
  const Installed& installed_;
  Engine& engine_;
  Files& files_;
  Macros& macros_;
  const InstallationBounds& bounds_;
  std::vector<OutsidePath>& outside_;
};

}  // namespace

std::string typeFolder(ModuleType type) {
  using T = ModuleType;
  switch (type) {
    case T::Default:
    case T::Program:
      return kMainFolder;
    case T::Def:
    case T::Doc:
    case T::Txt:
    case T::Ptm:
      return kLanguageFolder;
    case T::Data:
      return std::string(kLanguageFolder) + "DATA\\";
    case T::Blk:
    case T::Ini:
    case T::Lst:
    case T::Vtx:
    case T::OtherVtx:
      return std::string(kLanguageFolder) + "OUTPUT\\";
    case T::Prn:
      return std::string(kLanguageFolder) + "PRINTER\\";
    case T::Pr2:
      return std::string(kLanguageFolder) + "WEBSITE\\";
    case T::Unknown:
    case T::Select:
    case T::Sort:
      break;
  }
  return {};
}

std::vector<OutsidePath> generateCommands(const Descriptor& descriptor, const Installed& installed,
                                          Engine& engine, Macros& macros, const InstallationBounds& bounds) {
  std::vector<OutsidePath> outside;
  for (const auto& module : descriptor.modules())
    ModuleCommands(*module, installed, engine, macros, bounds, outside).generate();
  engine.addDeleteCompiled();
  return outside;
}

}  // namespace tolbrix::tqit
