// The editors of the record form's fields, one per kind: relatives chosen from the record
// list, dates read in any usual way, memos in the memo editor, one-line memos in place, and
// every other field in the line editor with its checks.
#include <algorithm>

#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/text/calendar.h"
#include "base/text/letter_case.h"
#include "base/text/numbers.h"
#include "base/ui/keyboard.h"
#include "base/ui/line_editor.h"
#include "base/ui/menus.h"
#include "base/ui/messages.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "engine/fields/display_forms.h"
#include "engine/fields/display_state.h"
#include "engine/fields/field_access.h"
#include "engine/memo/memo_file.h"
#include "engine/records/record_file.h"
#include "engine/tables/table_files.h"
#include "expr/eval/evaluation.h"
#include "expr/scanner.h"
#include "pickers/record_sheet.h"
#include "records/form/date_entry.h"
#include "records/form/form_screen.h"
#include "records/memo/memo_editor.h"
#include "records/screens.h"
#include "texts/lng.h"
#include "texts/tq_main.h"
#include "texts/tqrun.h"

namespace tolbrix::records {
namespace {

using base::Key;
namespace scan = base::scan;

constexpr char kContinues = static_cast<char>(175);
constexpr int kMemoLeft = 3, kMemoRight = 77;
constexpr int kMostMemoLines = 32767;
constexpr int kQueryFieldNumber = 32767;  // matches no role in query mode

// The line editor's flags by kind of field.
constexpr int kDateEditFlags = base::kEditF1Pastes | base::kEditInverse;
constexpr int kLineEditFlags = base::kEditF1Pastes | base::kEditInverse;
constexpr int kCapitalsEditFlags = kLineEditFlags | base::kEditCapitals;
constexpr int kMemoLineEditFlags = base::kEditF1Pastes | base::kEditScrolling | base::kEditInverse;
constexpr int kAnswerEditFlags = base::kEditInverse | base::kEditPadded | base::kEditCapitals;

struct NumberRange {
  engine::FieldType type;
  double lowest, highest;
};
constexpr NumberRange kNumberRanges[] = {
    {engine::kInteger16, -32768.0, 32767.0},
    {engine::kInteger32, -2147483648.0, 2147483647.0},
};

std::string trimmedRight(std::string_view text) {
  return std::string(expr::trimTrailingBlanks(text));
}

void beep() {
  if (base::optionSet(base::kOptionBeep)) base::terminal().beep();
}

std::string memoFirstLine(const std::string& text) {
  const std::size_t esc = text.find('\x1b');
  return esc == std::string::npos ? std::string() : trimmedRight(std::string_view(text).substr(0, esc));
}

// A text as a field of this width shows it: padded, or cut with a continuation mark.
std::string shownInWidth(const std::string& text, int width) {
  if (static_cast<int>(text.size()) <= width || width < 1) return text;
  return text.substr(0, static_cast<std::size_t>(width - 1)) + kContinues;
}

// The help line, cut to what the row holds; hotkey markers take no column.
bool isQualifiedYear(const std::string& typed) {
  const std::string entry = base::UPCASE(expr::trimLeadingBlanks(typed));
  const std::size_t blank = entry.find(' ');
  if (blank == std::string::npos) return false;
  const std::string word = entry.substr(0, blank);
  const std::string year = entry.substr(blank + 1);
  if (year.size() > 4 || base::IVAL(year) == 0) return false;
  for (int text = txt::kDateAbout; text <= txt::kDateCalculated; ++text)
    if (word == base::UPCASE(trimmedRight(base::ProgTekst(text)))) return true;
  return false;
}

std::int32_t livePersons() {
  const engine::TabelType& persons = engine::TABEL.at(engine::kPersons);
  return persons.AANTALRECORDS - persons.AANTALGEWIST;
}

}  // namespace

FieldEdit FormScreen::editField(int number, const std::string& oldText) {
  const engine::MenuItemType& item = state_.field(number);
  if (state_.isPassedOver(number)) return {oldText, base::extendedKey(scan::kDown), oldText};
  if (!query() && state_.isPointerField(number)) return editPointer(number, oldText);
  int kind = item.VELDTYPE;
  if (query()) kind = kind == engine::kChangeDate || kind == engine::kDate ? engine::kDate : engine::kText;
  switch (kind) {
    case engine::kDate:
      return editDate(number, oldText);
    case engine::kMemoLines:
      return editMemo(number, oldText);
    case engine::kMemoLine:
      return editMemoLine(number, oldText);
    default:
      return editLine(number, oldText);
  }
}

std::string FormScreen::keyList(const std::string& extraKeys) const {
  if (viewOnly()) return std::string(base::kKeyListAll);
  std::string list = state_.hotkeyKeyList() + " <0+72> <0+80> " + extraKeys;
  for (const Key& key : {keys_.next, keys_.previous, keys_.leave, keys_.functionKeys}) list += key + " ";
  if (query())
    list += keys_.firstQuery + " " + keys_.secondQuery + " ";
  else
    list += keys_.hideToggle + " ";
  return list;
}

std::string FormScreen::allowedCharacters(int number) const {
  if (query()) return {};
  std::string ranges = state_.field(number).VELDTEKST;
  const std::size_t end = ranges.find("\xFF\xFE");
  if (end != std::string::npos) ranges.resize(end);
  return trimmedRight(ranges);
}

Key FormScreen::typeInField(int number, std::string& text, int editFlags, const std::string& extraKeys) {
  const engine::MenuItemType& item = state_.field(number);
  base::Positie(state_.screenRowOf(fieldRow(number)), item.SCHERMKOLOM);
  int flags = editFlags;
  int length = item.screenWidth();
  Key keys = keyList(extraKeys);
  base::Kleur(base::kPairList);
  base::InvoerRegel(text, flags, length, keys, allowedCharacters(number));
  return keys;
}

void FormScreen::showHelp(HelpLine line, int row) {
  std::string body;
  switch (line) {
    case HelpLine::General:
      body = generalHelp_;
      break;
    case HelpLine::EmptyPointer:
      if (!viewOnly()) body = base::ProgTekst(txt::kFormChooseRelativeHelp);
      break;
    case HelpLine::FilledPointer:
      if (!viewOnly() && visitedPointers_.find(static_cast<char>(position_)) != std::string::npos)
        body = base::ProgTekst(txt::kFormRemoveRelativeHelp);
      break;
    case HelpLine::Memo:
      body = base::ProgTekst(txt::kFormMemoHelp);
      break;
    case HelpLine::MemoLine:
      body = base::ProgTekst(txt::kFormMemoLineHelp);
      break;
    case HelpLine::None:
      break;
  }
  const base::ColourGuard colours;
  base::Kleur(base::kPairScreen);
  base::PrintAt(row, 1, std::string(base::kScreenColumns, ' '));
  base::Positie(row, 2);
  base::TekstSneltoets(formHelpLine(helpTitle(), body));
  help_ = line;
}

// --- Relatives -------------------------------------------------------------------------------

FieldEdit FormScreen::editPointer(int number, const std::string& oldText) {
  const engine::MenuItemType& item = state_.field(number);
  FieldWork& work = state_.work(number);
  const std::int32_t before = work.pointer;
  const int screenRow = state_.screenRowOf(fieldRow(number));
  base::Kleur(base::kPairList, base::Shade::Inverse);
  base::PrintAt(screenRow, item.SCHERMKOLOM, oldText);
  base::normalColour();
  const char tab = static_cast<char>(position_);
  const bool visited = visitedPointers_.find(tab) != std::string::npos;
  if (work.pointer == 0) {
    if (!visited) visitedPointers_ += tab;
    if (help_ != HelpLine::EmptyPointer) showHelp(HelpLine::EmptyPointer, state_.window().height);
  } else {
    if ((flags_ & kFormRelativesKept) == 0 && !visited) visitedPointers_ += tab;
    showHelp(HelpLine::FilledPointer, state_.window().height);
  }
  Key key = base::ToetsLees();
  if (base::isChar(key, base::kEnter) && work.pointer == 0 && !viewOnly()) {
    work.pointer = chooseRelative(number);
    key.clear();
  } else if (base::isExtended(key, scan::kDelete) && !viewOnly()) {
    if (work.pointer != 0 && visitedPointers_.find(tab) != std::string::npos && removeRelative()) {
      work.pointer = 0;
      help_ = HelpLine::None;
    }
    key.clear();
  }
  const std::string shown = expr::RecordTekst(engine::kPersons, work.pointer, item.screenWidth());
  state_.putScreenText(number, shown);
  redrawField(number);
  if (work.pointer != before) markChanged();
  return {state_.screenText(number), key, oldText};
}

bool FormScreen::removeRelative() {
  const base::ScreenGuard area(10, 5, 14, 75);
  base::Kleur(base::kPairMessage);
  base::KaderTeken(10, 5, 14, 75, base::kFrameDouble);
  const std::string question = base::ProgTekst(txt::kFormRemoveRelativeQuestion) + " ";
  base::PrintAt(12, 7, question);
  const char yes = base::yesLetter();
  const char no = base::noLetter();
  std::string answer(1, yes);
  int flags = kAnswerEditFlags;
  int length = 1;
  Key keys;
  base::InvoerRegel(answer, flags, length, keys, std::string{yes, yes, no, no});
  base::Kleur(base::kPairList);
  return answer == std::string(1, yes) && base::isChar(keys, base::kEnter);
}

std::string FormScreen::relativeListTitle(int number, std::int32_t& start) {
  const std::string record = std::to_string(request_.record);
  auto take = [&start](std::int32_t& suggested) {
    if (suggested != 0) start = std::exchange(suggested, 0);
  };
  std::string title;
  const engine::BestandType& roles = engine::BESTAND;
  if ((roles.STATUS & engine::kFullGenealogy) == 0) {
    title = base::ProgTekst(txt::kFormChooseFor) + engine::TabelNaam(state_.table(), 1, 1) +
            base::ProgTekst(txt::kFormChooseForRecord) + record;
    take(suggestedFatherOrHusband_);
  } else {
    struct RoleTitle {
      std::int32_t role;
      int first, second;
      bool fatherSide;
    };
    const RoleTitle titles[] = {
        {roles.VELDVADER, txt::kFormChooseFather, txt::kFormChooseFatherEnd, true},
        {roles.VELDMAN, txt::kFormChooseHusband, txt::kFormChooseHusbandEnd, true},
        {roles.VELDMOEDER, txt::kFormChooseMother, txt::kFormChooseMotherEnd, false},
        {roles.VELDVROUW, txt::kFormChooseWife, txt::kFormChooseWifeEnd, false},
    };
    for (const RoleTitle& entry : titles) {
      if (!state_.isRole(number, entry.role)) continue;
      title = base::ProgTekst(entry.first) + record + base::ProgTekst(entry.second);
      take(entry.fatherSide ? suggestedFatherOrHusband_ : suggestedMotherOrWife_);
      break;
    }
  }
  if (start == 0) start = request_.record;
  return title;
}

// Why the chosen person cannot stand in the relative's field: the text that says so, or 0 when
// the person is accepted.
int FormScreen::relativeRefusal(int number, std::int32_t chosen) {
  const engine::BestandType& roles = engine::BESTAND;
  struct RoleRule {
    std::int32_t role;
    char sex;
    bool parent;
    int refusal;
  };
  const RoleRule rules[] = {
      {roles.VELDVADER, roles.KARAKTERMAN, true, txt::kFormFatherMustBeMan},
      {roles.VELDMOEDER, roles.KARAKTERVROUW, true, txt::kFormMotherMustBeWoman},
      {roles.VELDMAN, roles.KARAKTERMAN, false, txt::kFormHusbandMustBeMan},
      {roles.VELDVROUW, roles.KARAKTERVROUW, false, txt::kFormWifeMustBeWoman},
  };
  engine::RecordLees(engine::kPersons, chosen);
  const bool self = state_.table() == engine::kPersons && chosen == request_.record;
  for (const RoleRule& rule : rules) {
    if (!state_.isRole(number, rule.role)) continue;
    if (rule.parent && self) return txt::kFormNotOwnParent;
    if (roles.VELDGESLACHT != 0 && chosenSex() != std::string(1, rule.sex)) return rule.refusal;
    return 0;
  }
  return 0;
}

// The sex of the person in the persons' buffer, upper-cased as the sex letters are.
std::string FormScreen::chosenSex() {
  return base::UPCASE(
      trimmedRight(engine::VeldInhoudGet(engine::kPersons, engine::BESTAND.VELDGESLACHT, 13).text));
}

void FormScreen::tellRefusal(int refusal) {
  std::vector<std::string> lines{base::ProgTekst(refusal)};
  if (refusal != txt::kFormNotOwnParent) {
    const std::string sex = chosenSex();
    lines.push_back(base::ProgTekst(txt::kFormChosenPersonsSex) + (sex.empty() ? "?" : sex));
  }
  lines.push_back("");
  lines.push_back(base::ProgTekst(txt::kKeyToGoOn));
  (void)base::showMessage(lines);
}

std::int32_t FormScreen::chooseRelative(int number) {
  if (livePersons() <= 0) {
    beep();
    return 0;
  }
  engine::SavedRecord persons, relations;
  engine::RecordBewaar(engine::kPersons, engine::SaveMode::Save, persons);
  engine::RecordBewaar(engine::kRelations, engine::SaveMode::Save, relations);
  std::int32_t chosen = 0;
  while (true) {
    const std::string title = relativeListTitle(number, chosen);
    RecordKeuzeLijst(title, engine::kPersons, chosen, kListChoose);
    engine::WEERGAVEOPTIES = 0;
    if (chosen == 0) break;
    base::SchermBreedte(base::kScreenColumns, state_.window().helpRow, 0);
    if (chosen < 0) continue;
    const int refusal = relativeRefusal(number, chosen);
    if (refusal == 0) break;
    tellRefusal(refusal);
  }
  const engine::BestandType& roles = engine::BESTAND;
  if (chosen > 0 && (state_.isRole(number, roles.VELDMAN) || state_.isRole(number, roles.VELDVROUW))) {
    // The partner stands in the relation's buffer at once, where the view looks for it.
    engine::RecordBewaar(engine::kRelations, engine::SaveMode::RestoreAndClear, relations);
    static_cast<void>(
        engine::VeldInhoudPut(engine::kRelations, state_.engineNumber(number), std::to_string(chosen)));
    engine::RecordBewaar(engine::kRelations, engine::SaveMode::Save, relations);
  }
  engine::RecordBewaar(engine::kPersons, engine::SaveMode::RestoreAndClear, persons);
  engine::RecordBewaar(engine::kRelations, engine::SaveMode::RestoreAndClear, relations);
  clearAndDraw();
  return std::max<std::int32_t>(chosen, 0);
}

// --- Dates -----------------------------------------------------------------------------------

void FormScreen::showDateWarning(const std::string& typed) {
  beep();
  base::Kleur(base::kPairMessage);
  base::KaderTeken(8, 3, 15, 78, base::kFrameDouble);
  base::PrintAt(9, 5, base::ProgTekst(txt::kFormDateNotRead) + typed);
  base::PrintAt(
      10, 5,
      base::ProgTekst(txt::kFormDateFormatIs) + base::LOCASE(trimmedRight(engine::BESTAND.DATUMFORMAAT)));
  for (int i = 0; i < 3; ++i) base::PrintAt(11 + i, 5, base::ProgTekst(txt::kFormDateHint1 + i));
  base::PrintAt(14, 5, base::ProgTekst(txt::kKeyToGoOn));
  // The key that takes the warning away also counts in the form, so that typing on loses
  // nothing; Enter and Esc only take it away.
  const Key key = base::ToetsLees();
  if (!base::isChar(key, base::kEnter) && !base::isChar(key, base::kEsc)) base::KEYBUFFER.prepend(key);
  clearAndDraw();
}

FieldEdit FormScreen::editDate(int number, const std::string& oldText) {
  if (help_ != HelpLine::General) showHelp(HelpLine::General, state_.window().height);
  std::string text = trimmedRight(oldText);
  const Key key = typeInField(number, text, kDateEditFlags, "");
  const int width = state_.field(number).screenWidth();
  text.resize(std::min(text.size(), static_cast<std::size_t>(width)));
  state_.putScreenText(number, text);
  redrawField(number);
  const base::DateLayout layout = engine::fileDateLayout();
  const bool typedOrEntered = trimmedRight(text) != trimmedRight(oldText) || base::isChar(key, base::kEnter);
  // A form that only shows the record changes nothing, not even the way a date is written.
  if (!viewOnly() && typedOrEntered && !text.empty() &&
      base::DatumFormaatTest(text, layout) == base::kNoWeekday) {
    const std::string normal = DatumInvoer(text, layout);
    if (!normal.empty() && base::DatumFormaatTest(normal, layout) != base::kNoWeekday) {
      text = normal;
      state_.putScreenText(number, text);
      redrawField(number);
    } else if (!query() && !isQualifiedYear(text)) {
      showDateWarning(text);
    }
  }
  return {text, key, oldText};
}

// --- Memos -----------------------------------------------------------------------------------

std::string FormScreen::memoTitle(int number) const {
  return trimmedRight(state_.field(number).VELDNAAM) + "  [" + std::to_string(request_.record) + "]";
}

std::string FormScreen::memoText(int number, int mostLines) {
  const FieldWork& work = state_.work(number);
  if (work.memoState < 0) return std::string(engine::kMemoEnd);
  if (work.memoState > 0) return engine::MemoLees(scratchFile_, work.memoState, mostLines);
  return engine::VeldInhoudGet(state_.table(), state_.engineNumber(number),
                               engine::kReadMemoText | engine::kUnmasked, mostLines)
      .text;
}

// Keeps an edited memo in the scratch file until the record is saved.
bool FormScreen::keepMemo(int number, const std::string& text) {
  if (!openScratch()) return false;
  FieldWork& work = state_.work(number);
  const std::int32_t start = work.memoState == -1 ? 0 : work.memoState;
  const engine::MemoWritten written = engine::MemoSchrijf(text, scratchFile_, start);
  if (!written.status) {
    base::showMessage({memoTitle(number), written.status.error().message});
    return false;
  }
  work.memoState = written.start == 0 ? -1 : written.start;
  markChanged();
  return true;
}

void FormScreen::showMemoInField(int number, const std::string& text) {
  const engine::MenuItemType& item = state_.field(number);
  const std::vector<std::string> lines =
      pickers::memoAreaLines(text, item.screenWidth(), item.screenLines(), 0);
  for (std::size_t j = 0; j < lines.size(); ++j) state_.putScreenText(number, lines[j], static_cast<int>(j));
}

FieldEdit FormScreen::editMemo(int number, const std::string& oldText) {
  if (help_ != HelpLine::Memo) showHelp(HelpLine::Memo, state_.window().height);
  const engine::MenuItemType& item = state_.field(number);
  base::Kleur(base::kPairList, base::Shade::Inverse);
  for (int j = 0; j < std::max(item.screenLines(), 1); ++j) {
    const int row = state_.rowOfLine(item.SCHERMREGEL + j);
    if (row > 0 && state_.rowInWindow(row))
      base::PrintAt(state_.screenRowOf(row), item.SCHERMKOLOM, state_.screenText(number, j));
  }
  base::normalColour();
  Key key = base::ToetsLees();
  redrawField(number);
  if (!base::isChar(key, base::kEnter) && !base::isChar(key, '\n')) return {oldText, key, oldText};
  std::string text = memoText(number, kMostMemoLines);
  bool edited = false;
  {
    const base::ScreenGuard screen(1, 1, state_.window().height, base::kScreenColumns);
    edited = MemoEditor(text, kMemoLeft, kMemoRight, memoTitle(number), viewOnly() ? kMemoViewOnly : 0);
    base::Kleur(base::kPairList);
  }
  if (edited && !viewOnly() && keepMemo(number, text)) showMemoInField(number, text);
  if (scratchFailed_) return {oldText, "", oldText};
  clearAndDraw();
  return {oldText, "", oldText};
}

FieldEdit FormScreen::editMemoLine(int number, const std::string& oldText) {
  if (help_ != HelpLine::MemoLine) showHelp(HelpLine::MemoLine, state_.window().height);
  const std::string first = memoFirstLine(memoText(number, 1));
  std::string text = first;
  Key key;
  while (true) {
    key = typeInField(number, text, kMemoLineEditFlags, "<10> ");
    text = trimmedRight(text);
    if (!base::isChar(key, '\n')) break;
    const base::ScreenGuard screen(1, 1, state_.window().height, base::kScreenColumns);
    base::AttribuutZet(1, 1, state_.window().height, base::kScreenColumns, 7);
    std::string memo = text + std::string(engine::kMemoEnd);
    MemoEditor(memo, kMemoLeft, kMemoRight, memoTitle(number),
               kMemoLineMode | (viewOnly() ? kMemoViewOnly : 0));
    base::Kleur(base::kPairList);
    text = memoFirstLine(memo);
  }
  if (text != first && !viewOnly()) {
    if (!keepMemo(number, text + std::string(engine::kMemoEnd))) return {oldText, "", oldText};
    state_.putScreenText(number, shownInWidth(text, state_.field(number).screenWidth()));
  }
  redrawField(number);
  return {text, key, first};
}

// --- Every other field -----------------------------------------------------------------------

void FormScreen::showSexLocked() {
  beep();
  const base::ScreenGuard area(6, 3, 16, 78);
  base::Kleur(base::kPairMessage);
  base::KaderTeken(6, 3, 16, 78, base::kFrameDouble);
  for (int i = 0; i < 6; ++i) base::PrintAt(8 + i, 5, base::ProgTekst(txt::kFormSexLocked1 + i));
  base::PrintAt(15, 5, base::ProgTekst(txt::kKeyToGoOn));
  base::ToetsLees();
  base::Kleur(base::kPairList);
}

FieldEdit FormScreen::editLine(int number, const std::string& oldText) {
  if (help_ != HelpLine::General) showHelp(HelpLine::General, state_.window().height);
  const engine::MenuItemType& item = state_.field(number);
  const int role = query() ? kQueryFieldNumber : state_.engineNumber(number);
  const bool persons = state_.table() == engine::kPersons;
  const bool sexField = persons && engine::BESTAND.VELDGESLACHT != 0 && role == engine::BESTAND.VELDGESLACHT;
  const bool capitals = sexField || (persons && item.VELDTYPE == engine::kYesNo);
  std::string text = trimmedRight(oldText);
  Key key = typeInField(number, text, capitals ? kCapitalsEditFlags : kLineEditFlags, "");
  if (sexField && (flags_ & kFormSexLocked) != 0 && trimmedRight(text) != trimmedRight(oldText)) {
    showSexLocked();
    text = trimmedRight(oldText);
    key.clear();
  }
  for (const NumberRange& range : kNumberRanges) {
    if (item.VELDTYPE != range.type) continue;
    const double value = base::VAL(text);
    if (value < range.lowest || value > range.highest) {
      beep();
      text.clear();
      key.clear();
    }
  }
  state_.putScreenText(number, shownInWidth(text, item.screenWidth()));
  redrawField(number);
  return {text, key, oldText};
}

}  // namespace tolbrix::records
