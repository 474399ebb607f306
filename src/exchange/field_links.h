// The links between two lists of fields that the linking screen edits: the fields of a file on
// the left, those of a genealogy on the right. Every link stands on both sides, and of its two
// fields at least one has no other link, so a field linked several times is a hub whose
// partners belong to it alone. The rules live here, apart from the screen that draws them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tolbrix::exchange {

// The options of the linking screen.
enum LinkOption : int {
  kLeftOneLink = 1,
  kRightOneLink = 2,
  kLeftTextWithoutLinks = 4,
  kLeftTextWithLinks = 8,
  kLeftTextAlways = 12,
  kRightTextWithoutLinks = 16,
  kRightTextWithLinks = 32,
  kRightTextAlways = 48,
  kExtraKeyEnds = 512,  // the key of common text 32175 ends the screen with LinkingResult::ExtraKey
  kWideLinks = 1024,    // kept for callers that number more than 255 fields; links are never narrow here
};

enum class Side { Left, Right };
inline Side otherSide(Side side) {
  return side == Side::Left ? Side::Right : Side::Left;
}

// One list: its title and header above it, an optional file whose name stands over the header,
// and its lines, item 1 first.
struct LinkList {
  std::string path;
  std::string header;
  std::string title;
  std::vector<std::string> lines;
  int count() const { return static_cast<int>(lines.size()); }
};

// Per item of each side: the items of the other side that it is linked to, in the order in
// which the links were made, and its extra text. Index 0 is unused.
struct LinkTable {
  std::vector<std::vector<int>> links;
  std::vector<std::string> texts;
  explicit LinkTable(int count = 0) : links(static_cast<std::size_t>(count) + 1), texts(links.size()) {}
};

class FieldLinks {
 public:
  FieldLinks(int leftCount, int rightCount, int options);

  LinkTable& side(Side s) { return s == Side::Left ? left_ : right_; }
  const LinkTable& side(Side s) const { return s == Side::Left ? left_ : right_; }
  int count(Side s) const { return static_cast<int>(side(s).links.size()) - 1; }
  const std::vector<int>& linksOf(Side s, int item) const {
    return side(s).links.at(static_cast<std::size_t>(item));
  }
  int linkCount(Side s, int item) const { return static_cast<int>(linksOf(s, item).size()); }
  bool changed() const { return changed_; }
  int options() const { return options_; }

  // Links an item that has none (the origin) to a candidate of the other side; false when the
  // rules refuse it.
  bool link(Side originSide, int origin, int candidate);
  // Removes the one link of an item; false unless it has exactly one.
  bool unlink(Side s, int item);
  void clear();

  // Whether the side's extra-text mode allows a text for the item as it is linked now.
  bool textAllowed(Side s, int item) const;
  bool hasText(Side s, int item) const;
  // On leaving: the texts that the modes do not allow in the final links are emptied.
  void dropDisallowedTexts();

 private:
  int textMode(Side s) const;
  LinkTable left_, right_;
  int options_;
  bool changed_ = false;
};

}  // namespace tolbrix::exchange
