#include "utils/utils_module.h"

#include <string>

#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/ui/modules.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "engine/tables/table_files.h"
#include "utils/column_export.h"
#include "utils/person_list.h"
#include "utils/submission.h"
#include "utils/surname_list.h"
#include "utils/trimming.h"

namespace tolbrix::utils {
namespace {

using Utility = void (*)();

const struct {
  std::int32_t job;
  Utility run;
} kUtilities[] = {
    {kSurnameListJob, NaamIndexTekst},
    {kSubmissionJob, RVNinzending},
    {kPersonListJob, PersonenJarenLijst},
    {kColumnExportJob, KolomExport},
};

}  // namespace

void UtilsModule() {
  base::PROGRAMMAINFO.MODULENAAM = std::string(kUtilsModuleName);
  base::PROGRAMMAINFO.MODULENUMMER = kUtilsModuleNumber;
  base::loadModuleTexts(kUtilsModuleName);
  engine::STAMFILE = base::PadCompleet(base::RUNPATH, rightTrimmed(base::SYSINFO.STAMBOOMNAAM));
  for (const auto& utility : kUtilities)
    if (utility.job == base::CHAINSTATUS) utility.run();
  engine::TabelSluiten(0);
  base::Kleur(base::kPairScreen);
  base::KaderTeken(1, 1, base::terminal().rows(), base::kScreenColumns, base::kFrameClear);
}

}  // namespace tolbrix::utils
