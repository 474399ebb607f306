// The key-help rows at the foot of the screens fit the screen in every language: a help line
// drawn from its column ends by column 79, since the last cell of the last row stays blank.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/io/texts.h"
#include "base/ui/screen.h"
#include "output/viewer/text_viewer.h"
#include "pickers/record_sheet.h"
#include "support/shipped_languages.h"
#include "texts/tq_check.h"
#include "texts/tq_conf.h"
#include "texts/tq_gd.h"
#include "texts/tq_main.h"
#include "texts/tq_port.h"
#include "texts/tq_print.h"
#include "texts/tq_utils.h"
#include "texts/tqascii.h"
#include "texts/tqbackup.h"
#include "texts/tqgedcom.h"
#include "texts/tqrun.h"

namespace tolbrix::testing {
namespace {

constexpr int kLastHelpColumn = 79;

int lastColumn(int first, const std::string& line) {
  return first + static_cast<int>(base::withoutMarkers(line).size()) - 1;
}

void loadLanguage(const std::string& language, const std::string& store) {
  base::ProgTekstenLaden("T:\\" + language + "\\TQRUN.TXT", base::kIntoFirstStore);
  base::ProgTekstenLaden("T:\\" + language + "\\" + store + ".TXT", base::kIntoSecondStore);
}

// The help lines that a screen writes as they stand from its second column.
TEST(HelpLines, EveryScreensKeyHelpFitsItsRow) {
  const struct {
    const char* store;
    std::vector<int> numbers;
  } screens[] = {
      {"TQASCII",
       {txt::kAsciiExportColumnsKeys, txt::kAsciiExportKeys, txt::kAsciiImportKeys, txt::kAsciiLinkKeys,
        txt::kAsciiDefinitionUnreadableKeys}},
      {"TQBACKUP", {txt::kBackupFooter, txt::kFolderHelp, txt::kPickListHelp, txt::kRestoreKeys}},
      {"TQ-CONF",
       {txt::kBlockFieldLengthKeys,
        txt::kBlockFieldPlaceKeys,
        txt::kBlockKeys,
        txt::kBlockLineKeys,
        txt::kBlockRecordKeys,
        txt::kBlockPersonExpressionKeys,
        txt::kBlockRelationExpressionKeys,
        txt::kColourPairKeys,
        txt::kColourPickerKeys,
        txt::kConfigKeyHelp,
        txt::kDefsKeyHelp,
        txt::kDefsNewEntryHelp,
        txt::kDefsNoCatalogueHelp,
        txt::kListAlignmentKeys,
        txt::kListEditorKeys,
        txt::kListWidthKeys,
        txt::kListPersonExpressionKeys,
        txt::kListRelationExpressionKeys,
        txt::kPrefixesKeyHelp,
        txt::kDefFieldHelp,
        txt::kDefFormHelp,
        txt::kDefLineHelp,
        txt::kDefLinkHelp,
        txt::kDefPlaceHelp,
        txt::kDefTypeHelp}},
      {"TQ-CHECK",
       {txt::kCheckReportKeys, txt::kCheckRunKeys, txt::kCheckStartKeys, txt::kCheckReportNotWritableHelp}},
      {"TQ-GD",
       {txt::kGdExportKeys, txt::kGdExportWindowKeys, txt::kGdImportKeys, txt::kGdLinkKeys,
        txt::kGdNumberingKeys, txt::kGdConvertingKeys, txt::kGdDefinitionUnreadableKeys}},
      {"TQGEDCOM",
       {txt::kExportKeys, txt::kExportLinkKeys, txt::kImportKeys, txt::kLinkImportKeys,
        txt::kDefinitionUnreadableKeys}},
      {"TQ-MAIN",
       {txt::kFunctionKeyEditKeys, txt::kMemoKeysWriting, txt::kMemoKeysMarking, txt::kMemoKeysBlockWaiting,
        txt::kMemoKeysReading, txt::kViewHintMainReadOnly, txt::kViewHintOtherReadOnly, txt::kViewHintMain,
        txt::kViewHintOther}},
      {"TQ-PORT",
       {txt::kPortImportKeys, txt::kPortExportKeys, txt::kPortLinkingKeys, txt::kPortOtherInstallationKeys,
        txt::kPortSourceMissingKeys}},
      {"TQ-PRINT", {txt::kAncestorReportKeys,    txt::kAncestorsFoundKeys,
                    txt::kConfigurationKeys,     txt::kConfigurationKeysReadOnly,
                    txt::kConfigurationNameKeys, txt::kDateOptionsKeys,
                    txt::kDescendantReportKeys,  txt::kDestinationKeys,
                    txt::kDocumentChoiceKeys,    txt::kDocumentOutputKeys,
                    txt::kFanProgressKeys,       txt::kFileBottomLine,
                    txt::kListJobKeys,           txt::kOutputFileKeys,
                    txt::kPrintFileWaitingKeys,  txt::kPrinterBottomLine,
                    txt::kPrinterNotReadyKeys,   txt::kScreenFinalPrompt,
                    txt::kScreenPagePrompt,      txt::kSheetFeedKeys,
                    txt::kShowFileKeys,          txt::kPickerStatus,
                    txt::kPickerFolded}},
      {"TQ-UTILS",
       {txt::kColumnKeyHelp, txt::kEditorKeyHelp, txt::kLineFormKeyHelp, txt::kPersonListEditorHelp,
        txt::kPersonListKeyHelp, txt::kPlaceEntryHelp, txt::kSubmissionEditorHelp, txt::kSubmissionKeyHelp,
        txt::kSurnameEditorHelp, txt::kSurnameKeyHelp, txt::kFileNotOpenedHelp}},
      {"TQRUN", {txt::kFormHelp, txt::kPrivacyKeys}},
  };
  const ShippedLanguages shipped;
  for (const char* language : kShippedLanguages)
    for (const auto& [store, numbers] : screens) {
      loadLanguage(language, store);
      for (const int number : numbers) {
        const std::string line = base::ProgTekst(number);
        ASSERT_FALSE(line.empty()) << language << " " << store << " " << number;
        EXPECT_LE(lastColumn(2, line), kLastHelpColumn)
            << language << " " << store << " " << number << ": " << line;
      }
    }
}

// The viewer's keys stand behind the line numbers of its status row.
TEST(HelpLines, TheViewersKeysFitBehindTheLineNumbers) {
  const ShippedLanguages shipped;
  for (const char* language : kShippedLanguages) {
    loadLanguage(language, "TQ-PRINT");
    for (const int number : {txt::kViewerKeys, txt::kViewerKeysWithHeight, txt::kPreviewKeys}) {
      const std::string line = base::ProgTekst(number);
      EXPECT_LE(lastColumn(output::kViewerHelpColumn, line), kLastHelpColumn) << language << ": " << line;
    }
  }
}

// The file and folder dialogs write their keys inside their frame, from column 6 to 75.
TEST(HelpLines, TheFileDialogsKeysFitTheirFrame) {
  constexpr int kFirstColumn = 6, kLastColumn = 75;
  const ShippedLanguages shipped;
  for (const char* language : kShippedLanguages) {
    loadLanguage(language, "TQ-MAIN");
    for (const int number : {txt::kDialogHelpFiles, txt::kDialogHelpFolder}) {
      const std::string line = base::ProgTekst(number);
      EXPECT_LE(lastColumn(kFirstColumn, line), kLastColumn) << language << ": " << line;
    }
  }
}

// A record sheet of a table with hidden lines puts the toggle in front of the caller's keys:
// what does not fit is whole keys left off the end, never a key cut in two.
TEST(HelpLines, TheSheetsToggleAndKeysFitTheLastRow) {
  const ShippedLanguages shipped;
  for (const char* language : kShippedLanguages) {
    loadLanguage(language, "TQ-UTILS");
    const std::string browser = base::ProgTekst(txt::kBrowserKeyHelp);
    ASSERT_FALSE(browser.empty()) << language;
    for (const int toggle : {0, txt::kSheetShowFewerLines, txt::kSheetShowAllLines}) {
      const std::string front = toggle != 0 ? base::ProgTekst(toggle) : "";
      const std::string line = pickers::sheetHelpLine(toggle, browser);
      EXPECT_LE(lastColumn(2, line), kLastHelpColumn) << language << ": " << line;
      const std::string whole = front + browser;
      ASSERT_EQ(whole.substr(0, line.size()), line) << language;
      EXPECT_TRUE(line.size() == whole.size() || whole.compare(line.size(), 2, "  ") == 0)
          << language << ": " << line;
      if (toggle == 0) {
        EXPECT_EQ(line, whole) << language;
      }
    }
  }
}

}  // namespace
}  // namespace tolbrix::testing
