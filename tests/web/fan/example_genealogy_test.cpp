// The fan chart of the shipped example genealogy, drawn through the engine and the chart's own
// entry: accented names, places, a marriage of cousins and the footer expression.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/io/file_numbers.h"
#include "base/io/folders.h"
#include "base/io/settings.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/text/code_page.h"
#include "engine/definition/definition_reader.h"
#include "engine/fields/display_state.h"
#include "engine/fields/field_access.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "engine/tables/table_files.h"
#include "memory_family.h"
#include "platform/files/drive_path.h"
#include "web/fan/fan_entry.h"

namespace tolbrix::web::fan {
namespace {

class ExampleGenealogy : public ChartFile {
 protected:
  ExampleGenealogy() {
    const auto shipped = tolbrix::testing::shippedTree();
    platform::Drives::instance().set(platform::Drive{'S', shipped, false, 0, 0});
    for (const char* extension : {".DEF", ".PER", ".IXP", ".REL", ".IXR", ".MEM", ".IXI", ".X11", ".X21"})
      std::filesystem::copy_file(shipped / "GB" / "DATA" / (std::string("EXAMPLE") + extension),
                                 folder.path() / (std::string("EXAMPLE") + extension));
    base::RUNPATH = "S:\\GB\\";
    base::LOCALPATH = "T:\\";
    base::SYSINFO.TAAL = "GB";
    base::ProgTekstenLaden("S:\\GB\\TQRUN.TXT", base::kIntoFirstStore);
    base::ProgTekstenLaden("S:\\GB\\TQ-PRINT.TXT", base::kIntoFirstStore | base::kAppendToStore);
    engine::CURRENT_GENEALOGY = engine::Genealogy{};
    std::string definition = "T:\\EXAMPLE.DEF";
    engine::LeesDefinitieFile(definition);
    base::PRIVACYINSTELLING = 100;
    engine::PRIVACYGRENS = engine::kPrivacyShowAll;
    EXPECT_EQ(engine::TabelOpenen("T:\\EXAMPLE", 0, 0), engine::kTablesOpen);
  }
  ~ExampleGenealogy() override {
    engine::TabelSluiten(0);
    engine::CURRENT_GENEALOGY = engine::Genealogy{};
    base::LOCALPATH = base::RUNPATH;
  }

  static RecordNumber personNamed(std::string_view givenUtf8) {
    const std::string given = base::utf8ToCp437(givenUtf8).text;
    const int table = engine::BESTAND.TABELPERSONEN;
    for (RecordNumber r = 1; r <= engine::TABEL[static_cast<std::size_t>(table)].AANTALRECORDS; ++r) {
      engine::RecordLees(table, r);
      if (engine::VeldInhoudGet(table, engine::BESTAND.VELDVOORNAAM).text.starts_with(given)) return r;
    }
    return 0;
  }

  // The chart through the entry, as the ancestor report calls it; the file goes when it broke.
  int chart(RecordNumber root, std::int32_t generations, std::int32_t options, std::string footer = {}) {
    int number = base::OpenenBestand("T:\\FAN.PDF", "O", "W", "");
    std::string paper = "A4", background;
    PDFkwartierstaat(number, paper, root, 1, 6, generations, kDefaultColourModel, options, 0, footer,
                     background);
    footer_ = footer;
    if (number != 0) base::SluitenBestand(number);
    return number;
  }
  std::string footer_;
};

TEST_F(ExampleGenealogy, ShowsTheAccentedNamesPlacesAndMarriagesOfTheAncestors) {
  const RecordNumber zoe = personNamed("Zoë");
  ASSERT_GT(zoe, 0);
  ASSERT_NE(chart(zoe, 12, 0xB7DE | kFooter, "\"Made by \" + \"us\""), 0);
  EXPECT_NE(qpdfCheck().find("No syntax or stream encoding errors"), std::string::npos) << qpdfCheck();
  const std::string shown = withoutWhiteSpace(text());
  for (const char* expected : {"ZoëAnaïsGirard", "Lyon", "Lefèvre", "Ancestorsof"})
    EXPECT_NE(shown.find(expected), std::string::npos) << expected;
  EXPECT_EQ(footer_, "Made by us");
  EXPECT_NE(shown.find("Madebyus"), std::string::npos);
}

TEST_F(ExampleGenealogy, TakesAFooterThatIsNoExpressionAsItStands) {
  EXPECT_EQ(VoettekstEvalueren("Printed for the family reunion"), "Printed for the family reunion");
}

}  // namespace
}  // namespace tolbrix::web::fan
