#include "print/program_jobs.h"

#include <algorithm>
#include <optional>

#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "base/ui/modules.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "base/ui/title_line.h"
#include "engine/model.h"
#include "output/destination/destination.h"
#include "output/driver/device_record.h"
#include "output/driver/translation.h"
#include "output/writer/paged_writer.h"
#include "output/writer/terminal_writer.h"

namespace tolbrix::print {

namespace {

constexpr int kRuledRow = 24;

OutputProgramRunner* runner = nullptr;

bool fromSelection(std::int32_t job) {
  return job >= kFirstSelectionProgramJob && job <= kLastSelectionProgramJob;
}

void beepIfAsked() {
  if (base::optionSet(base::kOptionBeep)) base::terminal().beep();
}

std::int32_t selectionCount(int table) {
  if (table < 1 || table > engine::kTableCount) return 0;
  return engine::CURRENT_GENEALOGY.tabel[static_cast<std::size_t>(table)].SORTAANTAL;
}

}  // namespace

void setOutputProgramRunner(OutputProgramRunner* r) {
  runner = r;
}

OutputProgramRunner* outputProgramRunner() {
  return runner;
}

void ProgrammaJobRun(int table) {
  const std::int32_t job = base::CHAINSTATUS;
  const int row = base::terminal().cursorRow();
  const int column = base::terminal().cursorColumn();
  // From the main menu the output stands between the title line and a ruled line on row 24.
  std::optional<output::ScreenAreaGuard> framed;
  if (!fromSelection(job)) {
    base::Kleur(base::kPairScreen);
    base::KaderTeken(2, 1, kRuledRow, 80, base::kFrameClear);
    base::PrintAt(kRuledRow, 1, std::string(80, '\xC4'));
    base::Positie(2, 1);
    framed.emplace(output::ScreenSink::Area{.top = 2, .kept = 1});
  }
  output::APPARAAT = output::SCHERMAPPARAAT;
  if (framed) output::APPARAAT.REGELS = std::min(output::APPARAAT.REGELS, kRuledRow - 2);
  output::VERTAALTABEL = output::TranslationTable::standard();
  output::APPARAAT.NAARSCHERM = true;
  output::openScreenOutput();
  const base::SavedScreen saved = base::SchermBewaar(1, 1, base::SYSINFO.INITREGELS, 80);
  const std::string program = base::PadCompleet(base::RUNPATH, base::CHAINFILE);
  if (!runner || runner->make(program) != OutputProgramRunner::Made::Ready) {
    beepIfAsked();
    return;
  }
  runner->runInit();
  base::SchermHerstel(0, 0, saved);
  if (fromSelection(job)) {
    base::Kleur(base::kPairMessage);
    base::Voortgangsbalk(row, column, 74 - column, 0, 0, base::kBarStart);
  }
  bool repeated = false;
  while (runner->runSelection(table, selectionCount(table), repeated) ==
         OutputProgramRunner::Run::AnotherPass)
    repeated = true;
  (void)output::UitvoerAfronden(false);
  base::Kleur(base::kPairScreen);
  runner->close();
}

}  // namespace tolbrix::print
