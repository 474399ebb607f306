#include "family_source.h"

#include <array>
#include <charconv>
#include <functional>
#include <set>
#include <sstream>
#include <string_view>
#include <utility>

#include "base/text/calendar.h"

namespace tolbrix::examplefamily {
namespace {

constexpr std::array<std::string_view, 4> kLanguages = {"NL", "GB", "D", "F"};

bool knownLanguage(std::string_view code) {
  for (std::string_view language : kLanguages)
    if (language == code) return true;
  return false;
}

std::string_view trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// The first word and the rest, both trimmed.
std::pair<std::string_view, std::string_view> splitWord(std::string_view text) {
  text = trim(text);
  const auto blank = text.find_first_of(" \t");
  if (blank == std::string_view::npos) return {text, {}};
  return {text.substr(0, blank), trim(text.substr(blank))};
}

// "a | b" as its two trimmed halves; the second is empty without a bar.
std::pair<std::string_view, std::string_view> splitBar(std::string_view text) {
  const auto bar = text.find('|');
  if (bar == std::string_view::npos) return {trim(text), {}};
  return {trim(text.substr(0, bar)), trim(text.substr(bar + 1))};
}

std::optional<int> number(std::string_view digits) {
  int value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

struct Qualifier {
  std::string_view word;
  DateKind kind;
};
constexpr Qualifier kQualifiers[] = {
    {"about", DateKind::About}, {"before", DateKind::Before}, {"after", DateKind::After}};

std::optional<SourceDate> parseDate(std::string_view text) {
  const auto [first, rest] = splitWord(text);
  for (const Qualifier& qualifier : kQualifiers) {
    if (first != qualifier.word) continue;
    const auto year = number(rest);
    if (rest.size() != 4 || !year) return std::nullopt;
    return SourceDate{qualifier.kind, 0, 0, *year};
  }
  if (text.size() != 10 || text[2] != '-' || text[5] != '-') return std::nullopt;
  const auto day = number(text.substr(0, 2)), month = number(text.substr(3, 2)),
             year = number(text.substr(6));
  if (!day || !month || !year || base::DatumDagnummer(*day, *month, *year).weekday == base::kNoWeekday)
    return std::nullopt;
  return SourceDate{DateKind::Exact, *day, *month, *year};
}

class Parser {
 public:
  ParsedSource run(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    while (error_.message.empty() && std::getline(lines, line)) {
      ++line_;
      const std::string_view content = trim(line);
      if (content.empty() || content.front() == '#') continue;
      if (line.front() == ' ' || line.front() == '\t') {
        field(content);
      } else {
        finishBlock();
        startBlock(content);
      }
    }
    if (error_.message.empty()) finishBlock();
    if (!error_.message.empty()) return {std::nullopt, error_};
    return {std::move(family_), {}};
  }

 private:
  enum class Block { None, Person, Marriage };

  void fail(std::string message) {
    if (error_.message.empty()) error_ = {line_, std::move(message)};
  }

  void startBlock(std::string_view content) {
    const auto [kind, rest] = splitWord(content);
    seen_.clear();
    if (kind == "word") {
      word(rest);
    } else if (kind == "person") {
      if (rest.empty() || rest.find(' ') != std::string_view::npos) return fail("a person needs one id");
      if (ids_.contains(std::string(rest))) return fail("the id " + std::string(rest) + " is used twice");
      block_ = Block::Person;
      blockLine_ = line_;
      person_ = SourcePerson{};
      person_.id = rest;
    } else if (kind == "marriage") {
      if (!rest.empty()) return fail("a marriage has no id");
      block_ = Block::Marriage;
      blockLine_ = line_;
      marriage_ = SourceMarriage{};
    } else {
      fail("a block is a person, a marriage or a word, not \"" + std::string(kind) + "\"");
    }
  }

  void word(std::string_view rest) {
    std::string_view remaining = rest;
    const auto [english, forms] = splitBar(remaining);
    if (english.empty()) return fail("a word needs its English form");
    auto& translations = family_.words[std::string(english)];
    remaining = forms;
    while (!remaining.empty()) {
      const auto [form, more] = splitBar(remaining);
      const auto [language, text] = splitWord(form);
      if (!knownLanguage(language) || text.empty())
        return fail("a word's form is a language code and a text");
      translations[std::string(language)] = text;
      remaining = more;
    }
    block_ = Block::None;
  }

  void field(std::string_view content) {
    const auto [key, value] = splitWord(content);
    if (block_ == Block::None) return fail("an indented line outside a person or marriage");
    if (key == "note") return note(value);
    if (!seen_.insert(std::string(key)).second) return fail("\"" + std::string(key) + "\" is given twice");
    if (value.empty()) return fail("\"" + std::string(key) + "\" has no value");
    if (block_ == Block::Person)
      personField(key, value);
    else
      marriageField(key, value);
  }

  void note(std::string_view value) {
    const auto [language, text] = splitWord(value);
    if (!knownLanguage(language) || text.empty()) return fail("a note is a language code and a text");
    Notes& notes = block_ == Block::Person ? person_.notes : marriage_.notes;
    std::string& stored = notes[std::string(language)];
    // Further lines of a note join it as further lines of the memo.
    stored += (stored.empty() ? "" : "\n") + std::string(text);
  }

  void personField(std::string_view key, std::string_view value) {
    const std::map<std::string_view, Event*> events = {{"born", &person_.birth},
                                                       {"christened", &person_.christening},
                                                       {"died", &person_.death},
                                                       {"buried", &person_.burial}};
    if (const auto event = events.find(key); event != events.end()) return parseEvent(value, *event->second);
    if (key == "name") {
      // "|" alone names nobody: a person whose name is not known.
      const auto [given, surname] = splitBar(value);
      if (value.find('|') == std::string_view::npos || (surname.empty() && !given.empty()))
        return fail("a name is given names | surname");
      person_.givenNames = given;
      person_.surname = surname;
    } else if (key == "sex") {
      if (value != "M" && value != "F") return fail("sex is M or F");
      person_.sex = value == "M" ? Sex::Male : Sex::Female;
    } else if (key == "father" || key == "mother") {
      const Sex wanted = key == "father" ? Sex::Male : Sex::Female;
      (key == "father" ? person_.father : person_.mother) = earlierPerson(value, wanted);
    } else if (key == "occupation") {
      if (!family_.words.contains(std::string(value)))
        return fail("the word " + std::string(value) + " is not listed");
      person_.occupation = value;
    } else {
      fail("a person has no \"" + std::string(key) + "\"");
    }
  }

  void marriageField(std::string_view key, std::string_view value) {
    const std::map<std::string_view, Event*> events = {
        {"civil", &marriage_.civil}, {"church", &marriage_.church}, {"divorced", &marriage_.divorce}};
    if (const auto event = events.find(key); event != events.end()) return parseEvent(value, *event->second);
    if (key == "husband") {
      marriage_.husband = earlierPerson(value, Sex::Male);
    } else if (key == "wife") {
      marriage_.wife = earlierPerson(value, Sex::Female);
    } else {
      fail("a marriage has no \"" + std::string(key) + "\"");
    }
  }

  void parseEvent(std::string_view value, Event& event) {
    const auto [date, place] = splitBar(value);
    if (!date.empty()) {
      event.date = parseDate(date);
      if (!event.date)
        return fail("\"" + std::string(date) + "\" is no date: DD-MM-YYYY, or about, before or after YYYY");
    }
    event.place = place;
  }

  // The record of a person given before, of the right sex.
  std::size_t earlierPerson(std::string_view id, Sex sex) {
    const auto found = ids_.find(std::string(id));
    if (found == ids_.end()) {
      fail("no person " + std::string(id) + " is given before this line");
      return 0;
    }
    if (family_.persons[found->second - 1].sex != sex) fail(std::string(id) + " has the wrong sex here");
    return found->second;
  }

  void finishBlock() {
    if (block_ == Block::Person) {
      if (!seen_.contains("name")) {
        line_ = blockLine_;
        return fail("the person " + person_.id + " has no name");
      }
      if (!seen_.contains("sex")) {
        line_ = blockLine_;
        return fail("the person " + person_.id + " has no sex");
      }
      family_.persons.push_back(person_);
      ids_[person_.id] = family_.persons.size();
    } else if (block_ == Block::Marriage) {
      if (marriage_.husband == 0 || marriage_.wife == 0) {
        line_ = blockLine_;
        return fail("a marriage needs a husband and a wife");
      }
      family_.marriages.push_back(marriage_);
    }
    block_ = Block::None;
  }

  FamilySource family_;
  std::map<std::string, std::size_t> ids_;
  std::set<std::string> seen_;
  Block block_ = Block::None;
  SourcePerson person_;
  SourceMarriage marriage_;
  int line_ = 0;
  int blockLine_ = 0;
  SourceError error_;
};

}  // namespace

std::string FamilySource::word(const std::string& english, const std::string& language) const {
  const auto entry = words.find(english);
  if (entry == words.end()) return english;
  const auto form = entry->second.find(language);
  return form == entry->second.end() ? english : form->second;
}

std::string FamilySource::note(const Notes& notes, const std::string& language) {
  if (const auto own = notes.find(language); own != notes.end()) return own->second;
  if (const auto english = notes.find("GB"); english != notes.end()) return english->second;
  return "";
}

ParsedSource parseFamilySource(const std::string& text) {
  return Parser().run(text);
}

}  // namespace tolbrix::examplefamily
