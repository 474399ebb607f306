// The load of persons, families and their values, on small files that each show one rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/memo/memo_file.h"
#include "engine/model.h"
#include "gedcom/export/export_options.h"
#include "gedcom/export/tag_lines.h"
#include "import_fixture.h"
#include "support/file_bytes.h"

namespace tolbrix::gedcom {
namespace {

using engine::BESTAND;
using engine::kPersons;
using engine::kRelations;

constexpr int kNotes = 21;       // person field "Notes", a memo kept in lines and the remarks
constexpr int kOccupation = 20;  // person field "Occupation"

const std::string kHead = "0 HEAD\r\n1 CHAR ASCII\r\n";
const std::string kFamily =
    "0 @I1@ INDI\r\n1 NAME Jan /Berg/\r\n1 SEX M\r\n"
    "0 @I2@ INDI\r\n1 NAME Anna /Smit/\r\n1 SEX F\r\n"
    "0 @I3@ INDI\r\n1 NAME Piet /Berg/\r\n"
    "0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n1 CHIL @I3@\r\n";

class Load : public ImportTest {};

bool holdsInARow(const std::vector<std::string>& lines, const std::vector<std::string>& run) {
  return std::search(lines.begin(), lines.end(), run.begin(), run.end()) != lines.end();
}

void expectFamilyLinked() {
  EXPECT_EQ(ImportTest::field(kPersons, 3, BESTAND.VELDVADER), "1");
  EXPECT_EQ(ImportTest::field(kPersons, 3, BESTAND.VELDMOEDER), "2");
  EXPECT_EQ(ImportTest::field(kRelations, 1, -BESTAND.VELDMAN), "1");
  EXPECT_EQ(ImportTest::field(kRelations, 1, -BESTAND.VELDVROUW), "2");
}

TEST_F(Load, WritesTheLastFamilyHoweverTheFileEnds) {
  const std::string endings[] = {"0 TRLR\r\n", "", "0 @U1@ SUBM\r\n1 NAME Someone\r\n0 TRLR\r\n",
                                 "0 @U1@ SUBM\r\n1 NAME Someone\r\n"};
  for (const std::string& ending : endings) {
    const Imported imported = import(kHead + kFamily + ending);
    ASSERT_EQ(imported.load.outcome, LoadOutcome::Done) << ending;
    EXPECT_EQ(imported.load.persons, 3) << ending;
    EXPECT_EQ(imported.load.relations, 1) << ending;
    EXPECT_EQ(personName(3), "Piet/Berg") << ending;
    expectFamilyLinked();
  }
}

TEST_F(Load, LinksChildrenWhoseRecordsComeAfterTheFamily) {
  import(kHead + "0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n1 CHIL @I3@\r\n" +
             "0 @I3@ INDI\r\n1 NAME Piet /Berg/\r\n0 @I1@ INDI\r\n1 NAME Jan /Berg/\r\n"
             "0 @I2@ INDI\r\n1 NAME Anna /Smit/\r\n0 TRLR\r\n",
         27 & ~kNumberInFileOrder);
  EXPECT_EQ(personName(3), "Piet/Berg");
  expectFamilyLinked();
}

TEST_F(Load, RefusesANumberThatAnotherIdentifierCarriesAlready) {
  const Imported imported =
      import(kHead + "0 @I1@ INDI\r\n1 NAME A /B/\r\n0 @P1@ INDI\r\n1 NAME C /D/\r\n0 TRLR\r\n", 26);
  EXPECT_EQ(imported.header.outcome, HeaderPassOutcome::NumberNotAllowed);
  EXPECT_EQ(imported.header.refusedId, "@P1@");
  const Imported inOrder =
      import(kHead + "0 @I1@ INDI\r\n1 NAME A /B/\r\n0 @P1@ INDI\r\n1 NAME C /D/\r\n0 TRLR\r\n", 27);
  EXPECT_EQ(inOrder.load.persons, 2);
  EXPECT_EQ(personName(2), "C/D");
}

// Another program may give two records one identifier: the second keeps a number of its own, so
// neither writes over the other, links to the identifier lead to the first, and the summary says so.
TEST_F(Load, KeepsBothRecordsOfAnIdentifierUsedTwiceAndNamesThem) {
  // Numbered in file order, or by the numbers of the identifiers and the repeats above them.
  for (const std::uint16_t options : {std::uint16_t{27}, std::uint16_t{27 & ~kNumberInFileOrder}}) {
    SCOPED_TRACE(options);
    const Imported imported = import(
        kHead +
            "0 @I1@ INDI\r\n1 NAME A /Aa/\r\n0 @I2@ INDI\r\n1 NAME B /Bb/\r\n0 @I3@ INDI\r\n1 NAME C /Cc/\r\n"
            "0 @I4@ INDI\r\n1 NAME D /Dd/\r\n0 @I5@ INDI\r\n1 NAME E /Ee/\r\n0 @I5@ INDI\r\n1 NAME F /Ff/\r\n"
            "0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n1 CHIL @I5@\r\n1 MARR\r\n2 DATE 1 JAN 1900\r\n"
            "0 @F1@ FAM\r\n1 HUSB @I3@\r\n1 WIFE @I4@\r\n1 MARR\r\n2 DATE 2 FEB 1910\r\n0 TRLR\r\n",
        options);
    ASSERT_EQ(imported.header.outcome, HeaderPassOutcome::Done);
    EXPECT_EQ(imported.load.persons, 6);
    EXPECT_EQ(imported.load.relations, 2);
    EXPECT_EQ(personName(6), "F/Ff");
    EXPECT_EQ(field(kRelations, 1, -BESTAND.VELDMAN), "1");
    EXPECT_EQ(field(kRelations, 2, -BESTAND.VELDMAN), "3");
    EXPECT_EQ(field(kRelations, 2, -BESTAND.VELDVROUW), "4");
    EXPECT_EQ(field(kPersons, 5, BESTAND.VELDVADER), "1");
    EXPECT_EQ(field(kPersons, 6, BESTAND.VELDVADER), "");
    const std::vector<std::string> lines = summaryLines(imported.load.summary);
    const std::vector<std::string> expected = {
        "Identifiers that two records carry; the second has a number of its own:",
        "  Person     6 @I5@ F Ff: links to the identifier lead to Person     5",
        "  Relation     2 @F1@: links to the identifier lead to Relation     1"};
    EXPECT_TRUE(holdsInARow(lines, expected)) << ::testing::PrintToString(lines);
  }
}

// Links that lead nowhere are left out and named: to a family or a person the file lacks, and a
// partner whom his own family names as its child, who would become his own father.
TEST_F(Load, NamesEveryLinkItLeavesOut) {
  const Imported imported =
      import(kHead +
             "0 @I1@ INDI\r\n1 NAME A /Aa/\r\n1 FAMC @F9@\r\n0 @I2@ INDI\r\n1 NAME B /Bb/\r\n"
             "0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I7@\r\n1 CHIL @I1@\r\n1 CHIL @I8@\r\n"
             "1 CHIL @I2@\r\n0 TRLR\r\n");
  EXPECT_EQ(field(kPersons, 1, BESTAND.VELDVADER), "");
  EXPECT_EQ(field(kPersons, 2, BESTAND.VELDVADER), "1");
  const std::vector<std::string> lines = summaryLines(imported.load.summary);
  const std::vector<std::string> expected = {
      "Links to records that the file does not hold, left out:",
      "  Person     1 @I1@ A Aa: FAMC @F9@",
      "  Relation     1 @F1@: WIFE @I7@",
      "  Relation     1 @F1@: CHIL @I8@",
      "Partners whom their family also names as a child, left out as a child:",
      "  Person     1 @I1@ A Aa: CHIL @F1@"};
  EXPECT_TRUE(holdsInARow(lines, expected)) << ::testing::PrintToString(lines);
}

// A writer may cut a value inside a letter; the letter is read whole from both lines, and only
// letters that the genealogy lacks, or stores as others (the φ as an f), are counted.
TEST_F(Load, ReadsALetterCutOverAContinuationLineWhole) {
  const struct {
    std::string set;
    std::string note;
    std::string stored;
    int changed;
  } cases[] = {
      {"UTF-8", "1 NOTE pr\xC3\r\n2 CONC \xA9mi\xC3\xA8re", "pr\x82mi\x8Are", 0},
      {"UTF-8", "1 NOTE pr\xC3\r\n2 CONT \xA9mi\xC3\xA8re", "pr\x1b\r\x82mi\x8Are", 0},
      {"ANSEL", "1 NOTE Caf\xE2\r\n2 CONC e au lait", "Caf\x82 au lait", 0},
      {"UTF-8", "1 NOTE pr\xC3\r\n1 SEX M", "pr", 1},
      {"UTF-8", "1 NOTE \xCF\x86\xC3\xB8 \xC5\x81\xC5\x9A", "f\xED LS", 4},
  };
  for (const auto& [set, note, stored, changed] : cases) {
    const Imported imported =
        import("0 HEAD\r\n1 CHAR " + set + "\r\n0 @I1@ INDI\r\n1 NAME A /B/\r\n" + note + "\r\n0 TRLR\r\n");
    EXPECT_EQ(memo(kPersons, 1, kNotes), stored) << note;
    EXPECT_EQ(imported.load.summary.changedCharacters, changed) << note;
  }
}

TEST_F(Load, ReadsALinkedNoteInPlaceAndNeverEntersOneTwice) {
  const struct {
    const char* note;
    const char* memo;
  } cases[] = {
      {"0 @N1@ NOTE First line\r\n1 CONT Second line\r\n", "First line\x1b\rSecond line"},
      {"0 @N1@ NOTE @N1@\r\n", "@N1@"},
      {"0 @N1@ NOTE Text\r\n1 CONT @N1@\r\n", "Text\x1b\r@N1@"},
      {"0 @N1@ NOTE @N2@\r\n0 @N2@ NOTE @N1@\r\n", "@N1@"},
  };
  for (const auto& [note, text] : cases) {
    const Imported imported =
        import(kHead + "0 @I1@ INDI\r\n1 NOTE @N1@\r\n1 OCCU Baker\r\n" + note + "0 TRLR\r\n");
    ASSERT_EQ(imported.load.persons, 1) << note;
    EXPECT_EQ(memo(kPersons, 1, kNotes), text) << note;
    EXPECT_EQ(field(kPersons, 1, kOccupation), "Baker") << note;
  }
}

TEST_F(Load, ANoteRunningToTheEndOfTheFileReturnsToThePointingRecord) {
  import(kHead + "0 @I1@ INDI\r\n1 NOTE @N1@\r\n1 OCCU Baker\r\n0 @N1@ NOTE The end");
  EXPECT_EQ(memo(kPersons, 1, kNotes), "The end");
  EXPECT_EQ(field(kPersons, 1, kOccupation), "Baker");
}

TEST_F(Load, APointerToAPersonGivesThatPersonsNameAndNoOther) {
  const auto occupationIsPointer = [](DefinitionPaths& paths) {
    paths.table[*paths.table.find("INDI OCCU")].field = kOccupation;
  };
  import(kHead +
             "0 @I1@ INDI\r\n1 NAME Jan /Berg/\r\n0 @I2@ INDI\r\n1 OCCU @I1@\r\n1 NOTE @I3@\r\n"
             "0 @I3@ INDI\r\n1 SEX M\r\n0 @I4@ INDI\r\n1 NAME Other /Person/\r\n0 TRLR\r\n",
         27, occupationIsPointer);
  EXPECT_EQ(field(kPersons, 2, kOccupation), "Jan  Berg");  // as the NAME line spaces it
  EXPECT_EQ(memo(kPersons, 2, kNotes), "@I3@");
}

TEST_F(Load, JoinsMemoLinesWithoutALabelInsideAWord) {
  const auto labelled = [](DefinitionPaths& paths) {
    paths.table[*paths.table.find("INDI NOTE")].prefix = paths.table.addPrefixText("Note: ");
  };
  import(kHead + "0 @I1@ INDI\r\n1 NOTE Line one\r\n2 CONT Line tw\r\n2 CONC o\r\n0 TRLR\r\n",
         27 | kMemoLineRule, labelled);
  EXPECT_EQ(memo(kPersons, 1, kNotes), "Note: Line one\x1b\rNote: Line two");
}

TEST_F(Load, JoinsMemoLinesByTheLineRule) {
  const std::string note = "0 @I1@ INDI\r\n1 NOTE Line one\r\n2 CONT Line two\r\n2 CONC more\r\n0 TRLR\r\n";
  import(kHead + note, 27 | kMemoLineRule);
  EXPECT_EQ(memo(kPersons, 1, kNotes), "Line one\x1b\rLine twomore");
  import(kHead + note, 27 & ~kMemoLineRule);
  EXPECT_EQ(memo(kPersons, 1, kNotes), "Line one\x1b\rLine two more");
}

TEST_F(Load, KeepsTheBlankWhereAWriterCutBetweenWords) {
  const struct {
    const char* lines;
    std::uint16_t options;
    const char* memo;
  } cases[] = {
      {"1 NOTE The \r\n2 CONC first line\r\n", 27, "The first line"},
      {"1 NOTE The \r\n2 CONC first line\r\n", 27 & ~kMemoLineRule, "The first line"},
      {"1 NOTE The\r\n2 CONC  first line\r\n", 27, "The first line"},
      {"1 NOTE Two  \r\n2 CONC blanks\r\n", 27, "Two  blanks"},
      {"1 NOTE Line one   \r\n2 CONT two\r\n", 27, "Line one\x1b\rtwo"},
  };
  for (const auto& [lines, options, text] : cases) {
    import(kHead + "0 @I1@ INDI\r\n" + lines + "0 TRLR\r\n", options);
    EXPECT_EQ(memo(kPersons, 1, kNotes), text) << lines;
  }
}

// A long note as the export cuts it at blanks reads back as it was written.
TEST_F(Load, ReadsBackANoteThatTheExportCutAtBlanks) {
  struct Lines : LineSink {
    std::string text;
    void writeLine(std::string_view line) override { text += std::string(line) + "\r\n"; }
  } file;
  const std::string note =
      "Born in the house in the Haarlemmerstraat at Leiden, where his father kept a bakery";
  ExportLineWriter writer(file, kDefaultExportOptions & ~kCutBetweenLetters, 20);
  writer.startRecord();
  writer.bareLine("INDI", "@I1@", kXrefBeforeTag);
  writer.longText("INDI NOTE", note + "\x1b\x1a", "Notes");
  // The blank ends the piece before, where every reader keeps it, and the piece keeps its width.
  ASSERT_NE(file.text.find(" \r\n2 CONC "), std::string::npos) << file.text;
  EXPECT_EQ(file.text.find("2 CONC  "), std::string::npos) << file.text;
  for (std::size_t at = file.text.find("1 NOTE "); at != std::string::npos;
       at = file.text.find("2 CONC ", at + 1))
    EXPECT_LE(file.text.find("\r\n", at) - at - 7, 20U) << file.text.substr(at);
  import(kHead + file.text + "0 TRLR\r\n");
  EXPECT_EQ(memo(kPersons, 1, kNotes), note) << file.text;

  if (std::system("perl -MGedcom -e1 2>/dev/null") != 0) GTEST_SKIP() << "Gedcom.pm is not installed";
  const std::filesystem::path written = folder / "CUT.GED";
  std::ofstream(written, std::ios::binary) << kHead << file.text << "0 TRLR\r\n";
  const std::string read = testing::commandOutput(
      "perl -MGedcom -e 'my ($i) = Gedcom->new(gedcom_file => shift, read_only => 1)->individuals;"
      " print $i->get_value(\"note\")' '" +
      written.string() + "' 2>/dev/null");
  EXPECT_EQ(read, note) << "as a reader that we did not write takes it";
}

TEST_F(Load, ReportsANoteBeyondTheMemoLimit) {
  std::string lines = kHead + "0 @I1@ INDI\r\n1 NOTE start\r\n";
  for (int i = 0; i < 800; ++i) lines += "2 CONC " + std::string(100, 'x') + "\r\n";
  const Imported imported = import(lines + "0 TRLR\r\n");
  const std::string text = memo(kPersons, 1, kNotes);
  EXPECT_GT(text.size(), 60000U);
  EXPECT_LT(text.size(), 80000U);
  EXPECT_TRUE(std::any_of(imported.log.begin(), imported.log.end(),
                          [](const std::string& l) { return l.find("too long") != std::string::npos; }));
}

// A note reads back exactly as far as the import kept it: one that the memo file gives back
// whole is kept whole, a longer one is cut there, said in the messages and counted.
TEST_F(Load, KeepsOnlyWhatOneMemoGivesBackWholeAndCountsTheCut) {
  constexpr std::size_t kWhole = engine::kLongestWholeMemo - engine::kMemoEnd.size();
  for (const std::size_t length : {kWhole, kWhole + 1, kWhole + 30}) {
    SCOPED_TRACE(length);
    std::string note;
    for (std::size_t i = 0; note.size() < length; ++i) note += static_cast<char>('a' + i % 26);
    note.resize(length);
    std::string lines = kHead + "0 @I1@ INDI\r\n1 NOTE " + note.substr(0, 100) + "\r\n";
    for (std::size_t at = 100; at < length; at += 100) lines += "2 CONC " + note.substr(at, 100) + "\r\n";
    const Imported imported = import(lines + "0 TRLR\r\n");
    const bool cut = length > kWhole;
    const std::string kept = memo(kPersons, 1, kNotes);
    EXPECT_EQ(kept.size(), kWhole);
    EXPECT_TRUE(kept == note.substr(0, kWhole)) << "the note read back differs from what it began with";
    EXPECT_EQ(imported.load.summary.memosCut, cut ? 1 : 0);
    EXPECT_EQ(std::any_of(imported.log.begin(), imported.log.end(),
                          [](const std::string& l) { return l.find("too long") != std::string::npos; }),
              cut);
  }
}

// A TYPE line merged into its event gives the event a kind ("BIRT(Normal)") that the definition
// may not tell apart; the event's values then fill the fields of the event without a kind. A kind
// of an event that no field takes stays out, counted in the summary.
TEST_F(Load, AnEventOfAnUnknownKindFillsTheFieldsOfItsEvent) {
  constexpr int kBirthDate = 8;
  constexpr int kBirthPlace = 9;
  const Imported imported = import(kHead +
                                   "0 @I1@ INDI\r\n1 NAME Joseph /Torture/\r\n1 BIRT(Normal)\r\n"
                                   "2 DATE 31 DEC 1965\r\n2 PLAC Salt Lake City\r\n"
                                   "1 EVEN(Engagement_party)\r\n2 DATE 1 MAY 1990\r\n"
                                   "0 @I2@ INDI\r\n1 NAME Anna /Smit/\r\n1 BIRT\r\n2 DATE 2 JAN 1900\r\n"
                                   "0 TRLR\r\n");
  EXPECT_EQ(field(kPersons, 1, kBirthDate), "31-12-1965");
  EXPECT_EQ(field(kPersons, 1, kBirthPlace), "Salt Lake City");
  EXPECT_EQ(field(kPersons, 2, kBirthDate), "02-01-1900");
  EXPECT_EQ(imported.load.summary.notTaken, (std::map<std::string, int>{{"INDI EVEN(ENGAGEMENT_PARTY)", 1}}));
}

// A line more than one level below the line before it is lost with the lines under it, and said
// so; the lines after it arrive. A name keeps its person whatever its kind.
TEST_F(Load, AJumpOfLevelLosesOnlyItsOwnLinesAndANameOfAnyKindIsKept) {
  constexpr int kBirthDate = 8, kBirthPlace = 9, kDeathDate = 14, kBurialDate = 17, kBurialPlace = 18;
  const Imported imported = import(kHead +
                                   "0 @I1@ INDI\r\n1 NAME(Birth) Peter /Paulson/\r\n1 BURI(Assumed)\r\n"
                                   "2 _X y\r\n2 DATE 15 JUN 1900\r\n2 PLAC Rome\r\n1 DEAT\r\n"
                                   "2 DATE 5 JUL 1874\r\n1 OCCU baker\r\n1 NOTE Kept.\r\n"
                                   "0 @I2@ INDI\r\n1 NAME Anna /Smit/\r\n1 BIRT\r\n3 _X y\r\n4 _Z z\r\n"
                                   "5 CONT z\r\n3 NOTE w\r\n2 DATE 2 JAN 1900\r\n2 PLAC York\r\n"
                                   "1 OCCU smith\r\n0 TRLR\r\n");
  EXPECT_EQ(personName(1), "Peter/Paulson");
  const struct {
    int person, field;
    const char* value;
  } fields[] = {{1, kBurialDate, "15-06-1900"}, {1, kBurialPlace, "Rome"},     {1, kDeathDate, "05-07-1874"},
                {1, kOccupation, "baker"},      {2, kBirthDate, "02-01-1900"}, {2, kBirthPlace, "York"},
                {2, kOccupation, "smith"}};
  for (const auto& [person, number, value] : fields)
    EXPECT_EQ(field(kPersons, person, number), value) << person << " " << number;
  EXPECT_EQ(memo(kPersons, 1, kNotes), "Kept.");
  EXPECT_EQ(imported.log, (std::vector<std::string>{
                              "Person     2 This line stands more than one level below the line before "
                              "it (3 _X y); it and the lines below it are not imported, the lines "
                              "after it are.",
                              "             This line stands more than one level below the line before "
                              "it (3 NOTE w); it and the lines below it are not imported, the lines "
                              "after it are."}));
  EXPECT_EQ(imported.load.summary.notTaken, (std::map<std::string, int>{{"INDI BURI(ASSUMED) _X", 1}}));
  EXPECT_EQ(imported.load.summary.kindsLeftOut,
            (std::map<std::string, int>{{"INDI BURI(ASSUMED)", 1}, {"INDI NAME(BIRTH)", 1}}));
}

TEST_F(Load, TakesNamesApartAndKeepsASecondNameInTheRemarks) {
  const Imported imported = import(kHead +
                                   "0 @I1@ INDI\r\n1 NAME Jan Hendrik /Berg/ jr.\r\n1 NAME Johan /Berg/\r\n"
                                   "1 SEX f\r\n0 TRLR\r\n");
  EXPECT_EQ(personName(1), "Jan Hendrik jr./Berg");
  EXPECT_EQ(field(kPersons, 1, BESTAND.VELDGESLACHT), "F");
  EXPECT_EQ(memo(kPersons, 1, kNotes), "Surname: Johan /Berg/");
  EXPECT_FALSE(imported.log.empty());
}

TEST_F(Load, FillsFurtherFieldsOfOnePathAndPassesOverUnlinkedOnes) {
  const auto secondOccupation = [](DefinitionPaths& paths) {
    const EntryIndex unlinked = paths.table.add("INDI OCCU", 12, kPersonField);
    paths.table[unlinked].kind = kUnlinked;
    paths.table.add("INDI OCCU", 15, kPersonField);
  };
  import(kHead + "0 @I1@ INDI\r\n1 OCCU Baker\r\n1 OCCU Miller\r\n1 OCCU Smith\r\n0 TRLR\r\n", 27,
         secondOccupation);
  EXPECT_EQ(field(kPersons, 1, kOccupation), "Baker");
  EXPECT_EQ(field(kPersons, 1, 12), "");
  EXPECT_EQ(field(kPersons, 1, 15), "Miller");
  EXPECT_EQ(memo(kPersons, 1, kNotes), "DeathPlace: Smith");  // the field tried last
}

TEST_F(Load, AnUnlinkedEntryDoesNotHideALinkedOneOfThePath) {
  const auto relinked = [](DefinitionPaths& paths) {
    paths.table[*paths.table.find("INDI OCCU")].kind = kUnlinked;
    paths.table.add("INDI OCCU", 15, kPersonField);
  };
  import(kHead + "0 @I1@ INDI\r\n1 OCCU Baker\r\n0 TRLR\r\n", 27, relinked);
  EXPECT_EQ(field(kPersons, 1, kOccupation), "");
  EXPECT_EQ(field(kPersons, 1, 15), "Baker");
}

const std::string kReducedDeath = kHead + "0 @I1@ INDI\r\n1 DEAT\r\n2 DATE BEF 16 DEC 1884\r\n0 TRLR\r\n";
constexpr int kDeathDate = 14;

// A date that does not fit its field whole says what the field kept and where the date went.
TEST_F(Load, SaysWhatATooLongDateKeptAndThatTheWholeDateIsInTheRemarks) {
  const Imported imported = import(kReducedDeath);
  EXPECT_EQ(field(kPersons, 1, kDeathDate), "  bef 1884");
  EXPECT_EQ(memo(kPersons, 1, kNotes), "DeathDate: BEF 16 DEC 1884");
  ASSERT_EQ(imported.log.size(), 1U);
  EXPECT_TRUE(imported.log[0].ends_with(
      "DeathDate: (BEF 16 DEC 1884); stored: bef 1884, the whole date is in the remarks."))
      << imported.log[0];
}

class WithoutRemarks : public ImportTest {
 protected:
  WithoutRemarks()
      : ImportTest({{"F21=Notes,46,61,4,17,18,\"\",\"INDI NOTE/INDI _COMM\"",
                     "F21=Notes,46,61,4,17,18,\"\",\"INDI NOTE\""}}) {}
};

TEST_F(WithoutRemarks, ATooLongDateSaysOnlyWhatTheFieldKept) {
  const Imported imported = import(kReducedDeath);
  EXPECT_EQ(field(kPersons, 1, kDeathDate), "  bef 1884");
  EXPECT_EQ(memo(kPersons, 1, kNotes), "");
  ASSERT_EQ(imported.log.size(), 1U);
  EXPECT_TRUE(imported.log[0].ends_with("DeathDate: (BEF 16 DEC 1884); stored: bef 1884."))
      << imported.log[0];
}

// What the load leaves out or changes without a message is counted for the end of the report:
// values of paths that no field takes, places cut at a comma, characters that became "?" or a
// look-alike, and the child of two one-parent families whose parents are now a couple that never was.
TEST_F(Load, SumsUpWhatItLeftOutOrChanged) {
  const Imported imported = import(
      "0 HEAD\r\n1 CHAR UTF-8\r\n"
      "0 @I1@ INDI\r\n1 NAME Jos\xC3\xA9 /Cuar\xC3\xB3n/\r\n1 TITL King\r\n1 TITL Duke\r\n2 CONT of York\r\n"
      "1 EVEN Knighted\r\n2 DATE 1 JAN 1900\r\n2 PLAC York\r\n"
      "1 BIRT\r\n2 PLAC Leiden, Zuid-Holland\r\n1 DEAT\r\n2 PLAC Delft\r\n"
      "1 NOTE Sign \xC4\x88, euro \xE2\x82\xAC and a question?\r\n"
      "0 @I2@ INDI\r\n1 NAME Father /One/\r\n0 @I3@ INDI\r\n1 NAME Mother /Two/\r\n"
      "0 @I4@ INDI\r\n1 NAME Joseph /Torture/\r\n"
      "0 @F1@ FAM\r\n1 HUSB @I2@\r\n1 CHIL @I4@\r\n0 @F2@ FAM\r\n1 WIFE @I3@\r\n1 CHIL @I4@\r\n"
      "0 @F3@ FAM\r\n1 HUSB @I2@\r\n1 WIFE @I3@\r\n1 CHIL @I1@\r\n0 TRLR\r\n");
  const LoadSummary& summary = imported.load.summary;
  EXPECT_EQ(summary.notTaken, (std::map<std::string, int>{{"INDI EVEN", 3}, {"INDI TITL", 2}}));
  EXPECT_EQ(summary.placesCut, 1);
  EXPECT_EQ(field(kPersons, 1, 9), "Leiden");
  EXPECT_EQ(summary.changedCharacters, 2);
  EXPECT_EQ(memo(kPersons, 1, kNotes), "Sign C, euro EUR and a question?");
  ASSERT_EQ(summary.mixedParents.size(), 1U);
  EXPECT_EQ(summary.mixedParents[0].person, 4);
  EXPECT_EQ(summary.mixedParents[0].name, "Joseph Torture");
  EXPECT_EQ(field(kPersons, 4, BESTAND.VELDVADER), "2");
  EXPECT_EQ(field(kPersons, 4, BESTAND.VELDMOEDER), "3");
  EXPECT_EQ(summaryLines(summary),
            (std::vector<std::string>{
                " ", "Summary:", "--------",
                "Values not imported, of tags that are linked to no field:", "        3  INDI EVEN",
                "        2  INDI TITL", "Places cut to their first part that is not empty: 1",
                "Characters that the genealogy cannot hold, changed or left out: 2",
                "The first records with such characters:", "  Person     1 @I1@ Jos\x82 Cuar\xA2n",
                "Persons with father and mother from two families, who are now one couple:",
                "  Person     4 @I4@ Joseph Torture: father from @F1@, mother from @F2@"}));
}

// A child named by several families keeps the parents of its birth family: the one whose FAMC
// says PEDI birth, or says nothing, before an adoptive, step or foster one, and of equals the one
// that the child's record names first. The summary names each family left out, and the children
// of a family without partners, who are no longer brothers and sisters in the genealogy.
TEST_F(Load, AChildOfSeveralFamiliesKeepsItsBirthFamilyAndIsNamed) {
  const Imported imported = import(
      "0 HEAD\r\n1 CHAR UTF-8\r\n"
      "0 @I1@ INDI\r\n1 NAME Ann /Ay/\r\n1 FAMC @F2@\r\n2 PEDI step\r\n1 FAMC @F1@\r\n2 PEDI birth\r\n"
      "0 @I2@ INDI\r\n1 NAME Bert /Ay/\r\n0 @I3@ INDI\r\n1 NAME Cora /Bee/\r\n"
      "0 @I4@ INDI\r\n1 NAME Dirk /Ay/\r\n1 FAMC @F1@\r\n1 FAMC @F2@\r\n"
      "0 @I5@ INDI\r\n1 NAME Evert /Cee/\r\n0 @I6@ INDI\r\n1 NAME Fien /Dee/\r\n"
      "0 @I7@ INDI\r\n1 NAME Gert /Dee/\r\n"
      "0 @F1@ FAM\r\n1 HUSB @I2@\r\n1 WIFE @I3@\r\n1 CHIL @I4@\r\n1 CHIL @I1@\r\n"
      "0 @F2@ FAM\r\n1 HUSB @I5@\r\n1 WIFE @I3@\r\n1 CHIL @I1@\r\n1 CHIL @I4@\r\n"
      "0 @F3@ FAM\r\n1 CHIL @I6@\r\n1 CHIL @I7@\r\n0 TRLR\r\n");
  const struct {
    int person;
    const char* father;
    const char* mother;
  } cases[] = {{1, "2", "3"}, {4, "2", "3"}, {6, "", ""}, {7, "", ""}};
  for (const auto& [person, father, mother] : cases) {
    EXPECT_EQ(field(kPersons, person, BESTAND.VELDVADER), father) << person;
    EXPECT_EQ(field(kPersons, person, BESTAND.VELDMOEDER), mother) << person;
  }
  EXPECT_EQ(
      summaryLines(imported.load.summary),
      (std::vector<std::string>{" ", "Summary:", "--------",
                                "Children of more than one family, who keep the parents of one of them:",
                                "  Person     1 @I1@ Ann Ay: parents from @F1@, not from @F2@ (step)",
                                "  Person     4 @I4@ Dirk Ay: parents from @F1@, not from @F2@",
                                "Families without partners; their children are imported without parents:",
                                "  Relation     3 @F3@:", "    Person     6 @I6@ Fien Dee",
                                "    Person     7 @I7@ Gert Dee"}));
}

// Constructs of other programs' files, as the normaliser hands them on: an interpreted date
// keeps its year, a place that starts with empty parts its first named part, an event whose kind
// holds brackets its date and place, and ANSEL letters that the genealogy lacks are counted. Every
// line of the report says what became of the value.
TEST_F(Load, ConstructsOfOtherProgramsArriveWholeAndTheReportSaysWhatBecameOfThem) {
  constexpr int kBirthDate = 8, kBirthPlace = 9, kDeathPlace = 15, kBurialDate = 17, kBurialPlace = 18;
  const Imported imported = import(
      "0 HEAD\r\n1 CHAR ANSEL\r\n"
      "0 @I1@ INDI\r\n1 NAME \xA1ukasz \xE1Nina /W\xF1"
      "asowicz \xA4or/\r\n"
      "1 BIRT\r\n2 DATE INT 1884 (about Christmas)\r\n2 PLAC ,,London,England\r\n"
      "1 DEAT\r\n2 DATE INT 1995 (FROM ESTIMATED AGE)\r\n2 PLAC ,,,Poland\r\n"
      "1 BURI(Assumed_(from_the_parish_book))\r\n2 DATE 3 MAR 1995\r\n2 PLAC Warsaw\r\n"
      "1 NOTE Flat \xA9, prime \xA7 and thorn \xB4.\r\n"
      "0 @I2@ INDI\r\n1 NAME Jan /Kowal/\r\n1 BIRT\r\n2 DATE sometime\r\n"
      "2 PLAC " +
      std::string(50, 'x') +
      "\r\n"
      "0 @N1@ NOTE Nobody points to this note\r\n0 TRLR\r\n");
  const struct {
    int person, field;
    const char* value;
  } fields[] = {{1, kBirthDate, "      1884"},
                {1, kBirthPlace, "London"},
                {1, 14, "      1995"},
                {1, kDeathPlace, "Poland"},
                {1, kBurialDate, "03-03-1995"},
                {1, kBurialPlace, "Warsaw"},
                {2, kBirthDate, ""},
                {2, kBirthPlace, ""}};
  for (const auto& [person, number, value] : fields)
    EXPECT_EQ(field(kPersons, person, number), value) << number;
  EXPECT_EQ(personName(1), "Lukasz Nina/Wasowicz or");
  EXPECT_EQ(memo(kPersons, 1, kNotes),
            "BirthDate: INT 1884 (about Christmas)\x1b\rDeathDate: INT 1995 (FROM ESTIMATED AGE)\x1b\r"
            "Flat , prime  and thorn .");
  EXPECT_EQ(memo(kPersons, 2, kNotes), "BirthDate: sometime\x1b\rBirthPlace: " + std::string(50, 'x'));
  EXPECT_EQ(
      imported.log,
      (std::vector<std::string>{
          "Person     1 The interpreted date of (@I1@) for the field BirthDate: (INT 1884 (about "
          "Christmas)); stored: 1884, the whole date is in the remarks.",
          "             The interpreted date of (@I1@) for the field DeathDate: (INT 1995 (FROM ESTIMATED "
          "AGE)); stored: 1995, the whole date is in the remarks.",
          "Person     2 The value of (@I2@) cannot be read for the field BirthDate: (sometime); kept in the "
          "remarks.",
          "             The value of (@I2@) is too long for the field BirthPlace: (" + std::string(50, 'x') +
              "); kept in the remarks."}));
  EXPECT_EQ(summaryLines(imported.load.summary),
            (std::vector<std::string>{
                " ", "Summary:", "--------",
                "Kinds (TYPE) of events that no field keeps, imported without their kind:",
                "        1  INDI BURI(ASSUMED_(FROM_THE_PARISH_BOOK))",
                "Records that nothing points to, not imported:", "        1  NOTE",
                "Places cut to their first part that is not empty: 2",
                "Characters that the genealogy cannot hold, changed or left out: 7",
                "The first records with such characters:", "  Person     1 @I1@ Lukasz Nina Wasowicz or"}));
}

TEST_F(Load, SumsUpNothingWhenEverythingWasTakenAsItStood) {
  const Imported imported = import(kHead + kFamily + "0 TRLR\r\n");
  EXPECT_TRUE(imported.load.summary.empty());
  EXPECT_TRUE(summaryLines(imported.load.summary).empty());
}

class RelationYesNo : public ImportTest {
 protected:
  RelationYesNo()
      : ImportTest({{"F11=DivorcePlace,45,46,46,10,33,\"\",\"FAM DIV PLAC\"",
                     "F11=Banns,48,1,1,10,33,\"\",\"FAM MARB\""}}) {}
};

TEST_F(RelationYesNo, TakesYesAndNoOnTheRelationSide) {
  const struct {
    const char* value;
    const char* stored;
  } cases[] = {{"Y", "Y"}, {"yes", "Y"}, {"N", "N"}};
  for (const auto& [value, stored] : cases) {
    import(kHead + "0 @F1@ FAM\r\n1 MARB " + value + "\r\n0 TRLR\r\n");
    EXPECT_EQ(field(kRelations, 1, 11), stored) << value;
  }
}

}  // namespace
}  // namespace tolbrix::gedcom
