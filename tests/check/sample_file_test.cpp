// The check over a real family tree: royal92.ged, imported as a user would import it. Its
// report is written beside the test's genealogy (and, with TOLBRIX_CHECK_REPORT set, copied
// there for reading).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "base/io/folders.h"
#include "base/io/settings.h"
#include "base/io/texts.h"
#include "base/ui/messages.h"
#include "check/check_run.h"
#include "check/genealogy_facts.h"
#include "engine/fields/display_state.h"
#include "engine/model.h"
#include "engine/sortindex/sort_index.h"
#include "import_fixture.h"

namespace tolbrix::check {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class SampleFile : public gedcom::ImportTest {};

TEST_F(SampleFile, Royal92GivesRealFindings) {
  const char* samples = std::getenv("TOLBRIX_GEDCOM_SAMPLES");
  if (samples == nullptr || *samples == '\0') GTEST_SKIP() << "TOLBRIX_GEDCOM_SAMPLES is not set";
  const gedcom::Imported imported = import(readFile(fs::path(samples) / "royal92.ged"));
  ASSERT_EQ(imported.load.outcome, gedcom::LoadOutcome::Done);

  // As the main menu lists them after an import: every record in record order.
  engine::SortIndexOpenen(engine::kPersons, 0);
  engine::SortIndexOpenen(engine::kRelations, 0);
  base::ProgTekstenLaden("S:\\GB\\TQ-CHECK.TXT", base::kIntoSecondStore);
  base::VOORTGANGLOG = "T:\\TREE.CHK";
  base::VOORTGANGTELLER = 0;
  const engine::ScopedDisplayOptions surnameFirst(engine::kSurnameBeforePrefix);
  const CheckSettings settings = currentSettings(0xFFF);
  const GenealogyFacts facts(settings);
  ASSERT_EQ(ControleerPersonen(facts, settings, 20), RunEnd::Done);
  ASSERT_EQ(ControleerHuwelijken(facts, settings, 20), RunEnd::Done);
  base::VoortgangVenster({}, base::kProgressCloseLog);

  const std::string report = folder.read("TREE.CHK");
  if (const char* copy = std::getenv("TOLBRIX_CHECK_REPORT")) std::ofstream(copy, std::ios::binary) << report;
  // Counted by their words: every kind that the file gives, and a few that it must.
  std::map<std::string, int> kinds;
  std::istringstream lines(report);
  for (std::string line; std::getline(lines, line);) {
    const auto words = line.find_first_not_of(" 0123456789");
    if (words != std::string::npos) ++kinds[line.substr(words, 24)];
  }
  EXPECT_GT(kinds["Has no parents\r"], 900);
  EXPECT_GT(kinds["May be the same person a"], 1000) << "the file has many persons of one name without dates";
  EXPECT_EQ(kinds["The date in DivorceDate "], 74)
      << "a divorce without a date is incomplete, yet of a known form";
  EXPECT_EQ(report.find("has a form that the check does not know"), std::string::npos);
  // Child marriages and births soon after a wedding are real in this file, but rare: a missing
  // limit would report every one of its thousands of marriages and births.
  EXPECT_NE(
      report.find("  1229  Civil marriage (24-01-1328) is too soon after his birth or baptism (13-11-1312)"),
      std::string::npos);
  std::size_t ageFindings = 0;
  std::istringstream again(report);
  for (std::string line; std::getline(again, line);)
    for (const char* words : {" is too ", " nine months "})
      if (line.find(words) != std::string::npos) ++ageFindings;
  EXPECT_GT(ageFindings, 20U);
  EXPECT_LT(ageFindings, 100U);
}

}  // namespace
}  // namespace tolbrix::check
