// Record-list definitions (.LST): a title, the page-header lines wanted, the list's width and
// per column an expression with its width, alignment and the texts around and above it. One
// codec reads and writes them for the record list, the list output and the list editor; the
// record list then turns a definition into the compiled layout it draws (LijstKopMaak). The
// file format is docs/formats/list-definitions.md.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolbrix::records {

// Bits of a definition's page-header options.
enum ListHeaderOption : int {
  kHeaderTitleBits = 0x3,  // 1 the title, 2 the page number, 3 both
  kHeaderSelection = 0x4,
  kHeaderSort = 0x8,
  kHeaderColumnHeads = 0x10,
  kHeaderPageBreaks = 0x20,
  kHeaderFileAndDate = 0x40,
};
enum ListTitleLine : int { kNoTitleLine = 0, kTitleOnly = 1, kPageNumberOnly = 2, kTitleAndPageNumber = 3 };

// Bits of a column's options: the two low bits choose the alignment.
enum ListColumnOption : int { kAlignmentBits = 0x3, kTakesSpareWidth = 0x4 };
enum class Alignment : int { Left = 0, LeftPadded = 1, Centred = 2, Right = 3 };

struct ListColumnDefinition {
  int options = 0;
  std::string prefix;
  std::string expression;
  int width = 0;
  std::string suffix;
  std::string header1;
  std::string header2;

  int fullWidth() const { return static_cast<int>(prefix.size() + suffix.size()) + width; }
  Alignment alignment() const { return static_cast<Alignment>(options & kAlignmentBits); }
};

struct ListDefinition {
  int table = 0;
  std::string title;
  int headerOptions = 0;
  int width = 0;
  std::vector<ListColumnDefinition> columns;
};

// The token stream of a definition: a missing token reads as 0 or "".
ListDefinition parseListDefinition(std::string_view text);
// One line, as the list editor writes it.
std::string formatListDefinition(const ListDefinition& definition);
// The definition text of a file: its lines joined with ",". Nothing when the file cannot be
// opened (missing, or locked against reading) or its first line is "[TOLBRIX]", the heading of
// a genealogy's own definition and information files.
std::optional<std::string> readListDefinitionText(const std::string& path);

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
