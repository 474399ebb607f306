#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "base/io/whole_file.h"
#include "reports/charts/ancestor_chart.h"
#include "reports/charts/chart_definition.h"
#include "reports/charts/chart_drawing.h"
#include "reports/charts/chart_pages.h"
#include "reports/charts/chart_viewer.h"
#include "reports/drawn_page.h"

namespace tolbrix::reports {
namespace {

// Code page 437 line characters, as the shipped definitions hold them.
const std::string kLines = "\xB3\xB4\xBF\xC0\xC1\xC2\xC3\xC4\xC5\xD9\xDA:.";
constexpr char V = '\xB3', H = '\xC4';

// A kind 3 chart of 6-wide, 3-high person blocks with one constant value each.
std::string compactDefinition(int kind = 3, int width = 6, int lines = 1) {
  std::string d = " " + std::to_string(kind) + ", 12, " + std::to_string(width) + "," + kLines +
                  ", 3, 2, 1, " + std::to_string(width) + ",,,, " + std::to_string(lines);
  for (int n = 0; n < lines; ++n) d += ", 2, 1, 0,\"P\"";
  return d + ",,,, 0, 3, 2, 1, " + std::to_string(width) + ",,,, 1, 2, 1, 0,\"M<44>x\",,,, 0";
}

TEST(ChartDefinition, ReadsBackWhatItWrites) {
  const ParsedDefinition first = parseDefinition(compactDefinition());
  ASSERT_EQ(first.fault, DefinitionFault::None);
  const BlokVorm& person = first.schema.PERSOONBLOK;
  EXPECT_EQ(person.BLOKBREEDTE, 6);
  EXPECT_EQ(person.BLOKHOOGTE, 3);
  EXPECT_EQ(person.VKOLOM, 3);  // derived: half the width, halves to even
  EXPECT_EQ(person.VONDER, 3);
  EXPECT_EQ(first.schema.RELATIEBLOK.BLOKBREEDTE, 6);  // shared with the person block
  EXPECT_EQ(first.schema.RELATIEBLOK.VARIANTEN[0].BLOKREGELS[0].EXPRESSIE, "\"M,x\"");
  EXPECT_EQ(person.VARIANTEN[0].SJABLOON[1], std::string(6, ' '));
  const std::string written = DefinitieRecord(first.schema);
  EXPECT_NE(written.find("\"M<44>x\""), std::string::npos);
  EXPECT_EQ(DefinitieRecord(parseDefinition(written).schema), written);
}

TEST(ChartDefinition, ReadsTheSameSplitOverLines) {
  std::string split = compactDefinition();
  for (std::size_t at = split.find(", 2, 1"); at != std::string::npos; at = split.find(", 2, 1", at + 3))
    split.replace(at, 1, "\r\n");
  EXPECT_EQ(DefinitieRecord(parseDefinition(base::joinedTokenLines(split)).schema),
            DefinitieRecord(parseDefinition(compactDefinition()).schema));
}

TEST(ChartDefinition, RejectsWhatCannotBeDrawn) {
  std::string outside = compactDefinition();
  outside.replace(outside.find(", 2, 1, 0,\"P\""), 13, ", 9, 1, 0,\"P\"");
  const struct {
    std::string text;
    DefinitionFault fault;
  } cases[] = {
      {compactDefinition(7), DefinitionFault::Kind},
      {compactDefinition(2), DefinitionFault::Kind},
      {compactDefinition(3, 0), DefinitionFault::BlockSize},
      {compactDefinition(3, 6, 21), DefinitionFault::TooManyLines},
      {outside, DefinitionFault::OutsideItsBlock},
      {compactDefinition(3, 6, 20), DefinitionFault::None},
  };
  for (const auto& [text, fault] : cases) EXPECT_EQ(parseDefinition(text).fault, fault) << text;
}

struct LineCase {
  std::string row;
  int target;
  std::int32_t options;
  std::string expected;
};

TEST(GridLine, JoinsOrPassesAsItsOptionsSay) {
  const std::string bar(1, V);
  const LineCase cases[] = {
      {"    " + bar + "   ", 5, kJoinFromStart, std::string(4, H) + "\xB4   "},
      {"    " + bar + "   ", 5, 0, std::string(4, H) + bar + "   "},
      {"  " + bar + "     ", 5, kJoinFromStart, std::string(2, H) + "\xB4     "},
      {"  " + bar + "     ", 5, kPassFromStart, std::string(2, H) + bar + std::string(2, H) + "   "},
      {"        ", 5, kJoinFromStart, std::string(5, H) + "   "},
      {"    " + bar + "   ", 5, kJoinFromStart | kLaterFamily, "....\xB3   "},
  };
  for (const auto& c : cases) {
    Grid grid{c.row};
    GridLijnTeken(grid, 1, 8, 1, c.target, Travel::FromLeft, c.options, kLines);
    EXPECT_EQ(grid[0], c.expected) << c.row;
  }
}

TEST(GridLine, RunsDownIntoAHorizontalLine) {
  Grid grid{"   ", "   ", std::string(3, H)};
  GridLijnTeken(grid, 3, 3, 3, 2, Travel::FromTop, kJoinFromStart, kLines);
  EXPECT_EQ(grid[0][1], V);
  EXPECT_EQ(grid[2][1], '\xC1');  // a vertical line travelling down into ─ makes ┴
}

TEST(BlockValue, LosesLeadingBlanksBeforeItIsCut) {
  EXPECT_EQ(fittedValue(" Abcde", 5), "Abcde");
  EXPECT_EQ(fittedValue("Ab", 5), "Ab   ");
  EXPECT_EQ(fittedValue("Abcdefg", 5), "Abcde");
}

TEST(BlockFill, WritesEachValueIntoItsTemplateLine) {
  // A 10-wide block of two lines: a text at column 2, a number constant and a computed number.
  const std::string definition = " 3, 0, 10," + kLines +
                                 ", 2, 1, 1, 10,+--------+,|        |, 3, 1, 2, 0,\"  Jan\", 2, 2, 2,7,"
                                 " 2, 6, 0,25/2,,, 0, 1, 1, 1, 10,, 0,, 0";
  const ParsedDefinition parsed = parseDefinition(definition);
  ASSERT_EQ(parsed.fault, DefinitionFault::None);
  const BlokVariant& variant = parsed.schema.PERSOONBLOK.VARIANTEN[0];
  EXPECT_EQ(variant.BLOKREGELS[0].EXPRESSIESOORT, ValueKind::Text);
  EXPECT_EQ(variant.BLOKREGELS[1].EXPRESSIESOORT, ValueKind::Number);
  Grid lines;
  BlokRegelsVul(lines, BlockContext::Person, 2, 10, variant);
  // A width of 0 takes the value's own length; the template shows around each value.
  EXPECT_EQ(lines, (Grid{"+  Jan---+", "|7   12.5|"}));
}

TEST(ChartPages, CountsPagesAndRoundsToWholeBlocks) {
  const BlokSchema schema = parseDefinition(compactDefinition(3, 20)).schema;
  ChartLayout layout = layoutOf(schema, TreeKind::Ancestors, 10, 4, 60, 84);
  EXPECT_EQ(layout.cell.width, 21);
  EXPECT_EQ(layout.pageColumns(), 1);  // exactly one page wide
  layout.pageWidth = 83;
  EXPECT_EQ(layout.pageColumns(), 2);
  layout.pageWidth = 80;
  keepWholeBlocks(layout);
  EXPECT_EQ(layout.pageWidth, 63);
}

TEST(ChartPages, OnlyEscStopsAPrintedPage) {
  const std::string esc(1, '\x1B'), other = "x", none;
  const struct {
    DrawingFor who;
    std::string key;
    bool waiting;
    KeyVerdict verdict;
  } cases[] = {
      {DrawingFor::Printing, other, true, KeyVerdict::GoOn},
      {DrawingFor::Printing, esc, false, KeyVerdict::Stop},
      {DrawingFor::Viewer, other, false, KeyVerdict::EndForNextKey},
      {DrawingFor::Viewer, none, true, KeyVerdict::EndForNextKey},
      {DrawingFor::Viewer, none, false, KeyVerdict::GoOn},
      {DrawingFor::Picker, other, false, KeyVerdict::GoOn},
      {DrawingFor::Picker, esc, false, KeyVerdict::Stop},
  };
  for (const auto& c : cases) EXPECT_EQ(drawingVerdict(c.who, c.key, c.waiting), c.verdict) << c.key;
}

// Root 1 with father 2 and mother 3; the father's father is 4.
class SmallFamily final : public AncestorChartSource, public AncestorSource {
 public:
  Parents parentsOf(RecordNumber person) override {
    static const std::map<RecordNumber, Parents> parents{{1, {2, 3}}, {2, {4, 0}}};
    const auto found = parents.find(person);
    return found == parents.end() ? Parents{} : found->second;
  }
  bool followed(RecordNumber) override { return true; }
  bool cancelRequested() override { return false; }
  bool folded(RecordNumber person) override { return person == foldedPerson; }
  RecordNumber relationOf(Parents couple) override { return couple.father > 0 || couple.mother > 0 ? 9 : 0; }
  Grid personBlock(RecordNumber person, bool, RecordNumber) override {
    return {"+--+", "|" + std::to_string(person) + " |", "+--+"};
  }
  Grid relationBlock(RecordNumber) override { return {"", " x", ""}; }
  RecordNumber foldedPerson = 0;
};

TEST(AncestorChart, JoinsFathersAboveAndMothersBelowTheirChild) {
  SmallFamily family;
  const BuildOutcome built = buildAncestorTable(AncestorRules{.root = 1, .line = std::nullopt}, family);
  ASSERT_EQ(built.end, BuildEnd::Built);
  BlokSchema schema = parseDefinition(compactDefinition(3, 4)).schema;
  schema.LIJNTEKENS = "|+..+++-+++:.";
  schema.LIJNTEKENS[static_cast<std::size_t>(kDownRight - 1)] = 'F';  // ┌ of a father
  schema.LIJNTEKENS[static_cast<std::size_t>(kUpRight - 1)] = 'L';    // └ of a mother
  schema.LIJNTEKENS[static_cast<std::size_t>(kUpDownLeft - 1)] = 'T';
  schema.LIJNTEKENS[static_cast<std::size_t>(kUpLeft - 1)] = 'J';
  schema.LIJNOPTIES = 0;
  AncestorChart chart(built.table, schema, family, false, 40, 80);
  const std::vector<std::string> expected{
      "           +--+",  // 4, the father's father
      "          F|4 |",  //
      "          |+--+",  //
      "      +--+|",      // 2, the father
      "     F|2 |J x",    //   his father only: the joint turns up
      "     |+--+",       //
      " +--+|",           // 1, the root
      " |1 |T x",         //   both parents: up, down and left
      " +--+|",           //
      "     |+--+",       // 3, the mother
      "     L|3 |",       //
      "      +--+",
  };
  EXPECT_EQ(drawnPage(chart), expected);
  EXPECT_EQ(chart.PersoonOpPositie(3, 1), 1);   // the root's position lies between his parents'
  EXPECT_EQ(chart.PersoonOpPositie(3, 2), -9);  // the parents' marriage
  EXPECT_EQ(chart.PersoonOpPositie(3, 3), 0);

  family.foldedPerson = 2;
  const std::vector<std::string> folded = drawnPage(chart);
  EXPECT_EQ(folded[3], "      \xB0\xB0\xB0\xB0|");  // shaded, until the tree is built again
  EXPECT_EQ(folded[7], " |1 |T x");
  EXPECT_EQ(folded[6], " +--+");  // no line up to a folded father
}

TEST(ChartPages, TellsAPageThatHoldsNothingOfTheChart) {
  SmallFamily family;
  const BuildOutcome built = buildAncestorTable(AncestorRules{.root = 1, .line = std::nullopt}, family);
  ASSERT_EQ(built.end, BuildEnd::Built);
  const BlokSchema schema = parseDefinition(compactDefinition(3, 4)).schema;
  AncestorChart chart(built.table, schema, family, false, 3, 6);  // pages of 3 lines by 6 columns
  const std::vector<std::string> whole = [&] {
    AncestorChart all(built.table, schema, family, false, 40, 80);
    return drawnPage(all);
  }();
  // A page holds the chart exactly when its part of the whole chart is not blank.
  for (int column = 1; column <= 3; ++column)
    for (int row = 1; row <= 4; ++row) {
      bool blank = true;
      for (int line = (row - 1) * 3; line < row * 3 && line < static_cast<int>(whole.size()); ++line) {
        const std::string& text = whole[static_cast<std::size_t>(line)];
        const std::size_t from = static_cast<std::size_t>((column - 1) * 6);
        if (from < text.size() && text.substr(from, 6).find_first_not_of(' ') != std::string::npos)
          blank = false;
      }
      EXPECT_EQ(pageHoldsChart(chart, {2 * column, 2 * row}), !blank) << column << "-" << row;
    }
}

TEST(ChartViewer, MovesWithinThePages) {
  ViewerState v{{2, 2}, 3, 2, false};
  const struct {
    base::Key key;
    PagePosition after;
  } steps[] = {
      {base::extendedKey(base::scan::kUp), {2, 2}},       {base::extendedKey(base::scan::kDown), {2, 3}},
      {base::extendedKey(base::scan::kPageDown), {2, 4}}, {base::extendedKey(base::scan::kRight), {3, 4}},
      {base::extendedKey(base::scan::kEnd), {6, 4}},      {base::extendedKey(base::scan::kHome), {2, 2}},
  };
  for (const auto& [key, after] : steps) {
    (void)viewerKey(v, key);
    EXPECT_EQ(v.at, after);
  }
  EXPECT_EQ(viewerKey(v, base::charKey(base::kEsc)), ViewerAction::Leave);
  EXPECT_TRUE(v.at.stopped());
}

TEST(ChartViewer, PickerMovesTheCursorAndThePageAtItsEdges) {
  ViewerState v{{2, 2}, 2, 2, false};
  PickerState p{&v, 1, 40, 24, 80};
  const base::Key none;
  EXPECT_EQ(pickerKey(p, base::extendedKey(base::scan::kUp), none, none), PickerAction::None);
  EXPECT_EQ(p.row, 1);  // the first page row cannot move up
  p.row = 24;
  EXPECT_EQ(pickerKey(p, base::extendedKey(base::scan::kDown), none, none), PickerAction::Redraw);
  EXPECT_EQ(v.at.row, 3);  // half a page further, the cursor on the same chart line
  EXPECT_EQ(p.row, 13);
  EXPECT_EQ(pickerKey(p, base::extendedKey(base::scan::kPageDown), none, none), PickerAction::None);
  EXPECT_EQ(pickerKey(p, base::extendedKey(base::scan::kDelete), none, none), PickerAction::Fold);
  EXPECT_EQ(pickerKey(p, base::charKey('R'), base::charKey('V'), base::charKey('R')), PickerAction::Rebuild);
  const ChartLayout layout{{3, 23}, 4, 10, 24, 80};
  const ChartCell cell = cellUnderCursor(layout, {2, 3}, 13, 40);
  EXPECT_EQ(cell.row, 9);  // chart line 25, below the 12 lines above the page
  EXPECT_EQ(cell.column, 2);
  EXPECT_EQ(cell.line, 1);
}

TEST(ChartViewer, OpensOnTheRootsPage) {
  BlokSchema schema = parseDefinition(compactDefinition(3, 6)).schema;
  schema.PERSOONBLOK.BLOKHOOGTE = 5;
  const ChartLayout layout = layoutOf(schema, TreeKind::Ancestors, 200, 5, 24, 80);
  EXPECT_EQ(startPage(layout, true, false, 100).row, 43);
  EXPECT_EQ(startPage(layout, true, true, 0).column, 2 * layout.pageColumns());
}

}  // namespace
}  // namespace tolbrix::reports

namespace tolbrix::reports {
namespace {

std::string shippedFile(const std::string& language, const std::string& name) {
  std::ifstream in(std::string(TOLBRIX_BUILD_DIR) + "/share/tolbrix/TOLBRIX/" + language + "/" + name,
                   std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The definitions that a catalogue lists, behind its seven header lines.
std::vector<std::string> listedFiles(const std::string& catalogue) {
  std::vector<std::string> files;
  std::istringstream lines(catalogue);
  std::string line;
  for (int n = 1; std::getline(lines, line); ++n)
    if (n > 7 && line.find(',') != std::string::npos) files.push_back(line.substr(0, line.find(',')));
  return files;
}

TEST(ShippedCharts, EveryListedDefinitionCanBeDrawn) {
  for (const std::string language : {"NL", "GB", "D", "F"}) {
    std::set<int> descendantKinds;
    for (const auto& [catalogue, ancestors] :
         {std::pair{"ANC-BLK.CAT", true}, std::pair{"DES-BLK.CAT", false}}) {
      const std::vector<std::string> files = listedFiles(shippedFile(language, catalogue));
      EXPECT_EQ(files.size(), ancestors ? 2u : 4u) << language << " " << catalogue;
      for (const std::string& file : files) {
        const ParsedDefinition parsed = parseDefinition(base::joinedTokenLines(shippedFile(language, file)));
        EXPECT_EQ(parsed.fault, DefinitionFault::None) << language << " " << file;
        const BlokVorm& person = parsed.schema.PERSOONBLOK;
        for (const std::string& line : person.VARIANTEN[0].SJABLOON)
          EXPECT_EQ(static_cast<int>(line.size()), person.BLOKBREEDTE) << language << " " << file;
        EXPECT_EQ(parsed.schema.LIJNTEKENS.substr(0, 11), kLines.substr(0, 11)) << language << " " << file;
        if (ancestors) {
          EXPECT_TRUE(isAcross(parsed.schema.SCHEMASOORT)) << file;
        } else {
          descendantKinds.insert(parsed.schema.SCHEMASOORT);
        }
      }
    }
    EXPECT_EQ(descendantKinds, (std::set<int>{3, 4, 5, 6})) << language;
  }
}

}  // namespace
}  // namespace tolbrix::reports
