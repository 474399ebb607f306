#include "output/writer/output_text.h"

#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/texts.h"
#include "base/text/display_codes.h"
#include "base/text/letter_case.h"
#include "output/writer/notice.h"
#include "output/writer/output_state.h"
#include "texts/tq_print.h"

namespace tolbrix::output {

std::function<void(const std::string&)> siteGenerator;

namespace {

constexpr std::string_view kLoad = "<LOAD:";
constexpr std::string_view kTemplate = "<TEMPLATE:";
constexpr std::size_t kCopyPiece = 1024;

[[nodiscard]] bool copyInto(const std::string& name) {
  const int file = base::OpenenBestand(name, "B", "R", "");
  if (file == 0) return false;
  const base::FileNumberGuard closing(file);
  while (true) {
    auto piece = base::readBytes(file, kCopyPiece);
    if (!piece.ok()) return false;
    if (piece->empty()) return true;
    if (!UitvoerRegelPrint(*piece)) return false;
  }
}

void reportMissing(const std::string& name) {
  showNotice({base::ProgTekst(txt::kDirectiveFileMissing) + name,
              base::ProgTekst(txt::kDirectiveFileMissingWhy), base::ProgTekst(txt::kDirectiveFileMissingHow),
              base::ProgTekst(txt::kDirectiveFileMissingStop)});
}

}  // namespace

bool UitvoerTekst(std::string_view text) {
  if (text.empty()) return true;
  UITVOERVLAGGEN |= kWrittenOnPage;
  if (UITVOER.sink && UITVOER.sink->isScreen()) return true;
  std::string_view rest = text;
  while (true) {
    const std::string upper = base::UPCASE(rest);
    const auto load = upper.find(kLoad);
    const auto site = upper.find(kTemplate);
    if (load == std::string::npos && site == std::string::npos) return UitvoerRegelPrint(rest);
    const bool isLoad = load < site;
    const std::size_t at = isLoad ? load : site;
    if (!UitvoerRegelPrint(rest.substr(0, at))) return false;
    rest.remove_prefix(rest.find(':', at) + 1);
    const auto close = rest.find('>');
    const std::string name = base::PadCompleet(base::RUNPATH, rest.substr(0, close));
    rest = close == std::string_view::npos ? std::string_view() : rest.substr(close + 1);
    if (name.empty() || !base::BestandBestaat(name)) {
      reportMissing(name);
      return false;
    }
    if (isLoad) {
      if (!copyInto(name)) return false;
    } else if (siteGenerator) {
      const std::int32_t saved = UITVOERVLAGGEN;
      UITVOERVLAGGEN = kStarted | kPageOpen;
      siteGenerator(name);
      UITVOERVLAGGEN = saved;
    }
    if (rest.empty()) return true;
  }
}

namespace {

// Whether some ESC is followed by a line-end byte; only then do the codes need reading. The
// line-end bytes are looked for, not the ESCs: a line of links holds many ESCs and few of them.
bool mayHoldLineEnd(std::string_view text) {
  for (const auto end : {base::code::kLineEnd, base::code::kEndOfText}) {
    const char byte = static_cast<char>(end);
    for (std::size_t at = text.find(byte, 1); at != std::string_view::npos; at = text.find(byte, at + 1))
      if (text[at - 1] == base::kCodeEsc) return true;
  }
  return false;
}

}  // namespace

bool EscRegelEindeTest(std::string_view text) {
  // A line end is ESC and its code byte side by side: a text without that pair holds none. This
  // test runs on the pending line after every print.
  if (!mayHoldLineEnd(text)) return false;
  for (auto found = base::findCode(text, 0); found; found = base::findCode(text, found->end()))
    if (base::endsALine(found->code)) return true;
  return false;
}

}  // namespace tolbrix::output
