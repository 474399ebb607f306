// The family web site as a user makes it: the example family, with a person whose name and
// note hold markup and placeholders, printed from the main menu through the site program and
// driver with a privacy limit. Every page must pass tidy, every link and anchor must resolve
// with its exact case, hostile text must stay text, and no protected name may reach a file.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>

#include "durability/durability_steps.h"
#include "support/example_family.h"
#include "support/exchange_steps.h"
#include "support/file_bytes.h"
#include "support/installed_command.h"
#include "support/journey.h"
#include "support/print_steps.h"
#include "support/small_disk.h"
#include "support/temp_folder.h"

namespace tolbrix::testing {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kHostileName = "Willem <script>alert(1)</script>";
constexpr std::string_view kHostileNote = "Read #TITLE! here. <!-- filecopy 'SITE.CSS' TO 'evil.htm' -->";

// The example family with its first person's given name and note made hostile.
void writeHostileFamily(const fs::path& installation) {
  std::string family = exampleFamilySource();
  const auto replace = [&](std::string_view from, std::string_view to) {
    const auto at = family.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    family.replace(at, from.size(), to);
  };
  replace("name        Willem | van der Meer",
          "name        " + std::string(kHostileName) + " | van der Meer");
  replace("A linen weaver in the Haarlemmerstraat. The year of birth is reckoned from his age at death.",
          kHostileNote);
  ASSERT_TRUE(makeFamily(family, installation));
}

void choosePrivacyOfTheDead(Journey& journey) {
  journey.press("Home");
  for (int i = 0; i < 6; ++i) journey.press("Down");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Privacy of the output"));
  journey.press("Up");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Also persons with a known date of death"));
  journey.press("Home");
  journey.press("Down");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Text in place of protected data"));
  journey.press("End");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Privacy: Also persons with a known date of death"));
}

// The site drivers come last in the menu of disk file formats, the plain HTML one below the one
// with a style sheet.
constexpr std::string_view kStyleSheetSite = "WEBCSS", kPlainSite = "WEBHTML";

void chooseTheSiteDriver(Journey& journey, std::string_view driver = kStyleSheetSite) {
  journey.press("End");
  journey.press("Up");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Disk file formats"));
  journey.press("End");
  if (driver == kStyleSheetSite) journey.press("Up");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("File format: " + std::string(driver)));
}

// From the main menu to the destinations of the site program, run for every person.
void reachTheDestinations(Journey& journey, int persons = 59) {
  ASSERT_TRUE(journey.waitFor("Leave the program"));
  journey.press("t");
  ASSERT_TRUE(journey.waitFor("Enter print"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("List definition"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Output program"));
  journey.press("Up");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Program"));
  journey.press("Down");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Family web site, a section for each person"));
  journey.press("Down");
  journey.press("Down");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("All persons of the selection (" + std::to_string(persons) + ")"));
  journey.press("End");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Output to"));
}

// The destination menu's "File".
void chooseAFile(Journey& journey) {
  journey.press("Home");
  journey.press("Down");
  journey.press("Down");
  journey.press("Enter");
}

// The dialog from its first question: couples together, no page per letter, the prefix and
// folder offered, up to the folder's Enter.
void spreadTheSite(Journey& journey, std::string_view folder = {}) {
  ASSERT_TRUE(journey.waitFor("Spreading over pages"));
  journey.press("Home");
  journey.press("Down");
  journey.press("Down");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("A separate index page for each initial"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Beginning of the site's file names"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Folder of the site"));
  if (!folder.empty()) journey.type(folder);
  journey.press("Enter");
}

void answerTheDialog(Journey& journey, std::string_view folder = {}) {
  chooseAFile(journey);
  spreadTheSite(journey, folder);
}

void buildTheSite(Journey& journey, std::string_view folder = {}) {
  answerTheDialog(journey, folder);
  ASSERT_TRUE(journey.waitFor("is ready."));
  ASSERT_TRUE(journey.waitFor("home page now"));
  journey.type("n");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Output to"));
}

std::map<std::string, std::string> pagesOf(const fs::path& site) {
  std::map<std::string, std::string> pages;
  for (const auto& entry : fs::directory_iterator(site))
    if (entry.path().extension() == ".htm") pages[entry.path().filename().string()] = bytesOf(entry.path());
  return pages;
}

// tidy accepts every page, and every link names a file of the site and an anchor in it, with
// the exact case; the number of links.
int expectTidyPagesAndResolvedLinks(const fs::path& site, const std::map<std::string, std::string>& pages) {
  for (const auto& [name, text] : pages) {
    const std::string command = "tidy -q -e '" + (site / name).string() + "' > /dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << name;
  }
  std::map<std::string, std::set<std::string>> anchors;
  const std::regex anchor("<a name=\"([^\"]*)\"");
  for (const auto& [name, text] : pages)
    for (std::sregex_iterator it(text.begin(), text.end(), anchor), end; it != end; ++it)
      anchors[name].insert((*it)[1]);
  const std::regex link("href=\"([^\"]*)\"");
  int links = 0;
  for (const auto& [name, text] : pages) {
    for (std::sregex_iterator it(text.begin(), text.end(), link), end; it != end; ++it, ++links) {
      const std::string target = (*it)[1];
      const auto hash = target.find('#');
      const std::string file = hash == 0 ? name : target.substr(0, hash);
      if (file == "site.css") continue;
      EXPECT_TRUE(pages.contains(file)) << name << " links to " << target;
      if (hash != std::string::npos) {
        EXPECT_TRUE(anchors[file].contains(target.substr(hash + 1))) << name << " links to " << target;
      }
    }
  }
  return links;
}

class SiteOfEachDriver : public ::testing::TestWithParam<std::string_view> {};

TEST_P(SiteOfEachDriver, BuildsAWholeSafeSiteOfTheExampleFamily) {
  // The first start lays out the installation, which the journey then shares.
  Journey first({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  ASSERT_TRUE(first.waitFor("Leave the program"));
  ASSERT_TRUE(leaveDecliningBackup(first));
  const fs::path home = first.home();
  writeHostileFamily(home / "TOLBRIX");
  if (::testing::Test::HasFatalFailure()) return;
  {
    Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80}, home);
    reachTheDestinations(journey);
    choosePrivacyOfTheDead(journey);
    chooseTheSiteDriver(journey, GetParam());
    buildTheSite(journey);
    journey.press("Esc");
    ASSERT_TRUE(journey.waitFor("Leave the program"));
    ASSERT_TRUE(leaveDecliningBackup(journey));
  }

  const fs::path site = home / "TOLBRIX" / "TEXT" / "tq";
  ASSERT_TRUE(fs::exists(site / "index.htm"));
  EXPECT_TRUE(fs::exists(site / "site.css"));
  EXPECT_TRUE(fs::exists(site / "gendex.txt"));
  EXPECT_TRUE(fs::exists(site / "tq.htx"));
  EXPECT_FALSE(fs::exists(site / "evil.htm")) << "a note never copies a file";
  const auto pages = pagesOf(site);
  EXPECT_LT(pages.size(), 60U) << "couples share a page";

  EXPECT_GT(expectTidyPagesAndResolvedLinks(site, pages), 200);

  // Hostile text is text, and the protected living stay out of every file.
  for (const auto& entry : fs::directory_iterator(site)) {
    const std::string text = bytesOf(entry.path());
    const std::string name = entry.path().filename().string();
    // gendex.txt and the site information file are plain text: there a name is as it stands.
    if (entry.path().extension() == ".htm") {
      EXPECT_EQ(text.find("<script>"), std::string::npos) << name;
      EXPECT_EQ(text.find("<!-- filecopy"), std::string::npos) << name;
    }
    EXPECT_EQ(text.find("Jeroen"), std::string::npos) << name;
  }
  const std::string firstPage = pages.at("tq-01.htm");
  EXPECT_NE(firstPage.find("Willem &lt;script&gt;alert(1)&lt;/script&gt; van der MEER"), std::string::npos)
      << firstPage;
  EXPECT_NE(firstPage.find("Read #TITLE! here. &lt;!-- filecopy"), std::string::npos) << firstPage;
  EXPECT_NE(pages.at("names.htm").find("Willem &lt;script&gt;"), std::string::npos);

  // A surname in capitals has the capital that code page 437 lacks, in the pages and in the
  // index for search services.
  int capitals = 0;
  for (const auto& [name, text] : pages) {
    EXPECT_EQ(text.find("LEFèVRE"), std::string::npos) << name;
    if (text.find("LEFÈVRE") != std::string::npos) ++capitals;
  }
  EXPECT_GT(capitals, 1);
  EXPECT_NE(bytesOf(site / "gendex.txt").find("LEF\xC8VRE"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(SiteJourney, SiteOfEachDriver, ::testing::Values(kStyleSheetSite, kPlainSite),
                         [](const auto& each) { return std::string(each.param); });

// The descendant report printed through its site program: a section for each descendant,
// linked to parents and children, and links only to those the site tells.
TEST(SiteJourney, BuildsASiteFromTheDescendantReport) {
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  ASSERT_NO_FATAL_FAILURE(openDescendantsOfTheFirstPerson(journey));
  ASSERT_TRUE(journey.waitFor("Descendants told as a family history"));
  journey.press("Down");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Family web site of the descendants"));
  journey.press("Down");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Program                : Family web site of the descendants"));
  journey.press("End");
  journey.press("Enter");  // go on
  ASSERT_TRUE(journey.waitFor("Output to"));
  chooseTheSiteDriver(journey);
  chooseAFile(journey);
  ASSERT_TRUE(journey.waitFor("Found: 26 persons"));
  journey.press("Enter");
  spreadTheSite(journey);
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_TRUE(journey.waitFor("The site \"Descendants of Willem van der MEER\" is ready."));

  const fs::path site = journey.home() / "TOLBRIX" / "TEXT" / "tq";
  ASSERT_TRUE(fs::exists(site / "index.htm"));
  const auto pages = pagesOf(site);
  EXPECT_GT(expectTidyPagesAndResolvedLinks(site, pages), 50);
  const std::string first = pages.at("tq-01.htm");
  EXPECT_NE(first.find("<h2>I-1  Willem van der MEER"), std::string::npos) << first;
  EXPECT_NE(first.find("<a href=\"tq-02.htm#BM7\">Hendrik (1797)</a>"), std::string::npos) << first;
  EXPECT_NE(first.find("to Geertruida BOS."), std::string::npos) << "a partner has no section to link to";
  EXPECT_NE(pages.at("names.htm").find("Hendrik"), std::string::npos);
}

// Three more children of the first couple: one known by his surname alone, one whose name is
// not known, and one alive today, whom the privacy of the dead protects.
constexpr std::string_view kChildrenWithoutGivenNames =
    "\nperson elphinstone\n  name        | Elphinstone\n  sex         M\n  born        03-03-1802 | Leiden\n"
    "  died        04-04-1870 | Leiden|Noord\n  father      willem1\n  mother      geertruida\n"
    "\nperson nameless\n  name        |\n  sex         F\n  born        05-05-1804 | Leiden\n"
    "  died        06-06-1805 | Leiden\n  father      willem1\n  mother      geertruida\n"
    "\nperson pieter1996\n  name        Pieter | van der Meer\n  sex         M\n  born        07-07-1996 | "
    "Leiden\n"
    "  father      willem1\n  mother      geertruida\n";

// Every person that the privacy choice shows is in the index and gendex.txt, under the surname
// or under "?"; the parents name each child by the given names, the surname, "(name unknown)"
// or, for the protected, the privacy text.
TEST(SiteJourney, ListsAndLinksPersonsWithoutGivenNames) {
  Journey first({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  ASSERT_TRUE(first.waitFor("Leave the program"));
  ASSERT_TRUE(leaveDecliningBackup(first));
  const fs::path home = first.home();
  ASSERT_TRUE(makeFamily(exampleFamilySource() + std::string(kChildrenWithoutGivenNames), home / "TOLBRIX"));
  {
    Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80}, home);
    reachTheDestinations(journey, 62);
    choosePrivacyOfTheDead(journey);
    chooseTheSiteDriver(journey);
    buildTheSite(journey);
    journey.press("Esc");
    ASSERT_TRUE(journey.waitFor("Leave the program"));
    ASSERT_TRUE(leaveDecliningBackup(journey));
  }

  const fs::path site = home / "TOLBRIX" / "TEXT" / "tq";
  const auto pages = pagesOf(site);
  EXPECT_GT(expectTidyPagesAndResolvedLinks(site, pages), 200);
  const std::string parents = pages.at("tq-01.htm");
  EXPECT_NE(
      parents.find("#BM60\">ELPHINSTONE (1802)</a>, <a href=\"tq-54.htm#BM61\">(name unknown) (1804)</a>, "
                   "<a href=\"tq-55.htm#BM62\">[privacy]</a>."),
      std::string::npos)
      << parents;
  for (const auto& [name, text] : pages) {
    EXPECT_EQ(text.find("\"> ("), std::string::npos) << name << ": a link of a bare year";
    EXPECT_EQ(text.find(">(name unknown)</a>, <a href=\"tq-55"), std::string::npos) << name;
  }
  const std::string index = pages.at("names.htm");
  EXPECT_NE(index.find("<span class='TQindex1'>Elphinstone</span><br />\r\n"
                       "<a href=\"tq-53.htm#BM60\" class='TQindex2'>?</a>"),
            std::string::npos)
      << index;
  EXPECT_NE(index.find("<span class='TQindex1'>?</span><br />\r\n"
                       "<a href=\"tq-54.htm#BM61\" class='TQindex2'>(name unknown)</a>"),
            std::string::npos)
      << index;
  EXPECT_EQ(index.find("#BM62\""), std::string::npos) << "the protected keep out of the index";
  const std::string gendex = bytesOf(site / "gendex.txt");
  // A bar in a place stays inside its column.
  EXPECT_NE(gendex.find("tq-53.htm#BM60|ELPHINSTONE|/Elphinstone/|1802|Leiden|1870|Leiden\xA6Noord|\r\n"),
            std::string::npos)
      << gendex;
  EXPECT_NE(gendex.find("tq-54.htm#BM61||//|1804|Leiden|1805|Leiden|\r\n"), std::string::npos) << gendex;
  EXPECT_EQ(gendex.find("#BM62|"), std::string::npos);
}

// A real file: every person of royal92 has a line in the index and in gendex.txt.
TEST(SiteJourney, ListsEveryPersonOfRoyal92) {
  const char* samples = std::getenv("TOLBRIX_GEDCOM_SAMPLES");
  if (samples == nullptr) GTEST_SKIP() << "TOLBRIX_GEDCOM_SAMPLES is not set";
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  ASSERT_NO_FATAL_FAILURE(
      chooseGedcomImport(journey, (fs::path(samples) / "royal92.ged").string(), "ROYAL", "Royal families"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("The import starts now"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Do you want to link the fields now?", std::chrono::seconds(60)));
  journey.press("n");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Press a key to continue", std::chrono::seconds(60)));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Do you want to work with this genealogy now?"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Do you want to see the report?"));
  journey.type("n");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("3010 persons + 1422 marriages"));
  reachTheDestinations(journey, 3010);
  chooseTheSiteDriver(journey);
  answerTheDialog(journey);
  ASSERT_TRUE(journey.waitFor("is ready.", std::chrono::seconds(120)));

  const fs::path site = journey.home() / "TOLBRIX" / "TEXT" / "tq";
  const std::string gendex = bytesOf(site / "gendex.txt");
  EXPECT_EQ(std::count(gendex.begin(), gendex.end(), '\n'), 3010);
  const std::string index = bytesOf(site / "names.htm");
  std::set<std::string> linked;
  const std::regex link("href=\"([^\"]*)\" class='TQindex2'");
  for (std::sregex_iterator it(index.begin(), index.end(), link), end; it != end; ++it)
    linked.insert((*it)[1]);
  EXPECT_EQ(linked.size(), 3010U);
  for (const auto& [name, text] : pagesOf(site))
    EXPECT_EQ(text.find("\"> ("), std::string::npos) << name << ": a link of a bare year";
}

// A Linux path typed over the offered folder is the folder of the site.
TEST(SiteJourney, BuildsTheSiteInAFolderGivenAsALinuxPath) {
  TempFolder elsewhere;
  fs::create_directory(elsewhere / "site");
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  reachTheDestinations(journey);
  chooseTheSiteDriver(journey);
  buildTheSite(journey, (elsewhere.path() / "site").string() + "/");
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Leave the program"));
  ASSERT_TRUE(leaveDecliningBackup(journey));

  const fs::path site = elsewhere / "site" / "tq";
  ASSERT_TRUE(fs::exists(site / "index.htm"));
  EXPECT_TRUE(fs::exists(site / "gendex.txt"));
  EXPECT_GT(expectTidyPagesAndResolvedLinks(site, pagesOf(site)), 200);
  EXPECT_FALSE(fs::exists(journey.home() / "TOLBRIX" / "TEXT" / "tq"));
}

TEST(SiteJourney, StopsAtAPageThatCannotBeCreated) {
  Journey first({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  ASSERT_TRUE(first.waitFor("Leave the program"));
  ASSERT_TRUE(leaveDecliningBackup(first));
  // A file in the place of the page folder: no page can be written there.
  const fs::path blocked = first.home() / "TOLBRIX" / "TEXT" / "tq";
  std::ofstream(blocked) << "in the way";

  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80}, first.home());
  reachTheDestinations(journey);
  chooseTheSiteDriver(journey);
  answerTheDialog(journey);
  ASSERT_TRUE(journey.waitFor("This file cannot be created."));
  EXPECT_TRUE(onScreen(journey, "tq-01.htm")) << journey.screen();
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Output to"));
  EXPECT_FALSE(onScreen(journey, "is ready.")) << "no closing screen after a failed build";
  EXPECT_EQ(bytesOf(blocked), "in the way");
  EXPECT_FALSE(fs::exists(first.home() / "TOLBRIX" / "TEXT" / "gendex.txt"));
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Leave the program"));
  ASSERT_TRUE(leaveDecliningBackup(journey));
}

// Pages that fit and one that does not: the user is not told that an old file stays, since the
// old site is gone, but that the site is not complete and how many of its pages were written,
// and no closing screen calls it ready.
TEST(SiteJourney, ASiteThatFillsTheDiskIsCalledIncomplete) {
  Journey first({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80});
  ASSERT_TRUE(first.waitFor("Leave the program"));
  ASSERT_TRUE(leaveDecliningBackup(first));
  // The site's folder on a disk with room for a dozen small pages.
  const SmallDisk disk(first.home() / "TOLBRIX" / "TEXT", "48k");
  if (!disk.mounted()) GTEST_SKIP() << "no right to mount a memory file system";
  Journey journey({installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80}, first.home());
  reachTheDestinations(journey);
  chooseTheSiteDriver(journey);
  answerTheDialog(journey);
  ASSERT_TRUE(journey.waitFor("Writing to the file failed."));
  EXPECT_FALSE(onScreen(journey, "A file that existed stays as it was.")) << "the old site is gone";
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("The web site is not complete:"));
  EXPECT_TRUE(onScreen(journey, "Pages are missing.")) << journey.screen();
  EXPECT_TRUE(onScreen(journey, "C:\\TOLBRIX\\TEXT\\tq")) << journey.screen();
  const fs::path site = first.home() / "TOLBRIX" / "TEXT" / "tq";
  std::size_t pages = 0;
  for (const auto& entry : fs::directory_iterator(site)) pages += entry.path().extension() == ".htm";
  EXPECT_TRUE(onScreen(journey, "Pages written: " + std::to_string(pages))) << journey.screen();
  EXPECT_FALSE(fs::exists(site / "index.htm"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Output to"));
  EXPECT_FALSE(onScreen(journey, "is ready.")) << "no closing screen after a failed build";
}

// A step of making a site over an older one, told by the call on one of its files that begins
// it: the old pages are deleted, the record pages written, then the index page, and every page
// is flushed at the end.
struct SiteStep {
  const char* what;
  const char* page;  // in the page folder
  const char* calls;
  int when;
};

constexpr SiteStep kSiteSteps[] = {
    {"the old site deleted", "old.htm", "unlink,unlinkat", 1},
    {"the record pages written", "tq-02.htm", "open,openat", 1},
    {"the index page written", "index.htm", "open,openat", 1},
    {"the pages flushed", "index.htm", "fsync,fdatasync", 1},
};

// A site made over the one before, killed at each step: the next start says that the site in
// that folder was broken off and is not complete, once, and nothing outside the site changed.
TEST(SiteJourney, ASiteKilledAtEachStepIsCalledIncompleteAtTheNextStart) {
  for (const SiteStep& step : kSiteSteps) {
    SCOPED_TRACE(step.what);
    Journey first(englishStart());
    ASSERT_TRUE(first.waitFor("Leave the program"));
    ASSERT_TRUE(leaveDecliningBackup(first));
    const fs::path home = first.home();
    const fs::path site = home / "TOLBRIX" / "TEXT" / "tq";
    fs::create_directories(site);
    std::ofstream(site / "old.htm") << "<p>the site made before</p>";
    const auto before = filesBelowWithHashes(home);
    {
      Journey journey(withFaultAt(englishStart(), site / step.page, step.calls, "signal=SIGKILL", step.when),
                      home);
      ASSERT_NO_FATAL_FAILURE(reachTheDestinations(journey));
      ASSERT_NO_FATAL_FAILURE(chooseTheSiteDriver(journey));
      ASSERT_NO_FATAL_FAILURE(answerTheDialog(journey));
      ASSERT_TRUE(journey.waitFor("May the files in it be deleted (Y/N)?"));
      journey.type("y");
      journey.press("Enter");
      ASSERT_TRUE(journey.waitForExit(std::chrono::seconds(60)));
    }
    const std::string notices = noticesOfTheNextStart(home);
    EXPECT_NE(notices.find("The making of a web site was broken off."), std::string::npos) << notices;
    EXPECT_NE(notices.find("The web site in this folder is not complete:"), std::string::npos) << notices;
    EXPECT_NE(notices.find("C:\\TOLBRIX\\TEXT\\"), std::string::npos) << notices;
    EXPECT_EQ(noticesOfTheNextStart(home), "") << "told once";
    for (const std::string& changed : filesThatDiffer(before, filesBelowWithHashes(home))) {
      const bool ofTheSite = changed.starts_with("TOLBRIX/TEXT/tq/") || changed == "TOLBRIX/TEXT/gendex.txt";
      const bool workFile = changed.starts_with("TOLBRIX/TEMP/");
      const bool compiledDriver = changed.starts_with("TOLBRIX/GB/OUTPUT/");
      EXPECT_TRUE(ofTheSite || workFile || compiledDriver) << changed;
    }
  }
}

// No room for the site's mark: nothing of the old site goes, and the user hears so.
TEST(SiteJourney, ASiteWithNoRoomForItsMarkLeavesTheOldOneAsItWas) {
  Journey first(englishStart());
  ASSERT_TRUE(first.waitFor("Leave the program"));
  ASSERT_TRUE(leaveDecliningBackup(first));
  const fs::path site = first.home() / "TOLBRIX" / "TEXT" / "tq";
  fs::create_directories(site);
  std::ofstream(site / "old.htm") << "<p>the site made before</p>";
  // The mark is the one file of the run written beside itself and renamed.
  Journey journey(withFaultAt(englishStart(), {}, "rename", "error=ENOSPC", 1), first.home());
  ASSERT_NO_FATAL_FAILURE(reachTheDestinations(journey));
  ASSERT_NO_FATAL_FAILURE(chooseTheSiteDriver(journey));
  ASSERT_NO_FATAL_FAILURE(answerTheDialog(journey));
  ASSERT_TRUE(journey.waitFor("May the files in it be deleted (Y/N)?"));
  journey.type("y");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("No room on the disk to begin the web site in:"));
  EXPECT_TRUE(onScreen(journey, "The web site in that folder stays as it was.")) << journey.screen();
  EXPECT_EQ(bytesOf(site / "old.htm"), "<p>the site made before</p>");
  EXPECT_FALSE(fs::exists(site / "index.htm"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Output to"));
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Leave the program"));
  ASSERT_TRUE(leaveDecliningBackup(journey));
  EXPECT_EQ(noticesOfTheNextStart(first.home()), "");
}

}  // namespace
}  // namespace tolbrix::testing
