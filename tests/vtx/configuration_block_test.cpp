#include <gtest/gtest.h>

#include "compiler_support.h"
#include "vtx/commands.h"

namespace tolbrix::vtx {
namespace {

using namespace testing;

// The END CONFIGURATION command after the head: which variables and settings the block assigns.
struct BlockRecord {
  std::string textVariables = std::string(250, ' ');
  std::string numberVariables = std::string(250, ' ');
  int settings = 0;
  int fields = 0;
  std::string operands() const {
    return textVariables + numberVariables +
           std::string{static_cast<char>(settings), 0, static_cast<char>(fields), 0};
  }
};

TEST(ConfigurationBlock, EndConfigurationCarriesWhatTheBlockAssigns) {
  const expr::testing::SmallGenealogy genealogy;
  const CompileOutcome outcome = compileText(
      "LET #9 = 1\r\n"
      "CONFIGURATION\r\n"
      "LET #2$ = \"a\"\r\n"
      "INPUT \"n\", #4\r\n"
      "SET WIDTH = 60\r\n"
      "SET TABS = 5\r\n"
      "FIELD PLACE, 1 ON\r\n"
      "END CONFIGURATION\r\n"
      "LET #3 = 1");
  ASSERT_EQ(outcome.status, CompileStatus::kCompiled) << outcome.error.message;
  const std::string& block = outcome.code.commandBlock;
  BlockRecord expected;
  expected.textVariables[1] = '*';
  expected.numberVariables[3] = '*';
  expected.settings = 1 | 16;
  expected.fields = 2;
  const std::string end = std::string{8, 0, static_cast<char>(143)} + expected.operands();
  const auto at = block.find(end);
  ASSERT_NE(at, std::string::npos);
  const auto record = configurationRecord(block, at + 3);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->settings, setItemBit(Opcode::kSetWidth) | setItemBit(Opcode::kSetTabs));
  EXPECT_EQ(record->fields, kSwitchesRelationFields);
  EXPECT_EQ(record->textVariables.substr(0, 3), " * ");
  EXPECT_FALSE(configurationRecord(block, block.size() - 10));
  // CONFIGURATION: the choice 1, the INI name cut from the file's name, and a jump that lands on
  // the operands of END CONFIGURATION.
  const std::string head = std::string{2, 0, static_cast<char>(142), 1};
  const auto start = block.find(head);
  ASSERT_NE(start, std::string::npos);
  const std::string iniName = [] {
    std::string code;
    (void)expr::ExpressieCompileer("\"X.INI\"", code, 1);
    return code;
  }();
  EXPECT_EQ(block.substr(start + 4, iniName.size()), iniName);
  const std::size_t jumpAt = start + 4 + iniName.size();
  const int jump =
      static_cast<unsigned char>(block[jumpAt]) | (static_cast<unsigned char>(block[jumpAt + 1]) << 8);
  EXPECT_EQ(jumpAt + 2 + static_cast<std::size_t>(jump), at + 3);
}

TEST(ConfigurationBlock, AnIncludeFileAddsWhatItAssigns) {
  MemorySources sources;
  sources.files[std::string(kMain)] = "CONFIGURATION \"R.INI\"\r\nINCLUDE \"A.INC\"\r\nEND CONFIGURATION";
  sources.files["C:\\P\\OUTPUT\\NL\\A.INC"] =
      "STORE CHILDREN, #7$\r\nSET NROPTION = 2\r\nFIELDSMENU \"f\", #5";
  const CompileOutcome outcome = compileSources(sources, 3);
  ASSERT_EQ(outcome.status, CompileStatus::kCompiled) << outcome.error.message;
  BlockRecord expected;
  expected.textVariables[6] = '*';
  expected.numberVariables[4] = '*';
  expected.settings = 8;
  expected.fields = 3;
  EXPECT_NE(outcome.code.commandBlock.find(std::string{static_cast<char>(143)} + expected.operands()),
            std::string::npos);
  // The field map of FIELDSMENU has one star per field.
  EXPECT_NE(outcome.code.commandBlock.find(std::string{static_cast<char>(120)} + "***"), std::string::npos);
}

}  // namespace
}  // namespace tolbrix::vtx
