// The version of an installation, which tells the take-over how an older installation named its
// catalogues and wrote its report settings: a marker file "VERSION.<code>" in its folder, or
// else the date of its program file. Also the small file helpers of the update.
#pragma once

#include <string>
#include <string_view>

namespace tolbrix::backup {

// A three-character code such as "23A" or "351", compared as text; "" when none was found.
// folder: the installation folder without a closing "\".
std::string VersieBepalen(std::string_view folder);
// The code of an older release by the date of its program file; "" for any other date.
std::string versionOfReleaseDate(int year, int month, int day);

// Whether the drive that a path starts with is ready.
bool StationGereed(std::string_view path);
// Whether an ordinary or read-only file matches the mask.
bool FileMaskBestaat(std::string_view mask);
// Deletes every file that matches the mask, each tried once; one that resists stays.
void FilesWissen(std::string_view mask);

}  // namespace tolbrix::backup
