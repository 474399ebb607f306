#include "utils/editor_state.h"

#include <gtest/gtest.h>

#include "utils/text_editor.h"

namespace tolbrix::utils {
namespace {

TEST(EditorState, StartsOnTheKeyHelpLineAndWrapsBetweenItAndTheList) {
  EditorState state(3);
  EXPECT_EQ(state.rows(), 3);
  EXPECT_TRUE(state.onKeyHelp());
  EXPECT_EQ(state.move(Move::Down), Redraw::None);
  EXPECT_TRUE(state.onKeyHelp());
  state.move(Move::Up);
  EXPECT_EQ(state.current(), 3);
  state.move(Move::Down);
  EXPECT_TRUE(state.onKeyHelp());
}

TEST(EditorState, ScrollsAndPagesWithinTheList) {
  EditorState state(40);
  EXPECT_EQ(state.rows(), kMostTextRows);
  state.move(Move::Home);
  for (int i = 1; i < kMostTextRows; ++i) EXPECT_EQ(state.move(Move::Down), Redraw::None);
  EXPECT_EQ(state.move(Move::Down), Redraw::ScrollUp);
  EXPECT_EQ(state.top(), 2);
  EXPECT_EQ(state.current(), 16);
  state.move(Move::PageDown);
  EXPECT_EQ(state.top(), 17);
  state.move(Move::PageDown);
  EXPECT_EQ(state.top(), 26);
  EXPECT_EQ(state.current(), 40);
  state.move(Move::PageUp);
  EXPECT_EQ(state.top(), 11);
  state.move(Move::PageUp);
  EXPECT_EQ(state.top(), 1);
  EXPECT_EQ(state.current(), 1);
  EXPECT_EQ(state.move(Move::Up), Redraw::None);
  state.move(Move::End);
  EXPECT_EQ(state.top(), 26);
}

TEST(EditorState, DroppedLinesComeBackAndAReloadKeepsTheCursorInTheList) {
  EditorState state(20);
  state.move(Move::End);
  state.toggleKept();
  EXPECT_FALSE(state.kept(20));
  EXPECT_EQ(state.keptCount(), 19);
  state.toggleKept();
  EXPECT_TRUE(state.allKept());
  state.toggleKept();
  state.reload(5);
  EXPECT_EQ(state.current(), 5);
  EXPECT_EQ(state.top(), 1);
  EXPECT_EQ(state.rows(), 5);
  EXPECT_TRUE(state.allKept());
}

TEST(EditorState, MarkersCycle) {
  EXPECT_EQ(nextMarker(' '), '.');
  EXPECT_EQ(nextMarker('.'), ':');
  EXPECT_EQ(nextMarker(':'), '*');
  EXPECT_EQ(nextMarker('*'), ' ');
  EXPECT_EQ(nextMarker('x'), 'x');
}

}  // namespace
}  // namespace tolbrix::utils
