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
#include "exchange/module_entry.h"

namespace tolbrix::exchange::ascii {
namespace {}  // namespace

void AsciiModule() {
  base::PROGRAMMAINFO.MODULENAAM = std::string(kAsciiModule);
  base::PROGRAMMAINFO.MODULENUMMER = kAsciiModuleNumber;
  base::loadModuleTexts(kAsciiModule);
  engine::STAMFILE = exchange::openGenealogyStem();
  {
    const engine::ScopedDisplayOptions plainNames(0);
    if (base::CHAINSTATUS == kExportJob) AsciiExport();
    if (base::CHAINSTATUS == kImportJob) {
      exchange::GenealogieSluiten();
      AsciiImport();
    }
    if (engine::BESTAND.MEMOFILENUMMER != 0) exchange::GenealogieSluiten();
  }
  base::Kleur(base::kPairScreen);
  base::KaderTeken(1, 1, base::terminal().rows(), base::kScreenColumns, base::kFrameClear);
}

}  // namespace tolbrix::exchange::ascii
