// Swap files: two-dimensional arrays of 8-, 16- or 32-bit integers in work files of the temp
// folder, for the reports' work tables that outgrow memory. Up to ten are open at once, each
// known by a number from 1 to 10 that the caller chooses. The file is mapped into memory; its
// layout is docs/formats/swap-files.md.
#pragma once

#include <cstdint>
#include <string>

namespace tolbrix::base {

constexpr int kSwapFiles = 10;

// With both dimensions 0: closes swap file id and deletes its file. Otherwise opens it with
// first × second elements of width bits (8, 16 or 32), every element 0. An empty name
// becomes "TQ{n}.TMP" with the first n whose file is not in the temp folder; the name is given
// back. A file that cannot be made ends the job with an error; one that finds no room throws
// WorkFileFull.
void SWAPfileOpen(std::string& name, std::int32_t first, std::int32_t second, int width, int id);

bool SWAPfileIsOpen(int id);

// Element (nr1, nr2), nr1 varying fastest in the file. Width 8 reads 0 to 255, widths 16 and
// 32 read signed; a set stores the low bits of the value. A file that cannot grow on the disk
// throws WorkFileFull (work_file.h).
std::int32_t SWAPfileGet(std::int32_t nr1, std::int32_t nr2, int id);
void SWAPfileSet(std::int32_t nr1, std::int32_t nr2, std::int32_t value, int id);

}  // namespace tolbrix::base
