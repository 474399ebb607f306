#include "pickers/field_chooser.h"

#include <algorithm>
#include <utility>

#include "base/text/letter_case.h"
#include "base/ui/console_services.h"
#include "base/ui/keyboard.h"
#include "base/ui/screen.h"
#include "expr/scanner.h"

namespace tolbrix::pickers {
namespace {

constexpr std::size_t kMarkWidth = 2;
constexpr std::string_view kMarked = "* ";
constexpr std::string_view kUnmarked = "  ";
constexpr char kArrowUp = 24;
constexpr char kArrowDown = 25;
constexpr int kScreenMiddleRow = 12;
constexpr int kScreenMiddleColumn = 40;
constexpr int kWindowMargin = 4;

bool unmarked(const engine::MenuItemType& field) {
  return (field.VELDSTATUS & kFieldUnmarked) != 0;
}

std::string_view nameOf(const FieldChooser::Entry& entry) {
  return std::string_view(entry.text).substr(kMarkWidth);
}

// The order of the list: a Shell sort whose gap halves from half the count, each pass repeated
// up to its last exchange, so that names that sort alike keep the order the user knows.
void sortEntries(std::vector<FieldChooser::Entry>& entries) {
  const std::size_t n = entries.size();
  for (std::size_t gap = n / 2; gap > 0; gap /= 2) {
    std::size_t limit = n - gap;
    while (limit > 0) {
      std::size_t lastExchange = 0;
      for (std::size_t i = 0; i < limit; ++i) {
        if (nameOf(entries[i]) > nameOf(entries[i + gap])) {
          std::swap(entries[i], entries[i + gap]);
          lastExchange = i;
        }
      }
      limit = lastExchange;
    }
  }
}

}  // namespace

FieldChooser::FieldChooser(std::vector<engine::MenuItemType>& fields, int fieldCount, int flags,
                           int startField)
    : fields_(fields), flags_(flags) {
  const int last = std::min(fieldCount, static_cast<int>(fields.size()) - 1);
  for (int number = 1; number <= last; ++number) {
    const engine::MenuItemType& field = fields[static_cast<std::size_t>(number)];
    if ((flags & kChooserOnlyMarked) != 0 && unmarked(field)) continue;
    const bool showMark = (flags & kChooserMarking) != 0 && !unmarked(field);
    entries_.push_back(
        {std::string(showMark ? kMarked : kUnmarked) + engine::fieldText(field.VELDNAAM) + " ", number});
  }
  sortEntries(entries_);
  height_ = std::min(kChooserMostRows, count());
  const auto start =
      std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.field == startField; });
  if (start != entries_.end()) {
    const int entry = static_cast<int>(start - entries_.begin()) + 1;
    if (entry > height_)
      showAt(entry, height_);
    else
      row_ = entry;
  }
}

void FieldChooser::showAt(int entry, int row) {
  first_ = std::clamp(entry - row + 1, 1, std::max(1, count() - height_ + 1));
  row_ = entry - first_ + 1;
}

void FieldChooser::moveDown() {
  if (current() >= count()) return;
  if (row_ < height_)
    ++row_;
  else
    ++first_;
}

void FieldChooser::moveUp() {
  if (row_ > 1)
    --row_;
  else if (first_ > 1)
    --first_;
}

void FieldChooser::pageDown() {
  first_ += height_;
  if (first_ + height_ - 1 > count()) toEnd();
}

void FieldChooser::pageUp() {
  first_ -= height_;
  if (first_ < 1) first_ = row_ = 1;
}

void FieldChooser::toEnd() {
  first_ = std::max(1, count() - height_ + 1);
  row_ = height_;
}

void FieldChooser::toggleMark() {
  if ((flags_ & kChooserMarking) == 0) return;
  Entry& entry = entries_.at(current() - 1);
  engine::MenuItemType& field = fields_.at(static_cast<std::size_t>(entry.field));
  field.VELDSTATUS ^= kFieldUnmarked;
  entry.text.replace(0, kMarkWidth, unmarked(field) ? kUnmarked : kMarked);
  moveDown();
}

void FieldChooser::searchFor(char letter) {
  search_ += letter;
  for (int step = 0; step < count(); ++step) {
    const int entry = (current() - 1 + step) % count() + 1;
    if (base::UPCASE(nameOf(entries_[static_cast<std::size_t>(entry - 1)])).starts_with(search_)) {
      showAt(entry, std::max(1, height_ / 2));
      return;
    }
  }
  search_.clear();
}

FieldChooser::Outcome FieldChooser::press(const base::Key& key) {
  base::Key k = key;
  if (base::isCharacter(k)) k[0] = static_cast<char>(base::upperCase(static_cast<unsigned char>(k[0])));
  if (base::isChar(k, ' ') && search_.empty()) k = "*";
  const bool searchKey = base::isCharacter(k) && !base::isChar(k, base::kEnter) &&
                         !base::isChar(k, base::kEsc) && !base::isChar(k, '*') &&
                         static_cast<unsigned char>(k[0]) >= ' ';
  if (searchKey) {
    if (count() > 0) searchFor(k[0]);
    return Outcome::Open;
  }
  if (base::isExtended(k)) {
    switch (base::scanOf(k)) {
      case base::scan::kDown:
        moveDown();
        break;
      case base::scan::kUp:
        moveUp();
        break;
      case base::scan::kPageDown:
        pageDown();
        break;
      case base::scan::kPageUp:
        pageUp();
        break;
      case base::scan::kHome:
        first_ = row_ = 1;
        break;
      case base::scan::kEnd:
        toEnd();
        break;
      default:
        return Outcome::Open;
    }
    search_.clear();
    return Outcome::Open;
  }
  if (base::isChar(k, base::kEsc)) return Outcome::Escaped;
  if (base::isChar(k, base::kEnter) && count() > 0) return Outcome::Chosen;
  if (base::isChar(k, '*') && count() > 0) toggleMark();
  if (base::isChar(k, '*') || base::isChar(k, base::kEnter)) search_.clear();
  return Outcome::Open;
}

std::string FieldChooser::chosenName() const {
  return std::string(expr::trimBlanks(nameOf(entries_.at(current() - 1))));
}

ChooserWindow chooserWindow(const std::vector<FieldChooser::Entry>& entries, std::string_view title) {
  ChooserWindow window;
  window.height = std::min<int>(kChooserMostRows, static_cast<int>(entries.size()));
  std::size_t longest = 0;
  for (const auto& entry : entries) longest = std::max(longest, entry.text.size());
  const std::size_t titleWidth = title.empty() ? 0 : title.size() + 2;
  window.width = static_cast<int>(std::max(titleWidth, longest)) + kWindowMargin;
  window.top = kScreenMiddleRow - window.height / 2;
  window.left = kScreenMiddleColumn - window.width / 2;
  return window;
}

namespace {

// Draws the chooser's rows; the cursor row in the inverse colour with the search text over
// the start of its name.
class ChooserView {
 public:
  ChooserView(const FieldChooser& chooser, const ChooserWindow& window)
      : chooser_(chooser), window_(window) {}

  void drawRows() const {
    for (int row = 1; row <= window_.height; ++row) drawRow(row, false);
    const int last = window_.top + 1 + window_.height;
    base::ScreenCharPutAt(window_.top + 2, window_.left + 1, chooser_.entriesAbove() ? kArrowUp : ' ');
    base::ScreenCharPutAt(last, window_.left + 1, chooser_.entriesBelow() ? kArrowDown : ' ');
  }

  void drawRow(int row, bool cursor) const {
    const int entry = chooser_.first() + row - 1;
    const auto& entries = chooser_.entries();
    const std::string text =
        entry <= static_cast<int>(entries.size()) ? entries[static_cast<std::size_t>(entry - 1)].text : "";
    const int screenRow = window_.top + 1 + row;
    cursor ? base::inverseColour() : base::normalColour();
    base::Positie(screenRow, window_.left + 2);
    base::PrintField(text, window_.width - kWindowMargin);
    if (cursor && !chooser_.search().empty()) {
      base::Kleur(0, base::Shade::Hotkey);
      base::PrintAt(screenRow, window_.left + 2 + static_cast<int>(kMarkWidth),
                    text.substr(kMarkWidth, chooser_.search().size()));
    }
    base::normalColour();
  }

 private:
  const FieldChooser& chooser_;
  const ChooserWindow& window_;
};

}  // namespace

std::string VeldKeuze(std::vector<engine::MenuItemType>& fields, int count, std::string_view title,
                      int& fieldNumber, int flags) {
  base::Terminal& screen = base::terminal();
  const int cursorRow = screen.cursorRow();
  const int cursorColumn = screen.cursorColumn();
  FieldChooser chooser(fields, count, flags, fieldNumber);
  const ChooserWindow window = chooserWindow(chooser.entries(), title);
  std::string result;
  {
    const base::ScreenGuard keep(2, 2, 23, 79);
    base::normalColour();
    base::VensterTeken(window.top, window.left, window.top + window.height + 2,
                       window.left + window.width - 1, base::kFrameDouble, title, base::kTitlePadded);
    const ChooserView view(chooser, window);
    view.drawRows();
    while (true) {
      view.drawRow(chooser.row(), true);
      const base::Key key = base::ToetsLees();
      view.drawRow(chooser.row(), false);
      const auto outcome = chooser.press(key);
      if (outcome == FieldChooser::Outcome::Chosen) {
        fieldNumber = chooser.chosenField();
        result = chooser.chosenName();
        break;
      }
      if (outcome == FieldChooser::Outcome::Escaped) break;
      view.drawRows();
    }
  }
  base::Positie(cursorRow, cursorColumn);
  return result;
}

}  // namespace tolbrix::pickers
