#include "web/site/closing_screen.h"

#include "base/io/file_services.h"
#include "base/io/process_services.h"
#include "base/io/registry_helpers.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/text/letter_case.h"
#include "base/ui/key.h"
#include "base/ui/keyboard.h"
#include "base/ui/line_editor.h"
#include "base/ui/menus.h"
#include "base/ui/screen.h"
#include "engine/records/record_file.h"
#include "output/destination/viewer_launch.h"
#include "texts/tq_print.h"
#include "web/site/index_pages.h"
#include "web/site/page_names.h"
#include "web/site/template_expansion.h"

namespace tolbrix::web::site {
namespace {

constexpr auto kUser = base::RegistryRoot::CurrentUser;
constexpr std::string_view kItems = "\\SelectedHTXfile_items";
constexpr int kAnswerFlags = 336, kMenuFlags = 27, kLineWidth = 78;
constexpr int kFirstLine = txt::kSiteClosingLine1, kLineCount = 16;
constexpr std::string_view kWizardChoice = "VI";

std::string wizardKey() {
  return "Software\\TOLBRIX\\4.0\\" + rightTrimmed(base::SYSINFO.TAAL) + "\\SITEGIDS";
}

std::string askLetter(std::string& remembered, base::Key& key) {
  std::string answer = remembered.substr(0, 1);
  if (answer != base::JA && answer != base::NEE) answer = base::JA;
  int flags = kAnswerFlags;
  int width = 1;
  key.clear();
  base::InvoerRegel(answer, flags, width, key, base::JA + base::JA + base::NEE + base::NEE);
  return answer;
}

void clearScreen() {
  base::Kleur(base::kPairScreen);
  base::KaderTeken(3, 2, 23, 79, base::kFrameClear);
  base::PrintAt(25, 1, std::string(79, ' '));
}

}  // namespace

void wizardHandOver(SiteBuild& build, std::string& wizard) {
  wizard.clear();
  const bool written = build.siteInfoFile != 0;
  closeIndexFiles(build);
  if (!written) return;
  const std::string key = wizardKey();
  const std::string searchFolder = base::RegLeesString(kUser, key, "Searchdir");
  if (searchFolder.empty() || !base::UPCASE(build.siteInfoPath).starts_with(base::UPCASE(searchFolder)))
    return;
  wizard = base::RegLeesString(kUser, key, "ExePath");
  const std::string items = key + std::string(kItems);
  int n = 0;
  for (;; ++n) {
    const std::string value = base::RegLeesString(kUser, items, std::to_string(n));
    if (value.empty()) break;
    const auto comma = value.find(',');
    if (base::UPCASE(value.substr(comma == std::string::npos ? 0 : comma + 1)) ==
        base::UPCASE(build.siteInfoPath)) {
      base::RegSchrijfString(kUser, items, "current", std::to_string(n));
      return;
    }
  }
  clearScreen();
  base::Kleur(base::kPairMessage);
  base::KaderTeken(20, 5, 23, 75, base::kFrameDouble);
  const std::string question = base::ProgTekst(txt::kSiteAddToWizard);
  base::PrintAt(21, 7, question + " ");
  base::Key pressed;
  const std::string answer = askLetter(base::SYSINFO.HTMLJANEE1, pressed);
  const bool yes = !base::isChar(pressed, base::kEsc) && answer == base::JA;
  if (!base::isChar(pressed, base::kEsc)) base::SYSINFO.HTMLJANEE1 = answer;
  if (!yes) {
    wizard.clear();
    return;
  }
  base::RegSchrijfString(kUser, items, std::to_string(n), "1," + build.siteInfoPath);
  base::RegSchrijfString(kUser, items, "current", std::to_string(n));
}

void closingScreen(SiteBuild& build, const std::string& wizard) {
  engine::RecordLees(build.table, build.rootRecord);
  clearScreen();
  base::Kleur(base::kPairScreen, base::Shade::Hotkey);
  base::PrintAt(3, 3, base::LOCASE(build.folder).substr(0, kLineWidth));
  base::Kleur(base::kPairScreen);
  for (int i = 0; i < kLineCount; ++i)
    base::PrintAt(5 + i, 3, HTXtekstUitwerken(build, base::ProgTekst(kFirstLine + i)).substr(0, kLineWidth));
  build.answer.clear();
  const bool dosbox = base::CommandLineArgs().find("/DOSBOX") != std::string::npos;
  if (!base::SYSINFO.WINDOWS && !dosbox) {
    (void)base::ToetsLees();
    return;
  }
  base::Kleur(base::kPairMessage);
  base::Key key;
  if (!wizard.empty()) {
    std::vector<std::string> items = {base::ProgTekst(txt::kSiteDoNothing),
                                      base::ProgTekst(txt::kSiteOpenHome),
                                      base::ProgTekst(txt::kSiteStartWizard)};
    const std::string remembered = base::SYSINFO.HTMLJANEE2.substr(0, 1);
    int choice = remembered == "1" || remembered == "2" ? remembered[0] - '0' : 3;
    base::KeuzeMenu(19, 40, items, 0, key, choice, base::ProgTekst(txt::kSiteClosingTitle), kMenuFlags);
    if (base::isChar(key, base::kEsc) || choice < 1 || choice > 3) return;
    base::SYSINFO.HTMLJANEE2 = std::to_string(choice);
    const std::string answers[] = {base::NEE, base::JA, std::string(kWizardChoice)};
    build.answer = answers[choice - 1];
    return;
  }
  base::KaderTeken(20, 5, 23, 75, base::kFrameDouble);
  base::PrintAt(22, 7, base::ProgTekst(txt::kShowFileKeys));
  const std::string question = base::ProgTekst(txt::kSiteOpenHomeQuestion);
  base::PrintAt(21, 7, question + " ");
  const std::string answer = askLetter(base::SYSINFO.KEUZEUITVOEROPENEN, key);
  base::Kleur(base::kPairScreen);
  if (base::isChar(key, base::kEsc)) return;
  base::SYSINFO.KEUZEUITVOEROPENEN = answer;
  build.answer = answer;
}

void endActions(const SiteBuild& build, const std::string& wizard) {
  if (build.answer == base::JA) {
    (void)output::ViewerOpen(base::LOCASE(build.folder) + build.homePage);
  } else if (build.answer == kWizardChoice && !wizard.empty()) {
    const base::PathParts parts = base::PadSplitsen(wizard);
    (void)output::ViewerOpen(parts.drive + parts.directory + parts.name + parts.extension);
  }
}

}  // namespace tolbrix::web::site
