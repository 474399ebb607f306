#include "search/forms/result_model.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>

#include "platform/files/drive_path.h"
#include "platform/files/folder.h"
#include "platform/process/desktop.h"
#include "search/engine/search_file.h"
#include "search/settings/common.h"
#include "search/settings/profile.h"
#include "search/terms/split.h"

namespace tolbrix::search {

namespace {

constexpr double kWidestShare = 0.8;
constexpr std::string_view kLauncher = "TQWINPRN.EXE", kMainProgram = "TOLBRIX-32.EXE";

std::optional<int> wholeNumber(std::string_view text) {
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

int widest(int gridWidth) {
  return static_cast<int>(std::lround(gridWidth * kWidestShare));
}

std::string tableSuffix(std::string_view extension) {
  if (extension == ".PZ1") return ",1";
  if (extension == ".PZ2") return ",2";
  return "";
}

bool anyFileMatches(const std::string& stem) {
  const auto files = platform::listFolder(stem + ".*");
  return files && !files->empty();
}

std::optional<std::filesystem::path> inCurrentFolder(std::string_view name) {
  const auto path = platform::toLinuxPath(std::string(name));
  if (!path || !std::filesystem::exists(*path)) return std::nullopt;
  return std::filesystem::absolute(*path);
}

// The genealogy of a search file made absolute, when a file of it exists.
std::optional<std::string> genealogyOf(const SearchFileEntry& file, const HitPlace& place) {
  const std::string genealogy = IniLezen(place.settingsFile, file.settingsSection(), "TOLBRIX file", "");
  if (genealogy.empty()) return std::nullopt;
  std::string absolute = PadAbsoluut(place.languageDir, genealogy);
  if (!anyFileMatches(absolute)) return std::nullopt;
  return absolute;
}

// The value of a "/PATH=" among the tool's own arguments.
std::optional<std::string> ownPathSwitch(const std::vector<std::string>& arguments) {
  constexpr std::string_view kPathSwitch = "/PATH=";
  for (const std::string& own : arguments) {
    if (upperAscii(own).starts_with(kPathSwitch)) return own.substr(kPathSwitch.size());
  }
  return std::nullopt;
}

}  // namespace

std::vector<Term> termsOf(std::string_view searchText) {
  return ZoektermenSplitsen(upperAscii(searchText));
}

Count countHits(const MainFormModel& model, std::string_view searchText) {
  Count count;
  const std::vector<Term> terms = termsOf(searchText);
  for (std::size_t i = 0; i < model.files().size(); ++i) {
    const ListedFile& listed = model.files()[i];
    if (!listed.ticked) continue;
    const std::string section = listed.file.settingsSection();
    const auto hits = TreffersTellen(section, charsetOf(TekensetLezen(model.settingsFile(), section)), terms);
    if (!hits) {
      count.failure = hits.error();
      break;
    }
    if (*hits == 0) continue;
    count.files.push_back({i, *hits});
    count.total += *hits;
  }
  return count;
}

int fittedWidth(int measured, int gridWidth) {
  return std::min(measured + kNarrowestColumn, widest(gridWidth));
}

std::optional<std::vector<int>> columnWidths(std::string_view stored, const std::vector<int>& measured,
                                             int gridWidth) {
  std::vector<int> widths;
  std::string rest(stored);
  for (const int width : measured) {
    if (stored.empty()) {
      widths.push_back(fittedWidth(width, gridWidth));
      continue;
    }
    const std::string part = SplitsVoor(rest, ",");
    const std::optional<int> number = part.empty() ? kNarrowestColumn : wholeNumber(part);
    if (!number) return std::nullopt;
    widths.push_back(std::clamp(*number, kNarrowestColumn, std::max(kNarrowestColumn, widest(gridWidth))));
  }
  return widths;
}

std::string widthsText(const std::vector<int>& widths) {
  std::string text;
  for (const int width : widths) text += (text.empty() ? "" : ",") + std::to_string(width);
  return text;
}

bool canOpenHits(const SearchFileEntry& file, const HitPlace& place) {
  return genealogyOf(file, place).has_value() && inCurrentFolder(kLauncher).has_value();
}

platform::Result<std::vector<std::string>> hitArguments(const SearchFileEntry& file, const HitPlace& place,
                                                        std::string_view firstCell) {
  std::vector<std::string> arguments;
  const std::optional<std::string> genealogy = genealogyOf(file, place);
  if (!genealogy) return arguments;
  const std::optional<std::string> ownPath = ownPathSwitch(place.ownArguments);
  const std::optional<std::string> language = languageFolderOf(place.programDir, *genealogy);
  const std::string path = language.value_or(place.languageCode);
  // The main program reads a relative name in the language folder it is given.
  const bool relative = language && (!ownPath || upperAscii(*ownPath) == *language);
  arguments.push_back(
      "/FILE:" + (relative ? genealogy->substr(place.programDir.size() + language->size() + 1) : *genealogy));
  if (!firstCell.empty()) {
    const std::optional<int> record = wholeNumber(firstCell);
    if (!record) return platform::Error{0, "\"" + std::string(firstCell) + "\" is not a record number"};
    const std::string extension = IniLezen(place.settingsFile, file.settingsSection(), "Extension", "");
    if (*record > 0) arguments.push_back("/REC:" + std::to_string(*record) + tableSuffix(extension));
  }
  for (const std::string& own : place.ownArguments) arguments.push_back(upperAscii(own));
  if (!ownPath) arguments.push_back("/PATH=" + path);
  return arguments;
}

std::optional<platform::Command> hitCommand(std::vector<std::string> arguments) {
  auto program = inCurrentFolder(kLauncher);
  if (!program) program = inCurrentFolder(kMainProgram);
  if (!program) return std::nullopt;
  platform::Command command{*program, std::move(arguments), std::filesystem::current_path(), std::nullopt};
  if (const auto terminal = platform::terminalEmulator()) {
    std::vector<std::string> words(terminal->begin() + 1, terminal->end());
    words.push_back(command.program.string());
    words.insert(words.end(), command.arguments.begin(), command.arguments.end());
    command.program = terminal->front();
    command.arguments = std::move(words);
  }
  return command;
}

}  // namespace tolbrix::search
