// Site template lines: fixed placeholders, those that only a whole site has, raw blocks, and
// values that hold placeholders themselves, which must neither run nor expand for ever.
#include "web/site/template_expansion.h"

#include <gtest/gtest.h>

namespace tolbrix::web::site {
namespace {

SiteBuild siteWithTemplates() {
  SiteBuild build;
  build.wholeSite = true;
  build.templates = {{"HOME.HTX", "index.htm", 0, {}}, {"NAMES.HTX", "names.htm", kHoldsIndexData, {}}};
  build.firstLetter = 'B';
  build.outputName = "Smith-001.HTM";
  return build;
}

TEST(SiteTemplates, ReplaceTheFixedPlaceholders) {
  SiteBuild build = siteWithTemplates();
  build.title = "The Smiths";
  SITEPREFIX = "Smith";
  const struct {
    const char* line;
    const char* expanded;
  } cases[] = {{"x #PREFIX! y", "x smith y"},
               {"<h1>#title!</h1>", "<h1>The Smiths</h1>"},
               {"#FILE0! #FILEDATA!", "smith-001.htm smith-001.htm"},
               {"#FILE1!|#FILE2!|#FILE3!", "index.htm|names.htm|"},
               {"#FILE12!", "index.htm"},
               {"no placeholder # here", "no placeholder # here"},
               {"", ""}};
  for (const auto& [line, expanded] : cases) EXPECT_EQ(HTXtekstUitwerken(build, line), expanded) << line;
  build.perLetter = true;
  EXPECT_EQ(HTXtekstUitwerken(build, "#FILE2!"), "names-b.htm");
}

TEST(SiteTemplates, LeaveSitePlaceholdersStandingInATemplateCall) {
  SiteBuild build = siteWithTemplates();
  build.wholeSite = false;
  for (const char* line : {"#FILE1!", "#INDEXDATA!", "a #INDEXKEY0! b"})
    EXPECT_EQ(HTXtekstUitwerken(build, line), line) << line;
}

TEST(SiteTemplates, NeverRunOrRepeatAPlaceholderInsideATitle) {
  SiteBuild build = siteWithTemplates();
  const struct {
    const char* title;
    const char* line;
    const char* expanded;
  } cases[] = {{"x#TITLE!", "[#TITLE!]", "[x#TITLE!]"},
               {"#TITLE!", "#TITLE! and #PREFIX!", "#TITLE! and smith"},
               {"Jan #VERSION$!", "#TITLE!", "Jan #VERSION$!"}};
  SITEPREFIX = "smith";
  for (const auto& [title, line, expanded] : cases) {
    build.title = title;
    EXPECT_EQ(HTXtekstUitwerken(build, line), expanded) << title;
  }
}

TEST(SiteTemplates, WrapTemplateTextInRawBlocksForAPage) {
  SiteBuild build = siteWithTemplates();
  const std::string empty = HTXregelInvullen(build, "", true).text;
  EXPECT_EQ(empty, std::string("\x1B\x80\x08\0\0\0\0\0", 8));
  const std::string block = rawBlock(std::string(70000, 'a'));
  EXPECT_EQ(block.size(), 70008U);
  EXPECT_EQ(block.substr(2, 4), std::string("\x78\x11\x01\x00", 4)) << "the length takes 32 bits";
}

}  // namespace
}  // namespace tolbrix::web::site
