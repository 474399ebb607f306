// The column printer of list definitions (PrintLijst): a definition's columns compiled and laid
// out over the page's width, then one line per record of a table's current selection, under a
// header block of title, file and date, selection, sort order and column heads. The layout
// rules are functions of their own, so that they are tested without a genealogy.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "output/lists/list_definition_file.h"

namespace tolbrix::output {

// A definition may have this many columns; one with more is refused.
constexpr int kMostListColumns = 64;

// PrintLijst's mode: test only, or print for the table.
constexpr std::int32_t kListTestOnly = 4;

enum class ValueKind { Text = 1, Number = 2 };

struct PrintColumn {
  int options = 0;
  int start = 1;  // of the value in the line template, 1-based
  int width = 0;
  std::string source;  // the expression with its alignment function
  ValueKind kind = ValueKind::Text;
  std::string code;
  // Dates written in words would be cut in this column, losing their month and year: it shows
  // them in the genealogy's own date form.
  bool plainDates = false;
};

// A definition laid out over a width: the columns, the line template and the two head lines.
struct ColumnLayout {
  std::vector<PrintColumn> columns;
  std::string lineTemplate, head1, head2;
  int width = 0;  // the list's width with the spare shares
};

// The share of the spare width: whole * spare / sum, halves to the even number.
int spareShare(int fullWidth, int spare, int sum);
// Lays the columns out; available is the page's width (0 or less: no spare width).
ColumnLayout layOutColumns(const ListDefinition& definition, int available);
// A column's first and second head part widened by a share.
std::string widenedHead1(std::string_view part, int share);
std::string widenedHead2(std::string_view part, int share);

// The title line's text (without its styles): kind 1 to 3 of the header options.
std::string titleText(int kind, std::string_view title, int listWidth, int pageWidth,
                      std::string_view pageLabel, std::int32_t page);
// The lines of a labelled text wrapped at width: the label in bold first, each part of the text
// (up to one of the separators) kept whole where it fits; a word that fits nowhere stands alone
// and is cut.
std::vector<std::string> wrappedLines(std::string_view label, std::string_view text,
                                      std::string_view separators, int width);

// The raw pieces that open and close a list in the document types that need them, and the
// writing of both or neither.
class DocumentFrame {
 public:
  // Writes the opening; false when the write failed.
  [[nodiscard]] bool open();
  // Writes the closing when the opening was written, whatever the page range says.
  [[nodiscard]] bool close();
  ~DocumentFrame();

 private:
  bool opened_ = false;
  bool html_ = false;
  std::int32_t keptLineEnd_ = 0;
  std::string closing_;
};

// The display code of a raw piece that goes to the output as it stands.
std::string rawPiece(std::string_view text);

// Tests or prints the definition in listText (see the list output). Empties listText when the
// definition is refused.
void PrintLijst(int table, std::string& listText, std::int32_t mode);

}  // namespace tolbrix::output
