// The compiled program file: its header line, the bytes the compiler writes, and the reader that
// takes a file apart and checks every length, file number and command in it before anything is
// used. The format is described in docs/formats/compiled-program.md.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vtx/commands.h"
#include "vtx/compiler/compile.h"

namespace tolbrix::vtx {

enum class HeaderType : int { kProgram = 1, kList = 2, kBlock = 3 };

constexpr std::size_t kHeaderLength = 80;
constexpr std::size_t kUsedCommandsAt = 82;  // 0-based offsets
constexpr std::size_t kBlockLengthAt = 114;
constexpr std::size_t kBlockAt = 118;
constexpr std::string_view kProductWord = "TOLBRIX";
constexpr std::string_view kFileVersion = "3.51";

struct HeaderFields {
  std::string versionLetter;   // VERSIELETTER
  std::string buildDate;       // VERSIEDATUM
  std::string outputLanguage;  // UITVOERTAAL
};

// The 80 characters of the first line, without CR LF.
std::string headerLine(HeaderType type, const HeaderFields& fields);
// The same from the settings.
std::string BINheaderGet(HeaderType type);

// The include table: the definition file and every source file with its first command, names
// as stored (the folder they are relative to already left out).
struct IncludeTable {
  std::string definition;
  std::vector<std::string> files;
  std::vector<std::int32_t> starts;
};

// A path with a leading folder left out, as the include table stores it.
std::string withoutFolder(std::string_view path, std::string_view folder);

std::string compiledFileBytes(std::string_view header, const UsedCommands& used, std::string_view block,
                              const IncludeTable& table);

struct CompiledFile {
  std::string header;
  UsedCommands used{};
  std::string block;
  IncludeTable table;
};

// Nothing when the file is too short, a length is negative or reaches past the end, the file list
// is empty or longer than 60, a start is no command of the block, or a command is damaged.
std::optional<CompiledFile> readCompiledFile(std::string_view bytes, int fieldStars);

}  // namespace tolbrix::vtx
