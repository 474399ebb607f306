// The record list's layout: a list definition (output/lists/list_definition_file.h) turned into
// the compiled lines that the record list draws (LijstKopMaak).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "output/lists/list_definition_file.h"

namespace tolbrix::records {

using output::Alignment;
using output::ListColumnDefinition;
using output::ListDefinition;
using output::parseListDefinition;
using output::readListDefinitionText;

// The layout that the record list draws with (LIJSTINDELING, KOLOMTABEL, LIJSTREGELS).
struct ListLayoutColumn {
  int fullWidth = 0;
  int options = 0;
  int firstLine = 0;  // the line of its first header in `lines`
};
struct ListLayout {
  bool loaded = false;
  int table = 0;
  int firstColumn = 1;  // the column at the left edge: the horizontal scroll position
  int pageHeaderLines = 0;
  int width = 79;
  int columnCount = 7;
  int columnHeadLines = 2;
  int valueLines = 1;
  int closingLines = 1;
  std::vector<ListLayoutColumn> columns = std::vector<ListLayoutColumn>(1);  // from 1
  std::vector<std::string> lines = std::vector<std::string>(1);              // from 1

  const ListLayoutColumn& column(int k) const { return columns.at(static_cast<std::size_t>(k)); }
  const std::string& line(int n) const { return lines.at(static_cast<std::size_t>(n)); }
  const std::string& head(int k, int h) const { return line(column(k).firstLine + h - 1); }
  const std::string& value(int k) const { return line(column(k).firstLine + columnHeadLines); }
  const std::string& closing(int k, int f) const {
    return line(column(k).firstLine + columnHeadLines + valueLines + f - 1);
  }
};

// The built-in layout of a table, used when no definition is accepted.
ListLayout builtInLayout(int table);

// The closing line under a column: the header's joints that open downward turned upward, or
// blanks when the header holds anything else.
std::string closingLine(std::string_view header2, int fullWidth);
// The cell expression of a column before it is compiled.
std::string cellExpression(const ListColumnDefinition& column);
// The page-header expressions the options ask for, in order; the last is always "".
std::vector<std::string> pageHeaderExpressions(int headerOptions, std::string_view title);

// Turns the definition file into the layout. False when the file cannot be read, belongs to
// another table or holds a line that does not compile; the layout then holds what was set so
// far and the caller falls back to the built-in one.
[[nodiscard]] bool LijstKopMaak(int table, const std::string& fileName, ListLayout& layout);

// The value of a compiled line for the record in the buffers: code, or a stored constant.
std::string compiledLineValue(std::string_view compiled, int table);

}  // namespace tolbrix::records
