// The record list on a memory screen: choosing by a typed record number, leaving without a
// choice, and a table without records.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/ui/key.h"
#include "base/ui/terminal.h"
#include "engine/sortindex/sort_index.h"
#include "expr/eval/family_fixture.h"
#include "records/screens.h"

namespace tolbrix::records {
namespace {

using namespace expr::testing;

class RecordListScreen : public FamilyGenealogy {
 protected:
  RecordListScreen() {
    base::ProgTekstenLaden("S:\\GB\\TQ-MAIN.TXT", base::kIntoSecondStore);
    base::setTerminal(&screen);
  }
  ~RecordListScreen() override { base::setTerminal(nullptr); }

  base::MemoryTerminal screen{25};
};

TEST_F(RecordListScreen, ATypedNumberIsChosenWithEnter) {
  screen.type("12\r\r");
  std::int32_t record = -1;
  RecordKeuzeLijst("Choose", engine::kPersons, record, kListChoose);
  EXPECT_EQ(record, kGerrit);
  EXPECT_EQ(engine::TABEL[engine::kPersons].HUIDIGRECORD, kGerrit);
}

// Keys typed while the page is drawn wait for it, but Esc leaves at once.
TEST_F(RecordListScreen, EscWhileThePageIsDrawnLeavesWithoutAChoiceOnTheCursorsRecord) {
  engine::TABEL[engine::kPersons].HUIDIGRECORD = kWillem;
  screen.press(base::scan::kDown);
  screen.type("\x1b");
  std::int32_t record = -1;
  RecordKeuzeLijst("", engine::kPersons, record, kListChoose);
  EXPECT_EQ(record, 0);
  EXPECT_EQ(engine::TABEL[engine::kPersons].HUIDIGRECORD, kWillem) << "the Down typed before Esc is dropped";
}

TEST_F(RecordListScreen, ATableWithoutRecordsLeavesAtOnceAndKeepsItsFirstSavedOrder) {
  std::filesystem::copy_file(tolbrix::testing::shippedTree() / "GB" / "TQ-SOR-2.CAT",
                             folder / "TQ-SOR-2.CAT");
  engine::SortIndexKopSchrijf(engine::kRelations);
  engine::SortIndexWissen(engine::kRelations, 0);
  engine::TABEL[engine::kRelations].AANTALRECORDS = 0;
  std::int32_t record = -1;
  RecordKeuzeLijst("", engine::kRelations, record, kListChoose);
  EXPECT_EQ(record, 0);
  EXPECT_EQ(engine::TABEL[engine::kRelations].SORTAANTAL, 0);
  EXPECT_EQ(engine::CURRENT_GENEALOGY.sort[engine::kRelations][1],
            "UCASE$([HUSBAND]Surname)+UCASE$([HUSBAND]GivenNames)+DVAL(CivilDate)");
}

}  // namespace
}  // namespace tolbrix::records
