#include <gtest/gtest.h>

#include <string>

#include "utils/name_case.h"
#include "utils/text_folding.h"

namespace tolbrix::utils {
namespace {

std::string byte(int code) {
  return std::string(1, static_cast<char>(code));
}

TEST(Folding, AccentedLettersBecomePlainAndTheRestUnderscores) {
  const struct {
    int code;
    std::string folded;
  } cases[] = {{'a', "a"}, {127, byte(127)}, {128, "C"}, {130, "e"},
               {164, "n"}, {165, "N"},       {166, "_"}, {255, "_"}};
  for (const auto& [code, folded] : cases) EXPECT_EQ(OEMnaarASCII(byte(code)), folded) << code;
  EXPECT_EQ(OEMnaarASCII("J\x81rgen M\x94ller").size(), std::string("Jurgen Moller").size());
  EXPECT_EQ(OEMnaarASCII("J\x81rgen M\x94ller"), "Jurgen Moller");
}

TEST(Folding, FileNamesKeepTheDriveColonOnly) {
  const struct {
    const char* text;
    const char* name;
  } cases[] = {{"C:12:30", "C:12_30"}, {"a/b", "a_b"},         {"A\\B C", "A\\B C"},
               {"x*y?z", "x_y_z"},     {"\"<a>|\"", "__a___"}, {"name:", "name:"}};
  for (const auto& [text, name] : cases) EXPECT_EQ(GeldigeBestandsnaam(text), name) << text;
}

TEST(NameCase, PrefixesStayLowerAndOtherWordsGetACapital) {
  const std::string prefixes = " VAN  DER ";
  const struct {
    const char* surname;
    const char* written;
  } cases[] = {
      {"VAN DER MOLEN", "van der Molen"},
      {"molen-van der beek", "Molen-van der Beek"},
      {"o'neill", "O'Neill"},
      {"MOLEN (BEEK)", "Molen (beek)"},
      {"de  wit", "De  Wit"},
      {"", ""},
  };
  for (const auto& [surname, written] : cases)
    EXPECT_EQ(capitalisedSurname(surname, prefixes), written) << surname;
  EXPECT_EQ(capitalisedSurname("van der molen", ""), "Van Der Molen");
}

TEST(NameCase, GivenNamesBreakAtBlanksOnly) {
  EXPECT_EQ(capitalisedGivenNames("JAN PIETER"), "Jan Pieter");
  EXPECT_EQ(capitalisedGivenNames("jan-pieter"), "Jan-pieter");
  EXPECT_EQ(capitalisedGivenNames("\x8E"
                                  "NNE"),
            "\x8E"
            "nne");
}

}  // namespace
}  // namespace tolbrix::utils
