#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "base/io/sysinfo.h"
#include "base/ui/modules.h"
#include "engine/model.h"
#include "engine/program_state.h"
#include "form_support.h"
#include "pickers/field_chooser.h"

namespace tolbrix::vtx {
namespace {

using namespace testing;
namespace scan = platform::scan;

constexpr std::string_view kConfigured =
    "CONFIGURATION\n"
    "MENU \"Options\"\n"
    "DEFITEM \"Number \", 4, #3, \"09\"\n"
    "DEFITEM \"Title \", 10, #12$, \"\"\n"
    "END MENU\n"
    "SET WIDTH = 30\n"
    "END CONFIGURATION\n"
    "PRINT #12$\n"
    "PRINT #3\n"
    "END";
constexpr std::size_t kChoiceByte = 4;  // the program's first command is CONFIGURATION

class ConfigurationRun : public FormRun {
 protected:
  ConfigurationRun() {
    base::CHAINSTATUS = 0;
    keptOptions_ = base::SYSINFO.OPTIES;
    base::SYSINFO.OPTIES = static_cast<std::int16_t>(base::SYSINFO.OPTIES | base::kOptionBeep);
  }
  ~ConfigurationRun() override {
    base::SYSINFO.OPTIES = keptOptions_;
    engine::PROGRAMMASTATUS = 0;
  }
  int choiceInFile() const { return static_cast<unsigned char>(fileBytes(kChoiceByte, 1)[0]); }
  void storeUnder(std::string_view name, std::string_view ending = "\r") {
    typeLine(name);
    screen.type(ending);
  }
  // Fills the form: the number, then the title, then OK.
  void fillForm(std::string_view number, std::string_view title) {
    screen.press(scan::kHome);
    typeLine(number);
    screen.press(scan::kDown);
    typeLine(title);
    screen.press(scan::kEnd);
    screen.type("\r");
  }

 private:
  std::int16_t keptOptions_ = 0;
};

TEST_F(ConfigurationRun, AConfigurationIsStoredChosenAndReplaced) {
  openCompiled(kConfigured);
  // First run: no INI file, so no menu; the block runs and its values are stored.
  fillForm("7", "JNN");
  storeUnder("Standaard");
  EXPECT_EQ(runJob(), "JNN|7|");
  EXPECT_EQ(ini(), "[Standaard]\r\n#03=7\r\n#12$=JNN\r\nWIDTH= 30\r\n");
  EXPECT_EQ(choiceInFile(), 1);
  // Second run: Ins starts a new one from the highlighted configuration.
  reopen();
  const auto time = binTime();
  const std::size_t length = tolbrix::testing::bytesOf(binPath()).size();
  screen.press(scan::kInsert);
  screen.press(scan::kUp);
  typeLine("ABC");
  screen.press(scan::kEnd);
  screen.type("\r");
  storeUnder("Tweede");
  EXPECT_EQ(runJob(), "ABC|7|") << "the form started from the stored values";
  EXPECT_EQ(
      ini(),
      "[Standaard]\r\n#03=7\r\n#12$=JNN\r\nWIDTH= 30\r\n[Tweede]\r\n#03=7\r\n#12$=ABC\r\nWIDTH= 30\r\n");
  EXPECT_EQ(choiceInFile(), 2);
  EXPECT_EQ(binTime(), time);
  EXPECT_EQ(tolbrix::testing::bytesOf(binPath()).size(), length);
  // Third run: Enter loads the highlighted one and skips the block, so no form is shown.
  reopen();
  VTXJOB.VTXTEKST[12].clear();
  screen.type("\r");
  EXPECT_EQ(runJob(), "ABC|7|");
  EXPECT_TRUE(screen.keys.empty());
  // Fourth run: keeping a name in use asks before replacing it.
  reopen();
  screen.type("\x1b");  // Esc in the menu stops the run
  EXPECT_EQ(runJob(), "");
  reopen();
  screen.press(scan::kUp);
  screen.press(scan::kInsert);
  screen.type("\r");  // OK on the form as it is
  storeUnder("Tweede");
  screen.type("N\r");  // not replaced: the name input comes back
  storeUnder("Standaard");
  screen.type("Y\r");
  EXPECT_EQ(runJob(), "JNN|7|");
  EXPECT_EQ(
      ini(),
      "[Standaard]\r\n#03=7\r\n#12$=JNN\r\nWIDTH= 30\r\n[Tweede]\r\n#03=7\r\n#12$=ABC\r\nWIDTH= 30\r\n");
  EXPECT_EQ(choiceInFile(), 1);
}

TEST_F(ConfigurationRun, TheMenuMovesAndDeletesButKeepsProtectedOnes) {
  openCompiled(kConfigured);
  folder.write("X.INI", "[*Vast]\r\n#03=1\r\n[Los]\r\n#03=2\r\n[Derde]\r\n#03=3\r\n");
  const int beeps = screen.beeps;
  screen.press(scan::kDelete);  // on *Vast: refused with a beep
  screen.type("\t");            // *Vast moves down, and stays highlighted
  screen.press(scan::kDown);    // Derde
  screen.press(scan::kShiftTab);
  screen.press(scan::kDelete);
  screen.type("N\r");  // refused
  screen.press(scan::kDelete);
  screen.type("Y\r");
  screen.type("\x1b");
  EXPECT_EQ(runJob(), "");
  EXPECT_EQ(screen.beeps, beeps + 1);
  EXPECT_EQ(ini(), "[Los]\r\n#03=2\r\n[*Vast]\r\n#03=1\r\n");
}

TEST_F(ConfigurationRun, AProtectedNameIsGivenOnlyWithCtrlEnter) {
  openCompiled(kConfigured);
  fillForm("1", "A");
  storeUnder("*Vast");  // Enter: the * goes, with a beep
  storeUnder("*Vast", "\n");
  EXPECT_EQ(runJob(), "A|1|");
  EXPECT_EQ(ini(), "[*Vast]\r\n#03=1\r\n#12$=A\r\nWIDTH= 30\r\n");
}

TEST_F(ConfigurationRun, InReadOnlyModeAConfigurationIsOnlyChosen) {
  openCompiled(kConfigured);
  folder.write("X.INI", "[Een]\r\n#03=4\r\n#12$=R\r\n");
  engine::PROGRAMMASTATUS = engine::kGenealogiesReadOnly;
  screen.press(scan::kInsert);  // not offered
  screen.type("\r");
  EXPECT_EQ(runJob(), "R|4|");
  EXPECT_EQ(ini(), "[Een]\r\n#03=4\r\n#12$=R\r\n");
}

TEST_F(ConfigurationRun, AReadOnlyCompiledFileKeepsItsChoice) {
  folder.write("X.INI", "[Een]\r\n#03=4\r\n[Twee]\r\n#03=5\r\n");
  openCompiled(kConfigured, false);
  const std::string before = tolbrix::testing::bytesOf(binPath());
  screen.press(scan::kDown);
  screen.type("\r");
  EXPECT_EQ(runJob(), "|5|") << "the choice takes effect for the run";
  EXPECT_EQ(tolbrix::testing::bytesOf(binPath()), before);
}

// The user's field choice goes into the compiled file only outside a configuration that is
// being filled in; there it starts from the switches as they stand.
TEST_F(ConfigurationRun, AFieldMenuKeepsItsChoiceOnlyOutsideANewConfiguration) {
  const int persons = engine::layoutOf(engine::kPersons).fieldCount;
  const struct {
    std::string_view source;
    int fieldsOnAfter;  // every person field starts off; the user flips the first one listed
    bool mapWritten;
  } cases[] = {
      {"FIELDSMENU \"Fields\", #5, 1\nEND", persons - 1, true},
      {"CONFIGURATION\nFIELDSMENU \"Fields\", #5, 1\nEND CONFIGURATION\nEND", 1, false},
  };
  for (const auto& [source, fieldsOnAfter, mapWritten] : cases) {
    openCompiled(source);
    const auto time = binTime();
    const std::size_t mapAt =
        PROGRAM.BLOKBUFFER.find(std::string(static_cast<std::size_t>(fieldStarCount()), '*'));
    ASSERT_NE(mapAt, std::string::npos);
    auto& fields = engine::fieldsOf(engine::kPersons);
    for (int i = 1; i <= persons; ++i)
      fields[static_cast<std::size_t>(i)].VELDSTATUS |= pickers::kFieldUnmarked;
    screen.type("*\r");
    if (!mapWritten) storeUnder("Eigen");
    runJob();
    int on = 0;
    for (int i = 1; i <= persons; ++i)
      on += (fields[static_cast<std::size_t>(i)].VELDSTATUS & pickers::kFieldUnmarked) == 0;
    EXPECT_EQ(on, fieldsOnAfter) << source;
    const std::string map = fileBytes(mapAt + 1, static_cast<std::size_t>(fieldStarCount()));
    EXPECT_EQ(std::count(map.begin(), map.end(), ' '), mapWritten ? 1 : 0) << source;
    EXPECT_EQ(binTime(), time) << source;
    EXPECT_TRUE(screen.keys.empty()) << source;
  }
}

TEST_F(ConfigurationRun, ABlockBehindATestIsAskedForOnceAJob) {
  openCompiled(
      "IF #9 = 0 THEN\nCONFIGURATION\nMENU \"M\"\nDEFITEM \"T \", 4, #1$, \"\"\nEND MENU\nEND CONFIGURATION\n"
      "LET #9 = 1\nEND IF\nPRINT #1$\nEND");
  folder.write("X.INI", "[Een]\r\n#01$=abc\r\n");
  screen.type("\r");
  sink.bytes.clear();
  runOver({1, 2, 3});
  EXPECT_EQ(sink.bytes, "abc|abc|abc|");
  EXPECT_TRUE(screen.keys.empty());
}

TEST_F(ConfigurationRun, ADamagedBlockJumpIsAnErrorOfTheRun) {
  openCompiled(kConfigured);
  const std::size_t jumpAt = PROGRAM.BLOKBUFFER.find("X.INI") + 5;  // behind the INI name
  for (const int distance : {0, -20, 7, 30000}) {
    PROGRAM.BLOKBUFFER[jumpAt] = static_cast<char>(distance & 0xFF);
    PROGRAM.BLOKBUFFER[jumpAt + 1] = static_cast<char>((distance >> 8) & 0xFF);
    host.reports.clear();
    EXPECT_EQ(runJob(), "") << distance;
    EXPECT_EQ(host.reports, std::vector<std::string>{"error in line 1"}) << distance;
  }
}

}  // namespace
}  // namespace tolbrix::vtx
