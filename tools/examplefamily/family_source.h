// The example family as a maintainer writes it: a UTF-8 text of person and marriage blocks
// (docs/example-family.md describes it). Reading it checks that every name, date and link
// makes sense, so that a slip in the source stops the build instead of reaching a user.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tolbrix::examplefamily {

// A date as the source gives it: a whole date, or a year with a qualifier.
enum class DateKind { Exact, About, Before, After };
struct SourceDate {
  DateKind kind = DateKind::Exact;
  int day = 0;
  int month = 0;
  int year = 0;
};

struct Event {
  std::optional<SourceDate> date;
  std::string place;
  bool empty() const { return !date && place.empty(); }
};

// A note per language code (NL, GB, D, F); a language without its own note takes the GB one.
using Notes = std::map<std::string, std::string>;

enum class Sex { Male, Female };

struct SourcePerson {
  std::string id;
  std::string givenNames;
  std::string surname;
  Sex sex = Sex::Male;
  Event birth, christening, death, burial;
  std::string occupation;  // a word of the source's word list
  std::size_t father = 0;  // 1-based position in FamilySource::persons, 0 when unknown
  std::size_t mother = 0;
  Notes notes;
};

struct SourceMarriage {
  std::size_t husband = 0;  // 1-based positions in FamilySource::persons
  std::size_t wife = 0;
  Event civil, church, divorce;
  Notes notes;
};

struct FamilySource {
  std::vector<SourcePerson> persons;  // record n is persons[n - 1]
  std::vector<SourceMarriage> marriages;
  // A word (as GB writes it) and its form per other language.
  std::map<std::string, std::map<std::string, std::string>> words;

  // The word in that language: its own form, else the word as written.
  std::string word(const std::string& word, const std::string& language) const;
  // The note in that language, else the GB one, else "".
  static std::string note(const Notes& notes, const std::string& language);
};

struct SourceError {
  int line = 0;
  std::string message;
};

struct ParsedSource {
  std::optional<FamilySource> family;
  SourceError error;  // when family is empty
};

// Reads the source text (UTF-8, LF or CR LF).
ParsedSource parseFamilySource(const std::string& text);

}  // namespace tolbrix::examplefamily
