// The program killed while it converts a genealogy of the older definition to the standard one:
// the genealogy opens at the next start, in its old form or its new one, with every person.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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
      ASSERT_TRUE(journey.waitUntil([&] { return onTheMainMenu(journey); }, "the main menu"));
      ASSERT_TRUE(pressThrough(journey, {{"u", "Transfer between genealogies"},
                                         {"t", "Take over another installation"},
                                         {"c", "is converted to STANDARD.DEF."}}));
      ASSERT_TRUE(journey.waitFor("Make a backup first?"));
      journey.press("n");
      journey.press("Enter");
      ASSERT_TRUE(journey.waitFor("Convert without a backup?"));
      journey.press("Enter");
      killAfterAWhile(journey, random, std::chrono::milliseconds(1000));
    }
    ASSERT_NO_FATAL_FAILURE(startsAgain(first.home()));
    const GenealogyState old = checkGenealogy(first.home(), kOld);
    EXPECT_TRUE(old.opened && old.problems.empty()) << describe(old);
    EXPECT_EQ(old.persons, kPersons) << describe(old);
  }
}

}  // namespace
}  // namespace tolbrix::testing
