// The dialogs' number prompts take what is typed, up to Enter, and give nothing after Esc.
#include <gtest/gtest.h>

#include "base/ui/keyboard.h"
#include "base/ui/terminal.h"
#include "reports/report_screens.h"

namespace tolbrix::reports {
namespace {

class NumberPrompt : public ::testing::Test {
 protected:
  void SetUp() override {
    base::setTerminal(&screen);
    base::KEYBUFFER.replace("");
  }
  void TearDown() override { base::setTerminal(nullptr); }
  base::MemoryTerminal screen;
};

TEST_F(NumberPrompt, TakesTheTypedDigitsOverTheOfferedValue) {
  screen.type("12\r");
  EXPECT_EQ(typeNumber({1}, "60", 2), "12");
}

TEST_F(NumberPrompt, EscKeepsNothing) {
  screen.type("7\x1b");
  EXPECT_EQ(typeNumber({1}, "60", 2), std::nullopt);
}

}  // namespace
}  // namespace tolbrix::reports
