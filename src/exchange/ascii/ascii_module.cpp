#include "exchange/ascii/ascii_module.h"

#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/text/letter_case.h"
#include "base/ui/modules.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "engine/fields/display_state.h"
#include "engine/memo/memo_file.h"
#include "engine/model.h"
#include "engine/tables/table_files.h"
#include "exchange/ascii/export_run.h"

namespace tolbrix::exchange::ascii {
namespace {

std::string trimmed(std::string_view text) {
  const auto start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return {};
  return std::string(text.substr(start, text.find_last_not_of(' ') - start + 1));
}

void closeGenealogy() {
  engine::TabelSluiten(0);
  engine::FILESOPEN = engine::kTableNotOpened;
  engine::emptyMemoCache();
  engine::BESTAND.FILENAAM.clear();
  engine::BESTAND.PAD.clear();
}

}  // namespace

void AsciiModule() {
  base::PROGRAMMAINFO.MODULENAAM = std::string(kAsciiModule);
  base::PROGRAMMAINFO.MODULENUMMER = kAsciiModuleNumber;
  base::loadModuleTexts(kAsciiModule);
  engine::STAMFILE = base::PadCompleet(base::RUNPATH, base::UPCASE(trimmed(base::SYSINFO.STAMBOOMNAAM)));
  {
    const engine::ScopedDisplayOptions plainNames(0);
    if (base::CHAINSTATUS == kExportJob) AsciiExport();
    if (base::CHAINSTATUS == kImportJob) {
      closeGenealogy();
      AsciiImport();
    }
    if (engine::BESTAND.MEMOFILENUMMER != 0) closeGenealogy();
  }
  base::Kleur(base::kPairScreen);
  base::KaderTeken(1, 1, base::terminal().rows(), base::kScreenColumns, base::kFrameClear);
}

}  // namespace tolbrix::exchange::ascii
