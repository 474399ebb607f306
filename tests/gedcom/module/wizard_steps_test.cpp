#include "gedcom/module/wizard_steps.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/files/drive_path.h"
#include "support/temp_folder.h"

namespace tolbrix::gedcom {
namespace {

// An export proposes the last GEDCOM file again only when no other program wrote it: after an
// import that file is the user's source. Else it proposes a file of the open genealogy's name that
// no other program wrote either.
TEST(WizardSteps, AnExportNeverProposesAFileOfAnotherProgram) {
  const std::set<std::string> others = {"H:\\family\\royal92.ged", "H:\\family\\others.ged",
                                        "H:\\family\\OTHERS.GED", "H:\\family\\OTHERS-1.GED", "royal92.ged"};
  const auto othersFile = [&](const std::string& file) { return others.contains(file); };
  const struct {
    const char* last;
    const char* genealogy;
    const char* proposed;
  } cases[] = {
      {"H:\\family\\royal92.ged", "C:\\TOLBRIX\\GB\\DATA\\EXAMPLE", "H:\\family\\EXAMPLE.GED"},
      {"H:\\family\\others.ged", "C:\\TOLBRIX\\GB\\DATA\\OTHERS", "H:\\family\\OTHERS-2.GED"},
      {"H:\\out\\mine.ged", "C:\\TOLBRIX\\GB\\DATA\\EXAMPLE", "H:\\out\\mine.ged"},
      {"royal92.ged", "C:\\DATA\\EXAMPLE", "EXAMPLE.GED"},
      {"H:\\family\\royal92.ged", "", "H:\\family\\royal92.ged"},
  };
  for (const auto& [last, genealogy, proposed] : cases)
    EXPECT_EQ(proposedExportName(last, genealogy, othersFile), proposed) << last << " " << genealogy;
}

// A file is this program's when its header names it as the source.
TEST(WizardSteps, TellsAnExportOfThisProgramFromAnotherProgramsFile) {
  testing::TempFolder folder;
  platform::Drives::instance().set(platform::Drive{'T', folder.path(), false, 0, 0});
  folder.write("OURS.GED",
               "\xEF\xBB\xBF"
               "0 HEAD\r\n1 SOUR TOLBRIX\r\n2 VERS 3.51\r\n");
  folder.write("THEIRS.GED", "0 HEAD\r\n1 SOUR PAF\r\n1 CHAR ANSEL\r\n0 TRLR\r\n");
  const struct {
    const char* file;
    bool others;
  } cases[] = {{"OURS.GED", false}, {"THEIRS.GED", true}, {"MISSING.GED", false}};
  for (const auto& [file, others] : cases)
    EXPECT_EQ(writtenByOthers("T:\\" + std::string(file)), others) << file;
  platform::Drives::instance().reload();
}

}  // namespace
}  // namespace tolbrix::gedcom
