// The tag path of the lines of a pass, moved on from line to line, with what the tag table
// answers for it. Every path met is a node under the path one level up, so that a line finds its
// path among the few tags met under its superior's, and the table is asked for a path once, when
// it is first met, instead of hashing the whole path again at every line.
//
// A line more than one level below the line before it belongs to nothing: it and the lines below
// it have no path, and the next line of a level that fits the path before the jump goes on from
// there, so that one stray line costs only itself and what hangs under it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gedcom/import/tag_table.h"

namespace tolbrix::gedcom {

class TagPathWalk {
 public:
  explicit TagPathWalk(const TagPathTable& table) : table_(table) {}

  // Moves the path on to a line of that level and upper-case tag; a continuation line takes the
  // level of the line that it continues.
  void move(int& level, std::string_view tag);
  const std::string& path() const;
  bool empty() const { return depth_ == 0 || lost_; }
  // The line just moved to jumps more than one level down, and no other such line holds it.
  bool jumped() const { return jumpedHere_; }
  // What the table's lookup answers for the path; nothing for the empty path.
  std::optional<EntryIndex> entry();
  // The table has changed: every path is to be looked up again.
  void forgetEntries();

 private:
  static constexpr std::uint32_t kNone = UINT32_MAX;
  // A tag's first eight bytes as one number, for a comparison that most tags need no more than.
  static std::uint64_t keyOf(std::string_view tag);
  struct Node {
    std::string tag;
    std::uint64_t key = 0;
    std::uint32_t firstChild = kNone;
    std::uint32_t nextSibling = kNone;
    bool known = false;
    std::optional<EntryIndex> entry;
  };

  void clear() {
    depth_ = 0;
    lost_ = jumpedHere_ = false;
    pathMade_ = false;
  }
  void jump(int level);
  std::uint32_t child(std::uint32_t parent, std::string_view tag);

  const TagPathTable& table_;
  std::vector<Node> nodes_{Node{}};  // the first stands for the empty path
  // The node of each tag of the path, level 0 first; those from depth_ on are left over from
  // deeper paths before.
  std::vector<std::uint32_t> levels_;
  std::size_t depth_ = 0;
  // Set from a jump of level on, until a line fits the path again.
  bool lost_ = false;
  bool jumpedHere_ = false;
  int jumpLevel_ = 0;
  // The path's text, made when it is asked for.
  mutable std::string path_;
  mutable bool pathMade_ = true;
};

}  // namespace tolbrix::gedcom
