// GENS DATA files as a user makes and reads them, in an installation of its own: the example
// family out to a file set, that set into a new genealogy, and the new genealogy out again,
// which must give the same bytes; and a damaged set, whose faults the report names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/exchange_steps.h"
#include "support/file_bytes.h"
#include "support/installed_command.h"
#include "support/journey.h"
#include "support/print_steps.h"

namespace tolbrix::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kExtensions[] = {".PRS", ".RLT", ".PLT", ".OPM"};

// The open genealogy out to the base name, with the standard links.
void exportTo(Journey& journey, const fs::path& base) {
  openExchange(journey);
  journey.press("d");
  ASSERT_TRUE(journey.waitFor("Name :"));
  typeOver(journey, base.string());
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Do you want to use the standard links?"));
  journey.press("y");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Privacy of the output"));
  ASSERT_TRUE(journey.waitFor("Choose what the export shows of protected persons"));
  journey.press("Enter");  // the level in force for output
  ASSERT_TRUE(journey.waitFor("Write the GENS DATA files now?"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("The files are written with this privacy level:"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitUntil(
      [&] {
        return journey.row(1).find("Main menu") != std::string::npos && fs::exists(base.string() + ".OPM");
      },
      "the main menu again, after the export"));
}

void declineAsCurrent(Journey& journey) {
  ASSERT_TRUE(journey.waitFor("The imported genealogy is opened at the next start."));
  journey.press("n");
  journey.press("Enter");
}

std::int16_t int16At(const std::string& bytes, std::size_t at) {
  return static_cast<std::int16_t>(static_cast<unsigned char>(bytes[at]) |
                                   (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

std::string textAt(const std::string& bytes, std::size_t at, std::size_t width) {
  std::string text = bytes.substr(at, width);
  text.erase(std::min(text.find('\0'), text.size()));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

TEST(GdJourney, TheExampleFamilyComesBackFromItsGdFilesUnchanged) {
  Journey journey({installedCommand(), {"/PATH=GB"}, {}, 25, 80});
  const fs::path first = journey.home() / "FAM";
  const fs::path again = journey.home() / "AGAIN";
  ASSERT_NO_FATAL_FAILURE(exportTo(journey, first));

  const std::string persons = bytesOf(first.string() + ".PRS");
  ASSERT_EQ(persons.size() % 128, 0u);
  EXPECT_EQ(int16At(persons, 55), static_cast<std::int16_t>(persons.size() / 128 - 1));
  EXPECT_EQ(int16At(persons, 57), 87);
  const std::string willem = persons.substr(128, 128);
  EXPECT_EQ(textAt(willem, 0, 25), "van der Meer");
  EXPECT_EQ(textAt(willem, 25, 30), "Willem");
  EXPECT_EQ(textAt(willem, 92, 30), "weaver");
  EXPECT_EQ(int16At(willem, 59), 1768);  // born "abt 1768"
  EXPECT_EQ(willem[61], 'C');
  const std::string places = bytesOf(first.string() + ".PLT");
  EXPECT_EQ(textAt(places, 27 * (int16At(willem, 55) - 1) + 2, 25), "Leiden");
  const std::string remarks = bytesOf(first.string() + ".OPM");
  const std::int16_t remark = int16At(willem, 122);
  ASSERT_GT(remark, 1);
  EXPECT_EQ(textAt(remarks, 96 * static_cast<std::size_t>(remark - 1) + 10, 80).substr(0, 23),
            "A linen weaver in the H");

  ASSERT_NO_FATAL_FAILURE(gdImportInto(journey, journey.home() / "FAM", "GDCOPY"));
  ASSERT_NO_FATAL_FAILURE(declineAsCurrent(journey));
  ASSERT_TRUE(journey.waitFor("Main menu"));
  journey.press("g");
  ASSERT_TRUE(journey.waitFor("DATA\\GDCOPY"));
  journey.press("Down");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("59 persons + 24 marriages"));
  ASSERT_TRUE(journey.waitFor("GDCOPY"));

  ASSERT_NO_FATAL_FAILURE(exportTo(journey, again));
  for (const char* extension : kExtensions)
    EXPECT_EQ(bytesOf(again.string() + extension), bytesOf(first.string() + extension)) << extension;
  EXPECT_FALSE(fs::exists(journey.home() / "TOLBRIX" / "TEMP" / "TQ{GD}.TMP"));
  ASSERT_TRUE(leaveDecliningBackup(journey));
}

// Under the privacy chosen a protected person keeps his number and the links of his family, and
// nothing of his own: the privacy text as his surname, and no given name, occupation, place or
// note in any of the four files.
TEST(GdJourney, AProtectedPersonKeepsOnlyHisNumberInTheGdFiles) {
  Journey journey({installedCommand(), {"/PATH=GB"}, {}, 25, 80});
  ASSERT_TRUE(protectPersonsOfWhomSomethingIsKnown(journey));
  ASSERT_TRUE(backToTheMainMenu(journey));
  const fs::path base = journey.home() / "FAM";
  ASSERT_NO_FATAL_FAILURE(exportTo(journey, base));
  ASSERT_TRUE(leaveDecliningBackup(journey));
  const std::string persons = bytesOf(base.string() + ".PRS");
  int hidden = 0;
  for (std::size_t at = 128; at + 128 <= persons.size(); at += 128)
    if (textAt(persons, at, 25) == "[privacy]") {
      ++hidden;
      EXPECT_EQ(textAt(persons, at + 25, 30), "") << at / 128;
      EXPECT_EQ(int16At(persons, at + 55), 0) << "a birth place of " << at / 128;
      EXPECT_EQ(int16At(persons, at + 122), 0) << "a note of " << at / 128;
    }
  EXPECT_GE(hidden, 9);
  EXPECT_EQ(textAt(persons, 128, 25), "van der Meer");
  for (const char* extension : kExtensions) {
    const std::string written = bytesOf(base.string() + extension);
    for (const char* own : {"Sophie", "Zo\x89", "Lyon", "Delft", "nurse", "software"})
      EXPECT_EQ(written.find(own), std::string::npos) << own << " in " << extension;
  }
}

// The genealogy's own document and a note of the user's are no data of it either.
TEST(GdJourney, EmptyingTheTargetSparesTheGdFilesAndTheGenealogysOwnFilesBesideIt) {
  Journey journey({installedCommand(), {"/PATH=GB"}, {}, 25, 80});
  const fs::path base = journey.home() / "TOLBRIX" / "GB" / "DATA" / "EXAMPLE";
  ASSERT_NO_FATAL_FAILURE(exportTo(journey, base));
  std::string before[4];
  for (int i = 0; i < 4; ++i) before[i] = bytesOf(base.string() + kExtensions[i]);
  const std::string document = "The van der Meer family.\r\n", note = "Letters of 1850.\r\n";
  std::ofstream(base.string() + ".DOC", std::ios::binary) << document;
  std::ofstream(base.string() + ".TXT", std::ios::binary) << note;
  const std::string catalogue = bytesOf(journey.home() / "TOLBRIX" / "GB" / "TOLBRIX.CAT");

  ASSERT_NO_FATAL_FAILURE(nameGdFiles(journey, base));
  ASSERT_TRUE(journey.waitFor("An existing genealogy"));
  journey.press("Down");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Choose the genealogy to fill"));
  ASSERT_TRUE(journey.waitFor("DATA\\EXAMPLE"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Do you want to empty the genealogy?"));
  journey.press("y");
  journey.press("Enter");
  ASSERT_NO_FATAL_FAILURE(startGdImportWithDefaults(journey));
  ASSERT_NO_FATAL_FAILURE(declineAsCurrent(journey));
  ASSERT_TRUE(journey.waitFor("59 persons + 24 marriages"));

  for (int i = 0; i < 4; ++i) EXPECT_EQ(bytesOf(base.string() + kExtensions[i]), before[i]) << kExtensions[i];
  EXPECT_EQ(bytesOf(base.string() + ".DOC"), document);
  EXPECT_EQ(bytesOf(base.string() + ".TXT"), note);
  EXPECT_EQ(bytesOf(journey.home() / "TOLBRIX" / "GB" / "TOLBRIX.CAT"), catalogue);
  ASSERT_TRUE(leaveDecliningBackup(journey));
}

// A record of the layout's length from pieces at their offsets.
struct RecordBytes {
  std::string bytes;
  explicit RecordBytes(std::size_t length) : bytes(length, '\0') {}
  RecordBytes& number(std::size_t at, std::int16_t value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
    return *this;
  }
  RecordBytes& text(std::size_t at, const std::string& value) {
    bytes.replace(at, value.size(), value);
    return *this;
  }
};

void write(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

TEST(GdJourney, ACutFileAndACyclicRemarkAreReportedAndTheInputStays) {
  Journey journey({installedCommand(), {"/PATH=GB"}, {}, 25, 80});
  const fs::path base = journey.home() / "BAD";
  // The header promises five persons, the file holds two; the first person's remark runs in a
  // circle; the second person's parents' relation is a deleted one.
  const std::string persons =
      RecordBytes(128).number(55, 5).number(57, 87).bytes +
      RecordBytes(128).text(0, "Jansen").text(25, "Pieter").number(122, 2).number(124, 1).bytes +
      RecordBytes(128).text(0, "Jansen").text(25, "Klaas").number(90, 2).bytes;
  const std::string relations =
      RecordBytes(64).number(0, 1).number(6, 87).bytes + RecordBytes(64).number(0, 2).text(16, "Z").bytes;
  const std::string places = RecordBytes(27).number(0, 0).text(2, "87").bytes;
  const std::string remarks =
      RecordBytes(96).number(0, 3).bytes +
      RecordBytes(96).number(0, 1).number(2, 2).number(4, 23).number(6, 3).text(10, "round").bytes +
      RecordBytes(96).number(0, 1).number(2, 2).number(6, 2).text(10, "and round").bytes;
  const std::string files[] = {persons, relations, places, remarks};
  for (int i = 0; i < 4; ++i) write(base.string() + kExtensions[i], files[i]);

  ASSERT_NO_FATAL_FAILURE(gdImportInto(journey, base, "GDBAD"));
  ASSERT_TRUE(journey.waitFor("Press a key"));
  journey.press("Enter");
  ASSERT_NO_FATAL_FAILURE(declineAsCurrent(journey));
  ASSERT_TRUE(journey.waitFor("Do you want to see the report?"));
  journey.press("n");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Main menu"));

  for (int i = 0; i < 4; ++i) EXPECT_EQ(bytesOf(base.string() + kExtensions[i]), files[i]) << kExtensions[i];
  const std::string report = bytesOf(journey.home() / "TOLBRIX" / "GB" / "DATA" / "GDBAD.GD");
  EXPECT_NE(report.find("The person count of the header does not fit the length of the file."),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("A remark breaks off at record (2) of the remark file."), std::string::npos)
      << report;
  EXPECT_EQ(report.find("names as"), std::string::npos) << report;
  ASSERT_TRUE(leaveDecliningBackup(journey));
}

// A small genealogy from delimited files: a man with three wives and, by a fourth woman to whom
// he is not married, a child.
void importFamilyWithoutMarriage(Journey& journey) {
  const fs::path persons = journey.home() / "P.TXT", relations = journey.home() / "R.TXT";
  std::ofstream(persons, std::ios::binary) << "#TOLBRIX# Number,Surname,GivenNames,Sex,Father,Mother\r\n"
                                              "1,\"Visser\",\"Jan\",\"M\",0,0\r\n"
                                              "2,\"Bakker\",\"Anna\",\"F\",0,0\r\n"
                                              "3,\"Visser\",\"Kees\",\"M\",1,2\r\n"
                                              "5,\"Smit\",\"Els\",\"F\",0,0\r\n"
                                              "6,\"Mulder\",\"Ria\",\"F\",0,0\r\n"
                                              "7,\"Bos\",\"Tine\",\"F\",0,0\r\n";
  std::ofstream(relations, std::ios::binary) << "#TOLBRIX# MarriageNumber,Husband,Wife\r\n"
                                                "1,1,5\r\n2,1,6\r\n3,1,7\r\n";
  ASSERT_NO_FATAL_FAILURE(importKeepingNumbers(journey, "VISSER", persons, relations));
  ASSERT_TRUE(journey.waitFor("Do you want to work with it now?"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("6 persons + 3 marriages"));
}

TEST(GdJourney, AChildsUnmarriedParentsGetARelationAndAFourthRelationAContinuation) {
  Journey journey({installedCommand(), {"/PATH=GB"}, {}, 25, 80});
  ASSERT_NO_FATAL_FAILURE(importFamilyWithoutMarriage(journey));
  const fs::path data = journey.home() / "TOLBRIX" / "GB" / "DATA";
  const std::string relationsBefore = bytesOf(data / "VISSER.REL"),
                    pairsBefore = bytesOf(data / "VISSER.IXR");
  const fs::path base = journey.home() / "VISSER";
  ASSERT_NO_FATAL_FAILURE(exportTo(journey, base));

  const std::string persons = bytesOf(base.string() + ".PRS");
  const std::string relations = bytesOf(base.string() + ".RLT");
  ASSERT_EQ(persons.size(), 8u * 128);
  EXPECT_EQ(int16At(persons, 55), 7);  // six persons and Jan's continuation record
  const std::string jan = persons.substr(128, 128), kees = persons.substr(3 * 128, 128);
  const std::string continuation = persons.substr(7 * 128, 128);
  EXPECT_EQ(int16At(jan, 88), -8);
  EXPECT_EQ(continuation[61], 'Z');
  EXPECT_EQ(int16At(continuation, 59), 2);
  std::vector<std::int16_t> janRelations = {int16At(jan, 84), int16At(jan, 86), int16At(continuation, 84),
                                            int16At(continuation, 86)};
  std::sort(janRelations.begin(), janRelations.end());
  EXPECT_EQ(janRelations, (std::vector<std::int16_t>{2, 3, 4, 5}));
  EXPECT_EQ(int16At(continuation, 88), 0);

  ASSERT_EQ(relations.size(), 5u * 64);
  EXPECT_EQ(int16At(relations, 0), 4);
  const std::string added = relations.substr(64, 64);  // numbered first: Kees needs it
  EXPECT_EQ(int16At(added, 0), 2);
  EXPECT_EQ(int16At(added, 2), 3);
  EXPECT_EQ(int16At(added, 25), 4);
  EXPECT_EQ(int16At(added, 27), 0);
  EXPECT_EQ(int16At(kees, 90), 2);
  EXPECT_EQ(bytesOf(data / "VISSER.REL"), relationsBefore);
  EXPECT_EQ(bytesOf(data / "VISSER.IXR"), pairsBefore);
  ASSERT_TRUE(leaveDecliningBackup(journey));
}

}  // namespace
}  // namespace tolbrix::testing
