#include "data_files.h"

#include "cp437.h"

namespace tolbrix::textc {

Converted convertDataFile(std::string_view utf8, const std::string& fileName) {
  Converted result;
  int line = 1;
  while (!utf8.empty()) {
    if (utf8.starts_with("\r\n") || utf8.front() == '\n') {
      utf8.remove_prefix(utf8.front() == '\r' ? 2 : 1);
      result.bytes += "\r\n";
      ++line;
      continue;
    }
    const std::string_view before = utf8;
    const auto character = takeUtf8(utf8);
    if (!character) {
      result.problems.push_back(
          {{fileName, line},
           "not UTF-8; a file that is not text belongs in the binary list of data/CMakeLists.txt"});
      return result;
    }
    const auto byte = codePage437Byte(*character, ControlGlyphs::AsCodes);
    if (!byte) {
      const std::string spelling(before.substr(0, before.size() - utf8.size()));
      result.problems.push_back(
          {{fileName, line},
           "\"" + spelling + "\" (" + codePointName(*character) + ") is not in code page 437"});
      continue;
    }
    result.bytes += static_cast<char>(*byte);
  }
  return result;
}

}  // namespace tolbrix::textc
