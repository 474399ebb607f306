// When a pointer index read at a table's opening builds its reverse lists. A browse searches
// them at its first family view, so an opening builds them at once; a transfer opens each of
// its two genealogies several times over (for its maps, for the duplicate search, for the
// copy of each table) and searches few of them, so while it runs they wait for the first search.
#pragma once

namespace tolbrix::engine {

// While one lives, an index loaded builds its reverse lists at its first search.
class ReverseListsAtFirstSearch {
 public:
  ReverseListsAtFirstSearch();
  ~ReverseListsAtFirstSearch();
  ReverseListsAtFirstSearch(const ReverseListsAtFirstSearch&) = delete;
  ReverseListsAtFirstSearch& operator=(const ReverseListsAtFirstSearch&) = delete;
};

}  // namespace tolbrix::engine
