// The public sample files, read through all three passes: every person, every parent link and
// every couple arrive, and no file breaks a pass. The files' folder is TOLBRIX_GEDCOM_SAMPLES.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/model.h"
#include "engine/records/record_file.h"
#include "gedcom/text/gedcom_line.h"
#include "import_fixture.h"

namespace tolbrix::gedcom {
namespace {

std::optional<std::filesystem::path> samples() {
  const char* folder = std::getenv("TOLBRIX_GEDCOM_SAMPLES");
  if (folder == nullptr || *folder == '\0') return std::nullopt;
  return std::filesystem::path(folder);
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The file's persons and families as a plain reading of their level-0 and level-1 lines gives them.
struct PlainTree {
  std::vector<std::string> persons;
  struct Family {
    std::string husband, wife;
    std::vector<std::string> children;
  };
  std::vector<Family> families;
};

PlainTree readPlainly(const std::string& text) {
  PlainTree tree;
  std::string unix = text;
  std::replace(unix.begin(), unix.end(), '\r', '\n');
  std::istringstream lines(unix);
  std::string line;
  PlainTree::Family* family = nullptr;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::string level, first, second;
    words >> level >> first >> second;
    if (level == "0") {
      family = nullptr;
      if (second == "INDI") tree.persons.push_back(first);
      if (second == "FAM") family = &tree.families.emplace_back();
    } else if (level == "1" && family != nullptr) {
      if (first == "HUSB") family->husband = second;
      if (first == "WIFE") family->wife = second;
      if (first == "CHIL") family->children.push_back(second);
    }
  }
  return tree;
}

class Samples : public ImportTest {};

TEST_F(Samples, Royal92KeepsEveryPersonParentAndCouple) {
  const auto sampleFolder = samples();
  if (!sampleFolder) GTEST_SKIP() << "TOLBRIX_GEDCOM_SAMPLES is not set";
  const std::string text = readFile(*sampleFolder / "royal92.ged");
  const PlainTree tree = readPlainly(text);
  ASSERT_EQ(tree.persons.size(), 3010U);

  const auto started = std::chrono::steady_clock::now();
  const Imported imported = import(text);
  const auto took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  ASSERT_EQ(imported.load.outcome, LoadOutcome::Done);
  EXPECT_EQ(imported.load.persons, 3010);
  EXPECT_EQ(imported.load.relations, static_cast<std::int32_t>(tree.families.size()));
  std::cout << "royal92: " << took << " s for the three passes\n";

  const auto number = [&](const std::string& id) {
    const auto found = imported.header.references.find(id, RecordKind::Person);
    return found ? found->number : 0;
  };
  std::map<std::int32_t, std::pair<std::int32_t, std::int32_t>> parents;
  for (std::size_t f = 0; f < tree.families.size(); ++f) {
    const PlainTree::Family& family = tree.families[f];
    const std::int32_t relation = static_cast<std::int32_t>(f + 1);
    EXPECT_EQ(field(engine::kRelations, relation, -engine::BESTAND.VELDMAN),
              family.husband.empty() ? "" : std::to_string(number(family.husband)));
    EXPECT_EQ(field(engine::kRelations, relation, -engine::BESTAND.VELDVROUW),
              family.wife.empty() ? "" : std::to_string(number(family.wife)));
    for (const std::string& child : family.children) {
      auto& pair = parents[number(child)];
      if (!family.husband.empty()) pair.first = number(family.husband);
      if (!family.wife.empty()) pair.second = number(family.wife);
    }
  }
  for (const std::string& id : tree.persons) {
    const std::int32_t person = number(id);
    ASSERT_GT(person, 0) << id;
    engine::RecordLees(engine::kPersons, person);
    EXPECT_FALSE(engine::RecordGewist(engine::kPersons)) << id;
    const auto [father, mother] = parents[person];
    EXPECT_EQ(field(engine::kPersons, person, engine::BESTAND.VELDVADER),
              father ? std::to_string(father) : "")
        << id;
    EXPECT_EQ(field(engine::kPersons, person, engine::BESTAND.VELDMOEDER),
              mother ? std::to_string(mother) : "")
        << id;
  }
}

TEST_F(Samples, EverySampleGoesThroughThePasses) {
  const auto sampleFolder = samples();
  if (!sampleFolder) GTEST_SKIP() << "TOLBRIX_GEDCOM_SAMPLES is not set";
  for (const auto& entry : std::filesystem::directory_iterator(*sampleFolder)) {
    if (entry.path().extension() != ".ged") continue;
    const std::string text = readFile(entry.path());
    const Imported imported = import(text);
    EXPECT_EQ(imported.load.outcome, LoadOutcome::Done) << entry.path();
    const std::size_t persons = readPlainly(text).persons.size();
    EXPECT_EQ(static_cast<std::size_t>(imported.load.persons), persons) << entry.path();
  }
}

// The end of each report says what its file lost or had changed on the way in.
TEST_F(Samples, TheSummaryNamesWhatEachFileLeftOut) {
  const auto sampleFolder = samples();
  if (!sampleFolder) GTEST_SKIP() << "TOLBRIX_GEDCOM_SAMPLES is not set";
  const LoadSummary royal = import(readFile(*sampleFolder / "royal92.ged")).load.summary;
  EXPECT_EQ(royal.notTaken.at("INDI TITL"), 1398);
  EXPECT_EQ(royal.placesCut, 942);

  const LoadSummary bom = import(readFile(*sampleFolder / "utf8-bom.ged")).load.summary;
  EXPECT_EQ(bom.changedCharacters, 4);

  const LoadSummary torture = import(readFile(*sampleFolder / "torture-ansel-cr.ged")).load.summary;
  // Joseph's birth family has only a father; his adoptive family's mother does not join him.
  const auto joseph = std::find_if(torture.familiesLeftOut.begin(), torture.familiesLeftOut.end(),
                                   [](const FamilyLeftOut& f) { return f.child.id == "@PERSON1@"; });
  ASSERT_NE(joseph, torture.familiesLeftOut.end());
  EXPECT_EQ(joseph->kept, "@PARENTS@");
  EXPECT_EQ(joseph->leftOut, "@ADOPTIVE_PARENTS@");
  EXPECT_EQ(joseph->pedigree, "adopted");
  EXPECT_EQ(joseph->child.name, "Joseph Tag Torture");
  EXPECT_TRUE(torture.mixedParents.empty());
  EXPECT_GT(torture.notTaken.at("INDI SOUR"), 0);
}

}  // namespace
}  // namespace tolbrix::gedcom
