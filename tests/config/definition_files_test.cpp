// Reading and writing genealogy definitions: every shipped definition comes back from the writer
// as it went in, the writer's lines have their fixed forms, and a definition's stamp changes
// with any edit and only then.
#include "config/definition_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "config/definition_writer.h"
#include "config/text_checksum.h"
#include "engine/definition/definition_reader.h"
#include "engine/model.h"
#include "platform/files/drive_path.h"
#include "platform/files/folder.h"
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
    const auto tree = testing::buildFolder() / "share" / "tolbrix" / "TOLBRIX";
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
