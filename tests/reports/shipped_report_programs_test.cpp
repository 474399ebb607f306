// The output programs that the catalogues of the ancestor and descendant reports offer: each
// is shipped, and compiles in its language against the field names of that language.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/text/code_page.h"
#include "engine/model.h"
#include "vtx/compiler_support.h"
#include "vtx/shipped_sources.h"

namespace tolbrix::vtx {
namespace {

using testing::placeholdersOf;
using testing::shippedText;

const std::filesystem::path kData = std::filesystem::path(TOLBRIX_SOURCE_DIR) / "data";
constexpr std::string_view kLanguages[] = {"NL", "GB", "D", "F"};
constexpr std::string_view kReportCatalogues[] = {"DES-VTX.CAT", "ANC-VTX.CAT", "ANCL-VTX.CAT"};
const auto kCatalogues = [] {
  std::vector<std::pair<std::string_view, std::string_view>> all;
  for (const auto language : kLanguages)
    for (const auto catalogue : kReportCatalogues) all.emplace_back(language, catalogue);
  return all;
}();

// The programs that a language's report catalogue lists, where the installation has them: in
// the language folder, or in the folder that every language gets.
std::vector<std::filesystem::path> cataloguedPrograms(std::string_view language, std::string_view catalogue) {
  std::vector<std::filesystem::path> programs;
  std::istringstream lines(shippedText(kData / std::string(language) / std::string(catalogue)));
  for (std::string line; std::getline(lines, line);) {
    const auto comma = line.find(',');
    if (comma == std::string::npos || line.find(".VTX") == std::string::npos) continue;
    std::string file = line.substr(0, comma);
    std::replace(file.begin(), file.end(), '\\', '/');
    const std::filesystem::path own = kData / std::string(language) / file;
    programs.push_back(std::filesystem::exists(own) ? own : kData / "common" / file);
  }
  return programs;
}

TEST(ShippedReportPrograms, CompileInTheirLanguageWithItsFields) {
  for (const auto& [language, catalogue] : kCatalogues) {
    const auto programs = cataloguedPrograms(language, catalogue);
    ASSERT_FALSE(programs.empty()) << language << " " << catalogue;
    const std::string fields = shippedText(kData / std::string(language) / "OUTPUT" / "FIELDS.INC");
    for (const auto& program : programs) {
      ASSERT_TRUE(std::filesystem::exists(program)) << program;
      testing::MemorySources sources;
      sources.files[std::string(testing::kMain)] = shippedText(program);
      // The include files as they lie beside the program in the language's folder.
      for (const auto& entry : std::filesystem::directory_iterator(kData / "common" / "OUTPUT"))
        if (entry.path().extension() == ".INC")
          sources.files["C:\\P\\OUTPUT\\NL\\" + entry.path().filename().string()] = shippedText(entry.path());
      sources.files["C:\\P\\OUTPUT\\NL\\FIELDS.INC"] = fields;
      const engine::FunktieType kept = engine::FUNKTIE;
      engine::FUNKTIE = placeholdersOf(fields);
      const CompileOutcome outcome =
          compileProgram(CompileRequest{std::string(testing::kMain), std::string(language), 0}, sources);
      EXPECT_EQ(outcome.status, CompileStatus::kCompiled)
          << language << " " << program.filename() << ": " << outcome.error.message << " in line "
          << outcome.error.line;
      engine::FUNKTIE = kept;
    }
  }
}

}  // namespace
}  // namespace tolbrix::vtx
