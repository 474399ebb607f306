#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "base/text/display_codes.h"
#include "output/conversion/line_converter.h"
#include "output/driver/driver_reader.h"
#include "output/writer/output_state.h"
#include "output/writer/output_text.h"
#include "output/writer/paged_writer.h"

namespace tolbrix::output {
namespace {

struct MemorySink : OutputSink {
  std::string bytes;
  bool write(std::string_view b) override {
    bytes += b;
    return true;
  }
};

void useDriver(std::string_view definition) {
  APPARAAT = DeviceRecord{};
  APPARAAT.SOORT = DeviceKind::Disk;
  DRIVERCODES(APPARAAT.SOORT).clear();
  VERTAALTABEL = TranslationTable::standard();
  DriverReader reader(APPARAAT);
  reader.read(definition);
  reader.finish();
  APPARAAT.FONTKEUZE = APPARAAT.FONTAANTAL;
  base::INDENTPOSITIE = base::kDefaultTabStops;
}

std::string convert(std::string_view text) {
  MemorySink sink;
  LineTarget target{APPARAAT, sink, VERTAALTABEL, 0, true, {}, {}};
  EXPECT_TRUE(DocumentTypeConversie(text, 0, target));
  return sink.bytes;
}

std::string esc(int code) {
  return std::string{base::kCodeEsc, static_cast<char>(code)};
}

TEST(LineConversion, TabsPerDocumentType) {
  const struct {
    const char* driver;
    std::string line;
    std::string expected;
  } cases[] = {
      {"12 : <13><10>", esc(2) + "x", std::string(16, ' ') + "x\r\n"},
      {"12 : <13><10>", "abcd" + esc(1) + "x", "abcd    x\r\n"},
      {"12 : <13><10>", "abcdefghij" + esc(1) + "x", "abcdefghijx\r\n"},
      {"19 : WP42", esc(3) + esc(2), std::string("\xCC\0\0\xCC\xCC\0\0\xCC\xCC\0\0\xCC", 12)},
      {"19 : RTF\n80 : f\n83 : 20", esc(1), "\\s52\\li720\\fs20 "},
      {"19 : HTML", esc(0), "&nbsp;"},
      {"19 : HTML", esc(1) + "a" + esc(2) + "b", " a b"},
      {"12 : <13><10>", "ab" + esc(26) + "cd", "ab\r\n"},
      {"12 : <13><10>", "a" + esc(27) + "b",
       "a\x1B"
       "b\r\n"},
  };
  for (const auto& [driver, line, expected] : cases) {
    useDriver(driver);
    EXPECT_EQ(convert(line), expected) << driver;
  }
}

TEST(LineConversion, HangingIndentInRtf) {
  useDriver("19 : RTF\n80 : f\n83 : 20");
  const std::string hanging = esc(130) + std::string("\x08\0\0\0\0\x01", 6);
  EXPECT_EQ(convert(hanging + esc(1) + "a" + esc(2) + "b"), "\\s51\\fi-720\\li720\\fs20 a\\tab b");
}

TEST(LineConversion, AttributesEscapingAndStyles) {
  useDriver(
      "19 : HTML\n12 : <13><10>\n13 : <60>b<62>\n14 : <60>/b<62>\n20 : <60>,&lt;\n20 : &,&amp;\n"
      "50 : cr\n55 : 2\n56 : e,E");
  EXPECT_EQ(convert(esc(64) + "a<&" + esc(96)), "<b>a&lt;&amp;</b>\r\n");
  EXPECT_EQ(convert(esc(67) + "ee" + esc(99) + "e"), "EEe\r\n");
}

TEST(LineConversion, IndexEntriesPerType) {
  const auto entry = [](std::string main, std::string sub) {
    std::string body;
    const auto put16 = [&](std::size_t n) {
      body += static_cast<char>(n & 0xFF);
      body += static_cast<char>(n >> 8);
    };
    std::string code = esc(129);
    const std::size_t total = 18 + main.size() + sub.size();
    put16(total);
    put16(0);
    put16(main.size());
    body += main;
    put16(sub.size());
    body += sub;
    body += std::string(8, '\0');
    return code + body;
  };
  const struct {
    const char* driver;
    std::string line;
    std::string expected;
  } cases[] = {
      {"19 : RTF", entry("", "Jan"), "{\\v {\\xe {_\\:Jan}}}"},
      {"19 : RTF", entry("", ""), ""},
      {"19 : VENTURA", entry("Berg", "Jan"), "<$IBerg;Jan>"},
      {"19 : TEXT", entry("Berg", ""), "#MARK#Berg#mark#"},
      {"19 : TEX", entry("Berg", "Jan"), "\\TQindex{Berg}{Jan}"},
      {"19 : IBM-PC", entry("Berg", "Jan"), ""},
  };
  for (const auto& [driver, line, expected] : cases) {
    useDriver(driver);
    EXPECT_EQ(convert(line), expected) << driver;
  }
}

struct QuietObserver : WriterObserver {
  PolledKey pollKey() override { return PolledKey::None; }
  void startOutput(bool, bool, bool) override {}
  void progress(bool, std::int32_t, std::int32_t, std::int32_t) override {}
  PauseAnswer screenPause(bool) override { return PauseAnswer::Enter; }
  bool sheetFeed() override { return true; }
  std::string evaluate(std::string_view text) override {
    return std::string(text) + std::to_string(PAGINANUMMER);
  }
};

struct WriterRun {
  MemorySink sink;
  QuietObserver observer;
  WriterRun(std::string_view driver, PageLayout layout, int lines) {
    useDriver(driver);
    APPARAAT.REGELS = lines;
    PAGINAINDELING = layout;
    UITVOER = OpenOutput{&sink, {}};
    WRITEROBSERVER = &observer;
    UITVOERVLAGGEN = 0;
    PAGINANUMMER = 1;
    REGELTELLER = 1;
  }
  bool lines(int from, int to) {
    for (int i = from; i <= to; ++i)
      if (!UitvoerRegel(std::to_string(i), REGELTELLER, kBodyLine)) return false;
    return true;
  }
};

TEST(PagedWriter, PagesWithFormCodesFooterAndFiller) {
  PageLayout layout;
  layout.KOPVOETKEUZE = kPageFooter | kOwnLastFooter;
  layout.PAGINAVOETTEKST = "p";
  layout.DOCUMENTVOETTEKST = "end";
  WriterRun run("11 : [\n12 : ]\n60 : A4\n61 : {\n62 : }", layout, 3);
  APPARAAT.FORMKEUZE = 1;
  ASSERT_TRUE(run.lines(1, 4));
  ASSERT_TRUE(UitvoerAfronden(false));
  EXPECT_EQ(run.sink.bytes, "{[1][2][3][p1]}{[4][][][end2]}");
}

TEST(PagedWriter, PageRangeSkipsAndStops) {
  PageLayout layout;
  layout.KOPVOETKEUZE = kPageFooter;
  layout.PAGINAVOETTEKST = "p";
  layout.EERSTEPAGINA = 2;
  layout.LAATSTEPAGINA = 2;
  WriterRun run("12 : |", layout, 2);
  EXPECT_FALSE(run.lines(1, 9));
  EXPECT_EQ(run.sink.bytes, "3|4|p2|");
  EXPECT_TRUE(UitvoerAfronden(false));
  EXPECT_EQ(run.sink.bytes, "3|4|p2|");
}

TEST(PagedWriter, LastPage32767NeverStops) {
  PageLayout layout;
  layout.LAATSTEPAGINA = kNoLastPage;
  WriterRun run("", layout, 1);
  PAGINANUMMER = 32766;
  EXPECT_TRUE(run.lines(1, 4));
  EXPECT_EQ(PAGINANUMMER, 32770);
}

// A file output looks at the keyboard and draws its progress by the clock, not at every line: one
// whose lines come slowly is still looked at several times a second, and Esc then stops it.
TEST(PagedWriter, ASlowOutputIsStillWatchedAndStopsAtEsc) {
  struct Watcher : QuietObserver {
    int polls = 0;
    int drawn = 0;
    PolledKey pollKey() override { return ++polls == 30 ? PolledKey::Esc : PolledKey::None; }
    void progress(bool, std::int32_t, std::int32_t, std::int32_t) override { ++drawn; }
  };
  WriterRun run("12 : |", PageLayout{}, 1000);
  Watcher watcher;
  WRITEROBSERVER = &watcher;
  const std::int32_t column = VOORTGANGKOLOM;
  VOORTGANGKOLOM = 1;
  int written = 0;
  while (written < 1000 && UitvoerRegel("x", REGELTELLER, kBodyLine)) {
    ++written;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  VOORTGANGKOLOM = column;
  EXPECT_EQ(watcher.polls, 30);
  EXPECT_LT(written, 200) << "Esc stops the output soon after it was pressed";
  EXPECT_GE(watcher.drawn, 2);
  std::string lines;
  for (int i = 0; i < written; ++i) lines += "x|";
  EXPECT_EQ(run.sink.bytes, lines) << "every line before the stop is written whole";
}

TEST(PagedWriter, HeaderOfAPageOpenedByAPieceIsAWholeLine) {
  PageLayout layout;
  layout.KOPVOETKEUZE = kPageHeader;
  layout.PAGINAKOPTEKST = "h";
  layout.LINKERMARGE = 2;
  WriterRun run("11 : [\n12 : ]", layout, 10);
  ASSERT_TRUE(UitvoerRegel("x", REGELTELLER, kLinePiece | kWithoutLineStart));
  EXPECT_EQ(run.sink.bytes, "[  h1]x");
}

TEST(OutputText, ALineEndCountsOnlyWhereACodeStands) {
  const std::string esc(1, base::kCodeEsc);
  const std::string lineEnd = esc + '\r', endOfText = esc + '\x1a';
  // A data block whose content holds the two bytes of a line end: 8 bytes long, no width.
  const std::string blockWithPair = esc + '\x83' + std::string("\x08\x00\x00\x00", 4) + lineEnd;
  const struct {
    std::string text;
    bool lineEnd;
  } cases[] = {
      {"plain", false},
      {"text" + lineEnd, true},
      {"a" + endOfText + "b", true},
      {"a\rb\x1a", false},
      {esc + esc + '\r', false},
      {blockWithPair + "x", false},
      {blockWithPair + lineEnd, true},
      {"", false},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(EscRegelEindeTest(text), expected) << text;
}

}  // namespace
}  // namespace tolbrix::output
