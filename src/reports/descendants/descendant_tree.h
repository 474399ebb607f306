// The descendant tree of one person: every descendant and, when partners are shown, each of
// his partners, laid out in a grid of generation columns and rows as the block chart draws it,
// every person numbered within his generation, and the order in which the walk met them. The
// build asks the genealogy only through a DescendantSource, so it runs without files or screen.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tolbrix::reports::descendants {

using RecordNumber = std::int32_t;
using Row = std::int32_t;  // 1 downward; 0 is no row

inline constexpr int kMostGenerations = 60;

// The flag word of a grid cell.
namespace cell {
inline constexpr std::uint16_t kFirstChild = 0x0001;
inline constexpr std::uint16_t kMiddleChild = 0x0002;
inline constexpr std::uint16_t kLastChild = 0x0004;
inline constexpr std::uint16_t kOnlyChild = kFirstChild | kLastChild;
inline constexpr std::uint16_t kChildBits = 0x0007;
inline constexpr std::uint16_t kMale = 0x0008;  // on a couple's top row: the husband or father
inline constexpr std::uint16_t kRepeated = 0x0010;
inline constexpr std::uint16_t kChildrenFollow = 0x0020;
inline constexpr std::uint16_t kCouple = 0x0040;  // this row and the next form a couple
inline constexpr std::uint16_t kSeveralFamilies = 0x0080;
inline constexpr std::uint16_t kMarriageNumberBits = 0x0700;  // this marriage of the person, 1..7
inline constexpr int kMarriageNumberShift = 8;
inline constexpr std::uint16_t kSiblingLine = 0x0800;
inline constexpr std::uint16_t kLaterSiblingLine = 0x1000;  // the later families of a last child
inline constexpr std::uint16_t kLineBits = kSiblingLine | kLaterSiblingLine;
inline constexpr std::uint16_t kLaterFamily = 0x2000;  // repeats the person, numbered elsewhere
}  // namespace cell

struct TreeCell {
  RecordNumber person = 0;  // 0: no person, perhaps a line passing
  std::uint16_t flags = 0;
  int marriageNumber() const { return (flags & cell::kMarriageNumberBits) >> cell::kMarriageNumberShift; }
};

// A person's numbers in the tree; kept whole, however many persons share a generation.
struct TreeNumber {
  int generation = 0;         // 1..60; 0 is not in the tree
  std::int32_t sequence = 0;  // place among the persons numbered in the generation
  std::int32_t family = 0;    // the family's number among the generation's families; 0 without children
  bool descendant = false;    // placed as a descendant, not only as a partner
};

// BOOMSOORT 1 and 2: job 8 follows a line, job 9 takes every descendant.
enum class DescendantJob : std::int32_t { Line = 8, All = 9 };

// LIJNKEUZE of job 8.
enum class LineRule : std::int32_t {
  Men = 1,               // only through men
  MenAndNamedWomen = 2,  // through men, and through women where the child bears a listed surname
  NamedOnly = 3,         // only children bearing a listed surname
};

struct Marriage {
  RecordNumber relation = 0;
  RecordNumber husband = 0, wife = 0;
  std::int32_t day = 0;  // day number of the civil marriage date; 0 when not a valid date
};

struct Child {
  RecordNumber person = 0;
  RecordNumber father = 0, mother = 0;
  bool male = false;
  std::int32_t day = 0;  // day number of the birth date; 0 when not a valid date
};

// What the walk asks of the genealogy and of the user.
class DescendantSource {
 public:
  virtual ~DescendantSource() = default;
  // The marriage records naming the person as husband or wife, as the relation index holds them.
  virtual std::vector<Marriage> marriagesOf(RecordNumber person) = 0;
  // The persons naming the person as father or mother, with their parents as stored.
  virtual std::vector<Child> childrenOf(RecordNumber person) = 0;
  virtual bool male(RecordNumber person) = 0;
  virtual std::string surnameOf(RecordNumber person) = 0;
  // The first marriage record of exactly this husband and wife; 0 when there is none.
  virtual RecordNumber marriageOfPair(RecordNumber husband, RecordNumber wife) = 0;
  // A person folded away in the chart's viewer.
  virtual bool folded(RecordNumber /*person*/) { return false; }
  // False for a person outside the chosen selection.
  virtual bool selected(RecordNumber /*person*/) { return true; }
  // Polled once per visited person.
  virtual bool cancelRequested() { return false; }
  // A generation's count has changed; `busy` while its persons are being walked.
  virtual void generationCounted(int /*generation*/, std::int32_t /*count*/, bool /*busy*/) {}
};

struct DescendantRules {
  RecordNumber root = 0;
  DescendantJob job = DescendantJob::All;
  LineRule line = LineRule::Men;
  std::string surnames{};              // NAMENLIJST: "|NAME|NAME|", upper case
  bool partners = true;                // TOONPARTNERS 1
  int generations = kMostGenerations;  // MAXGENERATIE before the build; held to 1..60
};

using GenerationCounts = std::array<std::int32_t, kMostGenerations + 1>;

class DescendantTree {
 public:
  // The cell of a generation column and row; an empty cell outside the tree.
  TreeCell at(int generation, Row row) const;
  Row height() const { return height_; }                      // BOOMHOOGTE
  int deepestGeneration() const { return deepest_; }          // MAXGENERATIE after the build
  Row firstRow() const { return firstRow_; }                  // BOOMBEGIN: the root's first family row
  const GenerationCounts& visits() const { return visits_; }  // GENERATIEAANTAL
  std::int64_t visitCount() const;
  // The persons in the order of the walk: a visit positive, a partner placed beside it negative.
  const std::vector<RecordNumber>& walk() const { return walk_; }
  TreeNumber numberOf(RecordNumber person) const;
  bool placed(RecordNumber person) const { return placed_.contains(person); }           // PERSOONMARKERING
  bool descendant(RecordNumber person) const { return descendants_.contains(person); }  // BOOMLEDEN
  // Per generation, how many persons carry a family number (PARTWEEDETELLING).
  std::int32_t familiesIn(int generation) const;

 private:
  friend class DescendantWalk;
  std::array<std::vector<TreeCell>, kMostGenerations + 1> columns_;  // row r at index r - 1
  std::unordered_map<RecordNumber, TreeNumber> numbers_;
  std::unordered_set<RecordNumber> placed_, descendants_;
  std::vector<RecordNumber> walk_;
  GenerationCounts visits_{}, families_{};
  Row height_ = 0, firstRow_ = 0;
  int deepest_ = 0;
};

enum class BuildEnd {
  Built,
  Cancelled,  // Esc during the walk: no tree
  Loop,       // a person is his own descendant
};

struct DescendantOutcome {
  BuildEnd end = BuildEnd::Built;
  DescendantTree tree;
  RecordNumber loopPerson = 0;
};

DescendantOutcome buildDescendantTree(const DescendantRules& rules, DescendantSource& source);

// NAMENLIJST from the surnames as the user typed them, separated by "," or ";".
std::string surnameList(std::string_view typed);
bool surnameListed(std::string_view list, std::string_view surname);

}  // namespace tolbrix::reports::descendants
