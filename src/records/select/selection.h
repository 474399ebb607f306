// Selections and marks of a table. The current sort index lists exactly the selected records;
// a negative entry marks its record. A command builds a new sort index from the records it
// finds (select mode), marks them inside the current one (mark mode), or works on the marks,
// the stack of sort indexes or the search position directly.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tolbrix::records {

enum SelectionFlag : std::int32_t { kMarkMode = 0x8 };

// The words of SelectieUitvoer's commands.
namespace command {
inline constexpr std::string_view kCondition = "SEL";
inline constexpr std::string_view kFind = "Zoek";
inline constexpr std::string_view kText = "Tekst";
inline constexpr std::string_view kProgram = "VTX";
inline constexpr std::string_view kNothingFound = "VTX2";
inline constexpr std::string_view kAll = "Alle";
inline constexpr std::string_view kInvert = "Omdraaien";
inline constexpr std::string_view kKeptIndex = "Index";
inline constexpr std::string_view kMarked = "Gemarkeerd";
inline constexpr std::string_view kMarkedAndPartners = "Gemarkeerd+partner";
inline constexpr std::string_view kUnmarked = "Niet Gemarkeerd";
inline constexpr std::string_view kClearMarks = "Ster";
inline constexpr std::string_view kInvertMarks = "Steromdraaien";
inline constexpr std::string_view kMarkedWithRelatives = "GEMARKEERD ";  // and a number
inline constexpr std::string_view kFamily = "GENEA ";                    // and a number
}  // namespace command

// One selection command on the table. selectionText and position are in and out; see the
// commands above for what each uses.
void SelectieUitvoer(int table, std::string_view command, std::string& selectionText,
                     std::string_view conditionCode, std::string_view caption, std::int32_t& position,
                     std::int32_t flags);

// Takes the records out of every sort index of the table in one pass per index: marks taken
// out with them are no longer counted, sort index 9 is dropped, and the current index is
// opened again.
void removeFromSortIndexes(int table, const std::vector<std::int32_t>& records);

// The negation of a condition: NOT {A} gives A back, anything else is wrapped in NOT {...}.
std::string VoorwaardeOmkeren(std::string_view condition);

// The selection menu of the table, in select mode or (kMarkMode) mark mode.
void SelectieMenu(int table, std::int32_t flags);

// The condition editor: three lines edited in place (field, operator, value in the selection
// context; three sort parts with kSortContext).
enum ConditionEditorFlag : std::int32_t { kSelectionContext = 0x4, kSortContext = 0x8 };
void VoorwaardeEditor(std::string& line1, std::string& line2, std::string& line3, int table,
                      std::int32_t flags);
// Gives the sort-definition menu the condition editor.
void installConditionEditor();

}  // namespace tolbrix::records
