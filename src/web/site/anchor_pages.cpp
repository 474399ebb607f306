#include "web/site/anchor_pages.h"

#include <algorithm>

namespace tolbrix::web::site {
namespace {

constexpr std::string_view kPersonAnchor = "BM";
// Beyond this a number is kept by name, so that no odd anchor makes the table huge.
constexpr std::size_t kLargestTableRecord = std::size_t{1} << 24;
constexpr std::size_t kMostDigits = 8;
constexpr std::size_t kBitsAWord = 64;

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
  if (sealed_) unseal();
  if (*record >= byRecord_.size()) byRecord_.resize(*record + 1, 0);
  if (byRecord_[*record] == 0) byRecord_[*record] = page + 1;
}

void AnchorPages::seal() {
  if (sealed_) return;
  std::int32_t last = 0;  // the page + 1 of the record before
  for (const std::int32_t page : byRecord_) {
    if (page == 0) continue;
    if (page < last) return;  // a person on an earlier page than one before him
    last = page;
  }
  anchored_.assign((byRecord_.size() + kBitsAWord - 1) / kBitsAWord, 0);
  last = 0;
  for (std::size_t record = 0; record < byRecord_.size(); ++record) {
    const std::int32_t page = byRecord_[record];
    if (page == 0) continue;
    anchored_[record / kBitsAWord] |= std::uint64_t{1} << (record % kBitsAWord);
    if (page == last) continue;
    runStarts_.push_back(record);
    runPages_.push_back(page - 1);
    last = page;
  }
  byRecord_ = {};
  runOfWord_.resize(anchored_.size());
  std::uint32_t run = 0;
  for (std::size_t word = 0; word < anchored_.size(); ++word) {
    while (run + 1 < runStarts_.size() && runStarts_[run + 1] <= word * kBitsAWord) ++run;
    runOfWord_[word] = run;
  }
  sealed_ = true;
}

void AnchorPages::unseal() {
  byRecord_.assign(anchored_.size() * kBitsAWord, 0);
  for (std::size_t record = 0; record < byRecord_.size(); ++record)
    if (const std::int32_t page = pageOfRecord(record); page >= 0) byRecord_[record] = page + 1;
  anchored_.clear();
  runStarts_.clear();
  runPages_.clear();
  runOfWord_.clear();
  sealed_ = false;
}

// The page of a person's anchor; -1 when he has none.
std::int32_t AnchorPages::pageOfRecord(std::size_t record) const {
  if (!sealed_) return record < byRecord_.size() && byRecord_[record] != 0 ? byRecord_[record] - 1 : -1;
  if (record / kBitsAWord >= anchored_.size() ||
      !(anchored_[record / kBitsAWord] >> (record % kBitsAWord) & 1))
    return -1;
  std::size_t run = runOfWord_[record / kBitsAWord];
  while (run + 1 < runStarts_.size() && runStarts_[run + 1] <= record) ++run;
  return runPages_[run];
}

std::int32_t AnchorPages::pageOf(std::string_view name) const {
  if (const auto record = recordOf(name)) return std::max(pageOfRecord(*record), 0);
  const auto found = byName_.find(std::string(name));
  return found == byName_.end() ? 0 : found->second;
}

std::int32_t AnchorPages::pageOfPerson(std::int32_t record) const {
  if (record > 0 && static_cast<std::size_t>(record) < kLargestTableRecord)
    return std::max(pageOfRecord(static_cast<std::size_t>(record)), 0);
  return pageOf(std::string(kPersonAnchor) + std::to_string(record));
}

void AnchorPages::clear() {
  byRecord_.clear();
  anchored_.clear();
  runStarts_.clear();
  runPages_.clear();
  runOfWord_.clear();
  sealed_ = false;
  byName_.clear();
}

}  // namespace tolbrix::web::site
