// The selection menu: the ways to state a condition (a saved one, a general one through the
// condition editor, a form, a family, a text) and the direct commands, each joined to the
// current selection text and handed to SelectieUitvoer.
#include <algorithm>

#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/settings.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/text/bytes.h"
#include "base/ui/keyboard.h"
#include "base/ui/line_editor.h"
#include "base/ui/menus.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "engine/catalogue/catalogue.h"
#include "engine/model.h"
#include "engine/program_state.h"
#include "engine/records/record_file.h"
#include "engine/sortindex/sort_index.h"
#include "engine/tables/table_files.h"
#include "records/list/list_lines.h"
#include "records/list/query_form.h"
#include "records/select/conditions.h"
#include "records/select/select_screens.h"
#include "records/select/selection.h"
#include "texts/tq_main.h"

namespace tolbrix::records {
namespace {

constexpr int kTextColumn = 7, kLineLength = 67, kConditionWidth = 76;
constexpr int kFamilyChoices = 19, kMarkedChoices = 10;
constexpr std::int32_t kQueryFromMenu = 0x30;
constexpr char kMoreMark = static_cast<char>(175);

// The description of the saved entry chosen last, with its asked value filled in.
std::string SELOMSCHRIJVING;

std::string selCatalogue(int table) {
  return "TQ-SEL-" + std::to_string(table) + ".CAT";
}

int screenRows() {
  return base::optionSet(base::kOptionLowestRowAtLargestHeight) ? base::SYSINFO.MAXREGELS
                                                                : base::SYSINFO.INITREGELS;
}

// One line typed in a framed window under a prompt; nothing after Esc.
std::optional<std::string> askLine(int prompt, std::string_view shown = {}) {
  const base::ScreenGuard keep(10, 5, 15, 75);
  base::Kleur(base::kPairMessage);
  base::KaderTeken(10, 5, 15, 75, base::kFrameDouble);
  int row = 11;
  if (!shown.empty()) {
    for (std::size_t at = 0; at < shown.size() && row <= 12; at += kLineLength)
      base::PrintAt(row++, kTextColumn, shown.substr(at, kLineLength));
  }
  base::PrintAt(shown.empty() ? 11 : 13, kTextColumn, base::ProgTekst(prompt));
  base::Positie(shown.empty() ? 13 : 14, kTextColumn);
  std::string text;
  int flags = base::kEditInverse, length = kLineLength;
  base::Key keys;
  base::InvoerRegel(text, flags, length, keys);
  if (base::isChar(keys, base::kEsc)) return std::nullopt;
  return text;
}

// The condition window at the foot of the screen; true when the text compiles.
bool VoorwaardeTonen(std::string_view text, int rows) {
  const bool valid = compiledCondition(text).has_value();
  base::Kleur(0, base::Shade::Inverse);
  base::VensterTeken(rows - 5, 1, rows, 80, 1000, base::ProgTekst(txt::kConditionWindowTitle), 0);
  const std::vector<std::string> lines = conditionLines(rightTrimmed(text), kConditionWidth);
  for (std::size_t i = 0; i < lines.size() && i < 5; ++i) {
    std::string line = lines[i];
    if (i == 4 && lines.size() > 5) line += kMoreMark;
    base::PrintAt(rows - 4 + static_cast<int>(i), 3, line);
  }
  base::Kleur(0);
  return valid;
}

class SelectionMenu {
 public:
  SelectionMenu(int table, std::int32_t flags)
      : table_(table),
        flags_(flags),
        markMode_((flags & kMarkMode) != 0),
        index_(engine::TABEL[static_cast<std::size_t>(table)].HUIDIGEINDEX) {
    current_ = markMode_ ? markText() : selectionText();
  }
  void run();

 private:
  std::string& selectionText() {
    return engine::CURRENT_GENEALOGY
        .selection[static_cast<std::size_t>(table_)][static_cast<std::size_t>(std::clamp(index_, 0, 9))];
  }
  std::string& markText() {
    return engine::CURRENT_GENEALOGY
        .mark[static_cast<std::size_t>(table_)][static_cast<std::size_t>(std::clamp(index_, 0, 9))];
  }
  std::int32_t markCount() const {
    return engine::CURRENT_GENEALOGY
        .markCount[static_cast<std::size_t>(table_)][static_cast<std::size_t>(std::clamp(index_, 0, 9))];
  }

  SelectionMenuState state() const;
  std::string itemText(SelectionItem item) const;
  void act(SelectionItem item, const std::string& text);
  void call(std::string_view command, std::string selection, std::string_view code,
            std::string_view caption) {
    std::int32_t position = 1;
    SelectieUitvoer(table_, command, selection, code, caption, position, flags_);
  }
  void combine(const std::string& added) { current_ = combinedCondition(current_, added, valid_, markMode_); }
  void conditionPart(std::string added, std::string_view caption);
  std::optional<std::string> askValue(const std::string& condition);
  void saved();
  void general();
  void form();
  void family();
  void textSearch();
  void save();
  void markedWith();

  int table_;
  std::int32_t flags_;
  bool markMode_;
  int index_;
  std::string current_;
  bool valid_ = true;
};

SelectionMenuState SelectionMenu::state() const {
  const auto& b = engine::BESTAND;
  SelectionMenuState s;
  s.markMode = markMode_;
  s.persons = table_ == b.TABELPERSONEN;
  s.fullGenealogy = (b.STATUS & engine::kFullGenealogy) != 0;
  s.hasMarks = !markMode_ && markCount() != 0;
  s.couples = b.VELDMAN != 0 && b.VELDVROUW != 0;
  s.saveOffered = !base::ProgTekst(txt::kSelSaveCondition).empty() && !current_.empty() && valid_ &&
                  !engine::programState(engine::kReadOnlySwitch) &&
                  base::BestandToegang(base::CATPATH + selCatalogue(table_), 2);
  s.invertOffered = !base::ProgTekst(txt::kSelInvert).empty() && !current_.empty();
  const std::string kept = engine::SortIndexNaam(table_, 9);
  s.keptIndex = !kept.empty() && base::BestandBestaat(kept) &&
                !engine::CURRENT_GENEALOGY.selection[static_cast<std::size_t>(table_)][9].empty();
  return s;
}

std::string SelectionMenu::itemText(SelectionItem item) const {
  using Item = SelectionItem;
  switch (item) {
    case Item::Saved:
      return base::ProgTekst(txt::kSelSaved);
    case Item::General:
      return base::ProgTekst(txt::kSelGeneral);
    case Item::Form:
      return base::ProgTekst(txt::kSelForm);
    case Item::Family:
      return base::ProgTekst(txt::kSelFamily);
    case Item::Text:
      return base::ProgTekst(txt::kSelText);
    case Item::AllOrClear:
      return base::ProgTekst(markMode_ ? txt::kSelClearMarks : txt::kSelAllRecords);
    case Item::Save:
      return base::ProgTekst(txt::kSelSaveCondition);
    case Item::Marked:
      return base::ProgTekst(txt::kSelMarked);
    case Item::MarkedWith:
      return base::ProgTekst(txt::kSelMarkedWith);
    case Item::Unmarked:
      return base::ProgTekst(txt::kSelUnmarked);
    case Item::Invert:
      return base::ProgTekst(txt::kSelInvert);
    case Item::KeptIndex:
      return engine::CURRENT_GENEALOGY.selection[static_cast<std::size_t>(table_)][9].substr(0, 74);
    case Item::InvertMarks:
      return base::ProgTekst(txt::kSelInvertMarks);
    case Item::Separator:
      return {};
  }
  return {};
}

void SelectionMenu::run() {
  const int rows = screenRows();
  if (!current_.empty()) valid_ = VoorwaardeTonen(current_, rows);
  const std::vector<SelectionItem> items = selectionMenuItems(state());
  std::vector<std::string> texts;
  for (const auto item : items) texts.push_back(itemText(item));
  const std::string title = base::ProgTekst(markMode_ ? txt::kSelMarkTitle : txt::kSelSelectTitle) +
                            engine::TabelNaam(table_, 2, engine::kNameInSentence);
  base::Kleur(base::kPairMessage);
  base::Key keys;
  int choice = 0;
  base::KeuzeMenu(11, 41, texts, 0, keys, choice, title, 95);
  if (base::isChar(keys, base::kEsc) || choice < 1 || choice > static_cast<int>(items.size())) return;
  act(items[static_cast<std::size_t>(choice - 1)], texts[static_cast<std::size_t>(choice - 1)]);
}

void SelectionMenu::act(SelectionItem item, const std::string& text) {
  using Item = SelectionItem;
  switch (item) {
    case Item::Saved:
      return saved();
    case Item::General:
      return general();
    case Item::Form:
      return form();
    case Item::Family:
      return family();
    case Item::Text:
      return textSearch();
    case Item::Save:
      return save();
    case Item::Marked:
      combine(markText());
      return call(command::kMarked, "", "", current_);
    case Item::MarkedWith:
      return markedWith();
    case Item::AllOrClear:
      return call(markMode_ ? command::kClearMarks : command::kAll, "", "", text);
    case Item::Unmarked:
      return call(command::kUnmarked, "", "", text);
    case Item::Invert:
      return call(command::kInvert, "", "", text);
    case Item::KeptIndex:
      return call(command::kKeptIndex, "", "", text);
    case Item::InvertMarks:
      return call(command::kInvertMarks, "", "", text);
    case Item::Separator:
      return;
  }
}

// The new part joined to C, compiled, and selected with.
void SelectionMenu::conditionPart(std::string added, std::string_view caption) {
  combine(added);
  if (current_.empty()) return;
  const auto code = compiledCondition(added);
  if (!code) {
    if (conditionErrorWindow() == "?") {
      base::Kleur(base::kPairScreen);
      base::KaderTeken(1, 1, screenRows(), 80, base::kFrameClear);
      base::PrintAt(1, 1, "voorw.=" + added);
      base::PrintAt(3, 1, "totaal=" + current_);
      (void)base::ToetsLees();
    }
    return;
  }
  call(command::kCondition, current_, *code, caption);
}

std::optional<std::string> SelectionMenu::askValue(const std::string& condition) {
  if (!asksValue(condition)) return condition;
  const bool described = SELOMSCHRIJVING.find(kValueDots) != std::string::npos;
  std::string shown = described ? SELOMSCHRIJVING : condition;
  if (!described) shown.replace(shown.find(kAskedValue), kAskedValue.size(), "....");
  const auto value = askLine(txt::kSelAskValue, shown);
  if (!value || value->empty()) return std::nullopt;
  if (described) SELOMSCHRIJVING = describedWithValue(SELOMSCHRIJVING, *value);
  return withValue(condition, *value);
}

void SelectionMenu::saved() {
  base::Kleur(base::kPairMessage);
  engine::CatalogueChoice chosen;
  if (engine::CatalogusKeuze(selCatalogue(table_), chosen, 0) != engine::CatalogueOutcome::Done) return;
  const std::string entry = engine::fieldText(chosen.file);
  if (entry.empty()) return;
  SELOMSCHRIJVING = chosen.description;
  const std::string program = base::PadCompleet(base::RUNPATH, entry);
  if (base::BestandBestaat(program)) {
    current_ = entry;
    return call(command::kProgram, entry, "", SELOMSCHRIJVING);
  }
  const auto condition = askValue(base::ToetsCodes(entry));
  if (!condition) return;
  conditionPart(*condition, SELOMSCHRIJVING);
}

void SelectionMenu::general() {
  std::string field, op, value;
  VoorwaardeEditor(field, op, value, table_, kSelectionContext);
  if (trimmed(op).empty()) return;
  conditionPart(field + " " + op + " " + value, "");
}

void SelectionMenu::form() {
  std::string condition;
  std::int32_t accepted = kQueryFromMenu;
  {
    const int rows = screenRows();
    const base::ScreenGuard keep(1, 1, rows, 80);
    engine::RecordNieuw(table_);
    base::Key keys;
    ZoekFormulier(table_, base::ProgTekst(txt::kSelFormTitle), accepted, keys, condition);
    base::SchermBreedte(80, rows, 0);
  }
  if (accepted > 0 && !condition.empty()) conditionPart(condition, "");
}

void SelectionMenu::family() {
  const std::string record = std::to_string(engine::TABEL[static_cast<std::size_t>(table_)].HUIDIGRECORD);
  const std::string title = base::ProgTekst(markMode_ ? txt::kFamilyMarkTitle : txt::kFamilySelectTitle) +
                            base::ProgTekst(txt::kFamilyOfRecord) + record +
                            base::ProgTekst(txt::kFamilyOfRecordEnd);
  std::vector<std::string> items;
  for (int i = 0; i < kFamilyChoices; ++i) items.push_back(base::ProgTekst(txt::kFamilyChoice1 + i));
  int choice = std::clamp(base::SYSINFO.KEUZEGERELATEERDEN, 1, kFamilyChoices);
  base::Kleur(base::kPairMessage);
  base::Key keys;
  base::KeuzeMenu(13, 41, items, 0, keys, choice, title, 95);
  if (base::isChar(keys, base::kEsc) || choice < 1) return;
  combine("\"" + trimmed(items[static_cast<std::size_t>(choice - 1)]) + "\"" +
          base::ProgTekst(txt::kFamilyOfRecord) + record + base::ProgTekst(txt::kFamilyOfRecordEnd));
  base::SYSINFO.KEUZEGERELATEERDEN = choice;
  call(std::string(command::kFamily) + std::to_string(choice), current_, "", "");
}

void SelectionMenu::textSearch() {
  const auto text = askLine(txt::kSelTextPrompt);
  if (!text || text->empty()) return;
  call(command::kText, *text, "", base::ProgTekst(txt::kSelTextCaption) + " \"" + *text + "\"");
}

void SelectionMenu::save() {
  const auto description = askLine(txt::kSelSaveDescription);
  if (!description) return;
  engine::CatalogueChoice entry{base::TekenCodes(current_, ","), *description};
  (void)engine::CatalogusKeuze(selCatalogue(table_), entry,
                               engine::kCallAppend | engine::kCallSetDescription);
}

void SelectionMenu::markedWith() {
  std::vector<std::string> items;
  for (int i = 0; i < kMarkedChoices; ++i) {
    const std::string text = base::ProgTekst(txt::kMarkedWithChoice1 + i);
    if (text.empty()) break;
    items.push_back(text);
  }
  int choice = 1;
  base::Kleur(base::kPairMessage);
  base::Key keys;
  base::KeuzeMenu(13, 41, items, 0, keys, choice, base::ProgTekst(txt::kMarkedWithTitle), 95);
  if (base::isChar(keys, base::kEsc) || choice < 1) return;
  combine("\"" + trimmed(items[static_cast<std::size_t>(choice - 1)]) + "\"");
  call(std::string(command::kMarkedWithRelatives) + std::to_string(choice), "", "", current_);
}

}  // namespace

void SelectieMenu(int table, std::int32_t flags) {
  SelectionMenu menu(table, flags);
  menu.run();
}

}  // namespace tolbrix::records
