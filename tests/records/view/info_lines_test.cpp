// The info lines: how a line of the file is read, which file is read, and what the shipped
// lines print for a person and a marriage.
#include "records/view/info_lines.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "base/io/sysinfo.h"
#include "base/ui/keyboard.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "records/view/family.h"
#include "records/view/family_fixture.h"

namespace tolbrix::records::view {
namespace {

using Kind = InfoLineSource::Kind;

TEST(InfoLineFile, ReadsKindPlaceAndTheTwoTexts) {
  const struct {
    std::string line;
    int rows;
    Kind kind;
    int table;
    int row;
    int column;
    std::string label;
    std::string value;
  } cases[] = {
      {"P,1,2,\"Born: \",BirthDate", 25, Kind::Info, 1, 1, 2, "\"Born: \"", "BirthDate"},
      {"  r,10,5,\"a,b\",X  ", 25, Kind::Info, 2, 10, 5, "\"a,b\"", "X"},
      {"P,3,4,LEFT$(Surname,3),Y", 25, Kind::Info, 1, 3, 4, "LEFT$(Surname,3)", "Y"},
      {"P,2,0,\"x\"", 25, Kind::Info, 1, 2, 1, "\"x\"", ""},
      {"P,2,90,\"x\",", 25, Kind::Info, 1, 2, 78, "\"x\"", ""},
      {"P,4,7", 25, Kind::Info, 1, 4, 7, "", ""},
      {"P,0,2,\"x\",y", 25, Kind::Ignored, 0, 0, 0, "", ""},
      {"P,11,2,\"x\",y", 25, Kind::Ignored, 0, 0, 0, "", ""},
      {"P,11,2,\"x\",y", 50, Kind::Info, 1, 11, 2, "\"x\"", "y"},
      {"N,Surname+\", \"+GivenNames", 25, Kind::Name, 0, 0, 0, "", "Surname+\", \"+GivenNames"},
      {"; a comment", 25, Kind::Ignored, 0, 0, 0, "", ""},
      {"", 25, Kind::Ignored, 0, 0, 0, "", ""},
  };
  for (const auto& c : cases) {
    const InfoLineSource source = parseInfoLine(c.line, c.rows);
    EXPECT_EQ(source.kind, c.kind) << c.line;
    if (source.kind == Kind::Ignored) continue;
    if (source.kind == Kind::Info) {
      EXPECT_EQ(source.table, c.table) << c.line;
      EXPECT_EQ(source.row, c.row) << c.line;
      EXPECT_EQ(source.column, c.column) << c.line;
      EXPECT_EQ(source.label, c.label) << c.line;
    }
    EXPECT_EQ(source.value, c.value) << c.line;
  }
}

class InfoLines : public FamilyTest {
 protected:
  void SetUp() override {
    FamilyTest::SetUp();
    std::ifstream in(testing::buildFolder() / "share/tolbrix/TOLBRIX/GB/TOLBRIX.INF", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    folder.write("TOLBRIX.INF", text.str());
  }
};

TEST_F(InfoLines, TheShippedLinesDescribeAPersonAndAMarriage) {
  const std::int32_t father = addPerson({"Piet", "Bos", "M", "02-03-1930"});
  const std::int32_t son = addPerson({"Tom", "Bos", "M", "05-06-1960", father});
  const std::int32_t wife = addPerson({"Els", "Mol", "F"});
  const std::int32_t marriage = addMarriage(son, wife, "07-08-1985");
  InfoRegelsLaden();
  EXPECT_EQ(INFOREGELS.lines.size(), 17u) << "every shipped line compiles";

  engine::RecordLees(engine::kPersons, son);
  ASSERT_TRUE(InfoRegelsTekenen(engine::kPersons, son));
  EXPECT_EQ(screen.rowText(14).substr(2, 25), "Name          : Tom Bos  ");
  EXPECT_EQ(screen.rowText(15).substr(2, 28), "Born          : 05-06-1960  ");
  EXPECT_EQ(screen.rowText(20).substr(2, 25), "Father        : Piet Bos ");
  EXPECT_EQ(screen.rowText(23).substr(2, 10), "Number: 2 ");

  engine::RecordLees(engine::kRelations, marriage);
  ASSERT_TRUE(InfoRegelsTekenen(engine::kRelations, marriage));
  EXPECT_EQ(screen.rowText(15).substr(2, 24), "Wife          : Els Mol ");
  EXPECT_EQ(screen.rowText(17).substr(2, 27), "Civil marriage: 07-08-1985 ");
  EXPECT_EQ(screen.rowText(14).substr(2, 25), "Husband       : Tom Bos  ");
}

// A place stands right behind its date, and right behind the label when the date is empty.
TEST_F(InfoLines, AnEmptyDateLeavesNoGapBeforeItsPlace) {
  const std::int32_t person = addPerson({"Tom", "Bos", "M", "05-06-1960"});
  setField(engine::kPersons, person, "BirthPlace", "Delft");
  setField(engine::kPersons, person, "BurialPlace", "Leiden");
  setField(engine::kPersons, person, "DeathDate", "01-02-2001");
  InfoRegelsLaden();
  engine::RecordLees(engine::kPersons, person);
  ASSERT_TRUE(InfoRegelsTekenen(engine::kPersons, person));
  const struct {
    int row;
    const char* shown;
  } cases[] = {
      {15, "Born          : 05-06-1960 in Delft"},
      {16, "Christened    :"},
      {17, "Died          : 01-02-2001"},
      {18, "Buried        : in Leiden"},
  };
  for (const auto& [row, shown] : cases) {
    const std::string text = screen.rowText(row).substr(2, 60);
    EXPECT_EQ(text.substr(0, text.find_last_not_of(' ') + 1), shown) << row;
  }
}

TEST_F(InfoLines, TheGenealogysOwnFileWinsAndItsNameLineNamesTheCells) {
  folder.write("FAM.INF", "P,1,2,\"Own\"\r\nN,Surname+\", \"+GivenNames\r\nN,Surname\n");
  InfoRegelsLaden();
  ASSERT_EQ(INFOREGELS.lines.size(), 1u);
  const std::int32_t person = addPerson({"Tom", "Bos", "M"});
  engine::RecordLees(engine::kPersons, person);
  EXPECT_EQ(NaamTekstMaken(), "Bos") << "the last name line counts";

  folder.write("FAM.INF", "P,1,2,NoSuchField,\"x\"\nN,NoSuchField\n");
  InfoRegelsLaden();
  EXPECT_TRUE(INFOREGELS.lines.empty());
  EXPECT_TRUE(INFOREGELS.nameExpression.empty());
  EXPECT_EQ(NaamTekstMaken(), "Tom Bos");
}

TEST_F(InfoLines, AKeyPressedWhilePrintingStopsItAndWaitsFirst) {
  InfoRegelsLaden();
  const std::int32_t person = addPerson({"Tom", "Bos", "M"});
  engine::RecordLees(engine::kPersons, person);
  base::KEYBUFFER.replace("b");
  screen.type("a");
  EXPECT_FALSE(InfoRegelsTekenen(engine::kPersons, person));
  EXPECT_EQ(base::KEYBUFFER.contents(), "ab");
}

}  // namespace
}  // namespace tolbrix::records::view
