// The shipped texts that a path, a name or a number follows on the screen end in a blank, in
// every language, so that the value never runs into the word before it.
#include <gtest/gtest.h>

#include <string>

#include "base/io/texts.h"
#include "support/shipped_languages.h"
#include "texts/tq_conf.h"
#include "texts/tq_gd.h"
#include "texts/tq_main.h"
#include "texts/tq_port.h"
#include "texts/tq_print.h"
#include "texts/tqascii.h"
#include "texts/tqbackup.h"
#include "texts/tqgedcom.h"

namespace tolbrix::testing {
namespace {

TEST(MessageTexts, EndInABlankBeforeTheValueThatFollows) {
  const struct {
    const char* store;
    int number;
  } cases[] = {
      {"TQ-MAIN", txt::kNewGenealogy},
      {"TQ-MAIN", txt::kChooseDefinition},
      {"TQ-MAIN", txt::kDataFileDoesNotFit},
      {"TQBACKUP", txt::kNotEnoughRoom},
      {"TQ-PORT", txt::kPortImportInto},
      {"TQ-PORT", txt::kPortSourceMissing},
      {"TQ-PORT", txt::kPortCatalogueNotWritable},
      {"TQ-PORT", txt::kPortCannotRunBefore},
      {"TQ-PORT", txt::kPortExportedFrom},
      {"TQ-MAIN", txt::kFormDateNotRead},
      {"TQ-MAIN", txt::kDeleteQuestion},
      {"TQ-CONF", txt::kDefsNoCatalogue},
      {"TQ-PRINT", txt::kDriverMissing},
      {"TQ-PRINT", txt::kDirectiveFileMissing},
      {"TQ-PRINT", txt::kCompiledUnusable},
      {"TQ-PRINT", txt::kFileExistsBefore},
      {"TQBACKUP", txt::kDriveNotReady},
      {"TQBACKUP", txt::kFolderRefused},
      {"TQBACKUP", txt::kReplaceGenealogy},
      {"TQBACKUP", txt::kNoSetsIn},
      {"TQGEDCOM", txt::kFileNotWritable},
      {"TQGEDCOM", txt::kInputNotGedcom},
      {"TQGEDCOM", txt::kExportFileFailed},
      {"TQ-GD", txt::kGdFileNotWritable},
      {"TQASCII", txt::kAsciiFileNotWritable},
  };
  const ShippedLanguages shipped;
  for (const char* language : kShippedLanguages) {
    for (const auto& [store, number] : cases) {
      base::ProgTekstenLaden("T:\\" + std::string(language) + "\\" + store + ".TXT", base::kIntoSecondStore);
      const std::string text = base::ProgTekst(number);
      ASSERT_FALSE(text.empty()) << language << " " << store << " " << number;
      EXPECT_EQ(text.back(), ' ') << language << " " << store << " " << number << ": \"" << text << "\"";
    }
  }
}

// A text that the program joins to its value with a blank of its own brings none itself.
TEST(MessageTexts, TextsJoinedWithABlankDoNotBringASecondOne) {
  const ShippedLanguages shipped;
  for (const char* language : kShippedLanguages) {
    base::ProgTekstenLaden("T:\\" + std::string(language) + "\\TQBACKUP.TXT", base::kIntoSecondStore);
    const std::string into = base::ProgTekst(txt::kInsertVolumeInto);  // "Insert volume 2 into drive A:"
    ASSERT_FALSE(into.empty()) << language;
    EXPECT_NE(into.front(), ' ') << language << ": \"" << into << "\"";
  }
}

// Why a GEDCOM file is refused stands under the line that names the file: nothing follows it.
TEST(MessageTexts, ReasonsForRefusingAGedcomFileEndTheirSentence) {
  const ShippedLanguages shipped;
  for (const char* language : kShippedLanguages) {
    base::ProgTekstenLaden("T:\\" + std::string(language) + "\\TQGEDCOM.TXT", base::kIntoSecondStore);
    for (const int number :
         {txt::kGedcomFileEmpty, txt::kGedcomFileUtf16, txt::kGedcomFileBinary, txt::kGedcomFileNoLines}) {
      const std::string text = base::ProgTekst(number);
      ASSERT_FALSE(text.empty()) << language << " " << number;
      EXPECT_EQ(text.back(), '.') << language << " " << number << ": \"" << text << "\"";
    }
  }
}

// The items of the reports' dialogs that a letter chooses have that letter marked, in every
// language: the output's language and the line that goes on to the output.
TEST(MessageTexts, TheReportDialogsItemsHaveAHotkey) {
  const ShippedLanguages shipped;
  for (const char* language : kShippedLanguages) {
    base::ProgTekstenLaden("T:\\" + std::string(language) + "\\TQ-PRINT.TXT", base::kIntoSecondStore);
    for (const int number :
         {txt::kOutputLanguageLabel, txt::kAncestorOptionsGoOn, txt::kDescendantOptionsGoOn})
      EXPECT_NE(base::ProgTekst(number).find('\xDB'), std::string::npos)
          << language << " " << number << ": \"" << base::ProgTekst(number) << "\"";
  }
}

}  // namespace
}  // namespace tolbrix::testing
