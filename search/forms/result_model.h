// The result form's work without its window: counting the hits of every ticked file, the
// column widths of the grid, and the command that opens a hit in the main program.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/process/program.h"
#include "platform/result.h"
#include "search/forms/main_model.h"
#include "search/terms/terms.h"

namespace tolbrix::search {

struct FileHits {
  std::size_t file = 0;  // index in the main form's list
  std::size_t hits = 0;
};

struct Count {
  std::vector<FileHits> files;  // those with hits, in list order
  std::size_t total = 0;
  std::optional<platform::Error> failure;  // counting stopped at this file
};

Count countHits(const MainFormModel& model, std::string_view searchText);

// The terms of the search text as the files are compared: upper-cased a to z.
std::vector<Term> termsOf(std::string_view searchText);

inline constexpr int kNarrowestColumn = 11;
// The widths of the grid's columns: the stored list (an empty part 11), else each measured
// width plus 11; never below 11, never above 80% of the grid. Empty when a stored part is not
// a number.
std::optional<std::vector<int>> columnWidths(std::string_view stored, const std::vector<int>& measured,
                                             int gridWidth);
int fittedWidth(int measured, int gridWidth);
std::string widthsText(const std::vector<int>& widths);

// Where a hit leads: the settings of its file and the installation it lies in.
struct HitPlace {
  std::string settingsFile;
  std::string programDir;  // the installation folder, below which the language folders lie
  std::string languageDir;
  std::string languageCode;
  std::vector<std::string> ownArguments;  // the search tool's own
};

// Whether the genealogy of a file exists, so a hit can be opened.
bool canOpenHits(const SearchFileEntry& file, const HitPlace& place);

// The main program's arguments for the hit whose first cell is given ("/FILE:DATA\SMITH",
// "/REC:123,1", "/PATH=NL"); empty when the file has no genealogy. A genealogy in a language
// folder of the installation is opened in that folder's language, whichever one the tool
// speaks, for there lie its catalogue and the definition it may refer to. An error when the
// cell is not a whole number.
platform::Result<std::vector<std::string>> hitArguments(const SearchFileEntry& file, const HitPlace& place,
                                                        std::string_view firstCell);

// The launcher when it lies in the current folder, else the main program, in a terminal of its
// own; empty when neither exists.
std::optional<platform::Command> hitCommand(std::vector<std::string> arguments);

}  // namespace tolbrix::search
