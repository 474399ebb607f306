// The fan chart as a whole, on families held in memory: the document that qpdf accepts, the
// names that pdftotext finds, the sheets and links of long lines, repeated ancestors, and what
// is left behind when the user stops or a work file fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "memory_family.h"

namespace tolbrix::web::fan {
namespace {

// The sheets that each sheet's links lead to, read from the page objects and annotations.
std::vector<std::vector<int>> linkTargets(const std::string& pdf) {
  std::map<int, int> sheetOfPage;
  std::vector<std::vector<int>> annotsOfSheet;
  const std::regex page(R"((\d+) 0 obj\r\n<<\r\n/Type /Page\r\n(?:.*\r\n)*?>>)");
  for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), page); it != std::sregex_iterator(); ++it) {
    sheetOfPage[std::stoi((*it)[1])] = static_cast<int>(annotsOfSheet.size()) + 1;
    std::vector<int> annots;
    const std::string body = (*it)[0];
    const auto list = body.find("/Annots [");
    if (list != std::string::npos) {
      const std::regex ref(R"((\d+) 0 R)");
      const std::string refs = body.substr(list, body.find(']', list) - list);
      for (auto r = std::sregex_iterator(refs.begin(), refs.end(), ref); r != std::sregex_iterator(); ++r)
        annots.push_back(std::stoi((*r)[1]));
    }
    annotsOfSheet.push_back(annots);
  }
  std::map<int, int> destOfAnnot;
  const std::regex annot(R"((\d+) 0 obj\r\n<<\r\n/Type /Annot\r\n(?:.*\r\n)*?/Dest \[(\d+) 0 R /FitB\])");
  for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), annot); it != std::sregex_iterator(); ++it)
    destOfAnnot[std::stoi((*it)[1])] = std::stoi((*it)[2]);
  std::vector<std::vector<int>> targets;
  for (const auto& annots : annotsOfSheet) {
    std::vector<int> sheets;
    for (const int a : annots) sheets.push_back(sheetOfPage[destOfAnnot[a]]);
    targets.push_back(sheets);
  }
  return targets;
}

ChartRequest request(RecordNumber root, std::int32_t generations, std::uint32_t options = 0) {
  ChartRequest r;
  r.root = root;
  r.generations = generations;
  r.options = options;
  r.title = "Root";
  return r;
}

using FanChartTest = ChartFile;

TEST_F(FanChartTest, WritesADocumentThatQpdfAcceptsInPlainAndFramedLayouts) {
  MemoryFamily family;
  const RecordNumber root = family.fullTree(6);
  const std::uint32_t layouts[] = {0, kFramed | kRoundFathers | kRoundMothers | kDescentLines, 0xB7DE};
  for (const std::uint32_t options : layouts) {
    const ChartOutcome outcome = draw(request(root, 6, options), family);
    EXPECT_EQ(outcome.end, ChartEnd::Finished) << options;
    EXPECT_EQ(outcome.sheets, 1) << options;
    EXPECT_NE(qpdfCheck().find("No syntax or stream encoding errors"), std::string::npos) << qpdfCheck();
    const std::string shown = withoutWhiteSpace(text());
    for (const char* name : {"N1", "P1", "N2", "P2", "N7", "P7", "N32", "P32", "N63", "P63"})
      EXPECT_NE(shown.find(name), std::string::npos) << name << " with " << options;
  }
}

TEST_F(FanChartTest, DrawsABackgroundOnlyWhenItsFileExists) {
  MemoryFamily family;
  const RecordNumber root = family.fullTree(4);
  folder.write(
      "GREY.OBJ",
      "<< /Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8 "
      "/Length 1 >>\r\nstream\r\n\x80\r\nendstream\r\nendobj\r\n");
  for (const bool exists : {true, false}) {
    ChartRequest r = request(root, 4);
    r.background = exists ? "T:\\GREY.OBJ" : "T:\\GONE.OBJ";
    ASSERT_EQ(draw(r, family).end, ChartEnd::Finished);
    EXPECT_NE(qpdfCheck().find("No syntax or stream encoding errors"), std::string::npos) << qpdfCheck();
    EXPECT_EQ(bytes().find("/im1 Do") != std::string::npos, exists);
    EXPECT_EQ(bytes().find("/XObject <</im1") != std::string::npos, exists);
  }
}

TEST_F(FanChartTest, ContinuesEachLineOfTheOuterRingOnASheetOfItsOwnLinkedBothWays) {
  MemoryFamily family;
  const RecordNumber root = family.fullTree(7);
  const ChartOutcome outcome = draw(request(root, 7, kContinuationLabels | kSheetLabel), family);
  ASSERT_EQ(outcome.end, ChartEnd::Finished);
  EXPECT_EQ(outcome.sheets, 33);
  EXPECT_NE(qpdfCheck().find("No syntax or stream encoding errors"), std::string::npos);
  const auto targets = linkTargets(bytes());
  ASSERT_EQ(targets.size(), 33u);
  EXPECT_EQ(targets[0].size(), 32u);
  for (std::size_t sheet = 2; sheet <= 33; ++sheet) {
    ASSERT_EQ(targets[sheet - 1].size(), 1u);
    EXPECT_EQ(targets[sheet - 1][0], 1) << "the back link of sheet " << sheet;
    EXPECT_EQ(targets[0][sheet - 2], static_cast<int>(sheet))
        << "sheet 1 leads to its continuations in order";
  }
  // The continuation of number 45 is the fourteenth, and shows 90 and 91 in its second ring.
  const std::string sheet15 = withoutWhiteSpace(text(15));
  for (const char* name : {"N45", "N90", "N91"}) EXPECT_NE(sheet15.find(name), std::string::npos) << name;
  EXPECT_EQ(sheet15.find("N180"), std::string::npos) << "a ring beyond the generations asked for";
}

TEST_F(FanChartTest, KeepsAThousandSheetsApartAndWhole) {
  MemoryFamily family;
  const RecordNumber root = family.fullTree(12);
  const ChartOutcome outcome = draw(request(root, 12, kFramed | kAncestorNumbers), family);
  ASSERT_EQ(outcome.end, ChartEnd::Finished);
  EXPECT_EQ(outcome.sheets, 1 + 32 + 32 * 32);
  EXPECT_NE(qpdfCheck().find("No syntax or stream encoding errors"), std::string::npos);
  const auto targets = linkTargets(bytes());
  ASSERT_EQ(targets.size(), 1057u);
  for (std::size_t sheet = 2; sheet <= targets.size(); ++sheet) {
    const int parent = targets[sheet - 1].front();
    const auto& back = targets[static_cast<std::size_t>(parent - 1)];
    EXPECT_NE(std::find(back.begin(), back.end(), static_cast<int>(sheet)), back.end()) << sheet;
  }
}

TEST_F(FanChartTest, DrawsARepeatedAncestorOnceAndRefersToItOrDrawsItTwice) {
  // Cousins married: the grandparents 4 and 5 of the root's father are also his wife's.
  MemoryFamily family;
  const RecordNumber grandfather = family.add("Gerrit", "Mol");
  const RecordNumber grandmother = family.add("Aaltje", "Zwart");
  const RecordNumber greatFather = family.add("Hendrikus", "Ouderling");
  const RecordNumber brother = family.add("Dirk", "Mol", {grandfather, grandmother});
  const RecordNumber sister = family.add("Aafke", "Mol", {grandfather, grandmother});
  const RecordNumber father = family.add("Jan", "Mol", {brother, 0});
  const RecordNumber mother = family.add("Trijn", "Vos", {0, sister});
  const RecordNumber root = family.add("Kees", "Mol", {father, mother});
  family.add("Unrelated", "Vreemd", {greatFather, 0});
  for (const bool collapse : {true, false}) {
    ChartRequest r = request(root, 6, kAncestorNumbers);
    r.collapseRepeats = collapse;
    ASSERT_EQ(draw(r, family).end, ChartEnd::Finished);
    const std::string shown = withoutWhiteSpace(text());
    const auto count = [&shown](const std::string& what) {
      std::size_t n = 0;
      for (auto at = shown.find(what); at != std::string::npos; at = shown.find(what, at + 1)) ++n;
      return n;
    };
    EXPECT_EQ(count("Mol,Gerrit"), collapse ? 1u : 2u);
    EXPECT_EQ(count("seeno.8"), collapse ? 1u : 0u) << "Gerrit has number 8 as Dirk's father";
  }
}

TEST_F(FanChartTest, ListsTheRootAloneAtTheCentreWhenTheRootHasNoParents) {
  MemoryFamily family;
  const RecordNumber root = family.add("Alleen", "Wees");
  family.add("Ander", "Vondeling");
  ASSERT_EQ(draw(request(root, 4, kSurnameTitle), family).end, ChartEnd::Finished);
  const std::string shown = withoutWhiteSpace(text());
  EXPECT_NE(shown.find("Wees,Alleen"), std::string::npos);
  EXPECT_EQ(shown.find("Vondeling"), std::string::npos);
}

TEST_F(FanChartTest, ListsTheBrothersAndSistersAtTheCentreOfTheFirstSheet) {
  MemoryFamily family;
  const RecordNumber father = family.add("Vader", "Berg");
  const RecordNumber mother = family.add("Moeder", "Dal");
  const RecordNumber root = family.add("Eerste", "Berg", {father, mother});
  family.add("Tweede", "Berg", {father, mother});
  ASSERT_EQ(draw(request(root, 4, kSurnameTitle | kFramed), family).end, ChartEnd::Finished);
  const std::string shown = withoutWhiteSpace(text());
  EXPECT_NE(shown.find("Berg,Eerste"), std::string::npos);
  EXPECT_NE(shown.find("Berg,Tweede"), std::string::npos);
}

// Dates of a year alone come from the field reader right-aligned; the chart writes them beside
// their signs. The sign of a church marriage, several letters long, reads left to right.
TEST_F(FanChartTest, WritesYearsBesideTheirSignsAndTheChurchSignInReadingOrder) {
  MemoryFamily family;
  const RecordNumber father = family.add("Pieter", "Hoek", {}, "      1801");
  const RecordNumber mother = family.add("Neeltje", "Zand");
  const RecordNumber root = family.add("Klaas", "Hoek", {father, mother}, "      1837");
  family.marry({father, mother}, {"", "", "      1830", "Leiden", "      1830"});
  for (const std::uint32_t layout : {std::uint32_t{0}, std::uint32_t{kFramed}}) {
    ASSERT_EQ(draw(request(root, 4, layout), family).end, ChartEnd::Finished);
    EXPECT_NE(bytes().find("(* 1837) Tj"), std::string::npos) << "the centre block, layout " << layout;
    const std::string shown = withoutWhiteSpace(text(0, true));
    EXPECT_NE(shown.find("\u221E"
                         "church"),
              std::string::npos)
        << layout << ": " << shown;
    EXPECT_EQ(shown.find("hcruhc"), std::string::npos) << layout;
    // An arc text is drawn a letter at a time.
    std::string letters;
    const std::string pdf = bytes();
    const std::regex letter(R"(\((\\?[^)])\) Tj)");
    for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), letter); it != std::sregex_iterator(); ++it)
      letters += (*it)[1].str().back();
    EXPECT_NE(letters.find("* 1801"), std::string::npos) << layout << ": " << letters;
  }
}

// The size in points of every church sign on the sheet, read from the content stream: the
// scale of its drawing units, and the font size in force at each letter of "church".
std::vector<double> churchSignSizes(const std::string& pdf) {
  const std::regex scale(R"(([0-9.]+) 0 0 ([0-9.]+) 0 0 cm)");
  std::smatch m;
  if (!std::regex_search(pdf, m, scale)) return {};
  const double points = std::min(std::stod(m[1]), std::stod(m[2]));
  std::vector<double> sizes;
  double size = 0;
  std::string letters;
  const std::regex item(R"(/F1 (\d+) Tf|\((\\?[^)])\) Tj)");
  for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), item); it != std::sregex_iterator(); ++it) {
    if ((*it)[1].matched) {
      size = std::stod((*it)[1]);
      continue;
    }
    letters += (*it)[2].str().back();
    if (letters.size() >= 6 && letters.compare(letters.size() - 6, 6, "church") == 0)
      sizes.push_back(size * points);
  }
  return sizes;
}

// In the deep rings the gap between partners is too narrow for the church sign: on A4 it would
// shrink to 1.3 points in ring 5 and 0.7 in ring 6. It is left out there rather than drawn
// smaller than paper can show, and kept in the inner rings, at about 2 to 3 points.
TEST_F(FanChartTest, LeavesOutAChurchSignThatWouldBeTooSmallToRead) {
  MemoryFamily family;
  RecordNumber father = family.add("Adam", "Line");
  for (int generation = 2; generation <= 10; ++generation) {
    const RecordNumber mother = family.add("Eva", "Wife" + std::to_string(generation));
    const RecordNumber child = family.add("Son", "Line" + std::to_string(generation), {father, mother});
    family.marry({father, mother}, {"", "", "      1830", "Leiden", ""});
    father = child;
  }
  for (const std::uint32_t layout : {std::uint32_t{0}, std::uint32_t{kFramed | kPlaces}}) {
    ASSERT_EQ(draw(request(father, 10, layout), family).end, ChartEnd::Finished);
    const std::vector<double> sizes = churchSignSizes(bytes());
    ASSERT_FALSE(sizes.empty()) << "the inner couples keep their sign, layout " << layout;
    for (const double points : sizes) EXPECT_GE(points, 2) << "layout " << layout;
  }
}

// A surname shown in capitals keeps the small letters that code page 437 has no capital of;
// the chart writes the capitals, in the centre and along the arcs.
TEST_F(FanChartTest, WritesTheCapitalsThatTheCodePageLacks) {
  MemoryFamily family;
  const RecordNumber father = family.add("Andr\x82", "LEF\x8AVRE");
  const RecordNumber root = family.add("Jos\x82", "LEF\x8AVRE", {father, 0});
  ASSERT_EQ(draw(request(root, 3, kFramed), family).end, ChartEnd::Finished);
  EXPECT_NE(qpdfCheck().find("No syntax or stream encoding errors"), std::string::npos) << qpdfCheck();
  const std::string shown = withoutWhiteSpace(text());
  EXPECT_NE(shown.find("LEFÈVRE,José"), std::string::npos) << shown;
  EXPECT_NE(shown.find("LEFÈVRE,André"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("LEFèVRE"), std::string::npos) << shown;
}

TEST_F(FanChartTest, StoppingBetweenSheetsOrAFailedWorkFileLeavesNoWorkFiles) {
  MemoryFamily family;
  const RecordNumber root = family.fullTree(7);
  CountingProgress stopAfterTwo(2);
  const ChartOutcome stopped = draw(request(root, 7), family, stopAfterTwo);
  EXPECT_EQ(stopped.end, ChartEnd::Abandoned);
  EXPECT_EQ(stopped.sheets, 2);
  EXPECT_FALSE(base::BestandBestaat("T:\\ANNOT.TMP"));
  EXPECT_FALSE(base::BestandBestaat("T:\\BLADEN.TMP"));

  base::TEMPPATH = "T:\\NO SUCH FOLDER\\";
  const ChartOutcome failed = draw(request(root, 7), family);
  EXPECT_EQ(failed.end, ChartEnd::Failed);
  EXPECT_FALSE(failed.failure.message.empty());
}

TEST_F(FanChartTest, TellsOfAFullDiskInsteadOfFinishing) {
  MemoryFamily family;
  const RecordNumber root = family.fullTree(6);
  std::filesystem::create_symlink("/dev/full", folder.path() / "FULL.PDF");
  const int number = base::OpenenBestand("T:\\FULL.PDF", "B", "RW", "");
  ASSERT_NE(number, 0);
  CountingProgress progress;
  const ChartOutcome outcome = drawFanChart(number, request(root, 6), englishTexts(), family, progress);
  base::SluitenBestand(number);
  EXPECT_EQ(outcome.end, ChartEnd::Failed);
  EXPECT_NE(outcome.failure.message.find("FULL.PDF"), std::string::npos) << outcome.failure.message;
}

}  // namespace
}  // namespace tolbrix::web::fan
