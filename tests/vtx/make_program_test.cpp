#include <gtest/gtest.h>

#include <filesystem>

#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "base/ui/modules.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "engine/model.h"
#include "platform/files/drive_path.h"
#include "support/temp_folder.h"
#include "vtx/program/compile_driver.h"
#include "vtx/program/compiled_file.h"
#include "vtx/program/open_program.h"

namespace tolbrix::vtx {
namespace {

namespace fs = std::filesystem;

// Keys typed while a program compiles are dropped, so the test's keys wait for the first read
// that waits.
class PatientTerminal final : public base::MemoryTerminal {
 public:
  std::optional<platform::KeyEvent> readKey(std::optional<std::chrono::milliseconds> timeout) override {
    if (timeout && !pollable) return std::nullopt;
    return base::MemoryTerminal::readKey(timeout);
  }
  bool pollable = false;  // keys typed ahead reach the compiler's look at the keyboard
};

class MakeProgram : public ::testing::Test {
 protected:
  MakeProgram() {
    platform::Drives::instance().set(platform::Drive{'T', folder.path(), false, 0, 0});
    base::setTerminal(&screen);
    base::RUNPATH = base::LOCALPATH = base::TEMPPATH = "T:\\RUN\\";
    base::SYSINFO.UITVOERTAAL = "NL";
    base::SYSINFO.TAAL = "GB";
    base::SYSINFO.VERSIEDATUM = "09-02-2022";
    base::SYSINFO.DEBUG = 0;
    base::CHAINSTATUS = 0;
    engine::CURRENT_GENEALOGY = engine::Genealogy{};
    engine::BESTAND.DEFFILE = "T:\\TREE.DEF";
    write("TREE.DEF", "[definition]\r\n", -100);
  }
  ~MakeProgram() override {
    BINprogrammaSluit();
    base::setTerminal(nullptr);
    platform::Drives::instance().reload();
    base::CHAINSTATUS = 0;
  }

  // Writes a file whose time lies the given seconds from now.
  void write(const std::string& name, const std::string& text, int seconds) {
    folder.write(name, text);
    setAge(name, seconds);
  }
  void setAge(const std::string& name, int seconds) {
    fs::last_write_time(folder / name, fs::file_time_type::clock::now() + std::chrono::seconds(seconds));
  }
  fs::file_time_type timeOf(const std::string& name) { return fs::last_write_time(folder / name); }
  bool exists(const std::string& name) { return fs::exists(folder / name); }
  std::string row(int r) { return screen.rowText(r); }
  int make(const std::string& source) {
    const int result = VTXmake(source);
    BINprogrammaSluit();
    return result;
  }

  testing::TempFolder folder;
  PatientTerminal screen;
};

TEST_F(MakeProgram, CompilesOnceAndReusesAnUpToDateFile) {
  write("OUT/X.VTX", "INCLUDE \"A.INC\"\r\nPRINT\r\n", -50);
  write("OUT/A.INC", "BEEP\r\n", -40);
  ASSERT_EQ(VTXmake("T:\\OUT\\X.VTX"), kProgramReady);
  EXPECT_NE(PROGRAM.BINFILENR, 0);
  EXPECT_TRUE(PROGRAM.BINSCHRIJFBAAR);
  EXPECT_EQ(PROGRAM.INCFILENAMEN[1], "T:\\OUT\\X.VTX");
  EXPECT_EQ(PROGRAM.INCFILENAMEN[2], "T:\\OUT\\A.INC");
  EXPECT_EQ(PROGRAM.INCFILESTART[2], 1);
  EXPECT_EQ(PROGRAM.BLOKBUFFER.size(), static_cast<std::size_t>(PROGRAM.LcommandoBlok)) << "held whole";
  BINprogrammaSluit();
  // The compiled file takes the time of its newest source.
  EXPECT_EQ(
      std::chrono::duration_cast<std::chrono::seconds>(timeOf("OUT/X.BIN") - timeOf("OUT/A.INC")).count(), 0);
  const std::string bytes = folder.read("OUT/X.BIN");
  EXPECT_EQ(bytes.substr(0, 32), "TOLBRIX   3.51 09-02BINVTX    NL");
  // The definition is stored below RUNPATH's drive folder as given, the sources below their folder.
  EXPECT_NE(bytes.find("T:\\TREE.DEF"), std::string::npos);
  EXPECT_NE(bytes.find(std::string("\x05\x00X.VTX", 7)), std::string::npos);

  for (int r = 1; r <= 25; ++r) base::PrintAt(r, 1, std::string(80, ' '));
  ASSERT_EQ(make("T:\\OUT\\X.VTX"), kProgramReady);
  EXPECT_EQ(row(9).find("Source"), std::string::npos);
}

TEST_F(MakeProgram, ASourceNewerByASecondIsCompiledAgain) {
  write("OUT/X.VTX", "PRINT\r\n", -50);
  ASSERT_EQ(make("T:\\OUT\\X.VTX"), kProgramReady);
  const auto compiled = timeOf("OUT/X.BIN");
  fs::last_write_time(folder / "OUT/X.VTX", compiled);
  ASSERT_EQ(make("T:\\OUT\\X.VTX"), kProgramReady);
  EXPECT_EQ(timeOf("OUT/X.BIN"), compiled) << "the same second is not newer";

  folder.write("OUT/X.VTX", "BEEP\r\n");
  fs::last_write_time(folder / "OUT/X.VTX", compiled + std::chrono::seconds(1));
  ASSERT_EQ(make("T:\\OUT\\X.VTX"), kProgramReady);
  EXPECT_NE(folder.read("OUT/X.BIN").find(std::string("\x01\x00\x51", 3)), std::string::npos);
}

TEST_F(MakeProgram, TheDefinitionTimeCountsAndAMissingIncludeDoesNot) {
  write("OUT/X.VTX", "INCLUDE \"A.INC\"\r\n", -50);
  write("OUT/A.INC", "BEEP\r\n", -50);
  setAge("TREE.DEF", -20);
  ASSERT_EQ(make("T:\\OUT\\X.VTX"), kProgramReady);
  EXPECT_EQ(
      std::chrono::duration_cast<std::chrono::seconds>(timeOf("OUT/X.BIN") - timeOf("TREE.DEF")).count(), 0);
  const auto compiled = timeOf("OUT/X.BIN");
  fs::remove(folder / "OUT/A.INC");
  ASSERT_EQ(make("T:\\OUT\\X.VTX"), kProgramReady);
  EXPECT_EQ(timeOf("OUT/X.BIN"), compiled);
}

TEST_F(MakeProgram, AnotherDefinitionOrJob999CompilesAgain) {
  write("OUT/X.VTX", "PRINT\r\n", -50);
  ASSERT_EQ(make("T:\\OUT\\X.VTX"), kProgramReady);
  write("OTHER.DEF", "[definition]\r\n", -100);
  engine::BESTAND.DEFFILE = "T:\\OTHER.DEF";
  for (int r = 1; r <= 25; ++r) base::PrintAt(r, 1, std::string(80, ' '));
  ASSERT_EQ(make("T:\\OUT\\X.VTX"), kProgramReady);
  EXPECT_NE(row(9).find("T:\\OUT\\X.VTX"), std::string::npos) << row(9);
  EXPECT_NE(folder.read("OUT/X.BIN").find("T:\\OTHER.DEF"), std::string::npos);

  base::CHAINSTATUS = 999;
  for (int r = 1; r <= 25; ++r) base::PrintAt(r, 1, std::string(80, ' '));
  ASSERT_EQ(make("T:\\OUT\\X.VTX"), kProgramReady);
  EXPECT_NE(row(9).find("T:\\OUT\\X.VTX"), std::string::npos) << "job 999 never reuses";
}

TEST_F(MakeProgram, AFaultIsShownAndLeavesNoCompiledFile) {
  write("OUT/X.VTX", "PRINT\r\n", -50);
  ASSERT_EQ(make("T:\\OUT\\X.VTX"), kProgramReady);
  folder.write("OUT/X.VTX", "PRINT\r\n\r\nLET #250 = 1 ' a note\r\n");
  screen.type("x");
  EXPECT_EQ(make("T:\\OUT\\X.VTX"), kProgramUnavailable);
  EXPECT_FALSE(exists("OUT/X.BIN")) << "the older, valid file is gone too";
  EXPECT_EQ(row(16).substr(4, 37), "ERROR : variable number out of range ");
  EXPECT_EQ(row(17).substr(4, 34), "file  : T:\\OUT\\X.VTX  line : 3:   ");
  EXPECT_EQ(row(19).substr(4, 14), "LET #250 = 1 '");
}

TEST_F(MakeProgram, TheFaultReportCutsALongStatement) {
  const CompileError error{"Syntax error", "C:\\X.VTX", 7, std::string(150, 'a')};
  const auto lines = faultReport(error);
  ASSERT_EQ(lines.size(), 6U);
  EXPECT_EQ(lines[1], "file  : C:\\X.VTX  line : 7:");
  EXPECT_EQ(lines[3].size(), 72U);
  EXPECT_EQ(lines[4].size(), 72U);
  EXPECT_EQ(lines[5].size(), 6U);
  EXPECT_EQ(faultReport({"x", "f", 1, std::string(400, 'b')}).size(), 7U) << "at most four rows of it";
}

TEST_F(MakeProgram, UnknownFieldsAreListedInLines) {
  const std::string a(30, 'A'), b(30, 'B'), c(30, 'C');
  const auto lines = missingFieldLines("|" + a + "|" + b + "|" + c + "|");
  ASSERT_EQ(lines.size(), 2U);
  EXPECT_EQ(lines[0], a + ", " + b + ", ");
  EXPECT_EQ(lines[1], c + ".");
  EXPECT_EQ(missingFieldLines("|X|Y|"), (std::vector<std::string>{"X, Y."}));
}

TEST_F(MakeProgram, ACompiledFileNamedDirectlyIsNeverCompiledOntoItself) {
  HeaderFields other{"", "01-01-1999", "NL"};
  const std::string stale = headerLine(HeaderType::kProgram, other) + "\r\n" + std::string(60, '\0');
  write("OUT/Y.BIN", stale, -10);
  screen.type("x");
  EXPECT_EQ(make("T:\\OUT\\Y.BIN"), kCompiledUnusableKey);
  EXPECT_EQ(folder.read("OUT/Y.BIN"), stale);
  EXPECT_NE(row(10).find("T:\\OUT\\Y.BIN"), std::string::npos);
  screen.type("\x1b");
  EXPECT_EQ(make("T:\\OUT\\Y.BIN"), kCompiledUnusableEsc);
  EXPECT_EQ(folder.read("OUT/Y.BIN"), stale);
}

TEST_F(MakeProgram, ACompiledFileNamedDirectlyRunsWhenUpToDate) {
  write("OUT/X.VTX", "PRINT\r\n", -50);
  ASSERT_EQ(make("T:\\OUT\\X.VTX"), kProgramReady);
  ASSERT_EQ(VTXmake("T:\\OUT\\X.BIN"), kProgramReady);
  EXPECT_EQ(PROGRAM.BRONMAP, "T:\\OUT\\");
}

TEST_F(MakeProgram, FilesThatAreNoProgramsAreRefused) {
  write("OUT/L.LST", "1,NAME\r\n", -10);
  write("OUT/B.VTX", headerLine(HeaderType::kBlock, {"", "09-02-2022", "NL"}) + "\r\n", -10);
  write("OUT/NODOT", "PRINT\r\n", -10);
  EXPECT_EQ(make("T:\\OUT\\L.LST"), kProgramUnavailable);
  EXPECT_EQ(make("T:\\OUT\\B.VTX"), kProgramUnavailable);
  EXPECT_EQ(make("T:\\OUT\\NODOT"), kProgramUnavailable);
  EXPECT_EQ(make("T:\\OUT\\MISSING.VTX"), kProgramUnavailable);
  EXPECT_FALSE(exists("OUT/L.BIN"));
}

TEST_F(MakeProgram, TheDutchSourceServesAMissingOne) {
  write("OUT/NL/Z.VTX", "PRINT\r\n", -50);
  fs::create_directories(folder / "OUT/GB");
  ASSERT_EQ(make("T:\\OUT\\GB\\Z.VTX"), kProgramReady);
  EXPECT_TRUE(exists("OUT/GB/Z.BIN"));
  EXPECT_FALSE(exists("OUT/NL/Z.BIN"));
}

TEST_F(MakeProgram, AnInstalledOutputLanguageHasItsOwnFolder) {
  write("OUT/X.VTX", "INCLUDE\r\n", -50);
  write("OUT/NL.INC", "BEEP\r\n", -50);
  ASSERT_EQ(make("T:\\OUT\\X.VTX"), kProgramReady);
  EXPECT_TRUE(exists("OUT/NL/X.BIN"));
  ASSERT_EQ(make("T:\\OUT\\X.VTX"), kProgramReady);
}

TEST_F(MakeProgram, TheTemporaryCopyComesFirst) {
  base::TEMPPATH = "T:\\TMP\\";
  write("OUT/X.VTX", "PRINT\r\n", -50);
  fs::create_directories(folder / "TMP");
  ASSERT_EQ(make("T:\\OUT\\X.VTX"), kProgramReady);
  EXPECT_TRUE(exists("OUT/X.BIN"));
  fs::copy_file(folder / "OUT/X.BIN", folder / "TMP/X.BIN");
  fs::last_write_time(folder / "TMP/X.BIN", timeOf("OUT/X.BIN"));
  ASSERT_EQ(VTXmake("T:\\OUT\\X.VTX"), kProgramReady);
  fs::remove(folder / "OUT/X.BIN");
  EXPECT_TRUE(exists("TMP/X.BIN")) << "the one in use is the temporary copy";
}

TEST_F(MakeProgram, AReadOnlyCompiledFileStillRuns) {
  write("OUT/X.VTX", "PRINT\r\n", -50);
  ASSERT_EQ(make("T:\\OUT\\X.VTX"), kProgramReady);
  fs::permissions(folder / "OUT/X.BIN", fs::perms::owner_write, fs::perm_options::remove);
  ASSERT_EQ(VTXmake("T:\\OUT\\X.VTX"), kProgramReady);
  EXPECT_FALSE(PROGRAM.BINSCHRIJFBAAR);
  BINprogrammaSluit();
  fs::permissions(folder / "OUT/X.BIN", fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(MakeProgram, EscWhileCompilingStopsWithoutAMessage) {
  std::string lines;
  for (int i = 0; i < 50; ++i) lines += "PRINT\r\n";
  write("OUT/X.VTX", lines, -50);
  screen.type("\x1b");
  screen.pollable = true;
  EXPECT_EQ(make("T:\\OUT\\X.VTX"), kProgramUnavailable);
  EXPECT_FALSE(exists("OUT/X.BIN"));
  EXPECT_EQ(row(16).find("ERROR"), std::string::npos);
}

TEST_F(MakeProgram, ADamagedCompiledFileIsCompiledAgain) {
  write("OUT/X.VTX", "PRINT\r\n", -50);
  ASSERT_EQ(make("T:\\OUT\\X.VTX"), kProgramReady);
  std::string bytes = folder.read("OUT/X.BIN");
  bytes[118 + 2] = '\x09';
  const auto time = timeOf("OUT/X.BIN");
  folder.write("OUT/X.BIN", bytes);
  fs::last_write_time(folder / "OUT/X.BIN", time);
  ASSERT_EQ(make("T:\\OUT\\X.VTX"), kProgramReady);
  EXPECT_EQ(folder.read("OUT/X.BIN")[118 + 2], '\x01');
}

}  // namespace
}  // namespace tolbrix::vtx
