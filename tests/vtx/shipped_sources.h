// The shipped files as the tests of the shipped output programs read them: in code page 437, as
// the program reads them, and the field names of a language's standard definition.
#pragma once

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "base/text/code_page.h"

namespace tolbrix::vtx::testing {

inline std::string shippedText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return base::utf8ToCp437(bytes.str()).text;
}

// The field names that a language's standard definition gives its two tables.
inline std::set<std::string> standardFields(const std::filesystem::path& data, std::string_view language) {
  std::set<std::string> names;
  std::istringstream lines(shippedText(data / std::string(language) / "STANDARD.DEF"));
  for (std::string line; std::getline(lines, line);) {
    if (line.size() < 3 || line[0] != 'F' || !std::isdigit(static_cast<unsigned char>(line[1]))) continue;
    const auto equals = line.find('=');
    names.insert(line.substr(equals + 1, line.find(',') - equals - 1));
  }
  return names;
}

}  // namespace tolbrix::vtx::testing
