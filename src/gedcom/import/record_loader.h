// The state of one load: the reading position with its stack of records entered through
// pointers, the record being built, and the memo texts gathered for it. record_load.cpp reads
// and builds records; value_rules.cpp stores the values of their lines.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "gedcom/import/line_reading.h"
#include "gedcom/import/record_load.h"
#include "gedcom/import/tag_path_walk.h"

namespace tolbrix::gedcom {

// A record's label in front of its first message: the table's word and the number in 6 places.
std::string recordLabel(int text, std::int32_t number);

// A family that gives a child parents: its place in the families that did, from 1, and the two.
struct FamilyCandidate {
  std::int32_t family = 0;
  std::int32_t father = 0;
  std::int32_t mother = 0;
};

// One value of a line, on its way into a field.
struct LineValue {
  const ReadLine& read;
  int level = 0;
  std::string value;  // in code page 437
  EntryIndex entry = 0;
  int field = 0;
  std::uint8_t kind = 0;
  std::uint8_t prefix = 0;
  int table = 0;
};

class RecordLoader {
 public:
  RecordLoader(InputLines& input, const HeaderPassResult& header, const TagPathTable& paths,
               const LoadSettings& settings, ImportObserver& observer);
  LoadResult run();

 private:
  // A record being read where a pointer names it, in place of the pointing line.
  struct Frame {
    std::size_t returnPosition = 0;  // the line after the pointing one
    int levelOffset = 0;             // the pointing line's level
    bool entering = true;            // its own level-0 line is still to come
    std::size_t recordPosition = 0;
  };
  enum class Pending { None, Person, Family };
  enum class Message { TooLong, Unreadable, SecondValue, Interpreted };

  // Reading (record_load.cpp).
  // Reads the line to handle into current_; false at the end of the input.
  bool nextLine();
  void returnFromRecord();
  void handle(const ReadLine& read);
  void reportLevelJump(const ReadLine& read);
  void skipHeaderRecord();
  bool followPointer(LineValue& v);
  bool onStack(std::size_t recordPosition) const;
  std::optional<std::string> nameOfPerson(std::size_t recordPosition);
  void showProgress(std::int32_t count);

  // Records and family links (record_load.cpp).
  void startPerson(const ReadLine& read);
  void startFamily(const ReadLine& read);
  std::optional<std::int32_t> recordNumber(const ReadLine& read, RecordKind kind) const;
  void writePending();
  void writePerson();
  void writeFamily();
  void linkChildren();
  void setSpouse(const LineValue& v, std::int32_t type);
  void addChild(const LineValue& v);
  void addChildOf(const LineValue& v);
  NamedRecord pendingRecord() const;
  void noteMissing(const LineValue& v, RecordKind kind);
  void noteRepeatedIdentifiers();
  void write(int table, std::int32_t record);
  void summariseParents();
  void noteParentFamily(std::int32_t child);
  void keepOneFamilyEach();
  void keepOneFamily(std::int32_t child, const std::vector<FamilyCandidate>& more);
  void nameSummaryRecords();
  void countNotTaken(const GedcomLine& line);
  bool isTaken(const std::string& path) const;
  bool isTakenWithoutKinds(const std::string& path) const;
  void noteKind(std::optional<EntryIndex> found);
  bool takePedigree(const GedcomLine& line);
  void noteRecordStart(const GedcomLine& line);
  void countUnreferenced();
  void noteChangedCharacters(int changed);
  Converted decodedValue(const GedcomLine& line);
  void dropHeldLetter(const GedcomLine* next);

  // Values (value_rules.cpp).
  void store(LineValue& v);
  void storeName(LineValue& v);
  void storeNamePart(int field, const std::string& text);
  void storeCode(const LineValue& v, char male, char female);
  void storeDate(LineValue& v);
  void storeTextOrNumber(LineValue& v);
  void storeMemo(LineValue& v);
  void applyPathEnd(LineValue& v);
  ImportedDate convertDate(std::string_view value) const;
  void reportOverflow(Message message, int table, int field, const std::string& value);
  // True when the table has a remarks field and the value went there.
  bool toRemarks(int table, int field, const std::string& value);
  // The message's own ending unless another is given.
  void report(Message message, int table, int field, const std::string& value,
              std::optional<std::string> ending = std::nullopt);
  bool isFree(int table, int field) const;
  std::string& memoText(int table, int field);
  void setMemo(int table, int field, std::string text);
  void flushMemos(int table);
  void put(int table, int field, const std::string& text, unsigned flags = 0);
  std::string takePrefix();

  bool failed() const { return !result_.failure.empty(); }

  InputLines& input_;
  const HeaderPassResult& header_;
  const TagPathTable& paths_;
  const LoadSettings& settings_;
  ImportObserver& observer_;
  LoadResult result_;
  // The last tags of the paths whose values applyPathEnd converts, with the blank before them.
  const std::string dateTail_;
  const std::string placeTail_;

  TagPathWalk walk_;
  std::vector<Frame> frames_{Frame{0, 0, false, 0}};
  ReadLine current_;
  bool waiting_ = false;  // current_ holds a line that a skipped record ended at, still to handle
  ReadLine lookAhead_;    // the lines read for the name of a person that a pointer names
  bool ended_ = false;

  Pending pending_ = Pending::None;
  std::string pendingId_;
  std::int32_t personNumber_ = 0;
  std::int32_t relationNumber_ = 0;
  std::int32_t husband_ = 0;
  std::int32_t wife_ = 0;
  std::vector<std::int32_t> children_;
  // What the families give each child, by child record number. The parents are set on the
  // persons once the families have all been read, each child read and written once and in
  // record order, rather than read back and written again as each family passes. One entry
  // holds all of a child's, so that filing a child touches one place among a million.
  struct ChildParents {
    // The parents the child gets: those of the last family that names each (0 for none).
    std::int32_t father = 0, mother = 0;
    // The family whose husband became its father, and the one whose wife its mother, each as
    // an index into parentFamilies_ plus one (0 for none).
    std::int32_t fatherFamily = 0, motherFamily = 0;
    bool named = false;  // some family names the child
  };
  std::vector<ChildParents> childParents_;
  std::vector<std::string> parentFamilies_;  // the identifiers of the families that gave parents
  // The families that name a child with parents after the first one, by child: few children
  // have them, so they are kept apart rather than in every child's entry.
  std::map<std::int32_t, std::vector<FamilyCandidate>> moreFamilies_;
  // A person's FAMC lines in the file's order, each with its PEDI word; kept beyond the person's
  // record only where there is something to choose between.
  struct ChildOf {
    std::string family;
    std::string pedigree;
  };
  std::vector<ChildOf> childOf_;
  std::map<std::int32_t, std::vector<ChildOf>> childOfByPerson_;
  // The identifiers and tags of the records that no field reads of their own accord (notes,
  // sources ...), and the identifiers that something points to.
  std::vector<std::pair<std::string, std::string>> otherRecords_;
  std::set<std::string> referenced_;
  std::string prefix_;
  // The bytes that began a letter at the end of the last value, which a CONC or CONT line
  // finishes: the letter is decoded whole, at the start of that line's value.
  std::string heldLetter_;
  std::map<int, std::string> memos_;       // the pending record's memo texts by field, without end mark
  std::set<int> fullMemos_;                // memo fields whose limit has been reported for this record
  std::map<int, std::size_t> heldBlanks_;  // by memo field: the blanks its last value ended in
};

}  // namespace tolbrix::gedcom
