// A fan chart: the ancestors of one person, ring by ring around a half disc, on as many linked
// sheets as the generations need, written as a complete PDF document into an open file. The
// walk turns the parents that a FamilySource gives into sheets, rings and segments; each
// segment is drawn from one immutable description of it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/result.h"
#include "web/fan/chart_request.h"
#include "web/fan/family_source.h"
#include "web/fan/person_texts.h"
#include "web/fan/sheet_files.h"

namespace tolbrix::web::fan {

// The words that the chart prints, in the user's language.
struct ChartTexts {
  std::string titleLabel;         // before the title: "Fan chart of"
  std::string sheetLabel;         // "Sheet"
  std::string continuationLabel;  // outside a segment whose line goes on: "see sheet"
  std::string referenceLabel;     // in a segment of a person drawn before: "see no."
  std::string colourList;         // the colour model's values
  std::string versionSuffix;
  Signs signs;
};

// Told of every sheet as it starts; asked after each whether the user wants to stop.
class SheetProgress {
 public:
  virtual ~SheetProgress() = default;
  virtual void sheetStarted(SheetNumber sheet) = 0;
  virtual bool stopRequested() = 0;
};

enum class ChartEnd {
  Finished,   // the file holds the whole document
  Abandoned,  // the user stopped between two sheets
  Failed,     // a write or a work file failed; `failure` says which
};

struct ChartOutcome {
  ChartEnd end = ChartEnd::Finished;
  platform::Error failure;
  SheetNumber sheets = 0;
};

// Writes the whole document into the open file. A chart that did not finish has left a broken
// document behind, which the caller closes and removes.
ChartOutcome drawFanChart(int fileNumber, const ChartRequest& request, const ChartTexts& texts,
                          const FamilySource& family, SheetProgress& progress);

}  // namespace tolbrix::web::fan
