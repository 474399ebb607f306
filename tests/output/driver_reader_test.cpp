#include "output/driver/driver_reader.h"

#include <gtest/gtest.h>

#include "output/driver/device_record.h"
#include "output/driver/translation.h"

namespace tolbrix::output {
namespace {

DeviceRecord read(std::string_view definition) {
  DeviceRecord record;
  record.SOORT = DeviceKind::Disk;
  DRIVERCODES(record.SOORT).clear();
  VERTAALTABEL = TranslationTable::standard();
  DriverReader reader(record);
  reader.read(definition);
  reader.finish();
  APPARAAT = record;
  return record;
}

TEST(DriverLine, TakesTheCodeFromTheFirstColumnOnly) {
  const struct {
    const char* line;
    int code;
    const char* value;
  } cases[] = {{"01 : x", 1, "x"}, {" 01 : x", 0, "x"},
               {"", 0, ""},        {"12:  <13><10> ", 12, "<13><10>"},
               {"19", 19, ""},     {"20 : a,b:c", 20, "a,b:c"}};
  for (const auto& [line, code, value] : cases) {
    const DriverLine parsed = parseDriverLine(line);
    EXPECT_EQ(parsed.code, code) << line;
    EXPECT_EQ(parsed.value, value) << line;
  }
}

TEST(DriverReader, DecodesTagsWhereTheFormatSaysSo) {
  const DeviceRecord r = read("2 : <27>E\r\n12 : <013><10>\r\n11 : <32>x<32>\r\n19 : RTF\r\n");
  EXPECT_EQ(DriverCode(r.JOBSTART),
            "\x1B"
            "E");
  EXPECT_EQ(DriverCode(r.REGELEINDE), "<013>\n");
  EXPECT_EQ(DriverCode(r.REGELSTART), " x ");
  EXPECT_EQ(r.TEKENSET, "RTF");
  EXPECT_EQ(r.CODERING, "RTF");
  EXPECT_TRUE(r.GELADEN);
}

TEST(DriverReader, GroupsListLinesAndStopsAtTheEndCode) {
  const DeviceRecord grouped = read("60 : A4\n66 : a\n66 : b\n60 : Letter\n10000\n1 : not read\n");
  EXPECT_EQ(grouped.FORMAANTAL, 2);
  EXPECT_EQ(DriverCode(grouped.FORM[0].SITELIJSTCODE), "a|b");
  EXPECT_TRUE(grouped.NAAM.empty());
  const DeviceRecord split = read("60 : A4\n66 : a\n\n66 : b\n");
  EXPECT_EQ(DriverCode(split.FORM[0].SITELIJSTCODE), "b");
}

TEST(DriverReader, ATwentyFirstFormRenamesTheLast) {
  std::string definition;
  for (int i = 1; i <= 21; ++i)
    definition += "60 : F" + std::to_string(i) + "\n63 : " + std::to_string(i) + "\n";
  const DeviceRecord r = read(definition);
  EXPECT_EQ(r.FORMAANTAL, 20);
  EXPECT_EQ(DriverCode(r.FORM[19].NAAMCODE), "F21");
  EXPECT_EQ(r.FORM[19].HOOGTE, 21);
}

TEST(DriverReader, FontFormsAndTranslations) {
  const DeviceRecord r = read("80 : Mono\n86 : 1,3\n20 : <0>,x\n20 : ab,cd\n20 : <44>,<59>\n");
  EXPECT_EQ(r.FONT[0].FORMULIEREN, 0b101u);
  std::string text = "a,b\xFA";
  TekenVertaling(text);
  EXPECT_EQ(text, "cd;b.");
}

TEST(Translation, ReplacementsAreNotTranslatedAgainAndStylesUnstack) {
  TranslationTable table = TranslationTable::standard();
  table.add('<', "&lt;");
  table.add('&', "&amp;");
  table.add(127, " ");
  table.add('x', "");
  std::string text =
      "a<&\x7F"
      "bx";
  TekenVertaling(text, table, DeviceRecord{});
  EXPECT_EQ(text, "a&lt;&amp; b");
  const TranslationTable before = table;
  table.push({{'e', "E"}, {'<', "never"}});
  table.drop(2);
  EXPECT_EQ(table, before);
}

// A table whose entries are all above 7 bits passes over 7-bit text eight bytes at a time; a
// letter to translate is found wherever it stands against those eight-byte steps, and a style
// that stacks a 7-bit entry makes the table look at every byte again until it is dropped.
TEST(Translation, FindsALetterToTranslateAtAnyPlaceInALongLine) {
  TranslationTable table = TranslationTable::standard();
  table.add('\x81', "ue");
  for (std::size_t size = 1; size <= 40; ++size) {
    for (std::size_t at = 0; at < size; ++at) {
      std::string text(size, 'a');
      text[at] = '\x81';
      std::string expected(size, 'a');
      expected.replace(at, 1, "ue");
      TekenVertaling(text, table, DeviceRecord{});
      EXPECT_EQ(text, expected) << size << " " << at;
      // A letter above 7 bits without an entry is passed over, also in the same eight bytes.
      std::string behindOther(size + 1, 'a');
      behindOther[at] = '\xE9';
      behindOther[at + 1] = '\x81';
      std::string expectedBehind = behindOther;
      expectedBehind.replace(at + 1, 1, "ue");
      TekenVertaling(behindOther, table, DeviceRecord{});
      EXPECT_EQ(behindOther, expectedBehind) << size << " " << at;
    }
    std::string plain(size, 'a');
    plain.back() = '\xE9';
    EXPECT_FALSE(translates(plain, table, DeviceRecord{})) << size;
  }
  const std::string longLine = std::string(20, 'a') + "<" + std::string(20, 'b');
  table.push({{'<', "&lt;"}});
  std::string stacked = longLine;
  TekenVertaling(stacked, table, DeviceRecord{});
  EXPECT_EQ(stacked, std::string(20, 'a') + "&lt;" + std::string(20, 'b'));
  table.drop(1);
  std::string dropped = longLine + "\x81";
  TekenVertaling(dropped, table, DeviceRecord{});
  EXPECT_EQ(dropped, longLine + "ue");
}

// A driver writes a capital that code page 437 lacks in the form in which it writes the small
// letter, when that form is Unicode; other drivers keep the stored letter.
TEST(Translation, WritesTheCapitalsThatTheCodePageLacksWhereTheDriverCan) {
  const struct {
    const char* smallForm;
    const char* text;
  } cases[] = {
      {"\xC3\xA8", "LEF\xC3\x88VRE Lef\xC3\xA8vre"},                          // UTF-8
      {"&#232;", "LEF&#200;VRE Lef&#232;vre"},                                // character references
      {"\\u232?", "LEF\\u200?VRE Lef\\u232?vre"},                             // RTF
      {"<138>", "LEF<138>VRE Lef<138>vre"},                                   // the code page's own code
      {"\xC0\x2C\x01\xC0", "LEF\xC0\x2C\x01\xC0VRE Lef\xC0\x2C\x01\xC0vre"},  // a code set of its own
  };
  for (const auto& [smallForm, translated] : cases) {
    TranslationTable table = TranslationTable::standard();
    table.add('\x8A', smallForm);
    std::string text = "LEF\x8AVRE Lef\x8Avre";
    TekenVertaling(text, table, DeviceRecord{});
    EXPECT_EQ(text, translated) << smallForm;
  }
  EXPECT_EQ(capitalForm("&#1232;", 0x8A, U'\u00C8'), std::nullopt) << "only the whole number";
}

}  // namespace
}  // namespace tolbrix::output
