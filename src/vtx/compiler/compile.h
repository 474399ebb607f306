// Compiling an output program: a main source with its include files in, the command block
// with its file list out, or the message, file and line of the first fault. The compiler reads
// files only through its host, so it can be driven from memory as well as from disk.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolbrix::vtx {

struct SourceText {
  std::string bytes;
  double time = 0;  // modification time, local date serial; 0 when unknown
};

class CompileHost {
 public:
  virtual ~CompileHost() = default;
  // The whole file; nothing when it cannot be opened.
  virtual std::optional<SourceText> read(std::string_view name) = 0;
  virtual bool exists(std::string_view name) = 0;
  // Asked once per line read; true stops the compilation without a message.
  virtual bool stopRequested() { return false; }
  virtual void linesRead(int /*total*/) {}
};

struct CompileRequest {
  std::string mainSource;      // completed name of the main source
  std::string outputLanguage;  // UITVOERTAAL without trailing blanks
  int fieldStars = 0;          // fields of the person and the relation table together
};

using UsedCommands = std::array<std::uint8_t, 32>;

struct CompiledCode {
  std::string commandBlock;
  std::vector<std::string> files;    // file 1 the main source, then the include files as met
  std::vector<std::int32_t> starts;  // 1-based block position of each file's first command
  UsedCommands used{};
  double newestSource = 0;
  std::string missingFields;  // "|NAME|NAME|", or "" when every name was a field
};

struct CompileError {
  std::string message;
  std::string file;
  int line = 0;
  std::string statement;
};

enum class CompileStatus { kCompiled, kFailed, kStopped, kUnreadable };

struct CompileOutcome {
  CompileStatus status = CompileStatus::kStopped;
  CompiledCode code;
  CompileError error;
};

// Field names met in LET targets and expressions are looked up in the open genealogy; ALIAS
// lines add names to its field-name index only for the time of the compilation.
CompileOutcome compileProgram(const CompileRequest& request, CompileHost& host);

}  // namespace tolbrix::vtx
