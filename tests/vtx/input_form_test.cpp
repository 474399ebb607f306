#include <gtest/gtest.h>

#include "form_support.h"
#include "vtx/run/menu_form.h"

namespace tolbrix::vtx {
namespace {

using namespace testing;
namespace scan = platform::scan;

MenuItem field(std::string label, int width = 5) {
  MenuItem item;
  item.kind = ItemKind::Text;
  item.variable = 1;
  item.label = std::move(label);
  item.width = width;
  return item;
}

TEST(InputForm, RowsOfTheFormFollowItsItemCount) {
  MenuList three{"T", 3, {field("a"), field("b"), field("c")}, 20};
  const FormGeometry small = formGeometry(three, 2);
  EXPECT_EQ(small.height, 9);
  EXPECT_EQ(small.itemRow(1), small.top + 2);
  EXPECT_EQ(small.itemRow(3), small.top + 4);
  EXPECT_EQ(small.separatorRow(), small.top + 6) << "an empty row stands before the separator";
  MenuList full{"T", 21, std::vector<MenuItem>(21, field("a")), 20};
  const FormGeometry big = formGeometry(full, 2);
  EXPECT_EQ(big.itemRow(1), 2);
  EXPECT_EQ(big.itemRow(21), 22);
  EXPECT_EQ(big.separatorRow(), 23);
  EXPECT_EQ(big.okRow(), 24);
  const struct {
    int width;
    int needs;
  } widths[] = {{0, 4 + 4}, {1, 4 + 7}, {10, 4 + 10 + 4}};
  for (const auto& [width, needs] : widths) EXPECT_EQ(itemWidth(field("abcd", width)), needs) << width;
}

TEST(InputForm, FocusSkipsWhatCannotTakeIt) {
  MenuList list{"T", 4, {field("a"), field("b"), field("text", 0), field("d")}, 20};
  bool secondShown = true;
  MenuForm form(list, [&](const MenuItem& item) { return item.label != "b" || secondShown; });
  form.updateShown();
  EXPECT_TRUE(form.onOk()) << "the focus starts on OK";
  (void)form.press(FormKey::Up);
  EXPECT_EQ(form.focus(), 4);
  (void)form.press(FormKey::Up);
  EXPECT_EQ(form.focus(), 2) << "a line without a field is passed";
  (void)form.press(FormKey::Home);
  EXPECT_EQ(form.focus(), 1);
  (void)form.press(FormKey::Down);
  (void)form.press(FormKey::End);
  EXPECT_TRUE(form.onOk());
  EXPECT_EQ(form.press(FormKey::Down), FormOutcome::Open);
  EXPECT_TRUE(form.onOk()) << "Down on OK does nothing";
  secondShown = false;
  form.updateShown();
  (void)form.press(FormKey::Home);
  (void)form.press(FormKey::Down);
  EXPECT_EQ(form.focus(), 4) << "a hidden item is passed";
  EXPECT_EQ(form.press(FormKey::Enter), FormOutcome::Open);
  EXPECT_EQ(form.press(FormKey::Enter), FormOutcome::Accepted);
  EXPECT_EQ(form.press(FormKey::Esc), FormOutcome::Abandoned);
}

TEST(InputForm, SlicesOutsideTheirVariableChangeNothing) {
  VTXJOB = JobState{};
  VTXJOB.VTXTEKST[1] = "abcdef";
  MenuItem slice = field("s", 2);
  slice.kind = ItemKind::Slice;
  slice.start = 3;
  slice.length = 2;
  bool outside = false;
  EXPECT_EQ(variableValue(slice, outside), "cd");
  EXPECT_TRUE(putIntoVariable(slice, "XY"));
  EXPECT_EQ(VTXJOB.VTXTEKST[1], "abXYef");
  for (const auto& [start, length] : {std::pair{0, 2}, {7, 1}, {2, 0}}) {
    slice.start = start;
    slice.length = length;
    EXPECT_FALSE(putIntoVariable(slice, "Q")) << start << "," << length;
    (void)variableValue(slice, outside);
    EXPECT_TRUE(outside);
  }
  EXPECT_EQ(VTXJOB.VTXTEKST[1], "abXYef");
}

constexpr std::string_view kOptions =
    "MENU \"Options\"\n"
    "DEFITEM \"Name \", \"abc  \", #1$, \"\"\n"
    "DEFITEM \"Count \", 3, #2, \"09\"\n"
    "DEFITEM \"Extra \", 5, #3$, \"\", #2 > 5, \"none\"\n"
    "END MENU\n"
    "PRINT #1$ + \"/\" + #3$\n"
    "PRINT #2\n"
    "END";

class InputFormRun : public FormRun {};

TEST_F(InputFormRun, TypedValuesFillTheVariablesAndBecomeTheDefaults) {
  openCompiled(kOptions);
  const auto time = binTime();
  const std::size_t length = tolbrix::testing::bytesOf(binPath()).size();
  const std::size_t defaultAt = PROGRAM.BLOKBUFFER.find("abc  ") + 1;
  screen.press(scan::kHome);
  typeLine("xy");
  screen.press(scan::kDown);
  typeLine("7");
  screen.press(scan::kDown);
  screen.press(scan::kEnd);
  screen.type("\r");
  EXPECT_EQ(runJob(), "xy/|7|") << "the third item is shown once the count is above 5";
  EXPECT_EQ(fileBytes(defaultAt, 5), "xy   ");
  EXPECT_EQ(PROGRAM.BLOKBUFFER.substr(defaultAt - 1, 5), "xy   ");
  EXPECT_EQ(binTime(), time) << "the compiled file keeps its time";
  EXPECT_EQ(tolbrix::testing::bytesOf(binPath()).size(), length);
  EXPECT_NE(PROGRAM.BLOKBUFFER.find(std::string(3, '\0')), std::string::npos)
      << "an item without a stored default is never written back";
  reopen();
  screen.type("\r");
  EXPECT_EQ(runJob(), "xy/none|0|") << "the next job offers the typed default; the count had none";
}

TEST_F(InputFormRun, AHiddenItemGetsItsValueAtOk) {
  openCompiled(kOptions);
  const std::string before = tolbrix::testing::bytesOf(binPath());
  screen.type("\r");
  EXPECT_EQ(runJob(), "abc/none|0|");
  EXPECT_EQ(tolbrix::testing::bytesOf(binPath()), before) << "nothing was changed, nothing is written";
}

TEST_F(InputFormRun, EscRestoresTheScreenAndStopsTheRun) {
  openCompiled(kOptions);
  base::PrintAt(12, 30, "under the form");
  screen.press(scan::kHome);
  typeLine("q");
  screen.type("\x1b");
  EXPECT_EQ(runJob(), "");
  EXPECT_EQ(screen.rowText(12).substr(29, 14), "under the form");
  EXPECT_EQ(VTXJOB.VTXTEKST[1], "q") << "what was typed before Esc stays in the variable";
}

TEST_F(InputFormRun, AReadOnlyCompiledFileKeepsTheDefaultsForTheJobOnly) {
  openCompiled(kOptions, false);
  ASSERT_FALSE(PROGRAM.BINSCHRIJFBAAR);
  const std::string before = tolbrix::testing::bytesOf(binPath());
  screen.press(scan::kHome);
  typeLine("zz");
  screen.press(scan::kEnd);
  screen.type("\r");
  screen.type("\r");
  sink.bytes.clear();
  runOver({1, 2});
  EXPECT_EQ(sink.bytes, "zz/none|0|zz/none|0|") << "the second record's form offers the new default";
  EXPECT_EQ(tolbrix::testing::bytesOf(binPath()), before);
}

TEST_F(InputFormRun, AFormWithNothingToEditAsksForNoKey) {
  openCompiled(
      "MENU \"Empty\"\nEND MENU\n"
      "MENU \"Hidden\"\nDEFITEM \"A \", 3, #5$, \"\", 1 = 2, \"gone\"\nEND MENU\n"
      "PRINT #5$\nEND");
  base::PrintAt(10, 1, "before");
  EXPECT_EQ(runJob(), "gone|") << "no key was queued, so none was read";
  EXPECT_EQ(screen.rowText(10).substr(0, 6), "before");
}

TEST_F(InputFormRun, ASliceOutsideItsVariableStopsTheRunWithAnError) {
  openCompiled(
      "LET #4$ = \"ab\"\nMENU \"M\"\nDEFITEM \"Part \", 2, MID$(#4$, 5, 2), \"\"\nEND MENU\nPRINT "
      "\"after\"\nEND");
  EXPECT_EQ(runJob(), "");
  ASSERT_EQ(host.reports.size(), 1U);
  EXPECT_EQ(host.reports[0], "error in line 3");
}

}  // namespace
}  // namespace tolbrix::vtx
