// The start of a surname submission: a new submission, with the member's data and the collection
// settings edited and the member line written, or the conversion of line files made earlier.
#pragma once

#include <functional>
#include <string>

#include "utils/place_entry.h"

namespace tolbrix::utils {

struct SubmissionNames {
  std::string folder;  // ends in "\"
  std::string memberLines, surnameLines, memberTable, surnameTable;
  std::string residence;  // the places-list record of the member's town without its flag, or ""
};

enum class SubmissionStart { Cancelled, NewSubmission, Conversion };

// The five file names in the folder "TEXT\" below the current folder.
SubmissionNames proposedSubmissionNames();
// Whether any of the four files exists; whether every one that is named can be made.
bool anyExists(const SubmissionNames& names);
bool allCreatable(const SubmissionNames& names);
// Each name moved into the folder, keeping its own file part.
void moveIntoFolder(SubmissionNames& names);

enum class FileForm { Conversion, Output };
// The folder and the four names, until the check accepts them; false when Esc is to leave.
bool fileNamesForm(SubmissionNames& names, FileForm kind,
                   const std::function<bool(const SubmissionNames&)>& accepted,
                   const std::function<bool()>& leaveOnEsc);

// memberWork: the work file that receives the member line.
SubmissionStart RVNinstellingen(SubmissionNames& names, const std::string& memberWork,
                                const SubmissionLists& lists);

}  // namespace tolbrix::utils
