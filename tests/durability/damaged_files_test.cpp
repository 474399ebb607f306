// A genealogy whose files were broken while the program was away: a data file emptied, cut in
// the middle of a record or grown by a part-record, a memo file cut short or missing. The next
// start says which file lost what, changes nothing until the user chooses, and opened as it is
// keeps every whole record and sets each part-record aside.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "durability/durability_steps.h"
#include "support/file_bytes.h"

namespace tolbrix::testing {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kNotWhole = "Some files of this genealogy are not whole:";
constexpr std::string_view kNoDataLost = "no data is lost";

fs::path dataOf(const fs::path& home) {
  return home / "TOLBRIX" / "GB" / "DATA";
}

// A fresh installation, laid out by a first start that is left again.
fs::path laidOut(Journey& first) {
  EXPECT_TRUE(first.waitUntil([&] { return onTheMainMenu(first); }, "the main menu"));
  EXPECT_TRUE(leaveDecliningBackup(first));
  return first.home();
}

void cutTo(const fs::path& file, std::uintmax_t size) {
  fs::resize_file(file, size);
}

void append(const fs::path& file, std::size_t bytes) {
  std::ofstream(file, std::ios::binary | std::ios::app) << std::string(bytes, 'x');
}

bool shows(const Journey& journey, std::string_view text) {
  return journey.screen().find(text) != std::string::npos;
}

// A read-only start in the installation, past the logo that it shows until a key, up to text.
::testing::AssertionResult startedReadOnlyUpTo(Journey& journey, std::string_view text) {
  auto started =
      journey.waitUntil([&] { return shows(journey, text) || shows(journey, "one moment"); }, "the start");
  if (!started) return started;
  if (!shows(journey, text)) journey.press("Enter");
  return journey.waitFor(text);
}

Journey::Start readOnlyStart() {
  return {installedCommand(), {"/PATH=GB", "/NOLOGO", "/RO"}, {}, 25, 80};
}

struct Damage {
  const char* what;
  std::function<void(const fs::path& data)> breakFiles;
  std::vector<std::string> told;  // lines the window must show
};

// The example's files: 59 persons of 593 bytes, 24 marriages, notes in 29 blocks.
std::vector<Damage> damages() {
  return {
      {"marriages emptied",
       [](const fs::path& d) { cutTo(d / "EXAMPLE.REL", 0); },
       {"EXAMPLE.REL holds 0 of the 24 records that its index lists.",
        "A backup made before the damage can bring them back."}},
      {"persons cut in a record",
       [](const fs::path& d) { cutTo(d / "EXAMPLE.PER", 4000); },
       {"EXAMPLE.PER holds 6 of the 59 records that its index lists.",
        "EXAMPLE.PER: 6 whole records, then 442 bytes of one cut short."}},
      {"part-record added",
       [](const fs::path& d) { append(d / "EXAMPLE.PER", 69); },
       {"EXAMPLE.PER: 59 whole records, then 69 bytes of one cut short."}},
      {"memo file cut",
       [](const fs::path& d) { cutTo(d / "EXAMPLE.MEM", 100); },
       {"EXAMPLE.MEM is cut short; these notes lost their end or are gone:",
        "persons: 1, 7, 9, 17, 18, 45, 50", "marriages: 5, 12"}},
      {"memo file cut at a block's edge",
       [](const fs::path& d) { cutTo(d / "EXAMPLE.MEM", 96); },
       {"EXAMPLE.MEM is cut short; these notes lost their end or are gone:",
        "persons: 1, 7, 9, 17, 18, 45, 50", "marriages: 5, 12"}},
      {"memo file emptied",
       [](const fs::path& d) { cutTo(d / "EXAMPLE.MEM", 0); },
       {"EXAMPLE.MEM is cut short; these notes lost their end or are gone:",
        "persons: 1, 7, 9, 17, 18, 45, 50", "marriages: 5, 12"}},
      {"memo file missing",
       [](const fs::path& d) { fs::remove(d / "EXAMPLE.MEM"); },
       {"EXAMPLE.MEM is missing: every note of this genealogy is gone."}},
      {"marriages missing with their index",
       [](const fs::path& d) {
         fs::remove(d / "EXAMPLE.REL");
         fs::remove(d / "EXAMPLE.IXR");
       },
       {"EXAMPLE.REL is missing, with every record that it held."}},
  };
}

// Starts on the damaged genealogy and waits for the window that tells of it.
::testing::AssertionResult toldOf(Journey& journey, const Damage& damage) {
  if (auto window = journey.waitFor(kNotWhole); !window) return window;
  for (const std::string& line : damage.told)
    if (!shows(journey, line))
      return ::testing::AssertionFailure() << "not told: " << line << "\n" << journey.screen();
  if (shows(journey, kNoDataLost)) return ::testing::AssertionFailure() << journey.screen();
  return ::testing::AssertionSuccess();
}

TEST(DamagedFiles, AreToldAndLeftAsTheyAreWhenTheGenealogyStaysClosed) {
  Journey first(englishStart());
  const fs::path home = laidOut(first);
  const fs::path data = dataOf(home);
  const fs::path kept = home / "KEPT";
  fs::copy(data, kept);
  for (const Damage& damage : damages()) {
    SCOPED_TRACE(damage.what);
    fs::remove_all(data);
    fs::copy(kept, data);
    damage.breakFiles(data);
    const auto before = filesWithHashes(data);
    Journey journey(englishStart(), home);
    ASSERT_TRUE(toldOf(journey, damage));
    journey.press("Esc");
    ASSERT_TRUE(journey.waitUntil([&] { return onTheMainMenu(journey); }, "the main menu, nothing open"));
    EXPECT_TRUE(shows(journey, "Genealogy   : -")) << journey.screen();
    ASSERT_TRUE(leaveDecliningBackup(journey));
    EXPECT_EQ(filesWithHashes(data), before);
  }
}

TEST(DamagedFiles, OpenedAsTheyAreKeepEveryWholeRecordAndSetThePartRecordAside) {
  Journey first(englishStart());
  const fs::path home = laidOut(first);
  const fs::path data = dataOf(home);
  const std::string persons = bytesOf(data / "EXAMPLE.PER");
  const std::string notes = bytesOf(data / "EXAMPLE.MEM");
  // The whole blocks left of the example's notes, then empty blocks up to block 25, where the
  // last note that a record names starts: no note written later joins one that was cut.
  const auto endedAfter = [&notes](std::size_t blocks) {
    std::string endBlock("\0\0\0\0\x1b\x1a", 6);
    endBlock.resize(32, '\0');
    std::string ended = notes.substr(0, 32 * blocks);
    for (std::size_t block = blocks + 1; block <= 25; ++block) ended += endBlock;
    return ended;
  };
  const struct {
    Damage damage;
    const char* contents;
    const char* aside;      // the file the part went to, "" for none
    std::string partBytes;  // what it holds
    fs::path file;          // the file cut back
    std::string whole;      // what that file holds afterwards
  } cases[] = {
      {damages()[0], "59 persons + 0 marriages", "", "", data / "EXAMPLE.PER", persons},
      {damages()[1], "6 persons + 24 marriages", "EXAMPLE.P00", persons.substr(6 * 593, 442),
       data / "EXAMPLE.PER", persons.substr(0, 6 * 593)},
      {damages()[2], "59 persons + 24 marriages", "EXAMPLE.P00", std::string(69, 'x'), data / "EXAMPLE.PER",
       persons},
      {damages()[3], "59 persons + 24 marriages", "EXAMPLE.M00", notes.substr(96, 4), data / "EXAMPLE.MEM",
       endedAfter(3)},
      {damages()[4], "59 persons + 24 marriages", "", "", data / "EXAMPLE.MEM", endedAfter(3)},
      {damages()[5], "59 persons + 24 marriages", "", "", data / "EXAMPLE.MEM", endedAfter(0)},
  };
  const fs::path kept = home / "KEPT";
  fs::copy(data, kept);
  for (const auto& [damage, contents, aside, partBytes, file, whole] : cases) {
    SCOPED_TRACE(damage.what);
    fs::remove_all(data);
    fs::copy(kept, data);
    damage.breakFiles(data);
    Journey journey(englishStart(), home);
    ASSERT_TRUE(toldOf(journey, damage));
    journey.press("Enter");
    // The main menu is drawn before the box of the open genealogy below it.
    ASSERT_TRUE(journey.waitUntil(
        [&] { return (onTheMainMenu(journey) && shows(journey, contents)) || shows(journey, "index file"); },
        "the main menu with what the genealogy holds"));
    EXPECT_TRUE(onTheMainMenu(journey)) << "told once is enough:\n" << journey.screen();
    EXPECT_TRUE(shows(journey, contents)) << journey.screen();
    ASSERT_TRUE(leaveDecliningBackup(journey));
    EXPECT_EQ(bytesOf(file), whole);
    if (*aside) {
      EXPECT_EQ(bytesOf(data / aside), partBytes);
    }
  }
}

TEST(DamagedFiles, ReadOnlyTheyAreOpenedWithoutAChange) {
  Journey first(englishStart());
  const fs::path home = laidOut(first);
  const fs::path data = dataOf(home);
  const Damage damage = damages()[1];
  damage.breakFiles(data);
  const auto before = filesWithHashes(data);
  Journey journey(readOnlyStart(), home);
  ASSERT_TRUE(startedReadOnlyUpTo(journey, kNotWhole));
  ASSERT_TRUE(toldOf(journey, damage));
  EXPECT_TRUE(shows(journey, "Enter opens it read-only, changing nothing;")) << journey.screen();
  journey.press("Enter");
  ASSERT_TRUE(journey.waitUntil([&] { return onTheMainMenu(journey); }, "the main menu"));
  EXPECT_TRUE(shows(journey, "6 persons + 24 marriages")) << journey.screen();
  ASSERT_TRUE(leaveDecliningBackup(journey));
  EXPECT_EQ(filesWithHashes(data), before);
}

// An index file one pair short of its records lost nothing: read-write it is rebuilt with the
// words that say so; read-only the notice says that nothing is rebuilt, and nothing else.
TEST(DamagedFiles, AnIndexFileShortOfItsRecordsIsRebuiltOnlyWhereItMayBe) {
  Journey first(englishStart());
  const fs::path home = laidOut(first);
  const fs::path data = dataOf(home);
  const auto pairs = fs::file_size(data / "EXAMPLE.IXP");
  cutTo(data / "EXAMPLE.IXP", pairs - 8);
  const auto before = filesWithHashes(data);
  {
    Journey readOnly(readOnlyStart(), home);
    ASSERT_TRUE(startedReadOnlyUpTo(readOnly, "An index file does not fit"));
    EXPECT_TRUE(shows(readOnly, "Open read-only, the program leaves the index files as they are;"))
        << readOnly.screen();
    for (const std::string_view untrue : {kNoDataLost, std::string_view("are rebuilt from the records")})
      EXPECT_FALSE(shows(readOnly, untrue)) << readOnly.screen();
    readOnly.press("Enter");
    ASSERT_TRUE(readOnly.waitUntil([&] { return onTheMainMenu(readOnly); }, "the main menu"));
    ASSERT_TRUE(leaveDecliningBackup(readOnly));
  }
  EXPECT_EQ(filesWithHashes(data), before);
  Journey writing(englishStart(), home);
  ASSERT_TRUE(writing.waitFor("An index file does not fit"));
  EXPECT_TRUE(shows(writing, kNoDataLost)) << writing.screen();
  writing.press("Enter");
  ASSERT_TRUE(writing.waitUntil([&] { return onTheMainMenu(writing); }, "the main menu"));
  EXPECT_TRUE(shows(writing, "59 persons + 24 marriages")) << writing.screen();
  ASSERT_TRUE(leaveDecliningBackup(writing));
  EXPECT_EQ(fs::file_size(data / "EXAMPLE.IXP"), pairs);
}

// A definition that does not fit the records is refused, and refusing writes nothing: neither a
// new reference nor the old definition kept aside.
TEST(DamagedFiles, AChosenDefinitionThatDoesNotFitChangesNoFile) {
  Journey first(englishStart());
  const fs::path home = laidOut(first);
  const fs::path data = dataOf(home);
  std::ofstream(data / "EXAMPLE.DEF", std::ios::binary) << "\\0\r\nBASIC.DEF\r\n";
  const auto before = filesWithHashes(data);
  Journey journey(englishStart(), home);
  ASSERT_TRUE(journey.waitFor("The records do not fit the definition"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("BASIC.DEF"));
  journey.press("Down");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("This definition does not fit the records either; nothing changed:"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("BASIC.DEF"));
  journey.press("Esc");
  ASSERT_TRUE(journey.waitUntil([&] { return onTheMainMenu(journey); }, "the main menu, nothing open"));
  ASSERT_TRUE(leaveDecliningBackup(journey));
  EXPECT_EQ(filesWithHashes(data), before);
}

// A shared definition overwritten with noise is named as the file that cannot be read, before a
// definition is asked for; the whole data files are not blamed and nothing changes.
TEST(DamagedFiles, AnUnreadableDefinitionIsNamedAndTheDataFilesAreNotBlamed) {
  Journey first(englishStart());
  const fs::path home = laidOut(first);
  const fs::path data = dataOf(home);
  std::ofstream(data / "EXAMPLE.DEF", std::ios::binary) << "\\0\r\nSTANDARD.DEF\r\n";
  std::string noise;
  for (unsigned byte = 0; noise.size() < 200; byte = (byte * 73 + 41) % 256) noise += static_cast<char>(byte);
  std::ofstream(home / "TOLBRIX" / "GB" / "STANDARD.DEF", std::ios::binary) << noise;
  const auto before = filesWithHashes(data);
  Journey journey(englishStart(), home);
  ASSERT_TRUE(journey.waitFor("This definition cannot be read; next, choose another one:"));
  EXPECT_TRUE(shows(journey, "C:\\TOLBRIX\\GB\\STANDARD.DEF")) << journey.screen();
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Choose the definition for"));
  journey.press("Esc");
  ASSERT_TRUE(journey.waitUntil([&] { return onTheMainMenu(journey); }, "the main menu, nothing open"));
  ASSERT_TRUE(leaveDecliningBackup(journey));
  EXPECT_EQ(filesWithHashes(data), before);
}

}  // namespace
}  // namespace tolbrix::testing
