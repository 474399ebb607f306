// The import of records from another genealogy into the open one, killed or with its writes
// failing at each of its steps: the next start says that the genealogy is not whole and what it
// holds, as its files count it, and the genealogy the records came from stays as it was. And a
// genealogy that another program has open is refused by an import before any file of it changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "base/io/folders.h"
#include "durability/durability_steps.h"
#include "durability/genealogy_check.h"
#include "engine/definition/definition_reader.h"
#include "engine/fields/field_access.h"
#include "engine/fields/privacy.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "engine/tables/table_files.h"
#include "platform/files/drive_path.h"
#include "support/exchange_steps.h"
#include "support/file_bytes.h"
#include "support/menu_steps.h"

namespace tolbrix::testing {
namespace {

namespace fs = std::filesystem;

const std::string kExample = "C:\\TOLBRIX\\GB\\DATA\\EXAMPLE";
const std::string kBulk = "C:\\TOLBRIX\\GB\\DATA\\BULK";
constexpr int kExamplePersons = 59, kExampleMarriages = 24;
constexpr int kCouples = 1500;

void put(int table, const std::string& field, const std::string& value) {
  ASSERT_TRUE(engine::VeldInhoudPut(table, engine::VeldNummer(field), value).ok()) << field;
}

// A genealogy of the standard definition with couples and a child of each, none of them in the
// example: every person and marriage of it is new there.
void makeBulkGenealogy(const fs::path& home) {
  std::ofstream(home / "TOLBRIX" / "GB" / "DATA" / "BULK.DEF", std::ios::binary)
      << "\\0\r\nC:\\TOLBRIX\\GB\\STANDARD.DEF\r\n";
  platform::Drives::instance().set(platform::Drive{'C', home, false, 0, 0});
  base::TEMPPATH = "C:\\TOLBRIX\\TEMP\\";
  engine::CURRENT_GENEALOGY = engine::Genealogy{};
  engine::useFieldAccess();
  std::string definition = kBulk + ".DEF";
  engine::LeesDefinitieFile(definition);
  ASSERT_FALSE(definition.empty());
  ASSERT_EQ(engine::TabelOpenen(kBulk, 0, 0), engine::kTablesOpen);
  for (int couple = 1; couple <= kCouples; ++couple) {
    const int husband = 3 * couple - 2, wife = husband + 1, child = husband + 2;
    const struct {
      int record;
      const char* given;
      const char* sex;
    } persons[] = {{husband, "Jan", "M"}, {wife, "Grietje", "F"}, {child, "Klaas", "M"}};
    for (const auto& person : persons) {
      engine::RecordNieuw(engine::kPersons);
      put(engine::kPersons, "GivenNames", person.given);
      put(engine::kPersons, "Surname", "BULK" + std::to_string(couple));
      put(engine::kPersons, "Sex", person.sex);
      if (person.record == child) {
        put(engine::kPersons, "Father", std::to_string(husband));
        put(engine::kPersons, "Mother", std::to_string(wife));
      }
      ASSERT_TRUE(engine::RecordSchrijf(engine::kPersons, person.record));
    }
    engine::RecordNieuw(engine::kRelations);
    put(engine::kRelations, "Husband", std::to_string(husband));
    put(engine::kRelations, "Wife", std::to_string(wife));
    ASSERT_TRUE(engine::RecordSchrijf(engine::kRelations, couple));
  }
  engine::TabelSluiten(0);
  engine::FILESOPEN = engine::kTableNotOpened;
  engine::CURRENT_GENEALOGY = engine::Genealogy{};
}

std::map<std::string, std::string> bulkFiles(const fs::path& home) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(home / "TOLBRIX" / "GB" / "DATA"))
    if (entry.path().stem() == "BULK") files[entry.path().filename().string()] = bytesOf(entry.path());
  return files;
}

// From the main menu up to the question whether the records are imported now, which is answered.
void importBulk(Journey& journey) {
  ASSERT_TRUE(pressThrough(journey, {{"u", "Transfer between genealogies"},
                                     {"t", "Take over another installation"},
                                     {"i", "Genealogy to import from"}}));
  journey.press("End");
  journey.type("BULK");
  journey.press("Enter");
  for (const auto& [question, letter] :
       std::initializer_list<std::pair<const char*, const char*>>{{"Merge persons", ""},
                                                                  {"Ask at each difference", "n"},
                                                                  {"List the values", ""},
                                                                  {"Also look for duplicates", ""},
                                                                  {"Link the fields yourself?", ""}}) {
    ASSERT_TRUE(journey.waitFor(question));
    if (*letter) journey.press(letter);
    journey.press("Enter");
  }
  ASSERT_TRUE(journey.waitFor("Import the records now?"));
  journey.press("Enter");
}

// The counts that a notice on the screen gives, "12 persons + 3 marriages"; "" when none.
std::string countsShown(const Journey& journey) {
  for (int row = 1; row <= 25; ++row)
    if (const std::string line = journey.row(row); line.find(" persons + ") != std::string::npos) {
      const std::size_t from = line.find_first_of("0123456789");
      const std::size_t end = line.find("marriage", from);
      return line.substr(from, end + std::string_view("marriage").size() - from +
                                   (line.compare(end, 9, "marriages") == 0 ? 1 : 0));
    }
  return {};
}

// What the next start said of the example: the counts of its notice, "" when it gave none.
std::string countsAtTheNextStart(const fs::path& home) {
  Journey again(englishStart(), home);
  std::string counts;
  const auto shows = [&](std::string_view text) { return again.screen().find(text) != std::string::npos; };
  for (int answered = 0; answered < 4; ++answered) {
    EXPECT_TRUE(again.waitUntil([&] { return onTheMainMenu(again) || shows("Press a key"); },
                                "the next start", std::chrono::seconds(60)));
    if (onTheMainMenu(again)) break;
    if (shows("It stopped while it was filling this existing genealogy:")) {
      EXPECT_NE(again.screen().find(kExample), std::string::npos) << again.screen();
      counts = countsShown(again);
    }
    again.press("Enter");
    (void)again.waitUntil([&] { return onTheMainMenu(again) || !shows("Press a key"); }, "the notice to go");
  }
  EXPECT_TRUE(leaveDecliningBackup(again));
  return counts;
}

struct MergeStep {
  const char* what;
  const char* file;  // of the example
  const char* calls;
  const char* fault;
  int when;
  int fewestPersons, mostPersons;  // what the example can hold afterwards
};

constexpr int kAll = kExamplePersons + 3 * kCouples;

// The mark is written and held before the first record, the records go into the data files, and
// the mark goes once the last is in.
constexpr MergeStep kSteps[] = {
    {"killed with the mark in place", "EXAMPLE.NEW", "open,openat", "signal=SIGKILL", 1, kExamplePersons,
     kExamplePersons},
    {"killed at the first record written", "EXAMPLE.PER", "write,pwrite64", "signal=SIGKILL", 1,
     kExamplePersons, kAll - 1},
    {"killed amid the persons", "EXAMPLE.PER", "write,pwrite64", "signal=SIGKILL", 40, kExamplePersons + 1,
     kAll - 1},
    {"killed amid the marriages", "EXAMPLE.REL", "write,pwrite64", "signal=SIGKILL", 5, kExamplePersons,
     kAll},
    {"killed as the mark goes", "EXAMPLE.NEW", "unlink,unlinkat", "signal=SIGKILL", 1, kAll, kAll},
    {"the persons' file full", "EXAMPLE.PER", "write,pwrite64", "error=ENOSPC", 40, kExamplePersons + 1,
     kAll - 1},
    {"the marriages' file full", "EXAMPLE.REL", "write,pwrite64", "error=ENOSPC", 5, kExamplePersons, kAll},
};

TEST(MergeBrokenOff, AtEachStepTheUserIsToldWhatTheGenealogyHolds) {
  for (const MergeStep& step : kSteps) {
    SCOPED_TRACE(step.what);
    Journey first(englishStart());
    ASSERT_TRUE(first.waitUntil([&] { return onTheMainMenu(first); }, "the main menu"));
    ASSERT_TRUE(leaveDecliningBackup(first));
    ASSERT_NO_FATAL_FAILURE(makeBulkGenealogy(first.home()));
    const auto source = bulkFiles(first.home());
    const fs::path data = first.home() / "TOLBRIX" / "GB" / "DATA";
    const bool killed = std::string_view(step.fault).starts_with("signal");
    std::string told;  // the counts that the program gave of the example
    {
      Journey journey(withFaultAt(englishStart(), data / step.file, step.calls, step.fault, step.when),
                      first.home());
      ASSERT_TRUE(journey.waitUntil([&] { return onTheMainMenu(journey); }, "the main menu"));
      ASSERT_NO_FATAL_FAILURE(importBulk(journey));
      if (killed) {
        ASSERT_TRUE(journey.waitForExit(std::chrono::seconds(60)));
      } else {
        ASSERT_TRUE(journey.waitFor("The records could not all be copied", std::chrono::seconds(60)));
        EXPECT_TRUE(journey.waitFor("holds only part of what was being copied")) << journey.screen();
        // The genealogy is put in order there and then, so that opening it again finds nothing amiss.
        EXPECT_TRUE(journey.waitFor("It has been put in order; all it holds now is:")) << journey.screen();
        told = countsShown(journey);
        journey.press("Enter");
        const auto rebuildNotice = [&] {
          return journey.screen().find("An index file does not fit") != std::string::npos;
        };
        ASSERT_TRUE(
            journey.waitUntil([&] { return onTheMainMenu(journey) || rebuildNotice(); }, "the main menu"));
        EXPECT_FALSE(rebuildNotice()) << journey.screen();
        ASSERT_TRUE(leaveDecliningBackup(journey));
      }
    }
    const std::string atTheNextStart = countsAtTheNextStart(first.home());
    if (killed) told = atTheNextStart;
    EXPECT_TRUE(killed || atTheNextStart.empty()) << "told again at the next start: " << atTheNextStart;
    const GenealogyState example = checkGenealogy(first.home(), kExample);
    EXPECT_TRUE(example.opened && example.problems.empty()) << describe(example);
    EXPECT_GE(example.persons, step.fewestPersons);
    EXPECT_LE(example.persons, step.mostPersons);
    EXPECT_EQ(told, std::to_string(example.persons) + " persons + " + std::to_string(example.relations) +
                        " marriages")
        << "what the program said against what the files hold";
    EXPECT_FALSE(fs::exists(data / "EXAMPLE.NEW"));
    EXPECT_EQ(bulkFiles(first.home()), source);
  }
}

std::map<std::string, std::string> exampleFiles(const fs::path& home) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(home / "TOLBRIX" / "GB" / "DATA"))
    if (entry.path().stem() == "EXAMPLE") files[entry.path().filename().string()] = bytesOf(entry.path());
  return files;
}

TEST(GenealogyOpenElsewhere, IsRefusedByAnImportThatWouldEmptyItAndKeepsEveryFile) {
  Journey holder(englishStart());
  ASSERT_TRUE(holder.waitUntil([&] { return onTheMainMenu(holder); }, "the main menu of the first program"));
  ASSERT_NO_FATAL_FAILURE(makeBulkGenealogy(holder.home()));
  const fs::path input = holder.home() / "SMALL.GED";
  std::ofstream(input, std::ios::binary) << "0 HEAD\r\n1 GEDC\r\n2 VERS 5.5.1\r\n1 CHAR UTF-8\r\n"
                                            "0 @I1@ INDI\r\n1 NAME Jan /Smal/\r\n1 SEX M\r\n0 TRLR\r\n";
  const auto before = exampleFiles(holder.home());

  Journey::Start start = englishStart();
  start.arguments.push_back("/FILE=" + kBulk);
  Journey importer(start, holder.home());
  ASSERT_TRUE(
      importer.waitUntil([&] { return onTheMainMenu(importer); }, "the main menu of the second program"));
  ASSERT_NO_FATAL_FAILURE(chooseGedcomImportIntoExample(importer, "C:\\SMALL.GED"));
  importer.press("Enter");
  ASSERT_TRUE(importer.waitFor("Another program has this genealogy open:")) << importer.screen();
  EXPECT_NE(importer.screen().find("Nothing has been changed."), std::string::npos) << importer.screen();
  importer.press("Enter");
  const auto shows = [&](std::string_view text) { return importer.screen().find(text) != std::string::npos; };
  ASSERT_TRUE(
      importer.waitUntil([&] { return onTheMainMenu(importer) || shows("not whole"); }, "the main menu"));
  EXPECT_TRUE(onTheMainMenu(importer)) << importer.screen();
  EXPECT_EQ(exampleFiles(holder.home()), before);
  ASSERT_TRUE(leaveDecliningBackup(importer));
  ASSERT_TRUE(leaveDecliningBackup(holder));
  EXPECT_EQ(checkGenealogy(holder.home(), kExample).persons, kExamplePersons);
}

}  // namespace
}  // namespace tolbrix::testing
