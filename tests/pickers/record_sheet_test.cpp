// The record sheet of a small genealogy made with the shipped standard definition: the places
// of the fields filled as the definition lays them out, and the scrolling of the shown sheet.
#include "pickers/record_sheet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/io/drive_fixture.h"
#include "base/io/fatal.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "engine/definition/definition_reader.h"
#include "engine/fields/field_access.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "engine/tables/table_files.h"
#include "platform/files/drive_path.h"
#include "texts/tqrun.h"

namespace tolbrix::pickers {
namespace {

using engine::kPersons;
using engine::kRelations;
namespace scan = base::scan;

std::string shipped(const std::string& name) {
  std::ifstream in(testing::buildFolder() / "share/tolbrix/TOLBRIX/GB" / name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// An 80-column line with texts placed at their columns.
std::string line(std::initializer_list<std::pair<int, std::string_view>> parts) {
  std::string text(80, ' ');
  for (const auto& [column, part] : parts)
    text.replace(static_cast<std::size_t>(column - 1), part.size(), part);
  return text;
}

constexpr std::string_view kNotes =
    "Anna kept the farm at Utrecht after her father died and sold it in 1902 to a cousin "
    "of her husband, who had worked on it since he was a boy. She moved to Amersfoort, "
    "where she lived with her daughter until her own death in 1921 at the age of eighty, "
    "and was buried beside her husband in the churchyard of the village of her birth.";

class RecordSheet : public base::DriveT {
 protected:
  void SetUp() override {
    base::LOCALPATH = base::RUNPATH;
    base::ProgTekstenLaden(
        platform::fromUserPath((testing::buildFolder() / "share/tolbrix/TOLBRIX/GB/TQRUN.TXT").string()),
        base::kIntoFirstStore);
    folder.write("FAM.DEF", shipped("STANDARD.DEF"));
    std::string definition = "T:\\FAM.DEF";
    engine::LeesDefinitieFile(definition);
    ASSERT_FALSE(definition.empty());
    ASSERT_EQ(engine::TabelOpenen("T:\\FAM", 0, 0), engine::kTablesOpen);
    writePerson(1, {{"Surname", "Jansen"},
                    {"GivenNames", "Pieter"},
                    {"Sex", "M"},
                    {"BirthDate", "12-03-1850"},
                    {"BirthPlace", "Utrecht"},
                    {"Occupation", "Farmer"}});
    writePerson(2, {{"Surname", "Jansen"},
                    {"GivenNames", "Anna"},
                    {"Sex", "F"},
                    {"Father", "1"},
                    {"Notes", std::string(kNotes)}});
    BLADOPSCHERM = 0;
  }
  void TearDown() override {
    engine::TabelSluiten(0);
    engine::CURRENT_GENEALOGY = engine::Genealogy();
    base::SYSINFO.BEPERKTEKAART = 0;
  }

  static void writePerson(std::int32_t record,
                          std::initializer_list<std::pair<std::string_view, std::string>> values) {
    engine::RecordNieuw(kPersons);
    for (const auto& [name, value] : values) {
      const int field = engine::VeldNummer(name);
      ASSERT_NE(field, 0) << name;
      const bool memo =
          engine::fieldsOf(kPersons)[static_cast<std::size_t>(field)].VELDTYPE == engine::kMemoLines;
      ASSERT_TRUE(
          engine::VeldInhoudPut(kPersons, field, value, memo ? unsigned{engine::kWriteMemoText} : 0u).ok())
          << name;
    }
    ASSERT_TRUE(engine::RecordSchrijf(kPersons, record));
  }

  static const std::string& sheetLine(int table, int n) {
    return engine::layoutOf(table).screenLines.at(static_cast<std::size_t>(n));
  }
};

TEST_F(RecordSheet, FillsEveryPlaceAsTheDefinitionLaysItOut) {
  engine::RecordLees(kPersons, 2);
  fillSheet(kPersons, 0);
  EXPECT_EQ(sheetLine(kPersons, 1), line({{1, " Number        :"}, {18, "       2"}, {60, "Changed:"}}));
  EXPECT_EQ(sheetLine(kPersons, 3), line({{1, " Surname       : Jansen"}}));
  EXPECT_EQ(sheetLine(kPersons, 4), line({{1, " Given names   : Anna"}}));
  // The father is shown by his line, cut to the place before his number; no mother is "?".
  EXPECT_EQ(sheetLine(kPersons, 5), line({{1, " Sex           : F      Father:"},
                                          {33, "Jansen, [1]"},
                                          {45, "Mother:"},
                                          {53, "    ?"},
                                          {67, "Published:"}}));
  EXPECT_EQ(sheetLine(kPersons, 7), line({{1, " Born          :             in"}}));
  // The notes cover three lines: the words wrap, and the last line is marked as going on.
  EXPECT_EQ(sheetLine(kPersons, 17),
            line({{1, " Notes         : Anna kept the farm at Utrecht after her father died and sold"}}));
  EXPECT_EQ(sheetLine(kPersons, 18),
            line({{18, "it in 1902 to a cousin of her husband, who had worked on it"}}));
  EXPECT_EQ(sheetLine(kPersons, 19),
            line({{18, "since he was a boy. She moved to Amersfoort, where she lived"}, {78, "\xAF"}}));
  EXPECT_EQ(sheetLine(kPersons, 20), line({}));
}

TEST_F(RecordSheet, ANewRecordReplacesTheLastAndClearingBlanksThePlaces) {
  engine::RecordLees(kPersons, 2);
  fillSheet(kPersons, kSheetNoContinuation);
  EXPECT_EQ(sheetLine(kPersons, 19),
            line({{18, "since he was a boy. She moved to Amersfoort, where she lived"}}));
  engine::RecordLees(kPersons, 1);
  fillSheet(kPersons, 0);
  EXPECT_EQ(sheetLine(kPersons, 4), line({{1, " Given names   : Pieter"}}));
  EXPECT_EQ(sheetLine(kPersons, 7), line({{1, " Born          : 12-03-1850  in Utrecht"}}));
  EXPECT_EQ(sheetLine(kPersons, 16), line({{1, " Occupation    : Farmer"}}));
  EXPECT_EQ(sheetLine(kPersons, 17), line({{1, " Notes         :"}}));
  EXPECT_EQ(sheetLine(kPersons, 18), line({}));
  fillSheet(kPersons, kSheetClear);
  EXPECT_EQ(sheetLine(kPersons, 3), line({{1, " Surname       :"}}));
  EXPECT_EQ(sheetLine(kPersons, 1), line({{1, " Number        :"}, {60, "Changed:"}}));
}

TEST_F(RecordSheet, AMarriageShowsItsPartnersByTheirLines) {
  engine::RecordNieuw(kRelations);
  ASSERT_TRUE(engine::VeldInhoudPut(kRelations, engine::VeldNummer("Husband"), "1").ok());
  ASSERT_TRUE(engine::VeldInhoudPut(kRelations, engine::VeldNummer("CivilDate"), "01-05-1875").ok());
  fillSheet(kRelations, 0);
  EXPECT_EQ(sheetLine(kRelations, 3),
            line({{1, " Husband       : Jansen, Pieter [1]"}, {47, "Wife:"}, {53, "    ?"}}));
  EXPECT_EQ(sheetLine(kRelations, 5), line({{1, " Civil marriage: 01-05-1875  in"}}));
}

TEST_F(RecordSheet, ScrollsWithinTheShownLines) {
  base::SYSINFO.BEPERKTEKAART = 0;
  SheetView view(kPersons, 10, 1);  // eight rows of twenty lines
  const struct {
    base::Key key;
    int first;
  } steps[] = {{base::extendedKey(scan::kUp), 1},       {base::extendedKey(scan::kDown), 2},
               {base::extendedKey(scan::kCtrlEnd), 13}, {base::extendedKey(scan::kDown), 13},
               {base::extendedKey(scan::kUp), 12},      {base::extendedKey(scan::kCtrlHome), 1}};
  for (const auto& [key, first] : steps) {
    EXPECT_EQ(view.press(key), SheetView::Outcome::Open);
    EXPECT_EQ(view.first(), first);
  }
  EXPECT_EQ(view.press(base::charKey(base::kEnter)), SheetView::Outcome::Ended);
  EXPECT_EQ(view.press(base::extendedKey(scan::kF1)), SheetView::Outcome::Ended);
}

TEST_F(RecordSheet, HiddenLinesComeAndGoWithShiftF1) {
  for (const int hidden : {8, 10, 12, 14})
    base::BitSet(engine::TABEL[kPersons].VERBORGENREGELS, hidden, true);
  base::SYSINFO.BEPERKTEKAART = -1;
  SheetView view(kPersons, 10, 1);
  EXPECT_EQ(view.shown().size(), 16u);
  EXPECT_EQ(view.shown()[7], 9);
  EXPECT_EQ(view.bottomPrefix(), txt::kSheetShowAllLines);
  view.press(base::extendedKey(scan::kCtrlEnd));
  EXPECT_EQ(view.first(), 9);
  view.press(base::extendedKey(scan::kShiftF1));
  EXPECT_EQ(base::SYSINFO.BEPERKTEKAART, 0);
  EXPECT_EQ(view.shown().size(), 20u);
  EXPECT_EQ(view.bottomPrefix(), txt::kSheetShowFewerLines);
  EXPECT_EQ(view.first(), 9);
  view.press(base::extendedKey(scan::kCtrlEnd));
  view.press(base::extendedKey(scan::kShiftF1));
  EXPECT_EQ(view.shown().size(), 16u);
  EXPECT_EQ(view.first(), 9) << "the window stays filled";
}

TEST_F(RecordSheet, ShowingKeepsTheScrollOfTheSameTableOnly) {
  base::MemoryTerminal screen(25);
  base::setTerminal(&screen);
  const auto row = [&](int r) { return screen.rowText(r); };
  engine::RecordLees(kPersons, 2);
  screen.press(scan::kCtrlEnd);
  screen.type("\x1b");
  EXPECT_EQ(VulTabelBlad(kPersons, 2, "Esc", kSheetShow | kSheetStarInTitle), base::charKey(base::kEsc));
  EXPECT_NE(row(1).find("Sheet of person *[2]"), std::string::npos) << row(1);
  EXPECT_EQ(row(2), sheetLine(kPersons, 1)) << "twenty lines fit rows 2 to 24";
  EXPECT_EQ(row(25).substr(1, 3), "Esc");

  base::SYSINFO.INITREGELS = 12;
  base::SYSINFO.OPTIES = 0;
  screen.press(scan::kCtrlEnd);
  screen.type("\r");
  (void)VulTabelBlad(kPersons, 2, "", kSheetShow);
  screen.type("\r");
  (void)VulTabelBlad(kPersons, 2, "", kSheetShow);
  EXPECT_EQ(row(2), sheetLine(kPersons, 11)) << "the same table keeps its place";
  engine::RecordNieuw(kRelations);
  screen.type("\r");
  (void)VulTabelBlad(kRelations, 0, "", kSheetShow);
  EXPECT_EQ(row(2), sheetLine(kRelations, 1)) << "another table starts at its first line";
  base::SYSINFO = base::SysInfo{};
  base::setTerminal(nullptr);
}

TEST(RecordSheetTable, AnyOtherTableIsAProgrammingError) {
  EXPECT_THROW(fillSheet(3, 0), base::FatalError);
}

}  // namespace
}  // namespace tolbrix::pickers
