// The window in which a file is named for each table, for the export and for the import alike:
// a line per table, a button below them, "?" for the file dialog, Up, Down, Home and End to move.
// What a name must be (new, existing, not given twice) is the caller's check.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tolbrix::exchange::ascii {

struct TableFilesTexts {
  int title;
  int button;
  int hint;
};

// What the check makes of a completed name.
enum class NameCheck { Accepted, AskAgain, AcceptedGoOn };

struct TableFilesForm {
  TableFilesTexts texts;
  // The dialog behind "?", with the name so far; "" when cancelled.
  std::function<std::string(const std::string& name)> dialog;
  // names holds every table's completed name; table is the one being checked.
  std::function<NameCheck(const std::vector<std::string>& names, int table)> check;
  bool buttonWithoutNamesLeaves = false;  // else the button waits for a name
};

// names from 0 to the table count, completed with the language folder. False after Esc.
bool editTableFiles(const TableFilesForm& form, std::vector<std::string>& names);

// Whether a completed name stands for another table too.
bool givenTwice(const std::vector<std::string>& names, int table);

}  // namespace tolbrix::exchange::ascii
