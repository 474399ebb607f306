#include "reports/descendants/descendant_tree.h"

#include <algorithm>
#include <limits>
#include <set>
#include <tuple>

#include "base/text/letter_case.h"

namespace tolbrix::reports::descendants {
namespace {

using namespace cell;

// A top row that no family has lowered yet: above every row a tree can have.
constexpr std::int64_t kNoTopRow = std::numeric_limits<std::int64_t>::max();
// Entries without a valid date sort after all dated ones, in the order in which they were found.
constexpr std::int64_t kFirstUndated = 99'999'900;

struct Pair {
  RecordNumber first = 0, second = 0;  // husband or father, wife or mother
  bool complete() const { return first != 0 && second != 0; }
  bool known() const { return first != 0 || second != 0; }
  std::uint64_t key() const {
    return static_cast<std::uint32_t>(first) | static_cast<std::uint64_t>(static_cast<std::uint32_t>(second))
                                                   << 32;
  }
  friend bool operator==(const Pair&, const Pair&) = default;
};

// A marriage or a child of the person being visited; its record becomes 0 once it is placed.
struct FamilyEntry {
  RecordNumber record = 0;
  bool marriage = false;
  bool male = false;
  Pair pair;
  std::int64_t order = 0;  // the day number, or the running number of an undated entry
};

// The order of a person's entries: by date, a marriage before a child on the same date, then
// by the stored bytes of the parents and of the child.
auto sortKey(const FamilyEntry& e) {
  auto bytes = [](RecordNumber n, bool bigEndian) {
    std::array<unsigned char, 4> b{};
    const auto u = static_cast<std::uint32_t>(n);
    for (int i = 0; i < 4; ++i) b[static_cast<std::size_t>(bigEndian ? 3 - i : i)] = (u >> (8 * i)) & 0xFF;
    return b;
  };
  const auto child = e.marriage ? std::array<unsigned char, 4>{} : bytes(e.record, true);
  return std::tuple(e.order, e.marriage ? 'H' : 'K', bytes(e.pair.first, false), bytes(e.pair.second, false),
                    child);
}

struct FamilyList {
  std::vector<FamilyEntry> entries;
  bool anyChildren = false;
};

// One family of the person: a marriage, or children of one pair of parents, or both.
struct Family {
  Pair pair;
  std::vector<std::size_t> children;  // entries to place below the family
};

bool anyLeft(const FamilyList& list) {
  return std::any_of(list.entries.begin(), list.entries.end(),
                     [](const FamilyEntry& e) { return e.record != 0; });
}

}  // namespace

class DescendantWalk {
 public:
  DescendantWalk(const DescendantRules& rules, DescendantSource& source, DescendantTree& tree)
      : rules_(rules), source_(source), tree_(tree) {}

  enum class Visit { Done, Cancelled, Loop };

  Visit visit(RecordNumber person, int generation, std::int64_t& top, std::int64_t& bottom,
              std::uint16_t status) {
    if (source_.cancelRequested()) return Visit::Cancelled;
    count(generation);
    if (tree_.placed(person)) {
      status |= kRepeated;
      if (std::find(line_.begin(), line_.end(), person) != line_.end()) {
        loopPerson_ = person;
        return Visit::Loop;
      }
    }
    tree_.placed_.insert(person);
    tree_.descendants_.insert(person);
    tree_.walk_.push_back(person);

    FamilyList list = familyList(person, generation, status);
    int groups = 0, marriages = 0;
    do {
      const Family family = openFamily(list, status, groups, marriages);
      const Visit placed = placeFamily(person, generation, top, bottom, status, list, family, groups);
      if (placed != Visit::Done) return placed;
    } while (anyLeft(list));
    show(generation, false);
    return Visit::Done;
  }

  RecordNumber loopPerson() const { return loopPerson_; }
  // The results that follow from the whole walk: the first row, the deepest generation reached.
  void finish(std::int64_t top) {
    handOutSequences();
    for (std::size_t g = 0; g <= kMostGenerations; ++g) tree_.families_[g] = familyCounter_[g];
    tree_.firstRow_ = static_cast<Row>(top);
    int deepest = rules_.generations;
    while (deepest > 1 && tree_.visits_[static_cast<std::size_t>(deepest)] == 0) --deepest;
    tree_.deepest_ = deepest;
  }

 private:
  void count(int generation) {
    ++tree_.visits_[static_cast<std::size_t>(generation)];
    show(generation, true);
  }

  void show(int generation, bool busy) {
    source_.generationCounted(generation, tree_.visits_[static_cast<std::size_t>(generation)], busy);
  }

  bool kept(RecordNumber person) { return person > 0 && !source_.folded(person) && source_.selected(person); }

  bool childFollowed(const Child& child, std::uint16_t status) {
    if (rules_.job == DescendantJob::Line) {
      const bool male = status & kMale;
      if (rules_.line == LineRule::Men && !male) return false;
      if (rules_.line != LineRule::Men && (rules_.line == LineRule::NamedOnly || !male) &&
          !surnameListed(rules_.surnames, source_.surnameOf(child.person)))
        return false;
    }
    return kept(child.person);
  }

  FamilyList familyList(RecordNumber person, int generation, std::uint16_t& status) {
    FamilyList list;
    std::int64_t undatedMarriage = kFirstUndated, undatedChild = kFirstUndated;
    if (rules_.partners) {
      std::vector<Marriage> marriages = source_.marriagesOf(person);
      std::erase_if(marriages, [this](const Marriage& m) { return !kept(m.husband) || !kept(m.wife); });
      if (marriages.size() > 1) status |= kSeveralFamilies;
      for (const Marriage& m : marriages)
        list.entries.push_back({.record = m.relation,
                                .marriage = true,
                                .pair = {m.husband, m.wife},
                                .order = m.day > 0 ? m.day : undatedMarriage++});
    }
    if (generation < rules_.generations) {
      for (const Child& c : source_.childrenOf(person)) {
        if (!childFollowed(c, status)) continue;
        Pair parents{kept(c.father) ? c.father : 0, kept(c.mother) ? c.mother : 0};
        if (!rules_.partners) ((status & kMale) ? parents.second : parents.first) = 0;
        list.anyChildren = true;
        list.entries.push_back({.record = c.person,
                                .male = c.male,
                                .pair = parents,
                                .order = c.day > 0 ? c.day : undatedChild++});
      }
    }
    std::stable_sort(list.entries.begin(), list.entries.end(),
                     [](const FamilyEntry& a, const FamilyEntry& b) { return sortKey(a) < sortKey(b); });
    std::set<std::uint64_t> pairs;
    for (const FamilyEntry& e : list.entries)
      if (e.pair.complete()) pairs.insert(e.pair.key());
    if (pairs.size() > 1) status |= kSeveralFamilies;
    return list;
  }

  // Takes the next family from the list: its marriage, whether it was shown before, its children.
  Family openFamily(FamilyList& list, std::uint16_t& status, int& groups, int& marriages) {
    auto& entries = list.entries;
    const auto first =
        std::find_if(entries.begin(), entries.end(), [](const FamilyEntry& e) { return e.record != 0; });
    Family family;
    if (first == entries.end()) return family;  // a person without relatives: a family of his own
    status &= ~(kChildrenFollow | kCouple | kMarriageNumberBits | kLaterFamily);
    family.pair = first->pair;
    auto marriage =
        first->marriage ? first : std::find_if(first + 1, entries.end(), [&](const FamilyEntry& e) {
          return e.record != 0 && e.marriage && e.pair == family.pair;
        });
    RecordNumber relation = 0;
    if (marriage != entries.end()) {
      status |= kCouple;
      ++marriages;
      status = static_cast<std::uint16_t>((status & ~kMarriageNumberBits) |
                                          (std::min(marriages, 7) << kMarriageNumberShift));
      relation = marriage->record;
      marriage->record = 0;
    } else if (family.pair.complete()) {
      status |= kCouple;
    }
    ++groups;
    if (groups > 1 && (status & kLastChild) && (status & kSiblingLine)) status ^= kLineBits;
    if (groups > 1) status |= kRepeated | kLaterFamily;

    const bool shown = shownBefore(family.pair, relation);
    const bool keepShown = rules_.job == DescendantJob::Line && (status & kCouple) && (status & kMale);
    for (auto e = first; e != entries.end(); ++e) {
      if (e->record == 0 || e->marriage || !(e->pair == family.pair)) continue;
      if (shown && !keepShown)
        e->record = 0;
      else
        family.children.push_back(static_cast<std::size_t>(e - entries.begin()));
    }
    return family;
  }

  // Whether the family of this pair was placed before, remembering it when not. A pair without
  // any known parent belongs to the person alone and was never placed.
  bool shownBefore(const Pair& pair, RecordNumber relation) {
    if (!pair.known()) return false;
    if (relation == 0) relation = source_.marriageOfPair(pair.first, pair.second);
    if (relation != 0) return !seenMarriages_.insert(relation).second;
    return !seenPairs_.insert(pair.key()).second;
  }

  Visit placeFamily(RecordNumber person, int g, std::int64_t& top, std::int64_t& bottom,
                    std::uint16_t& status, FamilyList& list, const Family& family, int groups) {
    RecordNumber partner = 0;
    bool partnerBefore = false;
    if (status & kCouple) {
      partner = family.pair.first == person ? family.pair.second : family.pair.first;
      partnerBefore = tree_.placed(partner);
      if (partner != 0) {
        tree_.placed_.insert(partner);
        tree_.walk_.push_back(-partner);
      }
    }
    Row row = 0;
    if (!family.children.empty()) {
      const auto placed = placeChildren(person, g, list, family, row);
      if (placed != Visit::Done) return placed;
      status |= kChildrenFollow;
    } else {
      row = position(g) + 1;
    }
    if ((status & kCouple) && !family.pair.complete()) status &= ~kCouple;

    Row last = row;
    if (status & kCouple) {
      const bool personOnTop = family.pair.first == person;
      partner = personOnTop ? family.pair.second : family.pair.first;
      const Row personRow = personOnTop ? row : row + 1, partnerRow = personOnTop ? row + 1 : row;
      numberPerson(person, g, personRow, status, list.anyChildren);
      const std::uint16_t repeat = partnerBefore ? kRepeated : 0;
      std::uint16_t personFlags = status, partnerFlags = 0;
      if (personOnTop) {
        partnerFlags =
            (status & ~(kChildBits | kMale | kChildrenFollow | kCouple | kLaterFamily | kRepeated)) | repeat;
        if (status & kLastChild) partnerFlags &= ~kLineBits;
      } else {
        personFlags &= ~(kChildrenFollow | kCouple);
        partnerFlags = ((status | kMale) & ~(kChildBits | kLaterFamily | kRepeated)) | repeat;
        if ((status & kFirstChild) && groups <= 1) partnerFlags &= ~kLineBits;
      }
      cellAt(g, personRow) = {person, personFlags};
      cellAt(g, partnerRow) = {partner, partnerFlags};
      if (!partnerBefore) number(partner, g, partnerRow, false, false);
      last = row + 1;
    } else {
      numberPerson(person, g, row, status, list.anyChildren);
      cellAt(g, row) = {person, status};
    }

    position(g) = last;
    if (!((status & kFirstChild) && groups < 2)) drawSiblingLine(g, row, status);
    tree_.height_ = std::max(tree_.height_, last);
    bottom = std::max<std::int64_t>(bottom, last);
    top = std::min<std::int64_t>(top, row);
    return Visit::Done;
  }

  // Places the family's children in the next column and gives the family's row: halfway
  // between its first and its last child.
  Visit placeChildren(RecordNumber person, int g, FamilyList& list, const Family& family, Row& row) {
    const int h = g + 1;
    const auto k = static_cast<Row>(family.children.size());
    const Row half = (k - 1) / 2;
    if (position(h) < position(g) - half)
      position(h) = position(g) - half;
    else
      position(g) = position(h) + half;
    std::int64_t firstTop = 0, lastBottom = 0;
    line_.push_back(person);
    for (Row i = 0; i < k; ++i) {
      FamilyEntry& entry = list.entries[family.children[static_cast<std::size_t>(i)]];
      std::uint16_t childStatus = k == 1       ? kOnlyChild
                                  : i == 0     ? (kSiblingLine | kFirstChild)
                                  : i == k - 1 ? (kSiblingLine | kLastChild)
                                               : (kSiblingLine | kMiddleChild);
      if (entry.male) childStatus |= kMale;
      const RecordNumber child = entry.record;
      entry.record = 0;
      sharedTop_ = kNoTopRow;
      std::int64_t ownBottom = 0;
      show(g, false);
      const Visit visited = visit(child, h, sharedTop_, ownBottom, childStatus);
      if (visited != Visit::Done) return visited;
      show(g, true);
      if (i == 0) firstTop = sharedTop_;
      if (i == k - 1) lastBottom = ownBottom;
    }
    line_.pop_back();
    ++position(h);
    row = static_cast<Row>((firstTop + lastBottom) / 2);
    for (Row r = row; r >= 1; --r) {
      TreeCell& c = cellAt(h, r);
      if (!(c.flags & kLaterSiblingLine)) break;
      c.flags = static_cast<std::uint16_t>((c.flags & ~kLaterSiblingLine) | kSiblingLine);
    }
    return Visit::Done;
  }

  void drawSiblingLine(int g, Row row, std::uint16_t status) {
    for (Row r = row - 1; r >= 1; --r) {
      TreeCell& c = cellAt(g, r);
      if ((c.flags & kChildBits) && (c.flags & kLineBits)) return;
      c.flags |= status & kLineBits;
      if (c.flags & kChildBits) return;
    }
  }

  void numberPerson(RecordNumber person, int g, Row row, std::uint16_t& status, bool anyChildren) {
    if (status & kLaterFamily) return;
    if ((status & kRepeated) && !takeOverNumber(person, status)) return;
    number(person, g, row, anyChildren, true);
  }

  // Sequence numbers are handed out at the end, in the order of numbering, to the numberings
  // that still stand; so a number taken over closes up the generation whatever rows follow.
  void number(RecordNumber person, int g, Row row, bool family, bool descendant) {
    TreeNumber& n = tree_.numbers_[person];
    if (descendant) n.descendant = true;
    if (family) n.family = ++familyCounter_[g];
    n.generation = g;
    numberings_.push_back({person, g, true});
    numbered_[person] = {numberings_.size() - 1, g, row};
  }

  // A person met again who was first placed only as a partner is numbered here instead. False
  // when the earlier place, a descendant's, keeps the number.
  bool takeOverNumber(RecordNumber person, std::uint16_t& status) {
    const auto found = numbered_.find(person);
    if (found == numbered_.end()) return true;
    const NumberedAt& at = found->second;
    TreeCell& earlier = cellAt(at.generation, at.row);
    if (earlier.person == person && !(earlier.flags & (kRepeated | kLaterFamily))) {
      if (earlier.flags & kChildBits) return false;
      earlier.flags |= kRepeated;
      status &= ~kRepeated;
    }
    numberings_[at.numbering].standing = false;
    return true;
  }

  void handOutSequences() {
    std::array<std::int32_t, kMostGenerations + 1> counter{};
    for (const Numbering& n : numberings_)
      if (n.standing) tree_.numbers_[n.person].sequence = ++counter[static_cast<std::size_t>(n.generation)];
  }

  TreeCell& cellAt(int g, Row row) {
    auto& column = tree_.columns_[static_cast<std::size_t>(g)];
    if (static_cast<std::size_t>(row) > column.size()) column.resize(static_cast<std::size_t>(row));
    return column[static_cast<std::size_t>(row - 1)];
  }

  Row& position(int g) { return generationPosition_[g]; }

  const DescendantRules& rules_;
  DescendantSource& source_;
  DescendantTree& tree_;
  std::vector<RecordNumber> line_;
  std::int64_t sharedTop_ = kNoTopRow;
  std::array<Row, kMostGenerations + 2> generationPosition_{};
  std::array<std::int32_t, kMostGenerations + 1> familyCounter_{};
  struct Numbering {
    RecordNumber person;
    int generation;
    bool standing;
  };
  struct NumberedAt {
    std::size_t numbering;
    int generation;
    Row row;
  };
  std::vector<Numbering> numberings_;
  std::unordered_map<RecordNumber, NumberedAt> numbered_;
  std::unordered_set<RecordNumber> seenMarriages_;
  std::unordered_set<std::uint64_t> seenPairs_;
  RecordNumber loopPerson_ = 0;
};

TreeCell DescendantTree::at(int generation, Row row) const {
  if (generation < 1 || generation > kMostGenerations || row < 1) return {};
  const auto& column = columns_[static_cast<std::size_t>(generation)];
  return static_cast<std::size_t>(row) <= column.size() ? column[static_cast<std::size_t>(row - 1)]
                                                        : TreeCell{};
}

std::int64_t DescendantTree::visitCount() const {
  std::int64_t total = 0;
  for (int g = 1; g <= deepest_; ++g) total += visits_[static_cast<std::size_t>(g)];
  return total;
}

TreeNumber DescendantTree::numberOf(RecordNumber person) const {
  const auto found = numbers_.find(person);
  return found == numbers_.end() ? TreeNumber{} : found->second;
}

std::int32_t DescendantTree::familiesIn(int generation) const {
  if (generation < 0 || generation > kMostGenerations) return 0;
  return families_[static_cast<std::size_t>(generation)];
}

namespace {

// The root stands beside a line of his own when he has two or more couples, counted from the
// stored pairs of his marriages and of his children.
std::uint16_t rootStatus(RecordNumber root, DescendantSource& source) {
  std::uint16_t status = source.male(root) ? kMale : 0;
  std::set<std::uint64_t> couples;
  for (const Marriage& m : source.marriagesOf(root)) couples.insert(Pair{m.husband, m.wife}.key());
  for (const Child& c : source.childrenOf(root)) couples.insert(Pair{c.father, c.mother}.key());
  if (couples.size() > 1) status |= kOnlyChild;
  return status;
}

}  // namespace

DescendantOutcome buildDescendantTree(const DescendantRules& given, DescendantSource& source) {
  DescendantRules rules = given;
  rules.generations = std::clamp(rules.generations, 1, kMostGenerations);
  DescendantOutcome outcome;
  DescendantWalk walk(rules, source, outcome.tree);
  std::int64_t top = kNoTopRow, bottom = 0;
  switch (walk.visit(rules.root, 1, top, bottom, rootStatus(rules.root, source))) {
    case DescendantWalk::Visit::Cancelled:
      outcome.end = BuildEnd::Cancelled;
      return outcome;
    case DescendantWalk::Visit::Loop:
      outcome.end = BuildEnd::Loop;
      outcome.loopPerson = walk.loopPerson();
      return outcome;
    case DescendantWalk::Visit::Done:
      break;
  }
  walk.finish(top);
  return outcome;
}

namespace {

std::string_view trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string surnameList(std::string_view typed) {
  std::string list = "|";
  auto add = [&list](std::string_view part) {
    part = trimmed(part);
    if (!part.empty()) list += base::UPCASE(part) + "|";
  };
  char quote = 0;
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    const char c = typed[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '(' || c == '[') {
      ++depth;
    } else if ((c == ')' || c == ']') && depth > 0) {
      --depth;
    } else if ((c == ',' || c == ';') && depth == 0) {
      add(typed.substr(start, i - start));
      start = i + 1;
    }
  }
  add(typed.substr(start));
  return list;
}

bool surnameListed(std::string_view list, std::string_view surname) {
  const std::string name = trimmed(surname).empty() ? std::string{} : base::UPCASE(trimmed(surname));
  return !name.empty() && list.find("|" + name + "|") != std::string_view::npos;
}

}  // namespace tolbrix::reports::descendants
