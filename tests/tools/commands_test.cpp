// The commands tolbrix and tolbrix-search: the first layout of an installation, and the
// refresh after a new build, which must keep what the user changed or made.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_folder.h"

namespace tolbrix::testing {
namespace {

namespace fs = std::filesystem;

// A prefix as `cmake --install` leaves it, with a stand-in program that writes where it was
// started and with which switches, and a user's TOLBRIX_HOME beside it.
class Commands : public ::testing::Test {
 protected:
  Commands() {
    for (const char* command : {"tolbrix", "tolbrix-search"})
      fs::copy_file(buildFolder() / "commands" / command, bin() / command);
  }

  fs::path bin() const {
    fs::create_directories(folder_ / "prefix/bin");
    return folder_ / "prefix/bin";
  }
  fs::path programs() const { return bin() / TOLBRIX_PROGRAMS_FROM_BIN; }
  fs::path shipped() const { return bin() / TOLBRIX_SHIPPED_FROM_BIN; }
  fs::path home() const { return folder_ / "home"; }
  fs::path installed(const std::string& path) const { return home() / "TOLBRIX" / path; }

  void addProgram(const std::string& name) const {
    const fs::path program = folder_.write(
        fs::relative(programs() / name, folder_.path()).string(),
        "#!/bin/sh\necho \"" + name + " in $(basename \"$PWD\") with $*\" > \"$TOLBRIX_HOME/started\"\n");
    fs::permissions(program, fs::perms::owner_exec, fs::perm_options::add);
  }

  // A new build: these shipped files and the list of their checksums.
  void ship(const std::vector<std::pair<std::string, std::string>>& files) const {
    fs::remove_all(shipped());
    fs::create_directories(shipped() / "TOLBRIX");
    std::string paths;
    for (const auto& [path, contents] : files) {
      folder_.write(fs::relative(shipped() / "TOLBRIX" / path, folder_.path()).string(), contents);
      paths += " '" + path + "'";
    }
    const std::string list = "cd '" + (shipped() / "TOLBRIX").string() + "' && " +
                             (paths.empty() ? ":" : "sha256sum" + paths) + " > ../shipped.sha256";
    ASSERT_EQ(std::system(list.c_str()), 0);
  }

  struct Run {
    int status;
    std::string output;
  };
  Run run(const std::string& command, const std::string& switches = "") const {
    const fs::path output = folder_ / "output";
    const std::string line = "TOLBRIX_HOME='" + home().string() + "' '" + (bin() / command).string() + "' " +
                             switches + " > '" + output.string() + "' 2>&1";
    const int status = std::system(line.c_str());
    return {WEXITSTATUS(status), folder_.read("output")};
  }

  std::string read(const fs::path& file) const {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void write(const fs::path& file, const std::string& contents) const {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << contents;
  }

  TempFolder folder_;
};

TEST_F(Commands, LayOutTheInstallationAndStartTheMainProgramWithTheSwitches) {
  addProgram("TOLBRIX-32.EXE");
  ship({{"NL/TQRUN.TXT", "00000: Nee\r\n"}, {"NL.LNG", "32521: Nederlands\r\n"}});
  fs::permissions(shipped() / "TOLBRIX" / "NL.LNG", fs::perms::owner_write, fs::perm_options::remove);
  const Run first = run("tolbrix", "/25 /TITLE=Family");
  ASSERT_EQ(first.status, 0) << first.output;
  EXPECT_EQ(read(home() / "started"), "TOLBRIX-32.EXE in TOLBRIX with /25 /TITLE=Family\n");
  EXPECT_NE(first.output.find("tolbrix: laying out your installation in"), std::string::npos) << first.output;
  EXPECT_TRUE((fs::status(installed("NL.LNG")).permissions() & fs::perms::owner_write) != fs::perms::none);
  EXPECT_EQ(run("tolbrix").output.find("laying out"), std::string::npos) << "only the first use says so";

  struct stat info {};
  ASSERT_EQ(stat(home().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  for (const char* folder : {"TEMP", "TEXT", "SUPP", "LHA", "NL/DATA", "GB/OUTPUT", "D/PRINTER", "F/WEBSITE"})
    EXPECT_TRUE(fs::is_directory(installed(folder))) << folder;
  for (const char* file : {"devices.ini", "registry.ini"}) EXPECT_TRUE(fs::exists(home() / file)) << file;
  EXPECT_EQ(read(installed("NL/TQRUN.TXT")), "00000: Nee\r\n");
  EXPECT_EQ(read(installed("NL.LNG")), "32521: Nederlands\r\n");
  EXPECT_TRUE(fs::exists(installed("TOLBRIX-32.EXE")));
}

TEST_F(Commands, MakeAnExistingHomePrivateAndSaySoOnce) {
  addProgram("TOLBRIX-32.EXE");
  ship({{"NL/TQRUN.TXT", "00000: Nee\r\n"}});
  fs::create_directories(home());
  fs::permissions(home(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
  const auto mode = [&] {
    struct stat info {};
    EXPECT_EQ(stat(home().c_str(), &info), 0);
    return info.st_mode & 0777;
  };
  const Run first = run("tolbrix");
  ASSERT_EQ(first.status, 0) << first.output;
  EXPECT_EQ(mode(), 0700u);
  EXPECT_NE(first.output.find("(mode 755); it is private to you now (mode 700)"), std::string::npos)
      << first.output;
  // The program's screen covers that line at once, so the program is left the mode to tell.
  EXPECT_EQ(read(installed("PRIVATE.TQ")), "755\n");
  fs::remove(installed("PRIVATE.TQ"));

  // Opened again, by the user or by a restore into it: made private again, and said again.
  fs::permissions(home(), fs::perms::group_read | fs::perms::group_exec, fs::perm_options::add);
  ship({{"NL/TQRUN.TXT", "00000: Neen\r\n"}});
  const Run refresh = run("tolbrix");
  EXPECT_EQ(mode(), 0700u);
  EXPECT_NE(refresh.output.find("(mode 750)"), std::string::npos) << refresh.output;
  EXPECT_EQ(read(installed("PRIVATE.TQ")), "750\n");
  fs::remove(installed("PRIVATE.TQ"));
  EXPECT_EQ(run("tolbrix").output.find("private"), std::string::npos) << "said only when the mode changed";
  EXPECT_FALSE(fs::exists(installed("PRIVATE.TQ")));
}

TEST_F(Commands, PreferTheLauncherAndStartTheSearchToolApart) {
  for (const char* program : {"TOLBRIX-32.EXE", "TQWINPRN.EXE", "TQZOEK.EXE"}) addProgram(program);
  ship({});
  ASSERT_EQ(run("tolbrix").status, 0);
  EXPECT_EQ(read(home() / "started"), "TQWINPRN.EXE in TOLBRIX with \n");
  ASSERT_EQ(run("tolbrix-search", "/NL").status, 0);
  EXPECT_EQ(read(home() / "started"), "TQZOEK.EXE in TOLBRIX with /NL\n");
}

TEST_F(Commands, SayWhatIsMissingWhenNoProgramIsBuilt) {
  ship({});
  const Run main = run("tolbrix");
  EXPECT_EQ(main.status, 1);
  EXPECT_NE(main.output.find("tolbrix: the main program (TOLBRIX-32.EXE) has not been built yet"),
            std::string::npos)
      << main.output;
  const Run search = run("tolbrix-search");
  EXPECT_EQ(search.status, 1);
  EXPECT_NE(search.output.find("tolbrix-search: the search tool (TQZOEK.EXE) has not been built yet"),
            std::string::npos)
      << search.output;
}

TEST_F(Commands, RefreshOnlyWhatTheUserLeftAsShipped) {
  addProgram("TOLBRIX-32.EXE");
  ship({{"NL/TQRUN.TXT", "old texts"},
        {"NL/PLACES.CAT", "old places"},
        {"NL/SOURCES.CAT", "old sources"},
        {"NL/OUTPUT/LIST.VTX", "old list"},
        {"NL/OUTPUT/CHART.VTX", "old chart"},
        {"NL/DATA/VOORBLD.DEF", "old sample"}});
  ASSERT_EQ(run("tolbrix").status, 0);

  write(installed("NL/PLACES.CAT"), "my places");
  write(installed("NL/OUTPUT/LIST.VTX"), "my list");
  fs::remove(installed("NL/OUTPUT/CHART.VTX"));
  write(installed("NL/DATA/FAMILY.DEF"), "my genealogy");
  write(installed("NL/TOLBRIX.CFG"), "my settings");

  ship({{"NL/TQRUN.TXT", "new texts"},
        {"NL/PLACES.CAT", "new places"},
        {"NL/SOURCES.CAT", "new sources"},
        {"NL/OUTPUT/LIST.VTX", "new list"},
        {"NL/OUTPUT/CHART.VTX", "new chart"},
        {"NL/DATA/VOORBLD.DEF", "new sample"},
        {"NL/DATA/VOORBLD.PER", "records of the new sample"},
        {"NL/DATA/FAMILY.DEF", "a shipped genealogy of that name"},
        {"NL/WORD/LETTER.DOT", "new template"}});
  ASSERT_EQ(run("tolbrix").status, 0);

  const struct {
    const char* path;
    const char* contents;  // nullptr: absent
  } expected[] = {
      {"NL/TQRUN.TXT", "new texts"},           // unchanged by the user: refreshed
      {"NL/SOURCES.CAT", "new sources"},       // an unchanged catalogue is simply replaced
      {"NL/PLACES.CAT", "my places"},          // the user's catalogue is kept ...
      {"NL/PLACES.CA!", "new places"},         // ... and the new one waits beside it
      {"NL/OUTPUT/LIST.VTX", "my list"},       // a changed file is kept, without a copy
      {"NL/OUTPUT/LIST.VT!", nullptr},         //
      {"NL/OUTPUT/CHART.VTX", nullptr},        // a file the user removed stays removed
      {"NL/DATA/FAMILY.DEF", "my genealogy"},  // a genealogy is never touched
      {"NL/TOLBRIX.CFG", "my settings"},       // nor are the settings
      {"NL/WORD/LETTER.DOT", "new template"},  // a newly shipped file arrives
      {"NL/DATA/VOORBLD.DEF", "old sample"},   // a shipped genealogy is laid out once ...
      {"NL/DATA/VOORBLD.PER", nullptr},        // ... and never gets files of another build
  };
  for (const auto& [path, contents] : expected) {
    if (contents)
      EXPECT_EQ(read(installed(path)), contents) << path;
    else
      EXPECT_FALSE(fs::exists(installed(path))) << path;
  }

  // A start without a new build leaves everything, the user's changes included, alone.
  write(installed("NL/TQRUN.TXT"), "edited after the refresh");
  ASSERT_EQ(run("tolbrix").status, 0);
  EXPECT_EQ(read(installed("NL/TQRUN.TXT")), "edited after the refresh");
}

// Earlier installs put the shipped tree straight into the default home, with their list of
// checksums beside it. That home is the user's: the first start after a new install refreshes
// what is still as some install left it, keeps what the user changed, and drops the old list.
TEST_F(Commands, TakeOverAHomeThatAnEarlierInstallWroteInto) {
  addProgram("TOLBRIX-32.EXE");
  ship({{"GB/TQRUN.TXT", "texts 1"},
        {"GB/HELP.TXT", "help 1"},
        {"GB/TOLBRIX.CAT", "catalogue 1"},
        {"GB/DATA/EXAMPLE.PER", "example 1"}});
  ASSERT_EQ(run("tolbrix").status, 0);
  // An install of the old kind wrote a newer build over the home, and the user then changed the
  // catalogue and the genealogy.
  write(installed("GB/TQRUN.TXT"), "texts 2");
  ASSERT_EQ(std::system(("cd '" + installed("").string() +
                         "' && sha256sum GB/TQRUN.TXT GB/HELP.TXT GB/TOLBRIX.CAT > ../shipped.sha256")
                            .c_str()),
            0);
  write(installed("GB/TOLBRIX.CAT"), "my catalogue");
  write(installed("GB/DATA/EXAMPLE.PER"), "my example");

  ship({{"GB/TQRUN.TXT", "texts 3"},
        {"GB/HELP.TXT", "help 3"},
        {"GB/TOLBRIX.CAT", "catalogue 3"},
        {"GB/DATA/EXAMPLE.PER", "example 3"}});
  const Run started = run("tolbrix");
  ASSERT_EQ(started.status, 0) << started.output;
  EXPECT_EQ(read(installed("GB/TQRUN.TXT")), "texts 3");  // as the old install left it: refreshed
  EXPECT_EQ(read(installed("GB/HELP.TXT")), "help 3");    // as first delivered: refreshed
  EXPECT_EQ(read(installed("GB/TOLBRIX.CAT")), "my catalogue");
  EXPECT_EQ(read(installed("GB/TOLBRIX.CA!")), "catalogue 3");
  EXPECT_EQ(read(installed("GB/DATA/EXAMPLE.PER")), "my example");
  EXPECT_FALSE(fs::exists(home() / "shipped.sha256"));
  EXPECT_EQ(read(home() / ".shipped.sha256"), read(shipped() / "shipped.sha256"));
}

// A home in the folder of the shipped files would be overwritten by the next install.
TEST_F(Commands, RefuseAHomeAmongTheShippedFiles) {
  addProgram("TOLBRIX-32.EXE");
  ship({{"GB/TQRUN.TXT", "texts"}});
  for (const fs::path& place : {shipped(), shipped() / "TOLBRIX", shipped().parent_path()}) {
    const std::string line = "TOLBRIX_HOME='" + place.string() + "' '" + (bin() / "tolbrix").string() +
                             "' > '" + (folder_ / "output").string() + "' 2>&1";
    EXPECT_EQ(WEXITSTATUS(std::system(line.c_str())), 1) << place;
    EXPECT_NE(folder_.read("output").find("set TOLBRIX_HOME to a folder of your own"), std::string::npos)
        << folder_.read("output");
  }
  EXPECT_EQ(read(shipped() / "TOLBRIX/GB/TQRUN.TXT"), "texts");
  EXPECT_FALSE(fs::exists(shipped() / "TOLBRIX/TEMP"));
}

// A genealogy that only refers to a shipped definition keeps the layout that its records were
// written with when a new build brings a changed one: it gets the old one as its own copy.
TEST_F(Commands, GiveAGenealogyItsOwnCopyOfAChangedDefinitionThatItRefersTo) {
  addProgram("TOLBRIX-32.EXE");
  ship({{"GB/STANDARD.DEF", "old layout"}, {"NL/STANDARD.DEF", "Dutch layout"}, {"GB/BASIC.DEF", "basic"}});
  ASSERT_EQ(run("tolbrix").status, 0);
  const std::string bare = "\\0\r\nSTANDARD.DEF\r\n";
  const struct {
    const char* path;
    std::string contents;
    const char* after;  // nullptr: as it was
  } genealogies[] = {
      {"GB/DATA/FAMILY.DEF", bare, "old layout"},
      {"GB/DATA/FULL.DEF", "\\0\r\n  c:\\tolbrix\\gb\\standard.def \r\n", "old layout"},
      {"GB/DATA/PLAIN.DEF", "\\0\nSTANDARD.DEF", "old layout"},  // written on Linux, no line end
      {"NL/DATA/FAMILIE.DEF", bare, nullptr},                    // the Dutch one did not change
      {"GB/DATA/SMALL.DEF", "\\0\r\nBASIC.DEF\r\n", nullptr},    // nor did this one
      {"GB/DATA/OWN.DEF", "[TOLBRIX]\r\nVERSION=1\r\n", nullptr},
      {"GB/DATA/ELSEWHERE.DEF", "\\0\r\nH:\\DEFS\\STANDARD.DEF\r\n", nullptr},
  };
  for (const auto& genealogy : genealogies) write(installed(genealogy.path), genealogy.contents);

  ship({{"GB/STANDARD.DEF", "new layout"}, {"NL/STANDARD.DEF", "Dutch layout"}, {"GB/BASIC.DEF", "basic"}});
  const Run refresh = run("tolbrix");
  ASSERT_EQ(refresh.status, 0) << refresh.output;
  EXPECT_EQ(read(installed("GB/STANDARD.DEF")), "new layout");
  for (const auto& [path, contents, after] : genealogies)
    EXPECT_EQ(read(installed(path)), after ? after : contents) << path;
  EXPECT_NE(refresh.output.find("TOLBRIX/GB/DATA/FAMILY.DEF now has its own copy of GB/STANDARD.DEF"),
            std::string::npos)
      << refresh.output;

  // A bare reference outside the language folders could mean any language's definition:
  // the shipped one then stays as it is.
  write(installed("TEXT/LOOSE.DEF"), bare);
  ship(
      {{"GB/STANDARD.DEF", "newest layout"}, {"NL/STANDARD.DEF", "Dutch layout"}, {"GB/BASIC.DEF", "basic"}});
  const Run pinned = run("tolbrix");
  EXPECT_EQ(read(installed("GB/STANDARD.DEF")), "new layout");
  EXPECT_EQ(read(installed("TEXT/LOOSE.DEF")), bare);
  EXPECT_NE(pinned.output.find("GB/STANDARD.DEF stays as it was"), std::string::npos) << pinned.output;
}

// A genealogy that the catalogue lists on a drive of devices.ini, outside the home, is given its
// own copy as well; the catalogue names it in another case than the disk holds it.
TEST_F(Commands, GiveAGenealogyOnAnotherDriveItsOwnCopyOfAChangedDefinition) {
  addProgram("TOLBRIX-32.EXE");
  ship({{"GB/STANDARD.DEF", "old layout"}});
  ASSERT_EQ(run("tolbrix").status, 0);
  const fs::path drive = folder_ / "drive-d";
  write(home() / "devices.ini", "; the second disk\r\n[drive D]\r\n  Path = " + drive.string() + "\r\n");
  write(installed("GB/TOLBRIX.CAT"),
        "48\r\nGenealogies\r\nFile\r\nFile\r\nDescription\r\n\r\n\r\n"
        "D:\\Trees\\Family,Family on D\r\nD:\\GONE\\LOST,Gone\r\nE:\\NOWHERE,Unknown drive\r\n");
  const std::string reference = "\\0\r\nC:\\TOLBRIX\\GB\\STANDARD.DEF\r\n";
  write(drive / "TREES" / "FAMILY.DEF", reference);
  write(drive / "TREES" / "OTHER.DEF", reference);  // in no catalogue: not the program's to know

  ship({{"GB/STANDARD.DEF", "new layout"}});
  const Run refresh = run("tolbrix");
  ASSERT_EQ(refresh.status, 0) << refresh.output;
  EXPECT_EQ(read(installed("GB/STANDARD.DEF")), "new layout");
  EXPECT_EQ(read(drive / "TREES" / "FAMILY.DEF"), "old layout");
  EXPECT_EQ(read(drive / "TREES" / "OTHER.DEF"), reference);
  EXPECT_NE(refresh.output.find("TREES/FAMILY.DEF now has its own copy of GB/STANDARD.DEF"),
            std::string::npos)
      << refresh.output;
}

TEST_F(Commands, RefreshAProgramOfANewBuild) {
  addProgram("TOLBRIX-32.EXE");
  ship({});
  ASSERT_EQ(run("tolbrix").status, 0);
  write(programs() / "TOLBRIX-32.EXE", "#!/bin/sh\necho rebuilt > \"$TOLBRIX_HOME/started\"\n");
  ASSERT_EQ(run("tolbrix").status, 0);
  EXPECT_EQ(read(home() / "started"), "rebuilt\n");
}

}  // namespace
}  // namespace tolbrix::testing
