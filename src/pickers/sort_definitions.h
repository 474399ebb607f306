// The sort-definition menu: the user sets the definition of a table's current sort index by
// picking a saved one from the table's sort-definition catalogue, building one from up to
// three parts, going back to record-number order, saving the definition, or reversing it.
// The reversal is a marker word after the key expression; the sort index is reversed in place.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tolbrix::pickers {

// What a definition is without its reverse marker, and whether it had one.
struct SortDefinitionParts {
  std::string definition;
  bool reversed = false;
};
SortDefinitionParts withoutReversal(std::string_view definition, std::string_view marker);
// The definition with the marker taken off, or with a blank and the marker added.
std::string toggledReversal(std::string_view definition, std::string_view marker);
// The non-empty rows joined by " + "; a row that holds a "+" of its own is put in brackets.
std::string joinedSortParts(const std::array<std::string, 3>& rows);
// Whether the definition compiles, as a number expression or else as a text expression.
bool definitionCompiles(std::string_view definition);

// The menu's commands, in the order they are offered.
enum class SortCommand { Saved, Build, RecordOrder, Save, Reverse };
struct SortMenuItem {
  int text = 0;  // 0 for a separator
  SortCommand command = SortCommand::Saved;
};
struct SortMenuConditions {
  bool catalogueExists = false;
  bool definitionEmpty = true;
  bool definitionValid = false;
  bool saveOffered = false;  // the program may write and the catalogue can be written
};
std::vector<SortMenuItem> sortMenuItems(const SortMenuConditions& conditions);

// The sort-definition catalogue of a table, in the catalogue folder.
std::string sortCatalogueName(int table);

// The sort index put in reverse, each entry keeping its mark.
void reverseSortIndex(int table);
// The records of the sort index in record-number order, each keeping its mark.
void putSortIndexInRecordOrder(int table);

// The main menu's condition editor (VoorwaardeEditor): three text rows, edited in place for
// the table in the given mode. The programs install it; without one the rows stay as they are.
using ConditionEditor = std::function<void(std::array<std::string, 3>& rows, int table, int mode)>;
void setConditionEditor(ConditionEditor editor);

// Shows the definition at the foot of the screen; true when it compiles.
bool SorteerDefinitieTonen(std::string_view definition);
// The menu for the table's current sort index.
void SorteerDefinitie(int table);

}  // namespace tolbrix::pickers
