// The catalogue pick list on its own, for the journeys: shows the pick list of one catalogue
// and then what the call returned, until a key is pressed.
//
//   catalogue-picker FOLDER NAME TEXTS [CALLFLAGS]
//
// FOLDER is the catalogue and language folder, NAME the catalogue, TEXTS a shared text file.
#include <cstdlib>
#include <string>

#include "base/io/folders.h"
#include "base/io/texts.h"
#include "base/ui/keyboard.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "base/ui/ui_texts.h"
#include "engine/catalogue/catalogue.h"
#include "pickers/catalogue_screens.h"
#include "platform/files/drive_path.h"
#include "platform/terminal/console.h"

using namespace tolbrix;

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  std::string folder = platform::fromUserPath(argv[1]);
  if (!folder.ends_with('\\')) folder += '\\';
  base::RUNPATH = base::CATPATH = folder;
  if (!platform::Console::instance().open()) return 1;
  base::useConsoleTerminal();
  base::ProgTekstenLaden(platform::fromUserPath(argv[3]), base::kIntoFirstStore);
  base::setUiTextSource([](int number) { return base::ProgTekst(number); });
  pickers::installCatalogueScreens();

  engine::CatalogueChoice choice;
  const std::int32_t callFlags = argc > 4 ? static_cast<std::int32_t>(std::strtol(argv[4], nullptr, 0)) : 0;
  const auto outcome = engine::CatalogusKeuze(argv[2], choice, callFlags);
  base::PrintAt(1, 1, "Chosen: [" + choice.file + "] [" + choice.description + "]");
  base::PrintAt(2, 1, outcome == engine::CatalogueOutcome::Done ? "Done" : "Not done");
  base::ToetsLees();
  return 0;
}
