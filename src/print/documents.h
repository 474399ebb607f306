// The document jobs: text files shown and printed as they stand. Job 101 shows a named
// document, or one chosen from the document catalogue, in the viewer and prints it when asked;
// jobs 100, 102 and 103 go to the destination menu at once, and a document goes line by line
// through the paged writer, a form feed ending its page. A PDF document opens in its viewer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tolbrix::print {

enum DocumentJob : std::int32_t {
  kPrintFile = 100,
  kDocumentChoice = 101,
  kDocumentFromCatalogue = 102,
  kPrintFileAndDelete = 103,
};

// A document's line taken apart at its form feeds: the texts between them and whether each
// piece is followed by a page end.
struct LinePiece {
  std::string text;
  bool pageEnd = false;
};
std::vector<LinePiece> pagePieces(std::string_view line);

// Whether a page break stands in the first 201 lines of the document.
bool pageBreakNearStart(std::string_view name);

bool isPdfDocument(std::string_view name);

void DocumentKeuze();
void DocumentUitvoer();

}  // namespace tolbrix::print
