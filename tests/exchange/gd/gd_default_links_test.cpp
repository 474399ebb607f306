#include "exchange/gd/gd_default_links.h"

#include <gtest/gtest.h>

namespace tolbrix::exchange::gd {
namespace {

TEST(GdDefaultLinks, ItemsGoToTheFieldTheyNameUnlessItIsLeftOut) {
  // Fields 1..6, of which 1 (record number) and 4, 5 (father, mother) are not targets.
  const int excluded[] = {1, 4, 5};
  const int itemFields[] = {2, 3, 0, 4, 2, -6, 6, 99};  // item 3 names nothing, item 6 a relation field
  const auto links = importDefaultLinks(itemFields, 6, excluded, LinkTable::Persons);
  EXPECT_EQ(links, (std::vector<std::string>{std::string{1, 5}, std::string{2}, std::string{7}}));

  const int relationFields[] = {-2, 3, -1};
  EXPECT_EQ(importDefaultLinks(relationFields, 3, std::span<const int>(excluded, 1), LinkTable::Relations),
            (std::vector<std::string>{std::string{1}, ""}));
}

TEST(GdDefaultLinks, TheExportLinksEachItemToTheFieldItNames) {
  const int itemFields[] = {123, 0, -4, 300};
  EXPECT_EQ(exportStandardLinks(itemFields, LinkTable::Persons),
            (std::vector<std::string>{std::string(1, static_cast<char>(123)), "", "", ""}));
  EXPECT_EQ(exportStandardLinks(itemFields, LinkTable::Relations),
            (std::vector<std::string>{"", "", std::string{4}, ""}));
}

}  // namespace
}  // namespace tolbrix::exchange::gd
