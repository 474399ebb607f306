// drivergen SOURCE TARGET: writes an output driver from its source. The source is the driver
// itself in ASCII, one definition line a line, except the lines "@translate TABLE", which
// become the code-20 lines of that table, so that no escape is ever written by hand. The
// target is written with CR LF, as every driver is stored.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "base/text/code_page.h"

namespace {

using tolbrix::base::cp437ToUnicode;

struct Entry {
  unsigned char from;
  std::string to;
};
using Table = std::vector<Entry>;

// The character 250 is left out of every table: the default entry, which comes first and so
// always wins, turns it into ".".
constexpr unsigned char kDefaultEntry = 250;

template <typename Replace>
Table upperHalf(Replace replace) {
  Table table;
  for (int c = 128; c < 256; ++c)
    if (c != kDefaultEntry)
      table.push_back({static_cast<unsigned char>(c), replace(static_cast<unsigned char>(c))});
  return table;
}

Table fixed(std::initializer_list<Entry> entries) {
  return Table(entries);
}

// The WordPerfect 5 character of each upper-half character from 128 on: its character set and
// its number in that set. 255, the non-breaking blank, is WordPerfect's hard space instead.
struct WordPerfectCharacter {
  unsigned char set, number;
};
constexpr WordPerfectCharacter kWordPerfect5[128] = {
    {1, 38}, {1, 71}, {1, 41}, {1, 29}, {1, 31}, {1, 33}, {1, 35}, {1, 39}, {1, 43}, {1, 45}, {1, 47},
    {1, 53}, {1, 51}, {1, 55}, {1, 30}, {1, 34}, {1, 40}, {1, 37}, {1, 36}, {1, 61}, {1, 63}, {1, 65},
    {1, 69}, {1, 73}, {1, 75}, {1, 62}, {1, 70}, {4, 19}, {4, 11}, {4, 12}, {4, 13}, {4, 14}, {1, 27},
    {1, 49}, {1, 59}, {1, 67}, {1, 57}, {1, 56}, {4, 15}, {4, 16}, {4, 8},  {5, 16}, {6, 20}, {4, 17},
    {4, 18}, {4, 7},  {4, 9},  {4, 10}, {3, 0},  {3, 1},  {3, 2},  {3, 9},  {3, 16}, {3, 40}, {3, 44},
    {3, 35}, {3, 31}, {3, 27}, {3, 20}, {3, 22}, {3, 23}, {3, 36}, {3, 32}, {3, 11}, {3, 13}, {3, 17},
    {3, 15}, {3, 14}, {3, 8},  {3, 18}, {3, 38}, {3, 42}, {3, 24}, {3, 21}, {3, 28}, {3, 26}, {3, 25},
    {3, 19}, {3, 29}, {3, 45}, {3, 41}, {3, 43}, {3, 39}, {3, 37}, {3, 33}, {3, 30}, {3, 34}, {3, 46},
    {3, 47}, {3, 12}, {3, 10}, {3, 3},  {3, 7},  {3, 4},  {3, 6},  {3, 5},  {8, 1},  {1, 23}, {8, 6},
    {8, 33}, {8, 36}, {8, 37}, {6, 37}, {8, 41}, {8, 44}, {8, 16}, {8, 50}, {8, 9},  {6, 19}, {8, 67},
    {8, 11}, {6, 16}, {6, 14}, {6, 1},  {6, 3},  {6, 2},  {7, 0},  {7, 1},  {6, 8},  {6, 13}, {1, 14},
    {6, 34}, {1, 1},  {5, 14}, {4, 21}, {4, 20}, {4, 2},  {0, 0},
};
constexpr unsigned char kWordPerfect5HardSpace = 0xA0;

// The WordPerfect 4.2 extended character of each upper-half character from 128 on, 0 where that
// set has none.
constexpr unsigned char kWordPerfect42[128] = {
    130, 159, 142, 137, 138, 136, 140, 141, 144, 145, 143, 149, 148, 147, 128, 129, 131, 190, 174,
    153, 154, 152, 158, 157, 216, 133, 134, 162, 163, 180, 0,   196, 135, 146, 151, 156, 150, 132,
    187, 188, 192, 0,   194, 0,   0,   193, 199, 200, 0,   0,   0,   0,   0,   0,   0,   0,   0,
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,
    0,   0,   167, 0,   185, 0,   0,   181, 0,   0,   0,   189, 0,   176, 0,   0,   0,   0,   177,
    179, 178, 0,   0,   214, 197, 161, 0,   225, 195, 0,   0,   0,   202,
};

// What stands for a character that WordPerfect 4.2 cannot show: the lines and corners of boxes
// become -, | and +, shades and blocks #, a few signs their spelled-out form.
std::string plainStandIn(unsigned char c) {
  switch (c) {
    case 171:
      return "1/2";
    case 172:
      return "1/4";
    case 253:
      return "2";
    case 179:
    case 186:
      return "|";
    case 196:
    case 205:
      return "-";
    default:
      break;
  }
  if ((c >= 176 && c <= 178) || (c >= 219 && c <= 223) || c == 254) return "#";
  if (c >= 180 && c <= 218) return "+";
  return "?";
}

std::string wordPerfect5(unsigned char c) {
  const WordPerfectCharacter wp = kWordPerfect5[c - 128];
  if (wp.set == 0) return std::string(1, static_cast<char>(kWordPerfect5HardSpace));
  return {'\xC0', static_cast<char>(wp.number), static_cast<char>(wp.set), '\xC0'};
}

std::string wordPerfect42(unsigned char c) {
  const unsigned char extended = kWordPerfect42[c - 128];
  if (extended == 0) return plainStandIn(c);
  return {'\xE1', static_cast<char>(extended), '\xE1'};
}

// The tables by name; each is complete for what its document type must escape.
bool tableNamed(std::string_view name, Table& table) {
  if (name == "markup")
    table = fixed({{'<', "&lt;"}, {'>', "&gt;"}, {'&', "&amp;"}, {'"', "&quot;"}});
  else if (name == "references")
    table = upperHalf([](unsigned char c) { return "&#" + std::to_string(cp437ToUnicode(c)) + ";"; });
  else if (name == "utf-8")
    table = upperHalf(
        [](unsigned char c) { return tolbrix::base::cp437ToUtf8(std::string(1, static_cast<char>(c))); });
  else if (name == "rtf-specials")
    table = fixed({{'\\', "\\\\"}, {'{', "\\{"}, {'}', "\\}"}});
  else if (name == "rtf-unicode")
    table = upperHalf([](unsigned char c) { return "\\u" + std::to_string(cp437ToUnicode(c)) + "?"; });
  else if (name == "tex-specials")
    table = fixed({{'\\', "\\textbackslash{}"},
                   {'{', "\\{"},
                   {'}', "\\}"},
                   {'#', "\\#"},
                   {'$', "\\$"},
                   {'%', "\\%"},
                   {'&', "\\&"},
                   {'_', "\\_"},
                   {'^', "\\textasciicircum{}"},
                   {'~', "\\textasciitilde{}"},
                   {' ', "~"}});
  else if (name == "wordperfect-5")
    table = upperHalf(wordPerfect5);
  else if (name == "wordperfect-42")
    table = upperHalf(wordPerfect42);
  else if (name == "ventura-brackets")
    table = fixed({{'<', "<<"}, {'>', ">>"}});
  else if (name == "ventura-codes")
    table = upperHalf([](unsigned char c) { return "<" + std::to_string(c) + ">"; });
  else
    return false;
  return true;
}

// A value as the driver reader decodes it back: every byte that could be read otherwise (a
// bracket, a blank that trimming would drop, a comma in the first part, any control or upper
// byte) is written as its tag.
std::string tagged(std::string_view bytes, bool first) {
  std::string out;
  for (const char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    const bool plain = c > ' ' && c < 127 && c != '<' && c != '>' && !(first && c == ',');
    out += plain ? std::string(1, ch) : "<" + std::to_string(c) + ">";
  }
  return out;
}

bool expand(std::istream& source, std::ostream& target, std::string& error) {
  std::string line;
  for (int number = 1; std::getline(source, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    constexpr std::string_view kDirective = "@translate ";
    if (!line.starts_with(kDirective)) {
      target << line << "\r\n";
      continue;
    }
    Table table;
    const std::string name = line.substr(kDirective.size());
    if (!tableNamed(name, table)) {
      error = "line " + std::to_string(number) + ": no table named " + name;
      return false;
    }
    for (const Entry& entry : table)
      target << "20 : " << tagged(std::string(1, static_cast<char>(entry.from)), true) << ','
             << tagged(entry.to, false) << "\r\n";
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: drivergen SOURCE TARGET\n";
    return 2;
  }
  std::ifstream source(argv[1], std::ios::binary);
  if (!source) {
    std::cerr << "drivergen: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::ostringstream text;
  std::string error;
  if (!expand(source, text, error)) {
    std::cerr << argv[1] << ": " << error << "\n";
    return 1;
  }
  const std::string temporary = std::string(argv[2]) + ".new";
  {
    std::ofstream target(temporary, std::ios::binary);
    target << text.str();
    if (!target.flush()) {
      std::cerr << "drivergen: cannot write " << temporary << "\n";
      return 1;
    }
  }
  if (std::rename(temporary.c_str(), argv[2]) != 0) {
    std::cerr << "drivergen: cannot replace " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
