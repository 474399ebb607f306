#include "installer/tqit/program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "archiver/lha/writer.h"
#include "base/text/code_page.h"
#include "base/text/package_marker.h"
#include "installer/tqit/descriptor.h"
#include "installer/tqit/ini_model.h"
#include "log_recorder.h"
#include "platform/files/drive_path.h"
#include "support/journey.h"
#include "support/temp_folder.h"

namespace tolbrix::tqit {
namespace {

namespace fs = std::filesystem;

constexpr const char* kHeader = "H1\r\nH2\r\nH3\r\nH4\r\nH5\r\nH6\r\nH7\r\n";

// A descriptor with a document, a genealogy and their catalogue entries.
const std::string kDescriptor =
    "[Package]\r\nName=Spring update\r\nVersion=1.2\r\n"
    "[Tolbrix]\r\nVersion=3.0A 3.0B\r\nLanguage=NL GB\r\n"
    "[Comment-NL]\r\n1=Nieuwe handleiding\r\n"
    "[Module-2]\r\nName=FAMILY.PER\r\nType=DATA\r\nAction=ADD\r\nCatalog0=NL:TOLBRIX.CAT:#FullModuleName!,"
    "Family\r\n"
    "[Module-1]\r\nName=NEW.DOC\r\nType=DOC\r\nAction=ADD\r\nCrc=\r\nCatalog0=NL:TQ-DOC.CAT:NEW.DOC,New "
    "document\r\n";

class ScriptedKeys : public KeySource {
 public:
  explicit ScriptedKeys(std::string typed) : typed_(typed.begin(), typed.end()) {}
  platform::KeyEvent readKey() override {
    if (typed_.empty()) return {.kind = platform::KeyEvent::Kind::HangUp};
    const char c = typed_.front();
    typed_.pop_front();
    return {.kind = platform::KeyEvent::Kind::Character, .character = static_cast<std::uint8_t>(c)};
  }

 private:
  std::deque<char> typed_;
};

// An installation whose folder holds a ".", with one waiting package and its TQIT.INI.
struct Installation {
  testing::TempFolder folder;
  fs::path root = folder / "TOL.BRIX";
  fs::path before = fs::current_path();

  explicit Installation(const std::string& descriptor = kDescriptor, const std::string& language = "NL") {
    platform::Drives::instance().set({'C', folder.path()});
    folder.write("TOL.BRIX/TOLBRIX-32.EXE", "program");
    folder.write("TOL.BRIX/NL/TQ-DOC.CAT", kHeader);
    folder.write("TOL.BRIX/NL/TOLBRIX.CAT", kHeader);
    folder.write("TOL.BRIX/NL/DATA/README", "");
    folder.write("TOL.BRIX/LHA/CRC-NL.BAT", "@ECHO OFF\r\n");
    for (const std::string& texts : {std::string("NL"), language}) {
      const fs::path shipped = testing::buildFolder() / "share/tolbrix/TOLBRIX" / texts / "TQIT.TXT";
      fs::create_directories(root / texts / "DATA");
      if (fs::exists(shipped))
        fs::copy_file(shipped, root / texts / "TQIT.TXT", fs::copy_options::skip_existing);
    }
    fs::create_directories(root / "SUPP");
    archiver::LhaWriter writer(root / "SUPP/PKG.LZH");
    EXPECT_TRUE(writer.open().ok());
    EXPECT_TRUE(writer.addBytes("PKG.INI", descriptor, 1700000000).ok());
    EXPECT_TRUE(writer.addBytes("NEW.DOC", "new text", 1700000000).ok());
    EXPECT_TRUE(writer.addBytes("FAMILY.PER", "persons", 1700000000).ok());
    EXPECT_TRUE(writer.finish().ok());
    writeJob("PKG.LZH", language);
    fs::current_path(root);
  }

  void writeJob(const std::string& packages, const std::string& language = "NL") {
    folder.write("TOL.BRIX/TQIT.INI",
                 "[TOLBRIX]\r\nversion=3.51\r\nlanguage=" + language +
                     "\r\ncommandline=\r\n\r\n[TQIT]\r\nformat=1\r\n"
                     "sourcedir=C:\\TOL.BRIX\\SUPP\\\r\nfiles=" +
                     packages +
                     "\r\n"
                     "catdir=C:\\TOL.BRIX\\NL\\\r\ncrcfile=C:\\TOL.BRIX\\LHA\\CRC-NL.BAT\r\n"
                     "logfile1=C:\\TOL.BRIX\\TQIT-1.LOG\r\nlogfile2=C:\\TOL.BRIX\\TQIT-2.LOG\r\n");
  }

  void addPackage(const std::string& name, const std::string& descriptor,
                  const std::vector<std::pair<std::string, std::string>>& files) {
    archiver::LhaWriter writer(root / "SUPP" / (name + ".LZH"));
    EXPECT_TRUE(writer.open().ok());
    EXPECT_TRUE(writer.addBytes(name + ".INI", descriptor, 1700000000).ok());
    for (const auto& [entry, bytes] : files) EXPECT_TRUE(writer.addBytes(entry, bytes, 1700000000).ok());
    EXPECT_TRUE(writer.finish().ok());
  }
  ~Installation() { fs::current_path(before); }

  std::string read(const std::string& name) const { return folder.read("TOL.BRIX/" + name); }
  bool has(const std::string& name) const { return fs::exists(root / name); }

  int run(const std::string& typed, MemorySurface& surface) {
    ScriptedKeys keys(typed);
    RealFileOperations operations;
    return runInstaller({"TQIT.EXE", {}, surface, keys, operations});
  }
};

TEST(Installer, InstallsAnApprovedPackageWithCatalogueEntriesChecksumsAndLogs) {
  Installation installation;
  MemorySurface screen(25, 80);
  EXPECT_EQ(installation.run("\r ", screen), kExitDone) << screen.text();
  EXPECT_EQ(installation.read("NL/NEW.DOC"), "new text");
  EXPECT_EQ(installation.read("NL/DATA/FAMILY.PER"), "persons");
  EXPECT_NE(installation.read("NL/TQ-DOC.CAT").find("NEW.DOC,New document"), std::string::npos);
  // The genealogy's entry names it without its extension, though the folder holds a ".".
  const std::string catalogue = installation.read("NL/TOLBRIX.CAT");
  EXPECT_NE(catalogue.find("\\TOL.BRIX\\NL\\DATA\\FAMILY,Family"), std::string::npos) << catalogue;
  EXPECT_NE(installation.read("LHA/CRC-NL.BAT").find("SUMWARD ..\\NL\\NEW.DOC"), std::string::npos);
  EXPECT_NE(installation.read("TQIT-1.LOG").find("Installation done"), std::string::npos);
  const std::string list = installation.read("TQIT-2.LOG");
  EXPECT_NE(list.find("     PKG.LZH Nieuwe handleiding"), std::string::npos) << list;
  EXPECT_TRUE(installation.has("SUPP/PKG.INI"));  // the marker: not offered again
}

TEST(Installer, TheEndOfInputAtTheQuestionDisapproves) {
  Installation installation;
  MemorySurface screen(25, 80);
  EXPECT_EQ(installation.run("", screen), kExitDone);
  EXPECT_FALSE(installation.has("NL/NEW.DOC"));
  EXPECT_FALSE(installation.has("SUPP/PKG.INI"));  // still waiting
  EXPECT_NE(installation.read("TQIT-1.LOG").find("User disapproved"), std::string::npos);
}

// Keys that note what the screen showed each time the installer waited for one.
class WatchedKeys : public KeySource {
 public:
  WatchedKeys(std::string typed, const MemorySurface& surface) : keys_(std::move(typed)), surface_(surface) {}
  platform::KeyEvent readKey() override {
    seen.push_back(surface_.text());
    return keys_.readKey();
  }
  std::vector<std::string> seen;

 private:
  ScriptedKeys keys_;
  const MemorySurface& surface_;
};

// A package that names its languages without French is refused in a French installation, in
// French; its marker then hides it from French alone.
TEST(Installer, RefusesInFrenchAPackageWhoseLanguagesLeaveOutFrench) {
  Installation installation(kDescriptor, "F");
  MemorySurface screen(25, 80);
  WatchedKeys keys(" ", screen);
  RealFileOperations operations;
  EXPECT_EQ(runInstaller({"TQIT.EXE", {}, screen, keys, operations}), kExitDone);
  ASSERT_EQ(keys.seen.size(), 1u) << "no question, only the summary";
  const std::string shown = base::cp437ToUtf8(keys.seen.front());
  for (const char* text :
       {"PKG.LZH n'a pas ", "Il est destiné à une autre langue de TOLBRIX.", "Aucun paquet n'a "})
    EXPECT_NE(shown.find(text), std::string::npos) << text << "\n" << shown;
  EXPECT_EQ(shown.find("Illegal"), std::string::npos) << shown;
  EXPECT_FALSE(installation.has("NL/NEW.DOC"));
  const std::string marker = installation.read("SUPP/PKG.INI");
  EXPECT_TRUE(base::markerHidesPackage(marker, "F")) << marker;
  EXPECT_FALSE(base::markerHidesPackage(marker, "GB")) << marker;
}

// A package without languages is for every installation: a French one installs it in each of
// its language folders and asks in French.
TEST(Installer, InstallsAPackageForEveryLanguageInAFrenchInstallation) {
  const std::string forAll =
      "[Package]\r\nName=Spring update\r\n[Comment-F]\r\n1=Un nouveau guide\r\n"
      "[Module-1]\r\nName=NEW.DOC\r\nType=DOC\r\nAction=ADD\r\nCrc=\r\n"
      "Catalog0=F:TQ-DOC.CAT:NEW.DOC,Nouveau guide\r\n";
  Installation installation(forAll, "F");
  installation.folder.write("TOL.BRIX/F/TQ-DOC.CAT", kHeader);
  installation.folder.write("TOL.BRIX/LHA/CRC-F.BAT", "@ECHO OFF\r\n");
  std::string job = installation.read("TQIT.INI");
  for (const char* folder : {"catdir=C:\\TOL.BRIX\\NL\\", "crcfile=C:\\TOL.BRIX\\LHA\\CRC-NL"}) {
    std::string french = folder;
    french.replace(french.find("NL"), 2, "F");
    job.replace(job.find(folder), std::string(folder).size(), french);
  }
  installation.folder.write("TOL.BRIX/TQIT.INI", job);
  MemorySurface screen(25, 80);
  WatchedKeys keys("\r ", screen);
  RealFileOperations operations;
  EXPECT_EQ(runInstaller({"TQIT.EXE", {}, screen, keys, operations}), kExitDone);
  ASSERT_EQ(keys.seen.size(), 2u) << screen.text();
  const std::string question = base::cp437ToUtf8(keys.seen.front());
  for (const char* text : {"Un nouveau guide", "Installer Spring update ?"})
    EXPECT_NE(question.find(text), std::string::npos) << text << "\n" << question;
  EXPECT_NE(base::cp437ToUtf8(keys.seen.back()).find("Un paquet a été installé."), std::string::npos);
  EXPECT_EQ(installation.read("F/NEW.DOC"), "new text");
  EXPECT_EQ(installation.read("NL/NEW.DOC"), "new text");
  EXPECT_NE(installation.read("F/TQ-DOC.CAT").find("NEW.DOC,Nouveau guide"), std::string::npos);
  EXPECT_NE(installation.read("LHA/CRC-F.BAT").find("SUMWARD ..\\F\\NEW.DOC"), std::string::npos);
  EXPECT_TRUE(base::markerHidesPackage(installation.read("SUPP/PKG.INI"), "GB"));
}

// The screen's rows, from the top.
std::vector<std::string> rowsOf(const std::string& screen) {
  std::vector<std::string> rows;
  for (std::size_t start = 0; start < screen.size();) {
    const std::size_t end = std::min(screen.find('\n', start), screen.size());
    rows.push_back(screen.substr(start, end - start));
    start = end + 1;
  }
  return rows;
}

// The screen row that holds `text` last, -1 when none does.
int lastRowWith(const std::string& screen, std::string_view text) {
  const auto rows = rowsOf(screen);
  for (auto row = static_cast<int>(rows.size()) - 1; row >= 0; --row)
    if (rows[static_cast<std::size_t>(row)].find(text) != std::string::npos) return row;
  return -1;
}

// The screen rows that hold `text`.
std::vector<std::string> rowsWith(const std::string& screen, std::string_view text) {
  auto rows = rowsOf(screen);
  std::erase_if(rows, [&](const std::string& row) { return row.find(text) == std::string::npos; });
  return rows;
}

// Two packages that lack a file, one that is approved and one that is undone: each report
// stays on the screen while the next window asks or sums up, and names its file.
TEST(Installer, KeepsEveryPackagesReportReadableOnTheScreen) {
  Installation installation;
  const std::string lacking =
      "[Package]\r\nName=Lacking\r\n[Module-1]\r\nName=GONE.DOC\r\nType=DOC\r\nCrc=\r\n";
  installation.addPackage("LACK1", lacking, {});
  installation.addPackage("LACK2", lacking, {});
  const std::string undone =
      "[Package]\r\nName=Undone\r\n[Tolbrix]\r\nLanguage=NL\r\n"
      "[Module-1]\r\nName=ONE.DOC\r\nType=DOC\r\nAction=ADD\r\n"
      "[Module-2]\r\nName=TWO.DOC\r\nType=DOC\r\nAction=ADD\r\nNewName=C:\\TOL.BRIX\\NL\\BLOCKED\\TWO."
      "DOC\r\n";
  installation.addPackage("UNDONE", undone, {{"ONE.DOC", "one"}, {"TWO.DOC", "two"}});
  installation.folder.write("TOL.BRIX/NL/BLOCKED", "a file, not a folder");
  installation.writeJob("LACK1.LZH,LACK2.LZH,PKG.LZH,UNDONE.LZH");
  MemorySurface screen(25, 80);
  WatchedKeys keys(std::string(8, '\r'), screen);
  RealFileOperations operations;
  EXPECT_EQ(runInstaller({"TQIT.EXE", {}, screen, keys, operations}), kExitDone);
  ASSERT_GE(keys.seen.size(), 3u) << screen.text();
  const auto asked = std::find_if(keys.seen.begin(), keys.seen.end(), [](const std::string& shown) {
    return shown.find("Installeer Spring update") != std::string::npos;
  });
  ASSERT_NE(asked, keys.seen.end());
  const std::string& approval = *asked;
  EXPECT_GT(lastRowWith(approval, "Installeer Spring update"), lastRowWith(approval, "FOUT - ")) << approval;
  EXPECT_NE(approval.find("Pakket LACK2.LZH"), std::string::npos) << approval;
  EXPECT_NE(approval.find("FOUT - bij INI-regel 6: Invoerbestand GONE.DOC ontbreekt"), std::string::npos)
      << approval;
  const std::string& summary = keys.seen.back();
  EXPECT_GT(lastRowWith(summary, "n pakket ge"), lastRowWith(summary, "FOUT - ")) << summary;
  for (const char* text :
       {"Pakket UNDONE.LZH", "FOUT - Map C:\\TOL.BRIX\\NL\\BLOCKED\\ maken is mislukt",
        "De installatie is niet voltooid.", "Elk gewijzigd bestand is teruggezet", "n pakket ge"})
    EXPECT_NE(summary.find(text), std::string::npos) << text << "\n" << summary;
  EXPECT_FALSE(installation.has("NL/ONE.DOC"));  // put back
  // The log file reads the same in every language.
  const std::string log = installation.read("TQIT-1.LOG");
  for (const char* text : {"ERROR - near INI line 6 : Input file GONE.DOC is missing",
                           "ERROR - Creation of directory C:\\TOL.BRIX\\NL\\BLOCKED\\ failed"})
    EXPECT_NE(log.find(text), std::string::npos) << text << "\n" << log;
}

// A dry run, asked for on the main program's command line, says in the user's language that it
// was one and changes nothing; the log file's English progress stays off the screen.
TEST(Installer, ADryRunSaysItWasOneAndChangesNothing) {
  Installation installation(kDescriptor, "D");
  std::string job = installation.read("TQIT.INI");
  job.replace(job.find("commandline="), 12, "commandline=TRACE=ON");
  installation.folder.write("TOL.BRIX/TQIT.INI", job);
  const std::string catalogue = installation.read("NL/TQ-DOC.CAT");
  MemorySurface screen(25, 80);
  WatchedKeys keys("\r ", screen);
  RealFileOperations operations;
  EXPECT_EQ(runInstaller({"TQIT.EXE", {}, screen, keys, operations}), kExitDone);
  ASSERT_EQ(keys.seen.size(), 2u) << screen.text();
  EXPECT_NE(base::cp437ToUtf8(keys.seen.front()).find("Probelauf: Das Programm zeigt, was es tun würde"),
            std::string::npos)
      << keys.seen.front();
  const std::string shown = base::cp437ToUtf8(keys.seen.back());
  for (const char* text : {"PKG.LZH würde installiert.", "Dies war ein Probelauf: Nichts wurde installiert"})
    EXPECT_NE(shown.find(text), std::string::npos) << text << "\n" << shown;
  for (const char* text : {"ist installiert", "Es wurde ein Paket installiert", "Starten Sie TOLBRIX neu",
                           "Install package", "Installing in", "Installation done", "Reading installation"})
    EXPECT_EQ(shown.find(text), std::string::npos) << text << "\n" << shown;
  EXPECT_FALSE(installation.has("NL/NEW.DOC"));
  EXPECT_FALSE(installation.has("NL/DATA/FAMILY.PER"));
  EXPECT_FALSE(installation.has("SUPP/PKG.INI")) << "offered again";
  EXPECT_FALSE(installation.has("TQIT-1.LOG"));
  EXPECT_FALSE(installation.has("TQIT-2.LOG"));
  EXPECT_EQ(installation.read("NL/TQ-DOC.CAT"), catalogue);
}

// More reports than the window holds: the installer waits before any of them scrolls away, so
// that each package's report is read, in the user's language.
TEST(Installer, WaitsBeforeAReportScrollsAwayUnread) {
  Installation installation(kDescriptor, "D");
  std::string packages;
  for (int n = 1; n <= 4; ++n) {
    const std::string name = "LACK" + std::to_string(n);
    installation.addPackage(
        name, "[Package]\r\nName=Lacking\r\n[Module-1]\r\nName=GONE.DOC\r\nType=DOC\r\nCrc=\r\n", {});
    packages += (packages.empty() ? "" : ",") + name + ".LZH";
  }
  installation.writeJob(packages, "D");
  MemorySurface screen(25, 80);
  WatchedKeys keys(std::string(10, ' '), screen);
  RealFileOperations operations;
  EXPECT_EQ(runInstaller({"TQIT.EXE", {}, screen, keys, operations}), kExitDone);
  ASSERT_GE(keys.seen.size(), 2u) << "a pause before the summary";
  EXPECT_NE(keys.seen.front().find("-- Weiter: eine Taste dr"), std::string::npos) << keys.seen.front();
  for (int n = 1; n <= 4; ++n) {
    const std::string package = "Paket LACK" + std::to_string(n) + ".LZH";
    const bool read = std::any_of(keys.seen.begin(), keys.seen.end(), [&](const std::string& shown) {
      const int named = lastRowWith(shown, package);
      const auto rows = rowsOf(shown);
      for (std::size_t row = static_cast<std::size_t>(std::max(named, 0)); named >= 0 && row < rows.size();
           ++row)
        if (rows[row].find("Eingabedatei GONE.DOC fehlt") != std::string::npos) return true;
      return false;
    });
    EXPECT_TRUE(read) << package << "\n" << keys.seen.back();
  }
}

// A package that fails after replacing a file that an earlier package replaced puts back the
// file and keeps the earlier package's backup, the only copy of what the user had.
TEST(Installer, APutBackKeepsTheBackupOfAnEarlierPackage) {
  Installation installation;
  installation.folder.write("TOL.BRIX/NL/NEW.DOC", "mine");
  installation.addPackage("FIRST",
                          "[Package]\r\nName=First\r\n[Module-1]\r\nName=NEW.DOC\r\nType=DOC\r\n"
                          "Action=REPLACE\r\n",
                          {{"NEW.DOC", "first"}});
  installation.addPackage("SECOND",
                          "[Package]\r\nName=Second\r\n[Tolbrix]\r\nLanguage=NL\r\n"
                          "[Module-1]\r\nName=NEW.DOC\r\nType=DOC\r\nAction=REPLACE\r\n"
                          "[Module-2]\r\nName=TWO.DOC\r\nType=DOC\r\nAction=ADD\r\n"
                          "NewName=C:\\TOL.BRIX\\NL\\BLOCKED\\TWO.DOC\r\n",
                          {{"NEW.DOC", "second"}, {"TWO.DOC", "two"}});
  installation.folder.write("TOL.BRIX/NL/BLOCKED", "a file, not a folder");
  installation.writeJob("FIRST.LZH,SECOND.LZH");
  MemorySurface screen(25, 80);
  EXPECT_EQ(installation.run("\r\r ", screen), kExitDone) << screen.text();
  EXPECT_NE(screen.text().find("Elk gewijzigd bestand is teruggezet"), std::string::npos) << screen.text();
  EXPECT_EQ(installation.read("NL/NEW.DOC"), "first");
  EXPECT_EQ(installation.read("NL/NEW.BAK"), "mine");
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(installation.root / "NL"))
    left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"BLOCKED", "DATA", "NEW.BAK", "NEW.DOC", "TOLBRIX.CAT",
                                            "TQ-DOC.CAT", "TQIT.TXT"}));
}

// What went wrong with a package is said in the user's language on the screen, while the log
// file keeps its English lines.
TEST(Installer, SaysWhatWentWrongWithAPackageInTheUsersLanguage) {
  const struct {
    const char* language;
    const char* missing;
    const char* mismatch;
  } cases[] = {
      {"D", "FEHLER - bei INI-Zeile 6: Eingabedatei GONE.DOC fehlt",
       "FEHLER - bei INI-Zeile 6: Die Prüfsummen stimmen nicht: \"A37C 7A6C86F1\""},
      {"F", "ERREUR - ligne INI 6 : Le fichier source GONE.DOC manque",
       "ERREUR - ligne INI 6 : Les sommes de contrôle diffèrent : \"A37C 7A6C86F1\""},
  };
  for (const auto& [language, missing, mismatch] : cases) {
    Installation installation(kDescriptor, language);
    installation.addPackage(
        "LACK", "[Package]\r\nName=Lacking\r\n[Module-1]\r\nName=GONE.DOC\r\nType=DOC\r\nCrc=\r\n", {});
    installation.addPackage(
        "WRONG", "[Package]\r\nName=Wrong\r\n[Module-1]\r\nName=ONE.DOC\r\nType=DOC\r\nCrc=1234 12345678\r\n",
        {{"ONE.DOC", "one"}});
    installation.writeJob("LACK.LZH,WRONG.LZH", language);
    MemorySurface screen(25, 80);
    WatchedKeys keys(" ", screen);
    RealFileOperations operations;
    EXPECT_EQ(runInstaller({"TQIT.EXE", {}, screen, keys, operations}), kExitDone);
    ASSERT_FALSE(keys.seen.empty());
    const std::string shown = base::cp437ToUtf8(keys.seen.back());
    for (const char* text : {missing, mismatch})
      EXPECT_EQ(rowsWith(shown, text).size(), 1u) << language << ": " << text << "\n" << shown;
    for (const char* english : {"ERROR", "near INI line", "Input file", "Checksums"})
      EXPECT_TRUE(rowsWith(shown, english).empty()) << language << ": " << english << "\n" << shown;
    const std::string log = installation.read("TQIT-1.LOG");
    for (const char* text : {"ERROR - near INI line 6 : Input file GONE.DOC is missing",
                             "ERROR - near INI line 6 : Checksums don't match, they are \""})
      EXPECT_NE(log.find(text), std::string::npos) << language << ": " << text << "\n" << log;
  }
}

TEST(Installer, APackageThatDoesNothingIsNotCountedAsInstalled) {
  // Only changes of folder, the removal of compiled programs and end markers would be left.
  const std::string idle =
      "[Package]\r\nName=Idle\r\n[Module-1]\r\nName=NEW.DOC\r\nType=DOC\r\nCondition=NoDpmi\r\n";
  Installation installation(idle);
  MemorySurface screen(25, 80);
  EXPECT_EQ(installation.run("\r ", screen), kExitDone);
  EXPECT_NE(installation.read("TQIT-1.LOG").find("No installation commands generated"), std::string::npos);
  EXPECT_EQ(installation.read("TQIT-2.LOG").find("PKG.LZH"), std::string::npos);
}

TEST(Installer, ASecondRunFindsThePackageInstalledAlready) {
  Installation installation;
  MemorySurface first(25, 80);
  ASSERT_EQ(installation.run("\r ", first), kExitDone);
  MemorySurface second(25, 80);
  EXPECT_EQ(installation.run("\r ", second), kExitDone);
  EXPECT_NE(installation.read("TQIT-1.LOG").find("Package is already installed"), std::string::npos);
}

TEST(Descriptor, AReportProgramKeepsItsTypeOnlyWhenItsFileNameEndsInVtx) {
  const struct {
    const char* newName;
    ModuleType type;
  } cases[] = {{"REPORT.VTX", ModuleType::Vtx},
               {"C:\\MY.VTX\\REPORT", ModuleType::OtherVtx},
               {"C:\\MY.VTX\\REPORT.PRG", ModuleType::OtherVtx},
               {"C:\\MY.OLD\\REPORT.VTX", ModuleType::Vtx}};
  for (const auto& [newName, type] : cases) {
    Installation installation;
    Recorder recorder;
    Log log(recorder);
    Sources sources;
    RealFileOperations operations;
    Files files(log, sources, operations, "C:\\TOL.BRIX\\SUPP\\");
    installation.folder.write("TOL.BRIX/SUPP/REPORT.VTX", "program");
    const std::string text = std::string("[Package]\r\nName=Reports\r\n[Module-1]\r\nName=REPORT.VTX\r\n") +
                             "Type=VTX\r\nNewName=" + newName + "\r\n";
    installation.folder.write("TOL.BRIX/SUPP/D.INI", text);
    Descriptor descriptor;
    ASSERT_TRUE(descriptor.read("C:\\TOL.BRIX\\SUPP\\D.INI", files)) << recorder.shown;
    ASSERT_TRUE(descriptor.validate(files)) << recorder.shown;
    EXPECT_EQ(descriptor.modules().front()->type.type, type) << newName;
  }
}

TEST(ParameterFile, ReadsVersionsWithTheirPatchLevels) {
  const struct {
    const char* value;
    ParseResult result;
    int index;
    int patch;
  } cases[] = {{"3.51", ParseResult::Accepted, 6, 51}, {"3.0B-P2", ParseResult::Accepted, 5, 2},
               {"2.3a", ParseResult::Accepted, 1, 0},  {"UNKNOWN", ParseResult::Illegal, 0, 0},
               {"3.0B-P", ParseResult::Illegal, 0, 0}, {"", ParseResult::Empty, 0, 0}};
  for (const auto& [value, result, index, patch] : cases) {
    VersionField field("Version");
    EXPECT_EQ(field.parse(value), result) << value;
    if (result != ParseResult::Accepted) continue;
    EXPECT_EQ(field.index, index) << value;
    EXPECT_EQ(field.condition.patch, patch) << value;
  }
}

// The program in a terminal: it shows the question, takes the answer and installs.
TEST(InstallerJourney, AcceptsAWaitingPackage) {
  Installation installation;
  fs::current_path(installation.before);
  const fs::path program = testing::buildFolder() / "bin/TQIT.EXE";
  const std::string script =
      "cp -r '" + installation.root.string() + "' TOL.BRIX && cd TOL.BRIX && exec '" + program.string() + "'";
  testing::Journey::Start start;
  start.program = "/bin/sh";
  start.arguments = {"-c", script};
  testing::Journey journey(start);
  ASSERT_TRUE(journey.waitFor("Installeer Spring update, versie 1.2?"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Er is één pakket geïnstalleerd."));
  journey.press("x");
  ASSERT_TRUE(journey.waitForExit());
  EXPECT_EQ(journey.exitStatus(), 0);
  EXPECT_TRUE(fs::exists(journey.home() / "TOL.BRIX/NL/NEW.DOC"));
  EXPECT_TRUE(fs::exists(journey.home() / "TOL.BRIX/SUPP/PKG.INI"));
}

// The installer of an installation in a terminal of its own, started as the main program
// hands over to it.
testing::Journey::Start installerStart(const Installation& installation) {
  const fs::path program = testing::buildFolder() / "bin/TQIT.EXE";
  testing::Journey::Start start;
  start.program = "/bin/sh";
  start.arguments = {"-c", "cp -r '" + installation.root.string() + "' TOL.BRIX && cd TOL.BRIX && exec '" +
                               program.string() + "'"};
  return start;
}

// The column at the right edge holds the package window's frame on every row between its top
// and bottom lines: no window in front of it runs over it. The frame's bottom line is the last
// that a paint of the window sends, so the column is judged once that has come.
::testing::AssertionResult rightFrameIsWhole(testing::Journey& journey) {
  constexpr int kLastColumn = 80, kFirstRow = 3, kLastRow = 23, kBottomLine = 24;
  if (auto painted =
          journey.waitUntil([&] { return journey.cell(kBottomLine, kLastColumn).character == U'\u2518'; },
                            "the frame's bottom line");
      !painted)
    return painted;
  const char32_t side = journey.cell(kLastRow, kLastColumn).character;
  for (int row = kFirstRow; row <= kLastRow; ++row)
    if (journey.cell(row, kLastColumn).character != side)
      return ::testing::AssertionFailure() << "row " << row << " column 80 is not the frame:\n"
                                           << journey.screen();
  return ::testing::AssertionSuccess();
}

// The summary after one package speaks of that one package, in every language that has updates.
TEST(InstallerJourney, TheSummaryOfOnePackageSpeaksOfItInTheSingular) {
  const struct {
    const char* language;
    const char* counted;
    const char* startAgain;
  } cases[] = {
      {"GB", "One package has been installed.", "Start TOLBRIX again to work with the new parts."},
      {"D", "Es wurde ein Paket installiert.",
       "Starten Sie TOLBRIX neu, um mit den neuen Teilen zu arbeiten."},
      {"NL", "Er is één pakket geïnstalleerd.",
       "Start TOLBRIX opnieuw om met de nieuwe onderdelen te werken."},
  };
  for (const auto& [language, counted, startAgain] : cases) {
    Installation installation(kDescriptor, language);
    fs::current_path(installation.before);
    testing::Journey journey(installerStart(installation));
    ASSERT_TRUE(journey.waitFor("Spring update")) << language << "\n" << journey.screen();
    journey.press("Enter");
    ASSERT_TRUE(journey.waitFor(counted)) << language << "\n" << journey.screen();
    EXPECT_TRUE(journey.waitFor(startAgain)) << language << "\n" << journey.screen();
    journey.press("x");
    ASSERT_TRUE(journey.waitForExit());
  }
}

TEST(InstallerJourney, AFailedPackageSaysWhatFailedOnWhichFolderAndPromisesNothing) {
  // The document goes into a folder that cannot be made: a file of that name is in the way.
  const std::string blocked =
      "[Package]\r\nName=Spring update\r\nVersion=1.2\r\n[Tolbrix]\r\nVersion=3.0A 3.0B\r\nLanguage=NL\r\n"
      "[Module-1]\r\nName=NEW.DOC\r\nType=DOC\r\nAction=ADD\r\nNewName=C:\\TOL.BRIX\\NL\\BLOCKED\\NEW."
      "DOC\r\n";
  Installation installation(blocked);
  installation.folder.write("TOL.BRIX/NL/BLOCKED", "a file, not a folder");
  fs::current_path(installation.before);
  testing::Journey journey(installerStart(installation));
  ASSERT_TRUE(journey.waitFor("Installeer Spring update, versie 1.2?"));
  EXPECT_TRUE(rightFrameIsWhole(journey));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Er is geen pakket geïnstalleerd."));
  EXPECT_TRUE(journey.waitFor("FOUT - Map C:\\TOL.BRIX\\NL\\BLOCKED\\ maken is mislukt"));
  EXPECT_EQ(journey.screen().find("Start TOLBRIX opnieuw"), std::string::npos) << journey.screen();
  EXPECT_TRUE(rightFrameIsWhole(journey));
  journey.press("x");
  ASSERT_TRUE(journey.waitForExit());
  EXPECT_EQ(journey.exitStatus(), 0);
  EXPECT_FALSE(fs::exists(journey.home() / "TOL.BRIX/SUPP/PKG.INI"));  // offered again next time
}

TEST(InstallerJourney, EveryErrorOfAFaultyParameterFileCanBeRead) {
  Installation installation;
  std::string faulty = "[TOLBRIX]\r\nversion=3.51\r\nlanguage=NL\r\n";
  constexpr int kErrors = 40;
  for (int n = 1; n <= kErrors; ++n) faulty += "[SECTION" + std::to_string(n) + "]\r\n";
  installation.folder.write("TOL.BRIX/TQIT.INI", faulty);
  fs::current_path(installation.before);
  testing::Journey journey(installerStart(installation));
  const auto shows = [&](const std::string& text) {
    return journey.screen().find(text) != std::string::npos;
  };
  const auto promptRow = [&] {
    int row = 1;
    while (row < 25 && journey.row(row).find("-- More") == std::string::npos) ++row;
    return row;
  };
  // A screenful at a time, from the first error to the last, before the end is announced.
  const auto error = [](int n) { return "Unknown section Name [SECTION" + std::to_string(n) + "]"; };
  constexpr const char* kEnd = "Press Enter to close the installer.";
  std::set<int> read;
  for (int page = 0; page < 6; ++page) {
    ASSERT_TRUE(
        journey.waitUntil([&] { return shows("-- More") || shows(kEnd); }, "a full screen or the end"));
    for (int n = 1; n <= kErrors; ++n)
      if (shows(error(n))) read.insert(n);
    if (!shows("-- More")) break;
    // The prompt stays where it stood, so the next screenful is whole once the line above the
    // prompt, the last one painted before it, has changed.
    const int lastLine = promptRow() - 1;
    const std::string before = journey.row(lastLine);
    journey.press("x");
    ASSERT_TRUE(journey.waitUntil([&] { return journey.row(lastLine) != before; }, "the next screenful"));
  }
  EXPECT_TRUE(shows("The installation did not finish.")) << journey.screen();
  EXPECT_EQ(read.size(), static_cast<std::size_t>(kErrors)) << journey.screen();
  journey.press("Enter");
  ASSERT_TRUE(journey.waitForExit());
  EXPECT_EQ(journey.exitStatus(), kExitStopped);
}

}  // namespace
}  // namespace tolbrix::tqit

namespace tolbrix::tqit {
namespace {

// Every line of the shipped checksum batches passes on the files that the build shipped.
TEST(ChecksumBatch, PassesOnAFreshInstallation) {
  const fs::path tree = testing::buildFolder() / "share/tolbrix/TOLBRIX";
  const fs::path sumward = testing::buildFolder() / "bin/SUMWARD.EXE";
  for (const char* language : {"NL", "GB", "D", "F"}) {
    std::ifstream batch(tree / "LHA" / (std::string("CRC-") + language + ".BAT"));
    ASSERT_TRUE(batch) << language;
    int checked = 0;
    for (std::string line; std::getline(batch, line);) {
      if (line.rfind("SUMWARD ", 0) != 0) continue;
      const std::string command = "cd '" + (tree / "LHA").string() + "' && '" + sumward.string() + "' /E '" +
                                  line.substr(8, line.find(' ', 8) - 8) + "' " + line.substr(51, 4) + " " +
                                  line.substr(57, 8);
      EXPECT_EQ(std::system(command.c_str()), 0) << line;
      ++checked;
    }
    EXPECT_GT(checked, 2) << language;
  }
}

// Run by hand from an installation that is not in the default place, with no TOLBRIX_HOME set:
// a drive path names a file of that installation.
TEST(ChecksumBatch, SumwardFindsADrivePathInTheInstallationItLiesIn) {
  testing::TempFolder home;
  const fs::path installation = home / "TOLBRIX";
  fs::create_directories(installation / "LHA");
  fs::copy_file(testing::buildFolder() / "bin/SUMWARD.EXE", installation / "SUMWARD.EXE");
  home.write("TOLBRIX/GB/GUIDE.DOC", "How to begin.\r\n");
  const std::string sumward = "cd '" + (installation / "LHA").string() + "' && env -u TOLBRIX_HOME HOME='" +
                              (home / "elsewhere").string() + "' XDG_DATA_HOME= ../SUMWARD.EXE ";
  const std::string line = sumward + "/BAT '..\\GB\\GUIDE.DOC' > line.txt";
  ASSERT_EQ(std::system(line.c_str()), 0);
  const std::string written = home.read("TOLBRIX/LHA/line.txt");
  ASSERT_GE(written.size(), 65u) << written;
  const std::string sums = " " + written.substr(51, 4) + " " + written.substr(57, 8);
  const struct {
    const char* file;
    int exit;
  } cases[] = {{"C:\\TOLBRIX\\GB\\GUIDE.DOC", 0},
               {"c:\\tolbrix\\gb\\guide.doc", 0},
               {"..\\GB\\GUIDE.DOC", 0},
               {"C:\\TOLBRIX\\GB\\NONE.DOC", 1}};
  for (const auto& [file, exit] : cases) {
    const int status = std::system((sumward + "/E '" + file + "'" + sums).c_str());
    EXPECT_EQ(WEXITSTATUS(status), exit) << file;
  }
}

// The package keeps its programs in lib/tolbrix/, which is no installation: run from there, a
// drive path names a file of the user's installation in the default place.
TEST(ChecksumBatch, SumwardInThePackagesProgramFolderChecksTheUsersInstallation) {
  testing::TempFolder root;
  const fs::path programs = root / "usr/lib/tolbrix";
  fs::create_directories(programs);
  fs::copy_file(testing::buildFolder() / "bin/SUMWARD.EXE", programs / "SUMWARD.EXE");
  root.write("data/tolbrix/TOLBRIX/GB/TQIT.TXT", "Installed.\r\n");
  const std::string sumward = "env -u TOLBRIX_HOME HOME='" + (root / "home").string() + "' XDG_DATA_HOME='" +
                              (root / "data").string() + "' '" + (programs / "SUMWARD.EXE").string() + "' ";
  const std::string line =
      sumward + "/BAT 'C:\\TOLBRIX\\GB\\TQIT.TXT' > '" + (root / "line.txt").string() + "'";
  ASSERT_EQ(std::system(line.c_str()), 0);
  const std::string written = root.read("line.txt");
  ASSERT_GE(written.size(), 65u) << written;
  const std::string sums = " " + written.substr(51, 4) + " " + written.substr(57, 8);
  const struct {
    const char* file;
    int exit;
  } cases[] = {{"C:\\TOLBRIX\\GB\\TQIT.TXT", 0}, {"C:\\TOLBRIX\\GB\\NONE.TXT", 1}};
  for (const auto& [file, exit] : cases) {
    const int status = std::system((sumward + "/E '" + file + "'" + sums).c_str());
    EXPECT_EQ(WEXITSTATUS(status), exit) << file;
  }
}

}  // namespace
}  // namespace tolbrix::tqit
