// The catalogues that every language folder ships: the pick list shows each description
// whole beside the file column that the catalogue's own flag word asks for.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/catalogue/catalogue.h"
#include "engine/catalogue/catalogue_file.h"
#include "pickers/catalogue_pick_list.h"
#include "platform/files/drive_path.h"
#include "support/temp_folder.h"

namespace tolbrix::pickers {
namespace {

std::string withoutTrailingBlanks(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

TEST(ShippedCatalogues, EveryDescriptionFitsItsPickList) {
  const auto tree = testing::buildFolder() / "share" / "tolbrix" / "TOLBRIX";
  platform::Drives::instance().set(platform::Drive{'T', tree, false, 0, 0});
  int catalogues = 0;
  for (const std::string language : {"NL", "GB", "D", "F"}) {
    for (const auto& file : std::filesystem::directory_iterator(tree / language)) {
      if (file.path().extension() != ".CAT") continue;
      const std::string name = language + "\\" + file.path().filename().string();
      engine::LoadedCatalogue loaded;
      const auto catalogue = engine::readCatalogue("T:\\" + name);
      ASSERT_TRUE(catalogue) << name;
      loaded.catalogue = *catalogue;
      ++catalogues;
      const int fileColumn = fileColumnWidth(loaded);
      for (const auto& entry : loaded.catalogue.entries) {
        const std::string description = withoutTrailingBlanks(entry.description);
        const std::string shown = listLine(entry, loaded.catalogue.header.flags, fileColumn).description;
        EXPECT_EQ(withoutTrailingBlanks(shown), " " + description)
            << name << ": " << description.size() << " characters beside a file column of " << fileColumn;
      }
    }
  }
  EXPECT_GE(catalogues, 4 * 20);
  platform::Drives::instance().reload();
}

}  // namespace
}  // namespace tolbrix::pickers

namespace tolbrix::pickers {
namespace {

// A definition that a language folder ships can be chosen only through the catalogue.
TEST(ShippedCatalogues, OfferEveryShippedDefinition) {
  const auto tree = testing::buildFolder() / "share" / "tolbrix" / "TOLBRIX";
  platform::Drives::instance().set(platform::Drive{'T', tree, false, 0, 0});
  for (const std::string language : {"NL", "GB", "D", "F"}) {
    const auto catalogue = engine::readCatalogue("T:\\" + language + "\\DEFFILES.CAT");
    ASSERT_TRUE(catalogue) << language;
    std::set<std::string> offered;
    for (const auto& entry : catalogue->entries) offered.insert(withoutTrailingBlanks(entry.file));
    for (const auto& file : std::filesystem::directory_iterator(tree / language)) {
      if (file.path().extension() != ".DEF") continue;
      EXPECT_TRUE(offered.contains(file.path().filename().string())) << language << ": " << file.path();
    }
  }
  platform::Drives::instance().reload();
}

}  // namespace
}  // namespace tolbrix::pickers
