#include "main/floor_wiring.h"

#include "base/io/sysinfo.h"
#include "base/ui/messages.h"
#include "base/ui/modules.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "base/ui/title_line.h"
#include "engine/definition/definition_reader.h"
#include "engine/fields/privacy.h"
#include "engine/model.h"
#include "expr/compiler.h"
#include "main/genealogy_opening.h"
#include "main/module_table.h"
#include "main/output_programs.h"
#include "main/shell.h"
#include "output/destination/destination.h"
#include "output/driver/device_record.h"
#include "output/writer/output_state.h"
#include "output/writer/output_text.h"
#include "pickers/catalogue_screens.h"
#include "pickers/field_chooser.h"
#include "records/list/list_hooks.h"
#include "records/outside_programs.h"
#include "records/select/selection.h"
#include "reports/charts/descendant_chart.h"
#include "reports/cross_reference.h"
#include "sorting/sort_key.h"
#include "transfer/port_module.h"
#include "vtx/run/site_builder.h"
#include "web/site/site_generator.h"

namespace tolbrix::main {
namespace {

// The engine's progress window: a frame across the screen with the title, and the subject
// followed by the bar on the line below.
constexpr int kWindowTop = 10, kWindowBottom = 14, kWindowLeft = 3, kWindowRight = 78;
constexpr int kSubjectRow = 12, kTextColumn = 5;

ToolkitEngineScreen engineWindows;
MainExpressionHost expressionHost;

// The report language's TEMPLATE statement reaches the web-site generator through this.
class WebSiteBuilder final : public vtx::SiteBuilder {
 public:
  std::optional<std::string> siteFile(std::string_view) override { return std::nullopt; }
  void HTMLsiteMaak(const std::string& templateFile) override { web::site::HTMLsiteMaak(templateFile); }
};
WebSiteBuilder siteBuilder;

}  // namespace

void ToolkitEngineScreen::progressStart(std::string_view title, std::string_view subject) {
  saved_ = base::SchermBewaar(kWindowTop, kWindowLeft, kWindowBottom, kWindowRight);
  base::Kleur(base::kPairMessage);
  base::KaderTeken(kWindowTop, kWindowLeft, kWindowBottom, kWindowRight, base::kFrameSingle);
  base::PrintAt(kWindowTop + 1, kTextColumn, title);
  base::PrintAt(kSubjectRow, kTextColumn, subject);
  const int column = base::terminal().cursorColumn() + 1;
  base::Voortgangsbalk(kSubjectRow, column, kWindowRight - 1 - column, 0, 0, base::kBarStart);
}

void ToolkitEngineScreen::progressStep(std::int64_t done, std::int64_t total) {
  base::Voortgangsbalk(0, 0, 0, static_cast<long>(done), static_cast<long>(total), 0);
}

void ToolkitEngineScreen::progressEnd() {
  if (!saved_.empty()) base::SchermHerstel(0, 0, saved_);
  saved_ = {};
  base::Kleur(base::kPairScreen);
}

void ToolkitEngineScreen::fileProblem(std::string_view message, std::string_view file) {
  (void)base::showMessage({std::string(message), std::string(file)});
}

const expr::OutputState& MainExpressionHost::output() const {
  output_ = {};
  if (base::PROGRAMMAINFO.MODULENUMMER != expr::kPrintModule) return output_;
  const output::DeviceRecord& device = output::APPARAAT;
  output_.page = output::PAGINANUMMER;
  output_.line = output::REGELTELLER;
  output_.pageLength = device.REGELS;
  output_.pageWidth = device.KOLOMMEN;
  output_.leftMargin = output::PAGINAINDELING.LINKERMARGE;
  output_.kind = static_cast<expr::OutputKind>(output::UITVOERAPPARAAT);
  output_.device = device.NAAM;
  output_.characterSet = device.TEKENSET;
  output_.encoding = device.CODERING;
  return output_;
}

const expr::ProgramInfo& MainExpressionHost::program() const {
  live_.moduleNumber = base::PROGRAMMAINFO.MODULENUMMER;
  live_.moduleStatus = static_cast<unsigned>(base::PROGRAMMAINFO.MODULESTATUS);
  live_.screenNumber = base::PROGRAMMAINFO.SCHERMNUMMER;
  live_.chainStatus = base::CHAINSTATUS;
  live_.chainRecord = base::CHAINRECORDNUMMER;
  return live_;
}

// The marriage number of the descendant chart's block in hand.
std::string MainExpressionHost::blockText() const {
  return reports::HUWELIJKSNUMMER;
}

std::string MainExpressionHost::chooseField(int table, std::string_view title) {
  if (table < 1 || table > engine::kTableCount) return {};
  int chosen = 0;
  return pickers::VeldKeuze(engine::fieldsOf(table), engine::layoutOf(table).fieldCount, title, chosen, 0);
}

std::string MainExpressionHost::crossReference(std::int32_t record, expr::CrossReference kind, int option) {
  return reports::VerwijzingZoek(record, kind, option);
}

std::optional<std::string> compiledShowText(const std::string& source) {
  return expr::compiledWithFieldsOnly(source, static_cast<std::uint32_t>(expr::ExpressionKind::kText));
}

void wireFloors() {
  engine::useFieldAccess();
  sorting::installEngineSortKeys();
  pickers::installCatalogueScreens();
  expr::setExpressionHost(&expressionHost);
  engine::setEngineScreen(&engineWindows);
  records::setShellMenu(ShellMenu);
  auto& hooks = engine::definitionHooks();
  hooks.compileShowText = [](int, const std::string& source) { return compiledShowText(source); };
  records::setMainTextsReloader(MainModuleInit);
  records::installConditionEditor();
  wireOutputPrograms();
  output::siteGenerator = web::site::HTMLsiteMaak;
  vtx::setSiteBuilder(&siteBuilder);
  transfer::setGenealogyPutInOrder(rebuiltRecordCounts);
  hooks.markerNotFound = [] {
    if (base::optionSet(base::kOptionBeep)) base::terminal().beep();
  };
}

}  // namespace tolbrix::main
