#include "exchange/module_entry.h"

#include <string_view>

#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/text/calendar.h"
#include "base/text/letter_case.h"
#include "base/ui/menus.h"
#include "base/ui/messages.h"
#include "base/ui/screen.h"
#include "engine/fields/display_forms.h"
#include "engine/fields/display_state.h"
#include "engine/memo/memo_file.h"
#include "engine/model.h"
#include "engine/tables/table_files.h"

namespace tolbrix::exchange {

namespace {

constexpr int kKeyRow = 25;

std::string trimmed(std::string_view text) {
  const auto start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return {};
  return std::string(text.substr(start, text.find_last_not_of(' ') - start + 1));
}

}  // namespace

std::string openGenealogyStem() {
  return base::PadCompleet(base::RUNPATH, base::UPCASE(trimmed(base::SYSINFO.STAMBOOMNAAM)));
}

void GenealogieSluiten() {
  engine::TabelSluiten(0);
  engine::FILESOPEN = engine::kTableNotOpened;
  engine::emptyMemoCache();
  engine::BESTAND.FILENAAM.clear();
  engine::BESTAND.PAD.clear();
}

std::string importDay() {
  std::string format;
  return base::DatumNorm(format, engine::fileDateLayout(), engine::DATUMVANDAAG);
}

void clearWorkArea(int top) {
  base::Kleur(base::kPairScreen);
  base::KaderTeken(top, 2, 23, 79, base::kFrameClear);
}

void writeKeyRow(int text) {
  base::Kleur(base::kPairScreen);
  base::PrintAt(kKeyRow, 2, std::string(base::kScreenColumns - 1, ' '));
  base::Positie(kKeyRow, 2);
  base::TekstSneltoets(base::ProgTekst(text));
}

void tellFailure(int first, std::string_view what, int pressAKey, int flags) {
  (void)base::showMessage({base::ProgTekst(first) + std::string(what),
                           base::ProgTekst(first + 1),
                           base::ProgTekst(first + 2),
                           {},
                           base::ProgTekst(pressAKey)},
                          flags);
}

}  // namespace tolbrix::exchange
