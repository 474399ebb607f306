#include <gtest/gtest.h>

#include <random>

#include "compiler_support.h"
#include "vtx/commands.h"

namespace tolbrix::vtx {
namespace {

using namespace testing;

struct Case {
  std::string_view source;
  std::string expected;  // hex of the command block
};

void expectBlocks(const std::vector<Case>& cases) {
  for (const auto& [source, expected] : cases) {
    const expr::testing::SmallGenealogy genealogy;
    const CompileOutcome outcome = compileText(source);
    ASSERT_EQ(outcome.status, CompileStatus::kCompiled) << source << ": " << outcome.error.message;
    EXPECT_EQ(hex(outcome.code.commandBlock), expected) << source;
  }
}

TEST(StatementCompiler, EmptySourceIsOneEndOnLineOne) {
  expectBlocks({{"", "01 00 0A"}, {"' only a note\r\n", "02 00 0A"}, {"REM x\r\n\r\n", "03 00 0A"}});
}

TEST(StatementCompiler, PrintsTagTheirValue) {
  const expr::testing::SmallGenealogy genealogy;
  expectBlocks({
      {"PRINT", "01 00 01 4C 02 00 0A"},
      {"PRINT 7;", bytes("01 00 02 47", number("7"), "02 00 0A")},
      {"PRINT \"A\"", bytes("01 00 01 54", text("\"A\""), "02 00 0A")},
      {"PRINT 1 ' a note", bytes("01 00 01 47", number("1"), "02 00 0A")},
      {"PRINT \"it's\"", bytes("01 00 01 54", text("\"it's\""), "02 00 0A")},
      {"PRINT \"a\" ' it's", bytes("01 00 01 54", text("\"a\""), "02 00 0A")},
      {"PRINT\t7", bytes("01 00 01 47", number("7"), "02 00 0A")},
      {"PRINTIF NAME;", bytes("01 00 04 54", text("NAME"), "02 00 0A")},
      {"FIXPRINT 5, SIZE", bytes("01 00 05", number("5"), "47", number("SIZE"), "02 00 0A")},
      {"FIXPRINT 5, NAME;", bytes("01 00 06", number("5"), "54", text("NAME"), "02 00 0A")},
  });
}

TEST(StatementCompiler, AssignsVariablesFieldsAndSlices) {
  const expr::testing::SmallGenealogy genealogy;
  expectBlocks({
      {"LET #1 = 7", bytes("01 00 0B 47 01", number("7"), "02 00 0A")},
      {"LET #249$ = NAME", bytes("01 00 0B 54 F9", text("NAME"), "02 00 0A")},
      {"LET #65537 = 2", bytes("01 00 0B 47 01", number("2"), "02 00 0A")},
      {"LET SIZE = 3", bytes("01 00 0B 50 09", number("3"), "02 00 0A")},
      {"LET PLACE = \"X\"", bytes("01 00 0B 68 04", text("\"X\""), "02 00 0A")},
      {"LET MID$(#2$, 1, 3) = \"ab\"",
       bytes("01 00 0B 31 02", number("1"), number("3"), text("\"ab\""), "02 00 0A")},
      {"LET FIELD(4, 1) = \"x\"",
       bytes("01 00 0B 32 00", number("4"), number("1"), text("\"x\""), "02 00 0A")},
      {"LET NOSUCHFIELD = 1", "02 00 0A"},
  });
}

TEST(StatementCompiler, RecordsListsAndMarks) {
  const expr::testing::SmallGenealogy genealogy;
  expectBlocks({
      {"FIND CHILDREN", "01 00 10 00 02 00 0A"},
      {"FIND MARRIAGES OF 3, 4", bytes("01 00 0F 02", number("3"), number(" 4"), "02 00 0A")},
      {"SORT PERSONS, NAME", bytes("01 00 17", text(" NAME"), number("0"), "02 00 0A")},
      {"SORT CHILDREN", "01 00 16 02 00 0A"},
      {"LOAD", "01 00 1F 02 00 0A"},
      {"LOAD FATHER", "01 00 20 02 00 0A"},
      {"LOAD CHILD(2)", bytes("01 00 24", number("2"), "02 00 0A")},
      {"STORE CHILDREN, #3$", "01 00 70 03 02 00 0A"},
      {"RECALL FIELDS(2), ALL", bytes("01 00 75 00", number("2"), "02 00 0A")},
      {"STORE FIELDS, #4$", bytes("01 00 74 04", number("1"), "02 00 0A")},
      {"CLEAR MARKS,PERSONS", bytes("01 00 96", number("1"), "02 00 0A")},
      {"CLEAR MARKS relations", bytes("01 00 96", number("2"), "02 00 0A")},
      {"CLEAR MARKS", bytes("01 00 96", number("0"), "02 00 0A")},
      {"CLEAR HEADER", "01 00 57 02 00 0A"},
      {"MARK persons, #5$", bytes("01 00 97", number("1"), "05", text("\"\""), "02 00 0A")},
      {"SELECT RELATIONS #5$, NAME", bytes("01 00 98", number("2"), "05", text(" NAME"), "02 00 0A")},
  });
}

TEST(StatementCompiler, LayoutScreenAndSettings) {
  const expr::testing::SmallGenealogy genealogy;
  expectBlocks({
      {"INDENT", "01 00 36 48 02 00 0A"},
      {"INDENT +2", bytes("01 00 36 52", number("+2"), number("1"), "02 00 0A")},
      {"INDENT 3, 2", bytes("01 00 36 41", number("3"), number(" 2"), "02 00 0A")},
      {"INDENT LEVEL 2", bytes("01 00 37 41", number("2"), "02 00 0A")},
      {"BOLD ON", "01 00 3D 02 00 0A"},
      {"BINARY OFF", "01 00 44 02 00 0A"},
      {"STYLE 3 OFF", bytes("01 00 46", number("3"), "02 00 0A")},
      {"PAGEBREAK 5", bytes("01 00 58", number("5"), number("1"), number("0"), "02 00 0A")},
      {"DEBUG ON", "01 00 4B 02 00 0A"},
      {"DEBUG", bytes("01 00 FF", number("0"), "02 00 0A")},
      {"LOCATE , 4", bytes("01 00 53", number("0"), number(" 4"), "02 00 0A")},
      {"INPUT \"Year\", #7, 4",
       bytes("01 00 59", text("\"Year\""), "47 07", number(" 4"), number("0"), "02 00 0A")},
      {"INPUT \"Name\", #7$",
       bytes("01 00 59", text("\"Name\""), "54 07", number("40"), number("0"), "02 00 0A")},
      {"SET WIDTH = 60", bytes("01 00 65", number(" 60"), "02 00 0A")},
      {"SET TABS =", bytes("01 00 69", number("0"), "02 00 0A")},
      {"SET TABS = 5, 10", bytes("01 00 69", number("2"), number("5"), number("10"), "02 00 0A")},
      {"SET LASTCHAR$ = \".\"", bytes("01 00 6A", text(" \".\""), "02 00 0A")},
      {"FIELD NAME, 1 ON", bytes("01 00 4D 05 00", number("1"), "02 00 0A")},
      {"FIELD PLACE, 1 OFF", bytes("01 00 4E FC FF", number("1"), "02 00 0A")},
      {"FIELD NOTHING, 1 ON", bytes("01 00 4D 00 00", number("1"), "02 00 0A")},
      {"BINCOPY \"A.PDF\"", bytes("01 00 84", text("\"A.PDF\""), text("\"\""), "02 00 0A")},
      {"GENERATE INDEX \"I\"", bytes("01 00 85", text("\"I\""), "02 00 0A")},
      {"STOP", "01 00 5B 02 00 0A"},
      {"CONST #A! = 1\r\nALIAS FAMILY = SURNAME\r\nPRINT FAMILY",
       bytes("03 00 01 54", text("SURNAME"), "04 00 0A")},
  });
}

TEST(StatementCompiler, EveryOtherStatement) {
  const expr::testing::SmallGenealogy genealogy;
  expectBlocks({
      {"PRINTIF NAME", bytes("01 00 03 54", text("NAME"), "02 00 0A")},
      {"BOX 1, 2, 3, 4, 5",
       bytes("01 00 55", number("1"), number(" 2"), number(" 3"), number(" 4"), number(" 5"), "02 00 0A")},
      {"COLOR 4", bytes("01 00 5A", number("4"), number("0"), "02 00 0A")},
      {"PERCENTBAR 1, 2, 3", bytes("01 00 7D", number("1"), number(" 2"), number(" 3"), "02 00 0A")},
      {"DISP \"x\"", bytes("01 00 54", text("\"x\""), "02 00 0A")},
      {"SHELL \"dir\"", bytes("01 00 83", text("\"dir\""), "02 00 0A")},
      {"TEMPLATE \"t.htx\"", bytes("01 00 86", text("\"t.htx\""), "02 00 0A")},
      {"PAUSE\r\nRESTART\r\nCLS\r\nBEEP\r\nFORMFEED",
       "01 00 60 02 00 6F 03 00 52 04 00 51 05 00 56 06 00 0A"},
      {"TAB 20", bytes("01 00 35", number("20"), "02 00 0A")},
      {"UNDERLINE OFF\r\nITALIC ON", "01 00 40 02 00 41 03 00 0A"},
      {"SET OPTIONS = 3", bytes("01 00 66", number(" 3"), "02 00 0A")},
      {"SET DATEFORMAT = \"DD\"", bytes("01 00 67", text(" \"DD\""), "02 00 0A")},
      {"SET NROPTION = 2", bytes("01 00 68", number(" 2"), "02 00 0A")},
      {"CHECKMARK 3, #2$ OFF", bytes("01 00 8D", number("3"), "02 02 00 0A")},
      {"BOXMENU \"b\", #2, 1, \"x\", \"y\"",
       bytes("01 00 93", text("\"b\""), "02", number(" 1"), "02", text(" \"x\""), text("\"y\""), "02 00 0A")},
      {"FIELDSMENU \"f\", #2, 1", bytes("01 00 78", text("\"f\""), "02", number(" 1"), "02 00 0A")},
      {"RECALL CHILDREN, #1$\r\nSTORE MARRIAGES, #2$\r\nRECALL MARRIAGES, #2$",
       "01 00 71 01 02 00 72 02 03 00 73 02 04 00 0A"},
      {"LOAD MOTHER\r\nLOAD HUSBAND\r\nLOAD WIFE", "01 00 21 02 00 22 03 00 23 04 00 0A"},
      {"LOAD MARRIAGE(1)\r\nLOAD PERSON(5)\r\nLOAD RELATION(6)",
       bytes("01 00 25", number("1"), "02 00 26", number("5"), "03 00 27", number("6"), "04 00 0A")},
      {"SORT RELATIONS, PLACE, 1", bytes("01 00 18", text(" PLACE"), number(" 1"), "02 00 0A")},
      {"FIND MARRIAGES OF 3", bytes("01 00 0F 01", number("3"), "02 00 0A")},
      {"MENU \"m\"\r\nDEFITEM \"a\", \"x\", #1$, \"az\", SIZE>1, \"h\"\r\nEND MENU",
       bytes("01 00 79", text("\"m\""), "01 02 00 7B 54 01", text("\"a\""), text("\"x\""), text("\"az\""),
             condition("SIZE>1"), text("\"h\""), "03 00 7A 04 00 0A")},
      {"MENU \"m\"\r\nDEFITEM \"a\", 5, MID$(#1$, 2, 3), \"\"\r\nEND MENU",
       bytes("01 00 79", text("\"m\""), "01 02 00 7B 31 01", number(" 2"), number("3"), text("\"a\""),
             text("\"" + std::string(5, '\0') + "\""), text("\"\""), "03 00 53 00 00", text(""),
             "03 00 7A 04 00 0A")},
  });
}

TEST(StatementCompiler, BlocksJumpOverTheirBodies) {
  const expr::testing::SmallGenealogy genealogy;
  expectBlocks({
      // The IF jumps over the 4-byte PRINT.
      {"IF 1=1 THEN\r\nPRINT\r\nEND IF", bytes("01 00 07", condition("1=1"), "04 00 02 00 01 4C 04 00 0A")},
      // IF skips its body and the ELSE command; the ELSE skips its own body.
      {"IF 1=1 THEN\r\nPRINT\r\nELSE\r\nPRINT\r\nENDIF",
       bytes("01 00 07", condition("1=1"), "09 00 02 00 01 4C 03 00 08 04 00 04 00 01 4C 06 00 0A")},
      // FOR skips body and NEXT; NEXT jumps back over itself and the body.
      {"FOR #1 = 1 TO 3\r\nPRINT\r\nNEXT #1", bytes("01 00 0C 01", number("1"), number("3"), number("1"),
                                                    "0A 00 02 00 01 4C 03 00 0D 01 F6 FF 04 00 0A")},
      {"DO\r\nEXIT DO\r\nLOOP", "01 00 90 0A 00 02 00 91 05 00 03 00 92 0A 00 04 00 0A"},
      {"HEADER\r\nPRINT\r\nEND HEADER", "01 00 33 07 00 02 00 01 4C 03 00 34 04 00 0A"},
      {"MENU \"M\"\r\nDEFITEM\r\nDEFITEM\r\nEND MENU",
       bytes("01 00 79", text("\"M\""), "02 02 00 7B 4C 03 00 7B 4C 04 00 7A 05 00 0A")},
  });
}

TEST(StatementCompiler, SelectCaseChainsItsCases) {
  const expr::testing::SmallGenealogy genealogy;
  const std::string case1 = condition("SIZE=1");
  const std::string case2 = condition("{SIZE>=2 AND SIZE<=4} OR SIZE>9");
  // SELECT: a jump over the next jump, then the jump to the end. The first CASE is an IF over
  // its body and the 5-byte jump of the next CASE, which goes back to the SELECT's second jump.
  const std::size_t case1Length = case1.size() / 3 + 1;
  const std::size_t case2Length = case2.size() / 3 + 1;
  const std::size_t afterCase1 = 4 + 5;  // PRINT, next case's jump
  const std::size_t case2Body = 4;       // PRINT
  const std::size_t selectBody = 3 + case1Length + 2 + afterCase1 + 3 + case2Length + 2 + case2Body;
  const auto word = [](std::size_t v) {
    return hex(std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)});
  };
  const long back = -static_cast<long>(3 + case1Length + 2 + 4 + 5 + 5);
  const auto backWord =
      hex(std::string{static_cast<char>(back & 0xFF), static_cast<char>((back >> 8) & 0xFF)});
  expectBlocks({{"SELECT CASE SIZE\r\nCASE 1\r\nPRINT\r\nCASE 2 TO 4, >9\r\nPRINT\r\nEND SELECT",
                 bytes("01 00 08 05 00 01 00 08", word(selectBody), "02 00 07", case1, word(afterCase1),
                       "03 00 01 4C 04 00 08", backWord, "04 00 07", case2, word(case2Body),
                       "05 00 01 4C 07 00 0A")}});
}

struct Fault {
  std::string_view source;
  std::string_view message;
  int line;
};

void expectFaults(const std::vector<Fault>& faults) {
  for (const auto& [source, message, line] : faults) {
    const expr::testing::SmallGenealogy genealogy;
    const CompileOutcome outcome = compileText(source);
    ASSERT_EQ(outcome.status, CompileStatus::kFailed) << source;
    EXPECT_EQ(outcome.error.message, message) << source;
    EXPECT_EQ(outcome.error.line, line) << source;
  }
}

TEST(StatementCompiler, ReportsEachFaultWithItsLine) {
  expectFaults({
      {"print 1", "Unknown command print", 1},
      {"PRINT' x", "Unknown command PRINT'", 1},
      {"PRINT \"a ' b", "Syntax Error", 1},
      {"\r\nLET #250 = 1", "variable number out of range", 2},
      {"LET #0$ = \"\"", "variable number out of range", 1},
      {"LET #1 = \"a\"", "Error in calculation", 1},
      {"LET #1$ = (", "Error in string", 1},
      {"FIXPRINT \"a\", 1", "Error in length parameter of FIXPRINT", 1},
      {"IF 1=1", "Syntax error", 1},
      {"IF 1=1 THEN\r\nPRINT", "END IF expected", 3},
      {"ELSE", "ELSE without IF", 1},
      {"END IF", "END IF without IF", 1},
      {"END HEADER", "END HEADER without HEADER", 1},
      {"END MENU", "END MENU without MENU", 1},
      {"END CONFIGURATION", "END CONFIGURATION without CONFIGURATION", 1},
      {"LOOP\r\nPRINT", "Syntax error", 1},
      {"END SELECT", "Syntax error", 1},
      {"CASE 1", "Syntax error", 1},
      {"END NOW", "Syntax error", 1},
      {"NEXT #1", "NEXT without FOR found", 1},
      {"FOR #1$ = 1 TO 2", "String variable not allowed in FOR loop", 1},
      {"FOR #1 = 1 TO 2\r\nFOR #1 = 1 TO 2", "nesting of FOR loops with the same variable not allowed", 2},
      {"FOR #1 = 1 TO 2\r\nFOR #2 = 1 TO 2\r\nNEXT #1", "Variable should be #2", 3},
      {"FOR #1 = ( TO 2", "Syntax error after =", 1},
      {"FOR #1 = 1 TO (", "Syntax error after TO", 1},
      {"FOR #1 = 1 TO 2 STEP (", "Syntax error after STEP", 1},
      {"FOR #1 = 1 TO 2\r\nPRINT", "NEXT #.. expected", 3},
      {"DO\r\nPRINT", "LOOP expected", 3},
      {"EXIT DO", "EXIT DO not allowed outside loops.", 1},
      {"HEADER\r\nHEADER", "HEADER not allowed inside a headerblock", 2},
      {"HEADER\r\nEND IF", "Expected END HEADER", 2},
      {"MENU \"m\"\r\nPRINT", "Only DEFITEM allowed in menublock", 2},
      {"MENU \"m\"\r\n", "Only DEFITEM allowed in menublock", 2},
      {"MENU \"m\"\r\nEND IF", "Only DEFITEM allowed in menublock", 2},
      {"DEFITEM", "DEFITEM must be in menublock", 1},
      {"SELECT CASE SIZE\r\n\r\nCASE 1", "CASE expected after SELECT CASE command", 2},
      {"SELECT CASE SIZE\r\nCASE ELSE\r\nPRINT", "CASE expected after SELECT CASE command", 3},
      {"SELECT CASE SIZE\r\nCASE 1\r\nEND IF", "END SELECT or CASE expected", 3},
      {"CONFIGURATION\r\nCONFIGURATION", "CONFIGURATION not allowed inside a configurationblock", 2},
      {"CONFIGURATION\r\nLOOP", "Expected END CONFIGURATION", 2},
      {"STORE CHILDREN, #3", "String variable expected", 1},
      {"CHECKMARK 1, #3 ON", "String variable expected", 1},
      {"FIELDSMENU \"t\", #3$", "nummeric variable expected", 1},
      {"BOXMENU \"t\", #3$, 1, \"a\"", "nummeric variable expected", 1},
      {"LET MID$(#3, 1, 2) = \"a\"", "text variable expected", 1},
      {"ALIAS SURNAME = NAME", "Duplicate fields specified", 1},
      {"SET TABS = 1,2,3,4,5,6,7,8,9,10,11,12,13", "Syntax error", 1},
      {"CLEAR MARKS, PERSONS", "Syntax error", 1},
      {"INCLUDE junk", "Syntax error", 1},
      {"INCLUDE \"NONE.INC\"", "Include-file not found", 1},
      {"DEFITEM", "DEFITEM must be in menublock", 1},
  });
}

TEST(StatementCompiler, MenuItemsAreCountedAndLimited) {
  const expr::testing::SmallGenealogy genealogy;
  std::string menu = "MENU \"m\"\r\n";
  for (int i = 0; i < 21; ++i) menu += "DEFITEM \"a\", 80, #1$, \"\"\r\n";
  const CompileOutcome full = compileText(menu + "END MENU");
  ASSERT_EQ(full.status, CompileStatus::kCompiled) << full.error.message;
  const std::string head = "01 00 79 " + text("\"m\"");
  EXPECT_EQ(hex(full.code.commandBlock).substr(0, head.size() + 3), head + " 15");
  // 80 is cut to a field of 76 characters of code 0.
  EXPECT_NE(hex(full.code.commandBlock).find(text("\"" + std::string(76, '\0') + "\"")), std::string::npos);

  expectFaults({{std::string_view(menu + "DEFITEM\r\n"), "Too many items in menu", 23}});
  expectFaults({{"MENU \"m\"\r\nDEFITEM \"a\", 0, #1$, \"\"", "Syntax error", 2},
                {"MENU \"m\"\r\nDEFITEM \"a\", \"x\"+NAME, #1$, \"\"", "Syntax error", 2}});
}

TEST(StatementCompiler, RefusesWhatCannotBeRepresented) {
  const expr::testing::SmallGenealogy genealogy;
  std::string deep;
  for (int i = 0; i < 61; ++i) deep += "IF 1=1 THEN\r\n";
  expectFaults({{std::string_view(deep), "Blocks nested too deeply", 61}});

  std::string longBody = "IF 1=1 THEN\r\n";
  for (int i = 0; i < 3300; ++i) longBody += "PRINT \"abcdefghij\"\r\n";
  const CompileOutcome outcome = compileText(longBody + "END IF");
  ASSERT_EQ(outcome.status, CompileStatus::kFailed);
  EXPECT_EQ(outcome.error.message, "Block too long");

  // An expression whose code would not fit its 16-bit length does not compile.
  const CompileOutcome literal = compileText("PRINT \"" + std::string(33000, 'a') + "\"");
  ASSERT_EQ(literal.status, CompileStatus::kFailed);
  EXPECT_EQ(literal.error.message, "Syntax error");
}

TEST(StatementCompiler, ConstantsAreReadFromTheirLine) {
  const expr::testing::SmallGenealogy genealogy;
  expectBlocks({
      {"CONST #N! = 10\r\nFOR #1 = 1 TO #N!\r\nNEXT #1",
       bytes("02 00 0C 01", number("1"), number("10"), number("1"), "06 00 03 00 0D 01 FA FF 04 00 0A")},
      {"CONST #N! = 1\r\nPRINT #N!\r\nCONST #N! = 2\r\nPRINT #N!",
       bytes("02 00 01 47", number("1"), "04 00 01 47", number("2"), "05 00 0A")},
      {"CONST #T! = ab\r\nPRINT \"#T!\"", bytes("02 00 01 54", text("\"ab\""), "03 00 0A")},
      {"CONST #A! = 7 ' note\r\nPRINT #A! + 1", bytes("02 00 01 47", number("7"), "03 00 0A")},
      {"CONST #E!\r\nPRINT \"#E!\"", bytes("02 00 01 54", text("\"\""), "03 00 0A")},
      {"PRINT \"#AB\"", bytes("01 00 01 54", text("\"#AB\""), "02 00 0A")},
  });
}

TEST(StatementCompiler, EndInTheMiddleGoesOn) {
  expectBlocks({{"END\r\nPRINT", "01 00 0A 02 00 01 4C 03 00 0A"}});
}

TEST(StatementCompiler, EscStopsWithoutAMessage) {
  MemorySources sources;
  sources.files[std::string(kMain)] = "PRINT\r\nPRINT\r\nPRINT\r\n";
  sources.stopAtLine = 2;
  EXPECT_EQ(compileSources(sources).status, CompileStatus::kStopped);
}

TEST(StatementCompiler, CollectsTheNamesThatAreNoFields) {
  const expr::testing::SmallGenealogy genealogy;
  const CompileOutcome outcome = compileText("LET GHOST = 1\r\nLET GHOST = 2\r\nPRINTIF SPOOK");
  ASSERT_EQ(outcome.status, CompileStatus::kCompiled);
  EXPECT_EQ(outcome.code.missingFields, "|GHOST|SPOOK|");
}

TEST(StatementCompiler, SetsABitForEveryOpcodeUsed) {
  const CompileOutcome outcome = compileText("PRINT\r\nBEEP");
  ASSERT_EQ(outcome.status, CompileStatus::kCompiled);
  UsedCommands expected{};
  expected[0] = 0x01;   // opcode 1
  expected[1] = 0x02;   // opcode 10
  expected[10] = 0x01;  // opcode 81
  EXPECT_EQ(outcome.code.used, expected);
}

}  // namespace
}  // namespace tolbrix::vtx

namespace tolbrix::vtx {
namespace {

// One line of each statement, to be damaged.
constexpr std::string_view kEveryStatement[] = {"PRINT NAME;",
                                                "FIXPRINT 5, SIZE",
                                                "IF SIZE>1 THEN",
                                                "ELSE",
                                                "END IF",
                                                "SELECT CASE SIZE",
                                                "CASE 1 TO 2, >4",
                                                "END SELECT",
                                                "FOR #1 = 1 TO 3 STEP 1",
                                                "NEXT #1",
                                                "DO",
                                                "EXIT DO",
                                                "LOOP",
                                                "HEADER",
                                                "END HEADER",
                                                "LET MID$(#2$, 1, 2) = \"a\"",
                                                "LET FIELD(1, 2) = \"b\"",
                                                "FIND CHILDREN OF 1, 2",
                                                "SORT PERSONS, NAME, 1",
                                                "LOAD CHILD(1)",
                                                "STORE FIELDS(2), #3$",
                                                "CLEAR MARKS PERSONS",
                                                "MARK PERSONS, #1$, \"x\"",
                                                "INDENT LEVEL +1",
                                                "STYLE 2 ON",
                                                "PAGEBREAK 3, 2, 1",
                                                "INPUT \"q\", #4$, 10, 1",
                                                "SET TABS = 1, 2",
                                                "FIELD NAME, 1 OFF",
                                                "MENU \"m\"",
                                                "DEFITEM \"a\", 10, MID$(#1$, 1, 2), \"az\", 1=1, \"h\"",
                                                "END MENU",
                                                "FIELDSMENU \"f\", #2, 1",
                                                "CHECKMARK 1, #3$ ON",
                                                "CONFIGURATION \"c.ini\"",
                                                "END CONFIGURATION",
                                                "BOXMENU \"b\", #2, 1, \"x\", \"y\"",
                                                "CONST #C! = 1 ' c",
                                                "ALIAS A = NAME",
                                                "BINCOPY \"a\", \"b\"",
                                                "INCLUDE \"A.INC\"",
                                                "END"};

// Damaged sources of every statement compile or fail, and never read outside their text.
TEST(StatementCompiler, SurvivesMangledSources) {
  const expr::testing::SmallGenealogy genealogy;
  std::mt19937 random(7);
  for (int round = 0; round < 3000; ++round) {
    std::string source;
    const int lines = 1 + static_cast<int>(random() % 12);
    for (int i = 0; i < lines; ++i) {
      std::string line(kEveryStatement[random() % std::size(kEveryStatement)]);
      if (random() % 2 != 0 && !line.empty()) {
        const std::size_t at = random() % line.size();
        line[at] = "\"'(),#$!=; \t"[random() % 12];
      }
      if (random() % 4 == 0) line.resize(random() % (line.size() + 1));
      source += line + "\r\n";
    }
    MemorySources sources;
    sources.files[std::string(kMain)] = source;
    sources.files["C:\\P\\OUTPUT\\NL\\A.INC"] = "BEEP";
    const CompileOutcome outcome = compileSources(sources, 3);
    if (outcome.status == CompileStatus::kCompiled) {
      // What compiles, the walker reads back command by command.
      const std::string& block = outcome.code.commandBlock;
      for (std::size_t at = 0; at < block.size();) {
        const auto command = walkCommand(block, at, {static_cast<int>(outcome.code.files.size()), 3});
        ASSERT_TRUE(command) << source;
        at = command->next;
      }
    }
  }
}

}  // namespace
}  // namespace tolbrix::vtx
