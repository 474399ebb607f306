#include "records/form/form_state.h"

#include <algorithm>

#include "base/io/sysinfo.h"
#include "base/ui/screen.h"
#include "records/form/date_entry.h"

namespace tolbrix::records {
namespace {

constexpr std::size_t kLineWidth = base::kScreenColumns;

bool hideOptionOn() {
  return base::SYSINFO.BEPERKTEKAART != 0;
}

const engine::TabelType& tabelOf(int table) {
  return engine::TABEL.at(static_cast<std::size_t>(table));
}

FormWindow windowFor(int visibleLines, bool query) {
  const auto& info = base::SYSINFO;
  const bool tall =
      visibleLines + 2 > info.INITREGELS && (info.OPTIES & base::kOptionSheetsAtLargestHeight) != 0;
  FormWindow window;
  window.height = tall ? info.MAXREGELS : info.INITREGELS;
  window.helpRow = query ? window.height - 7 : window.height;
  return window;
}

}  // namespace

FormState::FormState(int table, bool query) : table_(table), query_(query) {
  const engine::TableLayout& layout = engine::layoutOf(table);
  const int count = std::min<int>(layout.screenLineCount, static_cast<int>(layout.screenLines.size()) - 1);
  lines_.assign(static_cast<std::size_t>(count + 1), std::string());
  for (int i = 1; i <= count; ++i) {
    std::string text = layout.screenLines[static_cast<std::size_t>(i)];
    if (text.size() < kLineWidth) text.resize(kLineWidth, ' ');
    lines_[static_cast<std::size_t>(i)] = std::move(text);
  }
  lineFields_.assign(lines_.size(), {});
  work_.assign(static_cast<std::size_t>(fieldCount() + 1), FieldWork{});
  for (int k = 1; k <= fieldCount(); ++k) {
    const engine::MenuItemType& item = field(k);
    if (item.SCHERMREGEL < 1) continue;
    for (int j = 0; j < std::max(item.screenLines(), 1); ++j)
      if (item.SCHERMREGEL + j <= count)
        lineFields_[static_cast<std::size_t>(item.SCHERMREGEL + j)].push_back(k);
  }
  for (int d = 1; d <= fieldCount() && field(d).SCHERMVOLGORDE != 0; ++d)
    tabOrder_.push_back(field(d).SCHERMVOLGORDE);
  buildHotkeys();
  layOut();
}

const engine::MenuItemType& FormState::field(int number) const {
  return engine::layoutOf(table_).fields.at(static_cast<std::size_t>(number));
}

int FormState::fieldCount() const {
  const engine::TableLayout& layout = engine::layoutOf(table_);
  return std::min<int>(layout.fieldCount, static_cast<int>(layout.fields.size()) - 1);
}

bool FormState::isPointerField(int number) const {
  const engine::BestandType& roles = engine::BESTAND;
  return isRole(number, roles.VELDVADER) || isRole(number, roles.VELDMOEDER) ||
         isRole(number, roles.VELDMAN) || isRole(number, roles.VELDVROUW);
}

bool FormState::isPassedOver(int number) const {
  if (query_) return false;
  const engine::TabelType& tabel = tabelOf(table_);
  const int own = engineNumber(number);
  auto matches = [own](std::int32_t special) { return special != 0 && (own == special || own == -special); };
  return matches(tabel.VELDRECORDNUMMER) || matches(tabel.VELDWIJZIGDATUM);
}

void FormState::buildHotkeys() {
  const engine::TableLayout& layout = engine::layoutOf(table_);
  hotkeys_.clear();
  for (int i = 1; i <= lineCount(); ++i) {
    for (const char columnCode : layout.screenHotkeys.at(static_cast<std::size_t>(i))) {
      const int column = static_cast<unsigned char>(columnCode);
      if (column < 1 || column > static_cast<int>(line(i).size())) continue;
      const char letter = base::capitalOf(line(i)[static_cast<std::size_t>(column - 1)]);
      int target = 1;
      const auto& here = fieldsOnLine(i);
      const auto after =
          std::find_if(here.begin(), here.end(), [&](int k) { return field(k).SCHERMKOLOM > column; });
      if (after != here.end())
        target = *after;
      else if (i < lineCount() && !fieldsOnLine(i + 1).empty())
        target = fieldsOnLine(i + 1).front();
      hotkeys_.push_back({letter, LetterAltToets(std::string_view(&letter, 1)), i, target});
    }
  }
}

bool FormState::lineHidden(int line) const {
  return hideOptionOn() && base::BitGet(tabelOf(table_).VERBORGENREGELS, line);
}

void FormState::layOut() {
  rowLines_.clear();
  lineRows_.assign(lines_.size(), 0);
  for (int i = 1; i <= lineCount(); ++i) {
    if (lineHidden(i)) continue;
    rowLines_.push_back(i);
    lineRows_[static_cast<std::size_t>(i)] = visibleCount();
  }
  window_ = windowFor(visibleCount(), query_);
}

int FormState::rowOfLine(int line) const {
  return line >= 1 && line <= lineCount() ? lineRows_[static_cast<std::size_t>(line)] : 0;
}

int FormState::lineOfRow(int row) const {
  return row >= 1 && row <= visibleCount() ? rowLines_[static_cast<std::size_t>(row - 1)] : 0;
}

int FormState::shownLinesOf(int number) const {
  const engine::MenuItemType& item = field(number);
  int shown = 0;
  for (int j = 0; j < std::max(item.screenLines(), 1); ++j)
    if (!lineHidden(item.SCHERMREGEL + j)) ++shown;
  return shown;
}

std::string FormState::screenText(int number, int lineOffset) const {
  const engine::MenuItemType& item = field(number);
  const int n = item.SCHERMREGEL + lineOffset;
  if (n < 1 || n > lineCount()) return {};
  const std::string& text = line(n);
  const auto from = static_cast<std::size_t>(std::max(item.SCHERMKOLOM - 1, 0));
  std::string shown =
      from < text.size() ? text.substr(from, static_cast<std::size_t>(item.screenWidth())) : std::string();
  shown.resize(static_cast<std::size_t>(item.screenWidth()), ' ');
  return shown;
}

void FormState::putScreenText(int number, std::string_view text, int lineOffset) {
  const engine::MenuItemType& item = field(number);
  const int n = item.SCHERMREGEL + lineOffset;
  if (n < 1 || n > lineCount()) return;
  std::string shown(text.substr(0, std::min(text.size(), static_cast<std::size_t>(item.screenWidth()))));
  shown.resize(static_cast<std::size_t>(item.screenWidth()), ' ');
  std::string& target = lines_[static_cast<std::size_t>(n)];
  const auto from = static_cast<std::size_t>(std::max(item.SCHERMKOLOM - 1, 0));
  if (target.size() < from + shown.size()) target.resize(from + shown.size(), ' ');
  target.replace(from, shown.size(), shown);
}

void FormState::copyLinesBack() const {
  engine::TableLayout& layout = engine::layoutOf(table_);
  for (int i = 1; i <= lineCount(); ++i) layout.screenLines.at(static_cast<std::size_t>(i)) = line(i);
}

int FormState::fieldAt(int position) const {
  if (position < 1 || position > tabCount()) return tabOrder_.empty() ? 1 : tabOrder_.front();
  return tabOrder_[static_cast<std::size_t>(position - 1)];
}

// Outside query mode Tab never stops on the record number, the change date or a hidden line.
bool FormState::skipped(int position) const {
  if (query_) return false;
  const engine::MenuItemType& item = field(fieldAt(position));
  return item.VELDTYPE == engine::kRecordNumberField || item.VELDTYPE == engine::kChangeDate ||
         lineHidden(item.SCHERMREGEL);
}

int FormState::stepFrom(int position, int step) const {
  if (tabCount() == 0) return position;
  auto wrapped = [&](int p) { return p > tabCount() ? 1 : p < 1 ? tabCount() : p; };
  int p = wrapped(position + step);
  for (int tries = 1; skipped(p) && tries < tabCount(); ++tries) p = wrapped(p + step);
  return skipped(p) ? position : p;
}

int FormState::nextPosition(int position) const {
  return stepFrom(position, 1);
}

int FormState::previousPosition(int position) const {
  return stepFrom(position, -1);
}

std::optional<int> FormState::hotkeyPosition(const base::Key& key) const {
  const std::string letter = AltToetsLetter(key);
  if (letter.empty()) return std::nullopt;
  const auto hotkey =
      std::find_if(hotkeys_.begin(), hotkeys_.end(), [&](const Hotkey& h) { return h.letter == letter[0]; });
  if (hotkey == hotkeys_.end()) return std::nullopt;
  int position = 1;
  while (position < tabCount() && fieldAt(position) < hotkey->target) ++position;
  return skipped(position) ? nextPosition(position) : position;
}

std::string FormState::hotkeyKeyList() const {
  std::string list;
  for (const Hotkey& hotkey : hotkeys_) {
    if (hotkey.key.empty()) continue;
    if (hideOptionOn() && base::BitGet(tabelOf(table_).VERBORGENREGELS, hotkey.line)) continue;
    list += ' ';
    list += hotkey.key;
  }
  return list;
}

bool FormState::bringIntoView(int row, int lines) {
  const int before = top_;
  const int r = window_.helpRow;
  while (row + lines - 1 > r + top_ - 3) ++top_;
  while (row < top_ && top_ > 1) --top_;
  if (lines < r - 2) {
    while ((r - 2) / 2 < lines / 2 + row - top_ + 1 && r + top_ - 3 < visibleCount()) ++top_;
    while ((r - 2) / 2 > lines / 2 + row - top_ + 1 && top_ >= 2) --top_;
  }
  return top_ != before;
}

std::string formHelpLine(std::string_view title, std::string_view keys) {
  return base::fittedHelpLine(title, keys, base::kScreenColumns - 1);
}

}  // namespace tolbrix::records
