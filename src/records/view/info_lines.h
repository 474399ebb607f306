// The info lines of the record view: details of the person or marriage under the cursor,
// printed below the family. A genealogy's own "<genealogy>.INF", else the language folder's
// TOLBRIX.INF, says per line for which table it is, where it stands and which two text
// expressions (a label and a value) it prints; an "N" line gives the expression that names the
// persons in the family cells. The format is docs/formats/info-lines.md.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolbrix::records::view {

struct InfoLine {
  int table = 0;  // 1 persons, 2 marriages
  int row = 0;    // 1 to the screen height - 15
  int column = 0;
  std::string label;  // compiled texts, "" for none
  std::string value;
};

// The definitions of the open genealogy. They outlive the view; the main menu forgets them
// whenever it closes a genealogy.
struct InfoLines {
  std::vector<InfoLine> lines;
  std::string nameExpression;  // NAAMEXPRESSIE, compiled; "" names persons by given name and surname
  bool loaded = false;         // INFOREGELSGELADEN
};
extern InfoLines INFOREGELS;

void forgetInfoLines();

// One line of the file as written, before compiling.
struct InfoLineSource {
  enum class Kind { Ignored, Info, Name };
  Kind kind = Kind::Ignored;
  int table = 0;
  int row = 0;
  int column = 0;
  std::string label;
  std::string value;  // the name expression's source for Kind::Name
};
InfoLineSource parseInfoLine(std::string_view line, int screenRows);

// InfoRegelsLaden: reads the file and compiles its lines and the name expression.
void InfoRegelsLaden();

// The text of a compiled info-line or name expression for the record in its table's buffer,
// without display codes.
std::string infoText(const std::string& compiled, int table);

// SortVolgnrBepalen: the record's position in its table's current sort index, 0 when the entry
// there is not the record. The table's buffer is kept.
std::int32_t sortPositionOf(int table, std::int32_t record);

// InfoRegelsTekenen: clears the info area and prints the lines of the record under the cursor,
// which stands in its table's buffer. A key pressed meanwhile stops the printing and waits in
// KEYBUFFER; the result is whether every line was printed, so that the record counts as shown.
bool InfoRegelsTekenen(int table, std::int32_t record);

}  // namespace tolbrix::records::view
