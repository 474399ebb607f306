#include "winprint/printing/print_file.h"

#include <gtest/gtest.h>

#include <vector>

namespace tolbrix::winprint {
namespace {

// Records what would reach the paper, one entry a call.
class PaperRecorder : public PrintSurface {
 public:
  std::optional<std::string> startJob(const std::string& name) override {
    calls.push_back("job " + name);
    return failStart;
  }
  std::optional<std::string> startPage(const PageSetting& setting) override {
    calls.push_back("page " + std::to_string(setting.paper) +
                    (setting.orientation == Orientation::Landscape ? "L" : "P") +
                    (setting.feed == Feed::Manual ? "m" : "a"));
    return std::nullopt;
  }
  void draw(const TextPiece& piece) override {
    calls.push_back(std::to_string(piece.row) + "," + std::to_string(piece.column) + " " + piece.bytes +
                    (piece.style.bold ? " bold" : "") + (piece.style.italic ? " italic" : ""));
    sizes.push_back({piece.points, piece.gridPoints});
  }
  SheetCells cells(double) const override { return sheet; }
  void endPage() override { calls.push_back("end page"); }
  std::optional<std::string> endJob() override {
    calls.push_back("end job");
    return failEnd;
  }
  std::vector<std::string> calls;
  std::vector<std::pair<double, double>> sizes;
  std::optional<std::string> failStart;
  std::optional<std::string> failEnd;
  SheetCells sheet;  // no limit unless a test sets one
};

PrintOutcome print(std::string_view file, PaperRecorder& paper, std::vector<std::string>* log = nullptr) {
  return PrintBestandAfdrukken(file, paper, "TOLBRIX_20260101_1200", [&](const std::string& text, bool) {
    if (log) log->push_back(text);
  });
}

// Styles, like the font size, last from page to page within a file.
TEST(PrintFile, PlacesTextOnTheMainProgramsGridAndKeepsStylesAcrossPages) {
  PaperRecorder paper;
  const auto outcome = print(
      "#JOBstart##FORM-P009##FONT-1000#Name: #BOLD#Jan#bold#\r\n\r\na #x# b#BOLD# "
      "c\r\n#font##form##FORM-l008#"
      "#FONT-0850#x\r\n#font##form##JOBend#after",
      paper);
  EXPECT_EQ(paper.calls,
            (std::vector<std::string>{"job TOLBRIX_20260101_1200", "page 9Pa", "0,0 Name: ", "0,6 Jan bold",
                                      "2,0 a ", "2,2 #x", "2,4 # b", "2,7  c bold", "end page", "page 8Lm",
                                      "0,0 x bold", "end page", "end job"}));
  EXPECT_EQ(outcome.pages, 2);
  EXPECT_FALSE(outcome.error);
  // A later size changes the glyphs, not the grid fixed by the file's first text.
  EXPECT_EQ(paper.sizes.back(), (std::pair<double, double>{8.5, 10.0}));
}

// A file whose page holds more lines or wider lines than the sheet: nothing is drawn off it.
TEST(PrintFile, ALineBelowTheSheetGoesOnANewSheetAndAWideOneOnTheNextRow) {
  PaperRecorder paper;
  paper.sheet = {2, 6};
  const auto outcome = print(
      "#JOBstart##FORM-L009#one\r\ntwo\r\n\r\nthree #BOLD#bold#bold#\r\nfour   \r\n#form##JOBend#", paper);
  EXPECT_EQ(paper.calls,
            (std::vector<std::string>{"job TOLBRIX_20260101_1200", "page 9La", "0,0 one", "1,0 two",
                                      "end page", "page 9La", "0,0 three ", "1,0 bold bold", "end page",
                                      "page 9La", "0,0 four  ", "end page", "end job"}));
  EXPECT_EQ(outcome.pages, 3);
}

TEST(PrintFile, ReadsNoKeywordInTheWrongCaseAndNoLoneHash) {
  PaperRecorder paper;
  (void)print("#JOBstart##FORM-P009#a #Bold# b #ITALIC#c\r\nprice # 5\r\n#JOBend#", paper);
  EXPECT_EQ(paper.calls, (std::vector<std::string>{"job TOLBRIX_20260101_1200", "page 9Pa", "0,0 a ",
                                                   "0,2 #Bold", "0,7 # b ", "0,11 c italic",
                                                   "1,0 price # 5 italic", "end page", "end job"}));
}

TEST(PrintFile, AJobCutShortStillPrintsAndAFailingPrinterIsReported) {
  PaperRecorder paper;
  const auto cut = print("#JOBstart##FORM-P009#text\r\n", paper);
  EXPECT_EQ(paper.calls.back(), "end job");
  EXPECT_EQ(cut.pages, 1);

  PaperRecorder refusing;
  refusing.failEnd = "the printer Office refused the job";
  EXPECT_EQ(print("#JOBstart##FORM-P009#x\r\n#JOBend#", refusing).error,
            "the printer Office refused the job");

  PaperRecorder closed;
  closed.failStart = "no printer";
  const auto none = print("#JOBstart##FORM-P009#x\r\n#JOBend#", closed);
  EXPECT_EQ(none.error, "no printer");
  EXPECT_EQ(none.pages, 0);
}

TEST(PrintFile, LogsLinesByTheirLastThreeDigits) {
  const struct {
    long line;
    const char* text;
  } cases[] = {{1, "  1"}, {42, " 42"}, {1234, "234"}};
  for (const auto& [line, text] : cases) EXPECT_EQ(lineNumberText(line), text);
  PaperRecorder paper;
  std::vector<std::string> log;
  (void)print("#JOBstart##FORM-P009##BOLD#x\r\n#JOBend#", paper, &log);
  EXPECT_EQ(log, (std::vector<std::string>{"PrintFile START", "JOBstart", "FORM-P009 start",
                                           "Print regel   1 : BOLD ON", "Print regel   1 : [x]", "JOBend",
                                           "PrintFile END"}));
}

}  // namespace
}  // namespace tolbrix::winprint
