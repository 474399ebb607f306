// The form driver's state and the dialogs' rules, without a terminal.
#include <gtest/gtest.h>

#include "base/ui/file_dialogs.h"
#include "base/ui/form.h"

namespace tolbrix::base {
namespace {

std::optional<std::string> needsText(const std::string& value) {
  if (value.empty()) return std::string("empty");
  return std::nullopt;
}

FormState threeFields() {
  return FormState({{"A", 10, 0, {}, needsText}, {"B", 10, 0, {}, {}}, {"C", 10, 0, {}, needsText}}, {});
}

TEST(FormState, MovesByItsKeyTable) {
  const struct {
    Key key;
    int from, to;
  } cases[] = {
      {charKey(kTab), 0, 1},
      {extendedKey(scan::kDown), 1, 2},
      {charKey(kTab), 2, 0},
      {extendedKey(scan::kUp), 1, 0},
      {extendedKey(scan::kShiftTab), 0, 2},
      {extendedKey(scan::kPageUp), 2, 0},
      {extendedKey(scan::kPageDown), 0, 2},
      {charKey(kEnter), 0, 1},
      {charKey('x'), 1, 1},
  };
  for (const auto& [key, from, to] : cases) {
    FormState form = threeFields();
    for (int i = 0; i < from; ++i) ASSERT_EQ(form.finish(charKey(kTab), "v"), FormState::Outcome::Editing);
    EXPECT_EQ(form.finish(key, "v"), FormState::Outcome::Editing) << keyTag(key);
    EXPECT_EQ(form.current(), to) << keyTag(key) << " from " << from;
  }
}

TEST(FormState, RefusesToLeaveForwardWithABadValueButGoesBack) {
  FormState form = threeFields();
  EXPECT_EQ(form.finish(charKey(kEnter), ""), FormState::Outcome::Editing);
  EXPECT_EQ(form.current(), 0);
  EXPECT_EQ(form.message(), "empty");
  EXPECT_EQ(form.finish(charKey(kEnter), "x"), FormState::Outcome::Editing);
  EXPECT_EQ(form.current(), 1);
  EXPECT_EQ(form.message(), "");
  EXPECT_EQ(form.finish(extendedKey(scan::kUp), "y"), FormState::Outcome::Editing);
  EXPECT_EQ(form.current(), 0);
}

TEST(FormState, AcceptsOnF10OrEnterOnTheLastFieldOnlyWhenEveryFieldDoes) {
  FormState form = threeFields();
  EXPECT_EQ(form.finish(charKey(kTab), "x"), FormState::Outcome::Editing);
  EXPECT_EQ(form.finish(extendedKey(scan::kF10), "y"), FormState::Outcome::Editing);
  EXPECT_EQ(form.current(), 2) << "the empty last field holds the cursor";
  EXPECT_EQ(form.finish(charKey(kEnter), "z"), FormState::Outcome::Accepted);
  EXPECT_EQ(form.values(), (std::vector<std::string>{"x", "y", "z"}));
  FormState other = threeFields();
  EXPECT_EQ(other.finish(charKey(kEsc), ""), FormState::Outcome::Cancelled);
}

TEST(FileDialogs, TheDefaultExtensionReplacesAnyOther) {
  const struct {
    const char *path, *extension, *result;
  } cases[] = {
      {"C:\\X\\TREE.txt", "GED", "C:\\X\\TREE.GED"},
      {"C:\\X\\TREE.ged", "GED", "C:\\X\\TREE.ged"},
      {"C:\\X\\TREE", ".GED", "C:\\X\\TREE.GED"},
      {"TREE.TXT", "", "TREE.TXT"},
  };
  for (const auto& [path, extension, result] : cases)
    EXPECT_EQ(withDefaultExtension(path, extension), result) << path;
}

TEST(FileDialogs, FilterTextsGiveDescriptionsAndPatterns) {
  const auto filters = parseFileFilter("GEDCOM (*.GED)|*.GED|Texts|*.TXT;*.ASC");
  ASSERT_EQ(filters.size(), 2u);
  EXPECT_EQ(filters[0].description, "GEDCOM (*.GED)");
  EXPECT_EQ(filters[1].patterns, (std::vector<std::string>{"*.TXT", "*.ASC"}));
  const auto all = parseFileFilter("");
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].patterns, std::vector<std::string>{"*.*"});
}

}  // namespace
}  // namespace tolbrix::base
