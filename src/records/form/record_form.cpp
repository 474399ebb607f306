#include "records/form/record_form.h"

#include <algorithm>

#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/text/calendar.h"
#include "base/ui/keyboard.h"
#include "base/ui/menus.h"
#include "base/ui/messages.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "base/ui/title_line.h"
#include "engine/fields/display_forms.h"
#include "engine/fields/display_state.h"
#include "engine/fields/field_access.h"
#include "engine/memo/memo_file.h"
#include "engine/tables/table_files.h"
#include "expr/scanner.h"
#include "pickers/record_sheet.h"
#include "records/fkeys/function_keys.h"
#include "records/form/form_screen.h"
#include "texts/tq_main.h"
#include "texts/tqrun.h"

namespace tolbrix::records {

namespace {

using base::Key;
namespace scan = base::scan;

// A key that no key press produces, for the query keys outside query mode.
const Key kNoKey = Key("\xFF\xFF");

std::string trimmedRight(std::string_view text) {
  return std::string(expr::trimTrailingBlanks(text));
}

bool differ(const std::string& a, const std::string& b) {
  return trimmedRight(a) != trimmedRight(b);
}

Key keyText(int number) {
  return base::ToetsCodes(base::ProgTekst(number));
}

FormKeys formKeys(std::int32_t flags) {
  FormKeys keys;
  const bool query = (flags & kFormQuery) != 0;
  const bool forSelection = (flags & kFormQueryForSelection) != 0;
  keys.firstQuery = !query ? kNoKey : keyText(forSelection ? txt::kFormSelectKey : txt::kFormSearchFirstKey);
  keys.secondQuery =
      !query ? kNoKey : keyText(forSelection ? txt::kFormSelectWithinKey : txt::kFormSearchNextKey);
  keys.next = keyText(txt::kFormNextFieldKey);
  keys.previous = keyText(txt::kFormPreviousFieldKey);
  keys.leave = keyText(txt::kFormProgramsKey);
  keys.functionKeys = keyText(txt::kFormFunctionKeysKey);
  keys.hideToggle = keyText(txt::kFormHideLinesKey);
  return keys;
}

// The table's screen lines filled from the record, then the form's state over them.
FormState filledState(const FormRequest& request) {
  const unsigned sheetFlags =
      static_cast<unsigned>(request.flags) & ~static_cast<unsigned>(pickers::kSheetShow);
  pickers::VulTabelBlad(request.table, request.record, "", sheetFlags);
  return FormState(request.table, (request.flags & kFormQuery) != 0);
}

std::int32_t suggestion(int table, std::int32_t role) {
  if (role == 0) return 0;
  return std::max<std::int32_t>(engine::VeldInhoudGet(table, role, engine::kUnmasked).number, 0);
}

std::string scratchName() {
  return base::TEMPPATH + "TQ{TMP}" + engine::fieldText(engine::BESTAND.MEMOFILEEXT);
}

void beep() {
  if (base::optionSet(base::kOptionBeep)) base::terminal().beep();
}

}  // namespace

FormScreen::FormScreen(const FormRequest& request)
    : request_(request),
      flags_(request.flags),
      state_(filledState(request)),
      keys_(formKeys(request.flags)),
      generalHelp_(state_.query() ? "" : base::ProgTekst(txt::kFormFieldHelp)),
      position_(std::max(request.position, 1)) {}

FormScreen::~FormScreen() {
  if (scratchFile_ > 0) {
    base::SluitenBestand(scratchFile_);
    if (base::BestandBestaat(scratchName())) static_cast<void>(base::WissenBestand(scratchName()));
  }
}

FormResult FormScreen::run() {
  const engine::ScopedDisplayOptions noDisplayOptions(0);
  start();
  const bool left = editLoop();
  FormResult result;
  result.changed = left && changed_ && !scratchFailed_;
  result.key = endKey_;
  result.flags = query() ? queryResult_ : flags_;
  result.position = position_;
  result.externalPrograms = !query() && endKey_ == keys_.leave && !scratchFailed_;
  return result;
}

void FormScreen::start() {
  changed_ = (flags_ & kFormNewRecord) != 0 && !viewOnly();
  const int table = state_.table();
  if (!query()) {
    const bool persons = table == engine::kPersons;
    suggestedFatherOrHusband_ =
        suggestion(table, persons ? engine::BESTAND.VELDVADER : engine::BESTAND.VELDMAN);
    suggestedMotherOrWife_ =
        suggestion(table, persons ? engine::BESTAND.VELDMOEDER : engine::BESTAND.VELDVROUW);
    for (int k = 1; k <= state_.fieldCount(); ++k)
      if (state_.isPointerField(k))
        state_.work(k).pointer = std::max<std::int32_t>(
            engine::VeldInhoudGet(table, state_.engineNumber(k), engine::kUnmasked).number, 0);
  }
  skipKeptRelatives();
  state_.setTop(1);
  clearAndDraw();
}

// A new record whose relatives the caller filled in, and which may not lose them, starts on the
// first field after them: what the user types then goes into the record rather than into a
// relative's field, which takes no typing.
void FormScreen::skipKeptRelatives() {
  if ((flags_ & kFormRelativesKept) == 0 || (flags_ & kFormNewRecord) == 0 || query() || position_ != 1)
    return;
  for (int position = 1; position <= state_.tabCount(); position = state_.nextPosition(position)) {
    const int number = state_.fieldAt(position);
    const bool keptRelative = state_.isPointerField(number) && state_.work(number).pointer > 0;
    if (!keptRelative && !state_.isPassedOver(number)) {
      position_ = position;
      return;
    }
    if (state_.nextPosition(position) <= position) return;
  }
}

std::string FormScreen::helpTitle() const {
  const engine::TabelType& tabel = engine::TABEL.at(static_cast<std::size_t>(state_.table()));
  const bool hidesLines = tabel.VERBORGENREGELS.find_first_not_of('\0') != std::string::npos;
  if (!hidesLines || (flags_ & (kFormQuery | kFormQueryForSelection)) != 0) return request_.title;
  const int toggle = base::SYSINFO.BEPERKTEKAART == -1 ? txt::kSheetShowAllLines : txt::kSheetShowFewerLines;
  return base::ProgTekst(toggle) + request_.title;
}

void FormScreen::clearAndDraw() {
  const FormWindow window = state_.window();
  base::SchermBreedte(base::kScreenColumns, window.height, 0);
  base::Kleur(base::kPairList);
  base::KaderTeken(1, 1, window.height, base::kScreenColumns, base::kFrameClear);
  help_ = HelpLine::None;
  drawAll();
}

void FormScreen::drawAll() {
  const FormWindow window = state_.window();
  const int table = state_.table();
  base::Kleur(base::kPairScreen);
  if (!query()) {
    base::StatusRegel(base::ProgTekst(txt::kFormTitle) + " " + engine::TabelNaam(table, 1, 1) + " [" +
                      std::to_string(request_.record) + "]");
  } else {
    const bool forSelection = (flags_ & kFormQueryForSelection) != 0;
    base::StatusRegel(base::ProgTekst(forSelection ? txt::kFormSelectionTitle : txt::kFormSearchTitle) + " " +
                      engine::TabelNaam(table, forSelection ? 2 : 1, 1));
    base::Kleur(base::kPairMessage);
    base::KaderTeken(window.helpRow, 1, window.height - 1, base::kScreenColumns, base::kFrameDouble);
    for (int i = 1; i <= window.height - window.helpRow - 2; ++i)
      base::PrintAt(window.helpRow + i, 3, base::ProgTekst(txt::kFormQueryHint1 + i - 1));
  }
  base::Kleur(base::kPairList);
  const int top = state_.top();
  const int lastRow = std::min(window.helpRow + top - 3, state_.visibleCount());
  for (int row = top; row <= std::max(lastRow, top); ++row) drawRow(row);
}

void FormScreen::drawRow(int row) {
  const int line = state_.lineOfRow(row);
  if (line == 0 || !state_.rowInWindow(row)) return;
  const int screenRow = state_.screenRowOf(row);
  base::PrintAt(screenRow, 1, state_.line(line).substr(0, base::kScreenColumns));
  base::Kleur(0, base::Shade::Hotkey);
  for (const int k : state_.fieldsOnLine(line)) {
    const engine::MenuItemType& item = state_.field(k);
    base::PrintAt(screenRow, item.SCHERMKOLOM, state_.screenText(k, line - item.SCHERMREGEL));
  }
  const std::string& hotkeys =
      engine::layoutOf(state_.table()).screenHotkeys.at(static_cast<std::size_t>(line));
  for (const char columnCode : hotkeys) {
    const int column = static_cast<unsigned char>(columnCode);
    if (column >= 1 && column <= static_cast<int>(state_.line(line).size()))
      base::PrintAt(screenRow, column, state_.line(line).substr(static_cast<std::size_t>(column - 1), 1));
  }
  base::normalColour();
}

void FormScreen::redrawField(int number) {
  const engine::MenuItemType& item = state_.field(number);
  for (int j = 0; j < std::max(item.screenLines(), 1); ++j) drawRow(state_.rowOfLine(item.SCHERMREGEL + j));
}

int FormScreen::fieldRow(int number) const {
  return state_.rowOfLine(state_.field(number).SCHERMREGEL);
}

void FormScreen::scrollTo(int row, int lines) {
  if (state_.bringIntoView(row, lines)) drawAll();
}

void FormScreen::markChanged() {
  if (viewOnly()) return;
  changed_ = true;
  if (!stamped_) stampChangeDate();
}

// A field whose text changed is stored as typed; the others keep their bytes.
void FormScreen::noteChange(int number, const std::string& oldText, const std::string& newText) {
  if (!differ(oldText, newText)) return;
  markChanged();
  const engine::MenuItemType& item = state_.field(number);
  const bool ownState = state_.isPointerField(number) || item.VELDTYPE == engine::kMemoLines ||
                        item.VELDTYPE == engine::kMemoLine;
  if (!ownState && !viewOnly()) {
    FieldWork& work = state_.work(number);
    work.edited = true;
    work.value = trimmedRight(newText);
  }
}

void FormScreen::stampChangeDate() {
  stamped_ = true;
  const std::int32_t changeField = engine::TABEL.at(static_cast<std::size_t>(state_.table())).VELDWIJZIGDATUM;
  if (query() || changeField == 0) return;
  const int number = std::abs(changeField);
  if (number > state_.fieldCount()) return;
  std::string format;
  const std::string today = base::DatumNorm(format, engine::fileDateLayout(), base::localDateToday());
  state_.putScreenText(number, today);
  FieldWork& work = state_.work(number);
  work.edited = true;
  work.value = today;
  const int row = fieldRow(number);
  if (row > 0 && state_.rowInWindow(row)) drawRow(row);
}

// Returns true when the form was left, false when it must end at once.
bool FormScreen::editLoop() {
  help_ = HelpLine::None;
  while (true) {
    if (changed_ && !stamped_) stampChangeDate();
    if (position_ > state_.tabCount()) position_ = 1;
    const int number = state_.fieldAt(position_);
    current_ = number;
    const std::string oldText = state_.screenText(number);
    FieldEdit edit{oldText, base::extendedKey(scan::kDown), oldText};
    const int row = fieldRow(number);
    if (row > 0 && state_.tabCount() > 0) {
      scrollTo(row, state_.shownLinesOf(number));
      edit = editField(number, oldText);
    } else if (state_.nextPosition(position_) == position_) {
      // No field can be reached (every line hidden, or none on the screen): the form still
      // takes its own keys, so that the lines can be shown again or the form left.
      edit.key = base::ToetsLees();
    }
    if (scratchFailed_) return false;
    if (actOn(edit) == Turn::Leave) {
      if (!query()) {
        base::PrintAt(state_.window().height, 1, std::string(base::kScreenColumns, ' '));
        base::Positie(state_.window().height, 1);
      }
      if (!changed_) return true;
      if (query()) {
        state_.copyLinesBack();
        return true;
      }
      switch (base::JaNeeVraag()) {
        case base::Answer::Yes:
          storeFields();
          return true;
        case base::Answer::No:
          changed_ = false;
          return true;
        case base::Answer::Esc:
          help_ = HelpLine::None;
          break;
      }
    }
  }
}

FormScreen::Turn FormScreen::actOn(const FieldEdit& edit) {
  const Key& key = edit.key;
  noteChange(current_, edit.compareWith, edit.text);
  endKey_ = key;
  if (base::isChar(key, base::kEsc)) {
    queryResult_ = kQueryAbandoned;
    return Turn::Leave;
  }
  if (base::isChar(key, base::kEnter) || base::isExtended(key, scan::kDown) || key == keys_.next) {
    position_ = state_.nextPosition(position_);
  } else if (base::isExtended(key, scan::kUp) || key == keys_.previous) {
    position_ = state_.previousPosition(position_);
  } else if (query() && (key == keys_.firstQuery || key == keys_.secondQuery)) {
    queryResult_ = key == keys_.firstQuery ? kQueryFirstKey : kQuerySecondKey;
    return Turn::Leave;
  } else if (!query() && key == keys_.hideToggle) {
    base::SYSINFO.BEPERKTEKAART = ~base::SYSINFO.BEPERKTEKAART;
    state_.layOut();
    if (state_.lineHidden(state_.field(current_).SCHERMREGEL)) position_ = state_.nextPosition(position_);
    state_.setTop(1);
    clearAndDraw();
  } else if (key == keys_.leave) {
    if (!query()) return Turn::Leave;
  } else if (key == keys_.functionKeys) {
    if (!viewOnly()) {
      base::Kleur(base::kPairMessage);
      FunktieToetsTeksten();
      clearAndDraw();
    }
  } else if (const std::optional<int> jump = state_.hotkeyPosition(key)) {
    position_ = *jump;
  }
  return Turn::Stay;
}

bool FormScreen::openScratch() {
  if (scratchFile_ > 0) return true;
  scratchFile_ = base::OpenenBestand(scratchName(), "B", "RW", "RW");
  if (scratchFile_ > 0) return true;
  beep();
  scratchFailed_ = true;
  return false;
}

void FormScreen::storeMemo(int number) {
  const FieldWork& work = state_.work(number);
  if (work.memoState == 0) return;
  const std::string text = work.memoState > 0
                               ? engine::MemoLees(scratchFile_, work.memoState, engine::kAllMemoLines)
                               : std::string(engine::kMemoEnd);
  const engine::FieldWritten written =
      engine::VeldInhoudPut(state_.table(), state_.engineNumber(number), text, engine::kWriteMemoText);
  reportFailure(number, written);
}

void FormScreen::reportFailure(int number, const engine::FieldWritten& written) const {
  if (written.ok()) return;
  std::vector<std::string> lines{trimmedRight(state_.field(number).VELDNAAM)};
  if (!written.failure.empty()) lines.push_back(written.failure);
  base::showMessage(lines);
}

void FormScreen::storeFields() {
  const int table = state_.table();
  for (int k = 1; k <= state_.fieldCount(); ++k) {
    const engine::MenuItemType& item = state_.field(k);
    if (item.SCHERMREGEL <= 0) continue;
    const FieldWork& work = state_.work(k);
    if (state_.isPointerField(k)) {
      reportFailure(k, engine::VeldInhoudPut(table, state_.engineNumber(k), std::to_string(work.pointer)));
    } else if (item.VELDTYPE == engine::kMemoLines || item.VELDTYPE == engine::kMemoLine) {
      storeMemo(k);
    } else if (work.edited) {
      reportFailure(k, engine::VeldInhoudPut(table, state_.engineNumber(k), work.value));
    }
  }
}

FormResult RecordFormulier(const FormRequest& request) {
  FormScreen screen(request);
  return screen.run();
}

}  // namespace tolbrix::records
