#include "utils/column_catalogue.h"

#include "base/text/letter_case.h"
#include "base/text/line_split.h"
#include "utils/trimming.h"

namespace tolbrix::utils {
namespace {

constexpr int kMostColumns = 15;  // texts 905 to 919; the dialog's texts follow
constexpr std::string_view kMemoEnd = "\x1b\x1a";
constexpr int kWholeMemoWidth = 31999;

const struct {
  std::string_view name;
  ColumnKind kind;
} kComputedColumns[] = {
    {"TOLBRIX CODE", ColumnKind::SubmitterCode},
    {"MARRIAGES", ColumnKind::Marriages},
    {"CHILDREN", ColumnKind::Children},
};

// A double quote inside a value is written twice, so that a reader of comma-separated values
// takes it for part of the value rather than for its end.
void appendQuoted(std::string& line, std::string_view text) {
  line += '"';
  for (std::size_t quote = text.find('"'); quote != std::string_view::npos; quote = text.find('"')) {
    line.append(text.substr(0, quote + 1)) += '"';
    text.remove_prefix(quote + 1);
  }
  line.append(text) += '"';
}

Column columnNamed(std::string name, const std::function<int(std::string_view)>& fieldNumber) {
  const std::string upper = base::UPCASE(name);
  for (const auto& computed : kComputedColumns)
    if (upper == computed.name) return {std::move(name), computed.kind, 0};
  const int field = fieldNumber(name);
  if (field > 0) return {std::move(name), ColumnKind::Field, field};
  return {std::move(name), ColumnKind::Unknown, 0};
}

}  // namespace

std::vector<Column> columnCatalogue(const std::function<std::string(int)>& texts,
                                    const std::function<int(std::string_view)>& fieldNumber) {
  std::vector<Column> columns;
  for (int n = 1; n <= kMostColumns; ++n) {
    std::string name = rightTrimmed(texts(n));
    if (name.empty()) break;
    columns.push_back(columnNamed(std::move(name), fieldNumber));
  }
  return columns;
}

std::string headerLine(const std::vector<Column>& columns) {
  std::vector<Cell> cells;
  for (const Column& column : columns) cells.push_back({column.name, true});
  return csvLine(cells);
}

std::string csvLine(const std::vector<Cell>& cells) {
  std::size_t bytes = 0;
  for (const Cell& cell : cells) bytes += cell.text.size() + 3;  // with its quotes and comma
  std::string line;
  line.reserve(bytes);
  for (const Cell& cell : cells) {
    if (&cell != cells.data()) line += ',';
    if (cell.quoted)
      appendQuoted(line, cell.text);
    else
      line += cell.text;
  }
  return line;
}

std::string firstMemoLine(std::string_view memo) {
  const auto end = memo.find(kMemoEnd);
  if (end == std::string_view::npos || end == 0) return {};
  return rightTrimmed(base::TekstAfbreken(memo, 1, kWholeMemoWidth, base::kSplitPlain).text);
}

}  // namespace tolbrix::utils
