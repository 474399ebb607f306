// The structure of a chart file, written in one pass once every sheet has been drawn: the page
// tree, one page per sheet with its resources, content stream and links, the link annotations
// that lead from sheet to sheet, the catalog, and the cross-reference section.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "web/pdf/fixed_objects.h"
#include "web/pdf/pdf_writer.h"

namespace tolbrix::web::pdf {

// A clickable square on one sheet that leads to another; edges in page points.
struct LinkArea {
  std::int32_t sheet = 0;  // BLAD
  std::int32_t left = 0, right = 0, top = 0, bottom = 0;
  std::int32_t targetSheet = 0;  // DOELBLAD
};

// The links in the order in which the sheets were drawn, so sorted by sheet; a chart keeps them
// on disk, since their number has no bound.
class LinkRecords {
 public:
  virtual ~LinkRecords() = default;
  virtual std::int64_t count() const = 0;
  virtual LinkArea read(std::int64_t record) const = 0;  // record from 1
};

struct DocumentPages {
  std::vector<std::int32_t> contents;  // INHOUDNR: the content stream of each sheet, from sheet 1
  double width = 0, height = 0;        // of every sheet, in points
  FixedObjects fixed;
  std::optional<std::int32_t> background;  // the image object, when one was written
};

// Writes the page tree, pages, annotations and catalog, and ends the document.
void writePageTree(PdfWriter& writer, const DocumentPages& pages, const LinkRecords& links);

}  // namespace tolbrix::web::pdf
