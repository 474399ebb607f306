#include "gedcom/import/cross_references.h"

#include <algorithm>

namespace tolbrix::gedcom {

void CrossReferences::add(CrossReference reference) {
  references_.push_back(std::move(reference));
}

void CrossReferences::sort() {
  std::stable_sort(references_.begin(), references_.end(),
                   [](const CrossReference& a, const CrossReference& b) { return a.id < b.id; });
}

std::optional<CrossReference> CrossReferences::find(std::string_view id, RecordKind kind) const {
  auto it = std::lower_bound(references_.begin(), references_.end(), id,
                             [](const CrossReference& r, std::string_view key) { return r.id < key; });
  for (; it != references_.end() && it->id == id; ++it)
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
