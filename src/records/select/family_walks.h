// The family walks of the selections: ancestors, descendants, parents, children and partners
// of persons, gathered into sets of person numbers. The walks keep their own stack, so a
// pedigree of any depth costs no call depth, and each person is walked once, so loops in the
// data end. Which walks a family choice runs is a table here too.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/io/swap_array.h"

namespace tolbrix::records {

// Where the walks find relatives. The engine's comes from the index files.
class FamilySource {
 public:
  virtual ~FamilySource() = default;
  virtual std::pair<std::int32_t, std::int32_t> parents(std::int32_t person) = 0;
  virtual std::vector<std::int32_t> children(std::int32_t person) = 0;
  // The other person of each relation that holds the person.
  virtual std::vector<std::int32_t> partners(std::int32_t person) = 0;
};
FamilySource& engineFamily();

// A set of record numbers in a swap array (or a bit string), freed when it goes.
class RecordSet {
 public:
  RecordSet() : handle_(base::MarkNew(bits_)) {}
  ~RecordSet() { base::MarkFree(bits_, handle_); }
  RecordSet(const RecordSet&) = delete;
  RecordSet& operator=(const RecordSet&) = delete;
  bool has(std::int32_t record) const { return record > 0 && base::MarkGet(bits_, handle_, record) != 0; }
  // True when the record was not in the set yet.
  bool add(std::int32_t record);

 private:
  std::string bits_;
  base::ArrayHandle handle_;
};

// The working sets of one selection command.
struct WalkSets {
  RecordSet result, ancestors, descendants, partnersSought, partners, children;
  std::int32_t added = 0;                                   // records the walks added to the result
  bool stopped = false;                                     // Esc was pressed during a walk
  std::function<bool()> escPressed = [] { return false; };  // polled at every step
  std::function<void()> step = [] {};                       // the spinner
};

// The walks; each adds what it finds to the result (and to its own set) and returns at once
// once the walks are stopped.
void walkAncestors(FamilySource& family, WalkSets& sets, std::int32_t person);
void walkDescendants(FamilySource& family, WalkSets& sets, std::int32_t person);
void walkParents(FamilySource& family, WalkSets& sets, std::int32_t person);
void walkPartners(FamilySource& family, WalkSets& sets, std::int32_t person);
void walkChildren(FamilySource& family, WalkSets& sets, std::int32_t person);

// The family of a start person for family choice n (1 to 19); later stages start from the
// listed persons, in their order, that lie in the set the stage names.
void walkFamily(FamilySource& family, WalkSets& sets, int choice, std::int32_t start,
                const std::vector<std::int32_t>& listed);

// The walks of the marked records with their relatives, choice n (the walk bits of the
// choice's table): partners 1, parents 2, children 4, parents of the partners 8, partners of
// the children 16. The marked records themselves are in the result afterwards.
int markedWalkBits(int choice);
void walkMarked(FamilySource& family, WalkSets& sets, int bits, const std::vector<std::int32_t>& marked,
                const std::vector<std::int32_t>& listed);

}  // namespace tolbrix::records
