#include "utils/file_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolbrix::utils {
namespace {

// Many texts of one surname's family, some of them alike but for a letter, a blank or their
// length, and the empty text, so that slots run into each other and the table grows.
std::vector<std::string> manyTexts() {
  std::vector<std::string> texts = {"", " ", "BEEK", "BEEK ", "Beek", "van der BEEK", "Hélène", "Helene"};
  for (int i = 0; i < 5000; ++i) texts.push_back("BEEK" + std::to_string(i));
  for (int i = 0; i < 5000; ++i) texts.push_back(std::string(static_cast<std::size_t>(i % 40), 'x'));
  return texts;
}

TEST(SharedTexts, GivesEachTextOneIdAndThatIdItsText) {
  SharedTexts shared;
  std::vector<std::uint32_t> ids;
  for (const std::string& text : manyTexts()) ids.push_back(shared.idOf(text));
  const std::vector<std::string> texts = manyTexts();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(shared.text(ids[i]), texts[i]) << i;
    EXPECT_EQ(shared.idOf(texts[i]), ids[i]) << texts[i];
  }
  // 8 + 5000 texts, and the 40 lengths of x (the empty one among them is the first text).
  EXPECT_EQ(shared.idOf("a text not seen before"), 8u + 5000u + 39u);
}

}  // namespace
}  // namespace tolbrix::utils
