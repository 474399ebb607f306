// Reading and writing genealogy definitions: every shipped definition comes back from the writer
// as it went in, and so does every shipped list and block chart from its editor, the writer's lines have
// their fixed forms, and a definition's stamp changes with any edit and only then.
#include "config/definition_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>

#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/io/whole_file.h"
#include "config/definition_writer.h"
#include "config/lists/list_layout.h"
#include "config/text_checksum.h"
#include "engine/definition/definition_reader.h"
#include "engine/model.h"
#include "platform/files/drive_path.h"
#include "platform/files/folder.h"
#include "reports/charts/chart_definition.h"
#include "support/temp_folder.h"

namespace tolbrix::config {
namespace {

std::string roleText(int role) {
  return base::ProgTekst(kRoleTextBase + role);
}

class WrittenDefinitions : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    const auto tree = testing::shippedTree();
    platform::Drives::instance().set(platform::Drive{'T', tree, false, 0, 0});
    platform::Drives::instance().set(platform::Drive{'W', work_.path(), false, 0, 0});
    std::filesystem::current_path(tree);
  }
  void TearDown() override { std::filesystem::current_path(previous_); }

  void useLanguage(const std::string& language) {
    base::RUNPATH = base::CATPATH = "T:\\" + language + "\\";
    base::TEMPPATH = "W:\\";
    base::ProgTekstenLaden(base::RUNPATH + "TQRUN.TXT", base::kIntoFirstStore);
    base::loadModuleTexts("TQ-CONF");
  }

  // Reads a definition as the definition manager does; "" when the reader refused it.
  static std::string readForEditing(std::string path) {
    engine::TAGREEKS.clear();
    engine::LeesDefinitieFile(path);
    if (path.empty()) return {};
    (void)prepareForEditing();
    return definitionText(roleText);
  }

  testing::TempFolder work_;
  std::filesystem::path previous_;
};

TEST_F(WrittenDefinitions, SurviveReadingAndWriting) {
  for (const std::string language : {"NL", "GB", "D", "F"}) {
    useLanguage(language);
    for (const std::string name : {"STANDARD", "BASIC"}) {
      const std::string written = readForEditing("T:\\" + language + "\\" + name + ".DEF");
      ASSERT_FALSE(written.empty()) << language << " " << name;
      const DefinitionStamp first = DefStempelBerekenen();
      ASSERT_TRUE(DefBestandSchrijven("W:\\" + name + ".DEF", roleText)) << language << " " << name;
      EXPECT_EQ(readForEditing("W:\\" + name + ".DEF"), written) << language << " " << name;
      EXPECT_EQ(DefStempelBerekenen(), first) << language << " " << name;
      EXPECT_NE(written.find("FIELD_SURNAME="), std::string::npos) << language << " " << name;
      (void)platform::removeFile("W:\\" + name + ".DEF");
    }
  }
}

// Every list and block chart that a language ships, as its catalogue names it: the editor's codec
// reads it without a fault and writes what it reads back the same, byte for byte.
struct ShippedLayouts {
  const char* catalogue;
  int table;  // the list's table; 0 for a block chart
};
constexpr ShippedLayouts kShippedLayouts[] = {
    {"TQ-LST-1.CAT", 1}, {"TQ-LST-2.CAT", 2}, {"ANC-BLK.CAT", 0}, {"DES-BLK.CAT", 0}};

std::vector<std::string> cataloguedFiles(const std::filesystem::path& catalogue) {
  std::ifstream in(catalogue, std::ios::binary);
  std::vector<std::string> files;
  for (std::string line; std::getline(in, line);) {
    const std::string file = line.substr(0, line.find(','));
    if (file.ends_with(".LST") || file.ends_with(".BLK")) files.push_back(file);
  }
  return files;
}

// What the list or chart editor gives back for a definition when nothing is edited.
std::string edited(int table, const std::string& text) {
  if (table != 0) return output::formatListDefinition(ListLayout(output::parseListDefinition(text)).result());
  return reports::DefinitieRecord(reports::parseDefinition(text).schema);
}

TEST_F(WrittenDefinitions, EveryShippedListAndChartSurvivesReadingAndWriting) {
  const auto tree = testing::shippedTree();
  for (const std::string language : {"NL", "GB", "D", "F"}) {
    useLanguage(language);
    ASSERT_FALSE(readForEditing("T:\\" + language + "\\STANDARD.DEF").empty());
    std::set<std::string> named;
    for (const auto& [catalogue, table] : kShippedLayouts) {
      const std::vector<std::string> files = cataloguedFiles(tree / language / catalogue);
      EXPECT_FALSE(files.empty()) << language << " " << catalogue;
      for (const std::string& file : files) {
        named.insert(file);
        const std::string where = language + " " + file;
        const std::optional<std::string> shipped = base::readWholeFile("T:\\" + language + "\\" + file);
        ASSERT_TRUE(shipped && !shipped->empty()) << where;
        const std::string written = edited(table, *shipped);
        ASSERT_FALSE(written.empty()) << where;
        ASSERT_TRUE(platform::replaceWhole("W:\\EDITED", written).ok()) << where;
        const std::optional<std::string> reread = base::readWholeFile("W:\\EDITED");
        ASSERT_TRUE(reread) << where;
        EXPECT_EQ(*reread, written) << where;
        EXPECT_EQ(edited(table, *reread), written) << where;
        if (table != 0) {
          EXPECT_EQ(output::parseListDefinition(*shipped).table, table) << where;
        } else {
          const reports::ParsedDefinition parsed = reports::parseDefinition(*shipped);
          EXPECT_EQ(parsed.fault, reports::DefinitionFault::None) << where;
          EXPECT_EQ(parsed.missingFields, "") << where;
        }
      }
    }
    // Each list and chart among a language's own files is one of those catalogued.
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(TOLBRIX_SOURCE_DIR) / "data" / language)) {
      const std::string name = entry.path().filename().string();
      if (name.ends_with(".LST") || name.ends_with(".BLK")) {
        EXPECT_TRUE(named.contains(name)) << language << " " << name << " is in no catalogue";
      }
    }
  }
}

TEST_F(WrittenDefinitions, AnEditChangesTheStamp) {
  useLanguage("GB");
  ASSERT_FALSE(readForEditing("T:\\GB\\STANDARD.DEF").empty());
  const DefinitionStamp read = DefStempelBerekenen();
  const auto changed = [&read](auto edit) {
    edit();
    const bool differs = !(DefStempelBerekenen() == read);
    return differs;
  };
  auto& fields = engine::layoutOf(engine::kPersons).fields;
  const std::string name = fields[1].VELDNAAM;
  EXPECT_TRUE(changed([&] { engine::TABEL[1].NAAM1 = "Individual"; }));
  engine::TABEL[1].NAAM1 = "Person";
  EXPECT_TRUE(changed([&] { ++fields[2].SCHERMKOLOM; }));
  --fields[2].SCHERMKOLOM;
  EXPECT_TRUE(changed([&] { engine::FUNKTIE.LEEFTIJD = "[YEARS]"; }));
  engine::FUNKTIE.LEEFTIJD = "[AGE]";
  EXPECT_TRUE(changed([&] { engine::BESTAND.KARAKTERWAAR = 'T'; }));
  engine::BESTAND.KARAKTERWAAR = 'Y';
  EXPECT_FALSE(changed([] {}));
}

TEST_F(WrittenDefinitions, ADefinitionThatCannotBeWrittenLeavesNoEntryAndKeepsTheEdits) {
  useLanguage("GB");
  ASSERT_FALSE(readForEditing("T:\\GB\\STANDARD.DEF").empty());
  base::CATPATH = "W:\\";
  std::ifstream shipped(testing::shippedTree() / "GB" / "DEFFILES.CAT", std::ios::binary);
  const std::string catalogue{std::istreambuf_iterator<char>(shipped), std::istreambuf_iterator<char>()};
  ASSERT_FALSE(catalogue.empty());
  work_.write("DEFFILES.CAT", catalogue + "W:\\MISSING\\NEW.DEF,New definition\r\n");
  engine::TABEL[1].NAAM1 = "Individual";

  EXPECT_FALSE(saveNewDefinition("W:\\MISSING\\NEW.DEF"));
  EXPECT_EQ(work_.read("DEFFILES.CAT"), catalogue);
  EXPECT_EQ(engine::TABEL[1].NAAM1, "Individual");

  ASSERT_TRUE(saveNewDefinition("W:\\NEW.DEF"));
  EXPECT_NE(work_.read("NEW.DEF").find("name1=Individual\r\n"), std::string::npos);
}

TEST(DefinitionWriter, WritesNumbersInTheirFixedForms) {
  const struct {
    int n;
    const char* value;
    const char* line;
  } cases[] = {{5, " 5", "05"}, {45, "45", "45"}, {120, "120", "120"}, {0, " 0", "00"}};
  for (const auto& [n, value, line] : cases) {
    EXPECT_EQ(TweeCijfers(n), value) << n;
    EXPECT_EQ(lineNumber(n), line) << n;
  }
}

TEST(DefinitionWriter, WritesEachChainMemberWithItsHeadAndALoneReplacementOnce) {
  engine::CURRENT_GENEALOGY = engine::Genealogy{};
  auto& bestand = engine::BESTAND;
  bestand.AANTALTABELLEN = 1;
  bestand.TABELPERSONEN = 1;
  bestand.DEFVERSIE = engine::kIniDefinition;
  auto& layout = engine::layoutOf(1);
  layout.screenLineCount = 1;
  layout.screenLines[1] = "Name:";
  layout.screenHotkeys[1] = std::string(1, '\x01');
  const char* names[] = {"A", "B", "C", "D", "E", "F", "G", "H"};
  for (int i = 1; i <= 8; ++i) {
    auto& field = layout.fields[static_cast<std::size_t>(i)];
    field.VELDNAAM = names[i - 1];
    field.VELDTYPE = engine::kText;
    field.SCHERMREGEL = 1;
    field.SCHERMKOLOM = 5 * i;
    field.SCHERMBREEDTE = 2;
  }
  layout.fieldCount = 8;
  layout.fields[1].VERVANGVELD = 2;  // A by B heads C (by D) and E (by F)
  layout.fields[3].VELDTYPE = engine::kInteger16;
  layout.fields[3].SCHERMBREEDTE = 8;
  layout.fields[3].VERVANGVELD = 4;
  layout.fields[3].VERVANGKETEN = 1;
  layout.fields[5].VERVANGVELD = 6;
  layout.fields[5].VERVANGKETEN = 1;
  layout.fields[7].VERVANGVELD = 8;  // G by H alone
  const std::string text = definitionText([](int) { return std::string(); });
  EXPECT_NE(text.find("t01=\xDBName:"), std::string::npos);
  EXPECT_NE(text.find("f03=C,41, 8, 2, 1,15,\"\",\"\"\r\n"), std::string::npos);
  EXPECT_NE(text.find("n_replace=3\r\nr01=A,B/C,D\r\nr02=A,B/E,F\r\nr03=G,H\r\n"), std::string::npos);
  EXPECT_EQ(text.find("hiddenlines"), std::string::npos);
  EXPECT_EQ(text.find("preferred_list"), std::string::npos);
}

TEST(TextChecksum, CarriesBothSumsOverPieces) {
  ChecksumPair whole;
  TekstCRC(whole, "abc");
  EXPECT_EQ(whole.crc16, -25130);
  EXPECT_EQ(static_cast<std::uint32_t>(whole.crc32), 0xCA6598D0u);
  ChecksumPair pieces;
  TekstCRC(pieces, "ab");
  TekstCRC(pieces, "");
  TekstCRC(pieces, "c");
  EXPECT_EQ(pieces, whole);
}

TEST(DateFormat, AnUnchangedFormatAlwaysStandsAndAChangedOneNeedsAllThreeParts) {
  const struct {
    const char* old;
    const char* typed;
    const char* result;  // nullptr: refused
  } cases[] = {
      {"TT-MM-JJJJ", "TT-MM-JJJJ", "TT-MM-JJJJ"}, {"DD-MM-YYYY", "YYYY-MM-DD", "YYYY-MM-DD"},
      {"DD-MM-YYYY", "DD-MM-YY", nullptr},        {"DD-MM-YYYY", "dd-mm-yyyy", nullptr},
      {"TT-MM-JJJJ", "TT.MM.JJJJ", nullptr},      {"DD-MM-YYYY", "  DD/MM/YYYY ", "DD/MM/YYYY"},
  };
  for (const auto& [old, typed, result] : cases) {
    const auto accepted = acceptedDateFormat(old, typed);
    if (result == nullptr)
      EXPECT_FALSE(accepted) << typed;
    else
      EXPECT_EQ(accepted.value_or("refused"), result) << typed;
  }
}

}  // namespace
}  // namespace tolbrix::config
