// The header and numbering pass, the REFN rule and the tag-path survey.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "base/io/file_numbers.h"
#include "base/io/sysinfo.h"
#include "gedcom/import/header_pass.h"
#include "gedcom/import/line_reading.h"
#include "gedcom/import/path_survey.h"
#include "import_fixture.h"

namespace tolbrix::gedcom {
namespace {

HeaderPassResult header(const std::string& text, NumberingRule rule = {}) {
  LoggingObserver observer;
  InputLines input(text);
  return readHeaderAndNumber(input, rule, observer);
}

TEST(HeaderPass, SettlesTheCharacterSet) {
  const struct {
    const char* file;
    CharacterSet set;
    bool known;
  } cases[] = {
      {"\xEF\xBB\xBF"
       "0 HEAD\r\n1 CHAR ANSEL\r\n",
       CharacterSet::Ansel, true},
      {"\xEF\xBB\xBF"
       "0 HEAD\r\n",
       CharacterSet::Utf8, true},
      {"0 HEAD\r\n1 CHAR IBMPC\r\n", CharacterSet::Ascii, true},
      {"0 HEAD\r\n1 CHAR WINDOWS-1250\r\n", CharacterSet::Ansel, false},
      {"0 HEAD\r\n1 CHAR ANSI\r\n", CharacterSet::Ansi, true},
  };
  for (const auto& [file, set, known] : cases) {
    const HeaderFacts facts = header(file).facts;
    EXPECT_EQ(facts.characterSet, set) << file;
    EXPECT_EQ(facts.characterSetKnown, known) << file;
  }
  EXPECT_EQ(firstOfferedCharacterSet(CharacterSet::Ascii), 3);
}

TEST(HeaderPass, ReadsTheSourceProgram) {
  const struct {
    const char* lines;
    const char* name;
    const char* version;
  } cases[] = {
      {"1 SOUR Legacy 7.5\r\n", "LEGACY", "7.5"},
      {"1 SOUR STAMBOOM\r\n2 VERS 2.0\r\n", "STAMBOOM", "2.0"},
      {"1 SOUR Family Tree\r\n", "FAMILY TREE", ""},
  };
  for (const auto& [lines, name, version] : cases) {
    const SourceProgram source = header(std::string("0 HEAD\r\n") + lines).facts.source;
    EXPECT_EQ(source.name, name) << lines;
    EXPECT_EQ(source.version, version) << lines;
  }
}

TEST(HeaderPass, NumbersWithinWhatTheGenealogyCanHold) {
  const NumberingRule own{false, false};
  const struct {
    const char* file;
    NumberingRule rule;
    HeaderPassOutcome outcome;
  } cases[] = {
      {"0 @I1@ INDI\r\n0 @I30000@ INDI\r\n", own, HeaderPassOutcome::Done},
      {"0 @I30001@ INDI\r\n", own, HeaderPassOutcome::NumberNotAllowed},
      {"0 @IX@ INDI\r\n", own, HeaderPassOutcome::NumberNotAllowed},
      {"0 @I7@ INDI\r\n0 @F7@ FAM\r\n", own, HeaderPassOutcome::Done},
      {"0 @I7@ INDI\r\n0 @P7@ INDI\r\n", own, HeaderPassOutcome::NumberNotAllowed},
      {"0 @I7@ INDI\r\n0 @P7@ INDI\r\n", {true, false}, HeaderPassOutcome::Done},
  };
  for (const auto& [file, rule, outcome] : cases) EXPECT_EQ(header(file, rule).outcome, outcome) << file;
}

TEST(HeaderPass, KeepsEveryIdentifiedRecordButTheHeaders) {
  const HeaderPassResult result = header(
      "0 HEAD\r\n0 @U1@ SUBM\r\n0 @N1@ NOTE x\r\n0 @I4@ INDI\r\n0 @F2@ FAM\r\n0 TRLR\r\n0 @I9@ INDI\r\n");
  EXPECT_EQ(result.references.size(), 3U);
  EXPECT_FALSE(result.references.findAny("@U1@"));
  EXPECT_EQ(result.references.find("@I4@", RecordKind::Person)->number, 4);
  EXPECT_EQ(result.references.findAny("@N1@")->kind, RecordKind::Other);
  EXPECT_EQ(result.highestPerson, 4);
  EXPECT_EQ(result.highestRelation, 2);
}

// The numbering pass passes over the lines inside persons and families, but not in the log of a
// debugged import, which shows every line read.
TEST(HeaderPass, ShowsEveryLineInTheLogOfADebuggedImport) {
  const std::uint32_t before = base::SYSINFO.DEBUG;
  base::SYSINFO.DEBUG |= base::kDebugExchange;
  LoggingObserver observer;
  InputLines input(
      "0 HEAD\r\n0 @I1@ INDI\r\n1 NAME Jan\r\n2 GIVN Jan\r\n0 @F1@ FAM\r\n1 HUSB @I1@\r\n0 TRLR\r\n");
  const HeaderPassResult result = readHeaderAndNumber(input, {}, observer);
  base::SYSINFO.DEBUG = before;
  EXPECT_EQ(observer.lines, (std::vector<std::string>{"0 HEAD", "0 @I1@ INDI", "1 NAME Jan", "2 GIVN Jan",
                                                      "0 @F1@ FAM", "1 HUSB @I1@", "0 TRLR"}));
  EXPECT_EQ(result.highestPerson, 1);
  EXPECT_EQ(result.highestRelation, 1);
}

TEST(HeaderPass, ReportsTheUnreadableLinesOfEveryRecord) {
  LoggingObserver observer;
  InputLines input(
      "0 HEAD\r\nHEAD\r\n0 @I1@ INDI\r\n1 NAME Jan\r\nx 1 NAME\r\n1\r\n1 @X@\r\n   \r\n"
      "1\tSEX M\r\n2 @A@  \r\n0 @F1@ FAM\r\n1HUSB @I1@\r\n0 @N1@ NOTE\r\n1 \r\n0 TRLR\r\n");
  const HeaderPassResult result = readHeaderAndNumber(input, {}, observer);
  const std::vector<std::string> unreadable = {
      "() ",     "(HEAD)",  "(@I1@) ",   "(x 1 NAME)", "(@I1@) ",      "(1)",     "(@I1@) ",
      "(1 @X@)", "(@I1@) ", "(2 @A@  )", "(@F1@) ",    "(1HUSB @I1@)", "(@F1@) ", "(1 )"};
  ASSERT_EQ(observer.lines.size() * 2, unreadable.size());
  for (std::size_t i = 0; i < observer.lines.size(); ++i) {
    EXPECT_TRUE(observer.lines[i].starts_with(unreadable[2 * i])) << observer.lines[i];
    EXPECT_NE(observer.lines[i].find(unreadable[2 * i + 1]), std::string::npos) << observer.lines[i];
  }
  EXPECT_EQ(result.highestPerson, 1);
  EXPECT_EQ(result.highestRelation, 1);
}

// Records whose identifiers share slots of the lookup table, are longer than a slot's key, or
// name more than one record.
std::string identifiersFile() {
  // Enough records that their identifiers share slots of the lookup table.
  std::string file = "0 HEAD\r\n";
  for (int i = 1; i <= 3000; ++i) file += "0 @X" + std::to_string(i) + "@ INDI\r\n";
  file += "0 @X7@ FAM\r\n0 @X8@ NOTE\r\n0 @F1@ FAM\r\n0 @F1@ FAM\r\n";
  // Identifiers longer than a slot's key, alike in it and apart only behind it.
  file += "0 @LONGIDENTIFIER5001@ INDI\r\n0 @LONGIDENTIFIER5002@ INDI\r\n0 @LONGIDENTIFIER5002@ FAM\r\n";
  // A person whose identifier a note took first.
  file += "0 @N5@ NOTE\r\n0 @N5@ INDI\r\n";
  return file;
}

TEST(HeaderPass, FindsEachRecordByIdentifierAndKind) {
  const CrossReferences references = header(identifiersFile(), {true, true}).references;
  const struct {
    const char* id;
    RecordKind kind;
    bool found;
    RecordKind foundKind;
    std::int32_t number;
  } cases[] = {
      {"@X1@", RecordKind::Person, true, RecordKind::Person, 1},
      {"@X3000@", RecordKind::Person, true, RecordKind::Person, 3000},
      {"@X7@", RecordKind::Family, true, RecordKind::Family, 1},
      {"@X7@", RecordKind::Person, true, RecordKind::Person, 7},
      {"@X8@", RecordKind::Family, false, RecordKind::Other, 0},
      {"@X8@", RecordKind::Other, true, RecordKind::Person, 8},
      {"@F1@", RecordKind::Family, true, RecordKind::Family, 2},
      {"@LONGIDENTIFIER5001@", RecordKind::Person, true, RecordKind::Person, 3001},
      {"@LONGIDENTIFIER5002@", RecordKind::Person, true, RecordKind::Person, 3002},
      {"@LONGIDENTIFIER5002@", RecordKind::Family, true, RecordKind::Family, 4},
      {"@LONGIDENTIFIER5003@", RecordKind::Person, false, RecordKind::Other, 0},
      {"@LONGIDENTIFIER500@", RecordKind::Person, false, RecordKind::Other, 0},
      {"@X1", RecordKind::Person, false, RecordKind::Other, 0},
      {"@N5@", RecordKind::Person, true, RecordKind::Person, 3003},
      {"@N5@", RecordKind::Other, true, RecordKind::Other, 0},
      {"@N5@", RecordKind::Family, false, RecordKind::Other, 0},
      {"@X3001@", RecordKind::Other, false, RecordKind::Other, 0},
      {"@X0@", RecordKind::Person, false, RecordKind::Other, 0},
      {"X1", RecordKind::Other, false, RecordKind::Other, 0},
      {"", RecordKind::Other, false, RecordKind::Other, 0},
  };
  for (const auto& [id, kind, found, foundKind, number] : cases) {
    const std::optional<CrossReference> reference = references.find(id, kind);
    ASSERT_EQ(reference.has_value(), found) << id;
    if (kind != RecordKind::Other) {
      EXPECT_EQ(references.numberOf(id, kind), found ? std::optional(number) : std::nullopt) << id;
    }
    if (!found) continue;
    EXPECT_EQ(reference->id, id);
    EXPECT_EQ(reference->kind, foundKind) << id;
    EXPECT_EQ(reference->number, number) << id;
  }
}

// By position every person and family gets the number that its identifier finds, and the second
// record of a doubled identifier a number of its own, which the list of repeats names; other
// records and other kinds get none. The load asks in file order; asked backwards, the answers
// are the same.
TEST(HeaderPass, NumbersEachPersonAndFamilyByPosition) {
  const std::string file = identifiersFile();
  const CrossReferences references = header(file, {true, true}).references;
  std::vector<std::size_t> starts;
  for (std::size_t at = 0; at < file.size(); at = file.find("\r\n", at) + 2) starts.push_back(at);
  std::vector<std::size_t> backwards(starts.rbegin(), starts.rend());
  for (const std::vector<std::size_t>* order : {&starts, &backwards})
    for (const std::size_t at : *order) {
      const std::size_t end = file.find("\r\n", at);
      const std::string line = file.substr(at, end - at);
      const std::string id = line.substr(2, line.find(' ', 2) - 2);
      const RecordKind kind = line.ends_with(" INDI")  ? RecordKind::Person
                              : line.ends_with(" FAM") ? RecordKind::Family
                                                       : RecordKind::Other;
      if (kind == RecordKind::Other) {
        EXPECT_FALSE(references.numberAt(at, RecordKind::Person)) << line;
        EXPECT_FALSE(references.numberAt(at, RecordKind::Family)) << line;
        continue;
      }
      const bool second = line == "0 @F1@ FAM" && at != file.find(line);
      EXPECT_EQ(references.numberAt(at, kind), references.find(id, kind)->number + (second ? 1 : 0)) << line;
      EXPECT_FALSE(
          references.numberAt(at, kind == RecordKind::Person ? RecordKind::Family : RecordKind::Person))
          << line;
    }
  EXPECT_FALSE(references.numberAt(1, RecordKind::Person));
  ASSERT_EQ(references.repeated().size(), 1U);
  const RepeatedIdentifier& repeat = references.repeated()[0];
  EXPECT_EQ(repeat.id, "@F1@");
  EXPECT_EQ(repeat.number, repeat.first + 1);
}

TEST(RefnRule, TurnsRefnIntoRfnForTheProgramsThatMeantIt) {
  const struct {
    const char* program;
    const char* version;
    int level;
    const char* tag;
  } cases[] = {
      {"STAMBOOM", "2.0", 1, "RFN"}, {"STAMBOOM", "2.1", 1, "REFN"}, {"STAMBOOM", "2.0", 2, "REFN"},
      {"TOLBRIX", "2.3B", 1, "RFN"}, {"TOLBRIX", "2.3C", 1, "REFN"}, {"TOLBRIX", "2.0", 1, "REFN"},
      {"OTHER", "2.0", 1, "REFN"},
  };
  for (const auto& [program, version, level, tag] : cases) {
    GedcomLine line{level, "", "REFN", "12", false};
    applyRefnRule({program, version}, line);
    EXPECT_EQ(line.tag, tag) << program << " " << version << " " << level;
  }
}

// The survey looks at each line without copying it; what it sees must be what the loader splits.
TEST(LineReading, ALookedAtLineHasTheSplitOfAReadOne) {
  const std::string text =
      "\xEF\xBB\xBF"
      "0 HEAD\r\n1 REFN 12\r\n1 refn 13\r\n2 REFN 14\r\n1\tNAME\tAnn /Low/ \r\n"
      "1 note 5 @@ 10\r\n1 FAMC @F2@  \r\n0 @I1@ INDI\r\nnot a line\r\n2 CONT\r\n";
  const SourceProgram source{"TOLBRIX", "2.2"};
  LoggingObserver observer;
  InputLines reading(text);
  InputLines looking(text);
  while (!reading.atEnd()) {
    ReadLine read;
    LookedLine looked;
    readLine(reading, source, observer, read);
    lookAtLine(looking, source, observer, looked);
    const GedcomLine& line = read.line;
    EXPECT_EQ(looked.position, read.position) << read.text;
    EXPECT_EQ(looked.parts.level, line.level) << read.text;
    EXPECT_EQ(looked.parts.xref, line.xref) << read.text;
    EXPECT_EQ(looked.tag, line.tag) << read.text;
    EXPECT_EQ(looked.parts.pointer, line.pointer) << read.text;
    EXPECT_EQ(looked.parts.value.empty(), line.value.empty()) << read.text;
    EXPECT_EQ(looked.parts.trailingBlanks, line.trailingBlanks) << read.text;
  }
  EXPECT_TRUE(looking.atEnd());
}

class Survey : public ImportTest {
 protected:
  SurveyResult survey(const std::string& text) {
    LoggingObserver observer;
    InputLines input(text);
    surveyPaths(input, {}, paths, observer);
    completePathList(paths.table, paths.persons);
    return {};
  }
  bool listed(const std::string& path) const {
    return std::any_of(paths.persons.begin(), paths.persons.end(),
                       [&](const PathRow& r) { return r.path == path; });
  }
  DefinitionPaths paths = tagPathsOfDefinition();
};

TEST_F(Survey, ListsThePathsInUseAndThoseTheDefinitionLacks) {
  LoggingObserver observer;
  InputLines input(
      "0 HEAD\r\n1 _X y\r\n0 @I1@ INDI\r\n1 OCCU Baker\r\n1 _UID 12\r\n1 _MILT Navy\r\n0 TRLR\r\n");
  const SurveyResult result = surveyPaths(input, {}, paths, observer);
  completePathList(paths.table, paths.persons);
  EXPECT_TRUE(result.newPaths);
  EXPECT_TRUE(listed("INDI OCCU"));
  EXPECT_TRUE(listed("INDI _UID"));
  EXPECT_TRUE(listed("INDI _MILT"));
  EXPECT_FALSE(listed("INDI BIRT DATE"));
  EXPECT_EQ(paths.table[*paths.table.find("INDI _MILT")].kind, kFoundPersonPath);
  EXPECT_FALSE(paths.table.find("HEAD _X"));
}

TEST_F(Survey, FollowsPointersOnceThroughRecordsThatPointAtEachOther) {
  survey(
      "0 @I1@ INDI\r\n1 SOUR @S1@\r\n0 @S1@ SOUR\r\n1 TITL Book\r\n1 NOTE @N1@\r\n"
      "0 @N1@ NOTE Text\r\n1 SOUR @S1@\r\n0 TRLR\r\n");
  EXPECT_TRUE(listed("INDI SOUR TITL"));
  EXPECT_TRUE(listed("INDI SOUR NOTE"));
  EXPECT_TRUE(listed("INDI SOUR NOTE SOUR"));
  EXPECT_FALSE(listed("INDI SOUR NOTE SOUR TITL"));
  EXPECT_LT(paths.persons.size(), 20U);
}

TEST_F(Survey, AnEventWithADateFieldIsListedForItsOwnLine) {
  survey("0 @I1@ INDI\r\n1 DEAT Y\r\n0 TRLR\r\n");
  EXPECT_TRUE(listed("INDI DEAT"));
  EXPECT_EQ(paths.table[*paths.table.find("INDI DEAT")].field, 14);
}

}  // namespace
}  // namespace tolbrix::gedcom

namespace tolbrix::gedcom {
namespace {

class LinesOfAFile : public ImportTest {};

// A file is read through a window of it: lines that cross the window's edge, a CR LF split by
// it, a line longer than the window and the last line without an end come out as from memory,
// and so do the positions that a pass seeks back to.
TEST_F(LinesOfAFile, ReadThroughAWindowAsFromMemory) {
  std::string bytes;
  for (int i = 0; bytes.size() < 2'400'000; ++i) {
    bytes += "1 NOTE " + std::string(static_cast<std::size_t>(i * 7919 % 300), 'x') + std::to_string(i);
    bytes += i % 5 == 0 ? "\n" : i % 7 == 0 ? "\r" : "\r\n";
    if (i == 1000) bytes += "1 NOTE " + std::string(1'500'000, 'y') + "\r\n";
  }
  bytes += "0 TRLR";
  std::ofstream(folder / "INPUT.GED", std::ios::binary) << bytes;
  const base::FileNumberGuard file(base::OpenenBestand("T:\\INPUT.GED", "B", "R", "W"));
  ASSERT_TRUE(file);
  InputLines fromFile(file.get(), base::fileLength(file.get()));
  InputLines fromMemory(bytes);
  ASSERT_EQ(fromFile.size(), bytes.size());
  std::vector<std::size_t> starts;
  for (std::size_t lines = 0; !fromMemory.atEnd(); ++lines) {
    starts.push_back(fromMemory.position());
    ASSERT_EQ(fromFile.position(), fromMemory.position()) << "line " << lines;
    ASSERT_EQ(fromFile.next(), fromMemory.next()) << "line " << lines;
  }
  EXPECT_TRUE(fromFile.atEnd());
  EXPECT_EQ(fromFile.next(), "");
  for (const std::size_t back : {starts[1001], starts[3], starts[starts.size() / 2], starts.back()}) {
    fromFile.seek(back);
    fromMemory.seek(back);
    EXPECT_EQ(fromFile.next(), fromMemory.next());
    EXPECT_EQ(fromFile.next(), fromMemory.next());
  }
  EXPECT_FALSE(fromFile.failed());
}

// Each line ends at its first CR or LF, a CR LF counting as one end, wherever a pass seeks to:
// also into the middle of a line, and back into a stretch that was searched already.
TEST_F(LinesOfAFile, EndAtTheFirstCarriageReturnOrLineFeed) {
  const std::string bytes = "0 HEAD\r\n1 A\n\n1 B\r\r\n1 C\r1 D\n\r1 E";
  const struct {
    std::size_t from;
    std::vector<std::string> lines;
  } cases[] = {
      {0, {"0 HEAD", "1 A", "", "1 B", "", "1 C", "1 D", "", "1 E"}},
      {2, {"HEAD", "1 A", "", "1 B", "", "1 C", "1 D", "", "1 E"}},
      {8, {"1 A", "", "1 B", "", "1 C", "1 D", "", "1 E"}},
      {23, {"1 D", "", "1 E"}},
      {27, {"", "1 E"}},
      {11, {"", "", "1 B", "", "1 C", "1 D", "", "1 E"}},
      {3, {"EAD", "1 A", "", "1 B", "", "1 C", "1 D", "", "1 E"}},
      {bytes.size() - 1, {"E"}},
  };
  InputLines input(bytes);
  for (const auto& [from, lines] : cases) {
    input.seek(from);
    std::vector<std::string> read;
    while (!input.atEnd()) read.push_back(input.next());
    EXPECT_EQ(read, lines) << from;
  }
}

}  // namespace
}  // namespace tolbrix::gedcom
