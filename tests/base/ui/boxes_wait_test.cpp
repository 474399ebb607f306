#include "base/ui/boxes.h"
#include "ui_fixture.h"

namespace tolbrix::base {
namespace {

using BoxTest = UiTest;

TEST_F(BoxTest, CopiesABoxWithItsColoursToAnotherPlace) {
  screen.put(3, 10, Cell{'A', 0x1E});
  screen.put(3, 11, Cell{'B', 0x2F});
  screen.put(4, 10, Cell{'C', 0x07});
  screen.put(4, 11, Cell{'D', 0x70});
  const std::string box = GETCOPYBOX(3, 10, 4, 11);
  ASSERT_EQ(box.size(), 2u + 2 * 4);
  EXPECT_EQ(box.substr(0, 2), std::string("\x02\x02", 2));
  PUTCOPYBOX(20, 60, box);
  EXPECT_EQ(screen.cell(20, 60), (Cell{'A', 0x1E}));
  EXPECT_EQ(screen.cell(20, 61), (Cell{'B', 0x2F}));
  EXPECT_EQ(screen.cell(21, 60), (Cell{'C', 0x07}));
  EXPECT_EQ(screen.cell(21, 61), (Cell{'D', 0x70}));
}

TEST_F(BoxTest, ACutBufferWritesOnlyTheCellsItHolds) {
  screen.put(1, 1, Cell{'x', 0x07});
  PUTCOPYBOX(1, 1,
             std::string("\x01\x02"
                         "A\x1E",
                         4));
  EXPECT_EQ(screen.cell(1, 1), (Cell{'A', 0x1E}));
  EXPECT_EQ(screen.cell(1, 2), Cell{});
  PUTCOPYBOX(1, 1, std::string("\x05", 1));
  EXPECT_EQ(screen.cell(1, 1), (Cell{'A', 0x1E}));
}

TEST_F(BoxTest, RecolouringKeepsTheCharacters) {
  screen.put(5, 5, Cell{'Q', 0x07});
  ATTRBOX(5, 5, 5, 6, 0x4F);
  EXPECT_EQ(screen.cell(5, 5), (Cell{'Q', 0x4F}));
  EXPECT_EQ(screen.cell(5, 6).attribute, 0x4F);
}

TEST_F(BoxTest, ALongPauseEndsAtAWaitingKeyAndLeavesItUnread) {
  screen.type("k");
  Wacht(1000);
  EXPECT_EQ(ToetsLees(), "k");
  KEYBUFFER.replace("z");
  Wacht(1000);
  EXPECT_EQ(ToetsLees(), "z");
  Wacht(-5);  // returns at once
}

}  // namespace
}  // namespace tolbrix::base
