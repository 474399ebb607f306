// The main menu's logic apart from its screen: building the columns, the availability rules,
// the index check, the name a definition is kept under, the batch lines of an outside command
// and the utilities menu's entries.
#include "main/main_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/model.h"
#include "engine/tables/file_survey.h"
#include "main/genealogy_opening.h"
#include "main/menu_information.h"
#include "main/shell.h"
#include "main/tech_info.h"
#include "main/utilities_menu.h"
#include "platform/process/batch.h"
#include "support/temp_folder.h"

namespace tolbrix::main {
namespace {

std::string codes(const MenuColumn& column) {
  std::string text;
  for (const auto& entry : column) text += (entry.code.empty() ? "-" : entry.code) + " ";
  return text;
}

TEST(MainMenuColumns, SeparatorsNeverLeadDoubleOrTrail) {
  const std::set<int> offered{2, 5, 9, 10};
  const ItemText text = [&offered](int item) -> std::optional<std::string> {
    if (!offered.contains(item)) return std::nullopt;
    return " item " + std::to_string(item);
  };
  const struct {
    const char* list;
    const char* expected;
  } cases[] = {
      {"0,0,2,0,0,5,0", "2 - 5 "},
      {"2,4,0,5,1,3,0,9,6,8,10", "2 - 5 - 9 - 10 "},  // an item not offered counts as a separator
      {"", "2 - 5 - 10 "},                            // the built-in left column
      {"3,4,0", ""},
  };
  for (const auto& [list, expected] : cases)
    EXPECT_EQ(codes(buildColumn(list, kBuiltInLeft, text)), expected) << list;
}

TEST(MainMenuColumns, AtMostFifteenEntries) {
  const ItemText text = [](int) { return std::optional<std::string>(" x"); };
  EXPECT_EQ(buildColumn("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17", "", text).size(), 15u);
}

TEST(MainMenuAvailability, FollowsTheSwitchesAndTheGenealogy) {
  MenuConditions open;
  open.fullGenealogy = open.genealogyOpen = open.personRecords = open.relationRecords = true;
  open.livingPersons = open.livingRelations = 3;
  MenuConditions readOnly = open;
  readOnly.openReadOnly = true;
  MenuConditions started = readOnly;
  started.startedReadOnly = true;
  MenuConditions keyRight = started;
  keyRight.readOnlyRights = "K";
  MenuConditions closed;
  const struct {
    const char* name;
    const MenuConditions& conditions;
    std::map<int, int> items;
  } cases[] = {
      {"open", open, {{1, 1}, {2, 2}, {5, 5}, {9, 9}, {28, 28}, {30, 0}}},
      {"read-only", readOnly, {{1, 0}, {3, 0}, {2, 12}, {4, 14}, {5, 15}, {9, 9}}},
      {"/RO", started, {{8, 0}, {9, 0}, {28, 0}, {10, 10}, {27, 27}}},
      {"/RO=K", keyRight, {{9, 9}, {28, 0}}},
      {"nothing open",
       closed,
       {{1, 0}, {2, 0}, {5, 0}, {8, 8}, {9, 9}, {10, 10}, {27, 27}, {28, 28}, {29, 29}}},
  };
  for (const auto& [name, conditions, items] : cases)
    for (const auto& [item, shown] : items)
      EXPECT_EQ(availableItem(item, conditions), shown) << name << " " << item;
}

TEST(MainMenuCursor, FindsTheItemAndMovesBetweenColumns) {
  const MenuColumn left{{" a", "9"}, {"", ""}, {" b", "10"}};
  const MenuColumn right{{" c", "27"}, {" d", "28"}};
  EXPECT_EQ(positionOf(left, right, "10"), 3);
  EXPECT_EQ(positionOf(left, right, "28"), 17);
  EXPECT_EQ(positionOf(left, right, "5"), 1);
  EXPECT_EQ(positionInOtherColumn(3, left, right), 17);  // clipped to the right column's two
  EXPECT_EQ(positionInOtherColumn(17, left, right), 3);  // past the separator at 2
  EXPECT_EQ(columnHotkeys({{" \xDBOpen", "9"},
                           {" Le\xDB"
                            "ave",
                            "10"}}),
            (std::vector<std::pair<char, int>>{{'O', 1}, {'A', 2}}));
}

TEST(IndexCheck, CountsPairsOfTheFile) {
  const struct {
    std::uint64_t length;
    bool longPointers;
    std::int64_t pairs;
  } cases[] = {{0, false, 0},   {40, false, 10}, {42, false, 10}, {46, false, 12},
               {43, false, 11}, {41, false, 10}, {80, true, 10},  {87, true, 10}};
  for (const auto& [length, longPointers, pairs] : cases)
    EXPECT_EQ(engine::indexPairsHeld(length, longPointers), pairs)
        << length << (longPointers ? " long" : " short");
}

TEST(DefinitionKeptAside, TakesTheFirstUnusedName) {
  std::set<std::string> files{"C:\\DATA\\X.DEF", "C:\\DATA\\X.D00"};
  const auto exists = [&files](const std::string& name) { return files.contains(name); };
  EXPECT_EQ(engine::unusedNameBeside("C:\\DATA\\X.DEF", exists), "C:\\DATA\\X.D01");
  for (int n = 0; n < 100; ++n)
    files.insert("C:\\DATA\\X.D" + std::string(n < 10 ? "0" : "") + std::to_string(n));
  EXPECT_EQ(engine::unusedNameBeside("C:\\DATA\\X.DEF", exists), "");
}

TEST(OutsideCommand, RecordTextReachesTheCommandAsOneLiteralWord) {
  // An operand in quotes is the entry's own text; a field name gives record text.
  const OperandEvaluator evaluate = [](std::string_view operand) -> std::optional<OperandValue> {
    if (operand.size() >= 2 && operand.front() == '"')
      return OperandValue{std::string(operand.substr(1, operand.size() - 2))};
    if (operand == "Surname") return OperandValue{"Smith & rm -rf ~ | %PATH%", true};
    return std::nullopt;
  };
  EXPECT_EQ(partLine(R"("grep -ril "+Surname+" TEXT")", evaluate),
            R"(grep -ril "Smith & rm -rf ~ | %%PATH%%" TEXT)");
  EXPECT_EQ(partLine("ls -l TEXT", evaluate), "ls -l TEXT");                // no expression: as written
  EXPECT_EQ(partLine("\"echo \"+Unknown", evaluate), "\"echo \"+Unknown");  // a field the definition lacks
  EXPECT_EQ(commandParts("a;\"b;c\";(d;e)"), (std::vector<std::string>{"a", "\"b;c\"", "(d;e)"}));
}

// The shipped "Look for this surname" looks for the surname as it is written: its dot, bracket,
// backslash or caret is no pattern.
TEST(OutsideCommand, TheShippedSurnameSearchFindsTheNameAsItIsWritten) {
  std::ifstream shipped(testing::shippedTree() / "GB" / "SHELL.CAT", std::ios::binary);
  std::string entry;
  for (std::string line; std::getline(shipped, line);)
    if (line.find("grep") != std::string::npos) entry = line;
  ASSERT_FALSE(entry.empty());
  const std::string search = commandParts(entry.substr(0, entry.rfind(','))).front();
  const testing::TempFolder folder;
  const struct {
    const char* file;
    const char* text;
  } files[] = {{"dot.txt", "St. John"}, {"any.txt", "Stx John"}, {"bracket.txt", "the [Meer] family"},
               {"plain.txt", "Meer"},   {"slash.txt", "A\\B"},   {"ab.txt", "AB"},
               {"caret.txt", "x ^Meer"}};
  for (const auto& [file, text] : files) folder.write(std::string("TEXT/") + file, text);
  const platform::PathTranslator paths{
      [root = folder.path()](std::string_view dos) -> std::optional<std::filesystem::path> {
        if (dos.size() < 2 || dos[1] != ':') return std::nullopt;
        std::string rest(dos.substr(2));
        std::replace(rest.begin(), rest.end(), '\\', '/');
        while (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
        return rest.empty() ? root : root / rest;
      },
      [root = folder.path()](const std::filesystem::path& linux) {
        std::string rest = linux.string().substr(std::min(linux.string().size(), root.string().size()));
        std::replace(rest.begin(), rest.end(), '/', '\\');
        return "C:" + (rest.empty() ? std::string("\\") : rest);
      }};
  const struct {
    const char* surname;
    const char* found;
  } cases[] = {{"St. John", "TEXT/dot.txt\n"},
               {"[Meer", "TEXT/bracket.txt\n"},
               {"A\\B", "TEXT/slash.txt\n"},
               {"^Meer", "TEXT/caret.txt\n"}};
  for (const auto& [surname, found] : cases) {
    const OperandEvaluator evaluate = [surname](std::string_view operand) -> std::optional<OperandValue> {
      if (operand.size() >= 2 && operand.front() == '"')
        return OperandValue{std::string(operand.substr(1, operand.size() - 2))};
      return OperandValue{surname, true};
    };
    std::ostringstream output, errors;
    platform::BatchSession session(platform::Environment::fromEntries({"PATH=C:\\"}, paths), paths, "C:\\",
                                   output, errors);
    (void)session.runLine(partLine(search, evaluate) + " > C:\\FOUND.TXT");
    EXPECT_EQ(folder.read("FOUND.TXT"), found) << surname << "\n" << errors.str();
  }
}

TEST(OutsideCommand, TheBatchComesBackToItsFolder) {
  const auto lines = batchLines({"df -h", ""}, "C:\\TOLBRIX\\");
  EXPECT_EQ(lines, (std::vector<std::string>{"@ECHO OFF", "SET TQ=!", "SET PATH=C:\\TOLBRIX;%PATH%", "CLS",
                                             "df -h", "", "C:", "CD \\TOLBRIX", "SET TQ="}));
}

TEST(TechInfo, NamesTheSystemWithItsBitsAndWhenKnownItsReleaseAndBuild) {
  EXPECT_EQ(systemLine({"Debian GNU/Linux", "12", "6.1.0-18-amd64", 64}),
            "Debian GNU/Linux 64-bit  release 12  build 6.1.0-18-amd64");
  EXPECT_EQ(systemLine({"Linux", "", "6.1.0", 32}), "Linux 32-bit");
}

TEST(InformationWindow, PutsTheDateAtTheEndWhenThereIsRoom) {
  EXPECT_EQ(lastChangeText(0), " 01-01-1970  00:00");
  EXPECT_EQ(modeLine("read only", " 01-01-1970  00:00", 30),
            "read only   " + std::string(" 01-01-1970  00:00"));
  EXPECT_EQ(modeLine("read only", " 01-01-1970  00:00", 20), "read only");
}

TEST(UtilitiesMenu, HidesEntriesAndKeepsSeparators) {
  const std::map<int, std::string> texts{
      {1201,
       ",,\xDB"
       "Exchange"},
      {1202, "1,TQ-PORT 2,Import"},  // hidden after "/RO"
      {1204, "16,TQGEDCOM 1 0 OUT.GED,Export"},
      {1205, "no comma"},                // adds nothing
      {1206, "0,TQ-UTILS 9,Not taken"},  // its module does not take the job
  };
  const auto textOf = [&texts](int n) { return texts.contains(n) ? texts.at(n) : std::string(); };
  const EntryCheck usable = [](const UtilityEntry& entry) {
    return !entry.command || entry.command->job != 9;
  };
  const auto entries = utilityMenu(1201, textOf, kHiddenStartedReadOnly, usable);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].subMenu, 1210);
  EXPECT_TRUE(entries[1].label.empty());  // text 1203 is a separator
  ASSERT_TRUE(entries[2].command);
  EXPECT_EQ(entries[2].command->module, "TQGEDCOM");
  EXPECT_EQ(entries[2].command->job, 1);
  EXPECT_EQ(entries[2].command->file, "OUT.GED");
  EXPECT_TRUE(
      utilityMenu(1201, textOf, kHiddenNoGenealogy | kHiddenStartedReadOnly, [](const UtilityEntry& e) {
        return !e.command;
      }).size() == 1);
  EXPECT_EQ(rememberedDigit(1201), 1);
  EXPECT_EQ(rememberedDigit(1210), 2);
  EXPECT_EQ(rememberedDigit(1300), 11);
}

TEST(UtilitiesMenu, AsksForAPersonBeforeARelation) {
  EXPECT_FALSE(askedRecord(0));
  const struct {
    std::uint16_t flags;
    int table, title;
  } cases[] = {{kChoosePerson, engine::kPersons, 210},
               {kChooseRelation, engine::kRelations, 211},
               {kChoosePerson | kChooseRelation, engine::kPersons, 210}};
  for (const auto& c : cases) {
    const auto asked = askedRecord(c.flags);
    ASSERT_TRUE(asked) << c.flags;
    EXPECT_EQ(asked->table, c.table) << c.flags;
    EXPECT_EQ(asked->title, c.title) << c.flags;
  }
}

}  // namespace
}  // namespace tolbrix::main
