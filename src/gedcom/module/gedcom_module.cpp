#include "gedcom/module/gedcom_module.h"

#include <string>

#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/settings.h"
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
#include "exchange/module_entry.h"

namespace tolbrix::gedcom {
namespace {

constexpr std::int32_t kRunPrivacy = engine::kPrivacyShowAll;
constexpr std::string_view kRunPrivacyText = "[Privacy]";

// The user's privacy choice, put back after the run. The import shows everything; the export
// starts from the choice in force, so that only a deliberate choice in its wizard, which lasts
// for this run, publishes living persons.
class RunPrivacy {
 public:
  explicit RunPrivacy(bool showEverything)
      : setting_(base::PRIVACYINSTELLING), age_(base::PRIVACYLEEFTIJD), text_(base::PRIVACYTEKST) {
    if (!showEverything) return;
    base::PRIVACYINSTELLING = kRunPrivacy;
    base::PRIVACYLEEFTIJD = kRunPrivacy;
    base::PRIVACYTEKST = std::string(kRunPrivacyText);
  }
  ~RunPrivacy() {
    base::PRIVACYINSTELLING = setting_;
    base::PRIVACYLEEFTIJD = age_;
    base::PRIVACYTEKST = text_;
  }
  RunPrivacy(const RunPrivacy&) = delete;
  RunPrivacy& operator=(const RunPrivacy&) = delete;

 private:
  std::int32_t setting_, age_;
  std::string text_;
};

}  // namespace

void GedcomModule() {
  base::PROGRAMMAINFO.MODULENAAM = std::string(kGedcomModule);
  base::PROGRAMMAINFO.MODULENUMMER = kGedcomModuleNumber;
  base::loadModuleTexts(kGedcomModule);
  engine::STAMFILE = exchange::openGenealogyStem();
  {
    const engine::ScopedDisplayOptions plainNames(0);
    const RunPrivacy privacy(base::CHAINSTATUS != kExportJob);
    switch (base::CHAINSTATUS) {
      case kExportJob:
        GEDCOMuitvoer();
        break;
      case kImportJob:
        exchange::GenealogieSluiten();
        GEDCOMinvoer();
        break;
      default:
        break;
    }
    if (engine::BESTAND.MEMOFILENUMMER != 0) exchange::GenealogieSluiten();
  }
  base::Kleur(base::kPairScreen);
  base::KaderTeken(1, 1, base::terminal().rows(), base::kScreenColumns, base::kFrameClear);
}

}  // namespace tolbrix::gedcom
