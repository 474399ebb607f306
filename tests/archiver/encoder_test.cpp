#include "archiver/lha/encoder.h"

#include <gtest/gtest.h>

#include <random>
#include <span>
#include <string>

#include "archiver/lha/crc16.h"

namespace tolbrix::archiver {
namespace {

struct Packed {
  std::size_t size = 0;
  std::uint16_t crc = 0;
};

// Packs the text, handing it over in pieces of an odd size as a file read does.
Packed packed(const std::string& text) {
  std::size_t at = 0;
  Packed result;
  const auto input = [&](char* into, std::size_t room) {
    const std::size_t count = std::min({room, std::size_t{4093}, text.size() - at});
    text.copy(into, count, at);
    at += count;
    return count;
  };
  const auto output = [&](std::string_view bytes) {
    result.size += bytes.size();
    result.crc = updateArcCrc(result.crc, bytes);
    return true;
  };
  EXPECT_EQ(encodeLh5(input, output), PackResult::Done);
  return result;
}

// Records padded with blanks as a genealogy's files hold them, with names and numbers that
// repeat near and far.
std::string records(int count) {
  std::mt19937 random(7);
  const char* names[] = {"Jansen", "de Vries", "Bakker", "Visser", "Smit", "Meijer", "van den Berg"};
  std::string text;
  for (int n = 1; n <= count; ++n) {
    std::string record = std::to_string(n) + names[random() % 7] + std::to_string(1700 + random() % 300);
    record.resize(64 + random() % 3, ' ');
    text += record;
  }
  return text;
}

std::string noise(std::size_t length) {
  std::mt19937 random(3);
  std::string text(length, '\0');
  for (char& c : text) c = static_cast<char>(random());
  return text;
}

struct PackCase {
  const char* what;
  std::string text;
  Packed expected;
};

void expectPackedAsBefore(std::span<const PackCase> cases) {
  for (const auto& [what, text, expected] : cases) {
    const Packed got = packed(text);
    EXPECT_EQ(got.size, expected.size) << what;
    EXPECT_EQ(got.crc, expected.crc) << what;
  }
}

// The packed bytes of fixed inputs, by their length and CRC, as this encoder has always written
// them: a faster match search or bit writer must find the same matches and the same bits.
TEST(Lh5Encoder, PacksEveryInputToTheSameBytesAsBefore) {
  const PackCase cases[] = {
      {"records", records(20000), {126357, 10357}},
      {"noise", noise(100000), {100332, 51713}},
      {"one byte", std::string(300000, 'x'), {159, 53449}},
      {"nothing", std::string(), {0, 0}},
  };
  expectPackedAsBefore(cases);
}

// Inputs of many megabytes are parsed in pieces side by side; the pieces must join into the
// parse of the whole, also where a run of one byte hides the seams.
TEST(Lh5Encoder, PacksLongInputsToTheSameBytesAsBefore) {
  const PackCase cases[] = {
      {"records", records(200000), {1270699, 53652}},
      {"one byte", std::string(9000000, 'x'), {2372, 9245}},
      {"records between runs",
       records(30000) + std::string(5000000, '\0') + records(40000) + std::string(3000000, ' ') +
           records(1000),
       {456905, 30846}},
  };
  expectPackedAsBefore(cases);
}

// The check value of CRC-16/ARC, and any text taken whole or in pieces of every length.
TEST(ArcCrc, GivesTheSameCheckWholeOrInPieces) {
  EXPECT_EQ(updateArcCrc(0, "123456789"), 0xBB3D);
  const std::string text = noise(1000);
  const std::uint16_t whole = updateArcCrc(0, text);
  for (std::size_t piece = 1; piece <= 17; ++piece) {
    std::uint16_t crc = 0;
    for (std::size_t at = 0; at < text.size(); at += piece)
      crc = updateArcCrc(crc, std::string_view(text).substr(at, piece));
    EXPECT_EQ(crc, whole) << piece;
  }
}

}  // namespace
}  // namespace tolbrix::archiver
