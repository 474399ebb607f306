#include "installer/tqit/options.h"

#include <cstdlib>
#include <filesystem>

#include "installer/tqit/dos_paths.h"

namespace tolbrix::tqit {

namespace {

std::string printableUpper(std::string_view text, std::size_t limit) {
  std::string kept;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 32 && byte <= 126 && kept.size() < limit) kept += c;
  }
  return upper(kept);
}

bool perlOnPath() {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return false;
  std::string_view rest(path);
  while (!rest.empty()) {
    const auto colon = rest.find(':');
    const std::filesystem::path folder(std::string(rest.substr(0, colon)));
    std::error_code error;
    if (!folder.empty() && (std::filesystem::exists(folder / "perl", error) ||
                            std::filesystem::exists(folder / "perl.exe", error)))
      return true;
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return false;
}

struct Condition {
  const char* name;
  bool (*test)();
};

constexpr Condition kConditions[] = {
    {"ALWAYS", [] { return true; }},
    {"NODPMI", [] { return false; }},
    {"PERL", [] { return perlOnPath(); }},
    {"NOPERL", [] { return !perlOnPath(); }},
};

}  // namespace

std::string optionName(std::string_view given) {
  return printableUpper(given, 32);
}

bool OnOffOption::parse(int level, std::string_view text) {
  const std::string value = printableUpper(text, text.size());
  if (value == "OFF") {
    byLevel_[static_cast<std::size_t>(level)] = false;
  } else if (value.empty() || value == "ON") {
    byLevel_[static_cast<std::size_t>(level)] = true;
  } else {
    return false;
  }
  return true;
}

bool OnOffOption::value() const {
  for (auto level = byLevel_.rbegin(); level != byLevel_.rend(); ++level)
    if (*level) return **level;
  return false;
}

Options::Options() : options_{OnOffOption("Trace"), OnOffOption("Debug"), OnOffOption("Log")} {}

OptionAnswer Options::set(std::string_view name, int level, std::string_view text) {
  const std::string wanted = optionName(name);
  for (auto& option : options_) {
    if (option.name() != wanted) continue;
    return option.parse(level, text) ? OptionAnswer::Accepted : OptionAnswer::BadValue;
  }
  return OptionAnswer::NoSuchOption;
}

std::optional<bool> conditionHolds(std::string_view name) {
  const std::string wanted = upper(name);
  for (const auto& condition : kConditions)
    if (wanted == condition.name) return condition.test();
  return std::nullopt;
}

bool isCondition(std::string_view name) {
  const std::string wanted = upper(name);
  for (const auto& condition : kConditions)
    if (wanted == condition.name) return true;
  return false;
}

}  // namespace tolbrix::tqit
