#include "gedcom/import/tag_path_walk.h"

#include <cstring>

namespace tolbrix::gedcom {

std::uint64_t TagPathWalk::keyOf(std::string_view tag) {
  std::uint64_t key = 0;
  if (tag.size() >= sizeof key) {
    std::memcpy(&key, tag.data(), sizeof key);
    return key;
  }
  // Four to seven bytes as two loads that overlap: with the length, they tell the tag apart.
  if (tag.size() >= 4) {
    std::uint32_t front = 0, back = 0;
    std::memcpy(&front, tag.data(), sizeof front);
    std::memcpy(&back, tag.data() + tag.size() - sizeof back, sizeof back);
    return front | std::uint64_t{back} << 32;
  }
  for (const char c : tag) key = key << 8 | static_cast<unsigned char>(c);
  return key;
}

void TagPathWalk::move(int& level, std::string_view tag) {
  if (level < 0) return clear();
  // A continuation keeps the path of the line it continues, and that line's level.
  if (tag == "CONT" || tag == "CONC") {
    jumpedHere_ = false;
    if (!lost_) level = static_cast<int>(depth_) - 1;
    return;
  }
  const auto kept = static_cast<std::size_t>(level);
  if (kept > depth_) return jump(level);
  // A level-0 line without a tag leaves the path empty, with no tag to keep.
  if (kept == 0 && tag.empty()) return clear();
  lost_ = jumpedHere_ = false;
  const std::uint32_t node = child(kept == 0 ? 0 : levels_[kept - 1], tag);
  if (kept == levels_.size())
    levels_.push_back(node);
  else
    levels_[kept] = node;
  depth_ = kept + 1;
  pathMade_ = false;
}

// The path before the jump stays for the lines after it; lines deeper than the jumping line hang
// under it.
void TagPathWalk::jump(int level) {
  jumpedHere_ = !lost_ || level <= jumpLevel_;
  if (jumpedHere_) jumpLevel_ = level;
  lost_ = true;
  pathMade_ = false;
}

// Tags are added behind those met before them, which in most files is the order that the lines
// of a record keep.
std::uint32_t TagPathWalk::child(std::uint32_t parent, std::string_view tag) {
  const std::uint64_t key = keyOf(tag);
  std::uint32_t last = kNone;
  for (std::uint32_t at = nodes_[parent].firstChild; at != kNone; at = nodes_[at].nextSibling) {
    const Node& node = nodes_[at];
    if (node.key == key && node.tag.size() == tag.size() && (tag.size() <= sizeof key || node.tag == tag))
      return at;
    last = at;
  }
  const auto added = static_cast<std::uint32_t>(nodes_.size());
  nodes_.push_back({std::string(tag), key, kNone, kNone, false, std::nullopt});
  (last == kNone ? nodes_[parent].firstChild : nodes_[last].nextSibling) = added;
  return added;
}

const std::string& TagPathWalk::path() const {
  if (!pathMade_) {
    path_.clear();
    for (std::size_t i = 0; i < (lost_ ? 0 : depth_); ++i) {
      if (i > 0) path_ += ' ';
      path_ += nodes_[levels_[i]].tag;
    }
    pathMade_ = true;
  }
  return path_;
}

std::optional<EntryIndex> TagPathWalk::entry() {
  if (empty()) return std::nullopt;
  Node& node = nodes_[levels_[depth_ - 1]];
  if (!node.known) {
    node.entry = table_.lookup(path());
    node.known = true;
  }
  return node.entry;
}

void TagPathWalk::forgetEntries() {
  for (Node& node : nodes_) node.known = false;
}

}  // namespace tolbrix::gedcom
