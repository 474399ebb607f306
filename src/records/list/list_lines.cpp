#include "records/list/list_lines.h"

#include <algorithm>

#include "base/text/bytes.h"
#include "base/text/numbers.h"

namespace tolbrix::records {
namespace {

constexpr std::string_view kBar = "\xB3";  // the box character between the columns
constexpr std::size_t kNumberWidth = 6, kDateWidth = 10, kPersonNameWidth = 33, kPartnerWidth = 24;
constexpr std::size_t kStatusNumberRoom = 9, kPageRoom = 17;

std::string rightAligned(std::int32_t number, std::size_t width) {
  const std::string digits = std::to_string(number);
  return digits.size() >= width ? digits : std::string(width - digits.size(), ' ') + digits;
}

std::string pointerColumn(std::int32_t record) {
  return record == 0 ? std::string(kNumberWidth, ' ') : rightAligned(record, kNumberWidth);
}

std::string statusPart(const std::string& label, std::int32_t value) {
  std::string part = label + " " + std::to_string(value);
  const std::size_t room = label.size() + kStatusNumberRoom;
  if (part.size() < room) part.resize(room, ' ');
  return part;
}

}  // namespace

std::string rightTrimmed(std::string_view text) {
  const auto end = text.find_last_not_of(' ');
  return std::string(end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1));
}

std::string trimmed(std::string_view text) {
  const auto start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return {};
  return rightTrimmed(text.substr(start));
}

std::string fitted(std::string_view text, std::size_t width) {
  std::string field(text.substr(0, std::min(text.size(), width)));
  field.resize(width, ' ');
  return field;
}

std::string columnsLine(const ListLayout& layout, const std::function<std::string(int column)>& pieceOf,
                        bool padded) {
  std::string line;
  int c = 1;
  for (int k = layout.firstColumn; k <= layout.columnCount; ++k) {
    std::string piece = pieceOf(k);
    const int width = layout.column(k).fullWidth;
    if (padded && static_cast<int>(piece.size()) < width) piece.resize(static_cast<std::size_t>(width), ' ');
    const int reach = static_cast<int>(piece.size()) + c;
    if (reach > kLineColumns) {
      line += piece.substr(0, static_cast<std::size_t>(kLineColumns - c));
      break;
    }
    line += piece;
    c += width;
    if (reach == kLineColumns) break;
  }
  return line;
}

std::string nameOf(std::string_view surname, std::string_view givenNames) {
  const std::string last = rightTrimmed(surname), given = rightTrimmed(givenNames);
  if (last.empty() || given.empty()) return last + given;
  return last + ", " + given;
}

std::string personLine(const PersonLineFields& fields) {
  std::string line = rightAligned(fields.record, kNumberWidth) + std::string(kBar);
  line += (fields.sex.empty() ? std::string(" ") : fields.sex.substr(0, 1)) + std::string(kBar);
  line += fitted(nameOf(fields.surname, fields.givenNames), kPersonNameWidth) + std::string(kBar);
  line += fitted(fields.birth, kDateWidth) + std::string(kBar);
  line += fitted(fields.death, kDateWidth) + std::string(kBar);
  line += pointerColumn(fields.father) + std::string(kBar);
  line += pointerColumn(fields.mother) + std::string(kBar);
  return line;
}

std::string relationLine(const RelationLineFields& fields) {
  const auto partner = [](const std::string& name) {
    return fitted(name.empty() ? std::string(5, ' ') : name, kPartnerWidth) + std::string(kBar);
  };
  std::string line = rightAligned(fields.record, kNumberWidth) + std::string(kBar);
  line += partner(fields.husband) + partner(fields.wife);
  line += fitted(fields.civil, kDateWidth) + std::string(kBar);
  line += fitted(fields.church, kDateWidth) + std::string(kBar);
  return line;
}

std::string statusLine(const StatusLabels& labels, const StatusCounts& counts) {
  std::string s = statusPart(labels.living, counts.living);
  if (counts.selected != counts.living) s += statusPart(labels.selected, counts.selected);
  if (counts.marked != 0) s += statusPart(labels.marked, counts.marked);
  const std::size_t w = labels.page.size() + labels.of.size() + kPageRoom;
  if (s.size() < kLineColumns - w) s.resize(kLineColumns - w, ' ');
  std::string t =
      labels.page + " " + std::to_string(counts.page) + " " + labels.of + " " + std::to_string(counts.pages);
  if (t.size() < w) t.insert(0, w - t.size(), ' ');
  return s + t;
}

std::string helpItems(std::string_view numbers, const std::function<std::string(int)>& textOf,
                      const std::function<bool(int)>& dropped) {
  std::string rest(numbers);
  std::string items;
  while (!rest.empty()) {
    const int number = base::IVAL(base::TokenKnip(rest, ","));
    if (number == 0 || dropped(number)) continue;
    const std::string text = textOf(number);
    if (text.empty()) continue;
    if (!items.empty()) items += ",";
    items += text;
  }
  return items;
}

}  // namespace tolbrix::records

namespace tolbrix::records {
std::vector<std::string> inPrintZones(const std::vector<std::string>& pieces, int zone, int width) {
  std::vector<std::string> lines(1);
  for (const auto& piece : pieces) {
    std::string& line = lines.back();
    const auto start = line.empty() ? 0 : (line.size() + static_cast<std::size_t>(zone) - 1) / zone * zone;
    if (!line.empty() && start + piece.size() > static_cast<std::size_t>(width)) {
      lines.push_back(piece);
      continue;
    }
    line.resize(start, ' ');
    line += piece;
  }
  if (lines.back().empty()) lines.pop_back();
  return lines;
}
}  // namespace tolbrix::records
