#include "winprint/start/options.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iterator>
#include <string_view>

#include "winprint/files/file_helpers.h"

namespace tolbrix::winprint {
namespace {

constexpr std::string_view kDebugSwitch = "/WDEBUG:";
constexpr std::string_view kTempSwitch = "/TEMP:";
constexpr std::uint32_t kNameRange = 1u << 24;

std::string joined(const std::vector<std::string>& words) {
  std::string text;
  for (const auto& word : words) {
    if (!text.empty()) text += ' ';
    text += word;
  }
  return text;
}

std::string searchText(std::string text) {
  for (char& c : text) {
    c = c == '=' ? ':' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return text;
}

// A leading whole number, as the switch's value; no digits give 0 and a value beyond 16 bits
// wraps, as the switch always kept only its low bits.
std::int16_t leadingNumber(std::string_view text) {
  std::size_t at = 0;
  bool negative = false;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
  std::uint32_t value = 0;
  for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
    value = (value * 10 + static_cast<std::uint32_t>(text[at] - '0')) & 0xFFFFu;
  }
  if (negative) value = (0u - value) & 0xFFFFu;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
}

}  // namespace

LauncherOptions parseOptions(const std::vector<std::string>& arguments) {
  LauncherOptions options;
  options.received = arguments;
  const std::string typed = joined(arguments);
  options.usage = searchText(typed) == "/?";
  options.search = searchText(typed);
  options.serveOnly = options.search.find("/VPC") != std::string::npos;
  if (const auto at = options.search.find(kDebugSwitch); at != std::string::npos) {
    options.debugBits = leadingNumber(std::string_view(options.search).substr(at + kDebugSwitch.size()));
  }
  if (const auto at = options.search.find(kTempSwitch); at != std::string::npos) {
    // The value keeps the case it was typed in: Linux names are not folded.
    std::string rest = typed.substr(at + kTempSwitch.size());
    options.tempFolder = SplitsVoor(rest, " ");
  }
  return options;
}

std::vector<std::string> usageLines() {
  return {"SYNTAX: TQWINPRN.EXE /WDEBUG=x", "", "  x=1  Show debug info.", "  x=2  Use only A4 paper size.",
          "  x=4  Check all forms.",        ""};
}

std::string printFileName(const LauncherOptions& options, std::uint32_t random) {
  if (options.serveOnly) return "TQ-VPC.TMP";
  char digits[8];
  std::snprintf(digits, sizeof digits, "%06X", random % kNameRange);
  return std::string("TQ") + digits + ".TMP";
}

std::vector<std::string> mainProgramArguments(const LauncherOptions& options, const std::string& printFile,
                                              const std::string& tempFolder, bool restart) {
  std::vector<std::string> arguments{"/WIN:" + printFile};
  if (!options.tempFolder) arguments.push_back("/TEMP:" + tempFolder);
  // A restart goes on in the language chosen at the start, without asking for it again.
  std::copy_if(
      options.received.begin(), options.received.end(), std::back_inserter(arguments),
      [restart](const std::string& word) { return !restart || !searchText(word).starts_with("/LANGUAGE"); });
  const bool hasNoLogo = std::any_of(arguments.begin(), arguments.end(), [](const std::string& word) {
    return word.find("/NOLOGO") != std::string::npos;
  });
  if (restart && !hasNoLogo) arguments.push_back("/NOLOGO");
  return arguments;
}

}  // namespace tolbrix::winprint
