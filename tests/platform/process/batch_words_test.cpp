#include "platform/process/batch_words.h"

#include <gtest/gtest.h>

namespace tolbrix::platform {
namespace {

std::optional<std::string> noVariables(std::string_view) {
  return std::nullopt;
}

TEST(BatchWord, AnyTextIsOneLiteralWord) {
  const char* texts[] = {"plain",      "two words",     "a; rm -rf b", "x & y | z", "$(touch pwned)", "`id`",
                         "say \"hi\"", "50% %PATH% %1", "'single'",    "",          "trailing\\"};
  for (const char* text : texts) {
    const auto words = splitWords("CMD " + batchWord(text), noVariables);
    ASSERT_EQ(words.size(), 2U) << text;
    EXPECT_EQ(words[1].text(), text);
    EXPECT_TRUE(words[1].isLiteral()) << text;
  }
}

TEST(BatchWord, SplitsAtBlanksOutsideQuotesAndReplacesVariables) {
  const auto lookup = [](std::string_view name) -> std::optional<std::string> {
    if (name == "1") return "first arg";
    if (name == "HOME" || name == "home") return "C:\\H";
    return std::nullopt;
  };
  const struct {
    const char* line;
    std::vector<std::string> words;
  } cases[] = {
      {"a  b\tc", {"a", "b", "c"}},
      {"run %1 x", {"run", "first arg", "x"}},
      {"cd %home%\\DATA", {"cd", "C:\\H\\DATA"}},
      {"say 100%% %UNSET%.", {"say", "100%", "."}},
      {"/TITLE=\"A B\" end", {"/TITLE=A B", "end"}},
      {"lone % sign", {"lone", "%", "sign"}},
  };
  for (const auto& [line, expected] : cases) {
    std::vector<std::string> got;
    for (const Word& word : splitWords(line, lookup)) got.push_back(word.text());
    EXPECT_EQ(got, expected) << line;
  }
}

TEST(BatchWord, AVariablesValueIsNeverSyntax) {
  const auto lookup = [](std::string_view) -> std::optional<std::string> { return "a b;c"; };
  const auto words = splitWords("echo %X%", lookup);
  ASSERT_EQ(words.size(), 2U);
  EXPECT_TRUE(words[1].isLiteral());
  EXPECT_EQ(words[1].text(), "a b;c");
}

TEST(ShellQuote, SingleQuotesSurviveAsText) {
  EXPECT_EQ(shellQuote("it's"), "'it'\\''s'");
  EXPECT_EQ(shellQuote(""), "''");
}

}  // namespace
}  // namespace tolbrix::platform
