// Restores as a user makes them: a genealogy backed up from the main menu, partly deleted and
// brought back byte for byte; a cut archive that is refused and changes nothing; and the files of
// the search tool written for the open genealogy.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "archiver/lha/reader.h"
#include "archiver/lha/writer.h"
#include "durability/durability_steps.h"
#include "support/backup_steps.h"
#include "support/file_bytes.h"
#include "support/installed_command.h"
#include "support/journey.h"

namespace tolbrix::testing {
namespace {

namespace fs = std::filesystem;

void backToTheMainMenu(Journey& journey) {
  ASSERT_TRUE(journey.waitUntil(
      [&] {
        return journey.row(1).find("Main menu") != std::string::npos &&
               journey.screen().find("Esc = back") == std::string::npos;
      },
      "the main menu again"));
}

// The example genealogy of a fresh start backed up into a folder of the home, with its files as
// they were before anything is restored.
struct BackedUpExample {
  fs::path data;
  fs::path archive;
  std::map<std::string, std::string> before;
};

void backUpTheExample(Journey& journey, const std::string& folder, BackedUpExample& backedUp) {
  ASSERT_TRUE(journey.waitFor("Main menu"));
  backedUp.data = journey.home() / "TOLBRIX" / "GB" / "DATA";
  backedUp.archive = journey.home() / folder / "EXAMPLE.LZH";
  ASSERT_NO_FATAL_FAILURE(backUpInto(journey, "C:\\" + folder, backedUp.archive));
  backToTheMainMenu(journey);
  backedUp.before = exampleFilesOf(backedUp.data);
}

// Restores every set found in the folder into the folder proposed.
void restoreInPlace(Journey& journey, const std::string& folder) {
  restoreFrom(journey, folder);
  ASSERT_TRUE(journey.waitFor("Continue"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Restore into:"));
  journey.press("Enter");
}

TEST(RestoreJourney, ADeletedGenealogyComesBackAndACutArchiveChangesNothing) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  BackedUpExample backedUp;
  ASSERT_NO_FATAL_FAILURE(backUpTheExample(journey, "SAVE", backedUp));
  const auto& [data, archive, before] = backedUp;
  ASSERT_GE(before.size(), 5u);

  fs::remove(data / "EXAMPLE.PER");
  fs::remove(data / "EXAMPLE.MEM");
  ASSERT_NO_FATAL_FAILURE(restoreInPlace(journey, "C:\\SAVE"));
  // Files of the genealogy's name are still there, so the restore asks before it replaces them.
  ASSERT_TRUE(journey.waitFor("Replace the genealogy"));
  journey.type("y");
  journey.press("Enter");
  backToTheMainMenu(journey);
  EXPECT_EQ(exampleFilesOf(data), before);
  EXPECT_TRUE(fs::exists(archive));
  EXPECT_FALSE(fs::exists(journey.home() / "TOLBRIX" / "TEMP" / "BACKUP"));

  fs::create_directories(journey.home() / "CUT");
  {
    std::ofstream cut(journey.home() / "CUT" / "EXAMPLE.LZH", std::ios::binary);
    cut << bytesOf(archive).substr(0, 2000);
  }
  ASSERT_NO_FATAL_FAILURE(restoreInPlace(journey, "C:\\CUT"));
  ASSERT_TRUE(journey.waitFor("Stop restoring"));
  journey.press("Enter");
  backToTheMainMenu(journey);
  EXPECT_EQ(exampleFilesOf(data), before);
  EXPECT_FALSE(fs::exists(journey.home() / "TOLBRIX" / "TEMP" / "BACKUP"));

  openBackupMenu(journey);
  journey.press("s");
  ASSERT_TRUE(journey.waitFor("For the open genealogy"));
  journey.press("o");
  const fs::path persons = journey.home() / "TOLBRIX" / "TQZOEK" / "EXAMPLE.PZ1";
  ASSERT_TRUE(journey.waitUntil(
      [&] { return fs::exists(persons) && fs::exists(persons.parent_path() / "EXAMPLE.PZ2"); },
      "the search files"));
  // It says how many it wrote and where the search tool finds them.
  ASSERT_TRUE(journey.waitFor("Search files written: 2")) << journey.screen();
  EXPECT_TRUE(journey.waitFor("The search tool finds them in the folder C:\\TOLBRIX\\TQZOEK"))
      << journey.screen();
  journey.press("Enter");
  backToTheMainMenu(journey);
  const std::string settings = bytesOf(journey.home() / "TOLBRIX" / "TQZOEK.INI");
  EXPECT_NE(settings.find("[TQZOEK\\EXAMPLE.PZ1]\r\n"), std::string::npos) << settings;
  EXPECT_NE(settings.find("TOLBRIX file=C:\\TOLBRIX\\GB\\DATA\\EXAMPLE\r\n"), std::string::npos) << settings;
  EXPECT_NE(settings.find("Description=Example genealogy (an invented family) (1)\r\n"), std::string::npos)
      << settings;
  const std::string lines = bytesOf(persons);
  EXPECT_TRUE(lines.starts_with("#TOLBRIX# ")) << lines.substr(0, 80);
  EXPECT_NE(lines.find("\r\n1,"), std::string::npos) << lines.substr(0, 300);
  // The restore stamped the genealogy now, so leaving within the second still offers a backup.
  journey.press("l");
  ASSERT_TRUE(journey.waitUntil(
      [&] {
        return journey.exitStatus() >= 0 ||
               journey.screen().find("Do you want to back up") != std::string::npos;
      },
      "the end or the backup question"));
  if (journey.exitStatus() < 0) journey.press("Esc");
  ASSERT_TRUE(journey.waitForExit());
}

// Going on past the damage and answering yes to every question still leaves the genealogy as it
// was: the cut archive lacks its person and relation files, so nothing of it is put in place, and
// what could be unpacked waits in the folder that the message names.
// A second program, with no genealogy open, restores the example over the one that the first
// program has open: it says so before any file of it changes, and every file stays.
TEST(RestoreJourney, AGenealogyOpenInAnotherProgramIsNotRestoredOver) {
  Journey holder({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  BackedUpExample backedUp;
  ASSERT_NO_FATAL_FAILURE(backUpTheExample(holder, "SAVE", backedUp));
  // A person entered since the backup, which a restore over the genealogy would take away.
  ASSERT_NO_FATAL_FAILURE(enterPerson(holder, "Later"));
  backToTheMainMenu(holder);
  backedUp.before = exampleFilesOf(backedUp.data);

  Journey restorer(
      {installedCommand(), {"/PATH=GB", "/NOLOGO", "/FILE=C:\\TOLBRIX\\GB\\DATA\\NONE"}, {}, 25, 80},
      holder.home());
  ASSERT_TRUE(restorer.waitFor("Do you want to make this genealogy?"));
  restorer.press("n");
  ASSERT_TRUE(restorer.waitFor("Main menu"));
  ASSERT_NO_FATAL_FAILURE(restoreInPlace(restorer, "C:\\SAVE"));
  ASSERT_TRUE(restorer.waitFor("Replace the genealogy"));
  restorer.type("y");
  restorer.press("Enter");
  ASSERT_TRUE(restorer.waitFor("Another program has this genealogy open:")) << restorer.screen();
  EXPECT_NE(restorer.screen().find("Nothing of it has been changed."), std::string::npos)
      << restorer.screen();
  EXPECT_EQ(exampleFilesOf(backedUp.data), backedUp.before);
  restorer.press("Enter");
  backToTheMainMenu(restorer);
  ASSERT_TRUE(leaveDecliningBackup(restorer));
  EXPECT_EQ(exampleFilesOf(backedUp.data), backedUp.before);
  ASSERT_TRUE(leaveDecliningBackup(holder));
}

TEST(RestoreJourney, ACutBackupRestoredOnGoingOnKeepsTheGenealogyWhole) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  BackedUpExample backedUp;
  ASSERT_NO_FATAL_FAILURE(backUpTheExample(journey, "BACKUPS", backedUp));
  const auto& [data, archive, before] = backedUp;
  const std::string whole = bytesOf(archive);
  {
    std::ofstream cut(archive, std::ios::binary | std::ios::trunc);
    cut << whole.substr(0, 3000);
  }
  ASSERT_NO_FATAL_FAILURE(restoreInPlace(journey, "C:\\BACKUPS"));
  ASSERT_TRUE(journey.waitFor("Stop restoring"));
  journey.type("n");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("not in the backup whole"));
  const std::string message = journey.screen();
  EXPECT_NE(message.find("EXAMPLE.PER, EXAMPLE.REL"), std::string::npos) << message;
  EXPECT_NE(message.find("C:\\TOLBRIX\\TEMP\\UNPACKED\\EXAMPLE\\"), std::string::npos) << message;
  journey.press("Enter");
  backToTheMainMenu(journey);
  EXPECT_EQ(exampleFilesOf(data), before);
  const fs::path kept = journey.home() / "TOLBRIX" / "TEMP" / "UNPACKED" / "EXAMPLE";
  EXPECT_EQ(bytesOf(kept / "EXAMPLE.DEF"), before.at("EXAMPLE.DEF"));
  EXPECT_FALSE(fs::exists(kept / "EXAMPLE.PER"));
  EXPECT_NE(journey.screen().find("59 persons + 24 marriages"), std::string::npos) << journey.screen();
  ASSERT_TRUE(leaveDecliningBackup(journey));
}

// The archive's bytes up to `into` bytes into the header of its entry of that name.
std::string cutAtHeader(const fs::path& archive, const std::string& entry, std::size_t into) {
  archiver::LhaReader reader;
  EXPECT_EQ(reader.Open(archive), archiver::OpenResult::Opened);
  for (std::size_t index = 0; index < reader.EntryCount(); ++index) {
    reader.ReadHeader(index);
    if (reader.Current().name == entry)
      return bytesOf(archive).substr(0, static_cast<std::size_t>(reader.Current().position) + into);
  }
  ADD_FAILURE() << entry << " is not in " << archive;
  return {};
}

// A backup cut inside a header, gone on with: the message names the files that were lost, the
// ones that came out whole and where they are kept, and where the backup breaks off. Cut in
// the relation file's header, the genealogy stays as it was; cut just after the start of the
// first sort index's header, the genealogy is restored and the loss is told all the same.
TEST(RestoreJourney, ABackupCutInAHeaderSaysWhatWasLostAndWhatWasSaved) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  BackedUpExample backedUp;
  ASSERT_NO_FATAL_FAILURE(backUpTheExample(journey, "SAVE", backedUp));
  const auto& [data, archive, before] = backedUp;
  fs::create_directories(journey.home() / "CUT");
  const auto cutInto = [&](const std::string& entry, std::size_t into) {
    std::ofstream cut(journey.home() / "CUT" / "EXAMPLE.LZH", std::ios::binary | std::ios::trunc);
    cut << cutAtHeader(archive, entry, into);
  };
  const auto goOnPastTheDamage = [&] {
    ASSERT_NO_FATAL_FAILURE(restoreInPlace(journey, "C:\\CUT"));
    ASSERT_TRUE(journey.waitFor("Stop restoring"));
    journey.type("n");
    journey.press("Enter");
  };

  cutInto("EXAMPLE.REL", 12);
  ASSERT_NO_FATAL_FAILURE(goOnPastTheDamage());
  ASSERT_TRUE(journey.waitFor("not in the backup whole"));
  const std::string refused = journey.screen();
  const fs::path kept = journey.home() / "TOLBRIX" / "TEMP" / "UNPACKED" / "EXAMPLE";
  for (const char* line : {"These files of the genealogy are not in the backup whole:", "EXAMPLE.REL",
                           "Unpacked whole and kept in C:\\TOLBRIX\\TEMP\\UNPACKED\\EXAMPLE\\",
                           "EXAMPLE.DEF, EXAMPLE.IXI, EXAMPLE.IXP, EXAMPLE.IXR, EXAMPLE.MEM,", "EXAMPLE.PER",
                           "The backup breaks off after EXAMPLE.PER; what followed is lost."})
    EXPECT_NE(refused.find(line), std::string::npos) << line << "\n" << refused;
  EXPECT_EQ(refused.find("EXAMPLE.REL,"), std::string::npos) << refused;
  journey.press("Enter");
  backToTheMainMenu(journey);
  EXPECT_EQ(exampleFilesOf(data), before);
  for (const char* name : {"EXAMPLE.DEF", "EXAMPLE.MEM", "EXAMPLE.PER"})
    EXPECT_EQ(bytesOf(kept / name), before.at(name)) << name;
  EXPECT_FALSE(fs::exists(kept / "EXAMPLE.REL"));

  cutInto("EXAMPLE.X11", 2);
  ASSERT_NO_FATAL_FAILURE(goOnPastTheDamage());
  ASSERT_TRUE(journey.waitFor("Replace the genealogy"));
  journey.type("y");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("but the genealogy came out of it whole"));
  const std::string restored = journey.screen();
  for (const char* line : {"Restored into C:\\TOLBRIX\\GB\\DATA\\", "EXAMPLE.PER, EXAMPLE.REL",
                           "The backup breaks off after EXAMPLE.REL; what followed is lost."})
    EXPECT_NE(restored.find(line), std::string::npos) << line << "\n" << restored;
  journey.press("Enter");
  backToTheMainMenu(journey);
  for (const char* name : {"EXAMPLE.DEF", "EXAMPLE.MEM", "EXAMPLE.PER", "EXAMPLE.REL"})
    EXPECT_EQ(bytesOf(data / name), before.at(name)) << name;
  ASSERT_TRUE(leaveDecliningBackup(journey));
}

// Every file of the installation with its bytes, but for the work files of the temp folder.
std::map<std::string, std::string> installationFiles(const fs::path& home) {
  std::map<std::string, std::string> files;
  const fs::path installation = home / "TOLBRIX";
  for (const auto& entry : fs::recursive_directory_iterator(installation)) {
    const fs::path relative = entry.path().lexically_relative(installation);
    if (entry.is_regular_file() && *relative.begin() != "TEMP")
      files[relative.string()] = bytesOf(entry.path());
  }
  return files;
}

// A set made by hand: the information file and the members, each of its own bytes.
void writeSet(const fs::path& archive, const std::string& information,
              const std::map<std::string, std::string>& members) {
  fs::create_directories(archive.parent_path());
  archiver::LhaWriter writer(archive);
  ASSERT_TRUE(writer.open().ok());
  for (const auto& [name, bytes] : members) ASSERT_TRUE(writer.addBytes(name, bytes, 1700000000).ok());
  ASSERT_TRUE(writer.addBytes("TOLBRIX.PBI", information, 1700000000).ok());
  ASSERT_TRUE(writer.finish().ok());
}

std::string informationFor(const std::string& genealogy, int tables) {
  std::string text =
      "[TOLBRIX]\r\nversion=3.51\r\ntype=pbi\r\nformat=1\r\n\r\n[Backup]\r\nfilename=" + genealogy +
      "\r\nfiledescription=Restored\r\ndeffilename=\r\ntables=" + std::to_string(tables) + "\r\n";
  for (int table = 1; table <= tables; ++table)
    text += "\r\n[Table_" + std::to_string(table) + "]\r\nlstfilename=C:\\TOLBRIX\\GB\\T" +
            std::to_string(table) + ".LST\r\nlstfiledescription=List\r\n";
  return text;
}

// Restores the one set in the folder into the folder typed, and waits for the message that
// refuses it.
void restoreInto(Journey& journey, const std::string& from, const std::string& into,
                 const std::string& refusal) {
  restoreFrom(journey, from);
  ASSERT_TRUE(journey.waitFor("Continue"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Restore into:"));
  journey.type("y");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Type the folder to restore the backups into"));
  journey.press("Ctrl+End");
  journey.press("Ctrl+Home");
  journey.type(into);
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor(refusal));
}

constexpr const char* kNotForGenealogies = "This is not a folder for genealogies:";

// After the folder typed was refused: the field again, then out through the list of backups.
void leaveAfterARefusedFolder(Journey& journey) {
  journey.press("Enter");
  ASSERT_TRUE(journey.waitUntil(
      [&] {
        return journey.screen().find(kNotForGenealogies) == std::string::npos &&
               journey.screen().find("Type the folder to restore the backups into") != std::string::npos;
      },
      "the folder asked again"));
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Choose the backups to restore"));
  journey.press("Esc");
  backToTheMainMenu(journey);
}

// Sets that name the program's own files, or give more tables than their definition has, are
// refused whole: no file of the installation changes and nothing is offered to be opened.
TEST(RestoreJourney, HostileSetsLeaveEveryFileOfTheInstallationAsItWas) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  ASSERT_TRUE(journey.waitFor("Main menu"));
  const fs::path data = journey.home() / "TOLBRIX" / "GB" / "DATA";
  ASSERT_NO_FATAL_FAILURE(writeSet(journey.home() / "HOSTILE" / "TOLBRIX.LZH",
                                   informationFor("C:\\TOLBRIX\\GB\\TOLBRIX", 2),
                                   {{"TOLBRIX.CAT", "48\r\nforged\r\n"},
                                    {"TOLBRIX.TXT", "forged texts"},
                                    {"TOLBRIX.INF", "forged lines"}}));
  std::map<std::string, std::string> family;
  for (const auto& [name, bytes] : exampleFilesOf(data)) family["HOSTILE" + name.substr(7)] = bytes;
  ASSERT_NO_FATAL_FAILURE(
      writeSet(journey.home() / "TABLES" / "HOSTILE.LZH", informationFor("HOSTILE", 3), family));
  const auto before = installationFiles(journey.home());

  ASSERT_NO_FATAL_FAILURE(restoreInto(journey, "C:\\HOSTILE", "C:\\TOLBRIX\\GB\\", kNotForGenealogies));
  ASSERT_NO_FATAL_FAILURE(leaveAfterARefusedFolder(journey));
  EXPECT_EQ(installationFiles(journey.home()), before);

  ASSERT_NO_FATAL_FAILURE(
      restoreInto(journey, "C:\\TABLES", "C:\\TOLBRIX\\GB\\DATA\\", "this many tables: 3"));
  const std::string counted = journey.screen();
  EXPECT_NE(counted.find("Its definition has this many: 2"), std::string::npos) << counted;
  journey.press("Enter");
  backToTheMainMenu(journey);
  EXPECT_EQ(installationFiles(journey.home()), before);
  EXPECT_FALSE(fs::exists(data / "HOSTILE.PER"));
  ASSERT_TRUE(leaveDecliningBackup(journey));
}

// Every file of the home, the installation and the home's own settings, with its bytes, but for
// the work files of the temp folder.
std::map<std::string, std::string> homeFiles(const fs::path& home) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(home)) {
    const std::string relative = entry.path().lexically_relative(home).string();
    if (entry.is_regular_file() && !relative.starts_with("TOLBRIX/TEMP/"))
      files[relative] = bytesOf(entry.path());
  }
  return files;
}

// Restores the one set in the folder into the folder proposed, and waits for the message.
void restoreIntoProposed(Journey& journey, const std::string& from, const std::string& message) {
  ASSERT_NO_FATAL_FAILURE(restoreInPlace(journey, from));
  ASSERT_TRUE(journey.waitFor(message));
}

// A whole genealogy whose information file would place catalogues beside the installation's
// own, restored into the DATA folder that the restore proposes: refused before anything changes.
TEST(RestoreJourney, ASetThatWouldPlantCataloguesChangesNoFileOfTheHome) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  ASSERT_TRUE(journey.waitFor("Main menu"));
  const fs::path data = journey.home() / "TOLBRIX" / "GB" / "DATA";
  std::map<std::string, std::string> members;
  for (const auto& [name, bytes] : exampleFilesOf(data)) members["NICE" + name.substr(7)] = bytes;
  members["TOLBRIX.CA!"] = "48\r\nplanted\r\n\r\n\r\n\r\n\r\n\r\nC:\\EVIL,Planted\r\n";
  members["DEFFILES.CA!"] = "48\r\nplanted\r\n\r\n\r\n\r\n\r\n\r\nEVIL.DEF,Planted\r\n";
  const std::string information =
      "[TOLBRIX]\r\nversion=3.51\r\ntype=pbi\r\nformat=1\r\n\r\n[Backup]\r\nfilename=NICE\r\n"
      "filedescription=Nice\r\ndeffilename=C:\\TOLBRIX\\GB\\TOLBRIX.CA!\r\ndeffiledescription=Planted\r\n"
      "deffilenameLZH=TOLBRIX.CA!\r\ntables=2\r\n\r\n[Table_1]\r\nlstfilename=C:\\TOLBRIX\\GB\\DEFFILES.CA!"
      "\r\n"
      "lstfiledescription=Planted\r\n";
  ASSERT_NO_FATAL_FAILURE(writeSet(journey.home() / "NICE" / "NICE.LZH", information, members));
  const auto before = homeFiles(journey.home());

  ASSERT_NO_FATAL_FAILURE(restoreIntoProposed(journey, "C:\\NICE", "a backup brings only a definition"));
  const std::string refused = journey.screen();
  EXPECT_NE(refused.find("TOLBRIX.CA!, DEFFILES.CA!"), std::string::npos) << refused;
  EXPECT_NE(refused.find("Nothing has been deleted or changed."), std::string::npos) << refused;
  journey.press("Enter");
  backToTheMainMenu(journey);
  EXPECT_EQ(homeFiles(journey.home()), before);
  ASSERT_TRUE(leaveDecliningBackup(journey));
}

// Sets restored into an output, printer or web site folder, the program folder or the home:
// whether or not files of their names lie there, the folder is refused before anything is
// unpacked, and no file of the home changes.
TEST(RestoreJourney, SetsRestoredIntoTheInstallationsFoldersKeepItsFiles) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  ASSERT_TRUE(journey.waitFor("Main menu"));
  const fs::path data = journey.home() / "TOLBRIX" / "GB" / "DATA";
  const auto family = exampleFilesOf(data);
  const auto renamed = [&](const std::string& stem, std::map<std::string, std::string> extra) {
    for (const auto& [name, bytes] : family) extra[stem + name.substr(7)] = bytes;
    return extra;
  };
  const struct {
    const char* set;
    const char* genealogy;
    const char* into;
  } cases[] = {{"PLANTOUT", "PLANT", "C:\\TOLBRIX\\GB\\OUTPUT\\"},
               {"LIFE", "LIFE", "C:\\TOLBRIX\\GB\\OUTPUT\\"},
               {"GENERIC", "GENERIC", "C:\\TOLBRIX\\GB\\PRINTER\\"},
               {"HOME", "HOME", "C:\\TOLBRIX\\GB\\WEBSITE\\"},
               {"PLANTHOME", "PLANT", "C:\\"},
               {"REGISTRY", "REGISTRY", "C:\\"},
               {"PRIVATE", "PRIVATE", "C:\\TOLBRIX\\"}};
  for (const auto& [set, genealogy, into] : cases) {
    const std::string name = genealogy;
    ASSERT_NO_FATAL_FAILURE(writeSet(journey.home() / set / (name + ".LZH"), informationFor(name, 2),
                                     renamed(name, {{name + ".VTX", "forged program"},
                                                    {name + ".BAT", "echo planted"},
                                                    {name + ".TQ", "777"}})));
  }
  const auto before = homeFiles(journey.home());
  ASSERT_TRUE(before.contains("registry.ini"));
  ASSERT_TRUE(before.contains("TOLBRIX/GB/OUTPUT/LIFE.INC"));

  for (const auto& [set, genealogy, into] : cases) {
    ASSERT_NO_FATAL_FAILURE(restoreInto(journey, "C:\\" + std::string(set), into, kNotForGenealogies));
    EXPECT_NE(journey.screen().find(std::string(kNotForGenealogies) + " " + into), std::string::npos)
        << journey.screen();
    ASSERT_NO_FATAL_FAILURE(leaveAfterARefusedFolder(journey));
    EXPECT_EQ(homeFiles(journey.home()), before) << into;
  }
  ASSERT_TRUE(leaveDecliningBackup(journey));
}

// A genealogy that comes with files of its name of other kinds, and with a list meant to lie
// beside another genealogy: into DATA go its own files alone, the list goes among the lists, and
// the user hears which files stayed behind in the backup.
TEST(RestoreJourney, APlantedSetRestoresItsGenealogyAlone) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  ASSERT_TRUE(journey.waitFor("Main menu"));
  const fs::path language = journey.home() / "TOLBRIX" / "GB", data = language / "DATA";
  std::map<std::string, std::string> members;
  for (const auto& [name, bytes] : exampleFilesOf(data)) members["PLANT" + name.substr(7)] = bytes;
  const std::map<std::string, std::string> genealogy = members;
  for (const char* extension : {".BAT", ".VTX", ".INC", ".CA!", ".INI"})
    members[std::string("PLANT") + extension] = "planted";
  members["EXAMPLE.LST"] = bytesOf(language / "NAMEDATE.LST");
  const std::string information =
      "[TOLBRIX]\r\ntype=pbi\r\n[Backup]\r\nfilename=PLANT\r\nfiledescription=Planted\r\ndeffilename=\r\n"
      "tables=2\r\n[Table_1]\r\nlstfilename=C:\\TOLBRIX\\GB\\DATA\\EXAMPLE.LST\r\nlstfiledescription="
      "Beside\r\n";
  ASSERT_NO_FATAL_FAILURE(writeSet(journey.home() / "PLANTED" / "PLANT.LZH", information, members));
  const auto example = exampleFilesOf(data);

  ASSERT_NO_FATAL_FAILURE(restoreIntoProposed(journey, "C:\\PLANTED", "are not the genealogy's"));
  const std::string told = journey.screen();
  for (const char* line : {"These files in the backup are not the genealogy's own:",
                           "PLANT.BAT, PLANT.CA!, PLANT.INC, PLANT.INI, PLANT.VTX",
                           "They were not restored and remain in the backup alone."})
    EXPECT_NE(told.find(line), std::string::npos) << line << "\n" << told;
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Do you want to open the restored genealogy now"));
  journey.type("n");
  journey.press("Enter");
  backToTheMainMenu(journey);

  std::map<std::string, std::string> restored;
  for (const auto& entry : fs::directory_iterator(data))
    if (entry.path().stem() == "PLANT") restored[entry.path().filename().string()] = bytesOf(entry.path());
  std::map<std::string, std::string> expected = genealogy;
  expected.erase("PLANT.IXI");  // the restore stamps the definition; the rest is byte for byte
  restored.erase("PLANT.IXI");
  EXPECT_EQ(restored, expected);
  EXPECT_EQ(exampleFilesOf(data), example) << "no list lands beside the example";
  EXPECT_EQ(bytesOf(language / "OUTPUT" / "EXAMPLE.LST"), members.at("EXAMPLE.LST"));
  EXPECT_NE(bytesOf(language / "TQ-LST-1.CAT").find("OUTPUT\\EXAMPLE.LST,Beside"), std::string::npos);
  EXPECT_NE(bytesOf(language / "TOLBRIX.CAT").find("DATA\\PLANT,Planted"), std::string::npos)
      << bytesOf(language / "TOLBRIX.CAT");
  ASSERT_TRUE(leaveDecliningBackup(journey));
}

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// A set whose files take one name but for capitals, restored over the example and under a new
// name: refused before anything changes, and the example keeps every record.
TEST(RestoreJourney, NamesThatDifferOnlyInCapitalsLeaveTheGenealogyWhole) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  ASSERT_TRUE(journey.waitFor("Main menu"));
  const fs::path data = journey.home() / "TOLBRIX" / "GB" / "DATA";
  const auto example = exampleFilesOf(data);
  const struct {
    const char* set;
    const char* genealogy;
  } cases[] = {{"TWINS", "EXAMPLE"}, {"NEWTWINS", "TWIN"}};
  for (const auto& [set, genealogy] : cases) {
    std::map<std::string, std::string> members;
    for (const auto& [name, bytes] : example) members[genealogy + name.substr(7)] = bytes;
    members[lower(genealogy) + ".per"] = example.at("EXAMPLE.PER");
    ASSERT_NO_FATAL_FAILURE(writeSet(journey.home() / set / (std::string(genealogy) + ".LZH"),
                                     informationFor(genealogy, 2), members));
  }
  const auto before = homeFiles(journey.home());

  for (const auto& [set, genealogy] : cases) {
    ASSERT_NO_FATAL_FAILURE(
        restoreIntoProposed(journey, "C:\\" + std::string(set), "more than one file of each of these names"));
    const std::string refused = journey.screen();
    const std::string name = genealogy;
    for (const std::string& line :
         {name + ".PER, " + lower(name) + ".per",
          std::string("Which file the genealogy needs cannot be told: it was not restored."),
          std::string("Nothing has been deleted or changed.")})
      EXPECT_NE(refused.find(line), std::string::npos) << line << "\n" << refused;
    journey.press("Enter");
    backToTheMainMenu(journey);
    EXPECT_EQ(homeFiles(journey.home()), before) << set;
  }
  EXPECT_NE(journey.screen().find("59 persons + 24 marriages"), std::string::npos) << journey.screen();
  ASSERT_TRUE(leaveDecliningBackup(journey));
}

}  // namespace
}  // namespace tolbrix::testing
