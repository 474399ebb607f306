#include "winprint/status/launcher_texts.h"

#include <cstdio>

namespace tolbrix::winprint {
namespace {

struct Wording {
  LauncherText text;
  std::vector<std::string> dutch;
  std::vector<std::string> german;
  std::vector<std::string> english;
  // The language French installations read: 'E' English, 'N' Dutch, '-' none.
  char french;
};

const Wording kWordings[] = {
    {LauncherText::Initializing, {"Initialiseren"}, {"Initialisieren"}, {"Initializing"}, '-'},
    {LauncherText::NoPrinter,
     {"Geen Windows printer gevonden"},
     {"Keine Windows Drucker gefunden"},
     {"No Windows printer found"},
     'E'},
    {LauncherText::StartFailed,
     {"Er is een probleem opgetreden tijdens het starten van TOLBRIX.",
      "De TOLBRIX applicatie kan niet worden gevonden."},
     {"Ein Problem ist aufgetreten beim starten von TOLBRIX.",
      "Die TOLBRIX Applikation kann nicht gefunden werden."},
     {"A problem has been occurred during the start of TOLBRIX.",
      "The TOLBRIX application can not be found."},
     'E'},
    {LauncherText::CannotCloseWindow,
     {"Deze applicatie kunt u niet op deze manier beëindigen.",
      "Indien u TOLBRIX afsluit wordt ook deze applicatie automatisch beëindigd."},
     {"Diese Applikation können Sie nicht auf diese Weise beenden.",
      "Wenn Sie TOLBRIX beenden wird auch diese Applikation automatisch beendet."},
     {"You cannot quit this application in this manner.",
      "If you quit TOLBRIX this application will be ended automatically."},
     'N'},
    {LauncherText::NoTempFolder,
     {"Er is geen map gevonden waarin TOLBRIX tijdelijke bestanden kan schrijven.",
      "Maak de map TEMP in de TOLBRIX-map aan, of geef er een op met /TEMP=map."},
     {"Es wurde kein Ordner gefunden, in den TOLBRIX temporäre Dateien schreiben kann.",
      "Legen Sie den Ordner TEMP im TOLBRIX-Ordner an oder nennen Sie einen mit /TEMP=Ordner."},
     {"No folder was found in which TOLBRIX can write its temporary files.",
      "Create the folder TEMP in the TOLBRIX folder, or name one with /TEMP=folder."},
     'E'},
};

constexpr const char* kLanguageFolders[] = {"NL", "D", "GB", "F", "LWV"};
constexpr std::size_t kLogWidth = 255;

}  // namespace

std::string languageCode(const std::function<bool(const std::string& path)>& exists) {
  for (const char* folder : kLanguageFolders) {
    if (exists(std::string(folder) + "\\TOLBRIX.TXT")) return folder;
  }
  return "NL";
}

std::vector<std::string> launcherText(LauncherText text, std::string_view language) {
  for (const auto& wording : kWordings) {
    if (wording.text != text) continue;
    if (language == "D") return wording.german;
    if (language == "GB") return wording.english;
    if (language == "F") {
      if (wording.french == '-') return {};
      return wording.french == 'E' ? wording.english : wording.dutch;
    }
    return wording.dutch;
  }
  return {};
}

std::string logLines(std::string_view text, const std::tm& local) {
  char stamp[40];
  std::snprintf(stamp, sizeof stamp, "%02d-%02d-%04d %02d:%02d:%02d ", local.tm_mday, local.tm_mon + 1,
                local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);
  const std::string line = stamp + std::string(text);
  std::string lines;
  for (std::size_t at = 0; at < line.size() || at == 0; at += kLogWidth) {
    lines += line.substr(at, kLogWidth) + "\r\n";
  }
  return lines;
}

}  // namespace tolbrix::winprint
