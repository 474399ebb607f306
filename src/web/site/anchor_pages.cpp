#include "web/site/anchor_pages.h"

namespace tolbrix::web::site {
namespace {

constexpr std::string_view kPersonAnchor = "BM";
// Beyond this a number is kept by name, so that no odd anchor makes the table huge.
constexpr std::size_t kLargestTableRecord = std::size_t{1} << 24;
constexpr std::size_t kMostDigits = 8;

}  // namespace

std::optional<std::size_t> AnchorPages::recordOf(std::string_view name) {
  if (!name.starts_with(kPersonAnchor)) return std::nullopt;
  const std::string_view digits = name.substr(kPersonAnchor.size());
  if (digits.empty() || digits.size() > kMostDigits || digits.front() == '0') return std::nullopt;
  std::size_t record = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    record = record * 10 + static_cast<std::size_t>(c - '0');
  }
  if (record >= kLargestTableRecord) return std::nullopt;
  return record;
}

void AnchorPages::add(std::string_view name, std::int32_t page) {
  const auto record = recordOf(name);
  if (!record) {
    byName_.try_emplace(std::string(name), page);
    return;
  }
  if (*record >= byRecord_.size()) byRecord_.resize(*record + 1, 0);
  if (byRecord_[*record] == 0) byRecord_[*record] = page + 1;
}

std::int32_t AnchorPages::pageOf(std::string_view name) const {
  if (const auto record = recordOf(name))
    return *record < byRecord_.size() && byRecord_[*record] != 0 ? byRecord_[*record] - 1 : 0;
  const auto found = byName_.find(std::string(name));
  return found == byName_.end() ? 0 : found->second;
}

void AnchorPages::clear() {
  byRecord_.clear();
  byName_.clear();
}

}  // namespace tolbrix::web::site
