// Whole exports of a small genealogy made on the shipped standard definition: the header, the
// persons and families with their links both ways, privacy, the character sets, and the ending
// of a run that cannot write its file.
#include "gedcom/export/export_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "base/io/file_numbers.h"
#include "base/io/folders.h"
#include "base/io/settings.h"
#include "base/io/texts.h"
#include "base/text/code_page.h"
#include "engine/definition/definition_reader.h"
#include "engine/fields/display_state.h"
#include "engine/fields/field_access.h"
#include "engine/fields/privacy.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "engine/sortindex/sort_index.h"
#include "engine/tables/table_files.h"
#include "platform/files/drive_path.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"
#include "texts/tqgedcom.h"

namespace tolbrix::gedcom {
namespace {

using engine::kPersons;
using engine::kRelations;
using engine::RecordNumber;

const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                               "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// DD-MM-YYYY as a GEDCOM date, enough for the dates of these tests.
std::optional<std::string> simpleDate(std::string_view stored) {
  static const std::regex date(R"((\d\d)-(\d\d)-(\d{4}))");
  std::cmatch m;
  const std::string text(stored);
  if (!std::regex_match(text.c_str(), m, date)) return std::nullopt;
  return std::to_string(std::stoi(m[1])) + " " + kMonths[std::stoi(m[2]) - 1] + " " + m[3].str();
}

struct Recorder : ExportObserver {
  std::vector<std::string> message;
  int stopAtPerson = 0;
  int asked = 0;
  bool stopRequested() override { return stopAtPerson > 0 && ++asked >= stopAtPerson; }
  void failed(const std::vector<std::string>& lines) override { message = lines; }
};

class GedcomExportTest : public ::testing::Test {
 protected:
  GedcomExportTest() {
    platform::Drives::instance().set(platform::Drive{'T', folder.path(), false, 0, 0});
    base::RUNPATH = base::LOCALPATH = base::CATPATH = "T:\\";
    base::TEMPPATH = "T:\\TEMP\\";
    std::filesystem::create_directory(folder / "TEMP");
    const auto shipped = testing::shippedTree();
    std::filesystem::copy_file(shipped / "GB" / "STANDARD.DEF", folder / "FAM.DEF");
    std::filesystem::copy_file(shipped / "GB" / "TQGEDCOM.TXT", folder / "TQGEDCOM.TXT");
    std::filesystem::copy_file(shipped / "GB" / "TQRUN.TXT", folder / "TQRUN.TXT");
    base::ProgTekstenLaden("T:\\TQRUN.TXT", base::kIntoFirstStore);
    base::ProgTekstenLaden("T:\\TQGEDCOM.TXT", base::kIntoSecondStore);
    engine::DATUMVANDAAG = 20250601;
    base::PRIVACYLEEFTIJD = 100;
    base::PRIVACYTEKST = "[Privacy]";
    engine::useFieldAccess();
    std::string definition = "T:\\FAM.DEF";
    engine::LeesDefinitieFile(definition);
    EXPECT_FALSE(definition.empty());
    EXPECT_EQ(engine::TabelOpenen("T:\\FAM", 0, 0), engine::kTablesOpen);
  }
  ~GedcomExportTest() override {
    engine::TabelSluiten(0);
    engine::CURRENT_GENEALOGY = engine::Genealogy{};
    engine::PRIVACYGRENS = engine::kPrivacyShowAll;
    platform::Drives::instance().reload();
  }

  static int field(const char* name) { return std::abs(engine::VeldNummer(name)); }

  void person(RecordNumber n, const std::map<std::string, std::string>& values) {
    engine::RecordNieuw(kPersons);
    for (const auto& [name, value] : values)
      ASSERT_TRUE(engine::VeldInhoudPut(kPersons, field(name.c_str()), value, engine::kWriteMemoText).ok())
          << name;
    ASSERT_TRUE(engine::RecordSchrijf(kPersons, n));
  }
  void marriage(RecordNumber n, const std::map<std::string, std::string>& values) {
    engine::RecordNieuw(kRelations);
    for (const auto& [name, value] : values)
      ASSERT_TRUE(engine::VeldInhoudPut(kRelations, field(name.c_str()), value, engine::kWriteMemoText).ok())
          << name;
    ASSERT_TRUE(engine::RecordSchrijf(kRelations, n));
  }

  // Parents Jan and Marie (married, relation 1) with children Piet and Anna; Anna has a child
  // Kees by Henri without a relation record; Kees is alive, born 2001.
  void writeFamily() {
    person(1, {{"Surname", "de Vries"},
               {"GivenNames", "Jan"},
               {"Sex", "M"},
               {"BirthDate", "12-01-1900"},
               {"BirthPlace", "Amsterdam"},
               {"DeathDate", "03-04-1970"},
               {"Notes",
                "Sch\x81tzenk\x94nig\x1B\r"
                "a@b\x1B\x1A"}});
    person(2, {{"Surname", "Dupr\x82"},
               {"GivenNames", "Marie"},
               {"Sex", "F"},
               {"BirthDate", "!"},
               {"BirthPlace", "Li\x8Age"},
               {"DeathDate", "!"}});
    person(3, {{"Surname", "de Vries"},
               {"GivenNames", "Piet"},
               {"Sex", "M"},
               {"Father", "1"},
               {"Mother", "2"},
               {"BirthDate", "05-06-1930"},
               {"DeathDate", "01-01-2000"}});
    person(4, {{"Surname", "de Vries"},
               {"GivenNames", "Anna"},
               {"Sex", "F"},
               {"Father", "1"},
               {"Mother", "2"},
               {"BirthDate", "07-08-1932"},
               {"DeathDate", "02-02-2010"}});
    person(5, {{"Surname", "Martin"}, {"GivenNames", "Henri"}, {"Sex", "M"}, {"DeathDate", "09-09-1999"}});
    person(6, {{"Surname", "Martin"},
               {"GivenNames", "Kees"},
               {"Sex", "M"},
               {"Father", "5"},
               {"Mother", "4"},
               {"BirthDate", "01-01-2001"},
               {"BirthPlace", "Utrecht"}});
    marriage(1, {{"Husband", "1"}, {"Wife", "2"}, {"CivilDate", "01-05-1929"}, {"CivilPlace", "Gent"}});
    engine::SortIndexOpenen(kPersons, 0);
  }

  ExportChoices choices(std::string file = "T:\\OUT.GED") const {
    ExportChoices c;
    c.fileName = std::move(file);
    c.characterSetName = "ANSI";
    c.encodeLine = [](std::string_view t) { return base::OEMnaarANSI(t); };
    c.submitter = {"Ada", "Lovelace", "Main Street 1", "1234 AB", "Delft", "", "ada@example.org"};
    c.today = "01-06-2025";
    c.gedcomDate = simpleDate;
    return c;
  }

  std::vector<std::string> exportLines(const ExportChoices& c) {
    Recorder recorder;
    const ExportResult result = GedcomExport(c, recorder).run();
    EXPECT_EQ(result.outcome, ExportOutcome::Written);
    std::ifstream in(folder / "OUT.GED", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    raw = bytes.str();
    std::vector<std::string> lines;
    std::string text = raw;
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    for (std::size_t at = 0; at < text.size();) {
      const auto end = text.find("\r\n", at);
      lines.push_back(text.substr(at, end - at));
      at = end + 2;
    }
    return lines;
  }

  static std::vector<std::string> recordOf(const std::vector<std::string>& lines, const std::string& head) {
    std::vector<std::string> record;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i] != head) continue;
      record.push_back(lines[i]);
      while (++i < lines.size() && !lines[i].starts_with("0 ")) record.push_back(lines[i]);
    }
    return record;
  }

  testing::TempFolder folder;
  std::string raw;
};

TEST_F(GedcomExportTest, WritesHeaderSubmitterAndTrailer) {
  writeFamily();
  const auto lines = exportLines(choices());
  // Nothing in the header that is not so: the product has no web address to give.
  const std::vector<std::string> head(lines.begin(), lines.begin() + 13);
  EXPECT_EQ(head, (std::vector<std::string>{
                      "0 HEAD", "1 SOUR TOLBRIX", "2 VERS 3.51", "2 CORP TOLBRIX genealogy for the keyboard",
                      "1 DEST TOLBRIX", "1 DATE 1 JUN 2025", "1 SUBM @S1@", "1 FILE OUT.GED", "1 GEDC",
                      "2 VERS 5.5.1", "2 FORM LINEAGE-LINKED", "1 CHAR ANSI", "0 @S1@ SUBM"}));
  EXPECT_EQ(recordOf(lines, "0 @S1@ SUBM"),
            (std::vector<std::string>{"0 @S1@ SUBM", "1 NAME Ada Lovelace", "1 ADDR Main Street 1",
                                      "2 CONT 1234 AB Delft", "1 EMAIL ada@@example.org"}));
  EXPECT_EQ(lines.back(), "0 TRLR");
}

TEST_F(GedcomExportTest, WritesPersonsWithTheirEventsNotesAndLinks) {
  writeFamily();
  const auto lines = exportLines(choices());
  EXPECT_EQ(recordOf(lines, "0 @I1@ INDI"),
            (std::vector<std::string>{"0 @I1@ INDI", "1 NAME Jan /de Vries/", "1 SEX M", "1 RFN 1", "1 BIRT",
                                      "2 DATE 12 JAN 1900", "2 PLAC Amsterdam", "1 DEAT", "2 DATE 3 APR 1970",
                                      "1 NOTE Sch\xFCtzenk\xF6nig", "2 CONT a@@b", "1 FAMS @F1@"}));
  // A date "!" says that the event happened.
  const auto marie = recordOf(lines, "0 @I2@ INDI");
  EXPECT_EQ(marie, (std::vector<std::string>{"0 @I2@ INDI", "1 NAME Marie /Dupr\xE9/", "1 SEX F", "1 RFN 2",
                                             "1 BIRT Y", "2 PLAC Li\xE8ge", "1 DEAT Y", "1 FAMS @F1@"}));
  EXPECT_EQ(recordOf(lines, "0 @F1@ FAM"),
            (std::vector<std::string>{"0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 RFN 1", "1 MARR",
                                      "2 TYPE Civil", "2 DATE 1 MAY 1929", "2 PLAC Gent", "1 CHIL @I3@",
                                      "1 CHIL @I4@"}));
}

// A family lists its children by birth (a christening date stands in for a missing birth date),
// those born the same day by record number, and those without a date last.
TEST_F(GedcomExportTest, ListsAFamilysChildrenByBirthThenByNumber) {
  person(1, {{"Surname", "Smit"}, {"GivenNames", "Jan"}, {"Sex", "M"}});
  person(2, {{"Surname", "Bos"}, {"GivenNames", "Eva"}, {"Sex", "F"}});
  const std::map<std::string, std::string> kChildren[] = {
      {{"BirthDate", "05-06-1935"}},
      {},
      {{"ChristeningDate", "01-01-1931"}},
      {{"BirthDate", "05-06-1935"}},
      {{"BirthDate", "02-02-1930"}, {"ChristeningDate", "09-09-1939"}}};
  RecordNumber n = 3;
  for (std::map<std::string, std::string> child : kChildren) {
    child.insert({{"Surname", "Smit"}, {"GivenNames", "Kind"}, {"Father", "1"}, {"Mother", "2"}});
    person(n++, child);
  }
  // The same children of a second couple without a relation record.
  person(n++, {{"Surname", "Smit"}, {"GivenNames", "Piet"}, {"Sex", "M"}});
  for (std::map<std::string, std::string> child : kChildren) {
    child.insert({{"Surname", "Smit"}, {"GivenNames", "Kind"}, {"Father", "8"}, {"Mother", "2"}});
    person(n++, child);
  }
  marriage(1, {{"Husband", "1"}, {"Wife", "2"}});
  engine::SortIndexOpenen(kPersons, 0);

  const auto lines = exportLines(choices());
  EXPECT_EQ(recordOf(lines, "0 @F1@ FAM"),
            (std::vector<std::string>{"0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 RFN 1", "1 CHIL @I7@",
                                      "1 CHIL @I5@", "1 CHIL @I3@", "1 CHIL @I6@", "1 CHIL @I4@"}));
  EXPECT_EQ(recordOf(lines, "0 @F2@ FAM"),
            (std::vector<std::string>{"0 @F2@ FAM", "1 HUSB @I8@", "1 WIFE @I2@", "1 CHIL @I13@",
                                      "1 CHIL @I11@", "1 CHIL @I9@", "1 CHIL @I12@", "1 CHIL @I10@"}));
}

// A person's families come in the order of the civil marriage dates (the church date standing in
// for a missing one), undated ones last, equal dates by number; a relation with the person as
// both partners is listed once.
TEST_F(GedcomExportTest, ListsAPersonsMarriagesByCivilDateThenByNumber) {
  person(1, {{"Surname", "Smit"}, {"GivenNames", "Jan"}, {"Sex", "M"}});
  for (RecordNumber wife = 2; wife <= 5; ++wife) person(wife, {{"Surname", "Bos"}, {"Sex", "F"}});
  person(6, {{"Surname", "Kok"}, {"Sex", "M"}});
  marriage(1, {{"Husband", "1"}, {"Wife", "2"}, {"CivilDate", "01-05-1950"}});
  marriage(2, {{"Husband", "1"}, {"Wife", "3"}, {"ChurchDate", "01-01-1920"}});
  marriage(3, {{"Husband", "1"}, {"Wife", "4"}, {"CivilDate", "03-03-1930"}});
  marriage(4, {{"Husband", "1"}, {"Wife", "5"}, {"CivilDate", "03-03-1930"}});
  marriage(5, {{"Husband", "1"}, {"Wife", "1"}});
  marriage(6, {{"Husband", "6"}, {"Wife", "5"}, {"CivilDate", "01-01-1900"}});
  engine::SortIndexOpenen(kPersons, 0);

  const auto lines = exportLines(choices());
  const auto families = [&](const std::string& head) {
    std::vector<std::string> found;
    for (const std::string& line : recordOf(lines, head))
      if (line.starts_with("1 FAMS")) found.push_back(line.substr(7));
    return found;
  };
  EXPECT_EQ(families("0 @I1@ INDI"), (std::vector<std::string>{"@F2@", "@F3@", "@F4@", "@F1@", "@F5@"}));
  EXPECT_EQ(families("0 @I5@ INDI"), (std::vector<std::string>{"@F6@", "@F4@"}));
  EXPECT_EQ(families("0 @I6@ INDI"), (std::vector<std::string>{"@F6@"}));
}

// Far more than one block of the output: every person arrives whole and in order, a value
// never carries over to the next person, and a letter above 7 bits is converted in every block.
TEST_F(GedcomExportTest, ALargeFileArrivesWholeWithEachPersonsOwnValues) {
  constexpr RecordNumber kPersonsInFile = 2500;
  std::vector<std::string> expected;
  for (RecordNumber n = 1; n <= kPersonsInFile; ++n) {
    const bool born = n % 2 == 1;
    std::map<std::string, std::string> values = {{"Surname", "Person"}, {"GivenNames", "Jan"}, {"Sex", "M"}};
    if (born) values.insert({{"BirthDate", "12-01-1900"}, {"BirthPlace", "Li\x8Age"}});
    person(n, values);
    const std::string id = std::to_string(n);
    expected.insert(expected.end(),
                    {"0 @I" + id + "@ INDI", "1 NAME Jan /Person/", "1 SEX M", "1 RFN " + id});
    if (born) expected.insert(expected.end(), {"1 BIRT", "2 DATE 12 JAN 1900", "2 PLAC Li\xE8ge"});
  }
  expected.push_back("0 TRLR");
  engine::SortIndexOpenen(kPersons, 0);

  const auto lines = exportLines(choices());
  const auto first = std::ranges::find(lines, "0 @I1@ INDI");
  ASSERT_NE(first, lines.end());
  EXPECT_EQ(std::vector<std::string>(first, lines.end()), expected);
  EXPECT_GT(raw.size(), 128U * 1024U);
  EXPECT_TRUE(raw.ends_with("0 TRLR\r\n"));
}

TEST_F(GedcomExportTest, GivesCouplesWithoutARelationAFamilyOfTheirOwn) {
  writeFamily();
  const auto lines = exportLines(choices());
  EXPECT_EQ(recordOf(lines, "0 @F2@ FAM"),
            (std::vector<std::string>{"0 @F2@ FAM", "1 HUSB @I5@", "1 WIFE @I4@", "1 CHIL @I6@"}));
  const auto anna = recordOf(lines, "0 @I4@ INDI");
  for (const char* line : {"1 FAMC @F1@", "1 FAMS @F2@"})
    EXPECT_NE(std::ranges::find(anna, line), anna.end()) << line;
}

// A family that names no partner, as an import keeps one, goes out with its marriage, whoever the
// file holds; a relation whose partners are left out stays out.
TEST_F(GedcomExportTest, WritesAFamilyWithoutPartnersWithItsMarriage) {
  writeFamily();
  marriage(2, {{"CivilDate", "02-07-1892"}, {"CivilPlace", "Warrick"}});
  engine::SortIndexOpenen(kPersons, -1);
  engine::TQsortIndexPut(kPersons, 1, 3);
  const auto lines = exportLines(choices());
  EXPECT_EQ(recordOf(lines, "0 @F2@ FAM"),
            (std::vector<std::string>{"0 @F2@ FAM", "1 RFN 2", "1 MARR", "2 TYPE Civil", "2 DATE 2 JUL 1892",
                                      "2 PLAC Warrick"}));
  EXPECT_EQ(std::ranges::count_if(lines, [](const std::string& l) { return l.ends_with(" FAM"); }), 1);
}

// Every pointer has its counterpart: FAMC with CHIL, FAMS with HUSB or WIFE.
void expectReciprocal(const std::vector<std::string>& lines) {
  std::set<std::string> forward;
  std::set<std::string> backward;
  std::string record;
  for (const std::string& line : lines) {
    std::smatch m;
    if (std::regex_match(line, m, std::regex(R"(0 (@\w+@) \w+)"))) record = m[1];
    if (std::regex_match(line, m, std::regex(R"(1 (FAMC|FAMS) (@F\d+@))")))
      forward.insert(record + (m[1] == "FAMC" ? " child of " : " partner in ") + m[2].str());
    if (std::regex_match(line, m, std::regex(R"(1 (HUSB|WIFE|CHIL) (@I\d+@))")))
      backward.insert(m[2].str() + (m[1] == "CHIL" ? " child of " : " partner in ") + record);
  }
  EXPECT_EQ(forward, backward);
}

TEST_F(GedcomExportTest, LinksAreReciprocalWhenAParentIsLeftOut) {
  writeFamily();
  // Henri (5) left out of the sort index: Kees's family keeps its number and its CHIL line,
  // but has no HUSB line.
  engine::SortIndexOpenen(kPersons, -1);
  for (const std::int32_t n : {6, 4, 1, 2, 3})
    engine::TQsortIndexPut(kPersons, engine::TABEL[kPersons].SORTAANTAL + 1, n);
  const auto lines = exportLines(choices());
  expectReciprocal(lines);
  EXPECT_EQ(recordOf(lines, "0 @I5@ INDI"), std::vector<std::string>{});
  EXPECT_EQ(recordOf(lines, "0 @F2@ FAM"),
            (std::vector<std::string>{"0 @F2@ FAM", "1 WIFE @I4@", "1 CHIL @I6@"}));
  EXPECT_EQ(recordOf(lines, "0 @F3@ FAM"), std::vector<std::string>{})
      << "no second family for the same child";
}

TEST_F(GedcomExportTest, AChildWhoseParentsAreBothLeftOutHasNoFamily) {
  writeFamily();
  engine::SortIndexOpenen(kPersons, -1);
  engine::TQsortIndexPut(kPersons, 1, 3);
  const auto lines = exportLines(choices());
  EXPECT_EQ(recordOf(lines, "0 @I3@ INDI"),
            (std::vector<std::string>{"0 @I3@ INDI", "1 NAME Piet /de Vries/", "1 SEX M", "1 RFN 3", "1 BIRT",
                                      "2 DATE 5 JUN 1930", "1 DEAT", "2 DATE 1 JAN 2000"}));
  EXPECT_EQ(std::ranges::count_if(lines, [](const std::string& l) { return l.ends_with(" FAM"); }), 0);
}

TEST_F(GedcomExportTest, HidesTheLivingBehindThePrivacyLimit) {
  writeFamily();
  const engine::ScopedPrivacyLimit limit(engine::kPrivacyProbablyDead);
  const auto lines = exportLines(choices());
  EXPECT_EQ(recordOf(lines, "0 @I6@ INDI"),
            (std::vector<std::string>{"0 @I6@ INDI", "1 NAME  /[Privacy]/", "1 SEX M", "1 FAMC @F2@"}));
  expectReciprocal(lines);
}

TEST_F(GedcomExportTest, ConvertsEveryLineToTheChosenCharacterSet) {
  writeFamily();
  const struct {
    const char* name;
    std::function<std::string(std::string_view)> encode;
    bool mark;
    const char* surname;
  } cases[] = {
      {"ASCII", nullptr, false, "1 NAME Marie /Dupr\x82/"},
      {"ANSI", [](std::string_view t) { return base::OEMnaarANSI(t); }, false, "1 NAME Marie /Dupr\xE9/"},
      {"UTF-8", [](std::string_view t) { return base::cp437ToUtf8(t); }, true, "1 NAME Marie /Dupr\xC3\xA9/"},
  };
  for (const auto& [name, encode, mark, surname] : cases) {
    ExportChoices c = choices();
    c.characterSetName = name;
    c.encodeLine = encode;
    c.byteOrderMark = mark;
    const auto lines = exportLines(c);
    EXPECT_EQ(raw.starts_with("\xEF\xBB\xBF"
                              "0 HEAD\r\n"),
              mark)
        << name;
    EXPECT_NE(std::ranges::find(lines, std::string("1 CHAR ") + name), lines.end()) << name;
    EXPECT_NE(std::ranges::find(lines, surname), lines.end()) << name;
  }
}

TEST_F(GedcomExportTest, AFullDiskLeavesNoFileAndSaysWhichFileFailed) {
  writeFamily();
  std::filesystem::create_symlink("/dev/full", folder / "FULL.GED");
  Recorder recorder;
  const ExportResult result = GedcomExport(choices("T:\\FULL.GED"), recorder).run();
  EXPECT_EQ(result.outcome, ExportOutcome::Failed);
  ASSERT_EQ(recorder.message.size(), 5U);
  EXPECT_EQ(recorder.message[0], base::ProgTekst(txt::kExportFileFailed) + "T:\\FULL.GED");
  EXPECT_FALSE(recorder.message[0].empty());
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(folder / "FULL.GED")))
      << "the cut-off output is removed";
}

// A GEDCOM reader that we did not write finds the links reciprocal. (It reads the grammar of
// GEDCOM 5.5, so its own validation would refuse lines that 5.5.1 allows, such as EMAIL, and
// the family record number FAM RFN that earlier versions of this program wrote.)
TEST_F(GedcomExportTest, ItsLinksAreReciprocalForAnIndependentReader) {
  if (std::system("perl -MGedcom -e1 2>/dev/null") != 0) GTEST_SKIP() << "Gedcom.pm is not installed";
  writeFamily();
  static_cast<void>(exportLines(choices()));
  const auto script = tolbrix::testing::sourceFolder() / "tests/gedcom/export/reciprocal_links.pl";
  const std::string command =
      "perl '" + script.string() + "' '" + (folder / "OUT.GED").string() + "' >/dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);
}

// A stopped export makes no file, and leaves the file it was to replace as it was; once it
// runs to its end, that file holds the export and nothing lies beside it.
TEST_F(GedcomExportTest, StoppingLeavesNoNewFileAndTheOldFileAsItWas) {
  writeFamily();
  Recorder recorder;
  recorder.stopAtPerson = 3;
  EXPECT_EQ(GedcomExport(choices(), recorder).run().outcome, ExportOutcome::Stopped);
  EXPECT_FALSE(std::filesystem::exists(folder / "OUT.GED"));

  const std::string old = "0 HEAD\r\n1 NOTE an earlier export\r\n0 TRLR\r\n";
  std::ofstream(folder / "OUT.GED", std::ios::binary) << old;
  Recorder stopping;
  stopping.stopAtPerson = 3;
  EXPECT_EQ(GedcomExport(choices(), stopping).run().outcome, ExportOutcome::Stopped);
  EXPECT_EQ(testing::bytesOf(folder / "OUT.GED"), old);

  const auto lines = exportLines(choices());
  EXPECT_EQ(lines.front(), "0 HEAD");
  EXPECT_EQ(raw.find("an earlier export"), std::string::npos) << raw;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path();
}

}  // namespace
}  // namespace tolbrix::gedcom
