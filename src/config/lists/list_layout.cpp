#include "config/lists/list_layout.h"

#include <algorithm>
#include <cmath>

namespace tolbrix::config {
namespace {

constexpr char kValueLine = '-';
constexpr char kValueHash = '#';
constexpr char kMarker = '.';
constexpr char kHeadingRule = '\xC4';  // ─

std::string fitted(std::string_view text, int width) {
  std::string result(text.substr(0, static_cast<std::size_t>(std::max(width, 0))));
  result.resize(static_cast<std::size_t>(std::max(width, 0)), ' ');
  return result;
}

void fitHeadings(output::ListColumnDefinition& column) {
  column.header1 = fitted(column.header1, column.fullWidth());
  column.header2 = fitted(column.header2, column.fullWidth());
}

int markerLength(int width) {
  if (width > 9) return 3;
  return static_cast<int>(std::lround(width / 3.0));
}

std::string shrunk(std::string heading, std::size_t width) {
  while (heading.size() > width) {
    const std::size_t secondLast = heading.size() >= 2 ? heading.size() - 2 : 0;
    const std::size_t blank = heading.find_last_of(' ', secondLast);
    heading.erase(blank == std::string::npos ? secondLast : blank, 1);
  }
  return heading;
}

}  // namespace

std::string valuePictogram(int width, output::Alignment alignment) {
  std::string picture(static_cast<std::size_t>(std::max(width, 0)), kValueLine);
  if (width < 2) return picture;
  const auto marker = static_cast<std::size_t>(markerLength(width));
  const auto atStart = [&] { picture.replace(0, marker, marker, kMarker); };
  const auto atEnd = [&] { picture.replace(picture.size() - marker, marker, marker, kMarker); };
  switch (alignment) {
    case output::Alignment::Left:
      picture.replace(picture.size() - marker, marker, marker, ' ');
      break;
    case output::Alignment::LeftPadded:
      atEnd();
      break;
    case output::Alignment::Centred:
      if (width >= 3) {
        atStart();
        atEnd();
      }
      break;
    case output::Alignment::Right:
      atStart();
      break;
  }
  return picture;
}

std::string headingForWidth(std::string heading, int width, char filler) {
  const auto target = static_cast<std::size_t>(std::max(width, 0));
  if (heading.size() >= target) return shrunk(std::move(heading), target);
  if (heading.empty()) return std::string(target, filler);
  const char last = heading.back();
  heading.pop_back();
  heading.append(target - heading.size() - 1, filler);
  heading.push_back(last);
  return heading;
}

ListLayout::ListLayout(output::ListDefinition definition) : definition_(std::move(definition)) {
  auto& columns = definition_.columns;
  if (columns.size() > kMostEditedColumns) {
    beyond_.assign(columns.begin() + kMostEditedColumns, columns.end());
    columns.resize(kMostEditedColumns);
  }
  for (auto& column : columns) fitHeadings(column);
}

void ListLayout::setOption(int bit, bool on) {
  if (on)
    definition_.headerOptions |= 1 << bit;
  else
    definition_.headerOptions &= ~(1 << bit);
}

output::ListColumnDefinition& ListLayout::column() {
  return columnCount() == 0 ? scratch_ : definition_.columns[static_cast<std::size_t>(current_ - 1)];
}

const output::ListColumnDefinition& ListLayout::column() const {
  return columnCount() == 0 ? scratch_ : definition_.columns[static_cast<std::size_t>(current_ - 1)];
}

bool ListLayout::next() {
  if (current_ >= columnCount()) return false;
  ++current_;
  return true;
}

bool ListLayout::previous() {
  if (current_ <= 1) return false;
  --current_;
  return true;
}

bool ListLayout::insertColumn() {
  if (current_ > columnCount() || columnCount() >= kMostEditedColumns) return false;
  auto& columns = definition_.columns;
  columns.insert(columns.begin() + current_, columns[static_cast<std::size_t>(current_ - 1)]);
  return true;
}

void ListLayout::deleteColumn() {
  if (!canDelete()) return;
  auto& columns = definition_.columns;
  columns.erase(columns.begin() + current_ - 1);
  current_ = std::min(current_, columnCount());
}

ColumnPanel ListLayout::panel(bool patternAsHashes) const {
  ColumnPanel panel;
  const auto add = [&](const output::ListColumnDefinition& column, bool current) {
    if (current) panel.start = panel.totalWidth();
    panel.headings1 += column.header1;
    panel.headings2 += column.header2;
    const std::string value =
        current && patternAsHashes
            ? std::string(static_cast<std::size_t>(std::max(column.width, 0)), kValueHash)
            : valuePictogram(column.width, column.alignment());
    panel.values += column.prefix + value + column.suffix;
    if (current) panel.end = panel.totalWidth();
  };
  if (columnCount() == 0) add(scratch_, true);
  for (int i = 1; i <= columnCount(); ++i)
    add(definition_.columns[static_cast<std::size_t>(i - 1)], i == current_);
  return panel;
}

std::string ListLayout::valuePattern() const {
  const auto& c = column();
  return c.prefix + std::string(static_cast<std::size_t>(std::max(c.width, 0)), kValueHash) + c.suffix;
}

void ListLayout::setHeading(int line, std::string_view heading) {
  auto& c = column();
  (line == 1 ? c.header1 : c.header2) = fitted(heading, c.fullWidth());
}

bool ListLayout::applyValuePattern(std::string_view pattern) {
  const std::size_t first = pattern.find(kValueHash);
  if (first == std::string_view::npos) return false;
  const std::size_t last = pattern.rfind(kValueHash);
  auto& c = column();
  c.prefix = std::string(pattern.substr(0, first));
  c.suffix = std::string(pattern.substr(last + 1));
  c.width = static_cast<int>(last - first + 1);
  return true;
}

bool ListLayout::setFullWidth(int width) {
  auto& c = column();
  const int full = c.fullWidth();
  if (width == full) return true;
  const int value = width - static_cast<int>(c.prefix.size() + c.suffix.size());
  if (value <= 0 || width <= 0 || width > kMostColumnWidth) return false;
  c.width = value;
  c.header1 = headingForWidth(c.header1, width, ' ');
  c.header2 = headingForWidth(c.header2, width, kHeadingRule);
  return true;
}

void ListLayout::setAlignment(output::Alignment alignment) {
  auto& c = column();
  c.options = (c.options & ~output::kAlignmentBits) | static_cast<int>(alignment);
}

void ListLayout::setTakesSpareWidth(bool on) {
  auto& c = column();
  c.options = on ? c.options | output::kTakesSpareWidth : c.options & ~output::kTakesSpareWidth;
}

output::ListDefinition ListLayout::result() const {
  output::ListDefinition result = definition_;
  result.columns.insert(result.columns.end(), beyond_.begin(), beyond_.end());
  result.width = 0;
  for (const auto& c : result.columns) result.width += c.fullWidth();
  if (columnCount() == 0) result.width = scratch_.fullWidth();
  return result;
}

}  // namespace tolbrix::config
