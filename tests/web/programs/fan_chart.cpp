// The fan chart on its own, as the ancestor report will call it, for the journeys: draws the
// chart of one person of a genealogy into a file with the progress window on the screen, then
// says how it ended and waits for a key.
//
//   fan-chart LANGUAGE-FOLDER GENEALOGY RECORD GENERATIONS OUTPUT
//
// The folders and files are Linux paths; the genealogy is named without its extension.
#include <cstdlib>
#include <string>

#include "base/io/file_numbers.h"
#include "base/io/folders.h"
#include "base/io/settings.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/ui/keyboard.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "base/ui/ui_texts.h"
#include "engine/definition/definition_reader.h"
#include "engine/fields/display_state.h"
#include "engine/model.h"
#include "engine/tables/table_files.h"
#include "platform/files/drive_path.h"
#include "platform/terminal/console.h"
#include "web/fan/fan_entry.h"

using namespace tolbrix;

int main(int argc, char** argv) {
  if (argc < 6) return 2;
  std::string folder = platform::fromUserPath(argv[1]);
  if (!folder.ends_with('\\')) folder += '\\';
  const std::string genealogy = platform::fromUserPath(argv[2]);
  base::RUNPATH = folder;
  base::TEMPPATH = base::CATPATH = base::LOCALPATH = genealogy.substr(0, genealogy.rfind('\\') + 1);
  base::SYSINFO.TAAL = "GB";
  if (!platform::Console::instance().open()) return 1;
  base::useConsoleTerminal();
  base::ProgTekstenLaden(folder + "TQRUN.TXT", base::kIntoFirstStore);
  base::ProgTekstenLaden(folder + "TQ-PRINT.TXT", base::kIntoFirstStore | base::kAppendToStore);
  base::setUiTextSource([](int number) { return base::ProgTekst(number); });
  std::string definition = genealogy + ".DEF";
  engine::LeesDefinitieFile(definition);
  engine::PRIVACYGRENS = engine::kPrivacyShowAll;
  if (engine::TabelOpenen(genealogy, 0, 0) != engine::kTablesOpen) return 1;

  int number = base::OpenenBestand(platform::fromUserPath(argv[5]), "O", "W", "");
  std::string paper = "A4", footer, background;
  web::fan::PDFkwartierstaat(number, paper, std::atoi(argv[3]), 1, 6, std::atoi(argv[4]),
                             web::fan::kDefaultColourModel, static_cast<std::int16_t>(0xB7DE), 0, footer,
                             background);
  base::SluitenBestand(number);
  base::PrintAt(1, 1,
                number != 0 ? "Chart written: " + web::fan::RAPPORTTITEL : std::string("Chart not written"));
  base::ToetsLees();
  engine::TabelSluiten(0);
  return 0;
}
