// The saved conditions and list layouts that every language folder ships: each condition
// compiles against the standard definition of its language, and each list layout is accepted
// for the table of its catalogue.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/ui/key.h"
#include "engine/catalogue/catalogue_file.h"
#include "engine/definition/definition_reader.h"
#include "engine/fields/privacy.h"
#include "platform/files/drive_path.h"
#include "records/list/list_definition.h"
#include "records/select/conditions.h"
#include "records/select/select_screens.h"
#include "support/shipped_languages.h"

namespace tolbrix::records {
namespace {

TEST(ShippedLists, EveryConditionCompilesAndEveryLayoutIsAccepted) {
  const testing::ShippedLanguages shipped;
  engine::useFieldAccess();
  for (const std::string language : testing::kShippedLanguages) {
    ASSERT_TRUE(shipped.open(language)) << language;
    EXPECT_FALSE(compiledCondition("NoSuchField = 1")) << language;
    for (int table = 1; table <= 2; ++table) {
      const auto conditions =
          engine::readCatalogue(base::CATPATH + "TQ-SEL-" + std::to_string(table) + ".CAT");
      ASSERT_TRUE(conditions) << language << " " << table;
      EXPECT_GE(conditions->entries.size(), 4u) << language << " " << table;
      for (const auto& entry : conditions->entries) {
        // An entry that names a file of the language folder is a selection by output program.
        if (base::BestandBestaat(base::PadCompleet(base::RUNPATH, entry.file))) continue;
        const std::string condition = withValue(base::ToetsCodes(entry.file), "X");
        EXPECT_TRUE(compiledCondition(condition)) << language << ": " << condition;
      }
      const auto layouts = engine::readCatalogue(base::CATPATH + "TQ-LST-" + std::to_string(table) + ".CAT");
      ASSERT_TRUE(layouts) << language << " " << table;
      ASSERT_FALSE(layouts->entries.empty()) << language << " " << table;
      for (const auto& entry : layouts->entries) {
        ListLayout layout;
        EXPECT_TRUE(LijstKopMaak(table, base::RUNPATH + entry.file, layout))
            << language << ": " << entry.file;
        int width = 0;
        for (int k = 1; k <= layout.columnCount; ++k) width += layout.column(k).fullWidth;
        EXPECT_LE(width, 79) << language << ": " << entry.file << " fits the screen";
      }
    }
  }
}

}  // namespace
}  // namespace tolbrix::records
