// The ancestor table of one person: every time the walk reaches an ancestor it gives him a new
// position, in the order father's branch, person, mother's branch, so that positions read
// upward run down a pedigree drawn on its side. A person met again is a repeated occurrence;
// his main occurrence is the one nearest the root. The ancestor numbers follow from the child
// links alone: a father lies below his child's position and doubles its number, a mother lies
// above it and doubles it plus one.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tolbrix::reports {

using RecordNumber = std::int32_t;
using Position = std::int32_t;  // 1 upward; 0 is no position

inline constexpr int kMostGenerations = 60;
// The numbering reads a child position of 24 bits, so a table stops before it outgrows them.
inline constexpr Position kMostPositions = 16'777'215;

// STAMREEKSLIJN: which line an ancestor line follows.
enum class LineChoice : std::int32_t {
  Fathers = 1,            // the fathers' line; their wives are leaves
  FathersThenMother = 2,  // a wife's parents only where her husband's parents are unknown
  Mothers = 3,
};

struct Parents {
  RecordNumber father = 0, mother = 0;  // 0 or below: none
};

// What the walk asks of the genealogy and of the user.
class AncestorSource {
 public:
  virtual ~AncestorSource() = default;
  virtual Parents parentsOf(RecordNumber person) = 0;
  // False for a parent folded away in the chart or outside the chosen selection.
  virtual bool followed(RecordNumber parent) = 0;
  // Polled once per occurrence.
  virtual bool cancelRequested() = 0;
  // A generation's count has changed; `busy` while its persons are being walked.
  virtual void generationCounted(int /*generation*/, std::int32_t /*count*/, bool /*busy*/) {}
};

struct AncestorRules {
  RecordNumber root = 0;
  int generations = kMostGenerations;  // KWGENERATIES; held to 1..60
  bool onceOnly = true;                // VERLIESKEUZE 1: a repeated person's ancestors once
  bool repeatInFull = false;           // the pedigree with VERLIESKEUZE 2
  std::optional<LineChoice> line;      // the ancestor line only
};

struct Occurrence {
  RecordNumber person = 0;
  bool repeated = false;
  Position child = 0;  // 0 for the root
  int generation = 0;
};

using GenerationCounts = std::array<std::int32_t, kMostGenerations + 1>;

class AncestorTable {
 public:
  Position positions() const { return static_cast<Position>(occurrences_.size()); }
  const Occurrence& at(Position p) const { return occurrences_[static_cast<std::size_t>(p - 1)]; }
  Position rootPosition() const { return root_; }
  int deepestGeneration() const { return deepest_; }  // MAXGENERATIE after the build
  const GenerationCounts& perGeneration() const { return perGeneration_; }
  std::int64_t occurrenceCount() const;
  // The ancestors and the root, each counted once however many places he stands at.
  std::int64_t personCount() const { return static_cast<std::int64_t>(main_.size()); }
  bool placed(RecordNumber person) const { return mainPosition(person) != 0; }
  Position mainPosition(RecordNumber person) const;
  // The ancestor number of a position when the root carries `rootNumber`.
  std::uint64_t number(Position p, std::uint64_t rootNumber) const;
  // Every position of each generation in rising order, generations 1 upward or oldest first.
  std::vector<Position> byGeneration(bool oldestFirst) const;

 private:
  friend class AncestorWalk;
  std::vector<Occurrence> occurrences_;
  std::unordered_map<RecordNumber, Position> main_;
  Position root_ = 0;
  int deepest_ = 0;
  GenerationCounts perGeneration_{};
};

enum class BuildEnd {
  Built,
  Cancelled,  // Esc during the walk: no table
  Loop,       // a person is his own ancestor
  TooLarge,   // more positions than the numbering can carry
};

struct BuildOutcome {
  BuildEnd end = BuildEnd::Built;
  AncestorTable table;
  RecordNumber loopPerson = 0;
  bool secondPass = false;  // a repeated person was met nearer the root and the walk ran again
};

BuildOutcome buildAncestorTable(const AncestorRules& rules, AncestorSource& source);

// The highest root number that a table reaching `deepest` generations can number in 64 bits.
std::uint64_t highestRootNumber(int deepest);

}  // namespace tolbrix::reports
