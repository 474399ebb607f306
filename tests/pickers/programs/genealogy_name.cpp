// The dialogue for a new genealogy's name on its own, for the journeys: asks for the name and
// then shows what the dialogue returned, until a key is pressed.
//
//   genealogy-name FOLDER TEXTS [OPTIONS]
//
// FOLDER is the catalogue and language folder, TEXTS a shared text file, OPTIONS the option
// word of the settings.
#include <cstdlib>
#include <string>

#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/ui/keyboard.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "base/ui/ui_texts.h"
#include "pickers/catalogue_screens.h"
#include "pickers/file_name_form.h"
#include "platform/files/drive_path.h"
#include "platform/terminal/console.h"

using namespace tolbrix;

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  std::string folder = platform::fromUserPath(argv[1]);
  if (!folder.ends_with('\\')) folder += '\\';
  base::RUNPATH = base::CATPATH = folder;
  if (argc > 3) base::SYSINFO.OPTIES = static_cast<std::int16_t>(std::strtol(argv[3], nullptr, 0));
  if (!platform::Console::instance().open()) return 1;
  base::useConsoleTerminal();
  base::ProgTekstenLaden(platform::fromUserPath(argv[2]), base::kIntoFirstStore);
  base::setUiTextSource([](int number) { return base::ProgTekst(number); });
  pickers::installCatalogueScreens();

  const auto chosen = pickers::GenealogieKeuze(false);
  base::PrintAt(1, 1, chosen ? "New genealogy: [" + *chosen + "]" : std::string("Cancelled"));
  base::ToetsLees();
  return 0;
}
