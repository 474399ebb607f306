#include "web/fan/fan_entry.h"

#include "base/io/file_numbers.h"
#include "base/io/settings.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/io/work_file.h"
#include "base/text/display_codes.h"
#include "base/ui/key.h"
#include "base/ui/keyboard.h"
#include "base/ui/menus.h"
#include "base/ui/messages.h"
#include "base/ui/screen.h"
#include "engine/model.h"
#include "expr/compiler.h"
#include "expr/eval/evaluation.h"
#include "texts/tq_print.h"
#include "web/fan/fan_chart.h"
#include "web/fan/genealogy_family.h"
#include "web/fan/person_texts.h"

namespace tolbrix::web::fan {
namespace {

constexpr int kCounterRow = 12, kLabelColumn = 7, kKeysRow = 25;

// The progress window, and the Esc that stops the chart between two sheets.
class ScreenProgress : public SheetProgress {
 public:
  ScreenProgress() {
    base::Kleur(base::kPairScreen);
    base::KaderTeken(3, 2, 23, 79, base::kFrameClear);
    base::PrintAt(kKeysRow, 1, std::string(base::kScreenColumns, ' '));
    base::Positie(kKeysRow, 2);
    base::TekstSneltoets(base::ProgTekst(txt::kFanProgressKeys));
    base::Kleur(base::kPairMessage);
    base::VensterTeken(10, 5, 15, 75, base::kFrameSingle, base::ProgTekst(txt::kFanProgressTitle),
                       base::kTitleInverse | base::kTitlePadded);
    const std::string label = base::ProgTekst(txt::kFanProgressSheet);
    base::PrintAt(kCounterRow, kLabelColumn, label);
    counterColumn_ = kLabelColumn + static_cast<int>(label.size());
    base::Kleur(base::kPairScreen);
  }
  // The key help is for the chart only: the questions that follow it have keys of their own.
  ~ScreenProgress() override {
    base::Kleur(base::kPairScreen);
    base::PrintAt(kKeysRow, 1, std::string(base::kScreenColumns, ' '));
  }
  ScreenProgress(const ScreenProgress&) = delete;
  ScreenProgress& operator=(const ScreenProgress&) = delete;
  void sheetStarted(SheetNumber sheet) override {
    base::Kleur(base::kPairMessage);
    base::PrintAt(kCounterRow, counterColumn_ + 1, base::consoleNumber(sheet));
    base::Kleur(base::kPairScreen);
  }
  bool stopRequested() override { return base::isChar(base::InkeyAlt(), base::kEsc); }

 private:
  int counterColumn_ = 0;
};

ChartTexts chartTexts(std::int32_t model) {
  ChartTexts texts;
  texts.titleLabel = base::ProgTekst(txt::kFanChartTitle);
  texts.sheetLabel = base::ProgTekst(txt::kFanSheetLabel);
  texts.continuationLabel = base::ProgTekst(txt::kFanContinuationLabel);
  texts.referenceLabel = base::ProgTekst(txt::kFanReferenceLabel);
  texts.colourList = base::ProgTekst(kColourListTexts + model);
  texts.versionSuffix = base::SYSINFO.VERSIELETTER;
  texts.signs = {base::ProgTekst(txt::kSignBirth),
                 base::ProgTekst(txt::kSignBaptism),
                 base::ProgTekst(txt::kSignDeath),
                 base::ProgTekst(txt::kSignBurial),
                 base::ProgTekst(txt::kSignCivilMarriage),
                 base::ProgTekst(txt::kSignChurchMarriage),
                 base::ProgTekst(txt::kSignMarriageFromChurch)};
  return texts;
}

// The title names the root, unless the privacy setting protects the root; reading the root
// leaves it in the record buffer, where the footer's expression finds it.
std::string chartTitle(const GenealogyFamily& family, RecordNumber root, std::uint32_t options) {
  const PersonFacts facts = family.person(root);
  const auto level = engine::TABEL[static_cast<std::size_t>(engine::BESTAND.TABELPERSONEN)].PRIVACYNIVEAU;
  if (level >= base::PRIVACYINSTELLING) return {};
  const std::string surname = rightTrimmed(facts.surname);
  if (has(options, kSurnameTitle)) return surname;
  return leftTrimmed(base::ProgTekst(txt::kFanChartNamePrefix)) + rightTrimmed(facts.givenNames) + " " +
         surname;
}

// The value of compiled text code: a constant, or code to evaluate.
std::optional<std::string> evaluated(const std::string& source) {
  std::string code;
  if (!expr::ExpressieCompileer(source, code, 1 | expr::kSilent)) return std::nullopt;
  if (code.size() < 2) return std::string();
  const auto head = static_cast<std::int16_t>(static_cast<unsigned char>(code[0]) |
                                              (static_cast<unsigned char>(code[1]) << 8));
  if (head != 0) return expr::TextBer(std::string_view(code).substr(2), expr::EvalFlags{});
  if (code.size() < 4) return std::string();
  const std::size_t length = static_cast<unsigned char>(code[2]) | (static_cast<unsigned char>(code[3]) << 8);
  return code.substr(4, length);
}

}  // namespace

std::string VoettekstEvalueren(const std::string& footer) {
  if (auto value = evaluated(footer)) return *value;
  if (auto value = evaluated("\"" + footer + "\"")) return *value;
  return footer;
}

void PDFkwartierstaat(int& fileNumber, std::string& paper, RecordNumber root, std::uint64_t number,
                      std::int32_t generationsPerSheet, std::int32_t generations, std::int32_t model,
                      std::int32_t options, std::int32_t sheetOffset, std::string& footer,
                      std::string& background) {
  ScreenProgress progress;
  ChartRequest request;
  request.paper = paper;
  request.root = root;
  request.number = number;
  request.generationsPerSheet = generationsPerSheet;
  request.generations = generations;
  request.options = static_cast<std::uint32_t>(options);
  request.sheetOffset = sheetOffset;
  request.background = background;
  request.collapseRepeats = base::SYSINFO.VERLIESKEUZE == 1;
  const GenealogyFamily family;
  RAPPORTTITEL = chartTitle(family, root, request.options);
  request.title = RAPPORTTITEL;
  if (has(request.options, kFooter) && !footer.empty()) {
    footer = VoettekstEvalueren(footer);
    base::CodesVerwijderen(footer);
  }
  request.footer = footer;
  const ChartOutcome outcome = drawFanChart(fileNumber, request, chartTexts(model), family, progress);
  if (outcome.end == ChartEnd::Finished) return;
  base::SluitenBestand(fileNumber);
  fileNumber = 0;
  if (outcome.end == ChartEnd::Failed)
    base::showMessage({base::ProgTekst(txt::kFanChartFailed), outcome.failure.message});
}

}  // namespace tolbrix::web::fan
