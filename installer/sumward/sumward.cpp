#include "installer/sumward/sumward.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "base/text/crc.h"

namespace tolbrix::installer {
namespace {

constexpr std::size_t kBatchNameLimit = 40;
constexpr std::size_t kBatchNameColumns = 49;  // "SUMWARD " and the name, padded
constexpr const char* kUsage[] = {"",
                                  "Syntax:  SUMWARD <filename> [<xxxx>] [<yyyyzzzz>]",
                                  "",
                                  "  <filename> : filename to check.",
                                  "  <xxxx>     : 16-bit hex. checksum.",
                                  "  <yyyyzzzz> : 32-bit hex. checksum.",
                                  "",
                                  "Returned ERRORLEVEL :",
                                  "           1 = File is MISSING",
                                  "           2 = File is CHANGED",
                                  "           3 = Wrong call"};

constexpr int kCrc16Digits = 4;
constexpr int kCrc32Digits = 8;

// "/?" anywhere, as the program always had it, and the ways a Linux user asks.
bool asksForHelp(const std::string& word) {
  return word.find("/?") != std::string::npos || word == "-?" || word == "-h" || word == "--help";
}

bool isChecksum(const std::string& word, int digits) {
  return word.size() == static_cast<std::size_t>(digits) && std::all_of(word.begin(), word.end(), [](char c) {
           return std::isxdigit(static_cast<unsigned char>(c));
         });
}

std::string upperCased(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

ScreenPiece text(std::string words, bool bright = false) {
  return {ScreenPiece::Kind::Text, std::move(words), bright};
}

std::vector<ScreenPiece> complaint(const std::string& name, const char* verdict) {
  return {{ScreenPiece::Kind::Beep, "", false},
          text(name),
          text(verdict, true),
          text("   Press any key....\n"),
          {ScreenPiece::Kind::WaitForKey, "", false}};
}

std::string checksumLine(const SumwardRequest& request, const Checksums& sums) {
  const std::string crc16 = hexDigits(sums.crc16, kCrc16Digits);
  const std::string crc32 = hexDigits(sums.crc32, kCrc32Digits);
  std::string line = "SUMWARD " + request.fileName;
  if (request.batchLine && request.fileName.size() <= kBatchNameLimit) {
    line.resize(kBatchNameColumns, ' ');
    return line + "  " + crc16 + "  " + crc32;
  }
  return line + " " + crc16 + "  " + crc32;
}

}  // namespace

SumwardRequest parseSumward(const std::vector<std::string>& words) {
  SumwardRequest request;
  std::vector<std::string> rest = words;
  if (!rest.empty() && (rest.front() == "/BAT" || rest.front() == "/E")) {
    (rest.front() == "/BAT" ? request.batchLine : request.silent) = true;
    rest.erase(rest.begin());
  }
  if (std::any_of(rest.begin(), rest.end(), asksForHelp)) {
    request.usage = true;
    return request;
  }
  const auto wrongCall = [&request] {
    request.usage = request.wrongCall = true;
    return request;
  };
  if (rest.empty() || rest.front().empty() || rest.size() > 3) return wrongCall();
  request.fileName = rest[0];
  if (rest.size() == 3) {
    if (!isChecksum(rest[1], kCrc16Digits) || !isChecksum(rest[2], kCrc32Digits)) return wrongCall();
    request.expectedCrc16 = upperCased(rest[1]);
    request.expectedCrc32 = upperCased(rest[2]);
  } else if (rest.size() == 2) {
    if (isChecksum(rest[1], kCrc16Digits)) {
      request.expectedCrc16 = upperCased(rest[1]);
    } else if (isChecksum(rest[1], kCrc32Digits)) {
      request.expectedCrc32 = upperCased(rest[1]);
    } else {
      return wrongCall();
    }
  }
  return request;
}

std::optional<Checksums> fileChecksums(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  Checksums sums{0, base::kCrc32Start};
  std::string piece(kSumwardPiece, '\0');
  while (in) {
    in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
    const std::string_view got(piece.data(), static_cast<std::size_t>(in.gcount()));
    sums.crc16 = base::UPDATECRC16(sums.crc16, got);
    sums.crc32 = base::UPDATECRC32(sums.crc32, got);
  }
  if (in.bad()) return std::nullopt;
  sums.crc32 = ~sums.crc32;
  return sums;
}

std::string hexDigits(std::uint32_t value, int width) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::string digits(static_cast<std::size_t>(width), '0');
  for (int i = width - 1; i >= 0; --i, value >>= 4)
    digits[static_cast<std::size_t>(i)] = kDigits[value & 0xFu];
  return digits;
}

SumwardRun runSumward(const SumwardRequest& request, const std::optional<std::filesystem::path>& file) {
  SumwardRun run;
  if (request.usage) {
    run.exit = request.wrongCall ? SumwardExit::WrongCall : SumwardExit::Matches;
    if (!request.silent)
      for (const char* line : kUsage) run.screen.push_back(text(std::string(line) + "\n"));
    return run;
  }
  std::error_code error;
  const bool exists = file && !request.fileName.empty() && std::filesystem::is_regular_file(*file, error);
  const auto sums = exists ? fileChecksums(*file) : std::nullopt;
  if (!sums) {
    run.exit = SumwardExit::Missing;
    if (!request.silent) run.screen = complaint(request.fileName, " MISSING. ");
    return run;
  }
  if (request.expectedCrc16.empty() && request.expectedCrc32.empty()) {
    run.screen.push_back(text(checksumLine(request, *sums) + "\n"));
    return run;
  }
  const bool changed =
      (!request.expectedCrc16.empty() && request.expectedCrc16 != hexDigits(sums->crc16, kCrc16Digits)) ||
      (!request.expectedCrc32.empty() && request.expectedCrc32 != hexDigits(sums->crc32, kCrc32Digits));
  run.exit = changed ? SumwardExit::Changed : SumwardExit::Matches;
  if (request.silent) return run;
  if (changed) {
    run.screen = complaint(request.fileName, " CHANGED. ");
  } else {
    run.screen.push_back(text(request.fileName + " Ok.\n"));
  }
  return run;
}

}  // namespace tolbrix::installer
