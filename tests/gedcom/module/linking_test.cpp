// The linking of the import and of the export over the standard definition: which rows each
// screen lists, and what the links that the user leaves do to the tag paths.
#include <gtest/gtest.h>

#include <algorithm>

#include "../import/import_fixture.h"
#include "engine/model.h"
#include "gedcom/module/export_tag_links.h"
#include "gedcom/module/import_linking.h"

namespace tolbrix::gedcom {
namespace {

using exchange::Side;

class Linking : public ImportTest {};

TEST_F(Linking, TheImportKeepsTheFieldNumberOfEachRowAndItsTextAndDropsUnlinkedPaths) {
  DefinitionPaths paths = tagPathsOfDefinition();
  ImportLinkLists lists = importLinkLists(engine::kPersons, paths.persons, "T:\\IN.GED", 0);
  ASSERT_GE(lists.paths.count(), 2);
  EXPECT_TRUE(std::is_sorted(lists.paths.lines.begin(), lists.paths.lines.end()));
  for (const int field : lists.fieldNumbers)
    EXPECT_FALSE(isImportRoleField(engine::kPersons, field)) << field;

  // The first path goes to the last listed field, with a text; the second is left unlinked.
  const int last = lists.fields.count();
  (void)lists.links.unlink(Side::Left, 1);
  (void)lists.links.unlink(Side::Left, 2);
  ASSERT_TRUE(lists.links.link(Side::Left, 1, last));
  lists.links.side(Side::Left).texts[1] = "Seen: ";
  takeOverLinks(lists, paths.table);

  const TagEntry& moved = paths.table[lists.entries[0]];
  EXPECT_EQ(moved.field, lists.fieldNumbers.back());
  EXPECT_EQ(paths.table.prefixText(moved.prefix), "Seen: ");
  EXPECT_EQ(paths.table[lists.entries[1]].kind, kUnlinked);
}

TEST_F(Linking, TheExportListsNoRoleFieldAndWritesTheLinkedPathsBack) {
  ExportTagLinks links = buildExportTagLinks(engine::kPersons, "T:\\OUT.GED");
  const auto& b = engine::BESTAND;
  for (const int role : {b.VELDVADER, b.VELDMOEDER, b.VELDVOORNAAM, b.VELDACHTERNAAM, b.VELDGESLACHT})
    EXPECT_EQ(std::count(links.fieldNumbers.begin(), links.fieldNumbers.end(), role), 0) << role;
  EXPECT_TRUE(std::is_sorted(links.tags.lines.begin(), links.tags.lines.end()));

  // Rows with a path: the first loses it, the second takes the path of a third.
  std::vector<int> withPath;
  for (int row = 1; row <= links.fields.count(); ++row)
    if (links.links.linkCount(Side::Left, row) == 1) withPath.push_back(row);
  ASSERT_GE(withPath.size(), 3U);
  const int cleared = withPath[0], moved = withPath[1];
  const int tagOfThird = links.links.linksOf(Side::Left, withPath[2]).front();
  const std::string third = links.tags.lines[static_cast<std::size_t>(tagOfThird - 1)].substr(1);
  ASSERT_TRUE(links.links.unlink(Side::Left, cleared));
  ASSERT_TRUE(links.links.unlink(Side::Left, moved));
  ASSERT_TRUE(links.links.link(Side::Left, moved, tagOfThird));
  const std::size_t before = engine::TAGREEKS.size();
  applyExportTagLinks(engine::kPersons, links);

  const auto fieldOf = [&](int row) { return links.fieldNumbers[static_cast<std::size_t>(row - 1)]; };
  EXPECT_EQ(exportPathOf(engine::kPersons, fieldOf(cleared)), "");
  EXPECT_EQ(exportPathOf(engine::kPersons, fieldOf(moved)), third);
  EXPECT_EQ(exportPathOf(engine::kPersons, fieldOf(withPath[2])), third);
  EXPECT_GE(engine::TAGREEKS.size(), before);  // the tag texts only grow
}

}  // namespace
}  // namespace tolbrix::gedcom
