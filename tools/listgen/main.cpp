// The list tool: a readable list source into the list file that the surname submission searches.
//
//   listgen SOURCE TARGET
//
// The source is UTF-8. Blank lines and lines starting with "#" are skipped; the first other line
// is "fields" and the field widths ("fields 25 3 3"); every further line is one record, its fields
// separated by "|". A field wider than its width, or a character that code page 437 lacks, stops
// the build with the line's number.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "base/text/code_page.h"
#include "utils/list_format.h"

namespace {

std::string trimmed(const std::string& text) {
  const auto start = text.find_first_not_of(" \t\r");
  if (start == std::string::npos) return {};
  return text.substr(start, text.find_last_not_of(" \t\r") - start + 1);
}

std::vector<std::string> split(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream stream(line);
  for (std::string field; std::getline(stream, field, '|');) fields.push_back(trimmed(field));
  return fields;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: listgen SOURCE TARGET\n";
    return 2;
  }
  std::ifstream source(argv[1]);
  if (!source) {
    std::cerr << argv[1] << ": cannot be read\n";
    return 1;
  }
  std::vector<int> widths;
  std::vector<std::string> records;
  int number = 0, problems = 0;
  for (std::string line; std::getline(source, line);) {
    ++number;
    line = trimmed(line);
    if (line.empty() || line.front() == '#') continue;
    if (widths.empty()) {
      std::stringstream words(line);
      std::string word;
      words >> word;
      for (int width; words >> width;) widths.push_back(width);
      if (word != "fields" || widths.empty()) {
        std::cerr << argv[1] << ":" << number << ": the first line must be \"fields\" and the widths\n";
        return 1;
      }
      continue;
    }
    const std::vector<std::string> fields = split(line);
    std::string record;
    for (std::size_t k = 0; k < widths.size(); ++k) {
      const auto converted = tolbrix::base::utf8ToCp437(k < fields.size() ? fields[k] : "");
      if (converted.firstMissing || converted.text.size() > static_cast<std::size_t>(widths[k])) {
        std::cerr << argv[1] << ":" << number << ": field " << k + 1
                  << " is too wide or not in code page 437\n";
        ++problems;
      }
      std::string field = converted.text.substr(0, static_cast<std::size_t>(widths[k]));
      field.resize(static_cast<std::size_t>(widths[k]), ' ');
      record += field;
    }
    if (fields.size() > widths.size()) {
      std::cerr << argv[1] << ":" << number << ": more fields than widths\n";
      ++problems;
    }
    records.push_back(record);
  }
  if (records.size() > tolbrix::utils::kMostListRecords) {
    std::cerr << argv[1] << ": more than " << tolbrix::utils::kMostListRecords << " records\n";
    ++problems;
  }
  if (problems > 0) return 1;
  std::ofstream target(argv[2], std::ios::binary);
  target << tolbrix::utils::encodeListFile(widths, records);
  return target ? 0 : 1;
}
