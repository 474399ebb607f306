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
#include "base/ui/screen.h"
#include "engine/catalogue/catalogue_file.h"
#include "engine/definition/definition_reader.h"
#include "engine/fields/privacy.h"
#include "platform/files/drive_path.h"
#include "records/form/form_state.h"
#include "records/list/list_definition.h"
#include "records/list/list_lines.h"
#include "records/select/conditions.h"
#include "records/select/select_screens.h"
#include "support/shipped_languages.h"
#include "texts/tq_main.h"
#include "texts/tqrun.h"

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

// The person list's help lines, with every item that a mode can show and the longest title
// that a caller puts behind the second line, fit the screen in every language: the second line
// is the last row, whose last cell is never written.
TEST(ShippedLists, HelpLinesFitTheScreenWithTheirTitles) {
  const auto previous = std::filesystem::current_path();
  const auto tree = testing::shippedTree();
  platform::Drives::instance().set(platform::Drive{'T', tree, false, 0, 0});
  std::filesystem::current_path(tree);
  const auto shown = [](int n) { return base::withoutMarkers(base::ProgTekst(n)); };
  constexpr std::size_t kFirstLineRoom = 80, kLastLineRoom = 79;
  const auto width = [](const std::string& items, const std::string& title) {
    return 1 + items.size() + (title.empty() ? 0 : 1 + title.size());
  };
  for (const std::string language : {"NL", "GB", "D", "F"}) {
    base::ProgTekstenLaden("T:\\" + language + "\\TQRUN.TXT", base::kIntoFirstStore);
    base::ProgTekstenLaden("T:\\" + language + "\\TQ-MAIN.TXT", base::kIntoSecondStore);
    const auto line = [&](int numbers, auto dropped) {
      return helpItems(base::ProgTekst(numbers), shown, dropped);
    };
    for (const int kept : {txt::kHelpAllRecords, txt::kHelpClearMarks}) {
      const int other = kept == txt::kHelpAllRecords ? txt::kHelpClearMarks : txt::kHelpAllRecords;
      EXPECT_LE(width(line(txt::kListHelpLine1, [&](int n) { return n == other; }), ""), kFirstLineRoom)
          << language << ": " << line(txt::kListHelpLine1, [&](int n) { return n == other; });
    }
    const std::string browsing = line(txt::kListHelpLine2, [](int) { return false; });
    for (const int title : {txt::kBrowseHelp, txt::kBrowseReadOnlyHelp})
      EXPECT_LE(width(browsing, shown(title)), kLastLineRoom) << language << ": " << shown(title);
    const std::string choosing = line(txt::kListHelpLine2, [](int n) { return n == txt::kHelpDelete; });
    for (const int title :
         {txt::kPrintListChoice, txt::kCheckChoiceHelp, txt::kChoosePedigreePerson,
          txt::kChooseAncestorLinePerson, txt::kChooseDescendantLinePerson, txt::kChooseDescendantsPerson})
      EXPECT_LE(width(choosing, shown(title)), kLastLineRoom) << language << ": " << shown(title);
  }
  std::filesystem::current_path(previous);
}

// The record form's help line fits behind its first column in every language with either
// title: whole, or with the hidden lines' toggle in front of it, less its last keys, whole.
TEST(ShippedLists, TheRecordFormsHelpLinesFitTheScreen) {
  const testing::ShippedLanguages shipped;
  for (const std::string language : testing::kShippedLanguages) {
    base::ProgTekstenLaden("T:\\" + language + "\\TQRUN.TXT", base::kIntoFirstStore);
    base::ProgTekstenLaden("T:\\" + language + "\\TQ-MAIN.TXT", base::kIntoSecondStore);
    for (const int toggle : {0, txt::kSheetShowFewerLines, txt::kSheetShowAllLines})
      for (const int title : {txt::kEntryFormTitle, txt::kEntryFormViewOnlyTitle})
        for (const int keys : {txt::kFormFieldHelp, txt::kFormChooseRelativeHelp,
                               txt::kFormRemoveRelativeHelp, txt::kFormMemoHelp, txt::kFormMemoLineHelp}) {
          const std::string front = (toggle != 0 ? base::ProgTekst(toggle) : "") + base::ProgTekst(title);
          const std::string whole = front + base::ProgTekst(keys);
          const std::string line = formHelpLine(front, base::ProgTekst(keys));
          EXPECT_LE(base::withoutMarkers(line).size(), 79u) << language << ": " << line;
          if (toggle == 0) {
            EXPECT_EQ(line, whole) << language;
          }
          ASSERT_EQ(whole.substr(0, line.size()), line) << language;
          EXPECT_TRUE(line.size() == whole.size() || whole.compare(line.size(), 2, "  ") == 0)
              << language << ": " << line;
        }
  }
}

}  // namespace
}  // namespace tolbrix::records
