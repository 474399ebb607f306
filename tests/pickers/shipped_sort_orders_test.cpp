// The saved sort orders that every language folder ships: each one compiles against the
// standard definition of its language, and the first is the one a new user meets.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "engine/catalogue/catalogue_file.h"
#include "engine/definition/definition_reader.h"
#include "pickers/sort_definitions.h"
#include "platform/files/drive_path.h"
#include "support/temp_folder.h"

namespace tolbrix::pickers {
namespace {

TEST(ShippedSortOrders, EveryOrderCompilesAgainstTheStandardDefinition) {
  const auto previous = std::filesystem::current_path();
  const auto tree = testing::buildFolder() / "share" / "tolbrix" / "TOLBRIX";
  platform::Drives::instance().set(platform::Drive{'T', tree, false, 0, 0});
  std::filesystem::current_path(tree);
  for (const std::string language : {"NL", "GB", "D", "F"}) {
    base::RUNPATH = base::CATPATH = base::TEMPPATH = "T:\\" + language + "\\";
    base::SYSINFO.TAAL = language;
    base::ProgTekstenLaden("T:\\" + language + "\\TQRUN.TXT", base::kIntoFirstStore);
    std::string definition = "T:\\" + language + "\\STANDARD.DEF";
    engine::LeesDefinitieFile(definition);
    ASSERT_FALSE(definition.empty()) << language;
    EXPECT_FALSE(definitionCompiles("UCASE$(NoSuchField)")) << language;
    for (int table = 1; table <= 2; ++table) {
      const auto catalogue = engine::readCatalogue(base::CATPATH + sortCatalogueName(table));
      ASSERT_TRUE(catalogue) << language << " " << table;
      EXPECT_GE(catalogue->entries.size(), 4u) << language << " " << table;
      for (const auto& entry : catalogue->entries)
        EXPECT_TRUE(definitionCompiles(entry.file)) << language << ": " << entry.file;
    }
  }
  std::filesystem::current_path(previous);
  platform::Drives::instance().reload();
  base::SYSINFO.TAAL.clear();
}

}  // namespace
}  // namespace tolbrix::pickers
