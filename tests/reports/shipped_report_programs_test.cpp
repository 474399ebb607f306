// The output programs shipped for the ancestor and descendant reports: each language's programs
// compile and name only fields of that language's standard definition.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "base/text/code_page.h"
#include "engine/model.h"
#include "vtx/compiler_support.h"
#include "vtx/shipped_sources.h"

namespace tolbrix::vtx {
namespace {

using testing::placeholdersOf;
using testing::shippedText;
using testing::standardFields;

const std::filesystem::path kData = std::filesystem::path(TOLBRIX_SOURCE_DIR) / "data";
constexpr std::string_view kLanguages[] = {"NL", "GB", "D", "F"};
constexpr std::string_view kReportCatalogues[] = {"DES-VTX.CAT", "ANC-VTX.CAT", "ANCL-VTX.CAT"};
const auto kCatalogues = [] {
  std::vector<std::pair<std::string_view, std::string_view>> all;
  for (const auto language : kLanguages)
    for (const auto catalogue : kReportCatalogues) all.emplace_back(language, catalogue);
  return all;
}();

// The programs that a language's descendant catalogue lists.
std::vector<std::filesystem::path> cataloguedPrograms(std::string_view language, std::string_view catalogue) {
  std::vector<std::filesystem::path> programs;
  std::istringstream lines(shippedText(kData / std::string(language) / std::string(catalogue)));
  for (std::string line; std::getline(lines, line);) {
    const auto comma = line.find(',');
    if (comma == std::string::npos || line.find(".VTX") == std::string::npos) continue;
    std::string file = line.substr(0, comma);
    std::replace(file.begin(), file.end(), '\\', '/');
    programs.push_back(kData / std::string(language) / file);
  }
  return programs;
}

TEST(ShippedReportPrograms, CompileInTheirLanguageWithItsFields) {
  for (const auto& [language, catalogue] : kCatalogues) {
    const auto programs = cataloguedPrograms(language, catalogue);
    ASSERT_FALSE(programs.empty()) << language << " " << catalogue;
    const std::set<std::string> fields = standardFields(kData, language);
    for (const auto& program : programs) {
      testing::MemorySources sources;
      const std::string text = shippedText(program);
      const engine::FunktieType kept = engine::FUNKTIE;
      engine::FUNKTIE = placeholdersOf(text);
      sources.files[std::string(testing::kMain)] = text;
      // The include files that every language folder gets, beside the program.
      for (const char* include : {"ONELINE.INC"})
        sources.files["C:\\P\\OUTPUT\\NL\\" + std::string(include)] =
            shippedText(kData / "common" / "OUTPUT" / include);
      const CompileOutcome outcome =
          compileProgram(CompileRequest{std::string(testing::kMain), std::string(language), 0}, sources);
      EXPECT_EQ(outcome.status, CompileStatus::kCompiled)
          << language << " " << program.filename() << ": " << outcome.error.message << " in line "
          << outcome.error.line;
      engine::FUNKTIE = kept;
      std::istringstream lines(text);
      for (std::string line; std::getline(lines, line);)
        if (line.rfind("CONST #F", 0) == 0) {
          EXPECT_TRUE(fields.contains(line.substr(line.find("= ") + 2))) << line;
        }
    }
  }
}

}  // namespace
}  // namespace tolbrix::vtx
