// The inside of a fan chart: the state that one chart carries from sheet to sheet and from
// segment to segment, and the description of one ring and one segment that the walk hands to
// the drawing. Only the chart's own sources include it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "web/fan/chart_layout.h"
#include "web/fan/colour_table.h"
#include "web/fan/fan_chart.h"
#include "web/pdf/fixed_objects.h"
#include "web/pdf/painter.h"
#include "web/pdf/pdf_writer.h"
#include "web/pdf/text_painter.h"
#include "web/pdf/work_array.h"

namespace tolbrix::web::fan {

struct Ring {
  std::int32_t generation = 0;  // 1 is the centre
  std::int32_t inner = 0, outer = 0;
  std::int32_t segments = 0;  // 2 to the power generation - 1
  double segmentAngle = 0;    // degrees
  double t = 0;               // the segment's angle in radians
  bool radial = false;        // texts along the radius
  std::int32_t lines = 4;     // text lines a segment offers
};

struct Angles {
  double start = 0, middle = 0, end = 0;  // the larger edge, the middle, the smaller edge
};

// One segment as the walk found it.
struct Segment {
  explicit Segment(const Ring& r) : ring(r) {}
  const Ring& ring;
  std::int32_t index = 0;  // from 1, from the left end of the fan; odd for a father
  Angles angles;
  Angles previous;                                  // of the segment drawn before in the ring
  RecordNumber person = 0, child = 0, partner = 0;  // 0 for none
  Parents parents;                                  // of the person
  std::uint64_t number = 0;                         // the ancestor number
  std::uint64_t reference = 0;                      // the number under which the person was drawn first
  SheetNumber newSheet = 0;                         // where the line goes on
  PersonLines lines;
  bool father() const { return index % 2 == 1; }
  bool drawn(bool emptySegments) const { return person > 0 || reference > 0 || emptySegments; }
};

// The rounding of a segment's corners; signed radii of the corner circles.
struct Corners {
  std::int32_t rounding = 0;                       // Afronding
  std::int32_t inner = 0, outer = 0, bracket = 0;  // HoekBinnen, HoekBuiten, HoekBinnen2
  std::int32_t bracketRadius = 0;                  // Binnen2
  pdf::SegmentCorner atInner, atOuter, atBracket;  // Delta/Raak Binnen, Buiten, Binnen2
};

// Where the first occurrence of a person was drawn, for references to it.
struct FirstOccurrence {
  SheetNumber sheet = 0;      // the sheet on which the person was drawn
  SheetNumber continued = 0;  // the sheet on which that occurrence's line went on, or 0
};

class FanChart {
 public:
  FanChart(int fileNumber, const ChartRequest& request, const ChartTexts& texts, const FamilySource& family,
           SheetProgress& progress);
  ChartOutcome run();

 private:
  // The document and its sheets.
  [[nodiscard]] bool openWorkFiles();
  void startDocument();
  void drawSheet();
  void setUpPage();
  void drawFrameAndLabels();
  void recordLink(pdf::Point drawing, SheetNumber target);
  bool failed() const { return !failure_.message.empty() || !writer_.status(); }
  void fail(const platform::Error& error);

  // The walk.
  Ring ring(std::int32_t generation) const;
  Angles angles(const Ring& ring, std::int32_t index) const;
  void walkRing(const Ring& ring);
  Segment segmentAt(const Ring& ring, std::int32_t index, const Angles& previous);
  SheetNumber referencedSheet(RecordNumber person) const;
  void rememberFirstOccurrence(const Segment& segment);

  // The drawing of one segment.
  Corners corners(const Segment& segment) const;
  void drawSegment(const Segment& segment);
  void drawOutline(const Segment& segment, const Corners& c, std::int32_t lineWidth);
  void drawOrnaments(const Segment& segment, const Corners& c, std::int32_t lineWidth);
  void drawMarriage(const Segment& segment, const Corners& c);
  void drawOuterEdge(const Segment& segment);
  void drawTexts(const Segment& segment, const Corners& c, std::int32_t lineWidth);
  void drawPersonLines(const Segment& segment);
  void drawAncestorNumber(const Segment& segment, const Corners& c);

  // The couple's ornaments of the framed layout.
  void sideBandAtStart(const Segment& segment, const Corners& c, std::int32_t lineWidth, double bandInner,
                       double bandOuter);
  void sideBandAtEnd(const Segment& segment, const Corners& c, std::int32_t lineWidth, double bandInner,
                     double bandOuter);
  void marriageBracket(const Segment& segment, const Corners& c);
  void descentLine(const Segment& segment, double angle, std::int32_t to, std::int32_t lineWidth);
  void cornerArc(std::int32_t centreRadius, double centreAngle, std::int32_t radius, double a1, double a2);
  void fillPath(pdf::Rgb colour);

  // The centre of the sheet.
  void drawCentreBlock(const Corners& c);
  std::vector<RecordNumber> centrePersons() const;
  void drawCentreFrame(pdf::Point corner, std::int32_t bottom, std::int32_t h);
  PersonLines centreLines(RecordNumber person) const;

  bool option(ChartOption o) const { return has(request_.options, o); }

  const ChartRequest& request_;
  const ChartTexts& texts_;
  const FamilySource& family_;
  SheetProgress& progress_;
  int fileNumber_;
  pdf::PdfWriter writer_;
  pdf::Painter painter_;
  pdf::TextPainter text_;
  ColourTable colours_;
  ChartLayout layout_;
  bool framed_ = false;
  bool emptySegments_ = false;
  bool background_ = false;
  std::optional<std::int32_t> backgroundObject_;
  pdf::FixedObjects fixed_;
  std::vector<std::int32_t> contents_;  // INHOUDNR

  std::optional<SheetFile> sheets_;
  std::optional<LinkFile> links_;
  std::optional<pdf::WorkArray> firstNumbers_;  // person -> the number drawn first
  std::optional<pdf::WorkArray> firstSheets_;   // person -> FirstOccurrence, packed
  SheetNumber sheet_ = 0;
  SheetRecord sheetRecord_;
  std::vector<RecordNumber> ringPersons_, nextRingPersons_;  // by position in the ring, from 1
  pdf::SegmentCorner lastBracketCorner_;                     // kept when a segment has no rounding
  platform::Error failure_;
};

}  // namespace tolbrix::web::fan
