#include "web/site/site_generator.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/text/letter_case.h"
#include "base/ui/messages.h"
#include "base/ui/modules.h"
#include "base/ui/screen.h"
#include "base/ui/title_line.h"
#include "engine/fields/field_access.h"
#include "engine/model.h"
#include "engine/progress.h"
#include "engine/records/record_file.h"
#include "output/destination/destination.h"
#include "output/driver/device_record.h"
#include "output/writer/output_state.h"
#include "output/writer/site_files.h"
#include "platform/files/folder.h"
#include "sorting/external_sort.h"
#include "texts/tq_print.h"
#include "web/site/closing_screen.h"
#include "web/site/index_pages.h"
#include "web/site/page_names.h"
#include "web/site/record_pages.h"
#include "web/site/site_dialog.h"
#include "web/site/site_mark.h"
#include "web/site/template_expansion.h"

namespace tolbrix::web::site {
namespace {

constexpr std::size_t kMostTemplates = 20;
constexpr std::string_view kFallbackTitle = "TOLBRIX output";
constexpr std::string_view kIndexFile = "TQ-INDEX.TMP";
constexpr int kSortRow = 15, kLabelColumn = 7, kBarWidth = 65;

struct ReportTitle {
  std::int32_t job;
  int text;
};
constexpr ReportTitle kReportTitles[] = {{6, txt::kAncestorLineTitle},
                                         {7, txt::kFanChartTitle},
                                         {8, txt::kDescendantLineTitle},
                                         {9, txt::kDescendantsTitle}};

std::string indexFilePath() {
  return base::TEMPPATH + std::string(kIndexFile);
}

std::string replacedPrefix(std::string text) {
  const std::string prefix = base::LOCASE(SITEPREFIX);
  for (auto at = text.find("#prefix!"); at != std::string::npos;
       at = text.find("#prefix!", at + prefix.size()))
    text.replace(at, 8, prefix);
  return text;
}

int siteTable() {
  const std::int32_t job = base::CHAINSTATUS;
  if (job == 2 || job == 4) return engine::BESTAND.TABELHUWELIJKEN;
  if (job >= 301 && job <= 309) return job - 300;
  return engine::BESTAND.TABELPERSONEN;
}

std::string siteTitle(const std::string& rootName) {
  for (const ReportTitle& report : kReportTitles)
    if (report.job == base::CHAINSTATUS)
      return base::ProgTekst(report.text) + base::ProgTekst(txt::kSiteTitleJoin) + rootName;
  const std::string general = base::ProgTekst(txt::kSiteGeneralTitle);
  return general.empty() ? std::string(kFallbackTitle) : general;
}

SiteBuild setUp(bool wholeSite) {
  SiteBuild build;
  build.wholeSite = wholeSite;
  build.table = siteTable();
  const output::DeviceRecord& device = output::APPARAAT;
  build.documentType = base::UPCASE(trimmed(device.TEKENSET));
  build.css = build.documentType == "CSS" ||
              (build.documentType == "HTML" &&
               base::UPCASE(rightTrimmed(base::SYSINFO.SCHIJFDRIVER)).find("CSS") != std::string::npos);
  build.indent = build.css ? "" : "&nbsp;&nbsp;&nbsp;";
  build.extension = rightTrimmed(device.EXTENSIE);
  build.streamPath = rightTrimmed(device.NAAM);
  const SplitPath disk = UitvoerPadSplitsen(rightTrimmed(base::SYSINFO.SCHIJFPOORT));
  build.folder = disk.folder;
  build.outputName = disk.name;
  const auto& b = engine::BESTAND;
  const engine::RecordNumber kept = engine::TABEL[b.TABELPERSONEN].RECORDNUMMER;
  build.rootRecord = base::CHAINRECORDNUMMER;
  engine::RecordLees(b.TABELPERSONEN, build.rootRecord);
  build.givenName = engine::VeldInhoudGet(b.TABELPERSONEN, b.VELDVOORNAAM).text;
  const std::string rootName =
      build.givenName + " " + rightTrimmed(engine::VeldInhoudGet(b.TABELPERSONEN, b.VELDACHTERNAAM).text);
  build.title = siteTitle(rootName);
  engine::RecordLees(b.TABELPERSONEN, kept);
  return build;
}

std::optional<std::vector<std::string>> readTemplate(const std::string& path) {
  const int file = base::OpenenBestand(path, "I", "R", "W");
  if (file == 0) return std::nullopt;
  std::vector<std::string> lines;
  while (!base::atEnd(file))
    if (auto line = base::readLine(file)) lines.push_back(std::move(*line));
  base::SluitenBestand(file);
  return lines;
}

unsigned kindsOf(const std::vector<std::string>& lines) {
  unsigned kinds = 0;
  for (const std::string& line : lines) {
    const std::string upper = base::UPCASE(line);
    if (upper.find("#INDEXDATA!") != std::string::npos) kinds |= kHoldsIndexData;
    if (upper.find("#INDEXKEY") != std::string::npos) kinds |= kHoldsIndexKeys;
  }
  return kinds;
}

void collectTemplates(SiteBuild& build, std::string_view list, bool formList) {
  while (!list.empty()) {
    const auto bar = list.find('|');
    const std::string_view entry = list.substr(0, bar);
    list = bar == std::string_view::npos ? std::string_view() : list.substr(bar + 1);
    const auto comma = entry.find(',');
    const std::string file(entry.substr(0, comma));
    std::string page = comma == std::string_view::npos ? std::string() : std::string(entry.substr(comma + 1));
    if (page.empty()) page = file;
    if (const auto slash = page.rfind('\\'); slash != std::string::npos) page.erase(0, slash + 1);
    const std::string path = output::WebsiteBestandZoek(base::PadCompleet(base::RUNPATH, file));
    if (!base::BestandBestaat(path) || build.templates.size() >= kMostTemplates) continue;
    SiteTemplate found{path, base::LOCASE(page), 0, readTemplate(path)};
    if (found.lines) found.kinds = kindsOf(*found.lines);
    build.kinds |= found.kinds;
    if (formList && build.templates.empty()) {
      build.homePage = found.pageName;
      build.homeFromTemplates = true;
    }
    build.templates.push_back(std::move(found));
  }
}

std::string formCode(bool accessories) {
  const output::Form* form = output::APPARAAT.chosenForm();
  if (!form) return {};
  return std::string(output::DriverCode(accessories ? form->SITEBESTANDENCODE : form->SITELIJSTCODE));
}

std::string fontCode(bool accessories) {
  const output::Font* font = output::APPARAAT.chosenFont();
  if (!font) return {};
  return std::string(output::DriverCode(accessories ? font->SITEBESTANDENCODE : font->SITELIJSTCODE));
}

// Sorts the index keys and opens the sorted file; the first key's letter.
void sortIndex(SiteBuild& build) {
  base::Kleur(base::kPairMessage);
  base::PrintAt(kSortRow, kLabelColumn, "4 ");
  base::Voortgangsbalk(kSortRow, kLabelColumn + 2, kBarWidth, 0, 0, base::kBarStart);
  engine::Progress quiet;
  (void)sorting::sortKeyWorkFile(quiet);
  base::Voortgangsbalk(0, 0, 0, 100, 100, 0);
  build.indexFile = sorting::INDEXPRINTDEV;
  if (build.indexFile == 0 || !base::seekByte(build.indexFile, 1).ok()) return;
  const auto prefix = base::readBytes(build.indexFile, 3);
  if (prefix.ok() && prefix->size() == 3) build.firstLetter = static_cast<unsigned char>((*prefix)[2]);
  (void)base::seekByte(build.indexFile, 1);
}

// One template's pages: one, or one per letter of the index. false when the build stops.
[[nodiscard]] bool writeTemplatePages(SiteBuild& build, const SiteTemplate& page) {
  const bool split = build.perLetter && (page.kinds & kHoldsIndexData);
  build.indexPosition = 1;
  build.indexLetter = build.firstLetter;
  for (;;) {
    engine::RecordLees(engine::BESTAND.TABELPERSONEN, base::CHAINRECORDNUMMER);
    build.rootRecord = base::CHAINRECORDNUMMER;
    const std::string path =
        build.folder + (split ? letterPageName(page.pageName, build.indexLetter) : page.pageName);
    if (!openSitePage(build, path)) return false;
    output::VOORTGANGKOLOM = 0;
    const auto before = std::pair{build.indexPosition, build.indexLetter};
    const bool written = HTXbestandSchrijven(build, *page.lines);
    const bool closed = output::UitvoerPaginaSluiten();
    if (!written || !closed || build.stopped) {
      build.stopped = true;
      return false;
    }
    // A page that did not move the index on would be written for ever.
    if (!split || build.indexLetter == 0 || before == std::pair{build.indexPosition, build.indexLetter})
      return true;
  }
}

// The template pages and the files that the form and the font name beside them; false when the
// build stops.
[[nodiscard]] bool writeIndexPages(SiteBuild& build) {
  sortIndex(build);
  // A home page split per letter is the first letter's page, as "#FILE1!" names it.
  const SiteTemplate& home = build.templates.front();
  if (build.homeFromTemplates && build.perLetter && (home.kinds & kHoldsIndexData))
    build.homePage = letterPageName(home.pageName, build.firstLetter);
  for (const SiteTemplate& page : build.templates)
    if (page.lines && !writeTemplatePages(build, page)) return false;
  bool copied = true;
  for (const std::string& list : {formCode(true), fontCode(true)})
    if (const std::string failed =
            output::SiteBestandenKopieer(replacedPrefix(base::LOCASE(list)), build.pageFolder);
        !failed.empty()) {
      pageFailed(build, failed);
      copied = false;
    }
  return copied;
}

void removeIndexFile(SiteBuild& build) {
  if (sorting::INDEXPRINTDEV != 0) base::SluitenBestand(sorting::INDEXPRINTDEV);
  sorting::INDEXPRINTDEV = 0;
  build.indexFile = 0;
  const std::string path = indexFilePath();
  if (base::BestandBestaat(path) && base::BestandToegang(path, 3)) (void)base::WissenBestand(path);
}

void reportFailure(const SiteBuild& build) {
  if (build.failedPath.empty()) return;
  (void)output::terminalDestinationScreens().openFailed(build.failedPath);
}

// A site that was begun and not finished is no site: the one before it is gone, and the pages
// written so far are only a part of the new one.
void tellIncomplete(const SiteBuild& build, const std::vector<std::string>& pagesBegun) {
  const auto written = std::count_if(pagesBegun.begin(), pagesBegun.end(),
                                     [](const std::string& page) { return base::BestandBestaat(page); });
  (void)base::showMessage({base::ProgTekst(txt::kSiteNotComplete), build.folder,
                           base::ProgTekst(txt::kSitePagesSoFar) + std::to_string(written),
                           base::ProgTekst(txt::kSiteMakeAgain)});
}

void templateCall(const std::string& name) {
  SiteBuild build = setUp(false);
  if (SITEPREFIX.empty()) {
    const auto [stem, rest] = stemAndRest(build.outputName);
    SITEPREFIX = stem;
  }
  const std::string path = output::WebsiteBestandZoek(name);
  const auto lines = readTemplate(path);
  if (!lines || output::PRINTDEV == 0) return;
  (void)HTXbestandSchrijven(build, *lines);
}

// The files of the site made before, which the user let go in the dialog.
void removeOldSite(const SiteBuild& build) {
  if (!build.oldSiteGoes) return;
  const std::string folder = build.folder + SITEPREFIX + "\\";
  const auto files = platform::listFolder(folder + "*.*");
  if (!files.ok()) return;
  for (const platform::Entry& entry : *files)
    if (!entry.folder && base::BestandToegang(folder + entry.name, 2))
      (void)base::WissenBestand(folder + entry.name);
}

// The old site goes and the new one is written under the mark that names its folder, so that a
// program killed meanwhile leaves the site named as incomplete. true when the site is whole.
[[nodiscard]] bool makeSite(SiteBuild& build, std::string& wizard) {
  const SiteMark mark(build.folder);
  if (!mark.held()) {
    (void)base::showMessage(
        {base::ProgTekst(txt::kSiteNoRoomToBegin), build.folder, base::ProgTekst(txt::kSiteLeftAsItWas)});
    closeIndexFiles(build);
    return false;
  }
  removeOldSite(build);
  for (SiteTemplate& page : build.templates) page.pageName = replacedPrefix(page.pageName);
  build.homePage = replacedPrefix(build.homePage);
  std::vector<std::string> pagesBegun;
  bool finished = false;
  {
    const output::WritingPagesOfASite pages;
    finished = RecordPaginasMaak(build) && (build.templates.empty() || writeIndexPages(build));
    pagesBegun = build.pagesWritten;
    // The pages written stay what they are when the build stops, so they reach the disk either way.
    finished = pagesOnDisk(build) && finished;
  }
  if (finished && !build.templates.empty()) wizardHandOver(build, wizard);
  closeIndexFiles(build);
  if (finished) {
    closingScreen(build, wizard);
  } else {
    reportFailure(build);
    if (!pagesBegun.empty()) tellIncomplete(build, pagesBegun);
  }
  return finished;
}

void siteBuild() {
  SiteBuild build = setUp(true);
  if (sorting::INDEXPRINTDEV == 0) return;
  output::IndexUitvoerSluiten();
  engine::RecordLees(build.table, base::CHAINRECORDNUMMER);
  collectTemplates(build, formCode(false), true);
  collectTemplates(build, fontCode(false), false);
  const auto indexSize = platform::describe(indexFilePath());
  bool finished = false;
  std::string wizard;
  if (indexSize && indexSize->size > 1 && SiteIndelingKies(build)) finished = makeSite(build, wizard);
  removeIndexFile(build);
  if (finished) endActions(build, wizard);
}

}  // namespace

void pageFailed(SiteBuild& build, const std::string& path) {
  build.stopped = true;
  if (build.failedPath.empty()) build.failedPath = path;
}

bool openSitePage(SiteBuild& build, const std::string& path) {
  if (output::UitvoerPaginaOpenen(path) == 0) {
    pageFailed(build, path);
    return false;
  }
  build.pagesWritten.push_back(path);
  return true;
}

bool pagesOnDisk(SiteBuild& build) {
  bool flushed = true;
  for (const std::string& path : std::exchange(build.pagesWritten, {})) {
    if (!base::BestandBestaat(path)) continue;  // removed by a write that was given up
    const int file = base::OpenenBestand(path, "I", "R", "W");
    const bool onDisk = file != 0 && base::FileFlush(file);
    if (file != 0) base::SluitenBestand(file);
    if (!onDisk) {
      pageFailed(build, path);
      flushed = false;
    }
  }
  return flushed;
}

void HTMLsiteMaak(const std::string& templateName) {
  if (templateName.empty())
    siteBuild();
  else
    templateCall(templateName);
}

}  // namespace tolbrix::web::site
