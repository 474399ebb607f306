#include "output/dialogs/output_end_notices.h"

#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/texts.h"
#include "base/text/code_page.h"
#include "base/ui/keyboard.h"
#include "base/ui/messages.h"
#include "base/ui/screen.h"
#include "output/writer/output_state.h"
#include "platform/process/printers.h"
#include "texts/tq_print.h"
#include "texts/tqrun.h"

namespace tolbrix::output {

namespace {

constexpr int kPrintUtilityLookAgain = 100;  // milliseconds between looks at the print file

void tellWhereTheSheetsAre(const std::string& pdf) {
  base::Kleur(base::kPairMessage);
  (void)base::showMessage(
      {base::ProgTekst(txt::kPdfSheetsWritten), base::ANSInaarOEM(pdf), "", base::ProgTekst(txt::kPressAKey)},
      base::kMessageCentred);
  base::Kleur(base::kPairScreen);
}

// Whether the print utility still runs: it holds the lock of its mark in the temp folder.
bool printUtilityRunning() {
  const std::string mark = base::TEMPPATH + std::string(platform::kPrintUtilityMark);
  if (!base::BestandBestaat(mark)) return false;
  const base::FileNumberGuard probe(base::OpenenBestand(mark, "B", "R", "RW"));
  return !probe;
}

enum class Printing { Done, UtilityGone, NotAwaited };

// The print utility prints a closed print file and deletes it once it is printed. While it
// does, a notice says so; Esc goes on without waiting.
Printing awaitThePrintUtility(const std::string& printFile) {
  const base::ScreenGuard keep(10, 5, 14, 75);
  const base::ColourGuard colour;
  base::Kleur(base::kPairMessage);
  base::KaderTeken(10, 5, 14, 75, base::kFrameDouble);
  base::PrintAt(11, 7, base::ProgTekst(txt::kPagesBeingPrinted));
  base::PrintAt(13, 7, base::ProgTekst(txt::kPagesBeingPrintedKeys));
  for (;;) {
    if (!base::BestandBestaat(printFile)) return Printing::Done;
    if (!printUtilityRunning()) return Printing::UtilityGone;
    base::Wacht(kPrintUtilityLookAgain);
    if (base::isChar(base::InkeyAlt(), base::kEsc)) return Printing::NotAwaited;
  }
}

}  // namespace

// Says what became of the pages of a job that the print utility was to print: the PDF file
// that holds them once it is there, or where they wait when the utility has gone.
void tellWhatBecameOfThePages(const std::optional<std::string>& pdf, const std::string& printFile) {
  switch (awaitThePrintUtility(printFile)) {
    case Printing::Done:
      if (pdf && base::BestandBestaat(*pdf)) tellWhereTheSheetsAre(*pdf);
      return;
    case Printing::UtilityGone:
      base::Kleur(base::kPairMessage);
      (void)base::showMessage(
          {base::ProgTekst(txt::kPrintUtilityGone), base::ProgTekst(txt::kPagesNotPrinted),
           base::ANSInaarOEM(printFile), "", base::ProgTekst(txt::kPressAKey)},
          base::kMessageCentred);
      base::Kleur(base::kPairScreen);
      return;
    case Printing::NotAwaited:
      return;
  }
}

// A page range that begins past the output's last page leaves nothing on paper or in the file.
bool rangeBeganPastTheEnd() {
  return !APPARAAT.NAARSCHERM && !PAGEOFRANGEWRITTEN && PAGINAINDELING.EERSTEPAGINA > 1;
}

void tellTheRangeWasPastTheEnd() {
  base::Kleur(base::kPairMessage);
  (void)base::showMessage(
      {base::ProgTekst(txt::kRangePastTheEnd) + std::to_string(PAGINAINDELING.EERSTEPAGINA) + ".",
       base::ProgTekst(txt::kNothingOfTheRangePrinted), "", base::ProgTekst(txt::kPressAKey)},
      base::kMessageCentred);
  base::Kleur(base::kPairScreen);
}

}  // namespace tolbrix::output
