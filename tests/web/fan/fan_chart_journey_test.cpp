// The fan chart in a real pseudo-terminal: its progress window counts the sheets, and the file
// it leaves is a whole document.
#include <filesystem>
#include <string>

#include "memory_family.h"
#include "support/journey.h"

namespace tolbrix::testing {
namespace {

TEST(FanChartJourney, CountsTheSheetsInItsProgressWindowAndLeavesAWholeChart) {
  TempFolder folder;
  const auto shipped = shippedTree();
  for (const char* extension : {".DEF", ".PER", ".IXP", ".REL", ".IXR", ".MEM", ".IXI", ".X11", ".X21"})
    std::filesystem::copy_file(shipped / "GB" / "DATA" / (std::string("EXAMPLE") + extension),
                               folder.path() / (std::string("EXAMPLE") + extension));
  const std::string output = (folder.path() / "fan.pdf").string();
  Journey journey({buildFolder() / "tests" / "fan-chart",
                   {(shipped / "GB").string(), (folder.path() / "EXAMPLE").string(), "56", "12", output},
                   {},
                   25,
                   80});
  ASSERT_TRUE(journey.waitFor("Chart written: Girard"));
  EXPECT_TRUE(journey.waitFor("Fan chart of ancestors"));
  EXPECT_TRUE(journey.waitFor("Drawing sheet  4"));
  // Once the chart is written its key help is gone: what comes next has keys of its own.
  EXPECT_EQ(journey.row(25), "") << journey.screen();
  journey.press("Enter");
  ASSERT_TRUE(journey.waitForExit());
  const std::string check = commandOutput("qpdf --check '" + output + "' 2>&1");
  EXPECT_NE(check.find("No syntax or stream encoding errors"), std::string::npos) << check;
}

}  // namespace
}  // namespace tolbrix::testing
