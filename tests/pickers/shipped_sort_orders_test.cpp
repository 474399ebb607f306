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
#include "support/shipped_languages.h"

namespace tolbrix::pickers {
namespace {

TEST(ShippedSortOrders, EveryOrderCompilesAgainstTheStandardDefinition) {
  const testing::ShippedLanguages shipped;
  for (const std::string language : testing::kShippedLanguages) {
    ASSERT_TRUE(shipped.open(language)) << language;
    EXPECT_FALSE(definitionCompiles("UCASE$(NoSuchField)")) << language;
    for (int table = 1; table <= 2; ++table) {
      const auto catalogue = engine::readCatalogue(base::CATPATH + sortCatalogueName(table));
      ASSERT_TRUE(catalogue) << language << " " << table;
      EXPECT_GE(catalogue->entries.size(), 4u) << language << " " << table;
      for (const auto& entry : catalogue->entries)
        EXPECT_TRUE(definitionCompiles(entry.file)) << language << ": " << entry.file;
    }
  }
}

}  // namespace
}  // namespace tolbrix::pickers
