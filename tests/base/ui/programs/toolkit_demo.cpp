// A small program made of the screen toolkit alone, for the journeys and for looking at it:
// a menu that leads to a list, a line editor, the file and folder dialogs and a form. Keyboard
// macros work everywhere, since every key passes through ToetsLees.
//
//   toolkit-demo INSTALLATION [LANGUAGE]
//
// INSTALLATION is the folder that holds the language folders and TQ-EGA.COL; macro files are
// kept in drive C:, the folder of TOLBRIX_HOME, which is also where the dialogs start.
#include <cstdio>
#include <string>
#include <vector>

#include "base/io/fatal.h"
#include "base/io/folders.h"
#include "base/io/texts.h"
#include "base/ui/console_services.h"
#include "base/ui/file_dialogs.h"
#include "base/ui/form.h"
#include "base/ui/keyboard.h"
#include "base/ui/line_editor.h"
#include "base/ui/list_picker.h"
#include "base/ui/menus.h"
#include "base/ui/messages.h"
#include "base/ui/screen.h"
#include "platform/files/drive_path.h"

namespace tolbrix::base {
namespace {

constexpr char kMarker = kHotkeyMarker;
constexpr int kResultRow = 24;

std::string marked(char before, std::string_view rest) {
  return std::string(1, kMarker) + before + std::string(rest);
}

void showResult(std::string_view what, std::string_view value) {
  Kleur(kPairScreen);
  Positie(kResultRow, 1);
  PrintField(std::string(what) + ": [" + std::string(value) + "]", kScreenColumns);
}

void drawBackground() {
  Kleur(kPairScreen);
  KaderTeken(1, 1, terminal().rows(), kScreenColumns, kFrameClear);
  Kleur(kPairScreen, Shade::Inverse);
  Positie(1, 1);
  PrintField(" Toolkit demo", kScreenColumns);
  Kleur(kPairScreen);
}

void runList() {
  const std::vector<std::string> items = {marked('A', "ncestors"), marked('D', "escendants"), "",
                                          marked('P', "laces"),    marked('S', "ources"),     "Notes"};
  Kleur(kPairList);
  VensterTeken(4, 40, 11, 60, kFrameSingle, " List ", 0);
  Key keys = " <0+72> ";
  int position = 1;
  LijstBrowser(5, 42, items, 17, keys, position);
  showResult("List", std::to_string(position) + " " + keyTag(keys));
}

void runLineEditor() {
  Kleur(kPairEdit);
  PrintAt(20, 3, "Name:");
  static std::string text;
  static int flags = kEditInsert;
  int length = 30;
  Key keys = " <0+72> ";
  Positie(20, 10);
  InvoerRegel(text, flags, length, keys);
  showResult("Typed", text + "] key [" + keyTag(keys));
}

void runForm() {
  const auto year = [](const std::string& value) -> std::optional<std::string> {
    const int number = value.empty() ? 0 : std::stoi(value);
    if (number >= 1000 && number <= 2100) return std::nullopt;
    return std::string("A year from 1000 to 2100, please");
  };
  const auto required = [](const std::string& value) -> std::optional<std::string> {
    if (value.find_first_not_of(' ') != std::string::npos) return std::nullopt;
    return std::string("A surname is needed");
  };
  std::vector<FormField> fields = {
      {"Surname", 30, 0, {}, required},
      {"Given names", 40, 0, {}, {}},
      {"Birth year", 4, 0, "09", year},
      {"Place of birth", 60, 0, {}, {}},
  };
  const auto values = FormInvoer("A new person", std::move(fields), {"", "", "", ""});
  if (!values) return showResult("Form", "cancelled");
  std::string all;
  for (const auto& value : *values) all += (all.empty() ? "" : "|") + value;
  showResult("Form", all);
}

void runMenu() {
  const std::vector<std::string> items = {
      marked('L', "ist"),        marked('E', "dit a line"),     marked('O', "pen a file"),
      marked('S', "ave a file"), marked('C', "hoose a folder"), marked('F', "orm"),
      marked('Q', "uit")};
  int choice = 1;
  while (true) {
    drawBackground();
    Key keys;
    KeuzeMenu(4, 4, items, 30, keys, choice, "Main menu", kMenuAutoWidth | kMenuSaveScreen | kMenuLastApart);
    if (isChar(keys, kEsc)) {
      showResult("Menu", "Esc");
      (void)ToetsLees();
      continue;
    }
    switch (choice) {
      case 1:
        runList();
        break;
      case 2:
        runLineEditor();
        break;
      case 3:
        showResult("Opened", FileOpenDialog("Text files (*.TXT)|*.TXT|All files|*.*", "", "C:\\"));
        break;
      case 4:
        showResult("Saved", FileSaveDialog("GEDCOM files (*.GED)|*.GED", "", "C:\\TREE.GED", "GED"));
        break;
      case 5:
        showResult("Folder", FolderBrowse("", "C:\\"));
        break;
      case 6:
        runForm();
        break;
      default:
        return;
    }
    (void)ToetsLees();
  }
}

int run(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: toolkit-demo INSTALLATION [LANGUAGE]\n");
    return 1;
  }
  const std::string installation = platform::fromUserPath(std::string(argv[1]) + "/");
  const std::string language = argc > 2 ? argv[2] : "GB";
  ProgTekstenLaden(installation + language + "\\TQRUN.TXT", kIntoFirstStore);
  ProgTekstenLaden(installation + language + ".LNG", kIntoFirstStore | kAppendToStore);
  CATPATH = "C:\\";
  if (const auto opened = WindowsInit(); !opened) {
    std::fprintf(stderr, "toolkit-demo: %s\n", opened.error().message.c_str());
    return 1;
  }
  installFatalPresenter();
  KleurenLaden(installation + language + "\\TQ-EGA.COL");
  runMenu();
  return 0;
}

}  // namespace
}  // namespace tolbrix::base

int main(int argc, char** argv) {
  try {
    return tolbrix::base::run(argc, argv);
  } catch (const tolbrix::base::TerminalGone&) {
    return 0;
  }
}
