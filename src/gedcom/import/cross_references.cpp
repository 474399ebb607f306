#include "gedcom/import/cross_references.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

namespace tolbrix::gedcom {

void CrossReferences::add(CrossReference reference) {
  references_.push_back(std::move(reference));
  slots_.clear();
  sameId_.clear();
  byPosition_.clear();
}

namespace {

std::size_t hashOf(std::string_view id) {
  return std::hash<std::string_view>{}(id);
}

}  // namespace

CrossReferences::SlotKind CrossReferences::slotKindOf(RecordKind kind) {
  switch (kind) {
    case RecordKind::Person:
      return SlotKind::Person;
    case RecordKind::Family:
      return SlotKind::Family;
    case RecordKind::Other:
      break;
  }
  return SlotKind::Other;
}

// The slots, the links between references of one identifier and the list by position, from one
// walk over the references in the order they came, so that each identifier's first reference of
// a kind is the one that a search by identifier answers. A second record of one identifier and
// kind keeps its own number: sharing the first one's, it would write over that record.
void CrossReferences::finish() {
  slots_.assign(references_.size() + references_.size() / 4 + 1, Slot{});
  sameId_.assign(references_.size(), 0);
  byPosition_.clear();
  byPosition_.reserve(references_.size());
  nextByPosition_ = 0;
  repeated_.clear();
  // The slots lie at random places of a table that outgrows the processor's caches, so the home
  // slots of the references a few places ahead are asked for while this one is placed.
  constexpr std::size_t kAhead = 16;
  std::array<std::size_t, kAhead> homes{};
  const auto askAhead = [&](std::size_t reference) {
    if (reference >= references_.size()) return;
    const std::size_t home = homeOf(references_[reference].id);
    homes[reference % kAhead] = home;
    __builtin_prefetch(&slots_[home], 1);
  };
  for (std::size_t i = 0; i < kAhead; ++i) askAhead(i);
  // By slot, what the walk needs of an identifier met more than once: its last reference so far
  // and its first person's and first family's numbers. Few identifiers are, so they stand apart.
  struct Repeated {
    std::size_t last = 0;
    std::int32_t person = 0, family = 0;
  };
  std::unordered_map<std::size_t, Repeated> repeated;
  const auto firstOfKind = [](Repeated& r, RecordKind kind) -> std::int32_t& {
    return kind == RecordKind::Person ? r.person : r.family;
  };
  for (std::size_t i = 0; i < references_.size(); ++i) {
    const CrossReference& reference = references_[i];
    const std::size_t at = slotFrom(homes[i % kAhead], reference.id);
    askAhead(i + kAhead);
    Slot& slot = slots_[at];
    if (slot.first == 0) {
      place(at, i);
    } else {
      const auto [found, added] = repeated.try_emplace(at);
      Repeated& group = found->second;
      if (added) {
        group.last = slot.first - 1U;
        const CrossReference& head = references_[group.last];
        if (head.kind != RecordKind::Other) firstOfKind(group, head.kind) = head.number;
      }
      sameId_[group.last] = static_cast<std::uint32_t>(i + 1);
      group.last = i;
      if (reference.kind != RecordKind::Other) {
        std::int32_t& first = firstOfKind(group, reference.kind);
        if (first == 0)
          first = reference.number;
        else if (first != reference.number)
          repeated_.push_back({reference.id, reference.kind, first, reference.number});
      }
    }
    if (reference.kind == RecordKind::Other) continue;
    byPosition_.push_back({reference.position, reference.number, reference.kind});
    if (slot.kind == SlotKind::Other) {
      slot.kind = slotKindOf(reference.kind);
      slot.number = reference.number;
    } else if (slot.kind != slotKindOf(reference.kind)) {
      slot.kind = SlotKind::Both;
    }
  }
  // The numbering pass adds the records in file order, so the list is mostly in order already.
  const auto before = [](const Numbered& a, const Numbered& b) { return a.position < b.position; };
  if (!std::is_sorted(byPosition_.begin(), byPosition_.end(), before))
    std::sort(byPosition_.begin(), byPosition_.end(), before);
}

void CrossReferences::place(std::size_t at, std::size_t reference) {
  const std::string& id = references_[reference].id;
  Slot& slot = slots_[at];
  std::copy_n(id.begin(), std::min(id.size(), kKeyBytes), slot.key.begin());
  slot.length = static_cast<std::uint8_t>(std::min(id.size(), kLongestLength));
  slot.first = static_cast<std::uint32_t>(reference + 1);
}

bool CrossReferences::holds(const Slot& slot, std::string_view id) const {
  if (slot.length != std::min(id.size(), kLongestLength) ||
      !std::equal(id.begin(), id.begin() + static_cast<std::ptrdiff_t>(std::min(id.size(), kKeyBytes)),
                  slot.key.begin()))
    return false;
  return id.size() <= kKeyBytes || references_[slot.first - 1].id == id;
}

std::size_t CrossReferences::homeOf(std::string_view id) const {
  return hashOf(id) % slots_.size();
}

std::size_t CrossReferences::slotFrom(std::size_t home, std::string_view id) const {
  std::size_t at = home;
  while (slots_[at].first != 0 && !holds(slots_[at], id)) at = slotAfter(at);
  return at;
}

const CrossReferences::Slot* CrossReferences::slotOf(std::string_view id) const {
  if (slots_.empty()) return nullptr;
  const Slot& slot = slots_[slotFor(id)];
  return slot.first == 0 ? nullptr : &slot;
}

std::optional<std::int32_t> CrossReferences::numberAt(std::size_t position, RecordKind kind) const {
  auto it = byPosition_.begin() + static_cast<std::ptrdiff_t>(std::min(nextByPosition_, byPosition_.size()));
  if (it == byPosition_.end() || it->position != position)
    it = std::lower_bound(byPosition_.begin(), byPosition_.end(), position,
                          [](const Numbered& n, std::size_t at) { return n.position < at; });
  if (it == byPosition_.end() || it->position != position || it->kind != kind) return std::nullopt;
  nextByPosition_ = static_cast<std::size_t>(it - byPosition_.begin()) + 1;
  return it->number;
}

std::optional<std::size_t> CrossReferences::firstOf(std::string_view id) const {
  if (slots_.empty()) {
    const auto it = std::find_if(references_.begin(), references_.end(),
                                 [&](const CrossReference& r) { return r.id == id; });
    if (it == references_.end()) return std::nullopt;
    return static_cast<std::size_t>(it - references_.begin());
  }
  const Slot* slot = slotOf(id);
  if (!slot) return std::nullopt;
  return slot->first - 1U;
}

std::optional<std::int32_t> CrossReferences::numberOf(std::string_view id, RecordKind kind) const {
  if (slots_.empty() || kind == RecordKind::Other) {
    const std::optional<CrossReference> found = find(id, kind);
    if (!found) return std::nullopt;
    return found->number;
  }
  const Slot* slot = slotOf(id);
  if (!slot) return std::nullopt;
  if (slot->kind == SlotKind::Both) return find(id, kind)->number;
  if (slot->kind != slotKindOf(kind)) return std::nullopt;
  return slot->number;
}

std::optional<CrossReference> CrossReferences::find(std::string_view id, RecordKind kind) const {
  const std::optional<std::size_t> first = firstOf(id);
  if (!first) return std::nullopt;
  for (std::size_t i = *first;;) {
    const CrossReference& reference = references_[i];
    if (kind == RecordKind::Other || reference.kind == kind) return reference;
    if (sameId_.empty() || sameId_[i] == 0) return std::nullopt;
    i = sameId_[i] - 1U;
  }
}

std::vector<std::string_view> CrossReferences::idsByNumber(RecordKind kind) const {
  std::vector<std::string_view> ids;
  for (const CrossReference& r : references_) {
    if (r.kind != kind || r.number <= 0) continue;
    const auto at = static_cast<std::size_t>(r.number);
    if (at >= ids.size()) ids.resize(at + 1);
    ids[at] = r.id;
  }
  return ids;
}

}  // namespace tolbrix::gedcom
