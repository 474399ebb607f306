#include "search/engine/search_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>

#include "platform/files/drive_path.h"
#include "platform/process/batch_words.h"
#include "support/temp_folder.h"

namespace tolbrix::search {
namespace {

class SearchFile : public ::testing::Test {
 protected:
  SearchFile() { platform::Drives::instance().set(platform::Drive{'T', folder.path(), false, 0, 0}); }
  ~SearchFile() override { platform::Drives::instance().reload(); }
  testing::TempFolder folder;
};

// Code page 437: 0x82 is e-acute, 0x94 o-umlaut.
constexpr char kPersons[] =
    "#TOLBRIX# Number,Surname,Given names\r\n"
    "1,\"Jansen\",\"Jan\"\r\n"
    "2,\"Smith\",\"Jan Pieter\"\r\n"
    "3,\"Ren\x82\",\"Sm\x94rgen\"\r\n"
    "4,\"jansen jan\",\"Piet\"";  // the last line has no line end

TEST_F(SearchFile, CountsAndCollectsTheLinesThatHoldEveryTerm) {
  folder.write("SMITH.PZ1", kPersons);
  const struct {
    const char* text;
    std::size_t count;
  } cases[] = {{"JAN", 3}, {"\"JAN\"", 3}, {"\"JAN\" SMITH", 1}, {"PIET", 2}, {"", 4}, {"NOBODY", 0}};
  for (const auto& [text, count] : cases) {
    const auto terms = ZoektermenSplitsen(text);
    EXPECT_EQ(*TreffersTellen("T:\\SMITH.PZ1", Charset::Oem, terms), count) << text;
    EXPECT_EQ(RegelsZoeken("T:\\SMITH.PZ1", Charset::Oem, terms)->lines.size(), count) << text;
  }
}

TEST_F(SearchFile, ShowsTheHeaderWithoutItsMarkerAndTheLinesConvertedForTheirCodePage) {
  folder.write("SMITH.PZ1", kPersons);
  folder.write("PLAIN.ANS", "Name\n1,\"Ren\xe9\"\n");
  const auto oem = RegelsZoeken("T:\\SMITH.PZ1", Charset::Oem, ZoektermenSplitsen("REN"));
  ASSERT_TRUE(oem);
  EXPECT_EQ(oem->header, "Number,Surname,Given names");
  auto reader = HitReader::open("T:\\SMITH.PZ1", Charset::Oem);
  ASSERT_TRUE(reader && oem->lines.size() == 1);
  EXPECT_EQ(*reader->line(oem->lines[0]), "3,\"Ren\xe9\",\"Sm\xf6rgen\"");
  // Accented letters are matched in the case the file holds.
  EXPECT_EQ(*TreffersTellen("T:\\SMITH.PZ1", Charset::Oem, {{"REN\xe9", false}}), 1u);
  EXPECT_EQ(*TreffersTellen("T:\\SMITH.PZ1", Charset::Oem, {{"REN\xc9", false}}), 0u);
  const auto ansi = RegelsZoeken("T:\\PLAIN.ANS", Charset::Ansi, {});
  ASSERT_TRUE(ansi);
  EXPECT_EQ(ansi->header, "Name");
  auto plain = HitReader::open("T:\\PLAIN.ANS", Charset::Ansi);
  EXPECT_EQ(*plain->line(ansi->lines[0]), "1,\"Ren\xe9\"");
}

TEST_F(SearchFile, AMissingFileIsAnErrorAndCharsetsFollowTheirNames) {
  EXPECT_FALSE(TreffersTellen("T:\\MISSING.PZ1", Charset::Oem, {}));
  EXPECT_EQ(charsetOf("ASCII"), Charset::Oem);
  EXPECT_EQ(charsetOf(".PZ2"), Charset::Oem);
  EXPECT_EQ(charsetOf("ANSI"), Charset::Ansi);
}

TEST_F(SearchFile, LinesCutByTheReadingBlocksAreWhole) {
  std::string text = "#TOLBRIX# Number,Surname\r\n";
  const std::string name(300, 'x');
  for (int i = 1; i <= 8000; ++i)
    text += std::to_string(i) + ",\"" + name + (i % 1000 == 0 ? "JAN" : "") + "\"\r\n";
  folder.write("BIG.PZ1", text);
  const auto hits = RegelsZoeken("T:\\BIG.PZ1", Charset::Oem, {{"JAN", false}});
  ASSERT_TRUE(hits);
  ASSERT_EQ(hits->lines.size(), 8u);
  auto reader = HitReader::open("T:\\BIG.PZ1", Charset::Oem);
  EXPECT_EQ(*reader->line(hits->lines[7]), "8000,\"" + name + "JAN\"");
}

}  // namespace
}  // namespace tolbrix::search

namespace tolbrix::search {
namespace {

// grep's reading of a term: the letters a to z in either case, and for a whole word one of the
// boundaries or a line's end on either side.
std::string grepPattern(const Term& term) {
  std::string letters;
  for (const char c : term.text) {
    if (c >= 'A' && c <= 'Z') {
      letters += std::string("[") + c + static_cast<char>(c - 'A' + 'a') + "]";
    } else {
      letters += c;
    }
  }
  return term.wholeWord ? "(^|[ \"',])" + letters + "($|[ \"',])" : letters;
}

TEST_F(SearchFile, CountsWhatGrepCountsWithTheSameBoundaries) {
  const char* const names[] = {"Jan",     "Jansen", "Janssen", "jan",  "Ren\xe9",
                               "REN\xc9", "Piet",   "van Jan", "O'Jan"};
  std::string text = "#TOLBRIX# Number,Name,Place\r\n";
  unsigned seed = 7;
  for (int i = 1; i <= 3000; ++i) {
    seed = seed * 1103515245u + 12345u;
    const char* first = names[(seed >> 8) % std::size(names)];
    const char* second = names[(seed >> 16) % std::size(names)];
    text += std::to_string(i) + ",\"" + first + " " + second + "\"," + ((seed >> 4) % 3 ? "Jan" : "Zwolle") +
            "\r\n";
  }
  folder.write("MIXED.ANS", text);
  std::string body = text.substr(text.find('\n') + 1);  // grep's lines: no header, no CR
  std::erase(body, '\r');
  folder.write("body.txt", body);
  const char* const searches[] = {"jan",     "\"jan\"",   "\"JAN\" piet", "ren\xe9",
                                  "REN\xc9", "'van jan'", "\"o'jan\""};
  for (const char* search : searches) {
    const auto terms = ZoektermenSplitsen(upperAscii(search));
    std::string command = "LC_ALL=C cat " + platform::shellQuote((folder.path() / "body.txt").string());
    for (const Term& term : terms)
      command += " | LC_ALL=C grep -E -- " + platform::shellQuote(grepPattern(term));
    command += " | wc -l";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::size_t expected = 0;
    ASSERT_EQ(std::fscanf(pipe, "%zu", &expected), 1);
    ::pclose(pipe);
    EXPECT_EQ(*TreffersTellen("T:\\MIXED.ANS", Charset::Ansi, terms), expected) << search;
  }
}

// Every byte of the OEM page found by the ANSI character that it shows, and a to z by capitals;
// a box-drawing line becomes "-" or "+", so "A-B" finds "a\xc4b".
TEST_F(SearchFile, EveryOemByteIsFoundAsItIsShown) {
  std::string text = "#TOLBRIX# Code\r\n";
  for (int code = 1; code < 256; ++code)
    if (code != '\n' && code != '\r') text += "a" + std::string(1, static_cast<char>(code)) + "b\r\n";
  folder.write("BYTES.PZ1", text);
  auto reader = HitReader::open("T:\\BYTES.PZ1", Charset::Oem);
  ASSERT_TRUE(reader);
  const auto all = RegelsZoeken("T:\\BYTES.PZ1", Charset::Oem, {});
  ASSERT_TRUE(all);
  for (const LineSpan& span : all->lines) {
    const std::string shown = upperAscii(*reader->line(span));
    const auto found = RegelsZoeken("T:\\BYTES.PZ1", Charset::Oem, {{shown, false}});
    ASSERT_TRUE(found);
    ASSERT_FALSE(found->lines.empty()) << shown;
    for (const LineSpan& hit : found->lines)
      EXPECT_NE(upperAscii(*reader->line(hit)).find(shown), std::string::npos) << shown;
  }
  EXPECT_EQ(*TreffersTellen("T:\\BYTES.PZ1", Charset::Oem, {{"A-B", false}}), 3u);
}

}  // namespace
}  // namespace tolbrix::search
