// Opening and closing an output: device names, the choices for a file that exists, the
// launcher's print file under its lock from the moment it exists, lines gathered on their way to
// the file, a full disk that spares a file being appended to, and the viewer that gets a file
// name as one word.
#include "output/destination/destination.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "base/io/file_numbers.h"
#include "base/io/sysinfo.h"
#include "base/ui/terminal.h"
#include "engine/program_state.h"
#include "output/destination/viewer_launch.h"
#include "output/driver/device_record.h"
#include "output/writer/output_state.h"
#include "platform/files/drive_path.h"
#include "platform/process/program.h"
#include "support/temp_folder.h"

namespace tolbrix::output {
namespace {

namespace fs = std::filesystem;

TEST(DeviceNames, AreTheNameBeforeTheColon) {
  const struct {
    const char* name;
    bool device;
  } cases[] = {{"LPT1", true},  {"LPT1:", true}, {"lpt2:", true},      {"COM4 : x", true},
               {"SCRN:", true}, {"PRN", true},   {"C:\\A.TXT", false}, {"LPT4", false},
               {"", false},     {"NUL", false},  {"LPT1.TXT", false}};
  for (const auto& [name, device] : cases) EXPECT_EQ(isDeviceName(name), device) << name;
}

// Answers given beforehand, and what was asked.
struct ScriptedScreens : DestinationScreens {
  std::optional<std::string> name;  // nothing: Esc at the prompt
  ExistingChoice existing = ExistingChoice::Replace;
  bool giveAnotherName = false;
  bool lookAgain = false;
  int askedName = 0, askedExisting = 0, failures = 0, waits = 0;
  bool appendWasOffered = false;

  std::optional<std::string> askName(const std::string& current) override {
    ++askedName;
    return name ? name : std::nullopt;
    (void)current;
  }
  ExistingChoice askExisting(const std::string&, bool appendOffered) override {
    ++askedExisting;
    appendWasOffered = appendOffered;
    return existing;
  }
  bool openFailed(const std::string&) override {
    ++failures;
    return giveAnotherName && failures < 2;
  }
  bool printFileWaiting() override {
    ++waits;
    return lookAgain && waits < 3;
  }
};

class Destinations : public ::testing::Test {
 protected:
  Destinations() {
    platform::Drives::instance().set(platform::Drive{'T', folder.path(), false, 0, 0});
    base::setTerminal(&screen);
    APPARAAT = DeviceRecord{};
    useKind(DeviceKind::Disk);
    engine::PROGRAMMASTATUS = 0;
  }
  static void useKind(DeviceKind kind) {
    APPARAAT.SOORT = kind;
    DRIVERCODES(kind).clear();
    APPARAAT.JOBSTART = DRIVERCODES(kind).append("<start>");
    APPARAAT.JOBEINDE = DRIVERCODES(kind).append("<end>");
    UITVOERAPPARAAT = static_cast<Destination>(kind);
  }
  ~Destinations() override {
    (void)UitvoerSluiten();
    engine::PROGRAMMASTATUS = 0;
    base::setTerminal(nullptr);
    platform::Drives::instance().reload();
  }
  static std::string dos(const std::string& name) { return "T:\\" + name; }
  std::string write(std::string name, std::string_view text) {
    const int number = UitvoerOpenen(name, screens);
    if (number == 0) return "(not opened)";
    EXPECT_TRUE(UitvoerRegelPrint(text));
    EXPECT_TRUE(UitvoerSluiten());
    return folder.read("out.txt");
  }

  testing::TempFolder folder;
  base::MemoryTerminal screen;
  ScriptedScreens screens;
};

TEST_F(Destinations, ANewFileBeginsWithTheJobStartAndEndsWithTheJobEnd) {
  screens.name = dos("out.txt");
  EXPECT_EQ(write(dos("out.txt"), "body"), "<start>body<end>");
  EXPECT_EQ(screens.askedExisting, 0);
  EXPECT_EQ(PAGINANUMMER, 1);
}

TEST_F(Destinations, AnExistingFileIsReplacedOrAppendedToAsChosen) {
  screens.name = dos("out.txt");
  folder.write("out.txt", "<start>old<end>");
  screens.existing = ExistingChoice::Append;
  EXPECT_EQ(write(dos("out.txt"), "new"), "<start>old<end>new<end>");
  EXPECT_TRUE(screens.appendWasOffered);
  screens.existing = ExistingChoice::Replace;
  EXPECT_EQ(write(dos("out.txt"), "new"), "<start>new<end>");
}

TEST_F(Destinations, ADriverWithoutAppendingOffersOnlyReplaceAndRename) {
  screens.name = dos("out.txt");
  folder.write("out.txt", "old");
  APPARAAT.UITVOEROPTIES = kNoAppending;
  EXPECT_EQ(write(dos("out.txt"), "new"), "<start>new<end>");
  EXPECT_FALSE(screens.appendWasOffered);
}

TEST_F(Destinations, EscAnywhereOpensNothing) {
  std::string name = dos("out.txt");
  screens.name.reset();
  EXPECT_EQ(UitvoerOpenen(name, screens), 0);
  folder.write("out.txt", "old");
  screens.name = name;
  screens.existing = ExistingChoice::Leave;
  EXPECT_EQ(UitvoerOpenen(name, screens), 0);
  EXPECT_FALSE(UITVOEROPEN);
  EXPECT_EQ(folder.read("out.txt"), "old");
  std::string empty = "   ";
  EXPECT_EQ(UitvoerOpenen(empty, screens), 0);
}

TEST_F(Destinations, AWorkingFileThatCannotBeCreatedIsLeftWithEsc) {
  APPARAAT.TIJDELIJK = true;
  std::string name = dos("missing\\folder\\work.tmp");
  EXPECT_EQ(UitvoerOpenen(name, screens), 0);
  EXPECT_EQ(screens.failures, 1);
  EXPECT_EQ(screens.askedName, 0);
}

TEST_F(Destinations, ThePrintFileIsLockedFromItsCreationUntilItIsClosed) {
  engine::PROGRAMMASTATUS = engine::kStartedByPrintUtility;
  useKind(DeviceKind::Printer);
  std::string name = dos("TQ0A1B2C.TMP");
  ASSERT_NE(UitvoerOpenen(name, screens), 0);
  EXPECT_EQ(screens.askedName, 0);
  EXPECT_EQ(base::OpenenBestand(name, "I", "R", "W"), 0) << "the launcher must not take up an open job";
  ASSERT_TRUE(UitvoerRegelPrint("page"));
  ASSERT_TRUE(UitvoerSluiten());
  const int launcher = base::OpenenBestand(name, "I", "R", "W");
  EXPECT_NE(launcher, 0);
  base::SluitenBestand(launcher);
  EXPECT_EQ(folder.read("TQ0A1B2C.TMP"), "<start>page<end>");
}

TEST_F(Destinations, ANewPrintJobWaitsUntilTheLauncherHasTakenThePrevious) {
  engine::PROGRAMMASTATUS = engine::kStartedByPrintUtility;
  useKind(DeviceKind::Printer);
  folder.write("TQ0A1B2C.TMP", "previous job");
  std::string name = dos("TQ0A1B2C.TMP");
  screens.lookAgain = true;
  EXPECT_EQ(UitvoerOpenen(name, screens), 0);
  EXPECT_EQ(screens.waits, 3);  // looked again twice, then the user gave up
  EXPECT_EQ(folder.read("TQ0A1B2C.TMP"), "previous job");
}

TEST_F(Destinations, ShortLinesReachTheFileWholeAndInTheirOrder) {
  screens.name = dos("out.txt");
  std::string name = dos("out.txt");
  ASSERT_NE(UitvoerOpenen(name, screens), 0);
  std::string expected = "<start>";
  for (int i = 0; i < 20000; ++i) {
    const std::string line = "line " + std::to_string(i) + "\r\n";
    ASSERT_TRUE(UitvoerRegelPrint(line));
    expected += line;
  }
  ASSERT_TRUE(UitvoerSluiten());
  EXPECT_EQ(folder.read("out.txt"), expected + "<end>");
}

TEST_F(Destinations, AFullDiskGivesThePromptAndSparesAFileBeingAppendedTo) {
  fs::create_symlink("/dev/full", folder / "full.txt");
  screens.name = dos("full.txt");
  screens.existing = ExistingChoice::Append;
  // One long write, and short lines that the sink gathers before the file sees them.
  const struct {
    std::size_t length;
    int lines;
  } outputs[] = {{200000, 1}, {100, 2000}};
  for (const auto& [length, lines] : outputs) {
    std::string name = dos("full.txt");
    ASSERT_NE(UitvoerOpenen(name, screens), 0);
    screen.type("x");  // the key that closes the prompt
    bool written = true;
    for (int i = 0; i < lines && written; ++i) written = UitvoerRegelPrint(std::string(length, 'a'));
    const bool closed = UitvoerSluiten();
    EXPECT_FALSE(written && closed) << length;
    EXPECT_FALSE(UITVOEROPEN);
    EXPECT_TRUE(fs::is_symlink(folder / "full.txt")) << "the file that was appended to is gone";
    EXPECT_TRUE(screen.keys.empty()) << "the prompt did not wait for its key";
  }
}

TEST(ViewerCommand, PassesTheFileNameAsOneWord) {
  testing::TempFolder folder;
  const fs::path opener =
      folder.write("opener", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" \"$2\" > \"$(dirname \"$0\")/got\"\n");
  fs::permissions(opener, fs::perms::owner_all);
  const fs::path file = folder / "My \"family\"; rm -rf & list.txt";
  const auto ran = platform::runAndWait(viewerCommand(opener, file, ""));
  ASSERT_TRUE(ran.ok());
  EXPECT_EQ(folder.read("got"), "1\n" + file.string() + "\n\n");
  const auto withArguments = viewerCommand(opener, file, " /A  page=2 ");
  EXPECT_EQ(withArguments.arguments, (std::vector<std::string>{file.string(), "/A", "page=2"}));
}

TEST(ShellRequests, QuoteTheNameAndRefuseWhatNoQuotingKeepsOneWord) {
  const struct {
    const char* file;
    const char* arguments;
    bool vpc;
    std::optional<std::string> line;
  } cases[] = {
      {"C:\\X\\A.HTM", "", false, "START \"C:\\X\\A.HTM\""},
      {"\"C:\\X\\A B.HTM\"", "", false, "START \"C:\\X\\A B.HTM\""},
      {"C:\\X\\A.HTM", "/P", false, "START \"C:\\X\\A.HTM\""},
      {"Z:\\X\\A.HTM", "/P", true, "START \"C:\\X\\A.HTM\" /P"},
      {"C:\\X\\A\" & DEL *.*.HTM", "", false, std::nullopt},
      {"C:\\X\\A\r\nDEL.HTM", "", false, std::nullopt},
      {"C:\\X\\A.HTM", "/P\r\nDEL", true, std::nullopt},
      {"  ", "", false, std::nullopt},
  };
  for (const auto& [file, arguments, vpc, line] : cases)
    EXPECT_EQ(shellRequest(file, arguments, vpc), line) << file;
}

TEST(ShellRequests, GoThroughTheRequestFileUnderTheLauncherSwitches) {
  EXPECT_EQ(viewerRoute("/WIN:TQ0A1B2C.TMP", 0), ViewerRoute::Desktop);
  EXPECT_EQ(viewerRoute("/dosbox", 0), ViewerRoute::RequestFile);
  EXPECT_EQ(viewerRoute("/VPC", 0), ViewerRoute::RequestFile);
  EXPECT_EQ(viewerRoute("/VPC", base::kDebugDiskOutputOption), ViewerRoute::DesktopAndWait);
}

}  // namespace
}  // namespace tolbrix::output
