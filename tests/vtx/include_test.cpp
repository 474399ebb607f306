#include <gtest/gtest.h>

#include "compiler_support.h"

namespace tolbrix::vtx {
namespace {

using namespace testing;

const std::string kFolder = "C:\\P\\OUTPUT\\NL\\";

struct Program {
  MemorySources sources;
  void file(const std::string& name, std::string text) { sources.files[kFolder + name] = std::move(text); }
  CompileOutcome compile() { return compileSources(sources); }
};

TEST(Includes, RunsOfNestedFilesComeFirstAndMainLast) {
  Program program;
  program.file("X.VTX", "INCLUDE \"A.INC\"\r\nINCLUDE \"B.INC\"");
  program.file("A.INC", "BEEP");
  program.file("B.INC", "INCLUDE \"C.INC\"\r\nCLS");
  program.file("C.INC", "STOP");
  const CompileOutcome outcome = program.compile();
  ASSERT_EQ(outcome.status, CompileStatus::kCompiled) << outcome.error.message;
  // A: BEEP, END; C: STOP, END; B: INCLUDE 4, CLS, END; main: INCLUDE 2, INCLUDE 3, END.
  EXPECT_EQ(hex(outcome.code.commandBlock),
            "01 00 51 02 00 5C "
            "01 00 5B 02 00 5C "
            "01 00 5D 04 02 00 52 03 00 5C "
            "01 00 5D 02 02 00 5D 03 03 00 0A");
  EXPECT_EQ(outcome.code.files, (std::vector<std::string>{kFolder + "X.VTX", kFolder + "A.INC",
                                                          kFolder + "B.INC", kFolder + "C.INC"}));
  EXPECT_EQ(outcome.code.starts, (std::vector<std::int32_t>{23, 1, 13, 7}));
}

TEST(Includes, AFileIncludedTwiceIsCompiledOnce) {
  Program program;
  program.file("X.VTX", "INCLUDE \"A.INC\"\r\nINCLUDE \"A.INC\"");
  program.file("A.INC", "LET #3$ = \"a\"");
  const CompileOutcome outcome = program.compile();
  ASSERT_EQ(outcome.status, CompileStatus::kCompiled);
  EXPECT_EQ(outcome.code.files.size(), 2U);
  EXPECT_NE(hex(outcome.code.commandBlock).find("01 00 5D 02 02 00 5D 02 03 00 0A"), std::string::npos);
}

TEST(Includes, WithoutANameTheOutputLanguageFileIsUsed) {
  Program program;
  program.file("X.VTX", "INCLUDE");
  program.sources.files["C:\\P\\OUTPUT\\GB\\GB.INC"] = "BEEP";
  const CompileOutcome outcome = program.compile();
  ASSERT_EQ(outcome.status, CompileStatus::kCompiled) << outcome.error.message;
  EXPECT_EQ(outcome.code.files.back(), "C:\\P\\OUTPUT\\GB\\GB.INC");

  program.file("GB.INC", "CLS");  // beside the main source it comes first
  const CompileOutcome beside = program.compile();
  ASSERT_EQ(beside.status, CompileStatus::kCompiled);
  EXPECT_EQ(beside.code.files.back(), kFolder + "GB.INC");
}

struct IncludeFault {
  std::string main;
  std::string include;
  std::string message;
  std::string file;
  int line;
};

TEST(Includes, FaultsNameTheFileAndLineAtFault) {
  const IncludeFault faults[] = {
      {"INCLUDE \"A.INC\"", "BEEP\r\nINCLUDE \"X.VTX\"", "Recursive call of include file not allowed",
       "A.INC", 2},
      {"INCLUDE \"A.INC\"", "INCLUDE \"A.INC\"", "Recursive call of include file not allowed", "A.INC", 1},
      {"INCLUDE \"A.INC\"", "\r\n\r\n\r\n\r\n\r\n\r\nLET #0 = 1", "variable number out of range", "A.INC", 7},
      {"INCLUDE \"A.INC\"", "LOOP", "Improper termination of Include-file", "A.INC", 1},
      {"INCLUDE \"A.INC\"", "END SELECT", "Improper termination of Include-file", "A.INC", 1},
      {"INCLUDE \"A.INC\"", "ELSE", "Improper termination of Include-file", "A.INC", 1},
      {"INCLUDE \"A.INC\"\r\nPRINT (", "BEEP", "Syntax error", "X.VTX", 2},
      {"DO\r\nINCLUDE \"A.INC\"\r\nLOOP", "EXIT DO", "EXIT DO not allowed outside loops.", "A.INC", 1},
  };
  for (const auto& [main, include, message, file, line] : faults) {
    Program program;
    program.file("X.VTX", main);
    program.file("A.INC", include);
    const CompileOutcome outcome = program.compile();
    ASSERT_EQ(outcome.status, CompileStatus::kFailed) << include;
    EXPECT_EQ(outcome.error.message, message) << include;
    EXPECT_EQ(outcome.error.file, kFolder + file) << include;
    EXPECT_EQ(outcome.error.line, line) << include;
    EXPECT_FALSE(outcome.error.statement.empty()) << include;
  }
}

TEST(Includes, NoMoreThanSixtyFiles) {
  Program program;
  std::string main;
  for (int i = 1; i <= 60; ++i) {
    const std::string name = "I" + std::to_string(i) + ".INC";
    main += "INCLUDE \"" + name + "\"\r\n";
    program.file(name, "BEEP");
  }
  program.file("X.VTX", main);
  const CompileOutcome outcome = program.compile();
  ASSERT_EQ(outcome.status, CompileStatus::kFailed);
  EXPECT_EQ(outcome.error.message, "Too many include files");
  EXPECT_EQ(outcome.error.line, 60);
}

TEST(Includes, AnIncludeThatCannotBeReadStopsWithoutAMessage) {
  class Unreadable final : public CompileHost {
   public:
    std::optional<SourceText> read(std::string_view name) override {
      if (name == kMain) return SourceText{"INCLUDE \"A.INC\"", 0};
      return std::nullopt;
    }
    bool exists(std::string_view) override { return true; }
  } host;
  EXPECT_EQ(compileProgram(CompileRequest{std::string(kMain), "NL", 0}, host).status,
            CompileStatus::kStopped);
}

TEST(Includes, ConstantsOfAnIncludeFileServeTheFilesAfterIt) {
  Program program;
  program.file("X.VTX", "INCLUDE \"A.INC\"\r\nPRINT \"#W!\"");
  program.file("A.INC", "CONST #W! = word");
  const CompileOutcome outcome = program.compile();
  ASSERT_EQ(outcome.status, CompileStatus::kCompiled);
  EXPECT_NE(hex(outcome.code.commandBlock).find(text("\"word\"")), std::string::npos);
}

TEST(Includes, TheNewestSourceTimeIsKept) {
  Program program;
  program.file("X.VTX", "INCLUDE \"A.INC\"");
  program.file("A.INC", "BEEP");
  program.sources.times[kFolder + "X.VTX"] = 100;
  program.sources.times[kFolder + "A.INC"] = 250;
  EXPECT_EQ(program.compile().code.newestSource, 250);
}

}  // namespace
}  // namespace tolbrix::vtx
