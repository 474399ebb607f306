// SUMWARD checks one file against its CRC-16 and CRC-32, or prints the checksum batch line
// for it. The run is worked out here as a list of things to show and an exit code, so that
// the program around it only draws them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tolbrix::installer {

// A call without a file name, with a CRC-16 that is not 4 hexadecimal digits or a CRC-32 that
// is not 8, or with words after the two checksums, is wrong: it ends with its own code, so that
// a batch file never reads it as a result.
enum class SumwardExit { Matches = 0, Missing = 1, Changed = 2, WrongCall = 3 };

struct SumwardRequest {
  bool batchLine = false;  // "/BAT": the line in the batch file's columns
  bool silent = false;     // "/E": the exit code only
  bool usage = false;      // the usage screen: asked for with "/?", or after a wrong call
  bool wrongCall = false;
  std::string fileName;
  std::string expectedCrc16;  // upper case; empty when not given
  std::string expectedCrc32;
};

// The words after the program name, as the command line gives them.
SumwardRequest parseSumward(const std::vector<std::string>& words);

struct Checksums {
  std::uint16_t crc16 = 0;  // CRC-16/XMODEM
  std::uint32_t crc32 = 0;  // CRC-32 as zip has it
};

// Nothing when the file cannot be read.
std::optional<Checksums> fileChecksums(const std::filesystem::path& file);
std::string hexDigits(std::uint32_t value, int width);

// One piece of the screen: text in a colour, or a beep, or a wait for a key.
struct ScreenPiece {
  enum class Kind { Text, Beep, WaitForKey } kind = Kind::Text;
  std::string text;
  bool bright = false;  // colour 15 on 0, else 7 on 0
};

struct SumwardRun {
  std::vector<ScreenPiece> screen;
  SumwardExit exit = SumwardExit::Matches;
};

inline constexpr std::size_t kSumwardPiece = 32000;

// `file` is the given name as a path on this system, empty when it names none.
SumwardRun runSumward(const SumwardRequest& request, const std::optional<std::filesystem::path>& file);

}  // namespace tolbrix::installer
