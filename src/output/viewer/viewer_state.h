// What the text viewer shows, apart from the screen: a ring of lines around the text rows, the
// first column shown, the line-end marker, and the search with the hit waiting to be marked.
// Row 0 is the line before the screen, rows 1 to height - 2 the text rows (screen rows 2 to
// height - 1) and row height - 1 the line after the screen; rows -1 and height are the same slots
// as rows height - 1 and 0.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "output/viewer/viewer_file.h"

namespace tolbrix::output {

enum class SearchDirection { Forward, Backward };

struct SearchHit {
  int row = 0;              // the text row it is marked on
  FilePosition column = 0;  // of its first character in the line
  std::size_t length = 0;
};

class ViewerState {
 public:
  ViewerState(ViewerFile& file, int height);

  int height() const { return height_; }
  int textRows() const { return height_ - 2; }
  const ViewerLine& row(int r) const { return slots_[slotOf(r)]; }
  int topSlot() const { return topSlot_; }
  const ViewerLine& slot(int s) const { return slots_[s]; }
  FilePosition fileSize() const { return file_.size(); }

  // Shows the line that starts at position on text row r, and lines around it.
  void fill(FilePosition position, int r);
  bool lineAfterScreen() const;  // the line after the screen lies within the file
  bool lineBeforeScreen() const { return row(0).start > 0; }

  // The moves; each returns whether the text rows changed.
  bool down();
  bool up();
  bool pageDown();
  bool pageUp();
  bool toStart();
  bool toEnd();
  void scrollTo(FilePosition column) { column_ = std::max<FilePosition>(column, 1); }
  void scrollBy(FilePosition columns) { scrollTo(column_ + columns); }
  void scrollToLongest();
  FilePosition column() const { return column_; }
  void toggleMarker() {
    marker_ = !marker_;
    redrawAll_ = true;
  }
  bool marker() const { return marker_; }
  // The height switch: the same top line on row 1 at the new height.
  void setHeight(int height);

  // The status figures: the shares of the file before the top row and before the line after
  // the screen.
  int topPercent() const;
  int bottomPercent() const;

  bool redrawAll() const { return redrawAll_; }
  void drawn() { redrawAll_ = false; }

  // The search starts follow the top row after a move.
  void searchFromTop();
  // Looks for the text (upper case) from the next start in the direction; on a hit the line that
  // holds it comes to the middle (a page break: the line after it to the top), the next starts
  // move past it and, unless it is a page break, the hit waits to be marked.
  bool search(const std::string& upperText, SearchDirection direction,
              const ViewerFile::SearchProgress& progress);
  std::optional<SearchHit> takeHit();
  const std::optional<SearchHit>& waitingHit() const { return hit_; }
  FilePosition nextForward() const { return nextForward_; }
  FilePosition nextBackward() const { return nextBackward_; }

 private:
  int slotOf(int r) const;
  ViewerLine& at(int r) { return slots_[slotOf(r)]; }
  void readForwardInto(int r, FilePosition position);
  bool readBackwardInto(int r);  // the line before row r + 1; false when there is none
  void moveHit(int rows);

  ViewerFile& file_;
  int height_;
  std::vector<ViewerLine> slots_;
  int topSlot_ = 0;
  FilePosition column_ = 1;
  bool marker_ = false;
  bool redrawAll_ = true;
  FilePosition nextForward_ = 0;
  FilePosition nextBackward_ = 0;
  std::optional<SearchHit> hit_;
};

}  // namespace tolbrix::output
