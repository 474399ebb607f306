// A genealogy's data: the files that hold its records, their indexes and memos, found by the
// definitions it has or is being given, and whether another program has them open. Every job
// that empties, replaces or writes a genealogy takes its files from here, so that none deletes
// a document, list or report that merely shares the genealogy's name.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolbrix::engine {

// The data, index and memo files of the genealogy STEM that lie there now: the extensions that
// the definition files name (one that cannot be read names none), .PER .REL .IXP .IXR .MEM .IXI,
// and the sort indexes .X<table><number>. Its definition file, documents, lists, notes, reports
// and archives are no data of it. The open genealogy is kept aside while they are read.
std::vector<std::string> genealogyDataFiles(std::string_view stem,
                                            const std::vector<std::string>& definitions);

// Deletes the genealogy's data files and its definition file, as a job that made them and did
// not finish takes them away again; every other file of its name stays.
void deleteDataFiles(std::string_view stem);

// The first data file of the genealogy that another program holds open, so that a job can refuse
// before it changes anything; nothing when every file is free or open in this program only.
std::optional<std::string> dataFileInUse(std::string_view stem);

}  // namespace tolbrix::engine
