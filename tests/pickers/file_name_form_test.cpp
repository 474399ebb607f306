// The file-name form's keys and the checks of a new genealogy's name, without a screen.
#include "pickers/file_name_form.h"

#include <gtest/gtest.h>

#include "base/io/drive_fixture.h"
#include "base/io/folders.h"
#include "engine/catalogue/catalogue.h"
#include "platform/files/drive_path.h"

namespace tolbrix::pickers {
namespace {

using base::Key;
namespace scan = base::scan;

const Key kUp = base::extendedKey(scan::kUp);
const Key kDown = base::extendedKey(scan::kDown);
const Key kEnter = base::charKey(base::kEnter);
const Key kEsc = base::charKey(base::kEsc);

TEST(FileNameForm, AnEmptyNameCannotBeLeftForward) {
  FileNameForm form({}, 0);
  ASSERT_EQ(form.current(), kNameField);
  EXPECT_EQ(form.press(kEnter, "   "), FileNameForm::Outcome::Open);
  EXPECT_EQ(form.press(kDown, ""), FileNameForm::Outcome::Open);
  EXPECT_EQ(form.current(), kNameField);
  EXPECT_EQ(form.press(kUp, ""), FileNameForm::Outcome::Open);
  EXPECT_EQ(form.current(), kFolderField);
  EXPECT_EQ(form.press(kEsc, "X"), FileNameForm::Outcome::Cancelled);
  EXPECT_EQ(form.values()[kFolderField], "X");
}

TEST(FileNameForm, MovesOverTheEditableFieldsToTheConfirmLine) {
  // The folder and the extension hidden, as for a new genealogy.
  FileNameForm form({}, hiddenFlag(kFolderField) | hiddenFlag(kExtensionField));
  const struct {
    Key key;
    std::string text;
    int current;
  } steps[] = {{kUp, "TREE", kNameField},          {kEnter, "TREE", kDescriptionField},
               {kDown, "Ours", kConfirmLine},      {kDown, "", kConfirmLine},
               {kUp, "", kDescriptionField},       {kUp, "Ours", kNameField},
               {kDown, "TREE", kDescriptionField}, {kEnter, "Ours", kConfirmLine}};
  for (const auto& [key, text, current] : steps) {
    EXPECT_EQ(form.press(key, text), FileNameForm::Outcome::Open);
    EXPECT_EQ(form.current(), current);
  }
  EXPECT_EQ(form.press(kEnter), FileNameForm::Outcome::Confirmed);
  EXPECT_EQ(form.values()[kNameField], "TREE");
  EXPECT_EQ(form.values()[kDescriptionField], "Ours");
}

TEST(FileNameForm, AReadOnlyNameStartsOnTheConfirmLine) {
  FileNameForm form({"", "", "OLD"},
                    readOnlyFlag(kNameField) | hiddenFlag(kFolderField) | hiddenFlag(kExtensionField));
  EXPECT_EQ(form.current(), kConfirmLine);
  form.press(kUp);
  EXPECT_EQ(form.current(), kDescriptionField) << "the read-only name is passed over";
  form.press(kUp, "");
  EXPECT_EQ(form.current(), kDescriptionField) << "nothing editable lies above";
}

class GenealogyName : public base::DriveT {
 protected:
  GenealogyName() {
    folder.write("TOLBRIX.CAT",
                 "59\r\nGenealogies\r\nGenealogy\r\nFile\r\nDescription\r\nDATA\\\r\n\r\n"
                 "DATA\\EXAMPLE,Example genealogy\r\n");
    std::filesystem::create_directory(folder / "DATA");
    folder.write("DATA/EXAMPLE.DEF", "");
    folder.write("DATA/LOOSE.PER", "");
  }
};

TEST_F(GenealogyName, IsCheckedForUseAndForFilesAlreadyThere) {
  const struct {
    const char* folder;
    const char* name;
    bool allowRegistered;
    NameVerdict verdict;
  } cases[] = {
      {"DATA\\", "NEWTREE", false, NameVerdict::New},
      {"", "NEWTREE", false, NameVerdict::New},
      {"DATA\\", "EXAMPLE", false, NameVerdict::AlreadyRegistered},
      {"DATA\\", "example", false, NameVerdict::AlreadyRegistered},
      {"DATA\\", "EXAMPLE", true, NameVerdict::Registered},
      {"DATA\\", "LOOSE", false, NameVerdict::FilesExist},
      {"DATA\\", "TOOLONGNAME", false, NameVerdict::NameUnusable},
      {"DATA\\", "A.B", false, NameVerdict::NameUnusable},
      {"NOFOLDER\\", "NEWTREE", false, NameVerdict::FolderTakesNoFile},
  };
  for (const auto& [where, name, allowRegistered, verdict] : cases)
    EXPECT_EQ(checkGenealogyName(where, name, allowRegistered).verdict, verdict) << where << name;
  EXPECT_EQ(checkGenealogyName("DATA\\", "NEWTREE  ", false).completed, "T:\\DATA\\NEWTREE");
}

TEST_F(GenealogyName, ATypedLinuxPathBecomesADrivePath) {
  const std::string data = (folder.path() / "DATA").string();
  const struct {
    std::string typed;
    std::string folder;
  } cases[] = {
      {"DATA", "DATA\\"}, {"DATA\\", "DATA\\"}, {"", ""}, {data, "T:\\DATA\\"}, {data + "/", "T:\\DATA\\"}};
  for (const auto& [typed, expected] : cases) EXPECT_EQ(folderOfForm(typed), expected) << typed;
  EXPECT_EQ(checkGenealogyName(folderOfForm(data), "LOOSE", false).verdict, NameVerdict::FilesExist);
}

TEST(FileNameLayout, StandsFromRowThirteenWithTheConfirmLineTwoBelow) {
  const FileNameLayout all = fileNameLayout(0);
  EXPECT_EQ(all.row, (std::array<int, 5>{0, 13, 14, 15, 16}));
  EXPECT_EQ(all.confirmRow, 18);
  const FileNameLayout two = fileNameLayout(hiddenFlag(kFolderField) | hiddenFlag(kExtensionField));
  EXPECT_EQ(two.row, (std::array<int, 5>{0, 0, 13, 0, 14}));
  EXPECT_EQ(two.confirmRow, 16);
  EXPECT_EQ(two.room(kNameField), 8);
  EXPECT_EQ(two.room(kDescriptionField), 66 - two.labelWidth);
}

}  // namespace
}  // namespace tolbrix::pickers
