// Programs run over the family: control flow, variables, printing and the line breaks, records
// and relatives, headers, and the faults a run must survive.
#include <gtest/gtest.h>

#include "engine/fields/field_access.h"
#include "engine/sortindex/sort_index.h"
#include "run_support.h"
#include "vtx/run/program_writes.h"

namespace tolbrix::vtx {
namespace {

using namespace expr::testing;  // the family's record numbers
using testing::ProgramRun;

struct Case {
  std::string_view program;
  std::vector<std::int32_t> records;
  std::string_view output;
};

void expectOutputs(ProgramRun& run,
                   std::string (ProgramRun::*output)(std::string_view, const std::vector<std::int32_t>&, int),
                   const std::vector<Case>& cases) {
  for (const auto& [program, records, expected] : cases)
    EXPECT_EQ((run.*output)(program, records, 40), expected) << program;
}

class Statements : public ProgramRun {
 public:
  using ProgramRun::output;
};

TEST_F(Statements, ControlFlowAndVariables) {
  const std::vector<Case> cases = {
      {"PRINT GivenNames + \" \" + Surname\nEND", {kJan, kMaria}, "Jan Berg|Maria Vries|"},
      {"IF Sex = \"M\" THEN\nPRINT \"man\"\nELSE\nPRINT \"woman\"\nEND IF\nEND",
       {kJan, kMaria},
       "man|woman|"},
      {"IF Sex = \"F\" THEN\nPRINT \"woman\"\nEND IF\nPRINT \"-\"\nEND", {kJan}, "-|"},
      {"FOR #1 = 1 TO 3\nPRINT #1;\nNEXT #1\nPRINT\nEND", {kJan}, "123|"},
      {"FOR #1 = 5 TO 1 STEP -2\nPRINT #1;\nNEXT #1\nPRINT\nEND", {kJan}, "531|"},
      {"FOR #1 = 1 TO 0\nPRINT \"never\"\nNEXT #1\nPRINT \"done\"\nEND", {kJan}, "done|"},
      {"FOR #1 = 1.6 TO 3\nPRINT #1;\nPRINT \" \";\nNEXT #1\nPRINT\nEND", {kJan}, "1.6 3 |"},
      {"LET #1 = #1 + 1\nPRINT #1\nEND", {kJan, kMaria, kAnna}, "1|2|3|"},
      {"LET #2$ = #2$ + GivenNames\nPRINT #2$\nEND", {kJan, kMaria}, "Jan|JanMaria|"},
      {"LET #1$ = \"abcdef\"\nLET MID$(#1$, 2, 3) = \"XY\"\nPRINT #1$\nEND", {kJan}, "aXY ef|"},
      {"SELECT CASE #1\nCASE 0\nPRINT \"zero\"\nCASE 1 TO 2\nPRINT \"small\"\nCASE ELSE\nPRINT \"big\"\nEND "
       "SELECT\n"
       "LET #1 = #1 + 1\nEND",
       {kJan, kMaria, kAnna, kPieter},
       "zero|small|small|big|"},
      {"LET #1 = 0\nDO\nLET #1 = #1 + 1\nIF #1 > 3 THEN\nEXIT DO\nEND IF\nPRINT #1;\nLOOP\nPRINT\nEND",
       {kJan},
       "123|"},
      {"PRINT GivenNames;\nEND", {kJan, kMaria}, "JanMaria|"},
  };
  expectOutputs(*this, &Statements::output, cases);
}

TEST_F(Statements, PrintingAndLayout) {
  const std::vector<Case> cases = {
      {"PRINT\nEND", {kJan}, "|"},
      {"PRINTIF \"died \" + DeathDate\nPRINT \"-\"\nEND", {kJan, kHendrik}, "died 10-11-1920|-|-|"},
      {"PRINTIF 5\nEND", {kHendrik}, "5|"},
      {"FIXPRINT 10, \"abc\";\nPRINT \"|\"\nEND", {kJan}, "abc       ||"},
      {"FIXPRINT 3, \"  abcd\"\nEND", {kJan}, "abc|"},
      {"PRINT \"ab\";\nTAB 6\nPRINT \"x\"\nEND", {kJan}, "ab   x|"},
      {"PRINT \"abcdefgh\";\nTAB 6\nPRINT \"x\"\nEND", {kJan}, "abcdefghx|"},
      {"PRINT \"one two three four five six seven eight nine ten\"\nEND",
       {kJan},
       "one two three four five six seven eight|nine ten|"},
      {"INDENT 2, 2\nPRINT \"one two three four five six seven eight nine ten\"\nEND",
       {kJan},
       "    one two three four five six seven|    eight nine ten|"},
      {"LET #1$ = \"\"\nPRINT \"a\" + #1$;\nSET LASTCHAR = \"xy\"\nPRINT \"b\"\nEND", {kJan}, "ab|"},
  };
  expectOutputs(*this, &Statements::output, cases);
}

TEST_F(Statements, RecordsAndRelatives) {
  const std::vector<Case> cases = {
      {"LOAD FATHER\nPRINT GivenNames;\nLOAD\nPRINT \" \" + GivenNames\nEND", {kWillem}, "Jan Willem|"},
      {"LOAD MOTHER\nPRINT GivenNames\nEND", {kWillem, kJan}, "Maria||"},
      {"FIND CHILDREN\nSORT CHILDREN\nFOR #1 = 1 TO 9\nIF #1 > CHILDREN THEN\nEXIT FOR\nEND IF\nNEXT #1\nEND",
       {kJan},
       "<Syntax error>"},
      // The form that the report-language guide gives for a person's children in a person run.
      {"FIND CHILDREN OF RECORDNUMBER(1)\nSORT CHILDREN\nLOAD CHILD(1)\nPRINT GivenNames\nEND",
       {kWillem},
       "Kees|"},
      {"FIND MARRIAGES\nSORT MARRIAGES\nLOAD MARRIAGE(1)\nLOAD WIFE\nPRINT GivenNames\nEND",
       {kJan},
       "Maria|"},
      {"LOAD PERSON(8)\nPRINT GivenNames\nLOAD PERSON(99)\nPRINT \"[\" + GivenNames + \"]\"\nEND",
       {kJan},
       "Hendrik|[]|"},
  };
  expectOutputs(*this, &Statements::output, cases);
}

TEST_F(Statements, ChildrenInBirthOrder) {
  EXPECT_EQ(output("FIND CHILDREN OF 6\nSORT CHILDREN\nLET #1 = 1\nDO\nIF #1 > 3 THEN\nEXIT DO\nEND IF\n"
                   "LOAD CHILD(#1)\nPRINT GivenNames + \" \";\nLET #1 = #1 + 1\nLOOP\nPRINT\nEND",
                   {kJan}),
            "Kees Klaas Trijntje |");
}

TEST_F(Statements, HeaderStandsAtTheTopOfEveryPage) {
  ASSERT_EQ(load("HEADER\nPRINT \"== \" + GivenNames\nEND HEADER\nPRINT Surname\nEND"), "");
  sink.bytes.clear();
  EXPECT_EQ(runOver({kJan, kMaria, kAnna, kPieter}, engine::kPersons, 40, 3), 0);
  EXPECT_EQ(sink.bytes.substr(0, 18), "== Jan|Berg|Vries|");
  EXPECT_NE(sink.bytes.find("== Jan|Smit|Bakker|"), std::string::npos) << sink.bytes;
}

// Pages of ten lines, each opened by the header line of the first record, and four one-line
// records.
TEST_F(Statements, PageBreakStartsAPageOnlyWhenTooFewLinesAreLeftOnIt) {
  const struct {
    const char* command;
    std::string_view output;
  } cases[] = {
      {"PAGEBREAK 2", "== Jan|Berg|Vries|Smit|Bakker|"},
      {"PAGEBREAK 6", "== Jan|Berg|Vries|Smit|== Jan|Bakker|"},  // six lines left is enough
      {"PAGEBREAK 3, 2, 1", "== Jan|Berg|Vries|== Jan|Smit|Bakker|"},
  };
  for (const auto& [command, expected] : cases) {
    ASSERT_EQ(load("HEADER\nPRINT \"== \" + GivenNames\nEND HEADER\n" + std::string(command) +
                   "\nPRINT Surname\nEND"),
              "");
    sink.bytes.clear();
    EXPECT_EQ(runOver({kJan, kMaria, kAnna, kPieter}, engine::kPersons, 40, 10), 0);
    EXPECT_EQ(sink.bytes, expected) << command;
  }
}

TEST_F(Statements, IncludeFilesReturnToTheirCaller) {
  ASSERT_EQ(load("INCLUDE \"A.INC\"\nPRINT \"-\";\nINCLUDE \"A.INC\"\nPRINT\nEND",
                 {{"A.INC", "PRINT \"a\";\nEND"}}),
            "");
  sink.bytes.clear();
  EXPECT_EQ(runOver({kJan}), 0);
  EXPECT_EQ(sink.bytes, "a-a|");
}

// Putting the persons in record order keeps the mark sets of the program's variables.
TEST_F(Statements, MarkSetsOutliveASortInRecordOrder) {
  ASSERT_EQ(load("CHECKMARK 3, #1$ ON\nSORT PERSONS\nCHECKMARK 5, #1$ ON\nMARK PERSONS, #1$, \"test\"\nEND"),
            "");
  EXPECT_EQ(runOver({kJan, kMaria}), 0);
  EXPECT_TRUE(host.reports.empty());
  const auto index = static_cast<std::size_t>(engine::TABEL[engine::kPersons].HUIDIGEINDEX);
  EXPECT_EQ(engine::CURRENT_GENEALOGY.markCount[engine::kPersons][index], 2);
}

TEST_F(Statements, MarksComeFromTheMarkSetOfATextVariable) {
  ASSERT_EQ(load("CHECKMARK 3, #1$ ON\nCHECKMARK 5, #1$ ON\nMARK PERSONS, #1$, \"test\"\nEND"), "");
  EXPECT_EQ(runOver({kJan}), 0);
  const auto index = static_cast<std::size_t>(engine::TABEL[engine::kPersons].HUIDIGEINDEX);
  EXPECT_EQ(engine::CURRENT_GENEALOGY.markCount[engine::kPersons][index], 2);
  std::vector<std::int32_t> marked;
  for (std::int32_t i = 1; i <= engine::TABEL[engine::kPersons].SORTAANTAL; ++i)
    if (engine::TQsortIndexGet(engine::kPersons, i) != 0 && engine::TABEL[engine::kPersons].SORTGEMARKEERD)
      marked.push_back(engine::TQsortIndexGet(engine::kPersons, i));
  EXPECT_EQ(marked, (std::vector<std::int32_t>{3, 5}));
  ASSERT_EQ(load("CLEAR MARKS PERSONS\nEND"), "");
  EXPECT_EQ(runOver({kJan}), 0);
  EXPECT_EQ(engine::CURRENT_GENEALOGY.markCount[engine::kPersons][index], 0);
}

TEST_F(Statements, SortPersonsOrdersTheTableByItsKey) {
  ASSERT_EQ(load("SORT PERSONS, \"Surname + GivenNames\", 2\nEND"), "");
  EXPECT_EQ(runOver({kJan}), 0);
  EXPECT_EQ(engine::TQsortIndexGet(engine::kPersons, 1), kJohanna);
  EXPECT_EQ(engine::TQsortIndexGet(engine::kPersons, 2), kPieter);
  const auto index = static_cast<std::size_t>(engine::TABEL[engine::kPersons].HUIDIGEINDEX);
  EXPECT_EQ(engine::CURRENT_GENEALOGY.sort[engine::kPersons][index], "Surname + GivenNames");
  ASSERT_EQ(load("SORT PERSONS, \"\", 2\nEND"), "");
  EXPECT_EQ(runOver({kJan}), 0);
  EXPECT_EQ(engine::TQsortIndexGet(engine::kPersons, 1), kJan);
  EXPECT_EQ(engine::CURRENT_GENEALOGY.sort[engine::kPersons][index], "");
}

TEST_F(Statements, RestartRunsTheSelectionAgainWithTheVariablesKept) {
  EXPECT_EQ(output("LET #1 = #1 + 1\nIF #1 < 3 THEN\nRESTART\nEND IF\nPRINT #1\nEND", {kJan, kMaria}),
            "3|4|");
}

// A text and a condition are decoded at their second record; a write into the code before the
// third must still be what the third record works out.
TEST_F(Statements, CodeWrittenDuringTheRunIsWorkedOutAnew) {
  host.beforeRecord = [](int index) {
    if (index != 3) return;
    const std::string& block = PROGRAM.BLOKBUFFER;
    for (std::size_t at = block.find("ab"); at != std::string::npos; at = block.find("ab", at))
      writeIntoCommandBlock(static_cast<std::int32_t>(at + 1), "xy");
  };
  EXPECT_EQ(output("LET #1$ = \"q\"\nPRINT \"ab\" + #1$\nIF \"ab\" + #1$ = \"ABQ\" THEN\nPRINT "
                   "\"same\"\nEND IF\nEND",
                   {kJan, kMaria, kAnna}),
            "abq|same|abq|same|xyq|");
}

}  // namespace
}  // namespace tolbrix::vtx
