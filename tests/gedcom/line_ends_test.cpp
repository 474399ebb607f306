#include "gedcom/text/line_ends.h"

#include <gtest/gtest.h>

namespace tolbrix::gedcom {
namespace {

std::string converted(LineEnds mode, std::string_view input, std::size_t piece) {
  LineEndConverter converter(mode);
  std::string out;
  for (std::size_t at = 0; at < input.size(); at += piece) converter.feed(input.substr(at, piece), out);
  converter.finish(out);
  return out;
}

TEST(LineEnds, ProbeTellsTheKindOfLineEnd) {
  const struct {
    std::string start;
    LineEnds mode;
  } cases[] = {
      {"0 HEAD\r\n1 SOUR X\r\n", LineEnds::CrLf},
      {"0 HEAD\n1 SOUR X\n", LineEnds::Lf},
      {"0 HEAD\r1 SOUR X\r", LineEnds::Cr},
      {"0 HEAD\n\r1 SOUR X\n\r", LineEnds::Lf},
      {"0 HEAD\n1 A\r2 B", LineEnds::Lf},
      {"0 HEAD\r\n\r\n1 SOUR X\r\n", LineEnds::CrLf},  // an empty line is no bare CR
      {"", LineEnds::CrLf},
      {"\n0 HEAD", LineEnds::CrLf},                     // byte 1 is not looked at
      {std::string(1023, 'x') + "\n", LineEnds::CrLf},  // nor byte 1024
      {std::string(1200, 'x') + "\n", LineEnds::CrLf},  // nor anything beyond
      {"0 HEAD\r", LineEnds::Cr},
  };
  for (const auto& [start, mode] : cases) EXPECT_EQ(probeLineEnds(start), mode) << start;
}

TEST(LineEnds, ConvertsEveryPairHoweverThePiecesFall) {
  const struct {
    LineEnds mode;
    const char* input;
    const char* output;
  } cases[] = {
      {LineEnds::Lf, "0 HEAD\n1 SOUR X\n", "0 HEAD\r\n1 SOUR X\r\n"},
      {LineEnds::Lf, "a\n\rb\n\r", "a\r\nb\r\n"},
      {LineEnds::Lf, "a\nb\rc\r\n", "a\r\nb\rc\r\n"},  // bare CRs stay in LF mode
      {LineEnds::Lf, "a\n\r\nb", "a\r\n\r\nb"},
      {LineEnds::Cr, "a\rb\r", "a\r\nb\r\n"},
      {LineEnds::Cr, "a\r\rb", "a\r\n\r\nb"},  // two CRs are an empty line
      {LineEnds::Cr, "a\n\rb", "a\r\nb"},
      {LineEnds::Cr, "a\r\n\r\nb\rc", "a\r\n\r\nb\r\nc"},  // a closed pair stays closed
      {LineEnds::Cr, "\n\r", "\r\n"},
  };
  for (const auto& [mode, input, output] : cases)
    for (const std::size_t piece : {1u, 2u, 3u, 4096u})
      EXPECT_EQ(converted(mode, input, piece), output) << input << piece;
}

TEST(LineEnds, RefusesWhatHoldsNoGedcomLines) {
  const struct {
    std::string start;
    std::optional<UnreadableInput> problem;
  } cases[] = {
      {"0 HEAD\r\n1 CHAR ANSEL\r\n", std::nullopt},
      {"\xEF\xBB\xBF"
       "0 HEAD\n",
       std::nullopt},
      {"\r\n  \r\n0 HEAD\n", std::nullopt},
      {"", UnreadableInput::Empty},
      {" \r\n\r\n", UnreadableInput::Empty},
      {std::string("\xFF\xFE"
                   "0\0 \0H\0",
                   8),
       UnreadableInput::Utf16},
      {std::string("0\0 \0H\0E\0A\0D\0", 12), UnreadableInput::Utf16},
      {std::string("PK\x03\x04\x14\0\0\0\x08\0", 10), UnreadableInput::Binary},
      {"Dear reader,\nthis is a letter.", UnreadableInput::NotLines},
  };
  for (const auto& [start, problem] : cases) EXPECT_EQ(checkGedcomStart(start), problem) << start;
}

}  // namespace
}  // namespace tolbrix::gedcom
