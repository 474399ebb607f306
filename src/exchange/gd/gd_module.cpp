#include "exchange/gd/gd_module.h"

#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/ui/modules.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "engine/fields/display_state.h"
#include "engine/model.h"
#include "engine/tables/table_files.h"
#include "exchange/module_entry.h"

namespace tolbrix::exchange::gd {

void GdModule() {
  base::PROGRAMMAINFO.MODULENAAM = std::string(kGdModule);
  base::PROGRAMMAINFO.MODULENUMMER = kGdModuleNumber;
  base::loadModuleTexts(kGdModule);
  engine::STAMFILE = exchange::openGenealogyStem();
  {
    const engine::ScopedDisplayOptions plainNames(0);
    if (base::CHAINSTATUS == kExportJob) GdExport();
    if (base::CHAINSTATUS == kImportJob) {
      exchange::GenealogieSluiten();
      GdImport();
    }
    if (engine::BESTAND.MEMOFILENUMMER != 0) exchange::GenealogieSluiten();
  }
  base::Kleur(base::kPairScreen);
  base::KaderTeken(1, 1, base::terminal().rows(), base::kScreenColumns, base::kFrameClear);
}

}  // namespace tolbrix::exchange::gd
