// What the GD import and export share on screen and in their reports: the failure window, the record label of
// report lines, the two lists of the linking screens and the look-up of the fields that the language texts
// name for each GD item.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/field_links.h"
#include "exchange/gd/gd_dates.h"
#include "exchange/module_entry.h"

namespace tolbrix::exchange::gd {

inline constexpr int kKeyRow = 25;
inline constexpr int kPersonItemCount = 30;
inline constexpr int kRelationItemCount = 20;
inline constexpr std::string_view kTemporaryGdReport = "TQ{GD}.TMP";
inline constexpr std::string_view kGdReportExtension = ".GD";

// A window of the text first, followed by what, and the two texts after it; waits for a key.
void tellFailure(int first, std::string_view what);

// A dialogue's window, columns 5 to 76, with the rule above its button row.
void drawDialogueWindow(int top, int bottom, int title, int ruleRow);
// A dialogue's button, centred on its row, in the inverse colour while it has the focus.
void drawButton(int row, int text, bool selected);

// The window of a run, rows 3 to 7, with its key row.
void drawRunWindow(int title, int keys, int style);

// The run's two progress bars, one a table, each behind the table's name.
class TableBars {
 public:
  void draw();
  // The table's bar from its start; the bar that the next Voortgangsbalk advances.
  void start(int table) const;

 private:
  std::array<int, 3> columns_{};
};

// The number right-aligned in width characters, the label of a record's first report line.
std::string recordLabel(std::int32_t number, std::size_t width);

// The items of one GD record kind: how many, the texts that name them and their fields.
struct ItemSide {
  int table;
  int count;
  int nameTexts;  // item g is named by text nameTexts + g
};
ItemSide personSide();
ItemSide relationSide();

// The fields of the table that the linking screens offer: all but the record number and the
// two relative fields, in field order.
std::vector<int> offeredFields(int table);
// The screen's list of those fields, and that of the GD items of a file.
LinkList fieldList(int table, const std::vector<int>& fields);
LinkList itemList(const ItemSide& side, std::string_view file);

// The linking screen under its heading and help lines; the screen is cleared afterwards.
bool linkedOnScreen(const LinkList& left, const LinkList& right, FieldLinks& links, int heading);

// The field that text first + g names for each item g, as the field-name look-up numbers it.
std::vector<int> namedFields(int first, int count);

ImportDateWords importDateWords();
ExportDateWords exportDateWords();

}  // namespace tolbrix::exchange::gd
