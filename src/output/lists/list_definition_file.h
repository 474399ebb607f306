// Record-list definitions (.LST): a title, the page-header lines wanted, the list's width and
// per column an expression with its width, alignment and the texts around and above it. This
// one codec reads and writes them for the record list, the list output and the list editor.
// The file format is docs/formats/list-definitions.md.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolbrix::output {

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

// The function of the expression language that aligns a value: "LEFT$(" and so on.
std::string_view alignmentFunction(Alignment alignment);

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

}  // namespace tolbrix::output
