// The columns of the delimited column export: their names come from the module's texts, and each
// name is one of the computed columns or a person field. The lines are plain comma-separated
// values; the number fields go unquoted, every other value between double quotes, a double
// quote inside it written twice.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tolbrix::utils {

enum class ColumnKind {
  SubmitterCode,
  Marriages,
  Children,
  Field,
  Unknown,  // neither a computed column nor a field of this genealogy: an empty quoted value
};

struct Column {
  std::string name;
  ColumnKind kind = ColumnKind::Unknown;
  int field = 0;
};

// texts(n) gives the n-th column's text, from 1; the list ends at the first empty one.
// fieldNumber gives a person field's number by name, 0 (or a relation field) when there is none.
std::vector<Column> columnCatalogue(const std::function<std::string(int)>& texts,
                                    const std::function<int(std::string_view)>& fieldNumber);

struct Cell {
  std::string text;
  bool quoted = true;
};

std::string headerLine(const std::vector<Column>& columns);
std::string csvLine(const std::vector<Cell>& cells);

// The first line of a memo that is complete (its end mark stands after the first character),
// without display codes and trailing blanks; "" for any other memo text.
std::string firstMemoLine(std::string_view memo);

}  // namespace tolbrix::utils
