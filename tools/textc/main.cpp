// The text tool, run by the build:
//   textc texts SOURCES INSTALLATION HEADERS   the language texts of data/texts, checked, as
//                                              stored text files and headers of named numbers
//   textc convert FROM TO                      one shipped text file into code page 437, CR LF
// A fault stops the build with one line per fault, naming the file and line.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "data_files.h"
#include "sources.h"
#include "stores.h"

namespace {

namespace fs = std::filesystem;
using namespace tolbrix::textc;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

// Leaves a file that already holds the bytes alone, so that what includes it is not rebuilt.
void writeFile(const fs::path& path, const std::string& bytes) {
  std::error_code absent;
  if (fs::file_size(path, absent) == bytes.size() && !absent && readFile(path) == bytes) return;
  fs::create_directories(path.parent_path());
  const fs::path beside = path.string() + ".new";
  {
    std::ofstream out(beside, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out.flush()) throw std::runtime_error("cannot write " + beside.string());
  }
  fs::rename(beside, path);
}

int report(const std::vector<Problem>& problems) {
  for (const Problem& problem : problems) std::cerr << describe(problem) << "\n";
  return problems.empty() ? 0 : 1;
}

int buildTexts(const fs::path& sources, const fs::path& installation, const fs::path& headers) {
  const Sources read = readSources(sources);
  if (const auto problems = checkAll(read); !problems.empty()) return report(problems);
  for (const OutputFile& file : storedFiles(read.texts)) writeFile(installation / file.path, file.bytes);
  for (const OutputFile& file : numberHeaders(read.texts)) writeFile(headers / file.path, file.bytes);
  return 0;
}

int convert(const fs::path& from, const fs::path& to) {
  const Converted converted = convertDataFile(readFile(from), from.string());
  if (!converted.problems.empty()) return report(converted.problems);
  writeFile(to, converted.bytes);
  return 0;
}

constexpr const char* kUsage =
    "usage: textc texts SOURCES INSTALLATION HEADERS\n"
    "       textc convert FROM TO\n";

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  try {
    if (args.size() == 4 && args[0] == "texts") return buildTexts(args[1], args[2], args[3]);
    if (args.size() == 3 && args[0] == "convert") return convert(args[1], args[2]);
  } catch (const std::exception& failure) {
    std::cerr << "textc: " << failure.what() << "\n";
    return 1;
  }
  std::cerr << kUsage;
  return 2;
}
