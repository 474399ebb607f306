#include "vtx/module/vtx_module.h"

#include <cstdlib>
#include <iostream>

#include "base/io/folders.h"
#include "base/io/texts.h"
#include "base/ui/key.h"
#include "base/ui/keyboard.h"
#include "base/ui/modules.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "engine/program_state.h"
#include "engine/tables/table_files.h"
#include "platform/files/drive_path.h"
#include "platform/files/folder.h"
#include "texts/tq_print.h"
#include "vtx/program/open_program.h"

namespace tolbrix::vtx {
namespace {

constexpr std::int32_t kCompileAllJob = 999;
constexpr std::int32_t kFirstProgramJob = 201, kLastProgramJob = 399;
constexpr std::string_view kNoProgram = ">";
constexpr int kNameRow = 7, kNameColumn = 7;

bool escWaitingNow() {
  base::Key key = base::KEYBUFFER.takeKey();
  if (key.empty()) key = base::InkeyAlt();
  return key == base::charKey(base::kEsc);
}

// The names of the files matching the mask, in order.
std::vector<std::string> matchingSources(std::string_view mask) {
  std::vector<std::string> names;
  const auto listed = platform::listFolder(mask);
  if (!listed.ok()) return names;
  for (const platform::Entry& entry : listed.value()) names.push_back(entry.name);
  return names;
}

void compileAll() {
  const std::string folder = maskFolder(base::CHAINFILE);
  for (const std::string& name : matchingSources(base::CHAINFILE)) {
    base::Kleur(base::kPairScreen);
    base::KaderTeken(3, 2, 23, 79, base::kFrameClear);
    base::PrintAt(kNameRow, kNameColumn, base::ProgTekst(txt::kCompilingSource) + name);
    (void)VTXmake(folder + name);
    BINprogrammaSluit();
    if (!compileAllGoesOn(COMPILELEFTWITHESC, escWaitingNow())) break;
  }
  base::reloadSharedTexts();
}

void makeOne() {
  const int row = base::terminal().cursorRow();
  const int column = base::terminal().cursorColumn();
  int made = kProgramUnavailable;
  {
    const base::ScreenGuard screen(1, 1, 25, base::kScreenColumns);
    made = VTXmake(base::CHAINFILE);
    BINprogrammaSluit();
  }
  base::Positie(row, column);
  if (made == kProgramReady) {
    const bool programJob = base::CHAINSTATUS >= kFirstProgramJob && base::CHAINSTATUS <= kLastProgramJob;
    if (!programJob) base::CHAINFILE = std::string(kNoProgram);
    return;
  }
  engine::TabelSluiten(0);
  engine::FILESOPEN = engine::kTableNotOpened;
  base::reloadSharedTexts();
}

}  // namespace

std::string maskFolder(std::string_view mask) {
  const auto star = mask.find("\\*");
  return std::string(mask.substr(0, star == std::string_view::npos ? mask.rfind('\\') + 1 : star + 1));
}

bool compileAllGoesOn(bool compileLeftWithEsc, bool escWaiting) {
  return !compileLeftWithEsc && !escWaiting;
}

void VtxModule() {
  base::PROGRAMMAINFO.MODULENAAM = std::string(kVtxModuleName);
  base::PROGRAMMAINFO.MODULENUMMER = kVtxModuleNumber;
  if (!engine::programState(engine::kStartedThroughStartup)) {
    const std::string folder = platform::Drives::instance().currentFolder();
    std::cout << "Cannot execute " << folder << kVtxModuleName << ".EXE" << std::endl;
    std::exit(0);
  }
  if (base::CHAINSTATUS == kCompileAllJob) {
    compileAll();
  } else {
    makeOne();
  }
}

}  // namespace tolbrix::vtx
