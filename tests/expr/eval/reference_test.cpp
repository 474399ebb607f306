// The examples of the user's reference of the expression language hold: each one is worked out
// for the person the reference names, in the family it draws, and gives the value it shows.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "family_fixture.h"

namespace tolbrix::expr {
namespace {

using namespace testing;

struct Example {
  std::string source, value;
  int line;
};

std::vector<std::string> cellsOf(const std::string& row) {
  std::vector<std::string> cells;
  std::stringstream stream(row.substr(1));
  for (std::string cell; std::getline(stream, cell, '|');) {
    const auto first = cell.find_first_not_of(' ');
    const auto last = cell.find_last_not_of(' ');
    cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
  }
  return cells;
}

std::string unquoted(const std::string& cell) {
  return cell.size() >= 2 && cell.front() == '`' && cell.back() == '`' ? cell.substr(1, cell.size() - 2)
                                                                       : cell;
}

// The rows of the keyword tables whose last two columns are an example and its value.
std::vector<Example> examples() {
  std::ifstream file(tolbrix::testing::sourceFolder() / "docs" / "expressions.md");
  std::vector<Example> found;
  bool inTable = false;
  int number = 0;
  for (std::string line; std::getline(file, line);) {
    ++number;
    if (!line.starts_with("|")) {
      inTable = false;
      continue;
    }
    const std::vector<std::string> cells = cellsOf(line);
    if (cells.size() >= 2 && cells[cells.size() - 2] == "example") inTable = true;
    if (!inTable || cells.size() < 2 || !cells[cells.size() - 2].starts_with("`")) continue;
    found.push_back({unquoted(cells[cells.size() - 2]), unquoted(cells.back()), number});
  }
  return found;
}

TEST_F(FamilyGenealogy, EveryExampleOfTheReferenceGivesItsValue) {
  const std::vector<Example> all = examples();
  EXPECT_GT(all.size(), 80u);
  for (const auto& [source, value, line] : all) {
    readPerson(kKees);
    readMarriage(kWillemAndJohanna);
    std::string worked;
    if (value == "true" || value == "false") {
      worked = holds(source);
    } else if (value.starts_with("\"")) {
      worked = "\"" + text(source) + "\"";
    } else {
      worked = number(source);
    }
    EXPECT_EQ(worked, value) << "line " << line << ": " << source;
  }
}

}  // namespace
}  // namespace tolbrix::expr
