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

// A slot holds the place of an identifier's first reference plus one in its low half and the
// high half of the identifier's hash in its high half, so that a search passes the slots of
// other identifiers without a look at their references, which lie all over a large table.
constexpr int kPlaceBits = 32;
constexpr std::uint64_t kPlaceMask = (std::uint64_t{1} << kPlaceBits) - 1;

std::uint64_t fingerprintOf(std::size_t hash) {
  return (static_cast<std::uint64_t>(hash) >> kPlaceBits) << kPlaceBits;
}

}  // namespace

void CrossReferences::sort() {
  std::stable_sort(references_.begin(), references_.end(),
                   [](const CrossReference& a, const CrossReference& b) { return a.id < b.id; });
  std::size_t size = 16;
  while (size < 2 * references_.size()) size *= 2;
  slots_.assign(size, 0);
  const std::size_t mask = size - 1;
  for (std::size_t i = 0; i < references_.size(); ++i) {
    if (i > 0 && references_[i].id == references_[i - 1].id) continue;
    const std::size_t hash = hashOf(references_[i].id);
    std::size_t slot = hash & mask;
    while (slots_[slot] != 0) slot = (slot + 1) & mask;
    slots_[slot] = fingerprintOf(hash) | (i + 1);
  }
  listByPosition();
}

void CrossReferences::listByPosition() {
  byPosition_.clear();
  for (std::size_t group = 0; group < references_.size();) {
    std::size_t end = group + 1;
    while (end < references_.size() && references_[end].id == references_[group].id) ++end;
    for (const RecordKind kind : {RecordKind::Person, RecordKind::Family}) {
      std::optional<std::int32_t> answer;
      for (std::size_t i = group; i < end; ++i) {
        if (references_[i].kind != kind) continue;
        if (!answer) answer = references_[i].number;
        byPosition_.push_back({references_[i].position, *answer, kind});
      }
    }
    group = end;
  }
  std::sort(byPosition_.begin(), byPosition_.end(),
            [](const Numbered& a, const Numbered& b) { return a.position < b.position; });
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
  const std::size_t mask = slots_.size() - 1;
  const std::size_t hash = hashOf(id);
  const std::uint64_t fingerprint = fingerprintOf(hash);
  for (std::size_t slot = hash & mask; slots_[slot] != 0; slot = (slot + 1) & mask) {
    if ((slots_[slot] & ~kPlaceMask) != fingerprint) continue;
    const auto at = static_cast<std::size_t>((slots_[slot] & kPlaceMask) - 1);
    if (references_[at].id == id) return at;
  }
  return std::nullopt;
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
