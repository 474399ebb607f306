#include "config/definitions_menu.h"

#include <cstdlib>
#include <functional>
#include <string_view>
#include <vector>

#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/io/whole_file.h"
#include "base/ui/key.h"
#include "base/ui/keyboard.h"
#include "base/ui/menus.h"
#include "base/ui/messages.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "base/ui/title_line.h"
#include "config/conf_module.h"
#include "config/config_editors.h"
#include "config/definition_files.h"
#include "engine/catalogue/catalogue.h"
#include "platform/files/folder.h"
#include "texts/tq_conf.h"
#include "texts/tqrun.h"

namespace tolbrix::config {

namespace {

constexpr int kMenuRow = 13, kMenuColumn = 40, kMenuFlags = 95;
constexpr int kEditKindRow = 12, kEditKindFlags = 79;
constexpr std::int32_t kPickExisting = engine::kCallFileMustExist | engine::kCallFileUpperCase |
                                       engine::kCallFileUnique | engine::kCallEnterNeedsFile;
constexpr std::int32_t kAddNew = engine::kCallEditorAlone | engine::kCallAppend | engine::kCallFileCreatable |
                                 engine::kCallFileUpperCase | engine::kCallFileUnique;
constexpr std::size_t kDescriptionRoom = 56;
constexpr int kScreenWidth = 80;

enum class Kind { PersonLists, RelationLists, AncestorCharts, DescendantCharts, Definitions, Back };

struct KindRow {
  Kind kind;
  int text;
  std::string_view catalogue;
};
constexpr KindRow kKinds[] = {
    {Kind::PersonLists, txt::kDefsPersonLists, "TQ-LST-1.CAT"},
    {Kind::RelationLists, txt::kDefsRelationLists, "TQ-LST-2.CAT"},
    {Kind::AncestorCharts, txt::kDefsAncestorCharts, "ANC-BLK.CAT"},
    {Kind::DescendantCharts, txt::kDefsDescendantCharts, "DES-BLK.CAT"},
    {Kind::Definitions, txt::kDefsGenealogyDefinitions, "DEFFILES.CAT"},
};

struct MenuRow {
  int text = 0;  // 0 for a separator
  Kind kind = Kind::Back;
  std::string_view catalogue;
};

bool isList(Kind kind) {
  return kind == Kind::PersonLists || kind == Kind::RelationLists;
}

bool editorThere(Kind kind) {
  const ConfigEditors& editors = configEditors();
  if (isList(kind)) return static_cast<bool>(editors.recordList);
  if (kind == Kind::AncestorCharts || kind == Kind::DescendantCharts)
    return static_cast<bool>(editors.blockChart);
  return true;
}

bool writable(std::string_view catalogue) {
  return base::BestandToegang(base::CATPATH + std::string(catalogue), 2);
}

// Separators stand between the groups of lists, charts and definitions that have an item.
std::vector<MenuRow> menuRows() {
  std::vector<MenuRow> rows;
  const auto add = [&rows](const KindRow& row) {
    if (editorThere(row.kind) && writable(row.catalogue)) rows.push_back({row.text, row.kind, row.catalogue});
  };
  add(kKinds[0]);
  add(kKinds[1]);
  if (!rows.empty()) rows.push_back({});
  const std::size_t charts = rows.size();
  add(kKinds[2]);
  add(kKinds[3]);
  if (!rows.empty() && rows.size() > charts) rows.push_back({});
  add(kKinds[4]);
  return rows;
}

void beepIfEnabled() {
  if (base::optionSet(base::kOptionBeep)) base::terminal().beep();
}

void explainNoCatalogue() {
  base::Kleur(base::kPairMessage);
  base::VensterTeken(9, 5, 16, 75, base::kFrameDouble, "", 0);
  base::PrintAt(10, 7, base::ProgTekst(txt::kDefsNoCatalogue) + base::CATPATH + "*.CAT");
  base::PrintAt(11, 7, base::ProgTekst(txt::kDefsNoCatalogueWhy));
  base::PrintAt(12, 7, base::ProgTekst(txt::kDefsNoCatalogueHelp));
  base::PrintAt(13, 7,
                base::ProgTekst(txt::kDefsCatalogueNeededFor) + base::ProgTekst(txt::kDefsTitle) +
                    base::ProgTekst(txt::kDefsCatalogueNeededEnd));
  base::PrintAt(15, 7, base::ProgTekst(txt::kPressAKey));
  beepIfEnabled();
  (void)base::ToetsLees();
}

void runEditor(Kind kind, std::string& text) {
  const ConfigEditors& editors = configEditors();
  switch (kind) {
    case Kind::PersonLists:
      return editors.recordList(1, text);
    case Kind::RelationLists:
      return editors.recordList(2, text);
    case Kind::AncestorCharts:
      return editors.blockChart(ChartKind::Ancestors, text);
    case Kind::DescendantCharts:
      return editors.blockChart(ChartKind::Descendants, text);
    default:
      return;
  }
}

// A saved definition ends with a line end, as the shipped ones do; the editors give their text
// without one.
[[nodiscard]] bool writeText(const std::string& file, const std::string& text) {
  const bool ended = text.ends_with("\r\n");
  return static_cast<bool>(platform::replaceWhole(file, ended ? text : text + "\r\n"));
}

enum class EditKind { None, InPlace, AsNew };

struct Edit {
  Kind kind;
  std::string_view catalogue;
  EditKind editKind = EditKind::None;
  std::string file;  // complete path
  std::string text;
};

EditKind chooseEditKind() {
  std::vector<std::string> items{base::ProgTekst(txt::kDefsChangeDefinition),
                                 base::ProgTekst(txt::kDefsNewFromDefinition)};
  base::Key keys;
  int choice = 2;
  base::Kleur(base::kPairMessage);
  base::KeuzeMenu(kEditKindRow, kMenuColumn, items, 0, keys, choice, "", kEditKindFlags);
  if (!base::isChar(keys, base::kEnter)) return EditKind::None;
  return choice == 1 ? EditKind::InPlace : EditKind::AsNew;
}

void blankAt(int row, int column, int text) {
  base::PrintAt(row, column, std::string(base::ProgTekst(text).size(), ' '));
}

// Picks the definition and reads its text; false when the user gave up.
bool chooseDefinition(Edit& edit) {
  for (;;) {
    if (edit.editKind == EditKind::AsNew) base::PrintAt(4, 5, base::ProgTekst(txt::kDefsStartFrom));
    base::Kleur(base::kPairMessage);
    engine::CatalogueChoice choice;
    const auto outcome = engine::CatalogusKeuze(edit.catalogue, choice, kPickExisting);
    base::Kleur(base::kPairScreen);
    blankAt(4, 5, txt::kDefsStartFrom);
    if (outcome != engine::CatalogueOutcome::Done || choice.file.empty()) return false;
    edit.file = base::PadCompleet(base::RUNPATH, choice.file);
    if (auto text = base::readWholeFile(edit.file)) {
      edit.text = std::move(*text);
      return true;
    }
    beepIfEnabled();
  }
}

[[nodiscard]] bool saveInPlace(const Edit& edit) {
  if (!writeText(edit.file, edit.text)) return false;
  if (isList(edit.kind)) {
    engine::CatalogueChoice entry{edit.file, listDescription(edit.text)};
    (void)engine::CatalogusKeuze(edit.catalogue, entry, engine::kCallSetDescription);
  }
  return true;
}

enum class Saved { Yes, Abandoned, Failed };

Saved saveAsNew(const Edit& edit) {
  // The editor's screen gives way to the definitions' own; editText puts it back afterwards.
  base::Kleur(base::kPairScreen);
  base::KaderTeken(2, 1, base::terminal().rows() - 1, kScreenWidth, base::kFrameSidesAndBottomSingle);
  constexpr char kVertical = static_cast<char>(179);
  base::PrintAt(2, 1, std::string(1, kVertical));
  base::PrintAt(2, kScreenWidth, std::string(1, kVertical));
  base::PrintAt(4, 5, base::ProgTekst(txt::kDefsSavedFrom) + edit.file);
  base::PrintAt(6, 5, base::ProgTekst(txt::kDefsNewEntryHelp));
  std::int32_t flags = kAddNew;
  for (;;) {
    base::Kleur(base::kPairMessage);
    engine::CatalogueChoice entry;
    (void)engine::CatalogusKeuze(edit.catalogue, entry, flags);
    base::Kleur(base::kPairScreen);
    base::KaderTeken(4, 2, 6, 79, base::kFrameClear);
    if (entry.file.empty()) return Saved::Abandoned;
    const std::string target = base::PadCompleet(base::RUNPATH, entry.file);
    if (base::PadBruikbaar(target) && !base::BestandBestaat(target)) {
      if (writeText(target, edit.text)) return Saved::Yes;
      // The entry would name a file that is not there.
      (void)engine::CatalogusKeuze(edit.catalogue, entry, engine::kCallDelete);
      return Saved::Failed;
    }
    beepIfEnabled();
    flags &= ~engine::kCallAppend;
  }
}

bool unchanged(const Edit& edit, const std::string& before) {
  if (isList(edit.kind)) return edit.text == before;
  return edit.text.empty() || edit.text == before;
}

void editText(Edit& edit) {
  const base::ScreenGuard keep(1, 1, base::terminal().rows(), kScreenWidth);
  if (edit.text.empty()) return;
  const std::string before = edit.text;
  for (;;) {
    runEditor(edit.kind, edit.text);
    if (unchanged(edit, before)) return;
    const base::Answer answer = base::BestandFoutVenster();
    if (answer == base::Answer::No) return;
    if (answer == base::Answer::Esc) continue;
    const Saved saved = edit.editKind == EditKind::InPlace ? (saveInPlace(edit) ? Saved::Yes : Saved::Failed)
                                                           : saveAsNew(edit);
    if (saved == Saved::Yes) return;
    if (saved == Saved::Failed) base::terminal().beep();
  }
}

void editDefinition(Kind kind, std::string_view catalogue) {
  Edit edit{kind, catalogue, EditKind::None, {}, {}};
  edit.editKind = chooseEditKind();
  if (edit.editKind == EditKind::None || !chooseDefinition(edit)) return;
  editText(edit);
}

int statusText(Kind kind) {
  for (const auto& row : kKinds)
    if (row.kind == kind) return row.text;
  return txt::kDefsTitle;
}

}  // namespace

std::string listDescription(const std::string& text) {
  std::vector<std::string> items;
  std::size_t from = 0;
  for (int i = 0; i < 4; ++i) {
    const auto comma = text.find(',', from);
    items.push_back(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  items.resize(4);
  std::string description = base::ToetsCodes(items[1]);
  const int width = std::atoi(items[3].c_str());
  if (width > kScreenWidth) {
    const std::string suffix = "(" + std::to_string(width) + ")";
    description.resize(kDescriptionRoom - suffix.size(), ' ');
    description += suffix;
  }
  return description;
}

void definitionsMenu() {
  base::Kleur(base::kPairScreen);
  base::StatusRegel(base::ProgTekst(txt::kDefsTitle), 1);
  keyHelp(base::ProgTekst(txt::kDefsKeyHelp));
  for (;;) {
    std::vector<MenuRow> rows = menuRows();
    if (rows.empty()) return explainNoCatalogue();
    rows.push_back({});
    rows.push_back({txt::kDefsBack, Kind::Back, {}});
    std::vector<std::string> labels;
    for (const auto& row : rows) labels.push_back(row.text == 0 ? std::string() : base::ProgTekst(row.text));
    base::Kleur(base::kPairMessage);
    base::Key keys;
    const int count = static_cast<int>(rows.size());
    int position = base::SYSINFO.KEUZEDEFINITIES;
    base::KeuzeMenu(kMenuRow, kMenuColumn, labels, 0, keys, position, base::ProgTekst(txt::kDefsMenuTitle),
                    kMenuFlags);
    if (base::isChar(keys, base::kEsc) || position < 1 || position > count)
      position = count;
    else if (position < count)
      base::SYSINFO.KEUZEDEFINITIES = position;
    base::Kleur(base::kPairScreen);
    const MenuRow& chosen = rows[static_cast<std::size_t>(position - 1)];
    if (chosen.text == 0) continue;
    if (chosen.kind == Kind::Back) return;
    base::StatusRegel(base::ProgTekst(statusText(chosen.kind)), 0);
    if (chosen.kind == Kind::Definitions) {
      closeAllTables();
      DefBestanden();
      return;
    }
    editDefinition(chosen.kind, chosen.catalogue);
    base::Kleur(base::kPairScreen);
    base::StatusRegel(base::ProgTekst(txt::kDefsTitle), 0);
  }
}

}  // namespace tolbrix::config
