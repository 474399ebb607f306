// Files that are read whole: settings, prefix lists, language texts, and the comma-joined
// definitions (block charts) that are kept as one stream of tokens however their lines run.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tolbrix::base {

// The bytes of the file at a drive path, or nothing when it does not exist or cannot be read.
std::optional<std::string> readWholeFile(std::string_view dosPath);

// The lines of a text file joined with ",", a line that already ends in one joined as it is;
// empty lines at the end are left out. "" when the file cannot be read.
std::string TekstBestandLees(std::string_view dosPath);
// Joins text lines the way TekstBestandLees does.
std::string joinedTokenLines(std::string_view contents);

// Writes text as the whole file, one line ended by CR LF, beside the old file and renamed onto
// it, so that a failed write leaves the old file as it was.
[[nodiscard]] bool TekstBestandSchrijf(std::string_view dosPath, std::string_view text);

// Copies a file's bytes unchanged into an open file number; false when either side fails.
[[nodiscard]] bool BestandNaarUitvoer(std::string_view dosPath, int fileNumber);

}  // namespace tolbrix::base
