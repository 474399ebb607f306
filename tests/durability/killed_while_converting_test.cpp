// The program killed while it converts a genealogy of the older definition to the standard one,
// at a moment chosen at random and at each step of the conversion, and the conversion's writes
// failing at each step: the genealogy opens at the next start, in its old form or its new one,
// with every person, the user is told which, and every other file of its name stays as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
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
#include "support/menu_steps.h"

namespace tolbrix::testing {
namespace {

namespace fs = std::filesystem;

const std::string kOld = "C:\\TOLBRIX\\GB\\DATA\\OLD";
constexpr int kPersons = 4000;

void put(const std::string& field, const std::string& value) {
  ASSERT_TRUE(engine::VeldInhoudPut(engine::kPersons, engine::VeldNummer(field), value).ok()) << field;
}

// A genealogy on the older definition whose persons are each the child of the one before.
void makeOlderGenealogy(const fs::path& home) {
  std::ofstream(home / "TOLBRIX" / "GB" / "DATA" / "OLD.DEF", std::ios::binary)
      << "\\0\r\nC:\\TOLBRIX\\GB\\BASIC.DEF\r\n";
  platform::Drives::instance().set(platform::Drive{'C', home, false, 0, 0});
  base::TEMPPATH = "C:\\TOLBRIX\\TEMP\\";
  engine::CURRENT_GENEALOGY = engine::Genealogy{};
  engine::useFieldAccess();
  std::string definition = kOld + ".DEF";
  engine::LeesDefinitieFile(definition);
  ASSERT_FALSE(definition.empty());
  ASSERT_EQ(engine::TabelOpenen(kOld, 0, 0), engine::kTablesOpen);
  for (int record = 1; record <= kPersons; ++record) {
    engine::RecordNieuw(engine::kPersons);
    put("GivenNames", "Jan");
    put("Surname", "OLD" + std::to_string(record % 10));
    put("Sex", "M");
    put("Father", std::to_string(record - 1));
    ASSERT_TRUE(engine::RecordSchrijf(engine::kPersons, record));
  }
  engine::TabelSluiten(0);
  engine::FILESOPEN = engine::kTableNotOpened;
  engine::CURRENT_GENEALOGY = engine::Genealogy{};
  // The genealogy changed after its last backup, which its definition file's time marks.
  const fs::path file = home / "TOLBRIX" / "GB" / "DATA" / "OLD.DEF";
  fs::last_write_time(file, fs::last_write_time(file) - std::chrono::hours(1));
}

// From the main menu up to the conversion's start, with no backup made first.
void convertWithoutBackup(Journey& journey) {
  ASSERT_TRUE(journey.waitUntil([&] { return onTheMainMenu(journey); }, "the main menu"));
  ASSERT_TRUE(pressThrough(journey, {{"u", "Transfer between genealogies"},
                                     {"t", "Take over another installation"},
                                     {"c", "is converted to STANDARD.DEF."}}));
  ASSERT_TRUE(journey.waitFor("Make a backup first?"));
  journey.press("n");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Convert without a backup?"));
  journey.press("Enter");
}

TEST(KilledWhileConverting, OpensAgainInTheOldFormOrTheNewWithEveryPerson) {
  for (const std::uint32_t seed : durabilitySeeds()) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    Journey first(englishStart());
    ASSERT_TRUE(first.waitUntil([&] { return onTheMainMenu(first); }, "the main menu"));
    ASSERT_TRUE(leaveDecliningBackup(first));
    ASSERT_NO_FATAL_FAILURE(makeOlderGenealogy(first.home()));

    Journey::Start start = englishStart();
    start.arguments.push_back("/FILE=" + kOld);
    {
      Journey journey(start, first.home());
      ASSERT_NO_FATAL_FAILURE(convertWithoutBackup(journey));
      killAfterAWhile(journey, random, std::chrono::milliseconds(1000));
    }
    ASSERT_NO_FATAL_FAILURE(startsAgain(first.home()));
    const GenealogyState old = checkGenealogy(first.home(), kOld);
    EXPECT_TRUE(old.opened && old.problems.empty()) << describe(old);
    EXPECT_EQ(old.persons, kPersons) << describe(old);
  }
}

const fs::path kData = fs::path("TOLBRIX") / "GB" / "DATA";
// Files of the genealogy's name that are no data of it: the user's, whatever the conversion does.
constexpr const char* kCompanions[] = {"OLD.DOC", "OLD.TXT", "OLD.INF", "OLD.LST", "OLD.REM"};

std::map<std::string, std::string> filesOf(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file()) {
      std::ifstream in(entry.path(), std::ios::binary);
      files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
  return files;
}

enum class Form { Old, New, Either };

// A step of the conversion, told by the call that starts it: a rename or deletion of one file.
struct ConversionStep {
  const char* what;
  const char* file;  // in the folder of the genealogies
  const char* calls;
  const char* fault;
  int when;   // the how-manieth such call on that file
  Form form;  // what the genealogy is after the next start
};

constexpr const char* kRenames = "rename,renameat,renameat2";
constexpr const char* kDeletions = "unlink,unlinkat";
constexpr const char* kOpenings = "open,openat";
constexpr const char* kKill = "signal=SIGKILL";

// The mark is written three times (the copy begins, the replacement begins, the old files go),
// each time renamed into place and then held open, which is where the kill comes; the old data
// go aside one by one, the new take their names, and then the old are deleted. A call that
// renames another file into place cannot be told apart by the file it renames, so failed writes
// are tried on the genealogy's own files.
constexpr ConversionStep kKills[] = {
    {"mark of the copy", "OLD.CNV", kOpenings, kKill, 1, Form::Old},
    {"mark of the replacement", "OLD.CNV", kOpenings, kKill, 2, Form::Old},
    {"first old file aside", "OLD.IXI", kRenames, kKill, 1, Form::Old},
    {"old persons aside", "OLD.PER", kRenames, kKill, 1, Form::Old},
    {"old definition aside", "OLD.DEF", kRenames, kKill, 1, Form::Either},
    {"new persons in", "OLD.PER", kRenames, kKill, 2, Form::New},
    {"new definition in", "OLD.DEF", kRenames, kKill, 2, Form::New},
    {"mark of the clearing", "OLD.CNV", kOpenings, kKill, 3, Form::New},
    {"old persons deleted", "OLD{OLD}.PER", kDeletions, kKill, 1, Form::New},
};
constexpr ConversionStep kFailedWrites[] = {
    {"old marriages not set aside", "OLD.REL", kRenames, "error=EIO", 1, Form::Old},
    {"new marriages not brought in", "OLD.REL", kRenames, "error=EIO", 2, Form::Old},
    {"old memos not deleted", "OLD{OLD}.MEM", kDeletions, "error=EIO", 1, Form::New},
};

// What the next start said of the conversion, and whether the genealogy is in its new form.
struct AfterTheStep {
  std::string notice;  // the line that says which form the genealogy is in; "" when none
  bool converted = false;
};

// The next start up to the main menu and out again, answering every notice on the way.
std::string noticeOfTheNextStart(const fs::path& home) {
  Journey again(englishStart(), home);
  std::string notice;
  const auto shows = [&](std::string_view text) { return again.screen().find(text) != std::string::npos; };
  for (int answered = 0; answered < 4 && !onTheMainMenu(again); ++answered) {
    EXPECT_TRUE(again.waitUntil([&] { return onTheMainMenu(again) || shows("Press a key"); },
                                "the next start", std::chrono::seconds(60)));
    if (onTheMainMenu(again)) break;
    if (shows("A conversion to another definition was broken off")) {
      EXPECT_NE(again.screen().find(kOld), std::string::npos) << again.screen();
      notice = shows("as it was before the conversion") ? "undone"
               : shows("now complete")                  ? "completed"
                                                        : "?";
      EXPECT_NE(again.screen().find(std::to_string(kPersons) + " persons"), std::string::npos)
          << again.screen();
    }
    again.press("Enter");
    (void)again.waitUntil([&] { return onTheMainMenu(again) || !shows("Press a key"); }, "the notice to go");
  }
  EXPECT_TRUE(leaveDecliningBackup(again));
  return notice;
}

void runConversionStep(const ConversionStep& step, bool killed) {
  SCOPED_TRACE(step.what);
  Journey first(englishStart());
  ASSERT_TRUE(first.waitUntil([&] { return onTheMainMenu(first); }, "the main menu"));
  ASSERT_TRUE(leaveDecliningBackup(first));
  ASSERT_NO_FATAL_FAILURE(makeOlderGenealogy(first.home()));
  const fs::path data = first.home() / kData;
  for (const char* companion : kCompanions) std::ofstream(data / companion) << "the user's own " << companion;
  std::ofstream(first.home() / "TOLBRIX" / "GB" / "TOLBRIX.CAT", std::ios::app | std::ios::binary)
      << "DATA\\OLD,An older genealogy\r\n";
  const auto before = filesOf(data);

  Journey::Start start = englishStart();
  start.arguments.push_back("/FILE=" + kOld);
  {
    Journey journey(withFaultAt(start, data / step.file, step.calls, step.fault, step.when), first.home());
    ASSERT_NO_FATAL_FAILURE(convertWithoutBackup(journey));
    if (killed) {
      ASSERT_TRUE(journey.waitForExit(std::chrono::seconds(60)));
    } else {
      const auto said = [&](std::string_view text) {
        return journey.screen().find(text) != std::string::npos;
      };
      ASSERT_TRUE(
          journey.waitUntil([&] { return said("has been converted") || said("has not been converted"); },
                            "the end of the conversion", std::chrono::seconds(60)));
      EXPECT_EQ(said("has been converted"), step.form == Form::New) << journey.screen();
      journey.press("Enter");
      ASSERT_TRUE(journey.waitUntil([&] { return onTheMainMenu(journey); }, "the main menu"));
      ASSERT_TRUE(leaveDecliningBackup(journey));
    }
  }
  const std::string notice = noticeOfTheNextStart(first.home());
  const auto after = filesOf(data);
  const bool converted =
      after.count("OLD.DEF") && after.at("OLD.DEF").find("STANDARD.DEF") != std::string::npos;
  if (step.form != Form::Either) {
    EXPECT_EQ(converted, step.form == Form::New);
  }
  // Every kill comes after the first mark is in place, so the next start has to say what it did.
  if (killed) {
    EXPECT_EQ(notice, converted ? "completed" : "undone");
  }
  if (!killed && !converted) {
    EXPECT_EQ(notice, "");
  }

  const GenealogyState old = checkGenealogy(first.home(), kOld);
  EXPECT_TRUE(old.opened && old.problems.empty()) << describe(old);
  EXPECT_EQ(old.persons, kPersons) << describe(old);
  for (const char* companion : kCompanions) EXPECT_EQ(after.at(companion), before.at(companion)) << companion;
  for (const auto& [name, bytes] : after) {
    EXPECT_TRUE(name.find('{') == std::string::npos && !name.ends_with(".CNV") && !name.starts_with("."))
        << name << " left behind";
    const bool records =
        name.ends_with(".PER") || name.ends_with(".REL") || name.ends_with(".MEM") || name.ends_with(".DEF");
    if (!converted && records && before.count(name)) {
      EXPECT_EQ(bytes, before.at(name)) << name;
    }
  }
}

TEST(KilledWhileConverting, AtEachStepIsFinishedOrUndoneAndNamedAtTheNextStart) {
  for (const ConversionStep& step : kKills) runConversionStep(step, true);
}

TEST(ConversionWriteFails, AtEachStepLeavesTheGenealogyWholeInOneFormAndSaysWhich) {
  for (const ConversionStep& step : kFailedWrites) runConversionStep(step, false);
}

}  // namespace
}  // namespace tolbrix::testing
