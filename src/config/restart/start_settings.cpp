#include "config/restart/start_settings.h"

#include <cstdint>

#include "base/text/letter_case.h"

namespace tolbrix::config {
namespace {

constexpr std::string_view kLineBreak = "\r\n";
constexpr std::string_view kWindowSetting = "windowresolution=";
constexpr std::string_view kFullSetting = "fullresolution=";
constexpr std::string_view kCodePage = " 437";
constexpr std::string_view kDrivers[] = {"KEYB", "KB16"};
constexpr std::string_view kProgramFile = "TOLBRIX-32.exe";
constexpr std::string_view kConsoleKey = "Console\\";

// Where a setting's value starts and ends, when the setting begins a line after the first.
struct ValueSpan {
  std::size_t start, end;
};
std::optional<ValueSpan> settingValue(std::string_view text, std::string_view setting) {
  const std::string wanted = std::string(kLineBreak) + std::string(setting);
  const std::size_t at = text.find(wanted);
  if (at == std::string_view::npos) return std::nullopt;
  const std::size_t start = at + wanted.size();
  const std::size_t end = text.find(kLineBreak, start);
  return ValueSpan{start, end == std::string_view::npos ? text.size() : end};
}

}  // namespace

std::string keyboardCodeOf(const std::vector<std::string>& lines) {
  if (lines.empty()) return {};
  const std::string& line = lines.size() >= 2 ? lines[1] : lines[0];
  for (const auto driver : kDrivers) {
    if (!line.starts_with(driver)) continue;
    const std::string rest = line.size() > 5 ? line.substr(5) : std::string();
    return rest.substr(0, rest.find(' '));
  }
  return {};
}

std::vector<std::string> keyboardBatchLines(std::string_view code, bool keyb) {
  std::vector<std::string> lines = {"@ECHO OFF"};
  if (!code.empty())
    lines.push_back(std::string(kDrivers[keyb ? 0 : 1]) + " " + base::UPCASE(code) + std::string(kCodePage));
  return lines;
}

std::optional<std::string> windowResolution(std::string_view configuration) {
  const auto span = settingValue(configuration, kWindowSetting);
  if (!span) return std::nullopt;
  return std::string(configuration.substr(span->start, span->end - span->start));
}

int resolutionItem(std::string_view window) {
  for (std::size_t i = 0; i < std::size(kResolutions); ++i)
    if (kResolutions[i].window == window) return static_cast<int>(i) + 1;
  return 1;
}

std::optional<std::string> withResolution(std::string_view configuration, int item) {
  const Resolution& chosen = kResolutions[static_cast<std::size_t>(item - 1)];
  const auto window = settingValue(configuration, kWindowSetting);
  if (!window) return std::nullopt;
  std::string result(configuration);
  result.replace(window->start, window->end - window->start, chosen.window);
  if (const auto full = settingValue(result, kFullSetting))
    result.replace(full->start, full->end - full->start, chosen.full);
  return result;
}

std::string consoleFontKey(std::string_view currentFolder) {
  std::string name(currentFolder);
  if (name.empty() || name.back() != '\\') name += '\\';
  name += kProgramFile;
  for (char& c : name)
    if (c == '\\') c = '_';
  return std::string(kConsoleKey) + name;
}

int fontHeightOf(std::uint32_t fontSize) {
  return fontSize == 0 ? kDefaultFontHeight : static_cast<int>(fontSize >> 16);
}

bool hasSwitch(std::string_view commandLine, std::string_view name) {
  return commandLine.find(name) != std::string_view::npos;
}

}  // namespace tolbrix::config
