// Compiling programs from memory for the tests: named sources, the small genealogy of the
// expression tests, and the bytes of commands written out as hex.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "../expr/small_genealogy.h"
#include "expr/compiler.h"
#include "vtx/compiler/compile.h"

namespace tolbrix::vtx::testing {

using expr::testing::hex;

class MemorySources final : public CompileHost {
 public:
  std::map<std::string, std::string, std::less<>> files;
  std::map<std::string, double, std::less<>> times;
  int stopAtLine = 0;
  int lines = 0;

  std::optional<SourceText> read(std::string_view name) override {
    const auto found = files.find(name);
    if (found == files.end()) return std::nullopt;
    const auto time = times.find(name);
    return SourceText{found->second, time == times.end() ? 0.0 : time->second};
  }
  bool exists(std::string_view name) override { return files.find(name) != files.end(); }
  bool stopRequested() override { return stopAtLine != 0 && lines + 1 >= stopAtLine; }
  void linesRead(int total) override { lines = total; }
};

constexpr std::string_view kMain = "C:\\P\\OUTPUT\\NL\\X.VTX";

// In the output language given, whose words an INCLUDE without a name takes.
inline CompileOutcome compileSources(MemorySources& sources, int fieldStars = 0,
                                     std::string_view language = "GB") {
  return compileProgram(CompileRequest{std::string(kMain), std::string(language), fieldStars}, sources);
}

inline CompileOutcome compileText(std::string_view text) {
  MemorySources sources;
  sources.files[std::string(kMain)] = std::string(text);
  return compileSources(sources);
}

// The hex of an expression's code, as the expression compiler writes it.
inline std::string expression(std::uint32_t kind, std::string_view source) {
  std::string code;
  if (!expr::ExpressieCompileer(source, code, kind)) return "(does not compile)";
  return hex(code);
}
inline std::string number(std::string_view source) {
  return expression(2, source);
}
inline std::string text(std::string_view source) {
  return expression(1, source);
}
inline std::string condition(std::string_view source) {
  return expression(4, source);
}

// Joins hex pieces with blanks, leaving out empty ones.
template <typename... Pieces>
std::string bytes(const Pieces&... pieces) {
  std::string out;
  for (const std::string_view piece : {std::string_view(pieces)...}) {
    if (piece.empty()) continue;
    if (!out.empty()) out += ' ';
    out += piece;
  }
  return out;
}

}  // namespace tolbrix::vtx::testing
