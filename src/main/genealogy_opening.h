// Opening the genealogy that the settings name, on a turn of the main menu that finds none
// open: a genealogy that does not exist yet is made on request, with a definition chosen from
// the catalogue of definitions; the tables are opened read-write, else read-only; and index
// files whose size does not fit their table are rebuilt. Files that are not whole are shown to
// the user before anything changes them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tolbrix::main {

enum class OpenOutcome { Open, NotOpen };

// Runs the whole sequence on STAMFILE; leaves FILESOPEN open or not opened. The user's Esc on
// a genealogy that cannot be opened at all ends the program (ProgramEnds).
OpenOutcome openGenealogy();

// Closes every table, gives each a new index file under a progress window, forgets the sort
// indexes and opens the genealogy again.
void rebuildIndexFiles();

// A look at a genealogy outside the main menu's turn, as start-up takes one at a genealogy that
// an import stopped half-way: its index files are made anew from its records and its sort
// indexes forgotten, so that opening it later finds them in step. Gives its record counts as the
// information window words them, or nothing when it cannot be opened; leaves no table open.
std::optional<std::string> rebuiltRecordCounts(const std::string& genealogy);

// Opens the genealogy's tables as the switches allow: read-only under "/RO", else read-write
// with read-only as the fall-back; the read-only bit follows.
std::int32_t openTablesAsAllowed();

}  // namespace tolbrix::main
