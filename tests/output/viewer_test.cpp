#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/io/sysinfo.h"
#include "base/ui/keyboard.h"
#include "base/ui/terminal.h"
#include "output/viewer/text_viewer.h"
#include "output/viewer/viewer_file.h"
#include "output/viewer/viewer_state.h"
#include "platform/files/drive_path.h"
#include "support/temp_folder.h"

namespace tolbrix::output {
namespace {

class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::string bytes) : bytes_(std::move(bytes)) {}
  FilePosition size() const override { return static_cast<FilePosition>(bytes_.size()); }
  std::string read(FilePosition first, std::size_t count) override {
    ++reads;
    if (first < 1 || first > size()) return {};
    return bytes_.substr(static_cast<std::size_t>(first - 1), count);
  }
  int reads = 0;

 private:
  std::string bytes_;
};

std::vector<std::string> linesForward(const std::string& bytes) {
  MemorySource source(bytes);
  ViewerFile file(source);
  std::vector<std::string> lines;
  for (FilePosition p = 1; p <= file.size();) {
    ForwardLine line = file.readForward(p);
    lines.push_back(line.text);
    p = line.next;
  }
  return lines;
}

TEST(ViewerFile, EndsLinesAtCrLfCrLfAndFormFeed) {
  using Lines = std::vector<std::string>;
  const struct {
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\nc", {"a", "b", "c"}},
      {"a\n\rb", {"a", "", "b"}},  // LF then CR: an empty line between them
      {"\r\nx", {"", "x"}},        // a line end first: the first line is empty
      {"page 1\fpage 2", {"page 1", "page 2"}},
      {"last line without end", {"last line without end"}},
      {std::string(4095, 'x') + "\r\ny", {std::string(4095, 'x'), "y"}},  // CR LF across the window
  };
  for (const auto& [bytes, lines] : cases) EXPECT_EQ(linesForward(bytes), lines) << bytes.size();
}

TEST(ViewerFile, ReadsBackTheStartsThatReadingForwardFound) {
  const std::string bytes = std::string(5000, 'a') + "\r\n\r\nb\n\rc\fd\r\n" + std::string(9000, 'e') + "\nf";
  MemorySource source(bytes);
  ViewerFile file(source);
  std::vector<ViewerLine> forward;
  int endBefore = 1;
  for (FilePosition p = 1; p <= file.size();) {
    ForwardLine line = file.readForward(p);
    forward.push_back({p, endBefore, line.text});
    endBefore = line.endLength;
    p = line.next;
  }
  FilePosition nextStart = file.size() + 1;
  int nextEnd = 0;
  for (auto it = forward.rbegin(); it != forward.rend(); ++it) {
    const ViewerLine back = file.readBackward(nextStart - nextEnd - 1);
    EXPECT_EQ(back.start, it->start);
    EXPECT_EQ(back.endBefore, it->endBefore) << it->start;
    EXPECT_EQ(back.text, it->text) << it->start;
    nextStart = back.start;
    nextEnd = back.endBefore;
  }
  EXPECT_EQ(file.readBackward(nextStart - nextEnd - 1).start, 0);
}

TEST(ViewerFile, KeepsTheFirstTenThousandCharactersOfALine) {
  MemorySource source(std::string(12000, 'x') + "\nnext");
  ViewerFile file(source);
  const ForwardLine line = file.readForward(1);
  EXPECT_EQ(line.text.size(), kLongestViewerLine);
  EXPECT_EQ(line.next, 12002);
  EXPECT_EQ(file.readForward(line.next).text, "next");
}

TEST(ViewerFile, FindsATextAcrossTheWindowInBothDirections) {
  const std::string bytes = std::string(4094, '.') + "Needle" + std::string(5000, '.');
  MemorySource source(bytes);
  ViewerFile file(source);
  EXPECT_EQ(file.searchForward("NEEDLE", 1, {}), 4095);
  EXPECT_EQ(file.searchBackward("NEEDLE", file.size(), {}), 4095);
  EXPECT_EQ(file.searchForward("NEEDLE", 4096, {}), std::nullopt);
  EXPECT_EQ(file.searchBackward("NEEDLE", 4094, {}), std::nullopt);
  int windows = 0;
  EXPECT_EQ(file.searchForward("ABSENT", 1, [&](int) { return ++windows < 2; }), std::nullopt);
  EXPECT_EQ(windows, 2);  // stopped after the second window
}

std::string numberedLines(int count, const std::string& end = "\r\n") {
  std::string bytes;
  for (int i = 1; i <= count; ++i) bytes += "line " + std::to_string(i) + end;
  return bytes;
}

std::vector<std::string> shown(const ViewerState& state) {
  std::vector<std::string> rows;
  for (int r = 1; r <= state.textRows(); ++r)
    rows.push_back(state.row(r).start > 0 ? state.row(r).text : "-");
  return rows;
}

TEST(ViewerState, PagesThroughAFileKeepingTheLastLineOfAPage) {
  MemorySource source(numberedLines(10));
  ViewerFile file(source);
  ViewerState state(file, 6);  // four text rows
  state.fill(1, 1);
  EXPECT_EQ(shown(state), (std::vector<std::string>{"line 1", "line 2", "line 3", "line 4"}));
  EXPECT_FALSE(state.up());
  ASSERT_TRUE(state.pageDown());
  EXPECT_EQ(state.row(1).text, "line 4");
  ASSERT_TRUE(state.down());
  EXPECT_EQ(state.row(1).text, "line 5");
  ASSERT_TRUE(state.pageUp());
  EXPECT_EQ(shown(state), (std::vector<std::string>{"line 2", "line 3", "line 4", "line 5"}));
  ASSERT_TRUE(state.toEnd());
  EXPECT_EQ(shown(state), (std::vector<std::string>{"line 7", "line 8", "line 9", "line 10"}));
  EXPECT_FALSE(state.down());
  EXPECT_FALSE(state.pageDown());
  ASSERT_TRUE(state.toStart());
  EXPECT_EQ(state.row(1).text, "line 1");
}

TEST(ViewerState, PutsTheLastLineOnTheLastRowWithOrWithoutALineEnd) {
  for (const std::string& tail : {std::string("line 9"), std::string("line 9\r\n")}) {
    MemorySource source(numberedLines(8) + tail);
    ViewerFile file(source);
    ViewerState state(file, 5);
    state.fill(1, 1);
    ASSERT_TRUE(state.toEnd());
    EXPECT_EQ(shown(state), (std::vector<std::string>{"line 7", "line 8", "line 9"})) << tail;
    EXPECT_FALSE(state.toEnd());
  }
}

TEST(ViewerState, ShowsAShortFileFromTheTopAndGoesNowhere) {
  MemorySource source("one\r\ntwo");
  ViewerFile file(source);
  ViewerState state(file, 25);
  state.fill(1, 1);
  EXPECT_EQ(state.row(1).text, "one");
  EXPECT_EQ(state.row(2).text, "two");
  EXPECT_GT(state.row(3).start, file.size());
  EXPECT_FALSE(state.down());
  EXPECT_FALSE(state.pageDown());
  EXPECT_FALSE(state.toEnd());
}

TEST(ViewerState, GivesTheStatusFiguresOfAFileShownWhole) {
  MemorySource source(std::string(48, 'x') + "\r\n");  // 50 bytes
  ViewerFile file(source);
  ViewerState state(file, 25);
  state.fill(1, 1);
  EXPECT_EQ(state.topPercent(), 2);
  EXPECT_EQ(state.bottomPercent(), 102);
  EXPECT_EQ(sharePercent(5, 200), 2);  // 2.5 goes to the even 2
  EXPECT_EQ(sharePercent(7, 200), 4);  // 3.5 goes to the even 4
}

TEST(ViewerState, JumpsFromPageBreakToPageBreak) {
  std::string bytes;
  for (const char* page : {"1", "2", "3"}) {
    if (!bytes.empty()) bytes += "\f";
    for (int line = 1; line <= 6; ++line) bytes += std::string(page) + "." + std::to_string(line) + "\r\n";
  }
  MemorySource source(bytes);
  ViewerFile file(source);
  ViewerState state(file, 6);
  state.fill(1, 1);
  ASSERT_TRUE(state.search("\f", SearchDirection::Forward, {}));
  EXPECT_EQ(state.row(1).text, "2.1");
  EXPECT_FALSE(state.waitingHit());
  ASSERT_TRUE(state.search("\f", SearchDirection::Forward, {}));
  EXPECT_EQ(state.row(1).text, "3.1");
  state.searchFromTop();
  ASSERT_TRUE(state.search("\f", SearchDirection::Backward, {}));  // the same page again
  EXPECT_EQ(state.row(1).text, "3.1");
  ASSERT_TRUE(state.search("\f", SearchDirection::Backward, {}));
  EXPECT_EQ(state.row(1).text, "2.1");
}

TEST(ViewerState, CentresAHitBeyondTheScreenAndMarksIt) {
  MemorySource source(numberedLines(30) + std::string(100, ' ') + "Target\r\n" + numberedLines(30));
  ViewerFile file(source);
  ViewerState state(file, 25);
  state.fill(1, 1);
  ASSERT_TRUE(state.search("TARGET", SearchDirection::Forward, {}));
  ASSERT_TRUE(state.waitingHit());
  EXPECT_EQ(state.waitingHit()->row, 11);
  EXPECT_EQ(state.row(11).text.substr(100), "Target");
  EXPECT_EQ(state.waitingHit()->column, 101);
  EXPECT_EQ(state.column(), 6 / 2 + 101 - 40);
  EXPECT_FALSE(state.search("TARGET", SearchDirection::Forward, {}));
}

// The viewer on a memory terminal, its keys served from the key buffer.
class ViewerScreenTest : public ::testing::Test {
 protected:
  ViewerScreenTest() {
    platform::Drives::instance().set(platform::Drive{'T', folder.path(), false, 0, 0});
    base::setTerminal(&screen);
    saved_ = base::SYSINFO;
    base::SYSINFO.INITREGELS = base::SYSINFO.MAXREGELS = 25;
    folder.write("long.txt", numberedLines(40));
    folder.write("empty.txt", "");
  }
  ~ViewerScreenTest() override {
    base::KEYBUFFER.replace("");
    base::SYSINFO = saved_;
    base::setTerminal(nullptr);
    platform::Drives::instance().reload();
  }
  // Runs the viewer with keys queued; the key that ended it.
  base::Key view(const std::string& file, std::string exitKeys, const std::string& queued) {
    base::KEYBUFFER.replace(queued);
    base::Key keys = std::move(exitKeys);
    BestandViewer("T:\\" + file, 25, 80, keys, 0);
    return keys;
  }
  testing::TempFolder folder;
  base::MemoryTerminal screen;

 private:
  base::SysInfo saved_;
};

TEST_F(ViewerScreenTest, EndsOnEscOrACallersKeyBeforeItsOwnMeaning) {
  const std::string down = base::extendedKey(base::scan::kDown);
  const std::string esc(1, base::kEsc);
  EXPECT_EQ(view("long.txt", "", down + down + esc), esc);
  EXPECT_EQ(view("long.txt", " <0+80> ", down), down);  // Down ends it instead of scrolling
  EXPECT_EQ(view("long.txt", "ALL", "x"), "X");         // letters come back in capitals
  EXPECT_EQ(view("long.txt", " P ", "p"), "P");
  EXPECT_EQ(view("long.txt", " <13> ", "\r"), "\r");
}

TEST_F(ViewerScreenTest, LeavesTheScreenBlankAndAnEmptyFileUntouched) {
  screen.put(5, 1, base::Cell{'#', 0x07});
  EXPECT_EQ(view("empty.txt", " keep ", std::string(1, base::kEsc)), " keep ");
  EXPECT_EQ(screen.rowText(5)[0], '#');  // nothing drawn
  EXPECT_EQ(view("missing.txt", " keep ", ""), " keep ");
  (void)view("long.txt", "", std::string(1, base::kEsc));
  for (int row = 2; row <= 24; ++row) EXPECT_EQ(screen.rowText(row), std::string(80, ' ')) << row;
}

}  // namespace
}  // namespace tolbrix::output
