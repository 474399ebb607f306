#include "web/site/site_dialog.h"

#include <cmath>

#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/text/letter_case.h"
#include "base/ui/file_dialogs.h"
#include "base/ui/key.h"
#include "base/ui/keyboard.h"
#include "base/ui/line_editor.h"
#include "base/ui/menus.h"
#include "base/ui/screen.h"
#include "engine/model.h"
#include "platform/files/folder.h"
#include "texts/tq_print.h"
#include "web/site/page_names.h"

namespace tolbrix::web::site {
namespace {

enum class Step { PageSplit, PerLetter, Prefix, Folder, Done, Left };

constexpr std::int32_t kSizes[] = {5, 10, 25, 50, 100, 250};
constexpr std::uint64_t kSizeOfferFactor = 2000;
constexpr int kMenuFlags = 95, kAnswerFlags = 336, kNameFlags = 16, kFolderFlags = 4112;
constexpr int kPrefixWidth = 40, kFolderWidth = 60;
constexpr std::string_view kUp = " <0+72> ";
constexpr std::string_view kUpOrBrowse = " <0+72> ? ";
constexpr std::string_view kProbe = "A.TXT";

bool isUp(const base::Key& key) {
  return base::isExtended(key, 72);
}

std::string yesNo(bool yes) {
  return yes ? base::JA : base::NEE;
}

std::string askLetter(bool yes, base::Key& key) {
  std::string answer = yesNo(yes);
  int flags = kAnswerFlags;
  int width = 1;
  key.clear();
  base::InvoerRegel(answer, flags, width, key, base::JA + base::JA + base::NEE + base::NEE);
  return answer;
}

void clearArea() {
  base::Kleur(base::kPairScreen);
  base::KaderTeken(3, 2, 23, 79, base::kFrameClear);
  base::Kleur(base::kPairMessage);
}

Step pageSplit(SiteBuild& build, const std::vector<SplitItem>& items) {
  clearArea();
  std::vector<std::string> texts;
  for (const SplitItem& item : items) texts.push_back(item.text);
  base::Key key;
  int choice = build.split >= 1 && build.split <= static_cast<int>(items.size()) ? build.split : 1;
  base::KeuzeMenu(11, 41, texts, 0, key, choice, base::ProgTekst(txt::kSiteSplitTitle), kMenuFlags);
  if (base::isChar(key, base::kEsc) || choice < 1) return Step::Left;
  build.split = choice;
  build.splitSize = items[static_cast<std::size_t>(choice - 1)].value;
  base::Kleur(base::kPairMessage);
  base::KaderTeken(10, 5, 17, 75, base::kFrameDouble);
  return (build.kinds & kHoldsIndexKeys) ? Step::PerLetter : Step::Prefix;
}

Step perLetter(SiteBuild& build) {
  const std::string question = base::ProgTekst(txt::kSitePagePerLetter);
  base::PrintAt(11, 7, question + " ");
  base::Key key;
  const std::string answer = askLetter(build.perLetter, key);
  if (base::isChar(key, base::kEsc)) return Step::PageSplit;
  build.perLetter = answer == base::JA;
  return Step::Prefix;
}

Step prefix(SiteBuild& build) {
  base::PrintAt(12, 7, base::ProgTekst(txt::kSitePrefix));
  for (;;) {
    std::string typed = rightTrimmed(base::SYSINFO.HTMLBASISNAAM).substr(0, kPrefixWidth);
    base::Positie(13, 12);
    int flags = kNameFlags;
    int width = kPrefixWidth;
    base::Key key(kUp);
    base::InvoerRegel(typed, flags, width, key);
    SITEPREFIX = cleanPrefix(typed);
    if (SITEPREFIX.empty()) continue;
    const bool onePage = build.split == kOnePage;
    build.numberWidth =
        onePage ? 0
                : static_cast<std::int32_t>(
                      std::to_string(engine::TABEL[engine::BESTAND.TABELPERSONEN].AANTALRECORDS).size());
    PAGINASTAM = onePage ? SITEPREFIX : SITEPREFIX + "-";
    if (base::isChar(key, base::kEsc)) return Step::PageSplit;
    base::SYSINFO.HTMLBASISNAAM = SITEPREFIX;
    if (isUp(key)) return (build.kinds & kHoldsIndexKeys) ? Step::PerLetter : Step::PageSplit;
    return Step::Folder;
  }
}

void refuseFolder(const std::string& folder) {
  base::KaderTeken(20, 5, 23, 75, base::kFrameDouble);
  base::PrintAt(21, 7, folder.substr(0, 66));
  base::PrintAt(22, 7, base::ProgTekst(txt::kSiteFolderUnusable));
  (void)base::ToetsLees();
  base::Kleur(base::kPairScreen);
  base::KaderTeken(20, 5, 23, 75, base::kFrameClear);
  base::Kleur(base::kPairMessage);
}

// The page subfolder exists: true when the user lets its files be deleted, which the making of
// the site does once its mark is written.
bool emptySubfolder(const std::string& subfolder) {
  base::KaderTeken(19, 5, 23, 75, base::kFrameDouble);
  base::PrintAt(20, 7, subfolder.substr(0, 66));
  base::PrintAt(21, 7, base::ProgTekst(txt::kSiteSubfolderExists));
  const std::string question = base::ProgTekst(txt::kSiteSubfolderEmpty);
  base::PrintAt(22, 7, question + " ");
  base::Key key;
  const std::string answer = askLetter(false, key);
  base::Kleur(base::kPairScreen);
  base::KaderTeken(19, 5, 23, 75, base::kFrameClear);
  base::Kleur(base::kPairMessage);
  return base::isChar(key, base::kEnter) && answer == base::JA;
}

Step folder(SiteBuild& build) {
  const SplitPath disk = UitvoerPadSplitsen(rightTrimmed(base::SYSINFO.SCHIJFPOORT));
  build.outputName = disk.name;
  std::string chosen = disk.folder;
  base::PrintAt(14, 7, base::ProgTekst(txt::kSiteFolder));
  base::PrintAt(16, 7, base::ProgTekst(txt::kSiteFolderHelp));
  base::Key key;
  for (;;) {
    base::Positie(15, 12);
    int flags = kFolderFlags;
    int width = kFolderWidth;
    key = std::string(kUpOrBrowse);
    base::InvoerRegelAnsi(chosen, flags, width, key);
    if (!base::isChar(key, '?')) break;
    const std::string browsed = base::FolderBrowse(base::ProgTekst(txt::kSiteFolder), chosen);
    if (!browsed.empty()) chosen = browsed;
  }
  if (base::isChar(key, base::kEsc)) return Step::PageSplit;
  if (isUp(key)) return Step::Prefix;
  chosen = GeldigeBestandsnaamWeb(rightTrimmed(chosen), true);
  if (chosen.empty() || chosen.back() != '\\') chosen += '\\';
  if (!base::PadBruikbaar(chosen + std::string(kProbe))) {
    refuseFolder(chosen);
    return Step::Folder;
  }
  const std::string subfolder = chosen + SITEPREFIX;
  build.oldSiteGoes = false;
  if (base::PadBruikbaar(subfolder + "\\" + std::string(kProbe))) {
    if (!emptySubfolder(subfolder)) return Step::Folder;
    build.oldSiteGoes = true;
  } else {
    (void)platform::makeFolder(subfolder);
  }
  build.folder = chosen;
  base::SYSINFO.SCHIJFPOORT = chosen + build.outputName;
  return Step::Done;
}

std::uint64_t streamSize(const SiteBuild& build) {
  const int file = base::OpenenBestand(build.streamPath, "I", "R", "W");
  if (file == 0) return 0;
  const std::uint64_t size = base::fileLength(file);
  base::SluitenBestand(file);
  return size;
}

}  // namespace

std::vector<SplitItem> splitItems(std::uint64_t size) {
  const auto kilobytes = static_cast<long long>(std::nearbyint(static_cast<double>(size) / 1024.0));
  std::vector<SplitItem> items = {{base::ProgTekst(txt::kSiteOnePage) + " " + std::to_string(kilobytes) +
                                       base::ProgTekst(txt::kSiteOnePageAfter),
                                   1},
                                  {base::ProgTekst(txt::kSitePagePerRecord), 2},
                                  {base::ProgTekst(txt::kSiteCouplesTogether), 3}};
  for (const std::int32_t kb : kSizes)
    if (size > static_cast<std::uint64_t>(kb) * kSizeOfferFactor)
      items.push_back({base::ProgTekst(txt::kSitePagesOf) + " " + std::to_string(kb) +
                           base::ProgTekst(txt::kSitePagesOfAfter),
                       kb});
  return items;
}

std::string cleanPrefix(const std::string& typed) {
  const std::string prefix = GeldigeBestandsnaamWeb(base::LOCASE(trimmed(typed)), false);
  // A prefix of dots names the site folder or its parent, whose files would be deleted.
  if (prefix.find_first_not_of(". ") == std::string::npos) return {};
  return prefix;
}

bool SiteIndelingKies(SiteBuild& build) {
  const std::int16_t remembered = base::SYSINFO.HTMLSPLITSTATUS;
  build.perLetter = remembered < 0 && (build.kinds & kHoldsIndexKeys);
  build.split = remembered < 0 ? -remembered : remembered;
  const std::vector<SplitItem> items = splitItems(streamSize(build));
  Step step = Step::PageSplit;
  while (step != Step::Done) {
    switch (step) {
      case Step::PageSplit:
        step = pageSplit(build, items);
        break;
      case Step::PerLetter:
        step = perLetter(build);
        break;
      case Step::Prefix:
        step = prefix(build);
        break;
      case Step::Folder:
        step = folder(build);
        break;
      case Step::Left:
        build.split = 0;
        return false;
      case Step::Done:
        break;
    }
  }
  base::SYSINFO.HTMLSPLITSTATUS = static_cast<std::int16_t>(build.perLetter ? -build.split : build.split);
  build.dialogDone = true;
  return true;
}

}  // namespace tolbrix::web::site
