// The logo screen that the start-up shows while it reads its files.
#pragma once

#include <string>
#include <vector>

namespace tolbrix::main {

// The banner's eight lines in code page 437, each printed from column 5.
const std::vector<std::string>& logoBanner();

}  // namespace tolbrix::main
