#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "installer/tqit/log.h"
#include "installer/tqit/macros.h"
#include "installer/tqit/options.h"
#include "log_recorder.h"
#include "platform/files/drive_path.h"
#include "support/temp_folder.h"

namespace tolbrix::tqit {
namespace {

TEST(Macros, SubstituteKnownNamesInOnePassAndLeaveTheRest) {
  Macros macros;
  macros.set("SourceDirectory", "C:\\TOLBRIX\\SUPP\\");
  macros.set("Loop", "#Loop!");
  const std::string longFolder = "C:\\" + std::string(90, 'A') + "\\";
  macros.set("TolbrxDirectory", longFolder);
  const struct {
    const char* text;
    std::string expanded;
  } cases[] = {
      {"#sourcedirectory!X.LZH", "C:\\TOLBRIX\\SUPP\\X.LZH"},
      {"#Unknown!X", "#Unknown!X"},
      {"#!", "#!"},
      {"50# off", "50# off"},
      {"##!", "#"},
      {"#ABCDEFGHIJKLMNOPQRSTU!", "#ABCDEFGHIJKLMNOPQRSTU!"},
      {"#Loop!", "#Loop!"},
      {"#TolbrxDirectory!NL", longFolder + "NL"},
  };
  for (const auto& [text, expanded] : cases) EXPECT_EQ(macros.expand(text), expanded) << text;
}

TEST(Options, TakeTheHighestLevelAndRefuseOtherWords) {
  const struct {
    const char* value;
    OptionAnswer answer;
    bool on;
  } cases[] = {
      {"on", OptionAnswer::Accepted, true},   {"ON\t", OptionAnswer::Accepted, true},
      {"", OptionAnswer::Accepted, true},     {"OFF", OptionAnswer::Accepted, false},
      {" ON", OptionAnswer::BadValue, false}, {"YES", OptionAnswer::BadValue, false},
  };
  for (const auto& [value, answer, on] : cases) {
    Options options;
    EXPECT_EQ(options.set("trace", kUserLevel, value), answer) << value;
    EXPECT_EQ(options.trace(), on) << value;
  }
  Options options;
  EXPECT_EQ(options.set("Nonsense", kUserLevel, "ON"), OptionAnswer::NoSuchOption);
  EXPECT_FALSE(options.debug());
  EXPECT_EQ(options.set("Debug", kUserLevel, "ON"), OptionAnswer::Accepted);
  EXPECT_EQ(options.set("Debug", kDefaultLevel, "OFF"), OptionAnswer::Accepted);
  EXPECT_TRUE(options.debug());
  EXPECT_NE(*conditionHolds("perl"), *conditionHolds("NOPERL"));
}

TEST(Messages, ReadNumberedLinesWithCharacterCodes) {
  Messages messages;
  messages.load("1000 Failed<13><10>again\r\n1000 Second\r\n  7:<0><256><>x\r\nnot a number\r\n");
  EXPECT_EQ(messages.text(1000), "Failed\r\nagain");
  EXPECT_EQ(messages.text(7), "<0><256><>x");
  EXPECT_EQ(messages.text(1001), "Press Enter to close the installer. ");  // shown before any file is read
  EXPECT_EQ(messages.text(5), "Message    5 ");
}

TEST(Log, LevelLettersChooseThePrefixAndTheScreen) {
  Recorder screen;
  Log log(screen);
  log.line("EBroken");
  log.write("pone ");
  log.write("two\n");
  log.line("LOnly in the file");
  log.line("W careful");
  EXPECT_EQ(screen.shown, "ERROR - Broken\none two\nWARNING -  careful\n");
}

// The details ("%1" and the like) that a message text uses.
std::set<char> detailsOf(std::string_view text) {
  std::set<char> details;
  for (std::size_t at = text.find('%'); at != std::string_view::npos && at + 1 < text.size();
       at = text.find('%', at + 1))
    if (text[at + 1] >= '1' && text[at + 1] <= '9') details.insert(text[at + 1]);
  return details;
}

// Every kind of problem has its message in every language, using the same details.
TEST(Problems, EachKindHasItsOwnMessageInEveryLanguage) {
  std::set<int> numbers;
  for (std::size_t i = 0; i < problemTexts().size(); ++i) {
    const ProblemText& entry = problemTexts()[i];
    EXPECT_EQ(static_cast<std::size_t>(entry.kind), i) << entry.english;
    EXPECT_TRUE(numbers.insert(entry.message).second) << entry.message;
  }
  for (const char* language : {"NL", "GB", "D", "F"}) {
    std::ifstream file(testing::buildFolder() / "share/tolbrix/TOLBRIX" / language / "TQIT.TXT");
    ASSERT_TRUE(file) << language;
    std::stringstream contents;
    contents << file.rdbuf();
    Messages messages;
    messages.load(contents.str());
    for (const auto& entry : problemTexts()) {
      const auto text = messages.find(entry.message);
      ASSERT_TRUE(text) << language << " " << entry.message;
      EXPECT_EQ(detailsOf(*text), detailsOf(entry.english)) << language << " " << entry.message;
    }
  }
}

TEST(Log, AReportIsEnglishInTheFileAndTranslatedOnTheScreen) {
  testing::TempFolder folder;
  platform::Drives::instance().set({'C', folder.path()});
  Recorder screen;
  Log log(screen);
  Messages messages;
  messages.load("3000 FEHLER -<32>\r\n3002 bei Zeile %1:<32>\r\n3050 Datei %1 fehlt\r\n");
  log.useMessages(messages);
  log.setLogging(true);
  log.assign("C:\\TQIT-1.LOG");
  log.openForAppend();
  log.report({Problem::NearLine, {"6"}}, {Problem::InputMissing, {"A.DOC"}});
  log.report({Problem::NoBackup, {"B.DOC"}});  // no message: the English text
  log.close();
  EXPECT_EQ(screen.shown,
            "FEHLER - bei Zeile 6: Datei A.DOC fehlt\nWARNING - Cannot create backup of file B.DOC\n");
  const std::string written = folder.read("TQIT-1.LOG");
  EXPECT_NE(written.find(" Open logfile\r\nERROR - near INI line 6 : Input file A.DOC is missing\r\n"
                         "WARNING - Cannot create backup of file B.DOC\r\n"),
            std::string::npos)
      << written;
}

}  // namespace
}  // namespace tolbrix::tqit
