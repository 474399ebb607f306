// Swap arrays: one-dimensional arrays of integers kept in the work files ARRAY<n>.TMP of the
// temp folder, so that per-record data (marks, record-number maps, counters) grows with a
// genealogy of any size. Each file is mapped into memory, and a get or set is a memory access.
// Mark sets keep their marks in a bit string until a swap array can be had.
// The file layout is docs/formats/swap-files.md.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tolbrix::base {

enum class ArrayKind : int { Bits = 1, Int16 = 2, Int32 = 3, Int64 = 4 };

// A slot number from 1 to 19; 0 when no array could be had.
using ArrayHandle = int;
constexpr ArrayHandle kNoArray = 0;
constexpr ArrayHandle kAllArrays = 0;  // to ArraySluiten
constexpr int kArraySlots = 20;

// Opens a new, empty array in the lowest free slot; kNoArray when every slot is taken or its
// file cannot be made.
ArrayHandle ArrayOpenen(ArrayKind kind);
// Closes and deletes the array (kAllArrays: every array) and sets the handle to kNoArray.
// A handle that is not open is left as it is.
void ArraySluiten(ArrayHandle& handle);

bool ArrayIsOpen(ArrayHandle handle);

// Element numbers start at 1. Elements never written read 0; a bit reads -1 when set.
std::int64_t ARRAYget(ArrayHandle handle, std::int64_t element);
// Stores the low 16, 32 or 64 bits of the value. A bit is set by -1 and cleared by 0; any other
// value leaves it. An array that cannot grow on the disk throws WorkFileFull (work_file.h).
void ArraySet(ArrayHandle handle, std::int64_t element, std::int64_t value);
// The highest element number written so far.
std::int64_t ArrayAantal(ArrayHandle handle);

// A mark set: the marks of record numbers, in a 16-bit swap array when the handle is above 0,
// else in the bit string.
ArrayHandle MarkNew(std::string& bits);
int MarkGet(std::string_view bits, ArrayHandle handle, std::int64_t n);  // -1 when marked
void MarkSet(std::string& bits, ArrayHandle handle, std::int64_t n, std::int64_t value);
void MarkFree(std::string& bits, ArrayHandle& handle);

}  // namespace tolbrix::base
