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
