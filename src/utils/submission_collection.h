// The collection of a surname submission: while the run walks the persons in surname order, the
// dated places of each surname are gathered into periods; when the surname changes, the periods
// that the settings allow are looked up in the places list (asking the user where the list has no
// single answer) and written as edit lines.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "utils/place_entry.h"
#include "utils/submission_lines.h"

namespace tolbrix::utils {

struct FieldPair {
  int date = 0, place = 0;
};
// The pairs of the module texts: the person's own, its relations', its children's.
struct FieldLists {
  std::vector<FieldPair> own, relations, children;
};
FieldLists submissionFields();

// The row that the menu of a place's candidates is centred on, so that a menu of this many items
// stays between the title line and the key help.
int candidateMenuRow(int items);

struct CollectionSettings {
  PeriodSettings periods;
  bool inexactDates = true;
  std::string member;
  std::string prefixes;   // " WORD WORD "
  std::string residence;  // the member's town in the places list, or ""
};

// The texts above a place's menu: the surname, the place and the period, and why it is asked.
struct ChoiceTexts {
  int surname, place, period, explanation, explanationGoesOn;
};

class Collection {
 public:
  Collection(int editFile, const FieldLists& fields, const SubmissionLists& lists,
             CollectionSettings settings)
      : file_(editFile), fields_(fields), lists_(lists), settings_(std::move(settings)) {}

  // The person at the sorted position, whose surname the run has read; false when the user stopped.
  [[nodiscard]] bool person(int position, std::int32_t record, const std::string& surname);
  // The last group written; false when the user stopped.
  [[nodiscard]] bool finish();
  bool failed() const { return failed_; }
  int lines() const { return lines_; }

 private:
  struct Resolved {
    bool stopped = false;
    std::string place, province, country;
  };
  void gather(std::int32_t record);
  void gatherPairs(int table, const std::vector<FieldPair>& pairs, std::int32_t person);
  [[nodiscard]] bool closeGroup();
  [[nodiscard]] bool mergePeriods();
  Resolved resolve(const std::string& key, const PlaceEntry& entry);
  Resolved chooseCandidate(const std::vector<std::string>& candidates, const std::string& key,
                           const PlaceEntry& entry);
  Resolved enterUnknown(const std::string& key, const PlaceEntry& entry);
  void header(const std::string& key, const PlaceEntry& entry, const ChoiceTexts& texts) const;
  void browse(bool persons);  // else their marriages
  static Resolved taken(const std::string& record);
  void write(const PlaceEntry& entry);

  int file_;
  const FieldLists& fields_;
  const SubmissionLists& lists_;
  CollectionSettings settings_;
  std::string surname_;
  int groupStart_ = 1, position_ = 1;
  std::vector<PlaceEntry> entries_;
  std::vector<std::string> rememberedChoices_;                 // 31-character list records
  std::map<std::string, std::string> rememberedTranslations_;  // key: 31-character list record
  int lastChoice_ = 0;
  bool failed_ = false;
  int lines_ = 0;
};

}  // namespace tolbrix::utils
