#include "reports/ancestors/ancestor_table.h"

#include <algorithm>
#include <limits>

namespace tolbrix::reports {

std::int64_t AncestorTable::occurrenceCount() const {
  std::int64_t total = 0;
  for (int g = 1; g <= deepest_; ++g) total += perGeneration_[static_cast<std::size_t>(g)];
  return total;
}

Position AncestorTable::mainPosition(RecordNumber person) const {
  const auto found = main_.find(person);
  return found == main_.end() ? 0 : found->second;
}

std::uint64_t AncestorTable::number(Position p, std::uint64_t rootNumber) const {
  // The chain to the root is at most 60 links long; walk it down and double back up.
  std::vector<bool> motherLinks;
  for (Position at_ = p; at_ != 0 && at(at_).child != 0; at_ = at(at_).child)
    motherLinks.push_back(at(at_).child < at_);
  std::uint64_t n = rootNumber;
  for (auto link = motherLinks.rbegin(); link != motherLinks.rend(); ++link) n = 2 * n + (*link ? 1 : 0);
  return n;
}

std::vector<Position> AncestorTable::byGeneration(bool oldestFirst) const {
  std::vector<Position> order(occurrences_.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<Position>(i + 1);
  std::stable_sort(order.begin(), order.end(), [this, oldestFirst](Position a, Position b) {
    return oldestFirst ? at(a).generation > at(b).generation : at(a).generation < at(b).generation;
  });
  return order;
}

std::uint64_t highestRootNumber(int deepest) {
  const int spare = kMostGenerations - deepest;
  if (spare >= 31) return std::numeric_limits<std::int32_t>::max();
  return std::uint64_t{1} << std::max(spare, 0);
}

namespace {

// What the walk keeps of a person across both passes.
struct PersonState {
  int firstPassGeneration = 0;  // the lowest generation at which the first pass found him
  bool expanded = false;        // the second pass has walked his ancestors
  int mainGeneration = 0;
};

enum class Reached { AsMother, AsFather };  // the root counts as a father

enum class Pass { First, CollapseSeen, Second };

}  // namespace

class AncestorWalk {
 public:
  AncestorWalk(const AncestorRules& rules, AncestorSource& source)
      : rules_(rules), source_(source), limit_(std::clamp(rules.generations, 1, kMostGenerations)) {}

  BuildOutcome build() {
    BuildOutcome outcome;
    outcome.end = runPass(outcome);
    if (outcome.end == BuildEnd::Built && pass_ == Pass::CollapseSeen && rules_.onceOnly) {
      pass_ = Pass::Second;
      outcome.secondPass = true;
      outcome.end = runPass(outcome);
    }
    if (outcome.end != BuildEnd::Built) {
      outcome.table = {};
      return outcome;
    }
    table_.deepest_ = limit_;
    while (table_.deepest_ > 0 && table_.perGeneration_[static_cast<std::size_t>(table_.deepest_)] == 0)
      --table_.deepest_;
    outcome.table = std::move(table_);
    return outcome;
  }

 private:
  enum class Step { Done, Stop };

  BuildEnd runPass(BuildOutcome& outcome) {
    table_ = {};
    marked_.clear();
    line_.clear();
    end_ = BuildEnd::Built;
    Position rootPosition = 0;
    (void)walk(rules_.root, 1, rootPosition, Reached::AsFather);
    if (end_ == BuildEnd::Loop) outcome.loopPerson = loopPerson_;
    table_.root_ = rootPosition;
    return end_;
  }

  bool descendFirstTime(PersonState& state, int g, bool seen) {
    if (pass_ == Pass::Second) {
      if (state.firstPassGeneration != g || state.expanded) return false;
      state.expanded = true;
      return true;
    }
    return !seen || g < state.mainGeneration;
  }

  bool lineStopsHere(Reached reached, int g) const {
    if (!rules_.line || g <= 1) return false;
    switch (*rules_.line) {
      case LineChoice::Fathers:
        return reached == Reached::AsMother;
      case LineChoice::FathersThenMother:
        return reached == Reached::AsMother && count(g + 1) > 0;
      case LineChoice::Mothers:
        return reached == Reached::AsFather;
    }
    return false;
  }

  std::int32_t count(int g) const { return table_.perGeneration_[static_cast<std::size_t>(g)]; }

  RecordNumber present(RecordNumber parent, int g) {
    if (parent <= 0 || g + 1 > limit_ || !source_.followed(parent)) return 0;
    return parent;
  }

  Step fail(BuildEnd end) {
    end_ = end;
    return Step::Stop;
  }

  Position place(RecordNumber person, int g, bool seen, PersonState& state) {
    if (table_.positions() >= kMostPositions) return 0;
    table_.occurrences_.push_back({person, seen, 0, g});
    const Position q = table_.positions();
    const bool becomesMain = !seen || g < state.mainGeneration;
    if (becomesMain) {
      if (seen) {
        table_.occurrences_[static_cast<std::size_t>(table_.main_[person] - 1)].repeated = true;
        table_.occurrences_.back().repeated = false;
        if (pass_ == Pass::First) pass_ = Pass::CollapseSeen;
      }
      if (pass_ != Pass::Second) {
        state.firstPassGeneration = g;
        state.expanded = false;
      }
      state.mainGeneration = g;
      table_.main_[person] = q;
    }
    return q;
  }

  Step walk(RecordNumber person, int g, Position& own, Reached reached) {
    if (source_.cancelRequested()) return fail(BuildEnd::Cancelled);
    auto& counted = table_.perGeneration_[static_cast<std::size_t>(g)];
    ++counted;
    source_.generationCounted(g, counted, true);
    const bool seen = marked_.contains(person);
    if (seen && std::find(line_.begin(), line_.end(), person) != line_.end()) {
      loopPerson_ = person;
      return fail(BuildEnd::Loop);
    }
    marked_.insert(person);
    PersonState& state = people_[person];
    bool descend = descendFirstTime(state, g, seen);
    if (rules_.repeatInFull) descend = true;
    Parents parents;
    if (descend && !lineStopsHere(reached, g)) parents = source_.parentsOf(person);
    source_.generationCounted(g, counted, false);
    const RecordNumber father = present(parents.father, g);
    const RecordNumber mother = present(parents.mother, g);

    line_.push_back(person);
    Position fatherPosition = 0;
    if (father != 0 && walk(father, g + 1, fatherPosition, Reached::AsFather) == Step::Stop)
      return Step::Stop;
    line_.pop_back();
    own = place(person, g, seen, state);
    if (own == 0) return fail(BuildEnd::TooLarge);
    if (fatherPosition != 0) child(fatherPosition) = own;
    if (mother == 0) return Step::Done;
    line_.push_back(person);
    Position motherPosition = 0;
    if (walk(mother, g + 1, motherPosition, Reached::AsMother) == Step::Stop) return Step::Stop;
    line_.pop_back();
    child(motherPosition) = own;
    return Step::Done;
  }

  Position& child(Position p) { return table_.occurrences_[static_cast<std::size_t>(p - 1)].child; }

  const AncestorRules& rules_;
  AncestorSource& source_;
  const int limit_;
  Pass pass_ = Pass::First;
  AncestorTable table_;
  std::unordered_map<RecordNumber, PersonState> people_;
  std::unordered_set<RecordNumber> marked_;
  std::vector<RecordNumber> line_;
  RecordNumber loopPerson_ = 0;
  BuildEnd end_ = BuildEnd::Built;
};

BuildOutcome buildAncestorTable(const AncestorRules& rules, AncestorSource& source) {
  return AncestorWalk(rules, source).build();
}

}  // namespace tolbrix::reports
