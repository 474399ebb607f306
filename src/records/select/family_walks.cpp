#include "records/select/family_walks.h"

#include "engine/model.h"
#include "engine/relations/index_file.h"
#include "engine/relations/relative_search.h"

namespace tolbrix::records {
namespace {

enum WalkBit : int {
  kPartners = 1,
  kParents = 2,
  kChildren = 4,
  kParentsOfPartners = 8,
  kPartnersOfChildren = 16
};

struct MarkedChoice {
  int choice;
  int bits;
};
constexpr MarkedChoice kMarkedChoices[] = {
    {1, kPartners},
    {2, kParents},
    {3, kPartners | kParents},
    {4, kChildren},
    {6, kPartners | kChildren},
    {7, kPartners | kParents | kChildren | kParentsOfPartners},
    {8, kPartners | kChildren | kPartnersOfChildren},
    {9, kPartners | kParents | kChildren | kParentsOfPartners | kPartnersOfChildren},
};

class IndexFamily final : public FamilySource {
 public:
  std::pair<std::int32_t, std::int32_t> parents(std::int32_t person) override {
    const auto pair = engine::IndexFileGet(engine::BESTAND.TABELPERSONEN, person);
    return {pair.first, pair.second};
  }
  std::vector<std::int32_t> children(std::int32_t person) override {
    return engine::RelatieZoek(engine::BESTAND.TABELPERSONEN, person, 0, engine::kEitherPointer).records;
  }
  std::vector<std::int32_t> partners(std::int32_t person) override {
    std::vector<std::int32_t> found;
    const int relations = engine::BESTAND.TABELHUWELIJKEN;
    if (relations == 0) return found;
    for (const auto relation : engine::RelatieZoek(relations, person, 0, engine::kEitherPointer).records) {
      const auto pair = engine::IndexFileGet(relations, relation);
      found.push_back(pair.first == person ? pair.second : pair.first);
    }
    return found;
  }
};

// One step of a walk: Esc stops every walk; the spinner turns.
bool stepOn(WalkSets& sets) {
  if (sets.escPressed()) sets.stopped = true;
  if (sets.stopped) return false;
  sets.step();
  return true;
}

void addFound(WalkSets& sets, std::int32_t record) {
  if (record > 0 && sets.result.add(record)) ++sets.added;
}

// Each relative is added and put in its own set; Esc between them stops the walk.
void addEach(WalkSets& sets, const std::vector<std::int32_t>& relatives, RecordSet& into) {
  for (const auto relative : relatives) {
    if (sets.escPressed()) sets.stopped = true;
    if (sets.stopped) return;
    addFound(sets, relative);
    (void)into.add(relative);
  }
}

// A depth-first walk over one relation (parents or children) with its own stack: each person
// is put in its own set and the result once, then its relatives not in the set yet follow.
template <typename Next>
void walkClosure(WalkSets& sets, RecordSet& walked, std::int32_t person, Next next) {
  std::vector<std::int32_t> stack{person};
  while (!stack.empty()) {
    const std::int32_t p = stack.back();
    stack.pop_back();
    if (p <= 0 || walked.has(p) || !stepOn(sets)) continue;
    (void)walked.add(p);
    addFound(sets, p);
    const std::vector<std::int32_t> relatives = next(p);
    for (auto r = relatives.rbegin(); r != relatives.rend(); ++r)
      if (*r > 0 && !walked.has(*r)) stack.push_back(*r);
  }
}

template <typename Each>
void fromListed(WalkSets& sets, const std::vector<std::int32_t>& listed, const RecordSet& in, Each each) {
  for (const auto person : listed) {
    if (sets.stopped) return;
    if (in.has(person)) each(person);
  }
}

}  // namespace

FamilySource& engineFamily() {
  static IndexFamily family;
  return family;
}

bool RecordSet::add(std::int32_t record) {
  if (record <= 0 || has(record)) return false;
  base::MarkSet(bits_, handle_, record, -1);
  return true;
}

void walkAncestors(FamilySource& family, WalkSets& sets, std::int32_t person) {
  walkClosure(sets, sets.ancestors, person, [&family](std::int32_t p) {
    const auto [father, mother] = family.parents(p);
    return std::vector<std::int32_t>{father, mother};
  });
}

void walkDescendants(FamilySource& family, WalkSets& sets, std::int32_t person) {
  walkClosure(sets, sets.descendants, person, [&family](std::int32_t p) { return family.children(p); });
}

void walkParents(FamilySource& family, WalkSets& sets, std::int32_t person) {
  if (!stepOn(sets)) return;
  const auto [father, mother] = family.parents(person);
  addFound(sets, father);
  addFound(sets, mother);
}

void walkPartners(FamilySource& family, WalkSets& sets, std::int32_t person) {
  if (!stepOn(sets)) return;
  (void)sets.partnersSought.add(person);
  addFound(sets, person);
  addEach(sets, family.partners(person), sets.partners);
}

void walkChildren(FamilySource& family, WalkSets& sets, std::int32_t person) {
  if (!stepOn(sets)) return;
  addEach(sets, family.children(person), sets.children);
}

void walkFamily(FamilySource& family, WalkSets& sets, int choice, std::int32_t start,
                const std::vector<std::int32_t>& listed) {
  const auto children = [&](std::int32_t p) { walkChildren(family, sets, p); };
  const auto partners = [&](std::int32_t p) { walkPartners(family, sets, p); };
  const auto parents = [&](std::int32_t p) { walkParents(family, sets, p); };
  const auto descendants = [&](std::int32_t p) { walkDescendants(family, sets, p); };
  switch (choice) {
    case 1:
    case 2:
    case 3:
    case 4:
      walkAncestors(family, sets, start);
      if (choice >= 2) fromListed(sets, listed, sets.ancestors, children);
      if (choice >= 3) fromListed(sets, listed, sets.children, partners);
      if (choice >= 4) fromListed(sets, listed, sets.partners, parents);
      break;
    case 6:
    case 7:
    case 8:
      walkDescendants(family, sets, start);
      if (choice >= 7) fromListed(sets, listed, sets.descendants, partners);
      if (choice >= 8) fromListed(sets, listed, sets.partners, parents);
      break;
    case 10:
    case 11:
    case 12:
      walkAncestors(family, sets, start);
      fromListed(sets, listed, sets.ancestors, descendants);
      if (choice >= 11) {
        for (const auto person : listed) {
          if (sets.stopped) break;
          if (sets.descendants.has(person) || sets.ancestors.has(person)) partners(person);
        }
      }
      if (choice >= 12) fromListed(sets, listed, sets.partners, parents);
      break;
    case 14:
      walkAncestors(family, sets, start);
      for (;;) {
        const std::int32_t before = sets.added;
        for (const auto person : listed) {
          if (sets.stopped) break;
          if (!sets.result.has(person)) continue;
          if (!sets.ancestors.has(person)) walkAncestors(family, sets, person);
          if (!sets.descendants.has(person)) descendants(person);
          if (!sets.partnersSought.has(person)) partners(person);
        }
        if (sets.added == before || sets.stopped) break;
      }
      break;
    case 16:
    case 17:
    case 18:
    case 19:
      partners(start);
      children(start);
      if (choice == 17 || choice == 19) {
        parents(start);
        fromListed(sets, listed, sets.partners, parents);
      }
      if (choice >= 18) fromListed(sets, listed, sets.children, partners);
      break;
    default:
      break;
  }
}

int markedWalkBits(int choice) {
  for (const auto& entry : kMarkedChoices)
    if (entry.choice == choice) return entry.bits;
  return 0;
}

void walkMarked(FamilySource& family, WalkSets& sets, int bits, const std::vector<std::int32_t>& marked,
                const std::vector<std::int32_t>& listed) {
  for (const auto person : marked) {
    (void)sets.result.add(person);
    if ((bits & kPartners) != 0) walkPartners(family, sets, person);
    if ((bits & kParents) != 0) walkParents(family, sets, person);
    if ((bits & kChildren) != 0) walkChildren(family, sets, person);
  }
  if ((bits & kParentsOfPartners) != 0)
    fromListed(sets, listed, sets.partners, [&](std::int32_t p) { walkParents(family, sets, p); });
  if ((bits & kPartnersOfChildren) != 0)
    fromListed(sets, listed, sets.children, [&](std::int32_t p) { walkPartners(family, sets, p); });
}

}  // namespace tolbrix::records
