#include <gtest/gtest.h>

#include "definition_fixture.h"
#include "engine/tag_lookup.h"

namespace tolbrix::engine {
namespace {

TEST(ScreenLineHotkeys, RemovesTheMarkerBeforeALetterAndKeepsBlockGraphics) {
  const struct {
    std::string line;
    int width;
    std::string prepared;
    std::string hotkeys;
  } cases[] = {
      {"abcd\xDBNaam", 12, "abcdNaam    ", "\x05"},
      {"\xDB"
       "a \xDB"
       "b",
       6, "a b   ", std::string("\x01\x03")},
      {"x\xDB\xDB\xDCy", 6, "x\xDB\xDB\xDCy ", ""},
      {"\xDB\xDB"
       "a",
       4,
       "\xDB\xDB"
       "a ",
       ""},
      {"end\xDB", 6, "end\xDB  ", ""},
      {"abcdef\xDBZ", 6, "abcdef", ""},
      {"toolong", 4, "tool", ""},
  };
  for (const auto& [line, width, prepared, hotkeys] : cases) {
    std::string text = line;
    EXPECT_EQ(SchermRegelToetsen(text, width), hotkeys) << line;
    EXPECT_EQ(text, prepared) << line;
  }
}

TEST_F(DefinitionTest, FindsTheFieldThatHoldsATagPath) {
  ASSERT_FALSE(readText("[TOLBRIX]\n[TABLE_1]\n"
                        "F1=A,45,5,5,0,0,\"\",\"\"\n"
                        "F2=B,45,5,5,0,0,\"\",\"INDI BIRT PLAC/INDI BAPM PLAC\"\n"
                        "F3=C,45,5,5,0,0,\"\",\"indi deat plac\"\n"
                        "[TABLE_2]\n"
                        "F1=D,45,5,5,0,0,\"\",\"FAM MARR PLAC\"\n"
                        "F2=E,45,5,5,0,0,\"\",\"FAM ORDI PLAC/INDI BIRT PLAC\"\n")
                   .empty());
  const struct {
    const char* path;
    std::int32_t field;
  } cases[] = {{"INDI BIRT PLAC", 2}, {"INDI BAPM PLAC", 2}, {"INDI DEAT PLAC", 3}, {"indi deat plac", 0},
               {"FAM MARR PLAC", -1}, {"FAM ORDI PLAC", -2}, {"INDI BURI PLAC", 0}};
  for (const auto& [path, number] : cases) EXPECT_EQ(KolomZoek(path), number) << path;
}

}  // namespace
}  // namespace tolbrix::engine
