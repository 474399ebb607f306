#include "output/writer/paged_writer.h"

#include <chrono>

#include "base/text/display_codes.h"
#include "output/conversion/document_type.h"
#include "output/driver/device_record.h"
#include "output/driver/translation.h"
#include "output/writer/output_state.h"
#include "output/writer/output_text.h"

namespace tolbrix::output {

WriterObserver* WRITEROBSERVER = nullptr;

namespace {

constexpr std::int32_t kEndlessWrap = 10000;

using Clock = std::chrono::steady_clock;

// A look that the line loop makes at the keyboard or at the progress: at most once an interval.
// Asking the clock costs more than writing a short line, so it is asked only every so many calls,
// a number that doubles while the clock says the calls come far quicker than the interval, halves
// when they come slower and starts again at one when a whole interval went by; a quick output
// asks it seldom, a slow one still about once an interval.
class TimedLook {
 public:
  explicit constexpr TimedLook(Clock::duration interval) : interval_(interval) {}

  // Each output asks the clock at its first call.
  void restart() {
    calls_ = 0;
    stride_ = 1;
  }

  // True when the interval has passed since it was last true.
  bool due() {
    if (++calls_ < stride_) return false;
    calls_ = 0;
    const Clock::time_point now = Clock::now();
    adapt(now - askedAt_);
    askedAt_ = now;
    if (now - doneAt_ < interval_) return false;
    doneAt_ = now;
    return true;
  }

 private:
  // Calls that suddenly come slowly are looked at again within this many.
  static constexpr unsigned kLargestStride = 256;

  void adapt(Clock::duration sinceAsked) {
    if (sinceAsked > interval_)
      stride_ = 1;
    else if (sinceAsked > interval_ / 2 && stride_ > 1)
      stride_ /= 2;
    else if (sinceAsked < interval_ / 8 && stride_ < kLargestStride)
      stride_ *= 2;
  }

  Clock::duration interval_;
  unsigned calls_ = 0;
  unsigned stride_ = 1;
  Clock::time_point askedAt_{};
  Clock::time_point doneAt_{};
};

// Output to a file or a printer looks at the keyboard about as often as the terminal is asked
// for keys; output to the screen looks at every line, where a key may pause the page. The
// progress is drawn a few times a second: writing a line costs far less than drawing it.
TimedLook keyboardLook{std::chrono::milliseconds(5)};
TimedLook progressLook{std::chrono::milliseconds(50)};

bool onScreen() {
  return UITVOER.sink && UITVOER.sink->isScreen();
}

bool has(std::int32_t bits) {
  return (UITVOERVLAGGEN & bits) != 0;
}

LineTarget lineTarget(DocumentType type) {
  return LineTarget{APPARAAT,        *UITVOER.sink,  VERTAALTABEL, PAGINAINDELING.LINKERMARGE,
                    PAGINAUITVOEREN, &UITVOER.index, type};
}

[[nodiscard]] bool convert(std::string_view text, std::int32_t flags,
                           DocumentType type = documentType(APPARAAT.TEKENSET)) {
  if (!UITVOER.sink) return false;
  LineTarget target = lineTarget(type);
  if (!DocumentTypeConversie(text, flags & (kLinePiece | kWithoutLineStart), target)) return false;
  UITVOERVLAGGEN |= kWrittenOnPage;
  return true;
}

[[nodiscard]] bool emptyLines(std::int32_t count) {
  const std::string empty =
      std::string(DriverCode(APPARAAT.REGELSTART)) + std::string(DriverCode(APPARAAT.REGELEINDE));
  for (std::int32_t i = 0; i < count; ++i)
    if (!UitvoerRegelPrint(empty)) return false;
  return true;
}

// Headers and footers are always whole lines, whatever the call that brings them asked for.
[[nodiscard]] bool headerLine(const std::string& text) {
  const std::string evaluated = WRITEROBSERVER ? WRITEROBSERVER->evaluate(text) : text;
  const std::string cut = base::CodeTekstLeft(evaluated, APPARAAT.KOLOMMEN - PAGINAINDELING.LINKERMARGE);
  return convert(cut, kBodyLine);
}

void startOutput() {
  keyboardLook.restart();
  progressLook.restart();
  if (WRITEROBSERVER)
    WRITEROBSERVER->startOutput(onScreen(), APPARAAT.SOORT == DeviceKind::Printer, APPARAAT.endlessPage());
}

void showProgress() {
  // Asked of every print: the count of calls comes first, the sink only when the look is due.
  if (!progressLook.due() || onScreen() || VOORTGANGKOLOM <= 0 || !WRITEROBSERVER) return;
  if (APPARAAT.endlessPage()) DRAAISTAND = (DRAAISTAND + 1) % 4;
  WRITEROBSERVER->progress(APPARAAT.endlessPage(), PAGINANUMMER, PAGINAREGELS, DRAAISTAND);
}

// Whether the output may go on; sets PAGINAUITVOEREN for the current page.
[[nodiscard]] bool pageRange(std::int32_t flags) {
  const PageLayout& layout = PAGINAINDELING;
  const bool unlimited = layout.LAATSTEPAGINA >= kNoLastPage;
  if (!unlimited && PAGINANUMMER > layout.LAATSTEPAGINA && !onScreen() && !(flags & kFinishOnly)) {
    if (has(kWrittenOnPage)) UITVOERVLAGGEN |= kFooterDue;
    UITVOERVLAGGEN |= kStopped;
    PAGINAUITVOEREN = false;
    return false;
  }
  PAGINAUITVOEREN =
      onScreen() || (flags & kFinishOnly) ||
      (layout.EERSTEPAGINA <= PAGINANUMMER && (unlimited || PAGINANUMMER <= layout.LAATSTEPAGINA));
  return true;
}

[[nodiscard]] bool pageHead() {
  if (onScreen()) return true;
  const PageLayout& layout = PAGINAINDELING;
  if (const Form* form = APPARAAT.chosenForm()) {
    const bool sheetFeed = APPARAAT.SOORT == DeviceKind::Printer && (form->FORMOPTIES & kSheetFeed);
    if (sheetFeed && WRITEROBSERVER && !WRITEROBSERVER->sheetFeed()) return false;
    if (!UitvoerTekst(DriverCode(form->STARTCODE))) return false;
  }
  if (const Font* font = APPARAAT.chosenFont(); font && !UitvoerTekst(DriverCode(font->AANCODE)))
    return false;
  if (APPARAAT.endlessPage()) return true;
  if (!emptyLines(layout.BOVENMARGE)) return false;
  if (!(layout.KOPVOETKEUZE & (kPageHeader | kOwnFirstHeader))) return true;
  const bool own = PAGINANUMMER == 1 && (layout.KOPVOETKEUZE & kOwnFirstHeader);
  return headerLine(own ? layout.DOCUMENTKOPTEKST : layout.PAGINAKOPTEKST) &&
         emptyLines(layout.KOPVOETAFSTAND);
}

// Screen pause: the answers of the page prompt; false when the user stops.
[[nodiscard]] bool screenPause(std::int32_t& counter, bool final) {
  const PauseAnswer answer = WRITEROBSERVER ? WRITEROBSERVER->screenPause(final) : PauseAnswer::Enter;
  PAGINAPAUZE = false;
  if (final) return true;
  switch (answer) {
    case PauseAnswer::Esc:
      UITVOERVLAGGEN = (UITVOERVLAGGEN | kFooterDue | kStopped) & ~kWrittenOnPage;
      return false;
    case PauseAnswer::Enter:
      UITVOERVLAGGEN &= ~(kPageOpen | kWrittenOnPage);
      break;
    case PauseAnswer::Down:
      PAGINAPAUZE = true;
      break;
    case PauseAnswer::Space:
      break;
  }
  ++PAGINANUMMER;
  counter = 1;
  PAGINAREGELS = 1;
  return true;
}

[[nodiscard]] bool pageEnd(std::int32_t& counter) {
  if (onScreen()) return screenPause(counter, false);
  UITVOERVLAGGEN = (UITVOERVLAGGEN | kFooterDue) & ~kPageOpen;
  ++PAGINANUMMER;
  counter = 1;
  return true;
}

[[nodiscard]] bool footer(std::int32_t& counter, std::int32_t flags) {
  if (onScreen()) return screenPause(counter, (flags & kFinishOnly) != 0);
  if (!PAGINAUITVOEREN) return true;
  const PageLayout& layout = PAGINAINDELING;
  if (!APPARAAT.endlessPage() && (layout.KOPVOETKEUZE & (kPageFooter | kOwnLastFooter))) {
    for (; PAGINAREGELS <= APPARAAT.REGELS; ++PAGINAREGELS)
      if (!emptyLines(1)) return false;
    if (!emptyLines(layout.KOPVOETAFSTAND)) return false;
    const bool own = (flags & kFinishOnly) && (layout.KOPVOETKEUZE & kOwnLastFooter) && !has(kStopped);
    const std::int32_t page = PAGINANUMMER;
    if (counter == 1) --PAGINANUMMER;
    const bool written = headerLine(own ? layout.DOCUMENTVOETTEKST : layout.PAGINAVOETTEKST);
    PAGINANUMMER = page;
    if (!written) return false;
  }
  if (const Font* font = APPARAAT.chosenFont(); font && !UitvoerTekst(DriverCode(font->UITCODE)))
    return false;
  if (const Form* form = APPARAAT.chosenForm(); form && !UitvoerTekst(DriverCode(form->EINDCODE)))
    return false;
  return true;
}

[[nodiscard]] bool recordComment(DocumentType type) {
  if (HTMLRECORDNUMMER == 0 || !isHtml(type)) return true;
  const std::int32_t record = HTMLRECORDNUMMER;
  HTMLRECORDNUMMER = 0;
  if (!UITVOER.index.sink) return true;
  return UitvoerRegelPrint("<!-- record " + std::to_string(record) + " -->\r\n");
}

[[nodiscard]] bool keyboard() {
  if (!onScreen() && !keyboardLook.due()) return true;
  const PolledKey key = WRITEROBSERVER ? WRITEROBSERVER->pollKey() : PolledKey::None;
  if (key == PolledKey::Esc) {
    if (has(kWrittenOnPage)) UITVOERVLAGGEN |= kFooterDue;
    UITVOERVLAGGEN |= kStopped;
    return false;
  }
  if (key != PolledKey::None) PAGINAPAUZE = key == PolledKey::Space && onScreen();
  return true;
}

}  // namespace

bool UitvoerRegel(std::string_view text, std::int32_t& counter, std::int32_t flags) {
  if (flags & kPageBreak) {
    if (has(kStarted) && counter > 1) return pageEnd(counter);
    return true;
  }
  if (flags & kStartNow) {
    startOutput();
    UITVOERVLAGGEN = kStarted;
    return pageRange(flags);
  }
  if (flags & kProgressOnly) {
    showProgress();
    return true;
  }

  if (!keyboard()) return false;
  if (has(kFooterDue)) {
    UITVOERVLAGGEN &= ~kFooterDue;
    if (has(kWrittenOnPage)) {
      if (!footer(counter, flags)) return false;
      UITVOERVLAGGEN &= ~kWrittenOnPage;
    }
  }
  if (!has(kStarted)) {
    startOutput();
    UITVOERVLAGGEN = kStarted;
    if (!pageRange(flags)) return false;
  } else if ((flags & (kLinePiece | kWithoutLineStart)) && !pageRange(flags)) {
    return false;
  }
  if (flags & kFinishOnly) return true;

  if (!has(kPageOpen)) {
    UITVOERVLAGGEN |= kPageOpen;
    if (!pageRange(flags)) return false;
    if (PAGINAUITVOEREN && !pageHead()) return false;
    PAGEOFRANGEWRITTEN = PAGEOFRANGEWRITTEN || PAGINAUITVOEREN;
    PAGINAREGELS = 1;
    DRAAISTAND = 1;
  }
  // The document type is looked up once for the line's record mark and its conversion.
  const DocumentType type = documentType(APPARAAT.TEKENSET);
  if (!recordComment(type)) return false;
  showProgress();
  if (PAGINAUITVOEREN) {
    if (!convert(text, flags, type)) return false;
  } else {
    UITVOERVLAGGEN |= kWrittenOnPage;
  }
  if (!(flags & kLinePiece)) {
    ++counter;
    ++PAGINAREGELS;
  }
  if ((counter > APPARAAT.REGELS || PAGINAPAUZE) && !pageEnd(counter)) return false;
  if (APPARAAT.endlessPage() && counter > kEndlessWrap) {
    counter -= kEndlessWrap;
    PAGINAREGELS = counter;
  }
  return true;
}

bool UitvoerAfronden(bool force) {
  if (!UITVOER.sink) return true;
  if (force) UITVOERVLAGGEN |= kWrittenOnPage;
  if (!has(kWrittenOnPage)) return true;
  UITVOERVLAGGEN |= kFooterDue;
  if (!UitvoerRegel("", REGELTELLER, kFinishOnly)) return false;
  UITVOERVLAGGEN = 0;
  return true;
}

}  // namespace tolbrix::output
