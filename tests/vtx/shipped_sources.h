// The shipped files as the tests of the shipped output programs read them: in code page 437, as
// the program reads them, the field names of a language's standard definition, and the
// relatives' placeholders that a program's constants name.
#pragma once

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "base/text/code_page.h"
#include "engine/model.h"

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

// The value of a constant that a program's text defines, "CONST #NAME! = value".
inline std::string constantOf(const std::string& program, std::string_view name) {
  std::istringstream lines(program);
  const std::string head = "CONST #" + std::string(name) + "! = ";
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(head, 0) == 0) return line.substr(head.size());
  return {};
}

// A genealogy of the language's standard definition names its relatives after its pointer
// fields, which the program's constants FFATHER, FMOTHER, FHUSBAND and FWIFE name.
inline engine::FunktieType placeholdersOf(const std::string& program) {
  engine::FunktieType f;
  f.VADER = "[" + constantOf(program, "FFATHER") + "]";
  f.MOEDER = "[" + constantOf(program, "FMOTHER") + "]";
  f.MAN = "[" + constantOf(program, "FHUSBAND") + "]";
  f.VROUW = "[" + constantOf(program, "FWIFE") + "]";
  return f;
}

}  // namespace tolbrix::vtx::testing
