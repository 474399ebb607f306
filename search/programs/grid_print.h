// Printing the result grid as a table: each row a band of outlined cells, the header row again
// at the top of every page. Sizes on screen are taken as points and scaled.
#pragma once

#include <QPrinter>
#include <QTableView>
#include <optional>
#include <string>

namespace tolbrix::search {

struct PrintMargins {
  int horizontal = 0, vertical = 0;  // points
};

// Prints the view's model; nothing when the scale is not above 0. An error text on failure.
std::optional<std::string> GridAfdrukken(QPrinter& printer, const QTableView& grid, PrintMargins margins,
                                         double scale);

// The default printer, or the built-in PDF printer writing into the installation's TEXT folder.
struct ChosenPrinter {
  std::unique_ptr<QPrinter> printer;
  std::string pdfFile;  // the file written when it is the PDF printer
};
ChosenPrinter defaultPrinter();
// The PDF printer writes its file under a hidden name: once the grid is printed the file takes
// its own name, and after a failure the unfinished file goes. An error text when it cannot.
std::optional<std::string> finishPrinting(const ChosenPrinter& chosen, bool printed);

}  // namespace tolbrix::search
