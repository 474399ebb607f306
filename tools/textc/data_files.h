// The shipped text files (catalogues, definitions, drivers, output programs, templates): kept in
// UTF-8 with LF in the repository, delivered in code page 437 with CR LF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sources.h"

namespace tolbrix::textc {

struct Converted {
  std::string bytes;
  std::vector<Problem> problems;
};

// Converts one file; a character without a byte in the code page is reported by line.
[[nodiscard]] Converted convertDataFile(std::string_view utf8, const std::string& fileName);

}  // namespace tolbrix::textc
