#include "reports/descendants/descendant_runs.h"

#include <unordered_set>

namespace tolbrix::reports::descendants {
namespace {

// Every cell that holds a person, column by column and each column from the top.
template <typename Visit>
void eachPersonCell(const DescendantTree& tree, Visit visit) {
  for (int g = 1; g <= tree.deepestGeneration(); ++g)
    for (Row r = 1; r <= tree.height(); ++r)
      if (const TreeCell c = tree.at(g, r); c.person != 0) visit(c);
}

}  // namespace

std::vector<RecordNumber> selectionOf(const DescendantTree& tree, DescendantOrder order,
                                      const std::vector<RecordNumber>& sortIndex) {
  std::vector<RecordNumber> out;
  switch (order) {
    case DescendantOrder::ByGeneration:
      eachPersonCell(tree, [&out](const TreeCell& c) {
        if (!(c.flags & (cell::kRepeated | cell::kLaterFamily))) out.push_back(c.person);
      });
      break;
    case DescendantOrder::WalkOrder: {
      std::unordered_set<RecordNumber> listed;
      for (const RecordNumber n : tree.walk()) {
        if (n > 0) {
          out.push_back(n);
          listed.insert(n);
        } else if (!tree.descendant(-n) && listed.insert(-n).second) {
          out.push_back(-n);
        }
      }
      break;
    }
    case DescendantOrder::SortIndex:
      for (const RecordNumber n : sortIndex)
        if (tree.placed(n)) out.push_back(n);
      break;
  }
  return out;
}

std::vector<RunEntry> runListOf(const DescendantTree& tree, DescendantOrder order, RecordNumber root,
                                const std::vector<RecordNumber>& selection) {
  std::vector<RunEntry> out;
  switch (order) {
    case DescendantOrder::ByGeneration:
      eachPersonCell(tree, [&](const TreeCell& c) {
        if (c.flags & cell::kLaterFamily) return;
        std::int32_t flags = (c.flags & cell::kRepeated) ? kRunRepeated : 0;
        if (!(c.flags & cell::kChildBits) && c.person != root) flags |= kRunPartner;
        out.push_back({c.person, flags});
      });
      break;
    case DescendantOrder::WalkOrder: {
      std::unordered_set<RecordNumber> listed;
      for (const RecordNumber n : tree.walk()) {
        if (n > 0) {
          out.push_back({n, listed.insert(n).second ? 0 : kRunRepeated});
          continue;
        }
        // A partner who is a descendant is listed as such where the walk visits him.
        const bool shownElsewhere = tree.descendant(-n) || listed.contains(-n);
        if (!shownElsewhere) listed.insert(-n);
        out.push_back({-n, kRunPartner | (shownElsewhere ? kRunRepeated : 0)});
      }
      break;
    }
    case DescendantOrder::SortIndex:
      for (const RecordNumber n : selection) out.push_back({n, tree.descendant(n) ? 0 : kRunPartner});
      break;
  }
  return out;
}

}  // namespace tolbrix::reports::descendants
