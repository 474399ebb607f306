#include "vtx/program/compiled_file.h"

#include <gtest/gtest.h>

#include <random>

#include "compiler_support.h"

namespace tolbrix::vtx {
namespace {

using namespace testing;

TEST(CompiledFile, HeaderLineHasFixedColumns) {
  const std::string line = headerLine(HeaderType::kProgram, {"", "09-02-2022", "NL"});
  EXPECT_EQ(line, std::string("TOLBRIX   3.51 09-02BINVTX    NL") + std::string(48, ' '));
  EXPECT_EQ(headerLine(HeaderType::kList, {"b", "", "GB\0\0"}).substr(0, 40),
            "TOLBRIX   3.51b     LIST      GB        ");
  EXPECT_EQ(headerLine(HeaderType::kBlock, {"", "", ""}).substr(20, 10), "BLOCK     ");
}

TEST(CompiledFile, IncludeTableStoresPathsBelowTheirFolder) {
  const struct {
    std::string_view path, folder, stored;
  } cases[] = {
      {"C:\\P\\OUTPUT\\NL\\A.INC", "C:\\P\\OUTPUT\\NL\\", "A.INC"},
      {"C:\\P\\OUTPUT\\NL\\SUB\\A.INC", "C:\\P\\OUTPUT\\NL\\", "SUB\\A.INC"},
      {"D:\\ELSE\\A.INC", "C:\\P\\OUTPUT\\NL\\", "D:\\ELSE\\A.INC"},
      {"C:\\P\\GB\\TREE.DEF", "C:\\P\\GB\\", "TREE.DEF"},
  };
  for (const auto& [path, folder, stored] : cases) EXPECT_EQ(withoutFolder(path, folder), stored) << path;
}

std::string sampleFile() {
  const expr::testing::SmallGenealogy genealogy;
  MemorySources sources;
  sources.files[std::string(kMain)] =
      "INCLUDE \"A.INC\"\r\nFOR #1 = 1 TO 3\r\nPRINT NAME;\r\nNEXT #1\r\nFIELDSMENU \"f\", #2\r\n"
      "MENU \"m\"\r\nDEFITEM \"x\", 10, #1$, \"\"\r\nEND MENU";
  sources.files["C:\\P\\OUTPUT\\NL\\A.INC"] = "SET TABS = 4, 8\r\nBOXMENU \"b\", #3, 1, \"a\", \"b\"";
  const CompileOutcome outcome = compileSources(sources, 4);
  EXPECT_EQ(outcome.status, CompileStatus::kCompiled) << outcome.error.message;
  const IncludeTable table{"TREE.DEF", {"X.VTX", "A.INC"}, outcome.code.starts};
  return compiledFileBytes(headerLine(HeaderType::kProgram, {"", "09-02-2022", "NL"}), outcome.code.used,
                           outcome.code.commandBlock, table);
}

TEST(CompiledFile, ReadsBackWhatWasWritten) {
  const std::string bytes = sampleFile();
  EXPECT_EQ(bytes.substr(80, 2), "\r\n");
  const auto file = readCompiledFile(bytes, 4);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->header, headerLine(HeaderType::kProgram, {"", "09-02-2022", "NL"}));
  EXPECT_EQ(file->table.definition, "TREE.DEF");
  EXPECT_EQ(file->table.files, (std::vector<std::string>{"X.VTX", "A.INC"}));
  EXPECT_EQ(file->table.starts[1], 1);
  EXPECT_EQ(118 + file->block.size() + 2 + 2 + 8 + 2 + 5 + 4 + 2 + 5 + 4 + 2, bytes.size());
}

TEST(CompiledFile, RefusesDamage) {
  const std::string good = sampleFile();
  const std::size_t blockLength = readCompiledFile(good, 4)->block.size();
  const auto damaged = [&](std::size_t at, char value) {
    std::string bytes = good;
    bytes[at] = value;
    return bytes;
  };
  const std::size_t table = 118 + blockLength;
  const struct {
    std::string bytes;
    const char* what;
  } cases[] = {
      {good.substr(0, 119), "no command block"},
      {good.substr(0, good.size() - 1), "table cut short"},
      {damaged(114, '\x7F'), "block length beyond the file"},
      {damaged(117, '\x80'), "negative block length"},
      {damaged(82 - 2, 'x'), "no line end after the header"},
      {damaged(118 + 2, '\x09'), "an opcode without a command"},
      {damaged(table + 2, '\xFF'), "negative entry length"},
      {damaged(table + 2 + 2 + 8 + 2 + 5, '\x40'), "a start beyond the block"},
  };
  for (const auto& [bytes, what] : cases) EXPECT_FALSE(readCompiledFile(bytes, 4)) << what;
  EXPECT_FALSE(readCompiledFile(good, 5)) << "a field map for another genealogy";
}

TEST(CompiledFile, AnyDamageIsReadWithoutHarm) {
  const std::string good = sampleFile();
  std::mt19937 random(11);
  for (std::size_t cut = 0; cut < good.size(); ++cut) (void)readCompiledFile(good.substr(0, cut), 4);
  for (int round = 0; round < 20000; ++round) {
    std::string bytes = good;
    const int changes = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < changes; ++i) bytes[random() % bytes.size()] = static_cast<char>(random() & 0xFF);
    if (const auto file = readCompiledFile(bytes, 4)) {
      for (const std::int32_t start : file->table.starts) {
        EXPECT_GE(start, 1);
        EXPECT_LE(static_cast<std::size_t>(start), file->block.size());
      }
    }
  }
}

TEST(CommandWalker, KnowsTheLengthOfEveryCommand) {
  const std::string good = sampleFile();
  const auto file = readCompiledFile(good, 4);
  ASSERT_TRUE(file);
  std::vector<int> opcodes;
  for (std::size_t at = 0; at < file->block.size();) {
    const auto command = walkCommand(file->block, at, {2, 4});
    ASSERT_TRUE(command);
    opcodes.push_back(static_cast<int>(command->opcode));
    at = command->next;
  }
  EXPECT_EQ(opcodes, (std::vector<int>{105, 147, 92, 93, 12, 2, 13, 120, 121, 123, 122, 10}));
}

TEST(CommandWalker, ChecksVariablesFilesAndCounts) {
  const struct {
    std::string command;
    bool sound;
  } cases[] = {
      {std::string("\x01\x00\x70\x05", 4), true},         // STORE CHILDREN, #5$
      {std::string("\x01\x00\x70\xFA", 4), false},        // variable 250
      {std::string("\x01\x00\x70\x00", 4), false},        // variable 0
      {std::string("\x01\x00\x5D\x02", 4), true},         // INCLUDE file 2
      {std::string("\x01\x00\x5D\x03", 4), false},        // a file the program does not have
      {std::string("\x01\x00\x0F\x03", 4), false},        // FIND with three numbers
      {std::string("\x01\x00\x09", 3), false},            // an opcode without a command
      {std::string("\x01\x00\x07\x05\x00SS", 7), false},  // a condition longer than the block
  };
  for (const auto& [command, sound] : cases)
    EXPECT_EQ(walkCommand(command, 0, {2, 0}).has_value(), sound) << hex(command);
}

}  // namespace
}  // namespace tolbrix::vtx
