#include "gedcom/import/cross_references.h"

#include <algorithm>
#include <functional>

namespace tolbrix::gedcom {

void CrossReferences::add(CrossReference reference) {
  references_.push_back(std::move(reference));
  slots_.clear();
  byPosition_.clear();
}

namespace {

std::size_t hashOf(std::string_view id) {
  return std::hash<std::string_view>{}(id);
}

}  // namespace

void CrossReferences::sort() {
  std::stable_sort(references_.begin(), references_.end(),
                   [](const CrossReference& a, const CrossReference& b) { return a.id < b.id; });
  index();
}

// The slots and the list by position, from one walk over the identifiers' groups.
void CrossReferences::index() {
  std::size_t identifiers = 0;
  for (std::size_t i = 0; i < references_.size(); ++i)
    if (i == 0 || references_[i].id != references_[i - 1].id) ++identifiers;
  slots_.assign(identifiers + identifiers / 4 + 1, Slot{});
  byPosition_.clear();
  for (std::size_t group = 0; group < references_.size();) {
    std::size_t end = group + 1;
    while (end < references_.size() && references_[end].id == references_[group].id) ++end;
    std::int32_t answers[2] = {0, 0};
    for (const RecordKind kind : {RecordKind::Person, RecordKind::Family}) {
      std::int32_t& answer = answers[kind == RecordKind::Person ? 0 : 1];
      for (std::size_t i = group; i < end; ++i) {
        if (references_[i].kind != kind) continue;
        if (answer == 0) answer = references_[i].number;
        byPosition_.push_back({references_[i].position, answer, kind});
      }
    }
    place(group, answers[0], answers[1]);
    group = end;
  }
  std::sort(byPosition_.begin(), byPosition_.end(),
            [](const Numbered& a, const Numbered& b) { return a.position < b.position; });
}

void CrossReferences::place(std::size_t group, std::int32_t person, std::int32_t family) {
  const std::string& id = references_[group].id;
  std::size_t at = hashOf(id) % slots_.size();
  while (slots_[at].first != 0) at = slotAfter(at);
  Slot& slot = slots_[at];
  std::copy_n(id.begin(), std::min(id.size(), kKeyBytes), slot.key.begin());
  slot.length = static_cast<std::uint8_t>(std::min(id.size(), kLongestLength));
  slot.first = static_cast<std::uint32_t>(group + 1);
  slot.kind = person != 0 && family != 0 ? SlotKind::Both
              : person != 0              ? SlotKind::Person
              : family != 0              ? SlotKind::Family
                                         : SlotKind::Other;
  slot.number = person != 0 ? person : family;
}

bool CrossReferences::holds(const Slot& slot, std::string_view id) const {
  if (slot.length != std::min(id.size(), kLongestLength) ||
      !std::equal(id.begin(), id.begin() + static_cast<std::ptrdiff_t>(std::min(id.size(), kKeyBytes)),
                  slot.key.begin()))
    return false;
  return id.size() <= kKeyBytes || references_[slot.first - 1].id == id;
}

const CrossReferences::Slot* CrossReferences::slotOf(std::string_view id) const {
  if (slots_.empty()) return nullptr;
  for (std::size_t at = hashOf(id) % slots_.size(); slots_[at].first != 0; at = slotAfter(at))
    if (holds(slots_[at], id)) return &slots_[at];
  return nullptr;
}

std::optional<std::int32_t> CrossReferences::numberAt(std::size_t position, RecordKind kind) const {
  const auto it = std::lower_bound(byPosition_.begin(), byPosition_.end(), position,
                                   [](const Numbered& n, std::size_t at) { return n.position < at; });
  if (it == byPosition_.end() || it->position != position || it->kind != kind) return std::nullopt;
  return it->number;
}

std::optional<std::size_t> CrossReferences::firstOf(std::string_view id) const {
  if (slots_.empty()) {
    const auto it =
        std::lower_bound(references_.begin(), references_.end(), id,
                         [](const CrossReference& r, std::string_view key) { return r.id < key; });
    if (it == references_.end() || it->id != id) return std::nullopt;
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
  const SlotKind wanted = kind == RecordKind::Person ? SlotKind::Person : SlotKind::Family;
  if (slot->kind != wanted) return std::nullopt;
  return slot->number;
}

std::optional<CrossReference> CrossReferences::find(std::string_view id, RecordKind kind) const {
  const std::optional<std::size_t> first = firstOf(id);
  if (!first) return std::nullopt;
  for (auto it = references_.begin() + static_cast<std::ptrdiff_t>(*first);
       it != references_.end() && it->id == id; ++it)
    if (kind == RecordKind::Other || it->kind == kind) return *it;
  return std::nullopt;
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
