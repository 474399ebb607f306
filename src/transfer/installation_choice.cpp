// InstallatieKeuze: the folder of another installation, found through its language folder and
// the catalogue of genealogies in it.
#include "backup/update/installation_version.h"
#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/text/bytes.h"
#include "base/text/letter_case.h"
#include "base/ui/file_dialogs.h"
#include "base/ui/key.h"
#include "base/ui/line_editor.h"
#include "base/ui/menus.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "base/ui/title_line.h"
#include "platform/files/drive_path.h"
#include "texts/tq_port.h"
#include "transfer/port_runs.h"
#include "transfer/port_screens.h"
#include "transfer/trimming.h"

namespace tolbrix::transfer {

namespace {

constexpr int kFolderLength = 50;

std::string withClosingSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  return folder;
}

bool liesInside(const std::string& folder, const std::string& installation) {
  return base::UPCASE(folder).starts_with(base::UPCASE(installation) + "\\");
}

}  // namespace

std::string proposedOtherFolder(const std::string& current, const std::string& language,
                                const OtherFolderNames& names) {
  const auto cut = base::UPCASE(current).find("\\TQ");
  const std::string base = cut == std::string::npos ? current : current.substr(0, cut);
  const std::string usual = base + "\\" + names.usual + "\\" + language + "\\";
  if (!liesInside(usual, current)) return usual;
  // The folder above the running installation, where another one can stand beside it.
  const auto parent = current.rfind('\\');
  if (parent == std::string::npos) return {};
  const std::string beside = current.substr(0, parent) + "\\" + names.beside + "\\" + language + "\\";
  return liesInside(beside, current) ? std::string() : beside;
}

std::string installationFolderOf(const std::string& languageFolder) {
  const std::string upper = base::UPCASE(languageFolder);
  if (upper.ends_with("\\D\\") || upper.ends_with("\\F\\"))
    return languageFolder.substr(0, languageFolder.size() - 3);
  if (upper.ends_with("\\NL\\") || upper.ends_with("\\GB\\"))
    return languageFolder.substr(0, languageFolder.size() - 4);
  return {};
}

namespace {

constexpr int kNoRefusal = 0;

// The text that says why a typed language folder cannot be taken; kNoRefusal when it can.
int refusalOf(const std::string& folder, const std::string& current) {
  if (base::UPCASE(folder).find(base::UPCASE(current) + "\\") != std::string::npos)
    return txt::kPortFolderIsThisInstallation;
  if (!base::BestandBestaat(folder + "TOLBRIX.CAT")) return txt::kPortFolderHasNoCatalogue;
  if (installationFolderOf(folder).empty()) return txt::kPortFolderNotALanguage;
  return kNoRefusal;
}

}  // namespace

OtherInstallation InstallatieKeuze() {
  base::StatusRegel(base::ProgTekst(txt::kPortTakeOverTitle), 1);
  base::PrintAt(base::terminal().rows(), 1, std::string(80, ' '));
  base::Positie(base::terminal().rows(), 2);
  base::TekstSneltoets(base::ProgTekst(txt::kPortExportKeys));
  std::string current = platform::Drives::instance().currentFolder();
  if (current.ends_with('\\')) current.pop_back();
  const std::string suggestion =
      proposedOtherFolder(current, rightTrimmed(base::SYSINFO.TAAL),
                          {rightTrimmed(base::ProgTekst(txt::kPortOtherFolder)),
                           rightTrimmed(base::ProgTekst(txt::kPortOtherFolderInside))});
  std::string input = suggestion;
  int refusal = kNoRefusal;
  for (;;) {
    beepIfEnabled();
    base::Kleur(base::kPairMessage);
    base::KaderTeken(5, 3, 13, 78, base::kFrameDouble);
    base::PrintAt(7, 5, base::ProgTekst(txt::kPortOtherInstallationPrompt));
    base::PrintAt(9, 5, base::ProgTekst(txt::kPortOtherInstallationWhy));
    if (refusal != kNoRefusal) base::PrintAt(11, 5, base::ProgTekst(refusal));
    base::PrintAt(12, 5, base::ProgTekst(txt::kPortOtherInstallationKeys));
    if (input.ends_with('\\')) input.pop_back();
    base::Positie(10, 5);
    // The folder keeps the case it is typed in: Linux names are not case-blind.
    int flags = base::kEditInverse | base::kEditCursorAtEnd, length = kFolderLength;
    base::Key keys = " ? ";
    base::InvoerRegelAnsi(input, flags, length, keys);
    base::Kleur(base::kPairScreen);
    base::KaderTeken(5, 3, 12, 78, base::kFrameClear);
    if (base::isChar(keys, base::kEsc)) return {};
    refusal = kNoRefusal;
    if (keys == "?") {
      const std::string chosen = base::FileOpenDialog("TOLBRIX.CAT|TOLBRIX.CAT", "TITEL", input);
      if (!chosen.empty()) {
        const base::PathParts parts = base::PadSplitsen(chosen);
        input = parts.drive + parts.directory;
      }
      continue;
    }
    if (!base::isChar(keys, base::kEnter)) continue;
    input = rightTrimmed(input);
    if (input.empty()) {
      input = suggestion;
      continue;
    }
    const std::string languageFolder = withClosingSlash(platform::fromUserPath(input));
    refusal = refusalOf(languageFolder, current);
    if (refusal != kNoRefusal) continue;
    const std::string folder = installationFolderOf(languageFolder);
    return {folder, backup::VersieBepalen(folder)};
  }
}

}  // namespace tolbrix::transfer
