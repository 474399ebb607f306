#include "installer/tqit/ini_model.h"

#include <cctype>
#include <limits>

#include "installer/tqit/dos_paths.h"

namespace tolbrix::tqit {

namespace {

constexpr std::size_t kNameLimit = 30;
constexpr std::size_t kFolderLimit = 255;

std::vector<std::string> items(std::string_view text, std::string_view separators) {
  std::vector<std::string> found;
  std::size_t at = 0;
  while (at < text.size()) {
    const auto end = text.find_first_of(separators, at);
    const auto item = text.substr(at, end == std::string_view::npos ? text.size() - at : end - at);
    if (!item.empty()) found.emplace_back(item);
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  return found;
}

bool isValidFileName(std::string_view name) {
  if (name.find('\\') != std::string_view::npos || name.size() > 12) return false;
  const auto dot = name.find('.');
  if (dot == std::string_view::npos) return name.size() <= 8;
  return dot <= 8 && name.size() - dot - 1 <= 3;
}

}  // namespace

std::optional<int> versionIndex(std::string_view name) {
  for (std::size_t i = 0; i < kVersionNames.size(); ++i)
    if (name == kVersionNames[i]) return static_cast<int>(i);
  return std::nullopt;
}

std::optional<int> languageIndex(std::string_view code) {
  for (std::size_t i = 0; i < kLanguageCodes.size(); ++i)
    if (code == kLanguageCodes[i]) return static_cast<int>(i);
  return std::nullopt;
}

bool PatchCondition::admits(int installed) const {
  switch (comparison) {
    case PatchComparison::Below:
      return installed < patch;
    case PatchComparison::Equal:
      return installed == patch;
    case PatchComparison::AtLeast:
      return installed >= patch;
  }
  return false;
}

bool PatchCondition::within(const PatchCondition& wider) const {
  // Each condition admits one run of patch levels, [low, high).
  constexpr long kNoEnd = std::numeric_limits<long>::max();
  const auto range = [&](const PatchCondition& c) -> std::pair<long, long> {
    switch (c.comparison) {
      case PatchComparison::Below:
        return {0, c.patch};
      case PatchComparison::Equal:
        return {c.patch, c.patch + 1L};
      case PatchComparison::AtLeast:
        return {c.patch, kNoEnd};
    }
    return {0, 0};
  };
  const auto [low, high] = range(*this);
  const auto [wideLow, wideHigh] = range(wider);
  return low >= wideLow && high <= wideHigh;
}

std::optional<int> decimal(std::string_view text) {
  if (text.empty() || text.size() > 5) return std::nullopt;
  int number = 0;
  for (const char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    number = number * 10 + (c - '0');
  }
  if (number > 65535) return std::nullopt;
  return number;
}

std::string twoColumns(int number) {
  const std::string digits = std::to_string(number);
  return digits.size() >= 2 ? digits : " " + digits;
}

IniField::IniField(std::string_view name) : name_(upper(trim(name)).substr(0, kNameLimit)) {}

bool IniField::matches(std::string_view key) const {
  return upper(trim(key)) == name_;
}

bool IniField::claim(std::string_view key) {
  if (given || !matches(key)) return false;
  given = true;
  return true;
}

ParseResult StringField::parse(std::string_view value) {
  text = std::string(value);
  return text.empty() ? ParseResult::Empty : ParseResult::Accepted;
}

ParseResult NumberField::parse(std::string_view value) {
  const auto found = decimal(trim(value));
  number = found.value_or(0);
  return found ? ParseResult::Accepted : ParseResult::Illegal;
}

ParseResult LanguageField::parse(std::string_view value) {
  const std::string text = upper(trim(value));
  languages.reset();
  if (text == "ALL") {
    languages = accepted_;
    return ParseResult::Accepted;
  }
  LanguageSet seen;
  for (const auto& item : items(text, " ,")) {
    const auto index = languageIndex(item);
    if (!index || seen.test(static_cast<std::size_t>(*index))) return ParseResult::Illegal;
    if (*index != kNoLanguage && !accepted_.test(static_cast<std::size_t>(*index)))
      return ParseResult::Illegal;
    seen.set(static_cast<std::size_t>(*index));
  }
  languages = seen;
  languages.reset(kNoLanguage);
  return ParseResult::Accepted;
}

std::string LanguageField::shown() const {
  std::string text;
  for (std::size_t i = 1; i < kLanguageCodes.size(); ++i)
    if (languages.test(i)) text += std::string(kLanguageCodes[i]) + " ";
  return text;
}

ParseResult VersionField::parse(std::string_view value) {
  std::string text = upper(trim(value));
  if (text.empty()) return ParseResult::Empty;
  condition = {};
  if (const auto beta = text.find("-\xE1"); beta != std::string::npos) text.erase(beta);
  const auto setPatch = [&](std::size_t at, std::size_t skip) {
    const auto number = decimal(text.substr(at + skip));
    if (!number) return false;
    condition = {*number, PatchComparison::Equal};
    text.erase(at);
    return true;
  };
  if (const auto p = text.find("-P"); p != std::string::npos && !setPatch(p, 2)) return ParseResult::Illegal;
  if (text.size() > 2 && std::isdigit(static_cast<unsigned char>(text.back()))) {
    if (const auto dot = text.find('.'); dot != std::string::npos && !setPatch(dot, 1))
      return ParseResult::Illegal;
  }
  const auto found = versionIndex(text);
  if (!found || *found == kUnknownVersion) return ParseResult::Illegal;
  index = *found;
  return ParseResult::Accepted;
}

std::string VersionField::shown() const {
  const std::string name = kVersionNames[static_cast<std::size_t>(index)];
  if (index == kVersion3) return name + "." + std::to_string(condition.patch);
  return condition.patch > 0 ? name + "-p" + std::to_string(condition.patch) : name;
}

ParseResult DirectoryField::parse(std::string_view value) {
  const std::string text = trim(value);
  if (text.size() > kFolderLimit || !endsWith(text, "\\")) return ParseResult::Illegal;
  folder = absolutePath(text, current_);
  given = true;
  return ParseResult::Accepted;
}

ParseResult FileNameField::parse(std::string_view value) {
  const std::string text = upper(trim(value));
  if (text.empty()) return ParseResult::Empty;
  if (!isValidFileName(text)) return ParseResult::Illegal;
  fileName = text;
  return ParseResult::Accepted;
}

ParseResult FileListField::parse(std::string_view value) {
  for (const auto& item : items(upper(trim(value)), ",")) {
    FileNameField name("File");
    const std::string trimmed = trim(item);
    if (trimmed.empty()) continue;
    if (name.parse(trimmed) != ParseResult::Accepted) return ParseResult::Illegal;
    fileNames.push_back(name.fileName);
  }
  given = true;
  return ParseResult::Accepted;
}

std::string FileListField::shown() const {
  std::string text;
  for (const auto& name : fileNames) text += name + " ";
  return text;
}

IniSection::IniSection(std::string_view header) : name_(upper(trim(header)).substr(0, kNameLimit)) {}

bool IniSection::matches(std::string_view header) const {
  return upper(trim(header)) == name_;
}

bool IniSection::claim(std::string_view header) {
  if (given || !matches(header)) return false;
  given = true;
  return true;
}

IniField* IniSection::claimField(std::string_view key) {
  for (const auto& field : fields_)
    if (field->claim(key)) return field.get();
  return nullptr;
}

void IniSection::dump(Log& log) const {
  log.line("P " + twoColumns(line) + ":" + name_);
  for (const auto& field : fields_) log.line("P" + field->dump());
}

bool readIni(const std::vector<std::string>& lines, IniDocument& document, Log& log) {
  bool clean = true;
  IniSection* section = nullptr;
  const bool strict = document.strict();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int number = static_cast<int>(i + 1);
    const std::string text = trim(lines[i]);
    if (text.empty()) continue;
    const auto equals = text.find('=');
    std::string key = text.substr(0, equals);
    std::string value = equals == std::string::npos ? std::string() : text.substr(equals + 1);
    if (strict) {
      key = trim(key);
      value = trim(value);
    }
    if (trim(key).empty()) continue;
    const auto fail = [&](const Finding& why) {
      log.report(document.errorHead(number), why);
      clean = false;
    };
    const std::string quoted = "\"" + key + "=" + value + "\"";
    if (trim(key).front() == '[') {
      section = document.openSection(upper(trim(key)).substr(0, kNameLimit));
      if (section == nullptr) {
        fail({Problem::UnknownSection, {key}});
      } else {
        section->line = number;
        if (equals != std::string::npos) fail({Problem::IllegalValue, {quoted}});
      }
      continue;
    }
    if (section == nullptr) {
      fail({Problem::NoSection, {}});
      continue;
    }
    IniField* field = section->claimField(key);
    if (field == nullptr) {
      fail({Problem::UnknownField, {key}});
      continue;
    }
    field->line = number;
    const ParseResult result = field->parse(value);
    if (result == ParseResult::Illegal || (strict && result != ParseResult::Accepted))
      fail({Problem::IllegalValue, {strict ? "\"" + text + "\"" : quoted}});
  }
  return clean;
}

}  // namespace tolbrix::tqit
