// A chart's work array: an unsigned 64-bit value for each index from 1 up, kept in a swap array
// of the temp folder, so that it grows with a genealogy of any size. An index never written
// reads as zero. The array and its file go when the object does.
#pragma once

#include <cstdint>
#include <optional>

#include "base/io/swap_array.h"

namespace tolbrix::web::pdf {

class WorkArray {
 public:
  // A new, empty array; nothing when no swap array can be had.
  static std::optional<WorkArray> PDFarrayMaak();
  ~WorkArray();
  WorkArray(WorkArray&& other) noexcept;
  WorkArray& operator=(WorkArray&&) = delete;
  WorkArray(const WorkArray&) = delete;
  WorkArray& operator=(const WorkArray&) = delete;

  void put(std::int64_t index, std::uint64_t value);  // PDFarrayPut; index from 1
  std::uint64_t get(std::int64_t index) const;        // PDFarrayGet

 private:
  explicit WorkArray(base::ArrayHandle handle) : handle_(handle) {}
  base::ArrayHandle handle_;
};

}  // namespace tolbrix::web::pdf
