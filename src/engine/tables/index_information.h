// The index-information file: the meaning of a genealogy's sort indexes (sort definition,
// selection, marks) and each table's browsing state (current record and index, list file).
// Reading it removes it, so that a genealogy that was not closed properly is found without one
// and its sort indexes, which can then no longer be trusted, are rebuilt. The file layout is
// docs/formats/index-information.md.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tolbrix::engine {

// Reads the file into the open genealogy. With onlyRead the file stays and is not marked to be
// written again (the sort files are then used from the temporary folder).
void IXIlezen(bool onlyRead);
// Writes the file when it must be written (IXISTATUS 2 or 4).
void IXIschrijven();

// The lines of the file for the open genealogy; indexFileExists(t, i) says whether sort index
// i of table t has a file, whose definitions are written only then.
std::vector<std::string> indexInformationLines(
    const std::function<bool(int table, int index)>& indexFileExists);

enum class IndexFormat { Usable, SoundCodesOutdated, Outdated };
// Takes the lines of a file into the open genealogy; Outdated when it names another index
// format, whose sort indexes must be thrown away, and SoundCodesOutdated when only those that
// use sound-alike codes must go. Lines that cannot mean anything are passed over.
IndexFormat applyIndexInformation(const std::vector<std::string>& lines);
// Whether sort index i of the table selects, sorts or marks by sound-alike codes.
bool usesSoundCodes(int table, int index);
// Empties the browsing state and index definitions of every table.
void clearIndexInformation();

}  // namespace tolbrix::engine
