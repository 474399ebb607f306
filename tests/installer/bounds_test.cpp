// A package may name files in the installation folder alone: the bounds see a name as the file
// operations will, through drives, case-blind look-up, ".." and symbolic links.
#include "installer/tqit/bounds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "installer/tqit/catalogue.h"
#include "platform/files/drive_path.h"
#include "support/temp_folder.h"

namespace tolbrix::tqit {
namespace {

namespace fs = std::filesystem;

TEST(InstallationBounds, HoldOnlyWhatTheFileOperationsWouldReachInsideTheInstallation) {
  const testing::TempFolder home, user;
  platform::Drives::instance().set({'C', home.path()});
  platform::Drives::instance().set({'H', user.path()});
  home.write("TOLBRIX/GB/DATA/README", "");
  home.write("TOLBRIX/GB/OUTPUT/NAMES.LST", "");
  user.write(".profile", "");
  fs::create_directory_symlink(user.path(), home / "TOLBRIX/GB/OUTPUT/Shared");
  fs::create_symlink(user / ".profile", home / "TOLBRIX/GB/profile.lnk");
  fs::create_symlink(user / "not-yet", home / "TOLBRIX/GB/dangling.lnk");
  fs::create_symlink("loop.lnk", home / "TOLBRIX/loop.lnk");
  fs::create_symlink("../DATA", home / "TOLBRIX/GB/OUTPUT/data.lnk");
  fs::create_symlink("../..", home / "TOLBRIX/GB/up.lnk");
  const InstallationBounds bounds("C:\\TOLBRIX\\");
  const struct {
    std::string path;
    bool held;
  } cases[] = {
      {"C:\\TOLBRIX\\", true},
      {"C:\\TOLBRIX\\NEW.EXE", true},
      {"C:\\TOLBRIX\\GB\\DATA\\FAMILY.PER", true},
      {"c:\\tolbrix\\gb\\output\\names.lst", true},
      {"C:\\TOLBRIX\\GB\\NEW\\FOLDER\\X.DOC", true},
      {"C:\\TOLBRIX\\GB\\OUTPUT\\DATA.LNK\\FAMILY.PER", true},  // a link that stays inside
      {"C:\\X", false},                                         // the home, beside the installation
      {"C:\\DEVICES.INI", false},
      {"C:\\TOLBRIXX\\X", false},
      {"H:\\PLANTED.TXT", false},
      {"H:\\.PROFILE", false},
      {"R:\\ETC\\X", false},
      {"C:\\TOLBRIX\\GB\\OUTPUT\\SHARED\\X.LST", false},  // a link to the user's home, any case
      {"C:\\TOLBRIX\\GB\\PROFILE.LNK", false},
      {"C:\\TOLBRIX\\GB\\DANGLING.LNK", false},  // writing would create its target
      {"C:\\TOLBRIX\\GB\\UP.LNK\\X", false},
      {"C:\\TOLBRIX\\LOOP.LNK", false},
      {"C:\\TOLBRIX\\GB\\NUL", false},
      {"Q:\\X", false},  // no such drive
  };
  for (const auto& [path, held] : cases) EXPECT_EQ(bounds.holds(path), held) << path;
  platform::Drives::instance().reload();
}

// What a new catalogue entry lists is checked as a file that a package names: a file name, or a
// genealogy's name in the catalogue of genealogies; commands and ports are no files.
TEST(CatalogueEntries, ListAFileByItsNameOrAGenealogyByItsStem) {
  const struct {
    const char* catalogue;
    const char* entry;
    std::optional<std::string> listed;
  } cases[] = {
      {"C:\\TOLBRIX\\GB\\TQ-DOC.CAT", "GUIDE.DOC,Short guide", "C:\\TOLBRIX\\GB\\GUIDE.DOC"},
      {"C:\\TOLBRIX\\GB\\TQ-DOC.CAT", "H:\\NOTES.TXT,Notes", "H:\\NOTES.TXT"},
      {"C:\\TOLBRIX\\GB\\DISK.CAT", "PRINTER\\CSS.PRN,Web page", "C:\\TOLBRIX\\GB\\PRINTER\\CSS.PRN"},
      {"C:\\TOLBRIX\\GB\\TOLBRIX.CAT", "DATA\\EXAMPLE,Example", "C:\\TOLBRIX\\GB\\DATA\\EXAMPLE"},
      {"C:\\TOLBRIX\\GB\\TOLBRIX.CAT", "H:\\TREE,Tree", "H:\\TREE"},
      {"C:\\TOLBRIX\\GB\\TQ-DOC.CAT", "A description alone,", std::nullopt},
      {"C:\\TOLBRIX\\GB\\TQ-DOC.CAT", "NO COMMA.DOC", std::nullopt},
      {"C:\\TOLBRIX\\GB\\SHELL.CAT", "xdg-open H:\\X.TXT,Open", std::nullopt},
      {"C:\\TOLBRIX\\GB\\EXTERNAL.CAT", "START TEXT\\X.PDF,Open", std::nullopt},
  };
  for (const auto& [catalogue, entry, listed] : cases)
    EXPECT_EQ(listedFile(entry, catalogue), listed) << entry;
}

}  // namespace
}  // namespace tolbrix::tqit
