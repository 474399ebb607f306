#include "main/tech_info.h"

#include "base/io/process_services.h"
#include "base/io/sysinfo.h"
#include "base/ui/keyboard.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "base/ui/title_line.h"
#include "platform/files/drive_path.h"
#include "platform/process/environment.h"

namespace tolbrix::main {

namespace {

constexpr std::size_t kValueColumn = 12, kColonColumn = 10, kPieceWidth = 68;

std::string trimmedRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

std::string systemLine(const platform::SystemRelease& system) {
  std::string line = system.name + (system.bits == 64 ? " 64-bit" : " 32-bit");
  if (!system.release.empty()) line += "  release " + system.release + "  build " + system.build;
  return line;
}

std::vector<TechLine> techInfoLines() {
  return {
      {"TOLBRIX",
       "3.51" + trimmedRight(base::SYSINFO.VERSIELETTER) + " " + trimmedRight(base::SYSINFO.VERSIEDATUM)},
      {"OS", systemLine(platform::systemRelease())},
      {"Proc-#", base::EnvironmentValue("NUMBER_OF_PROCESSORS")},
      {"Proc-ID", base::EnvironmentValue("PROCESSOR_IDENTIFIER")},
      {"CurDir", platform::Drives::instance().currentFolder()},
      {"Cmd-Line", base::CommandLineArgs()},
      {"ComSpec", base::EnvironmentValue("COMSPEC")},
  };
}

std::vector<std::string> techInfoRows(const TechLine& line) {
  std::vector<std::string> rows;
  if (line.value.empty()) return rows;
  for (std::size_t at = 0; at < line.value.size(); at += kPieceWidth) {
    std::string row = rows.empty() ? line.label : std::string();
    row.resize(kColonColumn - 1, ' ');
    row += rows.empty() ? ":" : " ";
    row.resize(kValueColumn - 1, ' ');
    rows.push_back(row + line.value.substr(at, kPieceWidth));
  }
  return rows;
}

void TechInfo() {
  const int rows = base::terminal().rows();
  const auto saved = base::SchermBewaar(1, 1, rows, base::kScreenColumns);
  base::Kleur(base::kPairScreen);
  base::KaderTeken(1, 1, rows, base::kScreenColumns, base::kFrameClear);
  {
    const auto options = base::SYSINFO.OPTIES;  // the page names no genealogy on its title
    base::SYSINFO.OPTIES = static_cast<std::int16_t>(options & ~base::kOptionFileNameOnTitle);
    base::StatusRegel("TechInfo", 0);
    base::SYSINFO.OPTIES = options;
  }
  int row = 3;
  const auto lines = techInfoLines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    for (const auto& text : techInfoRows(lines[i])) base::PrintAt(row++, 1, text);
    if (i + 1 < lines.size()) ++row;
  }
  (void)base::ToetsLees();
  base::SchermHerstel(1, 1, saved);
  base::Kleur(base::kPairMessage);
}

}  // namespace tolbrix::main
