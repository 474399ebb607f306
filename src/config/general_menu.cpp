#include "config/general_menu.h"

#include <cstdlib>
#include <optional>
#include <string_view>

#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/text/letter_case.h"
#include "base/ui/key.h"
#include "base/ui/keyboard.h"
#include "base/ui/line_editor.h"
#include "base/ui/menus.h"
#include "base/ui/messages.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "base/ui/title_line.h"
#include "config/conf_module.h"
#include "config/config_editors.h"
#include "config/genealogy_files.h"
#include "config/rename_mark.h"
#include "config/text_trim.h"
#include "engine/catalogue/catalogue.h"
#include "engine/definition/definition_reader.h"
#include "engine/fields/display_state.h"
#include "engine/model.h"
#include "engine/tables/table_files.h"
#include "pickers/file_name_form.h"
#include "platform/files/folder.h"
#include "texts/tq_conf.h"
#include "texts/tqrun.h"

namespace tolbrix::config {

namespace {

constexpr std::string_view kGenealogies = "TOLBRIX.CAT";
constexpr std::int32_t kPickGenealogy = engine::kCallFileCreatable | engine::kCallFileUpperCase |
                                        engine::kCallFileUnique | engine::kCallDefinitionFiles;
constexpr int kMenuRow = 13, kMenuColumn = 40, kMenuFlags = 95;
constexpr int kWorkTop = 3, kWorkBottom = 23;
// Options 0x4 and 0x8 only matter when the screen can grow; bit 0x100 has no meaning.
constexpr std::int16_t kOptionsAlways = 0x6F3, kOptionsTallScreen = 0x6FF;
constexpr int kNewNameWidth = 8;
constexpr std::string_view kNewNameCharacters = "AZ09--__";
constexpr int kPrefixesWidth = 66;

void beepIfEnabled() {
  if (base::optionSet(base::kOptionBeep)) base::terminal().beep();
}

void clearWorkArea() {
  base::Kleur(base::kPairScreen);
  base::KaderTeken(kWorkTop, 2, kWorkBottom, 79, base::kFrameClear);
}

// The open genealogy's path, to tell whether an action touches it.
std::string currentPath() {
  return base::UPCASE(base::PadCompleet(base::RUNPATH, trimmedRight(base::SYSINFO.STAMBOOMNAAM)));
}

bool isCurrent(const std::string& before, const std::string& file) {
  return before == base::UPCASE(base::PadCompleet(base::RUNPATH, file));
}

void forgetOpenGenealogy() {
  engine::BESTAND.FILENAAM.clear();
  engine::BESTAND.PAD.clear();
}

// A message at the cursor's column with the press-a-key line below it.
void tellAndWait(int row, std::initializer_list<std::string> lines) {
  for (const auto& line : lines) base::PrintAt(row++, 7, line);
  base::PrintAt(row, 7, base::ProgTekst(txt::kPressAKey));
  beepIfEnabled();
  (void)base::ToetsLees();
}

std::string pickGenealogy() {
  base::Kleur(base::kPairMessage);
  engine::CatalogueChoice choice;
  if (engine::CatalogusKeuze(kGenealogies, choice, kPickGenealogy) != engine::CatalogueOutcome::Done)
    return {};
  return trimmedRight(choice.file);
}

bool environmentAsksKeyboard() {
  const char* value = std::getenv("TQBAT");
  return value != nullptr && std::string_view(value) == "1";
}

class GeneralMenu {
 public:
  void run();

 private:
  bool act(GeneralAction action);
  void choose();
  void registerNew();
  void remove();
  void rename();
  void prefixes();
  void options();
  void colours();

  bool catalogueWritable_ = false;
  int position_ = 0;
  std::optional<GeneralAction> pending_;
  bool leave_ = false;
};

void GeneralMenu::run() {
  catalogueWritable_ = base::BestandToegang(base::CATPATH + std::string(kGenealogies), 2);
  const ConfigEditors& editors = configEditors();
  while (!leave_) {
    base::Kleur(base::kPairScreen);
    base::StatusRegel(base::ProgTekst(txt::kConfigTitle), 1);
    keyHelp(base::ProgTekst(txt::kConfigKeyHelp));
    if (!pending_) {
      const auto items =
          generalMenuItems({catalogueWritable_, environmentAsksKeyboard() && editors.keyboardBatch,
                            static_cast<bool>(editors.colours), static_cast<bool>(editors.screenSize)});
      std::vector<std::string> labels;
      for (const auto& item : items)
        labels.push_back(item.text == 0 ? std::string() : base::ProgTekst(item.text));
      base::Kleur(base::kPairMessage);
      base::Key keys;
      base::KeuzeMenu(kMenuRow, kMenuColumn, labels, 0, keys, position_,
                      base::ProgTekst(txt::kConfigMenuTitle), kMenuFlags);
      if (base::isChar(keys, base::kEsc)) position_ = static_cast<int>(items.size());
      if (position_ < 1 || position_ > static_cast<int>(items.size()))
        position_ = static_cast<int>(items.size());
      if (!base::isChar(keys, base::kEnter) && !base::isChar(keys, base::kEsc)) continue;
      pending_ = items[static_cast<std::size_t>(position_ - 1)].action;
      if (items[static_cast<std::size_t>(position_ - 1)].text == 0) pending_.reset();
    }
    if (!pending_) continue;
    const GeneralAction action = *std::exchange(pending_, std::nullopt);
    leave_ = act(action);
  }
}

// Runs one action; true when the module is to be left.
bool GeneralMenu::act(GeneralAction action) {
  const ConfigEditors& editors = configEditors();
  switch (action) {
    case GeneralAction::Back:
      return true;
    case GeneralAction::New: {
      const auto chosen = pickers::GenealogieKeuze(false);
      if (!chosen) return false;
      closeAllTables();
      base::SYSINFO.STAMBOOMNAAM = *chosen;
      return true;
    }
    case GeneralAction::Choose:
      choose();
      break;
    case GeneralAction::Delete:
      remove();
      break;
    case GeneralAction::Rename:
      rename();
      break;
    case GeneralAction::Prefixes:
      prefixes();
      break;
    case GeneralAction::Options:
      options();
      break;
    case GeneralAction::Colours:
      colours();
      break;
    case GeneralAction::Keyboard:
      if (editors.keyboardBatch) editors.keyboardBatch();
      break;
    case GeneralAction::Screen:
      if (editors.screenSize) editors.screenSize();
      break;
  }
  return false;
}

void GeneralMenu::choose() {
  std::string selection = trimmedRight(base::SYSINFO.STAMBOOMNAAM);
  for (;;) {
    base::Kleur(base::kPairMessage);
    engine::CatalogueChoice choice{selection, {}};
    if (engine::CatalogusKeuze(kGenealogies, choice, kPickGenealogy) != engine::CatalogueOutcome::Done)
      return;
    selection = trimmedRight(choice.file);
    if (selection.empty()) return;
    if (base::PadBruikbaar(base::PadCompleet(base::RUNPATH, selection) + ".DEF")) break;
    {
      const base::ScreenGuard keep(21, 5, 24, 76);
      base::Kleur(base::kPairMessage);
      base::KaderTeken(21, 5, 24, 76, base::kFrameDouble);
      tellAndWait(22, {base::ProgTekst(txt::kConfigDefinitionNotCreatable)});
    }
    selection.clear();
  }
  if (selection != trimmedRight(base::SYSINFO.STAMBOOMNAAM)) {
    base::SYSINFO.STAMBOOMNAAM = selection;
    closeAllTables();
  }
}

void listFiles(const GenealogyFiles& files) {
  int row = 4;
  for (const auto& name : files.names) {
    if (row > 20) break;
    base::PrintAt(row++, 7, name + "   " + fileRole(genealogyExtension(name)));
  }
}

bool confirmDeletion(bool withFiles) {
  base::PrintAt(21, 7, base::ProgTekst(txt::kDeleteAsk));
  const bool yes = askYes();
  clearWorkArea();
  if (!yes || !withFiles) return yes;
  base::Kleur(base::kPairMessage);
  base::KaderTeken(10, 5, 17, 75, base::kFrameDouble);
  base::PrintAt(12, 7, base::ProgTekst(txt::kDeleteWarning1));
  base::PrintAt(13, 7, base::ProgTekst(txt::kDeleteWarning2));
  base::PrintAt(14, 7, base::ProgTekst(txt::kDeleteWarning3));
  base::PrintAt(16, 7, base::ProgTekst(txt::kDeleteAskAgain));
  const bool again = askYes();
  clearWorkArea();
  return again;
}

void showInUse() {
  tellAndWait(base::terminal().cursorRow() + 1,
              {base::ProgTekst(txt::kGenealogyInUse1), base::ProgTekst(txt::kGenealogyInUse2)});
}

void GeneralMenu::remove() {
  const std::string before = currentPath();
  closeAllTables();
  clearWorkArea();
  base::PrintAt(4, 5, base::ProgTekst(txt::kDeleteWhich));
  const std::string file = pickGenealogy();
  if (file.empty()) return clearWorkArea();
  const GenealogyFiles files = genealogyFiles(base::PadCompleet(base::RUNPATH, file));
  base::Kleur(base::kPairMessage);
  base::VensterTeken(kWorkTop, 5, kWorkBottom, 75, base::kFrameDouble, " " + files.stem + ".* ", 1);
  base::Positie(4, 7);
  // Only a genealogy with a memo file has files of its own; without one only its entry goes.
  const bool withFiles = base::BestandBestaat(files.stem + ".MEM");
  if (withFiles && !allWritable(files)) {
    showInUse();
    return clearWorkArea();
  }
  if (withFiles) {
    std::string definition = files.stem + ".DEF";
    engine::LeesDefinitieFile(definition);
    listFiles(files);
  }
  if (!confirmDeletion(withFiles && !files.names.empty())) return clearWorkArea();
  if (withFiles && !deleteGenealogy(files)) {
    base::Kleur(base::kPairMessage);
    base::KaderTeken(10, 5, 15, 75, base::kFrameDouble);
    base::Positie(11, 7);
    showInUse();
    return clearWorkArea();
  }
  engine::CatalogueChoice entry{file, {}};
  (void)engine::CatalogusKeuze(kGenealogies, entry, engine::kCallDelete);
  if (isCurrent(before, file)) {
    pending_ = GeneralAction::Choose;
    engine::CatalogueChoice current;
    (void)engine::CatalogusKeuze(kGenealogies, current, engine::kCallCurrent);
    base::SYSINFO.STAMBOOMNAAM = trimmedRight(current.file);
    forgetOpenGenealogy();
  }
  clearWorkArea();
}

std::optional<std::string> askNewName(const std::string& oldName) {
  base::PrintAt(12, 7, base::ProgTekst(txt::kRenameNewName));
  std::string name = oldName;
  int flags = base::kEditInverse | base::kEditCapitals, length = kNewNameWidth;
  base::Key key;
  base::InvoerRegel(name, flags, length, key, kNewNameCharacters);
  name = trimmed(name);
  if (!base::isChar(key, base::kEnter) || name.empty() || base::UPCASE(name) == base::UPCASE(oldName))
    return std::nullopt;
  return name;
}

// The catalogue's entry renamed; false when the catalogue could not be saved, which it says.
bool renameInCatalogue(const std::string& file, const std::string& entry) {
  engine::CatalogueChoice renamed{file, entry};
  return engine::CatalogusKeuze(kGenealogies, renamed, engine::kCallRename) == engine::CatalogueOutcome::Done;
}

void GeneralMenu::rename() {
  const std::string before = currentPath();
  closeAllTables();
  clearWorkArea();
  base::PrintAt(4, 5, base::ProgTekst(txt::kRenameWhich));
  const std::string file = pickGenealogy();
  clearWorkArea();
  if (file.empty()) return;
  const GenealogyFiles files = genealogyFiles(base::PadCompleet(base::RUNPATH, file));
  base::Kleur(base::kPairMessage);
  base::KaderTeken(10, 5, 15, 75, base::kFrameDouble);
  const bool withFiles = base::BestandBestaat(files.stem + ".MEM") && !files.names.empty();
  if (!withFiles) {
    tellAndWait(12, {base::ProgTekst(txt::kFileDoesNotExist)});
  } else if (!allWritable(files)) {
    tellAndWait(12, {base::ProgTekst(txt::kRenameFailed)});
  } else if (const auto newName = askNewName(files.name)) {
    if (!renameClashes(files, *newName).empty()) {
      tellAndWait(13, {base::ProgTekst(txt::kRenameClash)});
    } else {
      base::PrintAt(13, 7, base::ProgTekst(txt::kRenameAsk));
      if (askYes()) {
        const auto slash = file.rfind('\\');
        const std::string entry =
            (slash == std::string::npos ? std::string() : file.substr(0, slash + 1)) + *newName;
        const RenameMark mark(files, *newName, entry);
        if (!mark.held()) {
          tellAndWait(13, {base::ProgTekst(txt::kRenameNotMarked)});
        } else if (!renameGenealogy(files, *newName)) {
          tellAndWait(13, {base::ProgTekst(txt::kRenameFailed)});
        } else if (!renameInCatalogue(file, entry)) {
          // Renaming takes no room on the disk, so the files can always follow the catalogue back.
          (void)renameGenealogy(genealogyFiles(files.folder + *newName), files.name);
          tellAndWait(13, {base::ProgTekst(txt::kRenameNotInCatalogue)});
        } else if (isCurrent(before, file)) {
          base::SYSINFO.STAMBOOMNAAM = entry;
          forgetOpenGenealogy();
        }
      }
    }
  }
  clearWorkArea();
}

void GeneralMenu::prefixes() {
  const base::ScreenGuard keep(1, 1, 25, 80);
  keyHelp(base::ProgTekst(txt::kPrefixesKeyHelp));
  base::Kleur(base::kPairMessage);
  base::VensterTeken(9, 5, 16, 75, base::kFrameDouble, base::ProgTekst(txt::kConfigPrefixes), 3);
  base::PrintAt(11, 7, base::ProgTekst(txt::kPrefixesExplained1));
  base::PrintAt(12, 7, base::ProgTekst(txt::kPrefixesExplained2));
  base::PrintAt(13, 7, base::ProgTekst(txt::kPrefixesExplained3));
  base::Positie(14, 7);
  std::string typed = trimmed(engine::VOORVOEGSEL);
  int flags = base::kEditScrolling | base::kEditCapitals | base::kEditInverse, length = kPrefixesWidth;
  base::Key key;
  base::InvoerRegel(typed, flags, length, key);
  if (base::isChar(key, base::kEsc)) return;
  const std::string held = prefixesHeld(typed);
  if (held == engine::VOORVOEGSEL) return;
  engine::VOORVOEGSEL = held;
  std::string text;
  for (const auto& line : prefixFileLines(held)) text += line + "\r\n";
  if (!platform::replaceWhole(base::RUNPATH + "TOLBRIX.PFX", text)) base::terminal().beep();
}

void GeneralMenu::options() {
  const bool screenCanGrow = base::SYSINFO.INITREGELS != base::SYSINFO.MAXREGELS;
  (void)base::OptieMenu(screenCanGrow ? kOptionsTallScreen : kOptionsAlways, base::SYSINFO.OPTIES,
                        base::ProgTekst(txt::kConfigOptionsTitle), txt::kOptionPrefixes);
  closeAllTables();
}

void GeneralMenu::colours() {
  base::Kleur(base::kPairScreen);
  base::StatusRegel(base::ProgTekst(txt::kConfigColours), 0);
  configEditors().colours();
  base::Kleur(base::kPairScreen);
  base::StatusRegel(base::ProgTekst(txt::kConfigTitle), 1);
  keyHelp(base::ProgTekst(txt::kConfigKeyHelp));
}

}  // namespace

std::vector<GeneralItem> generalMenuItems(const GeneralOffer& offer) {
  std::vector<GeneralItem> items{{txt::kConfigChooseGenealogy, GeneralAction::Choose}};
  if (offer.catalogueWritable) {
    items.push_back({txt::kConfigNewGenealogy, GeneralAction::New});
    items.push_back({txt::kConfigDeleteGenealogy, GeneralAction::Delete});
    items.push_back({txt::kConfigRenameGenealogy, GeneralAction::Rename});
  }
  items.push_back({});
  items.push_back({txt::kConfigPrefixes, GeneralAction::Prefixes});
  items.push_back({});
  if (offer.keyboardBatch) items.push_back({txt::kConfigKeyboard, GeneralAction::Keyboard});
  if (offer.colours) items.push_back({txt::kConfigColours, GeneralAction::Colours});
  if (offer.screenSize) items.push_back({txt::kConfigScreen, GeneralAction::Screen});
  items.push_back({});
  items.push_back({txt::kConfigOptions, GeneralAction::Options});
  items.push_back({});
  items.push_back({txt::kConfigBack, GeneralAction::Back});
  return items;
}

std::string fileRole(const std::string& extension) {
  const std::string upper = base::UPCASE(extension);
  const bool sortIndex = upper.size() == 4 && upper[1] == 'X' && (upper[2] == '1' || upper[2] == '2') &&
                         (upper[3] == '1' || upper[3] == '2');
  if (sortIndex) {
    const int table = upper[2] - '0';
    const std::string name = engine::TabelNaam(table, 2, engine::kNameInSentence);
    return upper[3] == '1'
               ? base::ProgTekst(txt::kFileRoleSort1Before) + name + base::ProgTekst(txt::kFileRoleSort1After)
               : base::ProgTekst(txt::kFileRoleSort2Before) + name +
                     base::ProgTekst(txt::kFileRoleSort2After);
  }
  std::string padded = upper;
  padded.resize(std::max<std::size_t>(padded.size(), 4), ' ');
  const std::string known = base::ProgTekst(txt::kKnownExtensions);
  if (const auto at = known.find(padded); at != std::string::npos && upper.size() <= 4)
    return base::ProgTekst(txt::kFileRoleDefinition + static_cast<int>(at / 4));
  for (int table = 1; table <= engine::BESTAND.AANTALTABELLEN && table <= engine::kTableCount; ++table) {
    const auto& tabel = engine::TABEL[static_cast<std::size_t>(table)];
    const std::string name = engine::TabelNaam(table, 2, engine::kNameInSentence);
    if (upper == trimmedRight(tabel.FILEEXT))
      return base::ProgTekst(txt::kFileRoleDataBefore) + name + base::ProgTekst(txt::kFileRoleDataAfter);
    if (upper == trimmedRight(tabel.INDEXEXT))
      return base::ProgTekst(txt::kFileRoleIndexBefore) + name + base::ProgTekst(txt::kFileRoleIndexAfter);
  }
  return base::ProgTekst(txt::kFileRoleUnknown);
}

std::string prefixesHeld(const std::string& typed) {
  return " " + trimmed(typed) + " ";
}

std::vector<std::string> prefixFileLines(const std::string& held) {
  std::vector<std::string> lines;
  std::string rest = trimmed(held);
  while (!rest.empty()) {
    const auto blank = rest.find(' ');
    lines.push_back(rest.substr(0, blank));
    rest = blank == std::string::npos ? std::string() : trimmed(rest.substr(blank));
  }
  return lines;
}

void generalMenu() {
  GeneralMenu().run();
}

}  // namespace tolbrix::config
