// The statements through which a program reaches beyond its own lines: SELECT making a sort
// index of its mark set, BINARY passages sent as they stand, and BINCOPY copying files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/ui/modules.h"
#include "engine/sortindex/sort_index.h"
#include "run_support.h"
#include "support/file_bytes.h"
#include "vtx/module/vtx_module.h"

namespace tolbrix::vtx {
namespace {

using namespace expr::testing;  // the family's record numbers
using testing::ProgramRun;

std::vector<std::int32_t> entries(int table) {
  std::vector<std::int32_t> records;
  for (std::int32_t i = 1; i <= engine::TABEL[static_cast<std::size_t>(table)].SORTAANTAL; ++i)
    records.push_back(engine::TQsortIndexGet(table, i));
  return records;
}

class ProgramCommands : public ProgramRun {
 protected:
  ~ProgramCommands() override { base::CHAINSTATUS = 0; }

  int currentIndex() const { return engine::TABEL[engine::kPersons].HUIDIGEINDEX; }
  std::string selectionText(int index) const {
    return engine::CURRENT_GENEALOGY.selection[engine::kPersons][static_cast<std::size_t>(index)];
  }
};

constexpr std::string_view kSelectThreeAndFive =
    "CHECKMARK 3, #1$ ON\nCHECKMARK 5, #1$ ON\nSELECT PERSONS, #1$, \"two of them\"\nEND";

TEST_F(ProgramCommands, SelectMakesTheMarkSetTheSelection) {
  const struct {
    std::int32_t job;
    int index;
  } cases[] = {{211, 2}, {1, 9}};  // a program job keeps to index 2 and up; a record list writes 9
  for (const auto& [job, index] : cases) {
    engine::SortIndexOpenen(engine::kPersons, 0);
    base::CHAINSTATUS = job;
    ASSERT_EQ(load(kSelectThreeAndFive), "");
    EXPECT_EQ(runOver({kJan}), 0);
    EXPECT_EQ(currentIndex(), index) << job;
    EXPECT_EQ(entries(engine::kPersons), (std::vector<std::int32_t>{kAnna, kGrietje})) << job;
    EXPECT_EQ(selectionText(index), "two of them") << job;
  }
}

TEST_F(ProgramCommands, SelectKeepsMarksAndAddsToTheSelectionText) {
  base::CHAINSTATUS = 211;
  ASSERT_EQ(
      load("CHECKMARK 3, #1$ ON\nCHECKMARK 4, #1$ ON\nCHECKMARK 5, #1$ ON\nMARK PERSONS, #1$, \"m\"\n"
           "SELECT PERSONS, #1$, \"first\"\nCHECKMARK 4, #1$ OFF\nSELECT PERSONS, #1$, \"second\"\nEND"),
      "");
  EXPECT_EQ(runOver({kJan}), 0);
  EXPECT_EQ(entries(engine::kPersons), (std::vector<std::int32_t>{kAnna, kGrietje}));
  EXPECT_EQ(selectionText(currentIndex()), "m AND first AND second");
  EXPECT_EQ(engine::CURRENT_GENEALOGY.markCount[engine::kPersons][static_cast<std::size_t>(currentIndex())],
            2)
      << "the count set once the new index stands";
}

TEST_F(ProgramCommands, SelectOfNothingLeavesTheSelectionAndAsksForTheRecord) {
  engine::SortIndexOpenen(engine::kPersons, 0);
  const int before = currentIndex();
  base::CHAINSTATUS = 211;
  ASSERT_EQ(load("SELECT PERSONS, #1$, \"none\"\nEND"), "");
  EXPECT_EQ(runOver({kJan}), 0);
  EXPECT_EQ(currentIndex(), before);
  EXPECT_EQ(entries(engine::kPersons).size(), std::size(kFamily));
  EXPECT_EQ(base::CHAINSTATUS, 221);
}

TEST_F(ProgramCommands, BinaryPassagesGoOutAsTheyStand) {
  // The test driver ends its lines in "|"; a line that ends in a passage ends in CR LF instead.
  const std::vector<std::pair<std::string_view, std::string_view>> cases = {
      {"PRINT \"a\";\nBINARY ON\nPRINT \"<b>\";\nPRINT \"c\"\nBINARY OFF\nPRINT \"d\"\nEND", "a<b>c\r\nd|"},
      {"BINARY ON\nBINARY OFF\nPRINT \"e\"\nEND", "e|"},
      {"BINARY OFF\nPRINT \"f\"\nEND", "f|"},
  };
  for (const auto& [program, expected] : cases) EXPECT_EQ(output(program, {kJan}), expected) << program;
}

TEST_F(ProgramCommands, BinCopyCopiesIntoTheOutputOrBesideIt) {
  const std::filesystem::path photo = folder.path() / "PHOTO.JPG";
  std::ofstream(photo, std::ios::binary) << "JPEG\x01\x02";
  // The file goes into the output at once; what the line holds so far follows it.
  EXPECT_EQ(output("PRINT \"[\"\nBINCOPY \"T:\\PHOTO.JPG\"\nPRINT \"]\"\nEND", {kJan}), "[|JPEG\x01\x02]|");

  deviceName = "T:\\OUT\\PAGE.TXT";
  std::filesystem::create_directory(folder.path() / "OUT");
  ASSERT_EQ(load("BINCOPY \"T:\\PHOTO.JPG\", \"COPY.JPG\"\nEND"), "");
  EXPECT_EQ(runOver({kJan}), 0);
  EXPECT_EQ(tolbrix::testing::bytesOf(folder.path() / "OUT" / "COPY.JPG"), "JPEG\x01\x02");
}

TEST_F(ProgramCommands, BinCopyOntoItselfLeavesTheFileWhole) {
  std::ofstream(folder.path() / "SELF.TXT", std::ios::binary) << "keep me";
  ASSERT_EQ(load("BINCOPY \"T:\\SELF.TXT\", \"SELF.TXT\"\nEND"), "");
  deviceName = "T:\\OUTPUT.TXT";
  EXPECT_EQ(runOver({kJan}), 0);
  EXPECT_EQ(tolbrix::testing::bytesOf(folder.path() / "SELF.TXT"), "keep me");
  EXPECT_TRUE(host.reports.empty());
}

TEST(CompileAll, TakesItsFolderFromTheMaskAndStopsOnEsc) {
  EXPECT_EQ(maskFolder("C:\\TOLBRIX\\GB\\OUTPUT\\*.VTX"), "C:\\TOLBRIX\\GB\\OUTPUT\\");
  EXPECT_EQ(maskFolder("C:\\TOLBRIX\\GB\\OUTPUT\\L*.VTX"), "C:\\TOLBRIX\\GB\\OUTPUT\\");
  const struct {
    bool leftWithEsc, escWaiting, goesOn;
  } cases[] = {{false, false, true}, {true, false, false}, {false, true, false}};
  for (const auto& [left, waiting, on] : cases) EXPECT_EQ(compileAllGoesOn(left, waiting), on);
}

}  // namespace
}  // namespace tolbrix::vtx
