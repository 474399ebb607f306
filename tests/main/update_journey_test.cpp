// A package waiting in SUPP at start-up: the main program offers it, hands its process over
// to the installer, and the installer puts the package in place.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "archiver/lha/writer.h"
#include "support/installed_command.h"
#include "support/journey.h"
#include "support/temp_folder.h"

namespace tolbrix::testing {
namespace {

namespace fs = std::filesystem;

const std::string kDescriptor =
    "[Package]\r\nName=Spring update\r\nVersion=1.2\r\n"
    "[Tolbrix]\r\nVersion=3.0A 3.0B\r\nLanguage=NL GB\r\n"
    "[Module-1]\r\nName=NEW.DOC\r\nType=DOC\r\nAction=ADD\r\nCrc=\r\n";

using Entries = std::vector<std::pair<std::string, std::string>>;

fs::path makePackage(const fs::path& folder, const std::string& name, const Entries& entries) {
  const fs::path package = folder / (name + ".LZH");
  archiver::LhaWriter writer(package);
  EXPECT_TRUE(writer.open().ok());
  for (const auto& [entry, bytes] : entries) EXPECT_TRUE(writer.addBytes(entry, bytes, 1700000000).ok());
  EXPECT_TRUE(writer.finish().ok());
  return package;
}

// A fresh installation in `language`, with the packages waiting in its SUPP folder.
Journey::Start startWithPackages(const std::vector<fs::path>& packages, const std::string& language) {
  std::string copies;
  for (const auto& package : packages) copies += " '" + package.string() + "'";
  const std::string script = "mkdir -p \"$TOLBRIX_HOME/TOLBRIX/SUPP\" && cp" + copies +
                             " \"$TOLBRIX_HOME/TOLBRIX/SUPP/\" && exec '" + installedCommand().string() +
                             "' /PATH=" + language;
  return {"/bin/sh", {"-c", script}, {}, 25, 80};
}

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Every catalogue of every language folder and every checksum batch, by its path below the
// installation folder.
std::map<std::string, std::string> cataloguesAndChecksums(const fs::path& installation) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(installation)) {
    const std::string relative = entry.path().lexically_relative(installation).generic_string();
    const std::string extension = entry.path().extension().string();
    const bool catalogue = extension == ".CAT" && relative.find('/') != std::string::npos;
    const bool checksums = relative.starts_with("LHA/CRC-") && extension == ".BAT";
    if (entry.is_regular_file() && (catalogue || checksums)) files[relative] = bytesOf(entry.path());
  }
  return files;
}

TEST(UpdateJourney, AWaitingPackageIsOfferedAtStartAndInstalledByTheInstaller) {
  const TempFolder work;
  const fs::path package =
      makePackage(work.path(), "PKG", {{"PKG.INI", kDescriptor}, {"NEW.DOC", "new text"}});
  Journey journey(startWithPackages({package}, "NL"));
  ASSERT_TRUE(journey.waitFor("Nu installeren?"));
  journey.press("J");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Installeer Spring update, versie 1.2?"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Er is één pakket geïnstalleerd."));
  journey.press("x");
  ASSERT_TRUE(journey.waitForExit());
  EXPECT_EQ(journey.exitStatus(), 0);
  const fs::path installation = journey.home() / "TOLBRIX";
  EXPECT_TRUE(fs::exists(installation / "NL/NEW.DOC"));
  EXPECT_TRUE(fs::exists(installation / "SUPP/PKG.INI")) << "the package is marked as installed";
  EXPECT_TRUE(fs::exists(installation / "TQIT-1.LOG"));
}

// A package that names its languages without French is not for a French installation: it is
// told so in French and not asked again, while the same installation in English is offered it.
TEST(UpdateJourney, APackageForOtherLanguagesIsRefusedInFrenchAndStillOfferedInEnglish) {
  const TempFolder work;
  const fs::path package =
      makePackage(work.path(), "PKG", {{"PKG.INI", kDescriptor}, {"NEW.DOC", "new text"}});
  Journey journey(startWithPackages({package}, "F"));
  ASSERT_TRUE(journey.waitFor("Les installer maintenant ?"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("PKG.LZH n'a pas été installé."));
  EXPECT_TRUE(journey.waitFor("Il est destiné à une autre langue de TOLBRIX."));
  ASSERT_TRUE(journey.waitFor("Aucun paquet n'a été installé.")) << journey.screen();
  EXPECT_EQ(journey.screen().find("Illegal"), std::string::npos) << journey.screen();
  journey.press("x");
  ASSERT_TRUE(journey.waitForExit());
  EXPECT_EQ(journey.exitStatus(), 0);
  const fs::path installation = journey.home() / "TOLBRIX";
  EXPECT_TRUE(fs::exists(installation / "SUPP/PKG.INI"));
  EXPECT_FALSE(fs::exists(installation / "NL/NEW.DOC"));

  Journey again({installedCommand(), {"/PATH=F"}, {}, 25, 80}, journey.home());
  ASSERT_TRUE(again.waitFor("Configuration")) << again.screen();
  EXPECT_EQ(again.output().find("Les installer maintenant"), std::string::npos);
  again.hangUp();
  EXPECT_TRUE(again.waitForExit());

  Journey english({installedCommand(), {"/PATH=GB"}, {}, 25, 80}, journey.home());
  ASSERT_TRUE(english.waitFor("Install them now?")) << english.screen();
  english.press("Enter");
  ASSERT_TRUE(english.waitFor("Install Spring update, version 1.2?"));
  english.press("Enter");
  ASSERT_TRUE(english.waitFor("One package has been installed.")) << english.screen();
  english.press("x");
  ASSERT_TRUE(english.waitForExit());
  EXPECT_EQ(bytesOf(installation / "GB/NEW.DOC"), "new text");
  EXPECT_EQ(bytesOf(installation / "NL/NEW.DOC"), "new text");
  EXPECT_FALSE(fs::exists(installation / "F/NEW.DOC"));
}

// A package without languages is for every installation, the French one included.
TEST(UpdateJourney, AFrenchInstallationInstallsAPackageForEveryLanguage) {
  const std::string descriptor =
      "[Package]\r\nName=Spring update\r\n[Comment-F]\r\n1=Un nouveau guide\r\n"
      "[Module-1]\r\nName=NEW.DOC\r\nType=DOC\r\nAction=ADD\r\nCrc=\r\n"
      "Catalog0=F:TQ-DOC.CAT:NEW.DOC,Nouveau guide\r\n";
  const TempFolder work;
  const fs::path package =
      makePackage(work.path(), "PKG", {{"PKG.INI", descriptor}, {"NEW.DOC", "new text"}});
  Journey journey(startWithPackages({package}, "F"));
  ASSERT_TRUE(journey.waitFor("Les installer maintenant ?"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Un nouveau guide")) << journey.screen();
  ASSERT_TRUE(journey.waitFor("Installer Spring update ?")) << journey.screen();
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Un paquet a été installé.")) << journey.screen();
  journey.press("x");
  ASSERT_TRUE(journey.waitForExit());
  const fs::path installation = journey.home() / "TOLBRIX";
  for (const char* language : {"NL", "GB", "D", "F"})
    EXPECT_EQ(bytesOf(installation / language / "NEW.DOC"), "new text") << language;
  EXPECT_NE(bytesOf(installation / "F/TQ-DOC.CAT").find("NEW.DOC,Nouveau guide"), std::string::npos);
  EXPECT_NE(bytesOf(installation / "LHA/CRC-F.BAT").find("SUMWARD ..\\F\\NEW.DOC"), std::string::npos);
  EXPECT_TRUE(fs::exists(installation / "SUPP/PKG.INI"));
}

// The packages document's example, installed on an English installation: each language's
// entry goes to that language's catalogue and each file's checksums to its own language's batch.
TEST(UpdateJourney, EachLanguageOfAPackageGetsItsOwnCatalogueEntryAndChecksumLine) {
  const std::string descriptor =
      "[Package]\r\nName=Spring update\r\nVersion=1.2\r\nAuthor=The TOLBRIX team\r\nDate=2026-04-01\r\n"
      "[Tolbrix]\r\nVersion=3.0A 3.0B\r\nLanguage=NL GB\r\n"
      "[Comment-NL]\r\n1=Nieuwe handleiding voor het afdrukken\r\n"
      "[Comment-GB]\r\n1=A new guide to printing\r\n"
      "[Module-1]\r\nName=PRINTING.DOC\r\nType=DOC\r\nAction=ADD\r\nCrc=\r\n"
      "Catalog0=NL:TQ-DOC.CAT:PRINTING.DOC,Afdrukken\r\nCatalog1=GB:TQ-DOC.CAT:PRINTING.DOC,Printing\r\n";
  const TempFolder work;
  // The check string of both checksums: CRC-16/XMODEM 31C3, CRC-32 CBF43926.
  const fs::path package =
      makePackage(work.path(), "SPRING", {{"SPRING.INI", descriptor}, {"PRINTING.DOC", "123456789"}});
  Journey journey(startWithPackages({package}, "GB"));
  ASSERT_TRUE(journey.waitFor("Install them now?"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Install Spring update, version 1.2?"));
  EXPECT_TRUE(journey.waitFor("A new guide to printing"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("One package has been installed."));
  journey.press("x");
  ASSERT_TRUE(journey.waitForExit());

  const fs::path installation = journey.home() / "TOLBRIX";
  auto expected = cataloguesAndChecksums(shippedTree());
  ASSERT_TRUE(expected.contains("NL/TQ-DOC.CAT") && expected.contains("LHA/CRC-NL.BAT"));
  expected["NL/TQ-DOC.CAT"] += "PRINTING.DOC,Afdrukken\r\n";
  expected["GB/TQ-DOC.CAT"] += "PRINTING.DOC,Printing\r\n";
  const auto after = cataloguesAndChecksums(installation);
  const std::pair<const char*, const char*> newLines[] = {
      {"LHA/CRC-NL.BAT", "SUMWARD ..\\NL\\PRINTING.DOC                         31C3  CBF43926\r\n"},
      {"LHA/CRC-GB.BAT", "SUMWARD ..\\GB\\PRINTING.DOC                         31C3  CBF43926\r\n"}};
  auto checked = after;
  for (const auto& [batch, line] : newLines) {
    const auto place = checked[batch].find(line);
    if (place == std::string::npos) {
      ADD_FAILURE() << batch << " lacks " << line;
      continue;
    }
    checked[batch].erase(place, std::string(line).size());
  }
  for (const auto& [file, bytes] : expected) EXPECT_EQ(checked[file], bytes) << file;
  EXPECT_EQ(checked.size(), expected.size());
  for (const char* language : {"NL", "GB"})
    EXPECT_EQ(bytesOf(installation / language / "PRINTING.DOC"), "123456789") << language;
}

// Every file below a folder, dot files and links' own targets included, by its path there.
std::map<std::string, std::string> everyFile(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string relative = entry.path().lexically_relative(folder).generic_string();
    if (entry.is_symlink()) {
      files[relative] = "-> " + fs::read_symlink(entry.path()).string();
    } else if (entry.is_regular_file()) {
      files[relative] = bytesOf(entry.path());
    }
  }
  return files;
}

std::string descriptorOf(const std::string& name, const std::string& modules) {
  return "[Package]\r\nName=" + name + "\r\n" + modules;
}

std::string module(int number, const std::string& fields) {
  return "[Module-" + std::to_string(number) + "]\r\n" + fields;
}

// A drive path on R:, the root, for a Linux path.
std::string onTheRoot(const fs::path& path) {
  std::string dos = "R:";
  for (const auto& part : path.relative_path()) dos += "\\" + part.string();
  return dos;
}

// Packages that name the user's home, the root, the folder above the installation, through a
// link inside it the user's home again, and in a catalogue entry a file there, each beside a sound module
// that must not be installed either; and one sound package that is. Only the sound package and the programs'
// own work files change anything, and the screen names each module that reaches outside.
TEST(UpdateJourney, APackageThatNamesAFileOutsideTheInstallationIsRefusedWhole) {
  const TempFolder work, user;
  user.write(".profile", "the user's profile\n");
  user.write("victim.txt", "the user's notes\n");
  const std::string good = module(1, "Name=GOOD.DOC\r\nType=DOC\r\nAction=ADD\r\n");
  const std::pair<std::string, std::string> refused[] = {
      {"OUTSIDE", module(2, "Name=PLANTED.TXT\r\nNewName=H:\\PLANTED.TXT\r\nAction=ADD\r\n") +
                      module(3, "Name=victim.txt\r\nNewName=H:\\victim.txt\r\nAction=DELETE\r\n")},
      {"PROFILE", module(2, "Name=PLANTED.TXT\r\nNewName=H:\\.profile\r\nAction=REPLACE\r\n")},
      {"ROOT",
       module(2, "Name=PLANTED.TXT\r\nNewName=" + onTheRoot(user / "ROOT.TXT") + "\r\nAction=ADD\r\n")},
      {"CLIMB", module(2, "Name=PLANTED.TXT\r\nNewName=..\\..\\..\\..\\..\\X\r\nAction=ADD\r\n")},
      {"LINKED", module(2,
                        "Name=PLANTED.TXT\r\nType=LST\r\nNewName=GB\\OUTPUT\\shared\\PLANTED.LST\r\n"
                        "Action=ADD\r\n")},
      {"LISTED", module(2,
                        "Name=PLANTED.TXT\r\nType=DOC\r\nAction=ADD\r\nCatalog0=GB:TQ-DOC.CAT:H:\\LISTED.TXT,"
                        "Planted\r\n")},
  };
  std::vector<fs::path> packages;
  for (const auto& [name, modules] : refused)
    packages.push_back(makePackage(work.path(), name,
                                   {{name + ".INI", descriptorOf(name, good + modules)},
                                    {"GOOD.DOC", "sound"},
                                    {"PLANTED.TXT", "planted"}}));
  packages.push_back(makePackage(
      work.path(), "SOUND",
      {{"SOUND.INI", descriptorOf("SOUND", module(1, "Name=FAMILY.PER\r\nType=DATA\r\nAction=ADD\r\n"))},
       {"FAMILY.PER", "persons"}}));

  Journey layOut({installedCommand(), {"--help"}, {}, 25, 80});
  ASSERT_TRUE(layOut.waitForExit());
  const fs::path home = layOut.home();
  const fs::path installation = home / "TOLBRIX";
  for (const auto& package : packages) fs::copy_file(package, installation / "SUPP" / package.filename());
  fs::create_directory_symlink(user.path(), installation / "GB/OUTPUT/SHARED");
  const auto homeBefore = everyFile(home);
  const auto userBefore = everyFile(user.path());

  const std::string script =
      "HOME='" + user.path().string() + "' exec '" + installedCommand().string() + "' /PATH=GB";
  Journey journey({"/bin/sh", {"-c", script}, {}, 25, 80}, home);
  ASSERT_TRUE(journey.waitFor("Install them now?"));
  journey.press("Enter");
  std::set<std::string> asked;
  while (asked.size() < packages.size()) {
    std::string question;
    ASSERT_TRUE(journey.waitUntil(
        [&] {
          const std::string screen = journey.screen();
          for (const auto& package : packages) {
            const std::string text = "Install " + package.stem().string() + "?";
            if (!asked.contains(text) && screen.find(text) != std::string::npos) question = text;
          }
          return !question.empty() || screen.find("-- More: press a key --") != std::string::npos;
        },
        "the next package's question"));
    if (question.empty()) {
      journey.press("x");
      ASSERT_TRUE(journey.waitUntil(
          [&] { return journey.screen().find("-- More: press a key --") == std::string::npos; },
          "the next page"));
      continue;
    }
    asked.insert(question);
    journey.press("Enter");
    ASSERT_TRUE(journey.waitUntil([&] { return journey.screen().find(question) == std::string::npos; },
                                  "the answer taken"));
    if (question == "Install CLIMB?") {
      EXPECT_TRUE(journey.waitFor("ERROR - [MODULE-2] names C:\\X, outside the installation"));
    }
  }
  ASSERT_TRUE(journey.waitFor("One package has been installed.")) << journey.screen();
  journey.press("x");
  ASSERT_TRUE(journey.waitForExit());

  EXPECT_EQ(everyFile(user.path()), userBefore);
  auto homeAfter = everyFile(home);
  for (const char* language : {"NL", "GB", "D", "F"})
    EXPECT_EQ(homeAfter.extract("TOLBRIX/" + std::string(language) + "/DATA/FAMILY.PER").mapped(), "persons")
        << language;
  EXPECT_TRUE(homeAfter.extract("TOLBRIX/SUPP/SOUND.INI")) << "the sound package is marked as installed";
  // The programs' own work: the installer's job and logs, the launcher's files, the registry.
  for (const char* own : {"TOLBRIX/TQIT.INI", "TOLBRIX/TQIT-1.LOG", "TOLBRIX/TQIT-2.LOG", "registry.ini",
                          ".registry.ini.lock", ".refresh.lock"}) {
    homeAfter.erase(own);
  }
  std::erase_if(homeAfter, [](const auto& file) { return file.first.starts_with("TOLBRIX/TEMP/"); });
  auto expected = homeBefore;
  for (const char* own : {"registry.ini", ".registry.ini.lock", ".refresh.lock"}) expected.erase(own);
  std::erase_if(expected, [](const auto& file) { return file.first.starts_with("TOLBRIX/TEMP/"); });
  EXPECT_EQ(homeAfter, expected);

  const std::string log = bytesOf(installation / "TQIT-1.LOG");
  for (const char* named :
       {"[MODULE-2] names H:\\PLANTED.TXT", "[MODULE-3] names H:\\VICTIM.TXT",
        "[MODULE-2] names H:\\.PROFILE", "[MODULE-2] names C:\\X,", "[MODULE-2] names R:\\",
        "[MODULE-2] names H:\\LISTED.TXT", "[MODULE-2] names C:\\TOLBRIX\\GB\\OUTPUT\\SHARED\\PLANTED.LST"}) {
    EXPECT_NE(log.find(named), std::string::npos) << named << "\n" << log;
  }
}

}  // namespace
}  // namespace tolbrix::testing
