// What the start-up connects between the floors, looked at from both ends.
#include "main/floor_wiring.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "base/ui/clipboard.h"
#include "platform/terminal/clipboard.h"

namespace tolbrix::main {
namespace {

TEST(FloorWiring, TheEditorsCopyAndPasteThroughTheTerminalsClipboard) {
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  wireFloors();
  base::KlembordSchrijf("tree.ged");
  EXPECT_EQ(platform::clipboardText(), "tree.ged");
  platform::setClipboardText("other.ged\r\nsecond line");
  EXPECT_EQ(base::KlembordLees(), "other.ged");
}

}  // namespace
}  // namespace tolbrix::main
