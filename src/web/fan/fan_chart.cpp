#include "web/fan/fan_chart.h"

#include <algorithm>
#include <cmath>

#include "web/fan/chart_state.h"
#include "web/pdf/pdf_numbers.h"
#include "web/pdf/text_metrics.h"

namespace tolbrix::web::fan {
namespace {

constexpr std::string_view kSheetFileName = "BLADEN.TMP";
constexpr std::string_view kLinkFileName = "ANNOT.TMP";
constexpr std::int32_t kLinkHalf = 10;  // a link is a square of 20 by 20 points
constexpr std::int32_t kFrameWidth = 3;
constexpr float kSheetLineFactor = 10;
constexpr std::int32_t kLineFactorBase = 13;  // the factor of ring g is 13 - g: thinner outward
constexpr std::string_view kProductName = "TOLBRIX";
constexpr std::int32_t kFewestRingsPerSheet = 4, kMostRingsPerSheet = 10;

// Label alignments at the frame's corners: hanging below the point, a line down from it.
constexpr pdf::Alignment kLabelStarts = 13, kLabelEnds = 19;

std::uint64_t packOccurrence(FirstOccurrence at) {
  return static_cast<std::uint64_t>(static_cast<std::uint32_t>(at.sheet)) |
         (static_cast<std::uint64_t>(static_cast<std::uint32_t>(at.continued)) << 32);
}
FirstOccurrence unpackOccurrence(std::uint64_t packed) {
  return {static_cast<SheetNumber>(packed & 0xFFFFFFFF), static_cast<SheetNumber>(packed >> 32)};
}

}  // namespace

FanChart::FanChart(int fileNumber, const ChartRequest& request, const ChartTexts& texts,
                   const FamilySource& family, SheetProgress& progress)
    : request_(request),
      texts_(texts),
      family_(family),
      progress_(progress),
      fileNumber_(fileNumber),
      writer_(fileNumber),
      painter_(writer_),
      text_(writer_),
      colours_(ColourTable::fromList(texts.colourList)) {
  background_ = !request.background.empty();
  framed_ = option(kFramed) || (background_ && request.generationsPerSheet <= 7);
  emptySegments_ = option(kEmptySegments);
}

void FanChart::fail(const platform::Error& error) {
  if (failure_.message.empty()) failure_ = error;
}

bool FanChart::openWorkFiles() {
  auto links = WorkFile::create(kLinkFileName, 24);
  auto sheetFile = WorkFile::create(kSheetFileName, 24);
  if (auto numbers = pdf::WorkArray::PDFarrayMaak()) firstNumbers_.emplace(std::move(*numbers));
  if (auto sheets = pdf::WorkArray::PDFarrayMaak()) firstSheets_.emplace(std::move(*sheets));
  if (!links || !sheetFile || !firstNumbers_ || !firstSheets_) {
    fail({0, "The fan chart cannot make its work files in the temp folder"});
    return false;
  }
  links_.emplace(std::move(*links));
  sheets_.emplace(std::move(*sheetFile));
  auto first = sheets_->add({request_.root, request_.number, 0, 0});
  if (!first) fail(first.error());
  return !failed();
}

void FanChart::startDocument() {
  const auto paper = paperSize(request_.paper);
  layout_ = ChartLayout::make(paper.value_or(*paperSize("A4")), request_.generationsPerSheet, framed_);
  painter_.setLineFactor(kSheetLineFactor);
  text_.startStream();
  writer_.startDocument();
  fixed_ = pdf::writeFixedObjects(writer_, {request_.title, texts_.titleLabel, texts_.versionSuffix});
  if (background_) backgroundObject_ = writer_.PDFobject(pdf::ObjectKind::FileBody, request_.background);
}

ChartOutcome FanChart::run() {
  if (!openWorkFiles()) return {ChartEnd::Failed, failure_, 0};
  startDocument();
  while (!failed() && sheet_ < sheets_->count()) {
    drawSheet();
    if (failed()) break;
    if (progress_.stopRequested()) return {ChartEnd::Abandoned, {}, sheet_};
  }
  if (!failed()) {
    pdf::DocumentPages pages{contents_, layout_.paper.width, layout_.paper.height, fixed_, backgroundObject_};
    pdf::writePageTree(writer_, pages, *links_);
  }
  if (failed())
    return {ChartEnd::Failed, failure_.message.empty() ? writer_.status().error() : failure_, sheet_};
  return {ChartEnd::Finished, {}, sheet_};
}

void FanChart::drawSheet() {
  painter_.setLineFactor(kSheetLineFactor);
  painter_.startStream();
  text_.startStream();
  ++sheet_;
  sheetRecord_ = sheets_->read(sheet_);
  progress_.sheetStarted(sheet_);
  setUpPage();
  ringPersons_.assign(2, 0);
  for (std::int32_t g = 1; g <= request_.generationsPerSheet && !failed(); ++g) {
    const Ring r = ring(g);
    painter_.setLineFactor(static_cast<float>(kLineFactorBase - g));
    if (sheetRecord_.generationBase + g > request_.generations) break;
    walkRing(r);
  }
  writer_.PDFobject(pdf::ObjectKind::StreamEnd);
}

void FanChart::setUpPage() {
  const ChartLayout& l = layout_;
  contents_.push_back(*writer_.PDFobject(pdf::ObjectKind::StreamStart, "1 J"));
  writer_.line(l.scaleLine());
  writer_.line("4 M");
  // The image is drawn only when its object was written: a background file that has gone would
  // leave the page with a reference to nothing.
  if (backgroundObject_) {
    writer_.line("q");
    writer_.line("1 0 0 1 " + std::to_string(kMargin) + " " + std::to_string(kMargin) + " cm");
    writer_.line(std::to_string(l.innerRight - l.innerLeft) + " 0 0 " +
                 std::to_string(l.innerTop - l.innerBottom) + " 0 0 cm");
    writer_.line("/im1 Do");
    writer_.line("Q");
  }
  writer_.line("1 0 0 1 " + std::to_string(l.right) + " " + std::to_string(-l.bottom) + " cm");
  if (sheet_ > 1) recordLink({0, 0}, sheetRecord_.parentSheet);
  drawFrameAndLabels();
}

void FanChart::drawFrameAndLabels() {
  const ChartLayout& l = layout_;
  painter_.PDFpadBegin({l.innerLeft, l.innerBottom}, kFrameWidth, colours_[kFrameLine]);
  painter_.PDFlijnNaar({l.innerRight, l.innerBottom});
  painter_.PDFlijnNaar({l.innerRight, l.innerTop});
  painter_.PDFlijnNaar({l.innerLeft, l.innerTop});
  const bool strokeOnly = colours_[kFrameText] == pdf::kWhite || background_;
  painter_.PDFpadEinde({l.innerLeft, l.innerBottom}, strokeOnly ? pdf::Fill::No : pdf::Fill::Yes,
                       colours_[kFrameFill]);
  painter_.PDFvulKleur(colours_[kFrameText]);
  const auto label = [this](pdf::Point at, pdf::Alignment alignment, const std::string& text, bool measured) {
    const std::int32_t width = measured ? pdf::nearest(pdf::PDFtekstBreedte(text, kLetterSize)) : 0;
    text_.PDFtekstXY(at, 0, alignment, {kLetterSize, text, width});
  };
  if (option(kSheetLabel))
    label({l.innerRight, l.innerTop}, kLabelEnds,
          texts_.sheetLabel + " " + std::to_string(sheet_ + request_.sheetOffset) + "  ", true);
  if (!request_.title.empty())
    label({l.innerLeft, l.innerTop}, kLabelStarts, "  " + texts_.titleLabel + " " + request_.title, false);
  if (option(kFooter) && !request_.footer.empty())
    label({l.innerLeft, l.innerBottom}, kLabelStarts, request_.footer, true);
  if (option(kProductLabel))
    label({l.innerRight, l.innerBottom}, kLabelEnds, std::string(kProductName), true);
  painter_.PDFvulKleur(pdf::kBlack);
}

void FanChart::recordLink(pdf::Point drawing, SheetNumber target) {
  const pdf::Point at = layout_.pagePoint(drawing);
  auto added =
      links_->add({sheet_, at.x - kLinkHalf, at.x + kLinkHalf, at.y + kLinkHalf, at.y - kLinkHalf, target});
  if (!added) fail(added.error());
}

Ring FanChart::ring(std::int32_t generation) const {
  Ring r;
  r.generation = generation;
  r.inner = layout_.inner[static_cast<std::size_t>(generation)];
  r.outer = layout_.outer[static_cast<std::size_t>(generation)];
  r.segments = 1 << (generation - 1);
  r.segmentAngle = layout_.fanAngle / r.segments;
  r.t = pdf::radians(r.segmentAngle);
  if (r.t * (r.inner + r.outer) / 2 < r.outer - r.inner) {
    r.radial = true;
    r.lines = r.t * r.inner < 4 * kLetterSize ? 2 : 4;
  }
  return r;
}

Angles FanChart::angles(const Ring& r, std::int32_t index) const {
  Angles a;
  a.middle = 180 + layout_.belowAngle - (index - 0.5) * r.segmentAngle;
  const double towardCouple = (0.5 - kGapBetweenPartners / 200) * r.segmentAngle;
  const double towardNextCouple = (0.5 - kGapBetweenCouples / 200) * r.segmentAngle;
  const bool father = index % 2 == 1;
  a.start = a.middle + (father ? towardNextCouple : towardCouple);
  a.end = a.middle - (father ? towardCouple : towardNextCouple);
  if (index == 1) a.start = a.middle + 0.5 * r.segmentAngle;
  if (index == r.segments) a.end = a.middle - 0.5 * r.segmentAngle;
  return a;
}

// The persons of a ring follow from those of the ring inside it: a position's father and mother
// sit on the two positions above it. A position left empty, or holding a reference to a person
// drawn before, keeps every position above it empty on this sheet.
void FanChart::walkRing(const Ring& r) {
  nextRingPersons_.assign(static_cast<std::size_t>(r.segments) + 1, 0);
  Angles previous{};
  for (std::int32_t s = 1; s <= r.segments && !failed(); ++s) {
    const Segment segment = segmentAt(r, s, previous);
    nextRingPersons_[static_cast<std::size_t>(s)] = segment.person;
    drawSegment(segment);
    previous = segment.angles;
  }
  ringPersons_.swap(nextRingPersons_);
}

Segment FanChart::segmentAt(const Ring& r, std::int32_t index, const Angles& previous) {
  Segment s(r);
  s.index = index;
  s.angles = angles(r, index);
  s.previous = previous;
  s.number = sheetRecord_.rootNumber * (std::uint64_t{1} << (r.generation - 1)) +
             static_cast<std::uint64_t>(index - 1);
  if (r.generation == 1) {
    s.person = sheetRecord_.root;
  } else if (const RecordNumber child = ringPersons_[static_cast<std::size_t>((index + 1) / 2)]; child > 0) {
    const Parents couple = family_.parents(child);
    s.child = child;
    s.person = s.father() ? couple.father : couple.mother;
    s.partner = s.father() ? couple.mother : couple.father;
  }
  if (r.generation > 1 && s.person > 0) {
    const std::uint64_t first = firstNumbers_->get(s.person);
    if (first > 0 && request_.collapseRepeats) {
      s.reference = first;
      recordLink(pdf::PolairNaarXY({}, r.inner, s.angles.middle), referencedSheet(s.person));
      s.person = 0;
    }
  }
  if (s.person > 0) {
    s.parents = family_.parents(s.person);
    if (s.parents.any() && r.generation == request_.generationsPerSheet &&
        sheetRecord_.generationBase + r.generation < request_.generations) {
      auto added = sheets_->add({s.person, s.number, sheetRecord_.generationBase + r.generation - 1, sheet_});
      if (!added) {
        fail(added.error());
        return s;
      }
      s.newSheet = *added;
      recordLink(pdf::PolairNaarXY({}, r.outer, s.angles.middle), s.newSheet);
    }
    const bool oneLine = r.generation == 1 || r.lines < 4 || !option(kNamesOnTwoLines);
    s.lines = personLines(family_.person(s.person), texts_.signs,
                          {oneLine, option(kPlaces), option(kGivenNamesFirst)});
    if (r.generation > 1) rememberFirstOccurrence(s);
  }
  return s;
}

// The first occurrence is drawn on the sheet where the person's segment lies; a reference leads
// to the sheet that continues from there when that one has been drawn already, since it shows
// the person at its centre with the ancestors around.
SheetNumber FanChart::referencedSheet(RecordNumber person) const {
  const FirstOccurrence at = unpackOccurrence(firstSheets_->get(person));
  return at.continued > 0 && at.continued <= sheet_ ? at.continued : at.sheet;
}

void FanChart::rememberFirstOccurrence(const Segment& s) {
  if (request_.collapseRepeats && firstNumbers_->get(s.person) > 0) return;
  firstNumbers_->put(s.person, s.number);
  firstSheets_->put(s.person, packOccurrence({sheet_, s.newSheet}));
}

ChartOutcome drawFanChart(int fileNumber, const ChartRequest& request, const ChartTexts& texts,
                          const FamilySource& family, SheetProgress& progress) {
  // The depth of a sheet comes from the settings file; the layout knows rings for 4 to 10.
  ChartRequest checked = request;
  checked.generationsPerSheet =
      std::clamp(request.generationsPerSheet, kFewestRingsPerSheet, kMostRingsPerSheet);
  FanChart chart(fileNumber, checked, texts, family, progress);
  return chart.run();
}

}  // namespace tolbrix::web::fan
