// The surname submission's logic: the lists and their stored order, the look-up in a list, the
// dBASE tables, the submission's lines, the periods and the picker's window.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/io/file_services.h"
#include "platform/files/drive_path.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"
#include "utils/dbase_tables.h"
#include "utils/list_files.h"
#include "utils/list_picker.h"
#include "utils/submission_collection.h"
#include "utils/submission_lines.h"
#include "utils/submission_settings.h"

namespace tolbrix::utils {
namespace {

namespace fs = std::filesystem;

LoadedList listOf(const std::vector<std::string>& records) {
  LoadedList list;
  list.exists = true;
  list.header.fieldLengths = {25, 3, 3};
  for (const std::string& record : records) list.records.push_back(" " + record);
  list.positions = sortedPositions(list.records);
  return list;
}

TEST(ListFiles, AListFileReadsBackWithItsFieldsAndRecords) {
  const std::string bytes = encodeListFile({25, 3, 3}, {"Leiden", "Köln"});
  const auto header = parseListHeader(bytes);
  ASSERT_TRUE(header);
  EXPECT_EQ(header->count, 2u);
  EXPECT_EQ(header->headerLength, 36u + 3 * 36 + 1);
  EXPECT_EQ(header->recordLength, 32u);
  EXPECT_EQ(header->fieldLengths, (std::vector<int>{25, 3, 3}));
  EXPECT_EQ(bytes.size(), header->headerLength + 2 * 32);
  EXPECT_FALSE(parseListHeader(bytes.substr(0, 20)));
}

TEST(ListFiles, KeysSortByteWiseWithTheLettersAToZFolded) {
  // "b" and "B" are equal; an accented letter sorts by its own byte, after every plain letter.
  const std::vector<std::string> records = {" b", " \x82t", " A", " B", " a"};
  const std::vector<std::int16_t> order = sortedPositions(records);
  ASSERT_EQ(order.size(), 5u);
  EXPECT_EQ(listKey(records[static_cast<std::size_t>(order[0] - 1)]), "A");
  EXPECT_EQ(listKey(records[static_cast<std::size_t>(order[2] - 1)]), "B");
  EXPECT_EQ(order[4], 2);
}

TEST(ListFiles, AStoredOrderFitsOnlyWithOneEntryInRangePerRecord) {
  const struct {
    std::vector<std::int16_t> positions;
    std::size_t count;
    bool fits;
  } cases[] = {{{2, 1}, 2, true},  {{1}, 2, false},     {{1, 2, 3}, 2, false}, {{1, 5}, 2, false},
               {{0, 1}, 2, false}, {{-1, 1}, 2, false}, {{}, 0, true}};
  for (const auto& [positions, count, fits] : cases) EXPECT_EQ(pixFits(positions, count), fits) << count;
  EXPECT_EQ(decodePix(encodePix({1, 300, -2})), (std::vector<std::int16_t>{1, 300, -2}));
  EXPECT_EQ(decodePix(std::string("\x01\x00\x07", 3)), (std::vector<std::int16_t>{1}));  // odd byte ignored
}

class ListOnDisk : public ::testing::Test {
 protected:
  ListOnDisk() { platform::Drives::instance().set(platform::Drive{'T', folder.path(), false, 0, 0}); }
  ~ListOnDisk() override { platform::Drives::instance().reload(); }
  testing::TempFolder folder;
};

TEST_F(ListOnDisk, AStaleTooShortOrOutOfRangeIndexIsBuiltAnew) {
  folder.write("PLACES.LST", encodeListFile({25, 3, 3}, {"Utrecht", "Amsterdam", "Leiden"}));
  const std::vector<std::int16_t> sorted{2, 3, 1};
  const LoadedList first = PixIndexLaden("T:\\PLACES.LST", "T:\\PLACES.PIX");
  EXPECT_EQ(first.positions, sorted);
  EXPECT_EQ(testing::bytesOf(folder / "PLACES.PIX"), encodePix(sorted));
  const std::string badIndexes[] = {encodePix({2, 3}), encodePix({2, 3, 9}), std::string("\x02", 1)};
  for (const std::string& bad : badIndexes) {
    folder.write("PLACES.PIX", bad);
    base::BestandDatumSet("T:\\PLACES.PIX", base::BestandDatumGet("T:\\PLACES.LST", true) + 1, true);
    EXPECT_EQ(PixIndexLaden("T:\\PLACES.LST", "T:\\PLACES.PIX").positions, sorted);
    EXPECT_EQ(testing::bytesOf(folder / "PLACES.PIX"), encodePix(sorted));
  }
  // A fitting index that is not older than its list is used as it stands.
  folder.write("PLACES.PIX", encodePix({1, 2, 3}));
  base::BestandDatumSet("T:\\PLACES.PIX", base::BestandDatumGet("T:\\PLACES.LST", true), true);
  EXPECT_EQ(PixIndexLaden("T:\\PLACES.LST", "T:\\PLACES.PIX").positions,
            (std::vector<std::int16_t>{1, 2, 3}));
  EXPECT_FALSE(PixIndexLaden("T:\\MISSING.LST", "T:\\MISSING.PIX").exists);
}

TEST_F(ListOnDisk, EveryNamedOutputFileMustBeCreatable) {
  folder.write("TEXT/OLD.TXT", "old");
  SubmissionNames names;
  names.memberLines = "T:\\TEXT\\RVNLID.TXT";
  names.surnameLines = "T:\\TEXT\\RVNNAAM.TXT";
  EXPECT_TRUE(allCreatable(names));  // the tables stay unnamed
  EXPECT_FALSE(anyExists(names));
  names.memberTable = "T:\\NOWHERE\\RVNLID.DBF";  // one pair fine, the other not: refused
  EXPECT_FALSE(allCreatable(names));
  names.memberTable = "T:\\TEXT\\OLD.TXT";
  EXPECT_TRUE(anyExists(names));
  names.folder = "T:\\OTHER\\";
  moveIntoFolder(names);
  EXPECT_EQ(names.surnameLines, "T:\\OTHER\\RVNNAAM.TXT");
  EXPECT_EQ(names.memberTable, "T:\\OTHER\\OLD.TXT");
  EXPECT_EQ(names.surnameTable, "");  // an empty name stays empty
}

TEST(ListLookUp, FindsTheFirstMatchCountsTheRestOrTellsWhereTheKeyWouldStand) {
  const LoadedList list = listOf({"Bergen", "Amsterdam", "Bergen", "Zwolle", "Kwastendam (Oost)", "Kwast"});
  // In order: Amsterdam 1, Bergen 2, Bergen 3, Kwast 4, Kwastendam (Oost) 5, Zwolle 6.
  const struct {
    const char* key;
    int length;
    bool counting;
    int count, position;
  } cases[] = {{"bergen", 6, true, 2, 2},     {"BERGEN", 6, false, 1, 2},     {"ZZZ", 3, true, 0, 7},
               {"Kwast", 5, true, 2, 4},      {"Kwastendam", 25, true, 0, 5}, {"", 0, true, 0, 1},
               {"Amsterdam", -9, true, 1, 1}, {"Berlin", 6, true, 0, 4}};
  for (const auto& [key, length, counting, count, position] : cases) {
    const ListMatch match = LijstRecordZoek(list, key, length, counting);
    EXPECT_EQ(match.count, count) << key;
    EXPECT_EQ(match.position, position) << key;
    EXPECT_EQ(match.record.empty(), count == 0) << key;
  }
  EXPECT_EQ(LijstRecordZoek(LoadedList{}, "Bergen", 6, true).position, 0);  // a missing list
}

TEST(DbaseTables, AnEmptyAndAFilledSurnameTableHaveTheirExactBytes) {
  std::string header(32, '\0');
  header[0] = 3, header[1] = 24, header[2] = 2, header[3] = 29;
  header[8] = static_cast<char>(258 & 0xFF), header[9] = static_cast<char>(258 >> 8);
  header[10] = 71;
  std::string descriptors;
  const struct {
    const char* name;
    char type;
    int length;
  } fields[] = {{"FAMNAAM", 'C', 25}, {"PLAATS", 'C', 25},  {"PROVINCIE", 'C', 3}, {"LAND", 'C', 3},
                {"JR_BEGIN", 'N', 4}, {"JR_EINDE", 'N', 4}, {"LIDNR", 'C', 6}};
  for (const auto& field : fields) {
    std::string descriptor(32, '\0');
    descriptor.replace(0, std::string(field.name).size(), field.name);
    descriptor[11] = field.type;
    descriptor[16] = static_cast<char>(field.length);
    descriptors += descriptor;
  }
  const std::string empty = header + descriptors + std::string("\r\0\x1A", 3);
  EXPECT_EQ(dbfTableBytes(kSurnameTable, {}, {2024, 2, 29}), empty);
  EXPECT_EQ(empty.size(), 259u);

  const std::string line = "Meer, van der            Leiden                   ZH NL 17681831123456";
  std::string filled = header + descriptors + std::string("\r\0", 2) + " " + line + " " + line;
  filled[4] = 2;
  EXPECT_EQ(dbfTableBytes(kSurnameTable, {line, line}, {2024, 2, 29}), filled);
  // A short line is padded, so that the records behind it stay in their place.
  EXPECT_EQ(dbfTableBytes(kSurnameTable, {"Bos", line}, {2000, 1, 1}).size(), 258u + 2 * 71);
  EXPECT_EQ(dbfTableBytes(kMemberTable, {std::string(119, 'x')}, {2000, 1, 1}).size(), 474u);
  EXPECT_EQ(dbfTableBytes(kMemberTable, {}, {2000, 1, 1})[1], 0);
}

TEST(SubmissionLines, EditAndSurnameLinesTurnIntoEachOther) {
  const std::string edit = editLine({"Meer, van der", "Leiden", "ZH", "NL", 1768, 1831, "123456"});
  EXPECT_EQ(edit, "Meer, van der             Leiden                    ZH  NL  1768-1831           123456");
  EXPECT_EQ(edit.size(), 86u);
  const std::string line = surnameLineFromEditLine(edit);
  EXPECT_EQ(line, "Meer, van der            Leiden                   ZH NL 17681831123456");
  EXPECT_EQ(editLineFromSurnameLine(line), edit);
  // A line whose trailing blanks an editor cut comes back whole.
  const std::string noMember = surnameLineFromEditLine(editLine({"Bos", "Delft", "ZH", "", 1900, 1950, ""}));
  EXPECT_EQ(surnameLineFromEditLine(
                editLineFromSurnameLine(noMember.substr(0, noMember.find_last_not_of(' ') + 1))),
            noMember);
}

TEST(SubmissionLines, TheMemberLineHasItsFieldsAtTheirColumns) {
  const std::string line =
      memberLine({"42", "Jansen", "j.w.", "", "Dorpsstraat 1", "1234 AB", "Leiden", "Nederland", "J", ""});
  EXPECT_EQ(line.size(), 119u);
  EXPECT_EQ(line.substr(0, 6), "42    ");
  EXPECT_EQ(line.substr(31, 10), "J.W.      ");
  EXPECT_EQ(line[41], ' ');
  EXPECT_EQ(line.substr(77, 25), "LEIDEN                   ");
  EXPECT_EQ(line.substr(117), "J ");
}

TEST(SubmissionLines, PrefixesMoveBehindThePlace) {
  const std::string prefixes = prefixListOf("de het s\r\nt den\n");
  EXPECT_EQ(prefixes, " DE HET S T DEN ");
  const struct {
    const char* name;
    const char* key;
  } cases[] = {{"Den Haag", "Haag, Den"},
               {"'s-Kwastendam", "Kwastendam, 's-"},
               {"Kwastendam  (Oost)", "Kwastendam (Oost)"},
               {"Den", "Den"},
               {"Leiden", "Leiden"},
               {"De Rijp", "Rijp, De"},
               {"'x-Berg", "'x-Berg"},
               {"Haag (Den) ", "Haag (Den) "}};
  for (const auto& [name, key] : cases) EXPECT_EQ(placeKey(name, prefixes), key) << name;
}

TEST(Periods, YearsJoinWithinTheGapAndEachPersonCountsOnce) {
  std::vector<PlaceEntry> entries;
  addDatum(entries, "Leiden", 1850, 1, 10);
  addDatum(entries, "leiden", 1858, 1, 10);
  addDatum(entries, "Leiden", 1855, 2, 10);  // inside the period: an entry of its own
  addDatum(entries, "Delft", 1900, 2, 10);
  addDatum(entries, "", 1900, 2, 10);
  addDatum(entries, "Delft", 0, 2, 10);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].lastYear, 1858);
  EXPECT_EQ(entries[0].data, 2);
  EXPECT_EQ(entries[0].persons, 1);
  EXPECT_TRUE(mergePass(entries, 10));
  EXPECT_TRUE(entries[1].name.empty());
  EXPECT_EQ(entries[0].data, 3);
  EXPECT_EQ(entries[0].persons, 2);
  EXPECT_FALSE(mergePass(entries, 10));

  std::vector<PlaceEntry> apart;
  addDatum(apart, "Leiden", 1850, 1, 8);
  addDatum(apart, "Leiden", 1858, 1, 8);
  EXPECT_EQ(apart.size(), 2u);  // a gap of 8 is not below 8
}

TEST(Periods, SettingsFilterAndTheOrderKeepsNamesWhole) {
  const PeriodSettings settings{80, 0, 1, 1, 1950};
  EXPECT_TRUE(countsAllow({"Leiden", "", "", 1700, 1700, 1, 1, 0}, settings));
  EXPECT_FALSE(countsAllow({"Leiden", "", "", 1950, 1960, 1, 1, 0}, settings));
  EXPECT_TRUE(periodAllowed({"Leiden", "", "", 1700, 1700, 1, 1, 0}, settings));
  EXPECT_FALSE(periodAllowed({"Leiden", "", "", 1700, 1700, 1, 1, 0}, {80, 1, 1, 1, 1950}));
  EXPECT_FALSE(periodAllowed({"Leiden", "", "", 200, 1700, 1, 1, 0}, settings));

  const std::vector<PlaceEntry> entries = {{"Kwast", "", "", 1900, 1900, 1, 1, 0},
                                           {"Kwastendam", "", "", 1950, 1950, 1, 1, 0},
                                           {"", "", "", 1, 1, 1, 1, 0},
                                           {"Kwast", "", "", 1800, 1800, 1, 1, 0},
                                           {"Sm\xA0la", "", "", 1800, 1800, 1, 1, 0}};
  EXPECT_EQ(writingOrder(entries), (std::vector<std::size_t>{1, 3, 0, 4}));
  EXPECT_EQ(entries[4].name, "Sm\xA0la");
}

TEST(PlaceChoice, AMenuOfManyCandidatesStaysOnTheScreen) {
  for (int items = 5; items <= 18; ++items) {
    const int row = candidateMenuRow(items);
    const int top = row - (items + 2) / 2 - 1;  // as the menu places a centred list
    EXPECT_GE(top, 2) << items;
    EXPECT_LE(top + items + 3, 23) << items;
  }
  EXPECT_EQ(candidateMenuRow(5), 16);
}

TEST(ListPicker, TheWindowOpensAroundThePositionAndKeepsToTheList) {
  PickerWindow small(5);
  small.placeAround(3);
  EXPECT_EQ(small.cursorRow(), 9);
  EXPECT_EQ(small.positionOfRow(7), 1);
  EXPECT_EQ(small.positionOfRow(11), 5);
  EXPECT_EQ(small.positionOfRow(12), 0);

  PickerWindow large(100);
  large.placeAround(101);  // after every record: the last 18 with the cursor at the bottom
  EXPECT_EQ(large.cursorRow(), 18);
  EXPECT_EQ(large.current(), 100);
  large.down();
  EXPECT_EQ(large.current(), 100);
  large.placeAround(1);
  EXPECT_EQ(large.cursorRow(), 1);
  EXPECT_EQ(large.positionOfRow(18), 18);
  large.up();
  EXPECT_EQ(large.current(), 1);
  large.pageDown();
  EXPECT_EQ(large.positionOfRow(1), 19);
  large.placeAround(95);
  large.pageDown();
  EXPECT_EQ(large.cursorRow(), 18);
  EXPECT_EQ(large.current(), 100);
}

}  // namespace
}  // namespace tolbrix::utils
