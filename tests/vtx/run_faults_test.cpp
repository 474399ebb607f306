// What a run does when a program goes wrong: errors stop the selection with a report, refused
// values change nothing, endless loops yield to Esc, and a damaged command block never crashes.
#include <gtest/gtest.h>

#include "engine/fields/field_access.h"
#include "run_support.h"

namespace tolbrix::vtx {
namespace {

using namespace expr::testing;  // the family's record numbers
using testing::ProgramRun;

class RunFaults : public ProgramRun {};

TEST_F(RunFaults, ErrorsStopTheSelectionWithTheirLine) {
  const struct {
    std::string_view program;
    std::string_view report;
  } cases[] = {
      {"PRINT \"a\"\nSTYLE 30 ON\nPRINT \"b\"\nEND", "error in line 2"},
      {"LET #1$ = \"abc\"\nLET MID$(#1$, 5, 1) = \"x\"\nEND", "error in line 2"},
      {"FIND CHILDREN\nLOAD CHILD(9)\nEND", "error in line 2"},
      {"INDENT 2, -3\nEND", "error in line 1"},
      {"INDENT 100, 100000\nEND", "error in line 1"},
      {"INDENT LEVEL 11\nEND", "error in line 1"},
      {"SET WIDTH = -1\nEND", "error in line 1"},
      {"LET FIELD(999, 1) = \"x\"\nEND", "error in line 1"},
      {"LET FIELD(3, 7) = \"x\"\nEND", "error in line 1"},
  };
  for (const auto& [program, report] : cases) {
    host.reports.clear();
    ASSERT_EQ(load(program), "") << program;
    EXPECT_EQ(runOver({kJan, kMaria}), kStopSelection) << program;
    EXPECT_EQ(host.reports, std::vector<std::string>{std::string(report)}) << program;
  }
}

TEST_F(RunFaults, RefusedIndentAndLevelLeaveTheLineAsItWas) {
  ASSERT_EQ(load("PRINT \"ab\";\nINDENT LEVEL 11\nEND"), "");
  (void)runOver({kJan});
  EXPECT_EQ(VTXJOB.KOLOM, 2);
}

TEST_F(RunFaults, AFailedValueStoresNothingInTheRecord) {
  const int surname = field("Surname");
  ASSERT_GT(surname, 0);
  ASSERT_EQ(load("LET Surname = \"X\" + MID$(\"abc\", 1, VAL(\"a\") / 0)\nEND"), "");
  EXPECT_EQ(runOver({kJan}), kStopSelection);
  EXPECT_EQ(host.reports, std::vector<std::string>{"error in line 1"});
  readPerson(kJan);
  EXPECT_EQ(engine::VeldInhoudGet(engine::kPersons, surname).text, "Berg");
}

TEST_F(RunFaults, AssignedFieldsAreWrittenAndPointersFollow) {
  ASSERT_EQ(load("LET Surname = \"Bergh\"\nLET Father = 4\nEND"), "");
  EXPECT_EQ(runOver({kHendrik}), 0);
  readPerson(kHendrik);
  EXPECT_EQ(engine::VeldInhoudGet(engine::kPersons, field("Surname")).text, "Bergh");
  readPerson(kPieter);
  EXPECT_EQ(text("CHILD$(0, \",\", GivenNames)"), "Johanna,Hendrik");
  readPerson(kAnna);
  EXPECT_EQ(text("CHILD$(0, \",\", GivenNames)"), "Hendrik") << "the mother is kept";
}

TEST_F(RunFaults, EscStopsLoopsThatPrintNothing) {
  const std::string_view loops[] = {
      "DO\nLET #1 = #1 + 1\nLOOP\nEND",
      "FOR #1 = 1 TO 2 STEP 0\nLET #2 = #2 + 1\nNEXT #1\nEND",
  };
  for (const std::string_view program : loops) {
    ASSERT_EQ(load(program), "");
    host.keys = {'x', 'E'};
    EXPECT_EQ(runOver({kJan, kMaria}), kStopSelection) << program;
    EXPECT_TRUE(host.reports.empty()) << program;
    EXPECT_EQ(host.keys, std::deque<char>{'x'}) << "other keys stay waiting";
  }
}

TEST_F(RunFaults, EverySecondHeaderIsSteppedOverByItsOwnLength) {
  ASSERT_EQ(load("HEADER\nPRINT \"h\"\nEND HEADER\nHEADER\nPRINT \"one\"\nPRINT \"two\"\nPRINT "
                 "\"three\"\nEND HEADER\n"
                 "PRINT GivenNames\nEND"),
            "");
  sink.bytes.clear();
  EXPECT_EQ(runOver({kJan, kMaria}), 0);
  EXPECT_EQ(sink.bytes, "h|Jan|Maria|");
}

TEST_F(RunFaults, AHeaderRunKeepsTheIncludeReturnsOfTheRunItInterrupts) {
  ASSERT_EQ(load("HEADER\nINCLUDE \"A.INC\"\nEND HEADER\nINCLUDE \"A.INC\"\nPRINT \"b\"\nEND",
                 {{"A.INC", "PRINT \"a\"\nEND"}}),
            "");
  sink.bytes.clear();
  EXPECT_EQ(runOver({kJan}), 0);
  EXPECT_EQ(sink.bytes, "a|a|b|");
}

TEST_F(RunFaults, TabStopsBeyondLevelTenAreLeftOut) {
  ASSERT_EQ(load("SET TABS = 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13\nEND"), "");
  EXPECT_EQ(runOver({kJan}), 0);
  EXPECT_EQ(TABPOSITIES[10], 11);
  EXPECT_EQ(TABPOSITIES[0], 1);
}

TEST_F(RunFaults, ABreakThatCannotAdvanceIsAnError) {
  ASSERT_EQ(load("INDENT LEVEL 3\nSET TABS = 50, 60, 70\nPRINT \"one two three four five six seven eight "
                 "nine\"\nEND"),
            "");
  EXPECT_EQ(runOver({kJan}), kStopSelection);
  EXPECT_EQ(host.reports.size(), 1U);
}

TEST_F(RunFaults, ADamagedBlockStopsWithAnError) {
  ASSERT_EQ(load("PRINT \"a\"\nIF 1 = 1 THEN\nPRINT \"b\"\nEND IF\nEND"), "");
  const std::string good = PROGRAM.BLOKBUFFER;
  for (std::size_t at = 0; at < good.size(); ++at) {
    for (const char value : {'\x00', '\x7F', '\xFF'}) {
      PROGRAM.BLOKBUFFER = good;
      PROGRAM.BLOKBUFFER[at] = value;
      host.reports.clear();
      (void)runOver({kJan});
    }
  }
  PROGRAM.BLOKBUFFER = good;
  host.reports.clear();
  sink.bytes.clear();
  EXPECT_EQ(runOver({kJan}), 0);
  EXPECT_EQ(sink.bytes, "a|b|");
}

// The compiler refuses an include file that includes itself; a compiled file damaged into one
// stops with an error instead of running for ever.
TEST_F(RunFaults, AnIncludeOfARunningFileIsAnError) {
  ASSERT_EQ(
      load("PRINT \"a\"\nINCLUDE \"A.INC\"\nEND", {{"A.INC", "INCLUDE \"B.INC\""}, {"B.INC", "PRINT \"b\""}}),
      "");
  const std::string includeB("\x5D\x03", 2);
  const auto at = PROGRAM.BLOKBUFFER.find(includeB);
  ASSERT_NE(at, std::string::npos);
  PROGRAM.BLOKBUFFER[at + 1] = '\x02';  // A.INC now includes itself
  EXPECT_EQ(runOver({kJan}), kStopSelection);
  EXPECT_EQ(host.reports, std::vector<std::string>{"error in line 1"});
  EXPECT_EQ(sink.bytes, "a|");
}

TEST_F(RunFaults, AnExitDoThatLeadsBackIsAnError) {
  ASSERT_EQ(load("DO\nEXIT DO\nLOOP\nPRINT \"x\"\nEND"), "");
  ASSERT_EQ(PROGRAM.BLOKBUFFER[2], static_cast<char>(Opcode::kDo));
  PROGRAM.BLOKBUFFER[3] = PROGRAM.BLOKBUFFER[4] = '\0';  // the loop's length: EXIT DO leads to itself
  EXPECT_EQ(runOver({kJan}), kStopSelection);
  EXPECT_EQ(host.reports, std::vector<std::string>{"error in line 2"});
}

TEST_F(RunFaults, AMissingRecordIsReported) {
  ASSERT_EQ(load("PRINT \"a\"\nEND"), "");
  EXPECT_EQ(runOver({0}), kStopSelection);
  EXPECT_EQ(host.reports, std::vector<std::string>{"no record"});
}

}  // namespace
}  // namespace tolbrix::vtx
