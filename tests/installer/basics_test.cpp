#include <gtest/gtest.h>

#include <string>

#include "installer/tqit/log.h"
#include "installer/tqit/macros.h"
#include "installer/tqit/options.h"
#include "log_recorder.h"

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

}  // namespace
}  // namespace tolbrix::tqit
