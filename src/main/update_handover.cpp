#include "main/update_handover.h"

#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/io/whole_file.h"
#include "base/text/package_marker.h"
#include "base/ui/key.h"
#include "base/ui/line_editor.h"
#include "base/ui/messages.h"
#include "base/ui/modules.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "engine/program_state.h"
#include "main/startup.h"
#include "platform/files/drive_path.h"
#include "platform/files/folder.h"
#include "platform/process/program.h"
#include "platform/terminal/console.h"
#include "texts/tolbrix.h"

namespace tolbrix::main {

namespace {

using namespace std::chrono_literals;

constexpr std::string_view kJobFile = "TQIT.INI";
constexpr auto kLogoTimeBeforeQuestion = 2000ms;
constexpr int kAnswerFlags = base::kEditCapitals | base::kEditPadded | base::kEditInverse;

std::string currentFolderWithoutSeparator() {
  std::string folder = platform::Drives::instance().currentFolder();
  if (folder.ends_with('\\')) folder.pop_back();
  return folder;
}

bool askToInstall() {
  base::KaderTeken(2, 1, base::terminal().rows(), base::kScreenColumns, base::kFrameClear);
  base::Kleur(base::kPairMessage);
  base::KaderTeken(10, 5, 16, 75, base::kFrameDouble);
  base::PrintAt(12, 7, base::ProgTekst(txt::kUpdatesWaiting));
  base::PrintAt(13, 7, base::ProgTekst(txt::kUpdatesInstallerTakesOver));
  base::PrintAt(14, 7, base::ProgTekst(txt::kUpdatesInstallNow));
  std::string answer = base::JA;
  int flags = kAnswerFlags;
  int length = 1;
  base::Key keys;
  base::InvoerRegel(answer, flags, length, keys, base::yesNoRanges());
  base::Kleur(base::kPairScreen);
  base::KaderTeken(2, 1, base::terminal().rows(), base::kScreenColumns, base::kFrameClear);
  return keys == base::charKey(base::kEnter) && answer == base::JA;
}

// Tells a waiting launcher that it need not wait for this program.
void writeStopRequest() {
  const int file = base::OpenenBestand(base::TEMPPATH + "STOP.TQ", "O", "W", "RW");
  if (file == 0) return;
  (void)base::writeLine(file, "STOP");
  base::SluitenBestand(file);
}

}  // namespace

std::vector<std::string> waitingPackages() {
  std::vector<std::string> waiting;
  const auto listed = platform::listFolder("SUPP\\*.LZH");
  if (!listed) return waiting;
  for (const auto& entry : *listed) {
    const std::string marker = "SUPP\\" + entry.name.substr(0, entry.name.size() - 3) + "INI";
    if (!base::BestandBestaat(marker)) {
      waiting.push_back(entry.name);
      continue;
    }
    const auto text = base::readWholeFile(marker);
    if (text && !base::markerHidesPackage(*text, base::SYSINFO.TAAL)) waiting.push_back(entry.name);
  }
  return waiting;
}

std::string tqitIniText(const HandoverJob& job) {
  std::string files;
  for (const auto& package : job.packages) files += (files.empty() ? "" : ",") + package;
  const std::string& here = job.currentFolder;
  const std::vector<std::string> lines{
      "[TOLBRIX]",
      "version=3.51",
      "language=" + job.language,
      "commandline=" + job.commandLine,
      "",
      "[TQIT]",
      "format=1",
      "sourcedir=" + here + "\\SUPP\\",
      "files=" + files,
      "catdir=" + job.catalogueFolder,
      "crcfile=" + here + "\\LHA\\CRC-" + job.language + ".BAT",
      "logfile1=" + here + "\\TQIT-1.LOG",
      "logfile2=" + here + "\\TQIT-2.LOG",
  };
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

void installDeliveredInstaller() {
  if (!base::BestandBestaat("TQIT.EX!")) return;
  const int installer = base::OpenenBestand("TQIT.EXE", "B", "RW", "RW");
  if (installer == 0) return;  // in use: the copy waits for a later start
  base::SluitenBestand(installer);
  (void)base::WissenBestand("TQIT.EXE");
  (void)base::BestandHernoem("TQIT.EX!", "TQIT.EXE");
  (void)platform::markRunnableIfProgram(*platform::toLinuxPath("TQIT.EXE"));
}

platform::Status offerUpdatePackages(std::string_view upperArguments) {
  installDeliveredInstaller();
  const auto packages = waitingPackages();
  if (packages.empty()) return {};
  const int jobFile = base::OpenenBestand(kJobFile, "O", "W", "RW");
  if (jobFile == 0) return {};
  if (engine::programState(engine::kLogoWaitPending)) {
    waitForLogo(kLogoTimeBeforeQuestion);
    base::CHAINSTATUS = 0;
  }
  if (!askToInstall()) {
    base::SluitenBestand(jobFile);
    (void)base::WissenBestand(kJobFile);
    return {};
  }
  std::string arguments(upperArguments);
  while (!arguments.empty() && arguments.back() == ' ') arguments.pop_back();
  std::string language = base::SYSINFO.TAAL;
  while (!language.empty() && language.back() == ' ') language.pop_back();
  const HandoverJob job{language, arguments, currentFolderWithoutSeparator(), base::CATPATH, packages};
  const auto written = base::writeText(jobFile, tqitIniText(job));
  base::SluitenBestand(jobFile);
  if (!written) return written;
  if (arguments.find("/WIN") != std::string::npos) writeStopRequest();
  const auto here = platform::toLinuxPath(currentFolderWithoutSeparator() + "\\");
  const auto installer = platform::findProgram("TQIT", here.value_or("."), {});
  if (!installer) return platform::Status(platform::Error{0, "The installer TQIT.EXE is missing"});
  platform::Console::instance().close();
  return platform::replaceProcess({*installer, {}, {}, std::nullopt});
}

}  // namespace tolbrix::main
