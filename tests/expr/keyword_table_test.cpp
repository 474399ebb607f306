#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "expr/keywords.h"

namespace tolbrix::expr {
namespace {

char envelopeOf(ArgumentForm form) {
  switch (form) {
    case ArgumentForm::kNumber:
    case ArgumentForm::kFieldNumber:
      return 'n';
    case ArgumentForm::kText:
    case ArgumentForm::kFieldName:
      return 't';
    case ArgumentForm::kLogical:
      return 'l';
    case ArgumentForm::kAbsent:
      break;
  }
  return '?';
}

// The evaluator reads arguments by the layout and the compiler writes them by the written
// arguments, so the two must tell the same story.
TEST(KeywordTable, LayoutAgreesWithTheWrittenArguments) {
  for (const Keyword& k : keywords()) {
    if (k.special == Special::kContents) {
      EXPECT_EQ(k.layout, "t") << k.name;
      continue;
    }
    std::string written;
    for (int i = 0; i < k.argumentCount(); ++i)
      written += envelopeOf(k.arguments[static_cast<std::size_t>(i)].form);
    if (k.lastArgumentFirst) std::rotate(written.rbegin(), written.rbegin() + 1, written.rend());
    EXPECT_EQ(written, k.layout) << k.name;
    EXPECT_EQ(k.list == ArgumentList::kNone, k.layout.empty()) << k.name;
  }
}

TEST(KeywordTable, EveryCodeStandsForOneKeywordOfItsKind) {
  std::set<std::pair<ResultKind, int>> seen;
  std::set<std::string_view> names;
  for (const Keyword& k : keywords()) {
    if (k.special != Special::kContents) {
      EXPECT_TRUE(seen.emplace(k.result, k.code).second) << k.name;
    }
    EXPECT_EQ(keywordNamed(k.name), &k);
    if (!k.alias.empty()) {
      EXPECT_EQ(keywordNamed(k.alias), &k);
    }
    EXPECT_TRUE(names.insert(k.name).second) << k.name;
  }
  EXPECT_EQ(keywordWithCode(53, ResultKind::kNumber)->name, "VAL");
  EXPECT_EQ(keywordWithCode(51, ResultKind::kText)->name, "STR$");
  EXPECT_EQ(keywordWithCode(51, ResultKind::kNumber), nullptr);
  EXPECT_EQ(keywordNamed("MID"), nullptr);
}

}  // namespace
}  // namespace tolbrix::expr
