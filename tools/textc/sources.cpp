#include "sources.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <regex>
#include <sstream>

#include "cp437.h"

namespace tolbrix::textc {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kBlanks = " \t";

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

std::optional<int> parseNumber(std::string_view digits) {
  int value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> found;
  while (true) {
    const auto start = line.find_first_not_of(kBlanks);
    if (start == std::string_view::npos) return found;
    line.remove_prefix(start);
    const auto end = std::min(line.find_first_of(kBlanks), line.size());
    found.push_back(line.substr(0, end));
    line.remove_prefix(end);
  }
}

// Turns one line's wording into code page 437, reading the escapes \\, \s and \xHH.
class WordingReader {
 public:
  WordingReader(Location where, std::vector<Problem>& problems)
      : where_(std::move(where)), problems_(problems) {}

  std::string read(std::string_view source) {
    std::string bytes;
    while (!source.empty()) {
      if (source.front() == '\\') {
        if (auto byte = escape(source)) bytes += static_cast<char>(*byte);
        continue;
      }
      const std::string_view before = source;
      const auto character = takeUtf8(source);
      if (!character) {
        report("the wording is not UTF-8");
        return bytes;
      }
      if (auto byte = character437(*character, before.substr(0, before.size() - source.size())))
        bytes += static_cast<char>(*byte);
    }
    return bytes;
  }

 private:
  std::optional<unsigned char> character437(char32_t character, std::string_view spelling) {
    if (character < 0x20 || character == 0x7F) {
      report("control character " + codePointName(character) + " in the wording; write it as \\xHH");
      return std::nullopt;
    }
    const auto byte = codePage437Byte(character, ControlGlyphs::Refused);
    if (!byte)
      report("\"" + std::string(spelling) + "\" (" + codePointName(character) + ") is not in code page 437");
    return byte;
  }

  std::optional<unsigned char> escape(std::string_view& source) {
    const char kind = source.size() > 1 ? source[1] : '\0';
    if (kind == '\\' || kind == 's') {
      source.remove_prefix(2);
      return kind == 's' ? ' ' : '\\';
    }
    if (kind == 'x' && source.size() >= 4) {
      unsigned value = 0;
      const char* digits = source.data() + 2;
      const auto [end, error] = std::from_chars(digits, digits + 2, value, 16);
      if (error == std::errc{} && end == digits + 2) {
        source.remove_prefix(4);
        if (value == '\n' || value == '\r') {
          report("\\x" + std::string(digits, 2) + " would end the stored line");
          return std::nullopt;
        }
        return static_cast<unsigned char>(value);
      }
    }
    report("unknown escape \"" + std::string(source.substr(0, 2)) +
           "\"; the escapes are \\\\ (a backslash), \\s (a blank) and \\xHH (a byte)");
    source.remove_prefix(std::min<std::size_t>(2, source.size()));
    return std::nullopt;
  }

  void report(std::string message) { problems_.push_back({where_, std::move(message)}); }

  Location where_;
  std::vector<Problem>& problems_;
};

std::size_t shownWidth(const std::string& bytes) {
  return bytes.size() - static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), char(kHotkeyMarker)));
}

class SourceParser {
 public:
  SourceParser(std::string fileName, std::string store)
      : fileName_(std::move(fileName)), store_(std::move(store)) {}

  Sources parse(std::string_view contents) {
    int lineNumber = 0;
    std::istringstream lines{std::string(contents)};
    for (std::string line; std::getline(lines, line);) {
      ++lineNumber;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      readLine(line, lineNumber);
    }
    finishText();
    return std::move(result_);
  }

 private:
  void readLine(std::string_view line, int lineNumber) {
    const Location where{fileName_, lineNumber};
    if (line.find_first_not_of(kBlanks) == std::string_view::npos) return;
    if (line.front() == '#') return;
    if (isBlank(line.back())) {
      report(where, "blank at the end of the line; write a blank that belongs to the text as \\s");
      line.remove_suffix(line.size() - line.find_last_not_of(kBlanks) - 1);
    }
    if (isBlank(line.front()))
      readWording(line, where);
    else
      readHeading(line, where);
  }

  // "150 kNewGenealogy width=40"
  void readHeading(std::string_view line, const Location& where) {
    finishText();
    const auto parts = words(line);
    static const std::regex kName("k[A-Z][A-Za-z0-9]*");
    const auto number = parseNumber(parts[0]);
    if (!number || *number < 0 || *number > kHighestNumber) {
      report(where, "\"" + std::string(parts[0]) + "\" is not a text number from 0 to 32767");
      return;
    }
    if (parts.size() < 2 || !std::regex_match(parts[1].begin(), parts[1].end(), kName)) {
      report(where,
             "text " + std::to_string(*number) + " needs a name such as kNewGenealogy after its number");
      return;
    }
    Text text{where, store_, *number, std::string(parts[1]), std::nullopt, {}, {}};
    for (std::size_t i = 2; i < parts.size(); ++i)
      if (!readAttribute(parts[i], text, where)) return;
    current_ = std::move(text);
    seen_ = {};
  }

  // "width=40" or "menu=selection,marking"; false after a fault.
  bool readAttribute(std::string_view part, Text& text, const Location& where) {
    static const std::regex kMenuNames("[a-z][a-z0-9-]*(,[a-z][a-z0-9-]*)*");
    if (part.starts_with("menu=")) {
      const std::string names(part.substr(5));
      if (!std::regex_match(names, kMenuNames)) {
        report(where, "\"" + std::string(part) + "\" is not menu=NAME,... with names such as import-options");
        return false;
      }
      std::istringstream each(names);
      for (std::string name; std::getline(each, name, ',');) text.menus.push_back(name);
      return true;
    }
    const auto width = part.starts_with("width=") ? parseNumber(part.substr(6)) : std::nullopt;
    if (!width || *width < 1 || *width > static_cast<int>(kLongestText)) {
      report(where, "\"" + std::string(part) + "\" is not width=N with N from 1 to 255");
      return false;
    }
    text.width = width;
    return true;
  }

  // "    GB This genealogy does not exist yet:"
  void readWording(std::string_view line, const Location& where) {
    line.remove_prefix(line.find_first_not_of(kBlanks));
    const auto tagEnd = std::min(line.find_first_of(kBlanks), line.size());
    const std::string_view tag = line.substr(0, tagEnd);
    const auto language = std::find(kLanguages.begin(), kLanguages.end(), tag);
    if (language == kLanguages.end()) {
      report(where, "\"" + std::string(tag) + "\" is not a language; the lines are NL, GB, D and F");
      return;
    }
    if (!current_) {
      report(where, "a language line needs a number and name above it");
      return;
    }
    const auto index = static_cast<std::size_t>(language - kLanguages.begin());
    if (seen_[index]) report(where, "text " + label() + " has two " + std::string(tag) + " lines");
    seen_[index] = true;
    line.remove_prefix(tagEnd);
    line.remove_prefix(std::min(line.find_first_not_of(kBlanks), line.size()));
    current_->wording[index] = WordingReader(where, result_.problems).read(line);
    checkLength(current_->wording[index], index, where);
  }

  void checkLength(const std::string& bytes, std::size_t language, const Location& where) {
    const std::string which = std::string(kLanguages[language]) + " wording of text " + label();
    if (bytes.size() > kLongestText)
      report(where, which + " is " + std::to_string(bytes.size()) + " bytes; a text holds at most 255");
    else if (current_->width && shownWidth(bytes) > static_cast<std::size_t>(*current_->width))
      report(where, which + " is " + std::to_string(shownWidth(bytes)) +
                        " characters wide, beyond its width " + std::to_string(*current_->width));
  }

  void finishText() {
    if (!current_) return;
    for (std::size_t i = 0; i < kLanguages.size(); ++i)
      if (!seen_[i])
        report(current_->where, "text " + label() + " has no " + std::string(kLanguages[i]) + " line (" +
                                    std::string(kLanguageNames[i]) + ")");
    result_.texts.push_back(std::move(*current_));
    current_.reset();
  }

  std::string label() const { return std::to_string(current_->number) + " " + current_->name; }

  void report(const Location& where, std::string message) {
    result_.problems.push_back({where, std::move(message)});
  }

  std::string fileName_;
  std::string store_;
  std::optional<Text> current_;
  std::array<bool, kLanguages.size()> seen_{};
  Sources result_;
};

bool isStoreName(const std::string& name) {
  static const std::regex kDosName("[A-Z0-9_-]{1,8}");
  return std::regex_match(name, kDosName);
}

}  // namespace

std::string describe(const Problem& problem) {
  const std::string line = problem.where.line > 0 ? ":" + std::to_string(problem.where.line) : "";
  return problem.where.file + line + ": " + problem.message;
}

Sources parseSource(std::string_view contents, const std::string& fileName, const std::string& store) {
  return SourceParser(fileName, store).parse(contents);
}

Sources readSources(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().extension() == ".texts") files.push_back(entry.path());
  std::sort(files.begin(), files.end());

  Sources all;
  for (const fs::path& file : files) {
    const std::string shown = file.lexically_relative(folder.parent_path().parent_path()).generic_string();
    const std::string store = file.parent_path().filename().string();
    if (file.parent_path().parent_path() != folder || !isStoreName(store)) {
      all.problems.push_back({{shown, 0},
                              "a source lies in data/texts/<FILE>/, FILE being the stored file's name "
                              "in capitals, such as TQ-MAIN"});
      continue;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    Sources one = parseSource(contents.str(), shown, store);
    std::move(one.texts.begin(), one.texts.end(), std::back_inserter(all.texts));
    std::move(one.problems.begin(), one.problems.end(), std::back_inserter(all.problems));
  }
  return all;
}

}  // namespace tolbrix::textc
