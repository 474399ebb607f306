#include "print/documents.h"

#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/text/display_codes.h"
#include "base/text/letter_case.h"
#include "base/ui/keyboard.h"
#include "base/ui/menus.h"
#include "base/ui/modules.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "base/ui/title_line.h"
#include "engine/catalogue/catalogue.h"
#include "output/destination/destination.h"
#include "output/destination/viewer_launch.h"
#include "output/dialogs/destination_menu.h"
#include "output/dialogs/page_layout.h"
#include "output/driver/device_record.h"
#include "output/viewer/text_viewer.h"
#include "output/writer/output_state.h"
#include "output/writer/paged_writer.h"
#include "output/writer/terminal_writer.h"
#include "print/job_output.h"
#include "texts/tq_print.h"
#include "texts/tqrun.h"

namespace tolbrix::print {

namespace {

using base::Key;

constexpr std::string_view kCatalogue = "TQ-DOC.CAT";
constexpr std::int32_t kCataloguePickFlags = 2944;
constexpr int kScannedLines = 201;
constexpr char kFormFeed = '\f';
constexpr std::size_t kBlock = 4096;

void beepIfAsked() {
  if (base::optionSet(base::kOptionBeep)) base::terminal().beep();
}

void clearScreen() {
  base::Kleur(base::kPairScreen);
  base::KaderTeken(1, 1, base::terminal().rows(), 80, base::kFrameClear);
}

// The lines of an open text file, ended by CR LF, CR or LF, read in blocks.
class DocumentLines {
 public:
  explicit DocumentLines(int number) : number_(number), size_(base::fileLength(number)) {}
  bool next(std::string& line) {
    line.clear();
    for (;;) {
      if (at_ >= block_.size() && !fill()) return !line.empty() || pendingLine_;
      const char c = block_[at_++];
      ++read_;
      if (afterCr_ && c == '\n') {
        afterCr_ = false;
        continue;
      }
      afterCr_ = false;
      pendingLine_ = true;
      if (c == '\r' || c == '\n') {
        afterCr_ = c == '\r';
        pendingLine_ = false;
        return true;
      }
      line += c;
    }
  }
  std::uint64_t read() const { return read_; }
  std::uint64_t size() const { return size_; }

 private:
  bool fill() {
    auto bytes = base::readBytes(number_, kBlock);
    if (!bytes || bytes->empty()) return false;
    block_ = std::move(*bytes);
    at_ = 0;
    return true;
  }
  int number_;
  std::uint64_t size_;
  std::string block_;
  std::size_t at_ = 0;
  std::uint64_t read_ = 0;
  bool afterCr_ = false;
  bool pendingLine_ = false;
};

std::string completed(std::string_view name) {
  return base::PadCompleet(base::RUNPATH, std::string(name));
}

// The catalogue with its title and key help; "" when the user leaves it.
std::string chooseFromCatalogue(std::string& tried) {
  for (;;) {
    base::StatusRegel(base::ProgTekst(txt::kDocumentChoiceTitle), base::kTitleFrameSingle);
    base::Positie(25, 2);
    base::TekstSneltoets(base::ProgTekst(txt::kDocumentChoiceKeys));
    base::Kleur(base::kPairMessage);
    engine::CatalogueChoice choice{tried, {}};
    const auto outcome = engine::CatalogusKeuze(kCatalogue, choice, kCataloguePickFlags);
    base::Kleur(base::kPairScreen);
    if (outcome != engine::CatalogueOutcome::Done || choice.file.empty()) return {};
    tried = choice.file;
    const std::string name = completed(choice.file);
    if (base::BestandBestaat(name)) return name;
    beepIfAsked();
  }
}

void showMissing(const std::string& name) {
  beepIfAsked();
  base::Kleur(base::kPairMessage);
  base::KaderTeken(10, 5, 15, 75, base::kFrameDouble);
  base::PrintAt(11, 7,
                (base::ProgTekst(txt::kDocumentMissing) + name + base::ProgTekst(txt::kDocumentMissingAfter))
                    .substr(0, 67));
  base::PrintAt(13, 7, base::ProgTekst(txt::kDocumentMissingWhy));
  base::PrintAt(14, 7, base::ProgTekst(txt::kPressAKey));
  base::Kleur(base::kPairScreen);
  (void)base::ToetsLees();
}

enum class Written { Done, BrokenOff, NotOpened };

// Writes the document through the paged writer to the open output.
Written writeDocument(const std::string& name) {
  const base::FileNumberGuard file(base::OpenenBestand(name, "B", "R", "W"));
  if (!file) return Written::NotOpened;
  DocumentLines lines(file.get());
  std::string line;
  const bool screen = output::APPARAAT.NAARSCHERM;
  while (lines.next(line)) {
    if (!screen && output::REGELTELLER >= 0 && lines.size() > 0) {
      base::Kleur(base::kPairMessage);
      base::Voortgangsbalk(0, 0, 0, static_cast<long>(lines.read() * 100 / lines.size()), 100, 0);
      base::Kleur(base::kPairScreen);
    }
    for (const LinePiece& piece : pagePieces(line)) {
      if (!piece.text.empty() || !piece.pageEnd) {
        if (!output::UitvoerRegel(piece.text, output::REGELTELLER, output::kBodyLine))
          return Written::BrokenOff;
      }
      if (piece.pageEnd && !(output::UITVOERVLAGGEN & output::kFooterDue)) {
        if (!output::UitvoerRegel("", output::REGELTELLER, output::kPageBreak)) return Written::BrokenOff;
      }
    }
  }
  return Written::Done;
}

// One output of the document to the destination chosen; false when it was broken off.
bool outputOnce(const std::string& name) {
  const base::SavedScreen saved = base::SchermBewaar(1, 1, 25, 80);
  output::UITVOERVLAGGEN = 0;
  output::PAGINANUMMER = 1;
  output::REGELTELLER = 1;
  bool broken = false;
  if (output::UITVOERAPPARAAT == output::Destination::Viewer) {
    Key keys;
    output::BestandViewer(name, base::SYSINFO.INITREGELS, 80, keys, 0);
  } else {
    openChosenOutput();
    if (output::PRINTDEV != 0) {
      base::Kleur(base::kPairScreen);
      base::KaderTeken(3, 2, 23, 79, base::kFrameClear);
      base::INDENTPOSITIE = base::kDefaultTabStops;
      const Written written = writeDocument(name);
      broken = written == Written::BrokenOff;
      if (written == Written::Done) (void)output::UitvoerAfronden(false);
    }
    releaseScreenOutput();
  }
  base::Kleur(base::kPairScreen);
  base::SchermBreedte(80, base::SYSINFO.INITREGELS, 0);
  clearScreen();
  base::SchermHerstel(0, 0, saved);
  return !broken;
}

void openDocument(const std::string& name) {
  if (isPdfDocument(name)) {
    (void)output::ViewerOpen(name);
    return;
  }
  clearScreen();
  base::StatusRegel(base::ProgTekst(txt::kDocumentChoiceTitle), 0);
  Key keys = " " + base::ProgTekst(txt::kPreviewPrintKeys) + " ";
  output::BestandViewer(name, base::SYSINFO.INITREGELS, 80, keys, txt::kPreviewKeys);
  clearScreen();
  if (base::isChar(keys, base::kEsc)) return;
  base::CHAINFILE = name;
  DocumentUitvoer();
}

}  // namespace

std::vector<LinePiece> pagePieces(std::string_view line) {
  std::vector<LinePiece> pieces;
  std::size_t from = 0;
  for (std::size_t feed = line.find(kFormFeed); feed != std::string_view::npos;
       feed = line.find(kFormFeed, from)) {
    pieces.push_back({std::string(line.substr(from, feed - from)), true});
    from = feed + 1;
  }
  if (pieces.empty() || from < line.size()) pieces.push_back({std::string(line.substr(from)), false});
  return pieces;
}

bool pageBreakNearStart(std::string_view name) {
  const base::FileNumberGuard file(base::OpenenBestand(name, "B", "R", "W"));
  if (!file) return false;
  DocumentLines lines(file.get());
  std::string line;
  for (int count = 0; count < kScannedLines && lines.next(line); ++count)
    if (line.find(kFormFeed) != std::string::npos) return true;
  return false;
}

bool isPdfDocument(std::string_view name) {
  return name.size() > 4 && base::UPCASE(name.substr(name.size() - 4)) == ".PDF";
}

void DocumentKeuze() {
  std::string name = completed(base::CHAINFILE);
  if (!base::CHAINFILE.empty() && base::BestandBestaat(name)) {
    openDocument(name);
    return;
  }
  std::string tried = base::CHAINFILE;
  for (;;) {
    name = chooseFromCatalogue(tried);
    if (name.empty()) return;
    openDocument(name);
    base::Kleur(base::kPairScreen);
  }
}

void DocumentUitvoer() {
  // A document uses no output program: nothing of the last one's statements may steer it.
  output::INDEXUITVOER = false;
  std::string name;
  if (base::CHAINSTATUS == kDocumentFromCatalogue) {
    std::string tried;
    name = chooseFromCatalogue(tried);
  } else {
    name = completed(base::CHAINFILE);
  }
  if (name.empty()) return;
  clearScreen();
  base::StatusRegel(base::ProgTekst(txt::kDocumentOutputTitle), 0);
  base::VensterTeken(2, 1, 24, 80, 1010, name, base::kTitlePadded);
  base::Positie(25, 2);
  base::TekstSneltoets(base::ProgTekst(txt::kDocumentOutputKeys));
  if (!base::BestandBestaat(name)) {
    showMissing(name);
    return;
  }
  for (bool blank = true;;) {
    if (blank) base::KaderTeken(3, 2, 23, 79, base::kFrameClear);
    const std::int32_t choice = output::UitvoerApparaatKies(output::kModeViewer);
    if (choice == output::kLeaveOutput || choice == output::kStepBack) return;
    const bool paged = !output::APPARAAT.NAARSCHERM && output::APPARAAT.SOORT != output::DeviceKind::Viewer;
    if (paged) {
      output::PaginaIndeling(output::PAGINAINDELING, pageBreakNearStart(name));
      if (output::PAGINAINDELING.LINKERMARGE == -1) {
        blank = false;
        continue;
      }
    }
    blank = !outputOnce(name);
  }
}

}  // namespace tolbrix::print
