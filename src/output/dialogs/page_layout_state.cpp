#include <algorithm>
#include <utility>

#include "base/io/settings.h"
#include "base/io/sysinfo.h"
#include "output/dialogs/page_layout.h"

namespace tolbrix::output {

namespace {

constexpr std::int32_t kMostDistance = 9;
constexpr std::int32_t kHeaderBits = kPageHeader | kOwnFirstHeader;
constexpr std::int32_t kFooterBits = kPageFooter | kOwnLastFooter;

bool paged(std::int32_t length) {
  return length <= kEndlessAbove;
}

}  // namespace

PageLayoutState::PageLayoutState(DeviceRecord& device, bool pageRange, std::int32_t minimumWidth)
    : device_(device), driverLength_(device.REGELS), pageRange_(pageRange), minimumWidth_(minimumWidth) {
  const auto& stored = base::SYSINFO;
  working_.LINKERMARGE = stored.MARGEL;
  working_.RECHTERMARGE = stored.MARGER;
  working_.BOVENMARGE = stored.MARGEB;
  working_.ONDERMARGE = stored.MARGEO;
  working_.KOPVOETKEUZE = stored.KOPOFVOETTEKST;
  if (working_.BOVENMARGE < 0 || working_.ONDERMARGE < 0) {
    const Form* form = device_.chosenForm();
    if (form && (form->FORMOPTIES & kNoEndlessOutput)) {
      working_.BOVENMARGE = working_.ONDERMARGE = 0;
    } else {
      device_.REGELS = kNoLimit;
      working_.BOVENMARGE = working_.ONDERMARGE = -1;
    }
  }
  working_.EERSTEPAGINA = 1;
  working_.LAATSTEPAGINA = kNoLastPage;
  const bool unlimited = device_.KOLOMMEN > kEndlessAbove && device_.REGELS > kEndlessAbove;
  if (unlimited || (device_.UITVOEROPTIES & kNoPageLayout)) {
    working_.LINKERMARGE = working_.RECHTERMARGE = working_.BOVENMARGE = working_.ONDERMARGE = 0;
    shown_ = false;
    return;
  }
  if (device_.KOLOMMEN >= kEndlessAbove) working_.LINKERMARGE = working_.RECHTERMARGE = 0;
  if (device_.REGELS >= kEndlessAbove) working_.BOVENMARGE = working_.ONDERMARGE = 0;
}

std::int32_t PageLayoutState::distance() const {
  return base::KOPVOETAFSTAND;
}

std::int32_t PageLayoutState::headerLines() const {
  std::int32_t lines = 0;
  if (working_.KOPVOETKEUZE & kHeaderBits) lines += 1 + distance();
  if (working_.KOPVOETKEUZE & kFooterBits) lines += 1 + distance();
  return lines;
}

std::int32_t PageLayoutState::usableWidth() const {
  return device_.KOLOMMEN - working_.LINKERMARGE - working_.RECHTERMARGE;
}

std::int32_t PageLayoutState::usableLines() const {
  return device_.REGELS - working_.BOVENMARGE - working_.ONDERMARGE - headerLines();
}

void PageLayoutState::correct() {
  const auto setBack = [&](std::int32_t& first, std::int32_t& second) {
    if (first == 0 && second == 0) return;
    first = second = 0;
    notice_ = MarginNotice{MarginNotice::Kind::SetBack};
  };
  if (usableWidth() < minimumWidth_) setBack(working_.LINKERMARGE, working_.RECHTERMARGE);
  if (paged(device_.REGELS) && usableLines() < 1) setBack(working_.BOVENMARGE, working_.ONDERMARGE);
}

std::optional<MarginNotice> PageLayoutState::takeNotice() {
  return std::exchange(notice_, std::nullopt);
}

// A typed margin that leaves the body short of room by shortage gives up just that much, so
// that the other margins keep what the user gave them.
void PageLayoutState::fitTyped(std::int32_t& margin, std::int32_t shortage, bool lines) {
  if (shortage <= 0) return;
  margin = std::max(0, margin - shortage);
  notice_ = MarginNotice{MarginNotice::Kind::MadeToFit, margin, lines ? usableLines() : usableWidth(), lines};
}

bool PageLayoutState::visible(LayoutField field) const {
  const bool width = device_.KOLOMMEN <= kEndlessAbove;
  const bool length = paged(device_.REGELS);
  const std::int32_t choices = working_.KOPVOETKEUZE;
  const Form* form = device_.chosenForm();
  switch (field) {
    case LayoutField::LeftMargin:
    case LayoutField::RightMargin:
      return width;
    case LayoutField::TopMargin:
    case LayoutField::BottomMargin:
    case LayoutField::Header:
    case LayoutField::Footer:
      return length;
    case LayoutField::Endless:
      return paged(driverLength_) && !(form && (form->FORMOPTIES & kNoEndlessOutput));
    case LayoutField::FirstPage:
    case LayoutField::LastPage:
      return length && pageRange_;
    case LayoutField::HeaderText:
    case LayoutField::OwnFirstHeader:
      return length && (choices & kPageHeader);
    case LayoutField::OwnFirstHeaderText:
      return length && (choices & kPageHeader) && (choices & kOwnFirstHeader);
    case LayoutField::FooterText:
    case LayoutField::OwnLastFooter:
      return length && (choices & kPageFooter);
    case LayoutField::OwnLastFooterText:
      return length && (choices & kPageFooter) && (choices & kOwnLastFooter);
    case LayoutField::Distance:
      return length && (choices & (kHeaderBits | kFooterBits));
    case LayoutField::Confirm:
      return true;
  }
  return false;
}

std::int32_t PageLayoutState::value(LayoutField field) const {
  switch (field) {
    case LayoutField::LeftMargin:
      return working_.LINKERMARGE;
    case LayoutField::RightMargin:
      return working_.RECHTERMARGE;
    case LayoutField::TopMargin:
      return working_.BOVENMARGE;
    case LayoutField::BottomMargin:
      return working_.ONDERMARGE;
    case LayoutField::FirstPage:
      return working_.EERSTEPAGINA;
    case LayoutField::LastPage:
      return working_.LAATSTEPAGINA;
    case LayoutField::Distance:
      return distance();
    default:
      return 0;
  }
}

void PageLayoutState::setNumber(LayoutField field, Step step, std::int32_t typed) {
  PageLayout& w = working_;
  const auto margin = [&](std::int32_t& m, bool roomForMore) {
    if (step == Step::Plus && roomForMore) ++m;
    if (step == Step::Minus) m = std::max(0, m - 1);
    if (step == Step::Typed) m = std::max(0, typed);
  };
  const auto widthShort = [&] { return minimumWidth_ - usableWidth(); };
  const auto linesShort = [&] { return paged(device_.REGELS) ? 1 - usableLines() : 0; };
  switch (field) {
    case LayoutField::LeftMargin:
      margin(w.LINKERMARGE, usableWidth() > minimumWidth_);
      return fitTyped(w.LINKERMARGE, widthShort(), false);
    case LayoutField::RightMargin:
      margin(w.RECHTERMARGE, usableWidth() > minimumWidth_);
      return fitTyped(w.RECHTERMARGE, widthShort(), false);
    case LayoutField::TopMargin:
      margin(w.BOVENMARGE, usableLines() > 1);
      return fitTyped(w.BOVENMARGE, linesShort(), true);
    case LayoutField::BottomMargin:
      margin(w.ONDERMARGE, usableLines() > 1);
      return fitTyped(w.ONDERMARGE, linesShort(), true);
    case LayoutField::FirstPage:
      if (step == Step::Typed) w.EERSTEPAGINA = typed >= kNoLastPage ? 1 : std::max(0, typed);
      if (step == Step::Plus) ++w.EERSTEPAGINA;
      if (step == Step::Minus) w.EERSTEPAGINA = std::max(0, w.EERSTEPAGINA - 1);
      w.EERSTEPAGINA = std::min(w.EERSTEPAGINA, w.LAATSTEPAGINA);
      return;
    case LayoutField::LastPage:
      if (step == Step::Typed) w.LAATSTEPAGINA = typed >= kNoLastPage || typed < 1 ? kNoLastPage : typed;
      if (step == Step::Plus) w.LAATSTEPAGINA = std::min(kNoLastPage, w.LAATSTEPAGINA + 1);
      if (step == Step::Minus && w.LAATSTEPAGINA >= 1 && w.LAATSTEPAGINA < kNoLastPage) --w.LAATSTEPAGINA;
      w.LAATSTEPAGINA = std::max(w.LAATSTEPAGINA, w.EERSTEPAGINA);
      return;
    case LayoutField::Distance: {
      std::int32_t& d = base::KOPVOETAFSTAND;
      if (step == Step::Plus && usableLines() > 1 && d < kMostDistance) ++d;
      if (step == Step::Minus) d = std::max(0, d - 1);
      if (step == Step::Typed) d = std::clamp(typed, 0, kMostDistance);
      return;
    }
    default:
      return;
  }
}

bool PageLayoutState::switchOn(LayoutField field) const {
  const std::int32_t c = working_.KOPVOETKEUZE;
  switch (field) {
    case LayoutField::Endless:
      return endless();
    case LayoutField::Header:
      return c & kPageHeader;
    case LayoutField::OwnFirstHeader:
      return c & kOwnFirstHeader;
    case LayoutField::Footer:
      return c & kPageFooter;
    case LayoutField::OwnLastFooter:
      return c & kOwnLastFooter;
    default:
      return false;
  }
}

bool PageLayoutState::setSwitch(LayoutField field, bool on) {
  if (switchOn(field) == on) return false;
  PageLayout& w = working_;
  std::int32_t& c = w.KOPVOETKEUZE;
  switch (field) {
    case LayoutField::Endless:
      if (on) {
        device_.REGELS = kNoLimit;
        w.BOVENMARGE = w.ONDERMARGE = -1;
        w.EERSTEPAGINA = 1;
        w.LAATSTEPAGINA = kNoLastPage;
      } else {
        device_.REGELS = driverLength_;
        w.BOVENMARGE = w.ONDERMARGE = 0;
      }
      break;
    case LayoutField::Header:
      c = on ? c | kPageHeader : c & ~kHeaderBits;
      break;
    case LayoutField::OwnFirstHeader:
      c = on ? c | kOwnFirstHeader : c & ~kOwnFirstHeader;
      break;
    case LayoutField::Footer:
      c = on ? c | kPageFooter : c & ~kFooterBits;
      break;
    case LayoutField::OwnLastFooter:
      c = on ? c | kOwnLastFooter : c & ~kOwnLastFooter;
      break;
    default:
      return false;
  }
  return true;
}

void PageLayoutState::passHidden(LayoutField field) {
  if (field == LayoutField::FirstPage) working_.EERSTEPAGINA = 1;
  if (field == LayoutField::LastPage) working_.LAATSTEPAGINA = kNoLastPage;
}

void PageLayoutState::confirm(PageLayout& layout) const {
  auto& stored = base::SYSINFO;
  stored.MARGEL = working_.LINKERMARGE;
  stored.MARGER = working_.RECHTERMARGE;
  stored.MARGEB = working_.BOVENMARGE;
  stored.MARGEO = working_.ONDERMARGE;
  stored.KOPOFVOETTEKST = working_.KOPVOETKEUZE;
  device_.KOLOMMEN -= working_.RECHTERMARGE;
  // At least one body line: a header, footer and distance that fill the page leave one.
  if (working_.ONDERMARGE >= 0) device_.REGELS = std::max(1, usableLines());
  layout = withStoredTexts(working_);
}

PageLayout withStoredTexts(PageLayout layout) {
  layout.KOPVOETAFSTAND = base::KOPVOETAFSTAND;
  layout.DOCUMENTKOPTEKST = base::DOCUMENTKOPTEKST;
  layout.PAGINAKOPTEKST = base::PAGINAKOPTEKST;
  layout.PAGINAVOETTEKST = base::PAGINAVOETTEKST;
  layout.DOCUMENTVOETTEKST = base::DOCUMENTVOETTEKST;
  return layout;
}

std::string TekstCentreren(std::string_view text, int width) {
  const auto w = static_cast<std::size_t>(std::max(width, 0));
  if (text.size() >= w) return std::string(text.substr(0, w));
  const std::size_t free = w - text.size();
  std::size_t before = free / 2;
  if (free % 2 == 1 && before % 2 == 1) ++before;  // x.5 rounds to the even number
  return std::string(before, ' ') + std::string(text) + std::string(free - before, ' ');
}

std::string TekstRechts(std::string_view text, int width) {
  const auto w = static_cast<std::size_t>(std::max(width, 0));
  if (text.size() >= w) return std::string(text.substr(text.size() - w));
  return std::string(w - text.size(), ' ') + std::string(text);
}

}  // namespace tolbrix::output
