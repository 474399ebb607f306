// The rules of the web site that need no genealogy: page names and numbers, the prefix and
// folder cleaning, the page-split items, the index entries and the links completed between
// record pages.
#include <gtest/gtest.h>

#include <vector>

#include "output/writer/site_files.h"
#include "web/site/anchor_pages.h"
#include "web/site/index_pages.h"
#include "web/site/page_names.h"
#include "web/site/record_pages.h"
#include "web/site/site_dialog.h"

namespace tolbrix::web::site {
namespace {

TEST(SitePageNames, PadsNumbersButNeverCutsThem) {
  const struct {
    std::int32_t number, width;
    const char* text;
  } cases[] = {{7, 3, "007"}, {0, 1, "0"}, {12, 4, "0012"}, {1234, 2, "1234"}, {5, 0, ""}};
  for (const auto& [number, width, text] : cases)
    EXPECT_EQ(output::VoorloopNullen(number, width), text) << number;

  SiteBuild build;
  build.extension = "HTM";
  build.numberWidth = 2;
  PAGINASTAM = "Smith-";
  EXPECT_EQ(recordPageName(build, 7), "smith-07.htm");
  EXPECT_EQ(recordPageName(build, 123), "smith-123.htm") << "more pages than the width can number stay apart";
}

TEST(SitePageNames, SplitsTheOutputPathAndNamesLetterPages) {
  const struct {
    const char* path;
    const char* folder;
    const char* name;
  } cases[] = {{"C:\\SITES\\SMITH\\START.HTM", "C:\\SITES\\SMITH\\", "START.HTM"},
               {"C:START.HTM", "C:\\", "START.HTM"},
               {"START.HTM", "", "START.HTM"}};
  for (const auto& [path, folder, name] : cases) {
    const SplitPath split = UitvoerPadSplitsen(path);
    EXPECT_EQ(split.folder, folder) << path;
    EXPECT_EQ(split.name, name) << path;
  }
  EXPECT_EQ(letterPageName("Index.htm", 'B'), "index-b.htm");
  EXPECT_EQ(letterPageName("index", 'A'), "index-a.");
}

TEST(SiteDialog, RefusesPrefixesThatNameTheSiteFolderOrItsParent) {
  const struct {
    const char* typed;
    const char* prefix;
  } cases[] = {{"  Smith Family* ", "smith family_"},
               {"a:b\\c", "a_b_c"},
               {"", ""},
               {"   ", ""},
               {".", ""},
               {"..", ""},
               {" . . ", ""},
               {".web", ".web"}};
  for (const auto& [typed, prefix] : cases) EXPECT_EQ(cleanPrefix(typed), prefix) << '"' << typed << '"';
  EXPECT_EQ(GeldigeBestandsnaamWeb("C:\\WEB|X", true), "C:\\WEB_X");
}

TEST(SiteDialog, OffersPageSizesTheStreamIsLargeEnoughFor) {
  const struct {
    std::uint64_t size;
    std::size_t items;
  } cases[] = {{9000, 3}, {10000, 3}, {10001, 4}, {30000, 5}, {600000, 9}};
  for (const auto& [size, items] : cases) EXPECT_EQ(splitItems(size).size(), items) << size;
  EXPECT_EQ(splitItems(10001).back().value, 5);
}

TEST(SiteIndex, ShortensAnEntryBeforeItsLifeDates) {
  const struct {
    const char* entry;
    const char* shortened;
  } cases[] = {{"Jan Smit (1850-1920)", "Jan Smit"},
               {"Jan Smit (Sr.) (1850)", "Jan Smit (Sr.)"},
               {"Jan Smit (-1920)", "Jan Smit"},
               {"Jan Smit (1", "Jan Smit (1"},
               {"Smit, Jan (1850)", "Smit, Jan (1850)"}};
  for (const auto& [entry, shortened] : cases) EXPECT_EQ(shortenedEntry(entry, "Jan"), shortened) << entry;
}

TEST(SiteIndex, ReadsTheFieldsOfAKeyRecord) {
  const std::string bytes = std::string("B") + "BERG" + '\0' + "BERG" + '\0' + "JAN" + '\0' + "JAN\x01" +
                            "1850" + '\0' + "Berg" + '\0' + "Jan" + '\0' + std::string("\0\0\x04\xD2", 4) +
                            std::string(4, '\0');
  const IndexKey key = parseIndexKey(bytes);
  EXPECT_EQ(key.letter, 'B');
  EXPECT_EQ(key.heading, "BERG");
  EXPECT_EQ(key.headingText, "Berg");
  EXPECT_EQ(key.entryText, "Jan");
  EXPECT_EQ(key.record, 1234);
}

TEST(SiteRecordPages, PointLinksAtThePageOfTheirAnchor) {
  SiteBuild build;
  build.extension = "HTM";
  build.numberWidth = 3;
  build.page = 1;
  PAGINASTAM = "smith-";
  for (const auto& [name, page] :
       {std::pair{"jones4", 2}, std::pair{"here", 1}, std::pair{"before", 0}, std::pair{"BM1", 3}})
    build.anchors.add(name, page);
  const struct {
    const char* line;
    const char* completed;
  } cases[] = {
      {"<a href=\"#jones4\">J</a>", "<a href=\"smith-002.htm#jones4\">J</a>"},
      {"<A HREF='#jones4'>J</A>", "<A HREF='smith-002.htm#jones4'>J</A>"},
      {"<a HRef=\"#jones4\">", "<a HRef=\"smith-002.htm#jones4\">"},
      {"<a href=\"#here\">", "<a href=\"#here\">"},
      {"<a href=\"#before\"><a href=\"#missing\">", "<a href=\"#before\"><a href=\"#missing\">"},
      {"<a href=\"#JONES4\">", "<a href=\"#JONES4\">"},
      {"<a href=\"#BM1\">x</a> <a name=\"y\"></a><a href=\"#jones4\">",
       "<a href=\"smith-003.htm#BM1\">x</a> <a name=\"y\"></a><a href=\"smith-002.htm#jones4\">"},
      {"<a href=\"other.htm#jones4\">", "<a href=\"other.htm#jones4\">"},
  };
  for (const auto& [line, completed] : cases) EXPECT_EQ(completedLinks(build, line), completed) << line;
  EXPECT_EQ(BladwijzerPagina(build, "BM1"), 3);
  EXPECT_EQ(BladwijzerPagina(build, "BM12"), 0) << "names match whole";
}

// A person's anchor is kept by number, any other by name: each is found by exactly its own name,
// and the first page that names it keeps it, also page 0 before the first record page.
TEST(SiteRecordPages, FindEveryAnchorByItsWholeNameOnTheFirstPageThatNamesIt) {
  AnchorPages anchors;
  struct AnchorPage {
    const char* name;
    std::int32_t page;
  };
  const AnchorPage named[] = {{"BM7", 0},          {"BM7", 4},         {"BM07", 5},        {"BM", 6},
                              {"BMx", 7},          {"bm7", 8},         {"BM7a", 9},        {"BM0", 10},
                              {"BM123456789", 11}, {"BM16777216", 12}, {"BM16777215", 13}, {"BM2", 14},
                              {"BM2", 1},          {"here", 15},       {"here", 16}};
  for (const auto& [name, page] : named) anchors.add(name, page);
  const AnchorPage found[] = {{"BM7", 0},         {"BM07", 5},        {"BM", 6},     {"BMx", 7},
                              {"bm7", 8},         {"BM7a", 9},        {"BM0", 10},   {"BM123456789", 11},
                              {"BM16777216", 12}, {"BM16777215", 13}, {"BM2", 14},   {"here", 15},
                              {"BM3", 0},         {"BM70", 0},        {"missing", 0}};
  for (const auto& [name, page] : found) EXPECT_EQ(anchors.pageOf(name), page) << name;
  // A person's anchor asked by his number is the anchor of that name, also beyond the table.
  anchors.add("BM-4", 17);
  for (const std::int32_t record : {7, 2, 3, 0, -4, 16777215, 16777216, 123456789})
    EXPECT_EQ(anchors.pageOfPerson(record), anchors.pageOf("BM" + std::to_string(record))) << record;
  anchors.clear();
  EXPECT_EQ(anchors.pageOf("BM2"), 0);
  EXPECT_EQ(anchors.pageOf("here"), 0);
}

// Sealed, the table answers as it did before, whether the pages rise with the record numbers
// (a site in record order, with persons left out and pages without persons, of many persons or
// of a few) or not (a site in another order), also for anchors added after it was sealed.
TEST(SiteRecordPages, SealedAnchorsGiveThePagesTheTableGave) {
  struct Added {
    std::size_t record;
    std::int32_t page;
  };
  std::vector<std::vector<Added>> orders(5);
  for (std::size_t record = 1, page = 0; record <= 3000; ++record) {
    if (record % 7 == 3) continue;
    if (record % 50 == 0) page += record % 200 == 0 ? 2 : 1;
    orders[0].push_back({record, static_cast<std::int32_t>(page)});
  }
  orders[1] = orders[0];
  orders[1].push_back({1, 99});  // the first page keeps an anchor named again later
  orders[1].push_back({5000, 200});
  for (std::size_t i = 0; i < 3000; ++i)
    orders[2].push_back({i * 1031 % 3000 + 1, static_cast<std::int32_t>(i / 40)});
  orders[3] = {{10, 0}, {20, 0}, {30, 1}, {25, 2}};
  for (std::size_t record = 1; record <= 500; ++record)  // pages of a few persons, many in a word
    if (record % 5 != 0) orders[4].push_back({record, static_cast<std::int32_t>(record / 3)});
  const auto name = [](std::size_t record) { return "BM" + std::to_string(record); };
  for (std::size_t order = 0; order < orders.size(); ++order) {
    AnchorPages plain, sealed;
    for (const auto& [record, page] : orders[order]) {
      plain.add(name(record), page);
      sealed.add(name(record), page);
    }
    sealed.add("here", 3);
    sealed.seal();
    for (std::size_t record = 0; record <= 5100; ++record)
      ASSERT_EQ(sealed.pageOf(name(record)), plain.pageOf(name(record))) << order << " " << record;
    EXPECT_EQ(sealed.pageOf("here"), 3);
    plain.add(name(7000), 300);
    sealed.add(name(7000), 300);
    plain.add(name(2), 301);
    sealed.add(name(2), 301);
    for (const std::size_t record : {std::size_t{2}, std::size_t{3}, std::size_t{1500}, std::size_t{7000}})
      EXPECT_EQ(sealed.pageOf(name(record)), plain.pageOf(name(record))) << order << " " << record;
  }
}

}  // namespace
}  // namespace tolbrix::web::site
