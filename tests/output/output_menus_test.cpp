#include <gtest/gtest.h>

#include <algorithm>

#include "base/io/settings.h"
#include "base/io/sysinfo.h"
#include "base/text/calendar.h"
#include "engine/fields/display_state.h"
#include "output/dialogs/date_options.h"
#include "output/dialogs/destination_menu.h"
#include "output/dialogs/page_layout.h"

namespace tolbrix::output {
namespace {

// The stored layout choices, put back after each test.
class PageLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = base::SYSINFO;
    savedDistance_ = base::KOPVOETAFSTAND;
    base::SYSINFO.MARGEL = base::SYSINFO.MARGER = base::SYSINFO.MARGEB = base::SYSINFO.MARGEO = 0;
    base::SYSINFO.KOPOFVOETTEKST = 0;
    base::KOPVOETAFSTAND = 1;
    device.KOLOMMEN = 80;
    device.REGELS = 72;
  }
  void TearDown() override {
    base::SYSINFO = saved_;
    base::KOPVOETAFSTAND = savedDistance_;
  }
  DeviceRecord device;

 private:
  base::SysInfo saved_;
  std::int32_t savedDistance_ = 1;
};

TEST_F(PageLayoutTest, IsNotShownForAPageWithoutLimitsOrADriverThatForbidsIt) {
  base::SYSINFO.MARGEL = 5;
  base::SYSINFO.KOPOFVOETTEKST = kPageHeader;
  device.KOLOMMEN = device.REGELS = kNoLimit;
  PageLayoutState unlimited(device, true, 40);
  EXPECT_FALSE(unlimited.shown());
  EXPECT_EQ(unlimited.working().LINKERMARGE, 0);
  EXPECT_EQ(unlimited.working().KOPVOETKEUZE, kPageHeader);

  DeviceRecord noLayout;
  noLayout.UITVOEROPTIES = kNoPageLayout;
  EXPECT_FALSE(PageLayoutState(noLayout, true, 40).shown());
}

TEST_F(PageLayoutTest, KeepsTheMinimumWidth) {
  PageLayoutState state(device, false, 40);
  state.setNumber(LayoutField::LeftMargin, Step::Typed, 45);
  state.correct();
  EXPECT_EQ(state.value(LayoutField::LeftMargin), 40);  // as much as leaves 40 columns
  EXPECT_EQ(state.value(LayoutField::RightMargin), 0);
  state.setNumber(LayoutField::LeftMargin, Step::Typed, 38);
  for (int i = 0; i < 5; ++i) state.setNumber(LayoutField::LeftMargin, Step::Plus, 0);
  EXPECT_EQ(state.value(LayoutField::LeftMargin), 40);  // "+" stops at 40 usable columns
  state.setNumber(LayoutField::LeftMargin, Step::Typed, -3);
  EXPECT_EQ(state.value(LayoutField::LeftMargin), 0);

  PageLayoutState wide(device, false, 80);
  wide.setNumber(LayoutField::RightMargin, Step::Typed, 1);
  wide.correct();
  EXPECT_EQ(wide.value(LayoutField::RightMargin), 0);
}

// A margin typed too large gives up only what the page lacks, and says so; margins that the
// page cannot take together, as stored or after a header was switched on, go back to 0 with a
// word too.
TEST_F(PageLayoutTest, AMarginTypedTooLargeIsMadeToFitAndTheUserIsTold) {
  device.REGELS = 50;
  // Each notice also says how much room the fitted margin leaves the text.
  const struct {
    LayoutField field;
    std::int32_t typed, kept, room;
    bool lines;
  } typedMargins[] = {{LayoutField::TopMargin, 30, 30, 20, true},
                      {LayoutField::BottomMargin, 30, 19, 1, true},
                      {LayoutField::LeftMargin, 50, 40, 40, false},
                      {LayoutField::RightMargin, 10, 0, 40, false}};
  PageLayoutState state(device, false, 40);
  for (const auto& [field, typed, kept, room, lines] : typedMargins) {
    state.setNumber(field, Step::Typed, typed);
    state.correct();
    EXPECT_EQ(state.value(field), kept) << typed;
    const std::optional<MarginNotice> notice = state.takeNotice();
    ASSERT_EQ(notice.has_value(), typed != kept) << typed;
    if (!notice) continue;
    EXPECT_EQ(notice->kind, MarginNotice::Kind::MadeToFit);
    EXPECT_EQ(notice->value, kept);
    EXPECT_EQ(notice->room, room) << typed;
    EXPECT_EQ(notice->lines, lines) << typed;
  }
  EXPECT_EQ(state.usableLines(), 1);
  EXPECT_FALSE(state.takeNotice()) << "a notice is told once";

  EXPECT_TRUE(state.setSwitch(LayoutField::Header, true));
  state.correct();
  EXPECT_EQ(state.value(LayoutField::TopMargin), 0);
  EXPECT_EQ(state.value(LayoutField::BottomMargin), 0);
  const std::optional<MarginNotice> setBack = state.takeNotice();
  ASSERT_TRUE(setBack);
  EXPECT_EQ(setBack->kind, MarginNotice::Kind::SetBack);
}

TEST_F(PageLayoutTest, AHeaderTakesItsLineAndDistanceAndBringsItsFields) {
  PageLayoutState state(device, false, 40);
  EXPECT_FALSE(state.visible(LayoutField::HeaderText));
  EXPECT_EQ(state.usableLines(), 72);
  EXPECT_TRUE(state.setSwitch(LayoutField::Header, true));
  EXPECT_TRUE(state.visible(LayoutField::HeaderText));
  EXPECT_TRUE(state.visible(LayoutField::OwnFirstHeader));
  EXPECT_TRUE(state.visible(LayoutField::Distance));
  EXPECT_EQ(state.usableLines(), 70);
  EXPECT_TRUE(state.setSwitch(LayoutField::OwnFirstHeader, true));
  EXPECT_TRUE(state.setSwitch(LayoutField::Header, false));
  EXPECT_FALSE(state.switchOn(LayoutField::OwnFirstHeader));
  EXPECT_FALSE(state.setSwitch(LayoutField::Header, false));
}

TEST_F(PageLayoutTest, EndlessOutputHidesThePageFieldsAndIsStored) {
  PageLayoutState state(device, true, 40);
  state.setNumber(LayoutField::FirstPage, Step::Typed, 3);
  ASSERT_TRUE(state.setSwitch(LayoutField::Endless, true));
  for (const auto field : {LayoutField::TopMargin, LayoutField::FirstPage, LayoutField::Header})
    EXPECT_FALSE(state.visible(field));
  for (const auto field : {LayoutField::LeftMargin, LayoutField::RightMargin, LayoutField::Endless})
    EXPECT_TRUE(state.visible(field));
  EXPECT_EQ(state.value(LayoutField::FirstPage), 1);
  PageLayout layout;
  state.confirm(layout);
  EXPECT_EQ(base::SYSINFO.MARGEB, -1);
  EXPECT_EQ(base::SYSINFO.MARGEO, -1);
  EXPECT_EQ(device.REGELS, kNoLimit);

  // The next dialog opens endless with the margins hidden as 0; confirming stores 0.
  device.REGELS = 72;
  PageLayoutState next(device, true, 40);
  EXPECT_TRUE(next.endless());
  EXPECT_EQ(next.value(LayoutField::TopMargin), 0);
  next.confirm(layout);
  EXPECT_EQ(base::SYSINFO.MARGEB, 0);
}

TEST_F(PageLayoutTest, KeepsTheFirstPageAtOrBelowTheLast) {
  PageLayoutState state(device, true, 40);
  const struct {
    LayoutField field;
    Step step;
    std::int32_t typed;
    std::int32_t first, last;
  } steps[] = {
      {LayoutField::LastPage, Step::Typed, 0, 1, kNoLastPage},  // 0 is no limit
      {LayoutField::FirstPage, Step::Typed, 4, 4, kNoLastPage},
      {LayoutField::LastPage, Step::Typed, 2, 4, 4},  // raised to the first page
      {LayoutField::FirstPage, Step::Plus, 0, 4, 4},  // lowered to the last page
      {LayoutField::FirstPage, Step::Typed, 40000, 1, 4},
      {LayoutField::LastPage, Step::Plus, 0, 1, 5},
  };
  for (const auto& [field, step, typed, first, last] : steps) {
    state.setNumber(field, step, typed);
    EXPECT_EQ(state.value(LayoutField::FirstPage), first) << typed;
    EXPECT_EQ(state.value(LayoutField::LastPage), last) << typed;
  }
}

TEST_F(PageLayoutTest, ConfirmingLeavesTheBodyToTheWriter) {
  PageLayoutState state(device, false, 40);
  state.setNumber(LayoutField::RightMargin, Step::Typed, 5);
  state.setNumber(LayoutField::TopMargin, Step::Typed, 3);
  state.setNumber(LayoutField::BottomMargin, Step::Typed, 2);
  ASSERT_TRUE(state.setSwitch(LayoutField::Header, true));
  base::PAGINAKOPTEKST = "\"Page \" + STR$(PAGE)";
  PageLayout layout;
  state.confirm(layout);
  EXPECT_EQ(device.KOLOMMEN, 75);
  EXPECT_EQ(device.REGELS, 65);
  EXPECT_EQ(layout.PAGINAKOPTEKST, base::PAGINAKOPTEKST);
  EXPECT_EQ(layout.KOPVOETAFSTAND, 1);
  EXPECT_EQ(base::SYSINFO.MARGER, 5);
  EXPECT_EQ(base::SYSINFO.KOPOFVOETTEKST, kPageHeader);
}

TEST_F(PageLayoutTest, LeavesOneBodyLineWhenHeaderAndFooterFillThePage) {
  device.REGELS = 4;
  base::KOPVOETAFSTAND = 2;
  base::SYSINFO.KOPOFVOETTEKST = kPageHeader | kPageFooter;
  PageLayoutState state(device, false, 40);
  state.correct();  // returns: the margins are 0 already
  PageLayout layout;
  state.confirm(layout);
  EXPECT_EQ(device.REGELS, 1);
}

TEST(TextPlacing, CentresWithHalvesToTheEvenAndCutsFromTheRightSide) {
  EXPECT_EQ(TekstCentreren("abc", 8), "  abc   ");
  EXPECT_EQ(TekstCentreren("abcd", 7), "  abcd ");  // 1.5 goes to 2
  EXPECT_EQ(TekstCentreren("abcdef", 3), "abc");
  EXPECT_EQ(TekstRechts("abcde", 3), "cde");
  EXPECT_EQ(TekstRechts("7", 3), "  7");
}

std::vector<std::int32_t> codes(const MenuSituation& situation) {
  std::vector<std::int32_t> result;
  for (const MenuItem& item : destinationItems(situation)) result.push_back(item.code);
  return result;
}

TEST(DestinationMenu, OffersTheItemsOfTheCallersMode) {
  MenuSituation documents;
  documents.mode = kModeViewer;
  EXPECT_EQ(codes(documents),
            (std::vector<std::int32_t>{kToScreen, kToPrinter, kToDisk, kToViewer, 0, kPrinterDriver,
                                       kPrinterPort, kDiskDriver, kLeaveOutput}));
  documents.htmlDiskDriver = true;
  documents.job = 101;
  EXPECT_EQ(codes(documents), (std::vector<std::int32_t>{kToScreen, kToPrinter, kToDisk, 0, kPrinterDriver,
                                                         kPrinterPort, kDiskDriver, kAuthorDetails}));
  MenuSituation fanChart;
  fanChart.mode = kModePdf | kModeOptions | kModeBack;
  fanChart.dateOptionsShown = true;
  EXPECT_EQ(codes(fanChart), (std::vector<std::int32_t>{kToDisk, 0, kStepBack, kDisplayOptions, kDateOptions,
                                                        kPrivacyLevel, 0, kLeaveOutput}));
  MenuSituation readOnly;
  readOnly.outputAllowed = false;
  readOnly.printerOffered = false;
  EXPECT_EQ(codes(readOnly), (std::vector<std::int32_t>{kToScreen, 0, kLeaveOutput}));
}

TEST(DestinationMenu, GivesTheDiskFileTheDriversExtension) {
  const struct {
    const char *name, *extension, *result;
  } cases[] = {
      {"C:\\TEXT\\LIST", "HTM", "C:\\TEXT\\LIST.HTM"},
      {"C:\\MY.DIR\\LIST", "HTM", "C:\\MY.DIR\\LIST.HTM"},  // a dot in a folder name
      {"C:\\TEXT\\LIST.htm", "HTM", "C:\\TEXT\\LIST.htm"},
      {"C:\\TEXT\\LIST.TXT", "RTF", "C:\\TEXT\\LIST.RTF"},
      {"C:\\TEXT\\LIST.TXT", "", "C:\\TEXT\\LIST.TXT"},
  };
  for (const auto& [name, extension, result] : cases)
    EXPECT_EQ(withExtension(name, extension), result) << name;
}

TEST(DestinationMenu, WorksOutThePageSizeOfAFontOnAForm) {
  DeviceRecord device;
  device.SOORT = DeviceKind::Printer;
  device.FORMAANTAL = 1;
  device.FORM[0].BREEDTE = 2110;
  device.FORM[0].HOOGTE = 2970;
  device.FONTAANTAL = 2;
  device.FONT[0].TEKENBREEDTE = 25;
  device.FONT[0].REGELHOOGTE = 42;
  device.FONT[1].FORMULIEREN = 2;  // only with form 2
  pageSize(device, 1, 1);
  EXPECT_EQ(device.KOLOMMEN, 84);  // the remainder dropped
  EXPECT_EQ(device.REGELS, 70);
  pageSize(device, 0, 2);
  EXPECT_EQ(device.KOLOMMEN, kNoLimit);
  EXPECT_EQ(fontsOffered(device, 1), std::vector<int>{1});
  EXPECT_EQ(fontsOffered(device, 2), (std::vector<int>{1, 2}));
  device.FONT[0].NAAMCODE = DRIVERCODES(DeviceKind::Printer).append("Courier");
  EXPECT_EQ(fontLine(device, 1, 1, 9, "unlimited"), "Courier   ( 84 x 70 )");
  EXPECT_EQ(fontLine(device, 0, 2, 0, "unlimited"), "");  // no form, no size: the name alone
}

// A web page or tagged text has no paper: its driver names no form and no font, and its output
// is one endless page of the loader's width.
TEST(DestinationMenu, GivesADriverWithoutPaperOneEndlessPage) {
  DeviceRecord device;
  device.SOORT = DeviceKind::Disk;
  pageSize(device, 0, 0);
  EXPECT_EQ(device.REGELS, kNoLimit);
  EXPECT_EQ(device.KOLOMMEN, 80);
}

TEST(DateOptions, WritesTodayWithThePatternAndKeepsTheOneInForce) {
  const std::int32_t today = base::localDateToday();
  const auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
  const std::string year = std::to_string(today / 10000);
  const std::string month = two(today / 100 % 100), day = two(today % 100);
  const std::int16_t display = engine::WEERGAVEOPTIES;
  engine::WEERGAVEOPTIES = static_cast<std::int16_t>(engine::kDatesAsText);
  base::DATUMOPTIES = "4 1 6 3";
  EXPECT_EQ(dateExample("3"), year);
  EXPECT_EQ(dateExample("02/01/3"), month + "/" + day + "/" + year);
  EXPECT_EQ(base::DATUMOPTIES, "4 1 6 3");
  engine::WEERGAVEOPTIES = display;
}

}  // namespace
}  // namespace tolbrix::output
