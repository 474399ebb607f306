// The state of one call of the web-site generator. A call builds a whole site from the output
// being closed, or expands one template into the open output; a page head or foot that names a
// template makes a nested call while the outer build goes on, so nothing of a build lives
// outside its own SiteBuild. The settings come from the output and the site dialog, the plan
// from the passes over the stream file, and the rest is the state of the pass at work.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/ui/title_line.h"
#include "web/site/anchor_pages.h"

namespace tolbrix::web::site {

// What outlives a call: the prefix of the site's file names and the stem of its record pages.
inline std::string SITEPREFIX;
inline std::string PAGINASTAM;

// Kind bits of a template.
enum TemplateKind : unsigned { kHoldsIndexData = 1, kHoldsIndexKeys = 2 };

struct SiteTemplate {
  std::string path;
  std::string pageName;  // lower case, without folder
  unsigned kinds = 0;
  std::optional<std::vector<std::string>> lines;  // read once; nothing when it cannot be read
};

// The page-split choices of the dialog.
enum SplitChoice : std::int32_t {
  kOnePage = 1,
  kPagePerRecord = 2,
  kCouplesTogether = 3,
  kFirstSizeChoice = 4
};

struct SiteBuild {
  // Settings of the call.
  bool wholeSite = false;
  int table = 0;
  bool css = false;
  std::string indent;  // before an index link of plain HTML
  std::string title;
  std::string documentType;
  std::string extension;  // the driver's, right-trimmed
  std::string streamPath;
  std::string outputName;  // the page file name that #FILE0! gives
  std::string folder;      // ends in "\"; the page folder once the record pages are written
  std::string pageFolder;
  std::int32_t rootRecord = 0;
  std::string givenName;

  // The templates and the home page.
  std::vector<SiteTemplate> templates;
  unsigned kinds = 0;
  std::string homePage;
  bool homeFromTemplates = false;  // the first template of the form list is the home page

  // The dialog's answers.
  std::int32_t split = 0;
  std::int32_t splitSize = 0;  // kilobytes, for the size choices
  bool perLetter = false;
  bool oldSiteGoes = false;  // the files of the page folder are deleted before the pages are written
  std::int32_t numberWidth = 0;
  bool dialogDone = false;

  // The plan of the record pages: which record comments stay on the page before, and the page
  // of every anchor (the first occurrence wins).
  std::vector<bool> staysOnPage;
  AnchorPages anchors;
  std::int32_t pageCount = 0;
  std::int32_t page = 0;
  std::vector<std::string> pageNames;  // of pages 1 to pageCount, once they are planned

  // The index pass: where it starts in the sorted key file and which letter it writes.
  std::uint64_t indexPosition = 1;
  int indexLetter = 0;
  int firstLetter = 0;
  int indexFile = 0;  // the sorted key file, open while the pages are written

  // The two index files beside the pages.
  int siteInfoFile = 0;
  int gendexFile = 0;
  std::string siteInfoPath;
  bool siteInfoStarted = false;

  // Compiled placeholders, by their text; nothing for one that does not compile.
  std::unordered_map<std::string, std::optional<std::string>> compiled;
  // Fields of the GEDCOM tag paths that gendex.txt names.
  std::unordered_map<std::string, std::int32_t> tagFields;

  // The pages written, each handed to the system at its close and flushed to the disk with the
  // others once they are all written.
  std::vector<std::string> pagesWritten;

  // How the build ends: stopped by Esc or by a file that could not be created (named here).
  bool stopped = false;
  std::string failedPath;
  std::string answer;  // the closing choice

  std::string navClass;
  std::string keyTargetStem, keyTargetExtension;
};

// The bar of a pass over a file, moved on at every 64th line or key only: a step is far finer
// than the bar, and each move asks the clock.
class PassBar {
 public:
  void step(std::uint64_t position, std::uint64_t length) {
    if (++steps_ % kStepsAMove == 0)
      base::Voortgangsbalk(0, 0, 0, static_cast<long>(position), static_cast<long>(length), 0);
  }

 private:
  static constexpr unsigned kStepsAMove = 64;
  unsigned steps_ = 0;
};

// A page that cannot be created stops the build: the first failure is kept for its message.
void pageFailed(SiteBuild& build, const std::string& path);

// Makes a new page the open output and notes it for pagesOnDisk; false, the build stopped,
// when it cannot be created.
[[nodiscard]] bool openSitePage(SiteBuild& build, const std::string& path);

// Flushes every page written to the disk. Waiting once for them all instead of at each page's
// close spares a site of thousands of pages as many waits for the disk. False when a page's
// flush fails, which is kept as the build's failure.
[[nodiscard]] bool pagesOnDisk(SiteBuild& build);

}  // namespace tolbrix::web::site
