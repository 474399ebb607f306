// The state of the running output that the writer, the line conversion, the expression
// language (PAGE, LINE) and the output programs share, and the page layout of the job.
#pragma once

#include <cstdint>
#include <string>

#include "output/conversion/line_converter.h"
#include "output/destination/output_sink.h"

namespace tolbrix::output {

// Bits of UITVOERVLAGGEN.
enum OutputFlag : std::int32_t {
  kStarted = 1,
  kPageOpen = 2,
  kFooterDue = 4,
  kStopped = 8,
  kWrittenOnPage = 16,
};

extern std::int32_t UITVOERVLAGGEN;
extern std::int32_t PAGINANUMMER;
extern std::int32_t REGELTELLER;
extern std::int32_t PAGINAREGELS;
extern bool PAGINAUITVOEREN;
extern bool PAGINAPAUZE;
extern std::int32_t DRAAISTAND;
extern std::int32_t VOORTGANGKOLOM;
extern std::int32_t HTMLRECORDNUMMER;
// Whether the open output has written a page of the page range; false from its opening until
// then, so that a range that begins past the last page can be told to the user.
extern bool PAGEOFRANGEWRITTEN;

// Bits of KOPVOETKEUZE.
enum HeaderFooter : std::int32_t {
  kPageHeader = 1,
  kOwnFirstHeader = 2,
  kPageFooter = 4,
  kOwnLastFooter = 8,
};

constexpr std::int32_t kNoLastPage = 32767;

// The page layout of the running job, which the page layout dialog sets.
struct PageLayout {
  std::int32_t LINKERMARGE = 0;
  std::int32_t RECHTERMARGE = 0;
  std::int32_t BOVENMARGE = 0;
  std::int32_t ONDERMARGE = 0;  // -1: endless output
  std::int32_t KOPVOETKEUZE = 0;
  std::int32_t KOPVOETAFSTAND = 0;
  std::string DOCUMENTKOPTEKST, PAGINAKOPTEKST, PAGINAVOETTEKST, DOCUMENTVOETTEKST;
  std::int32_t EERSTEPAGINA = 1;
  std::int32_t LAATSTEPAGINA = kNoLastPage;
};
extern PageLayout PAGINAINDELING;

// The open output: its sink (nullptr when none is open) and the index output beside it.
struct OpenOutput {
  OutputSink* sink = nullptr;
  IndexOutput index;
};
extern OpenOutput UITVOER;

// Writes a piece of output to the open output without a line end and marks the page as
// written; false when nothing is open or the write was given up.
[[nodiscard]] bool UitvoerRegelPrint(std::string_view text);

}  // namespace tolbrix::output
