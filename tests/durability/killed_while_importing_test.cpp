// The program killed while it imports a GEDCOM file, ASCII files or GENS DATA files into a new
// genealogy or into an existing one, and the GEDCOM import on a full disk: the genealogy that
// was open stays as it was, the next start opens and takes away the half-made new genealogy or
// says what the half-filled existing one holds, and an import that cannot be written says so.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "durability/durability_steps.h"
#include "durability/genealogy_check.h"
#include "support/exchange_steps.h"
#include "support/file_bytes.h"
#include "support/installed_command.h"
#include "support/temp_folder.h"

namespace tolbrix::testing {
namespace {

namespace fs = std::filesystem;

const std::string kExample = "C:\\TOLBRIX\\GB\\DATA\\EXAMPLE";

// Families of a father, a mother and a child, each child the father of the next family, so
// that the import has links to make all the way down.
std::string generatedGedcom(int families) {
  std::string text =
      "0 HEAD\r\n1 SOUR DURABILITY\r\n1 GEDC\r\n2 VERS 5.5.1\r\n2 FORM LINEAGE-LINKED\r\n1 CHAR UTF-8\r\n";
  const auto person = [&](int number, const std::string& given, char sex, int year,
                          const std::string& links) {
    text += "0 @I" + std::to_string(number) + "@ INDI\r\n1 NAME " + given + " /BULK" +
            std::to_string(number % 50) + "/\r\n1 SEX " + sex + "\r\n1 BIRT\r\n2 DATE 3 MAR " +
            std::to_string(year) + "\r\n2 PLAC Zwolle\r\n" + links;
  };
  for (int f = 1; f <= families; ++f) {
    const int father = 2 * f - 1, mother = 2 * f, child = 2 * f + 1;
    const std::string family = "@F" + std::to_string(f) + "@";
    person(father, "Jan", 'M', 1500 + f % 400,
           (f > 1 ? "1 FAMC @F" + std::to_string(f - 1) + "@\r\n" : "") + "1 FAMS " + family + "\r\n");
    person(mother, "Grietje", 'F', 1502 + f % 400, "1 FAMS " + family + "\r\n");
    if (f == families) person(child, "Klaas", 'M', 1530 + f % 400, "1 FAMC " + family + "\r\n");
    text += "0 " + family + " FAM\r\n1 HUSB @I" + std::to_string(father) + "@\r\n1 WIFE @I" +
            std::to_string(mother) + "@\r\n1 CHIL @I" + std::to_string(child) + "@\r\n1 MARR\r\n2 DATE " +
            std::to_string(1525 + f % 400) + "\r\n";
  }
  return text + "0 TRLR\r\n";
}

// Some twenty thousand persons: an import that takes a second or two, long enough to be killed
// at any step of it.
constexpr int kFamilies = 10000;

// The new genealogy that a killed import was filling: gone with its catalogue entry, or, when
// the import came to its end before the kill, whole with every person.
void expectNoHalfMadeGenealogy(const fs::path& home, const std::string& name, int persons) {
  const fs::path data = home / "TOLBRIX" / "GB" / "DATA";
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(data))
    if (entry.path().stem() == name) left.push_back(entry.path().filename().string());
  const std::string catalogue = bytesOf(home / "TOLBRIX" / "GB" / "TOLBRIX.CAT");
  const bool listed = catalogue.find("DATA\\" + name + ",") != std::string::npos;
  EXPECT_FALSE(fs::exists(data / (name + ".NEW")));
  if (!listed) {
    EXPECT_TRUE(left.empty()) << left.size() << " files left, the first " << left.front();
    return;
  }
  const GenealogyState made = checkGenealogy(home, "C:\\TOLBRIX\\GB\\DATA\\" + name);
  EXPECT_TRUE(made.opened && made.problems.empty()) << describe(made);
  EXPECT_EQ(made.persons, persons) << "a half-made genealogy is still listed";
}

// From the main menu up to the moment the import starts on a new genealogy.
void startImport(Journey& journey, const fs::path& input, const std::string& name) {
  ASSERT_NO_FATAL_FAILURE(chooseGedcomImport(journey, input.string(), name));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("The import starts now"));
  journey.press("Enter");
}

// One killed import for each seed: `start` takes the program from the main menu into the import
// of the new genealogy `name`, which is killed within the limit. The genealogy that was open stays
// as it was, the next start opens, and the new genealogy is gone or whole with its persons.
void killEachSeed(const std::function<void(Journey&)>& start, const std::string& name, int persons,
                  std::chrono::milliseconds limit) {
  for (const std::uint32_t seed : durabilitySeeds()) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    Journey journey(englishStart());
    ASSERT_TRUE(journey.waitUntil([&] { return onTheMainMenu(journey); }, "the main menu"));
    const fs::path example = journey.home() / "TOLBRIX" / "GB" / "DATA" / "EXAMPLE.PER";
    const std::string before = bytesOf(example);
    ASSERT_NO_FATAL_FAILURE(start(journey));
    killAfterAWhile(journey, random, limit);

    ASSERT_NO_FATAL_FAILURE(startsAgain(journey.home()));
    EXPECT_EQ(bytesOf(example), before);
    const GenealogyState state = checkGenealogy(journey.home(), kExample);
    EXPECT_TRUE(state.opened && state.problems.empty()) << describe(state);
    expectNoHalfMadeGenealogy(journey.home(), name, persons);
  }
}

TEST(KilledWhileImporting, LeavesTheOpenGenealogyAsItWasAndStartsAgain) {
  TempFolder files;
  const fs::path input = files.write("bulk.ged", generatedGedcom(kFamilies));
  killEachSeed([&](Journey& journey) { startImport(journey, input, "BULK"); }, "BULK", 2 * kFamilies + 1,
               std::chrono::milliseconds(1500));
}

// What the next start says of the example genealogy after an import into it was killed: that
// it did not finish and the counts it holds, as the notice words them; nothing when it was not.
struct UnfinishedNotice {
  bool shown = false;
  std::string holds;
};

// The next start in the installation up to the main menu, with EXAMPLE as the current genealogy:
// after the notice of an unfinished import, opening it must not call it whole.
UnfinishedNotice noticeAtTheNextStart(const fs::path& home) {
  UnfinishedNotice notice;
  Journey again(englishStart(), home);
  constexpr std::string_view kStopped = "It stopped while it was filling this existing genealogy:";
  const auto shows = [&](std::string_view text) { return again.screen().find(text) != std::string::npos; };
  EXPECT_TRUE(again.waitUntil([&] { return onTheMainMenu(again) || shows(kStopped); }, "the next start",
                              std::chrono::seconds(60)));
  if (shows(kStopped)) {
    notice.shown = true;
    EXPECT_NE(again.screen().find(kExample), std::string::npos) << again.screen();
    for (int row = 1; row <= 25; ++row)
      if (const std::string line = again.row(row); line.find(" persons + ") != std::string::npos)
        notice.holds = line.substr(line.find_first_of("0123456789"));
    notice.holds.erase(notice.holds.find_last_not_of(" ║") + 1);
    again.press("Enter");
    EXPECT_TRUE(again.waitUntil([&] { return onTheMainMenu(again) || shows("An index file does not fit"); },
                                "the main menu after the notice", std::chrono::seconds(60)));
    EXPECT_FALSE(shows("An index file does not fit")) << again.screen();
  }
  EXPECT_TRUE(leaveDecliningBackup(again));
  return notice;
}

// A read-only start after the kill changes nothing in the folder of the genealogies, and says
// that an import left the example unfinished exactly when the import's mark is there to say so.
void expectTheReadOnlyStartToTell(const fs::path& home) {
  const fs::path data = home / "TOLBRIX" / "GB" / "DATA";
  const bool marked = bytesOf(data / "EXAMPLE.NEW").starts_with("[TOLBRIX unfinished");
  const auto before = filesWithHashes(data);
  Journey readOnly({installedCommand(), {"/PATH=GB", "/NOLOGO", "/RO"}, {}, 25, 80}, home);
  constexpr std::string_view kLeftAsItIs = "Started read-only, the program leaves everything as it is;";
  // A read-only start shows its logo until a key is pressed.
  constexpr std::string_view kLogo = "one moment, the program is starting";
  constexpr std::string_view kIndexNotice = "An index file does not fit";
  // Killed while a record was half written, the data file ends in a part-record; read-only, the
  // start says so and opens the whole records without a change.
  constexpr std::string_view kCutShort = "Some files of this genealogy are not whole:";
  const auto shows = [&](std::string_view text) { return readOnly.screen().find(text) != std::string::npos; };
  bool told = false;
  for (;;) {
    ASSERT_TRUE(readOnly.waitUntil(
        [&] {
          return onTheMainMenu(readOnly) || shows(kLeftAsItIs) || shows(kIndexNotice) || shows(kCutShort) ||
                 shows(kLogo);
        },
        "the read-only start", std::chrono::seconds(60)));
    if (onTheMainMenu(readOnly)) break;
    // Read-only, nothing is rebuilt, so no notice may say that it is, or that nothing was lost.
    for (const std::string_view untrue : {"no data is lost", "are rebuilt from the records"})
      EXPECT_FALSE(shows(untrue)) << readOnly.screen();
    EXPECT_FALSE(shows("do not fit the definition")) << readOnly.screen();
    if (shows(kCutShort)) {
      EXPECT_TRUE(shows("Enter opens it read-only, changing nothing;")) << readOnly.screen();
      readOnly.press("Enter");
      ASSERT_TRUE(readOnly.waitUntil([&] { return !shows(kCutShort); }, "the notice of the cut file closed"));
      continue;
    }
    const std::string_view shown = shows(kLeftAsItIs)    ? kLeftAsItIs
                                   : shows(kIndexNotice) ? kIndexNotice
                                                         : kLogo;
    if (shown == kLeftAsItIs) {
      told = true;
      EXPECT_NE(readOnly.screen().find(kExample), std::string::npos) << readOnly.screen();
      EXPECT_NE(readOnly.screen().find("It stopped while it was filling this existing genealogy:"),
                std::string::npos)
          << readOnly.screen();
    }
    readOnly.press("Enter");
    ASSERT_TRUE(readOnly.waitUntil([&] { return !shows(shown); }, "the notice closed"));
  }
  EXPECT_EQ(told, marked) << "the mark: " << bytesOf(data / "EXAMPLE.NEW");
  EXPECT_TRUE(leaveDecliningBackup(readOnly));
  EXPECT_EQ(filesWithHashes(data), before) << "a read-only start changed the genealogies";
}

// The same families as two ASCII files of persons and marriages.
void writeAsciiFamilies(const fs::path& persons, const fs::path& relations, int families) {
  std::ofstream people(persons, std::ios::binary), couples(relations, std::ios::binary);
  people << "#TOLBRIX# Number,Surname,GivenNames,Father,Mother\r\n";
  couples << "#TOLBRIX# MarriageNumber,Husband,Wife\r\n";
  for (int f = 1; f <= families; ++f) {
    const int father = 2 * f - 1, mother = 2 * f;
    const int parents = f > 1 ? 2 * f - 3 : 0;
    people << father << ",\"BULK" << f % 50 << "\",\"Jan\"," << parents << "," << (parents ? parents + 1 : 0)
           << "\r\n";
    people << mother << ",\"BULK" << f % 50 << "\",\"Grietje\",0,0\r\n";
    couples << f << "," << father << "," << mother << "\r\n";
  }
}

TEST(KilledWhileImporting, AsciiFilesLeaveTheOpenGenealogyAsItWas) {
  TempFolder files;
  const fs::path persons = files / "BULK.TXT", relations = files / "BULKREL.TXT";
  writeAsciiFamilies(persons, relations, kFamilies);
  killEachSeed([&](Journey& journey) { importKeepingNumbers(journey, "ASCBULK", persons, relations); },
               "ASCBULK", 2 * kFamilies, std::chrono::milliseconds(400));
}

// The same families as a GENS DATA file set: record 1 of each file is its header, and a
// father's parents are the relation of the family before.
void writeGdFamilies(const fs::path& base, int families) {
  const auto number = [](std::string& record, std::size_t at, int value) {
    record[at] = static_cast<char>(value & 0xFF);
    record[at + 1] = static_cast<char>((value >> 8) & 0xFF);
  };
  const auto text = [](std::string& record, std::size_t at, const std::string& value) {
    record.replace(at, value.size(), value);
  };
  std::string persons(128, '\0'), relations(64, '\0'), places(27, '\0'), remarks(96, '\0');
  number(persons, 55, 2 * families);
  number(persons, 57, 87);
  number(relations, 0, families);
  number(relations, 6, 87);
  text(places, 2, "87");
  number(remarks, 0, 1);
  number(remarks, 4, 2);
  number(remarks, 6, 87);
  text(remarks, 10, "GENS DATA");
  for (int f = 1; f <= families; ++f) {
    const int relation = f + 1, father = 2 * f, mother = 2 * f + 1;
    for (const auto& [given, sex] : {std::pair{"Jan", 'M'}, std::pair{"Grietje", 'V'}}) {
      std::string person(128, '\0');
      text(person, 0, "BULK" + std::to_string(f % 50));
      text(person, 25, given);
      number(person, 59, 1500 + f % 400);
      person[83] = sex;
      number(person, 84, relation);
      if (sex == 'M' && f > 1) number(person, 90, relation - 1);
      persons += person;
    }
    std::string couple(64, '\0');
    number(couple, 0, father);
    number(couple, 2, mother);
    if (f < families) number(couple, 25, 2 * (f + 1));
    relations += couple;
  }
  for (const auto& [extension, bytes] : {std::pair{".PRS", &persons}, std::pair{".RLT", &relations},
                                         std::pair{".PLT", &places}, std::pair{".OPM", &remarks}})
    std::ofstream(base.string() + extension, std::ios::binary) << *bytes;
}

// Records are numbered in 16 bits: 32,000 persons, which take about half a second.
constexpr int kGdFamilies = 16000;

TEST(KilledWhileImporting, GdFilesLeaveTheOpenGenealogyAsItWas) {
  TempFolder files;
  const fs::path base = files / "GDBULK";
  writeGdFamilies(base, kGdFamilies);
  killEachSeed([&](Journey& journey) { gdImportInto(journey, base.string() + ".PRS", "GDBULK"); }, "GDBULK",
               2 * kGdFamilies, std::chrono::milliseconds(600));
}

// The example genealogy as it ships, and what an import makes of it when it runs to its end.
constexpr int kExamplePersons = 59, kExampleMarriages = 24;

struct Whole {
  int persons = 0, relations = 0;
};

// An import into the example genealogy killed at a moment that the seed chooses: the next start
// says that it did not finish and the persons and marriages it holds, and opening it then does
// not call it whole; without that notice the import had not begun or had come to its end, and
// the genealogy is as it was or whole.
void killEachSeedIntoTheExample(const std::function<void(Journey&)>& start, std::string_view atWork,
                                Whole whole, std::chrono::milliseconds limit) {
  for (const std::uint32_t seed : durabilitySeeds()) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    Journey journey(englishStart());
    ASSERT_TRUE(journey.waitUntil([&] { return onTheMainMenu(journey); }, "the main menu"));
    ASSERT_NO_FATAL_FAILURE(start(journey));
    ASSERT_TRUE(journey.waitUntil(
        [&] {
          const std::string screen = journey.screen();
          return screen.find(atWork) != std::string::npos || onTheMainMenu(journey) ||
                 screen.find("Do you want to work with this genealogy now?") != std::string::npos;
        },
        "the import at work"));
    killAfterAWhile(journey, random, limit);
    waitUntilUnlocked(journey.home() / "TOLBRIX" / "GB" / "DATA" / "EXAMPLE.NEW");

    ASSERT_NO_FATAL_FAILURE(expectTheReadOnlyStartToTell(journey.home()));
    const UnfinishedNotice notice = noticeAtTheNextStart(journey.home());
    const GenealogyState state = checkGenealogy(journey.home(), kExample);
    EXPECT_TRUE(state.opened && state.problems.empty()) << describe(state);
    EXPECT_FALSE(fs::exists(journey.home() / "TOLBRIX" / "GB" / "DATA" / "EXAMPLE.NEW"));
    if (notice.shown) {
      EXPECT_EQ(notice.holds, std::to_string(state.persons) + " persons + " +
                                  std::to_string(state.relations) + " marriages");
    } else {
      // Killed before the import began on it, the example is as it was.
      const bool asItWas = state.persons == kExamplePersons && state.relations == kExampleMarriages;
      const bool isWhole = state.persons == whole.persons && state.relations == whole.relations;
      EXPECT_TRUE(asItWas || isWhole) << "a half-filled genealogy passes for whole: " << describe(state);
    }
  }
}

// Three times the families of the others: the GEDCOM import then takes long enough that a kill
// soon after it has begun finds it at work.
constexpr int kExistingFamilies = 3 * kFamilies;

TEST(KilledWhileImporting, GedcomIntoAnExistingGenealogyIsCalledUnfinishedAtTheNextStart) {
  TempFolder files;
  const fs::path input = files.write("bulk.ged", generatedGedcom(kExistingFamilies));
  const auto start = [&](Journey& journey) {
    ASSERT_NO_FATAL_FAILURE(chooseGedcomImportIntoExample(journey, input.string()));
    journey.press("Enter");
  };
  killEachSeedIntoTheExample(start, "Importing the GEDCOM file",
                             {2 * kExistingFamilies + 1, kExistingFamilies}, std::chrono::milliseconds(500));
}

TEST(KilledWhileImporting, AsciiFilesIntoAnExistingGenealogyAreCalledUnfinishedAtTheNextStart) {
  TempFolder files;
  const fs::path persons = files / "BULK.TXT", relations = files / "BULKREL.TXT";
  writeAsciiFamilies(persons, relations, kExistingFamilies);
  const auto start = [&](Journey& journey) {
    openExchange(journey);
    journey.press("m");
    ASSERT_TRUE(journey.waitFor("a new genealogy"));
    ASSERT_NO_FATAL_FAILURE(chooseTheExampleAsTarget(journey, "Go on?"));
    ASSERT_TRUE(journey.waitFor("Input files"));
    typeFiles(journey, persons, relations);
    ASSERT_TRUE(journey.waitFor("Look at the links?"));
    journey.press("Enter");
    ASSERT_TRUE(journey.waitFor("Date of the last change"));
    journey.press("Enter");
    ASSERT_TRUE(journey.waitFor("Import now?"));
    journey.press("Enter");
  };
  killEachSeedIntoTheExample(start, "Import now?", {2 * kExistingFamilies, kExistingFamilies},
                             std::chrono::milliseconds(150));
}

TEST(KilledWhileImporting, GdFilesIntoAnExistingGenealogyAreCalledUnfinishedAtTheNextStart) {
  TempFolder files;
  const fs::path base = files / "GDBULK";
  writeGdFamilies(base, kGdFamilies);
  const auto start = [&](Journey& journey) {
    ASSERT_NO_FATAL_FAILURE(nameGdFiles(journey, base.string() + ".PRS"));
    ASSERT_TRUE(journey.waitFor("A new genealogy"));
    ASSERT_NO_FATAL_FAILURE(chooseTheExampleAsTarget(journey, "Do you want to empty the genealogy?"));
    ASSERT_NO_FATAL_FAILURE(startGdImportWithDefaults(journey));
  };
  killEachSeedIntoTheExample(start, "Do you want to start the import now?", {2 * kGdFamilies, kGdFamilies},
                             std::chrono::milliseconds(600));
}

// A process that has ended, whose number no running program has.
pid_t anEndedProcess() {
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ::waitpid(ended, nullptr, 0);
  return ended;
}

// An import that empties the example is killed after its persons went and before its marriages
// did, and while it was writing the next mark beside the old one: the next start finishes the
// emptying, so that no marriage is left without its partners, says what the example holds, and
// takes the half-written copy away. The example's own document stays.
TEST(KilledWhileImporting, EmptyingAnExistingGenealogyIsFinishedAtTheNextStart) {
  TempFolder home;
  {
    Journey first(englishStart(), home.path());
    ASSERT_TRUE(first.waitUntil([&] { return onTheMainMenu(first); }, "the main menu"));
    ASSERT_TRUE(leaveDecliningBackup(first));
  }
  const fs::path data = home / "TOLBRIX" / "GB" / "DATA";
  std::string mark = "[TOLBRIX unfinished emptying of an existing genealogy]\r\n";
  for (const auto& entry : fs::directory_iterator(data))
    if (const fs::path name = entry.path().filename(); name.stem() == "EXAMPLE" && name.extension() != ".DEF")
      mark += kExample + name.extension().string() + "\r\n";
  for (const char* gone : {"EXAMPLE.PER", "EXAMPLE.IXP"}) fs::remove(data / gone);
  const std::string document = "The van der Meer family.\r\n";
  const std::string halfCopy = ".EXAMPLE.NEW.new" + std::to_string(anEndedProcess());
  for (const auto& [name, bytes] :
       {std::pair{std::string("EXAMPLE.NEW"), mark}, std::pair{std::string("EXAMPLE.DOC"), document},
        std::pair{halfCopy, std::string("[TOLBRIX unf")}})
    std::ofstream(data / name, std::ios::binary) << bytes;

  const UnfinishedNotice notice = noticeAtTheNextStart(home.path());
  EXPECT_TRUE(notice.shown);
  EXPECT_EQ(notice.holds, "0 persons + 0 marriages");
  const GenealogyState state = checkGenealogy(home.path(), kExample);
  EXPECT_TRUE(state.opened && state.problems.empty()) << describe(state);
  EXPECT_EQ(state.persons + state.relations, 0) << describe(state);
  EXPECT_FALSE(fs::exists(data / "EXAMPLE.NEW"));
  EXPECT_FALSE(fs::exists(data / halfCopy));
  EXPECT_EQ(bytesOf(data / "EXAMPLE.DOC"), document);
}

TEST(FullDisk, AnImportThatCannotBeWrittenSaysSoAndTheNextStartOpens) {
  TempFolder files;
  const fs::path input = files.write("bulk.ged", generatedGedcom(kFamilies));
  for (const std::uint64_t limit : {std::uint64_t{1} << 20, std::uint64_t{4} << 20}) {
    SCOPED_TRACE("files up to " + std::to_string(limit) + " bytes");
    Journey first(englishStart());
    ASSERT_TRUE(first.waitUntil([&] { return onTheMainMenu(first); }, "the main menu"));
    ASSERT_TRUE(leaveDecliningBackup(first));
    const fs::path persons = first.home() / "TOLBRIX" / "GB" / "DATA" / "EXAMPLE.PER";
    const std::string before = bytesOf(persons);
    {
      Journey journey(withFileSizeLimit(englishStart(), limit), first.home());
      ASSERT_TRUE(journey.waitUntil([&] { return onTheMainMenu(journey); }, "the main menu"));
      ASSERT_NO_FATAL_FAILURE(startImport(journey, input, "BULK"));
      ASSERT_TRUE(journey.waitUntil(
          [&] {
            const std::string screen = journey.screen();
            return screen.find("cannot write") != std::string::npos ||
                   screen.find("cannot be written") != std::string::npos;
          },
          "the message that the import cannot be written", std::chrono::seconds(60)));
      EXPECT_EQ(journey.screen().find("The import is complete"), std::string::npos) << journey.screen();
      journey.press("Enter");
      ASSERT_TRUE(journey.waitUntil([&] { return onTheMainMenu(journey); }, "the main menu"));
      ASSERT_TRUE(leaveDecliningBackup(journey));
    }
    ASSERT_NO_FATAL_FAILURE(startsAgain(first.home()));
    EXPECT_EQ(bytesOf(persons), before);
  }
}

// Into the example, the full disk cuts its data file in the middle of a record. The stop counts
// the whole records that the file holds, and the next start opens them, keeping the part aside.
TEST(FullDisk, AnImportIntoAnExistingGenealogyCountsTheWholeRecordsItLeft) {
  constexpr std::uint64_t kLimit = std::uint64_t{256} << 10;
  constexpr std::uint64_t kPersonLength = 593;
  TempFolder files;
  const fs::path input = files.write("bulk.ged", generatedGedcom(kFamilies / 20));
  Journey first(englishStart());
  ASSERT_TRUE(first.waitUntil([&] { return onTheMainMenu(first); }, "the main menu"));
  ASSERT_TRUE(leaveDecliningBackup(first));
  const fs::path persons = first.home() / "TOLBRIX" / "GB" / "DATA" / "EXAMPLE.PER";
  std::string held;
  {
    Journey journey(withFileSizeLimit(englishStart(), kLimit), first.home());
    ASSERT_TRUE(journey.waitUntil([&] { return onTheMainMenu(journey); }, "the main menu"));
    ASSERT_NO_FATAL_FAILURE(chooseGedcomImportIntoExample(journey, input.string()));
    journey.press("Enter");
    ASSERT_TRUE(journey.waitFor("cannot write", std::chrono::seconds(120)));
    journey.press("Enter");
    ASSERT_TRUE(journey.waitFor("all it holds now is:"));
    for (int row = 1; row <= 25; ++row)
      if (const std::string line = journey.row(row); line.find(" persons + ") != std::string::npos)
        held = line.substr(line.find_first_of("0123456789"));
    held.erase(held.find_last_not_of(" ║") + 1);
    for (int i = 0; i < 3 && !onTheMainMenu(journey); ++i) {
      journey.press("Enter");
      (void)journey.waitUntil([&] { return onTheMainMenu(journey); }, "the main menu",
                              std::chrono::seconds(5));
    }
    ASSERT_TRUE(leaveDecliningBackup(journey));
  }
  const std::uint64_t size = fs::file_size(persons);
  const std::uint64_t whole = size / kPersonLength;
  EXPECT_EQ(held.substr(0, held.find(" persons")), std::to_string(whole)) << held << ", file of " << size;
  Journey again(englishStart(), first.home());
  const auto shows = [&](std::string_view text) { return again.screen().find(text) != std::string::npos; };
  ASSERT_TRUE(
      again.waitUntil([&] { return onTheMainMenu(again) || shows("not whole") || shows("do not fit"); },
                      "the next start", std::chrono::seconds(60)));
  EXPECT_FALSE(shows("do not fit the definition")) << again.screen();
  if (size % kPersonLength != 0) {
    EXPECT_TRUE(shows("EXAMPLE.PER: " + std::to_string(whole) + " whole records, then " +
                      std::to_string(size % kPersonLength) + " bytes of one cut short."))
        << again.screen();
    again.press("Enter");
  }
  ASSERT_TRUE(
      again.waitUntil([&] { return onTheMainMenu(again); }, "the main menu", std::chrono::seconds(60)));
  EXPECT_TRUE(shows(std::to_string(whole) + " persons + ")) << again.screen();
  ASSERT_TRUE(leaveDecliningBackup(again));
  EXPECT_EQ(fs::file_size(persons), whole * kPersonLength);
}

}  // namespace
}  // namespace tolbrix::testing
