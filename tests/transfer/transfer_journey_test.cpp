// The transfer from the main menu of a fresh installation: a selection exported and a changed
// copy merged back, a genealogy of the older definition converted, and a genealogy taken over
// from a second installation.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "base/io/folders.h"
#include "engine/definition/definition_reader.h"
#include "engine/fields/field_access.h"
#include "engine/fields/privacy.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "engine/tables/table_files.h"
#include "platform/files/drive_path.h"
#include "support/installed_command.h"
#include "support/journey.h"
#include "support/temp_folder.h"

namespace tolbrix::testing {
namespace {

namespace fs = std::filesystem;

constexpr std::int32_t kExamplePersons = 59;
constexpr std::int32_t kExampleMarriages = 24;

class TransferJourney : public ::testing::Test {
 protected:
  Journey start(const std::vector<std::string>& switches = {}) {
    std::vector<std::string> all{"/PATH=GB"};
    all.insert(all.end(), switches.begin(), switches.end());
    return Journey({installedCommand(), all, {"TOLBRIX_HOME=" + home.path().string()}});
  }

  void layOut() {
    Journey journey = start();
    ASSERT_TRUE(leaveDecliningBackup(journey));
  }

  // Works on a genealogy of the installation from this process, with C: as the program sees it.
  void withGenealogy(const std::string& stem, const std::function<void()>& work) {
    auto& drives = platform::Drives::instance();
    drives.set(platform::Drive{'C', home.path(), false, 0, 0});
    base::TEMPPATH = "C:\\TOLBRIX\\TEMP\\";
    engine::CURRENT_GENEALOGY = engine::Genealogy{};
    engine::useFieldAccess();
    std::string definition = stem + ".DEF";
    engine::LeesDefinitieFile(definition);
    ASSERT_FALSE(definition.empty()) << stem;
    ASSERT_EQ(engine::TabelOpenen(stem, 0, 0), engine::kTablesOpen) << stem;
    work();
    engine::TabelSluiten(0);
    engine::FILESOPEN = engine::kTableNotOpened;
    engine::CURRENT_GENEALOGY = engine::Genealogy{};
    drives.reload();
  }

  static void put(int table, const std::string& field, const std::string& value) {
    ASSERT_TRUE(engine::VeldInhoudPut(table, engine::VeldNummer(field), value).ok()) << field;
  }
  static std::string text(int table, std::int32_t record, const std::string& field) {
    engine::RecordLees(table, record);
    return engine::fieldText(engine::VeldInhoudGet(table, engine::VeldNummer(field), engine::kUnmasked).text);
  }
  static std::int32_t pointer(int table, std::int32_t record, const std::string& field) {
    engine::RecordLees(table, record);
    return engine::VeldInhoudGet(table, engine::VeldNummer(field), engine::kUnmasked).number;
  }

  // A small family under the older definition: parents 1 and 2 with child 4, and person 3 deleted.
  void makeOlderGenealogy(const fs::path& folder, const std::string& stem, const std::string& definition) {
    fs::create_directories(folder);
    std::ofstream(folder / (fs::path(stem).filename().string() + ".DEF"), std::ios::binary)
        << "\\0\r\n"
        << definition << "\r\n";
  }

  void fillOlderFamily(const std::string& stem) {
    withGenealogy(stem, [] {
      const struct {
        const char *given, *surname, *sex;
        std::int32_t father, mother;
      } persons[] = {{"Jan", "Berg", "M", 0, 0},
                     {"Anna", "Dijk", "F", 0, 0},
                     {"Gone", "X", "M", 0, 0},
                     {"Piet", "Berg", "M", 1, 2}};
      std::int32_t record = 0;
      for (const auto& p : persons) {
        engine::RecordNieuw(engine::kPersons);
        put(engine::kPersons, "GivenNames", p.given);
        put(engine::kPersons, "Surname", p.surname);
        put(engine::kPersons, "Sex", p.sex);
        put(engine::kPersons, "Father", std::to_string(p.father));
        put(engine::kPersons, "Mother", std::to_string(p.mother));
        ASSERT_TRUE(engine::RecordSchrijf(engine::kPersons, ++record));
      }
      ASSERT_TRUE(engine::RecordWissen(engine::kPersons, 3));
      engine::RecordNieuw(engine::kRelations);
      put(engine::kRelations, "Husband", "1");
      put(engine::kRelations, "Wife", "2");
      ASSERT_TRUE(engine::RecordSchrijf(engine::kRelations, 1));
    });
  }

  // The family of the older definition, as the standard definition holds it after the transfer.
  void expectOlderFamily(const std::string& stem) {
    withGenealogy(stem, [] {
      EXPECT_EQ(engine::TABEL[engine::kPersons].AANTALRECORDS, 4);
      EXPECT_EQ(text(engine::kPersons, 2, "GivenNames"), "Anna");
      EXPECT_EQ(text(engine::kPersons, 4, "Surname"), "Berg");
      EXPECT_EQ(pointer(engine::kPersons, 4, "Father"), 1);
      EXPECT_EQ(pointer(engine::kPersons, 4, "Mother"), 2);
      EXPECT_EQ(pointer(engine::kRelations, 1, "Husband"), 1);
      EXPECT_EQ(pointer(engine::kRelations, 1, "Wife"), 2);
      EXPECT_TRUE(engine::layoutOf(engine::kPersons).fieldCount > 11);  // the standard definition's fields
    });
  }

  static void openTransfers(Journey& journey) {
    ASSERT_TRUE(journey.waitFor("Access"));
    journey.press("u");
    ASSERT_TRUE(journey.waitFor("Transfer between genealogies"));
    journey.press("t");
    ASSERT_TRUE(journey.waitFor("Take over another installation"));
  }

  static void answer(Journey& journey, std::string_view question, std::string_view letter) {
    ASSERT_TRUE(journey.waitFor(question));
    if (!letter.empty()) journey.press(letter);
    journey.press("Enter");
  }

  // Exports the example family as the genealogy COPY.
  void exportCopy() {
    Journey journey = start();
    openTransfers(journey);
    journey.press("e");
    ASSERT_TRUE(journey.waitFor("Description"));
    journey.type("COPY");
    journey.press("Enter");
    journey.type("A copy");
    journey.press("Enter");
    journey.press("Enter");
    ASSERT_TRUE(journey.waitFor("Definition files"));
    journey.press("Enter");
    answer(journey, "Keep the record numbers?", "");
    answer(journey, "Link the fields yourself?", "");
    answer(journey, "Export the records now?", "");
    answer(journey, "Make that genealogy the current one?", "n");
    ASSERT_TRUE(leaveDecliningBackup(journey));
  }

  // Imports COPY into the example family, merging its persons without asking at differences,
  // up to the summary; the summary's screen.
  static std::string importCopy(Journey& journey) {
    openTransfers(journey);
    journey.press("i");
    if (!journey.waitFor("Genealogy to import from")) return {};
    journey.press("End");
    journey.type("COPY");
    journey.press("Enter");
    answer(journey, "Merge persons", "");
    answer(journey, "Ask at each difference", "n");
    answer(journey, "List the values", "");
    answer(journey, "Also look for duplicates", "");
    answer(journey, "Link the fields yourself?", "");
    if (!journey.waitFor("Import the records now?")) return {};
    return journey.screen();
  }

  static void finishImport(Journey& journey) {
    journey.press("Enter");
    answer(journey, "Show the list of these values?", "n");
    ASSERT_TRUE(leaveDecliningBackup(journey));
  }

  // A second installation in C:\\OTHER\\GB\\ whose catalogue lists the small family of the older
  // definition, kept under the given name.
  void makeOtherInstallation(const std::string& definition) {
    const fs::path other = home / "OTHER" / "GB";
    makeOlderGenealogy(other / "DATA", "FAMILY", "C:\\OTHER\\GB\\" + definition);
    fs::copy_file(home / "TOLBRIX" / "GB" / "BASIC.DEF", other / definition);
    std::ofstream(other / "TOLBRIX.CAT", std::ios::binary)
        << "59\r\nGenealogies\r\nGenealogy\r\nFile\r\nDescription\r\nDATA\\\r\n\r\nDATA\\FAMILY,The other "
           "family\r\n";
    fillOlderFamily("C:\\OTHER\\GB\\DATA\\FAMILY");
  }

  // Takes over the family of the second installation, up to the step after picking it.
  static void takeOverTheOtherFamily(Journey& journey) {
    openTransfers(journey);
    journey.press("g");
    ASSERT_TRUE(journey.waitFor("Language folder of the other installation"));
    journey.press("End");
    journey.press("Ctrl+Home");
    journey.type("C:\\OTHER\\GB\\");
    journey.press("Enter");
    ASSERT_TRUE(journey.waitFor("The other family"));
    journey.press("Enter");
  }

  fs::path data() const { return home / "TOLBRIX" / "GB" / "DATA"; }

  TempFolder home;
};

TEST_F(TransferJourney, ExportsTheSelectionAndMergesAChangedCopyBack) {
  exportCopy();
  withGenealogy("C:\\TOLBRIX\\GB\\DATA\\COPY", [] {
    EXPECT_EQ(engine::TABEL[engine::kPersons].AANTALRECORDS, kExamplePersons);
    EXPECT_EQ(engine::TABEL[engine::kRelations].AANTALRECORDS, kExampleMarriages);
    // A changed place, and one person more.
    engine::RecordLees(engine::kPersons, 1);
    put(engine::kPersons, "BirthPlace", "Delft");
    ASSERT_TRUE(engine::RecordSchrijf(engine::kPersons, 1));
    engine::RecordNieuw(engine::kPersons);
    put(engine::kPersons, "GivenNames", "Nieuwe");
    put(engine::kPersons, "Surname", "Tak");
    put(engine::kPersons, "Sex", "F");
    put(engine::kPersons, "Father", "1");
    ASSERT_TRUE(engine::RecordSchrijf(engine::kPersons, kExamplePersons + 1));
  });
  Journey journey = start();
  const std::string summary = importCopy(journey);
  ASSERT_FALSE(summary.empty());
  EXPECT_NE(summary.find("New persons:                                      1"), std::string::npos)
      << summary;
  EXPECT_NE(summary.find("Persons after the import:                        60"), std::string::npos)
      << summary;
  finishImport(journey);
  const std::string dropped = home.read("TOLBRIX/GB/DATA/EXAMPLE.IMP");
  EXPECT_NE(dropped.find(",1,BirthPlace,Delft\r\n"), std::string::npos) << dropped;
  withGenealogy("C:\\TOLBRIX\\GB\\DATA\\EXAMPLE", [] {
    EXPECT_EQ(engine::TABEL[engine::kPersons].AANTALRECORDS, kExamplePersons + 1);
    EXPECT_EQ(text(engine::kPersons, kExamplePersons + 1, "Surname"), "Tak");
    EXPECT_EQ(pointer(engine::kPersons, kExamplePersons + 1, "Father"), 1);
    EXPECT_NE(text(engine::kPersons, 1, "BirthPlace"), "Delft");
    EXPECT_EQ(engine::TABEL[engine::kRelations].AANTALRECORDS, kExampleMarriages);
  });
}

// A person entered twice in the copy, with a different source of the birth each time, is one
// person of the family: the first copy fills the empty field and the second finds it filled.
TEST_F(TransferJourney, MergesAPersonEnteredTwiceOneAfterTheOther) {
  exportCopy();
  withGenealogy("C:\\TOLBRIX\\GB\\DATA\\COPY", [] {
    ASSERT_EQ(text(engine::kPersons, 1, "BirthSource"), "");
    std::int32_t record = kExamplePersons;
    for (const char* source : {"Parish register", "Family bible"}) {
      engine::RecordLees(engine::kPersons, 1);
      put(engine::kPersons, "BirthSource", source);
      ASSERT_TRUE(engine::RecordSchrijf(engine::kPersons, ++record));
    }
  });
  Journey journey = start();
  const std::string summary = importCopy(journey);
  ASSERT_FALSE(summary.empty());
  EXPECT_NE(summary.find("Persons after the import:                        59"), std::string::npos)
      << summary;
  finishImport(journey);
  const std::string dropped = home.read("TOLBRIX/GB/DATA/EXAMPLE.IMP");
  EXPECT_NE(dropped.find(",1,BirthSource,Family bible\r\n"), std::string::npos) << dropped;
  EXPECT_EQ(dropped.find("Parish register"), std::string::npos) << dropped;
  withGenealogy("C:\\TOLBRIX\\GB\\DATA\\EXAMPLE", [] {
    EXPECT_EQ(engine::TABEL[engine::kPersons].AANTALRECORDS, kExamplePersons);
    EXPECT_EQ(text(engine::kPersons, 1, "BirthSource"), "Parish register");
    EXPECT_EQ(text(engine::kPersons, 1, "BirthPlace"), "Leiden");
  });
}

TEST_F(TransferJourney, ConvertsAGenealogyOfTheOlderDefinitionKeepingNumbersAndLinks) {
  layOut();
  makeOlderGenealogy(data(), "OLD", "C:\\TOLBRIX\\GB\\BASIC.DEF");
  fillOlderFamily("C:\\TOLBRIX\\GB\\DATA\\OLD");
  // The genealogy changed after its last backup, which its definition file's time marks.
  fs::last_write_time(data() / "OLD.DEF", fs::last_write_time(data() / "OLD.DEF") - std::chrono::hours(1));
  Journey journey = start({"/FILE=C:\\TOLBRIX\\GB\\DATA\\OLD"});
  openTransfers(journey);
  journey.press("c");
  ASSERT_TRUE(journey.waitFor("is converted to STANDARD.DEF."));
  answer(journey, "Make a backup first?", "n");
  answer(journey, "Convert without a backup?", "");
  ASSERT_TRUE(journey.waitFor("The genealogy has been converted."));
  // Once it says so, the conversion is over: a kill now leaves nothing for the next start to name.
  EXPECT_FALSE(fs::exists(data() / "OLD.CNV"));
  journey.press("Enter");
  ASSERT_TRUE(leaveDecliningBackup(journey));
  EXPECT_NE(home.read("TOLBRIX/GB/DATA/OLD.DEF").find("STANDARD.DEF"), std::string::npos);
  for (const auto& entry : fs::directory_iterator(data()))
    EXPECT_EQ(entry.path().filename().string().find('{'), std::string::npos) << entry.path();
  expectOlderFamily("C:\\TOLBRIX\\GB\\DATA\\OLD");
}

// Its files are older than its definition, as after a backup, but no backup was ever made: the
// conversion says so and offers one, instead of calling a backup up to date.
TEST_F(TransferJourney, AGenealogyNeverBackedUpIsNotCalledUpToDateBeforeItsConversion) {
  layOut();
  makeOlderGenealogy(data(), "OLD", "C:\\TOLBRIX\\GB\\BASIC.DEF");
  fillOlderFamily("C:\\TOLBRIX\\GB\\DATA\\OLD");
  for (const auto& entry : fs::directory_iterator(data()))
    if (entry.path().stem() == "OLD" && entry.path().extension() != ".DEF")
      fs::last_write_time(entry.path(), fs::last_write_time(data() / "OLD.DEF") - std::chrono::hours(1));
  Journey journey = start({"/FILE=C:\\TOLBRIX\\GB\\DATA\\OLD"});
  openTransfers(journey);
  journey.press("c");
  ASSERT_TRUE(journey.waitFor("Make a backup first?"));
  const std::string offer = journey.screen();
  EXPECT_NE(offer.find("No backup of the genealogy was found."), std::string::npos) << offer;
  EXPECT_EQ(offer.find("up to date"), std::string::npos) << offer;
  answer(journey, "Make a backup first?", "n");
  answer(journey, "Convert without a backup?", "n");
  ASSERT_TRUE(leaveDecliningBackup(journey));
  EXPECT_NE(home.read("TOLBRIX/GB/DATA/OLD.DEF").find("BASIC.DEF"), std::string::npos);
}

TEST_F(TransferJourney, TakesOverAGenealogyFromASecondInstallation) {
  layOut();
  makeOtherInstallation("BASIC.DEF");
  Journey journey = start();
  takeOverTheOtherFamily(journey);
  ASSERT_TRUE(journey.waitFor("Access"));
  EXPECT_NE(journey.screen().find("FAMILY"), std::string::npos);
  ASSERT_TRUE(leaveDecliningBackup(journey));
  EXPECT_NE(home.read("TOLBRIX/GB/TOLBRIX.CAT").find("The other family"), std::string::npos);
  expectOlderFamily("C:\\TOLBRIX\\GB\\DATA\\FAMILY");
}

// A take-over that cannot write its records takes away the genealogy it began to make here, and
// only that: the texts and the report that bore the name before stay as they were.
TEST_F(TransferJourney, ATakeOverThatCannotWriteTakesAwayOnlyWhatItMade) {
  layOut();
  makeOtherInstallation("BASIC.DEF");
  for (const char* own : {"FAMILY.TXT", "FAMILY.REM"})
    std::ofstream(data() / own) << "the user's own " << own;
  // A folder in the way of the marriages' file: the copy cannot open its target.
  fs::create_directory(data() / "FAMILY.REL");
  Journey journey = start();
  takeOverTheOtherFamily(journey);
  ASSERT_TRUE(journey.waitFor("The records could not all be copied")) << journey.screen();
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Access"));
  ASSERT_TRUE(leaveDecliningBackup(journey));
  for (const char* own : {"FAMILY.TXT", "FAMILY.REM"})
    EXPECT_EQ(home.read("TOLBRIX/GB/DATA/" + std::string(own)), "the user's own " + std::string(own));
  for (const char* made : {"FAMILY.DEF", "FAMILY.PER", "FAMILY.MEM", "FAMILY.IXP"})
    EXPECT_FALSE(fs::exists(data() / made)) << made;
}

// A genealogy of that name here already: the take-over is refused before it brings over the
// other installation's definition, so this installation is left as it was.
TEST_F(TransferJourney, ATakeOverRefusedForAnExistingGenealogyBringsNothingOver) {
  layOut();
  makeOtherInstallation("OWN.DEF");
  std::ofstream(home / "OTHER" / "GB" / "DEFFILES.CAT", std::ios::binary)
      << "0\r\nDefinitions\r\nDefinition\r\nFile\r\nDescription\r\n\r\n\r\nC:\\OTHER\\GB\\OWN.DEF,My own\r\n";
  std::ofstream(data() / "FAMILY.DEF", std::ios::binary) << "\\0\r\nC:\\TOLBRIX\\GB\\STANDARD.DEF\r\n";
  const std::string definitions = home.read("TOLBRIX/GB/DEFFILES.CAT");
  Journey journey = start();
  takeOverTheOtherFamily(journey);
  ASSERT_TRUE(journey.waitUntil(
      [&] {
        return journey.screen().find("Take the definition over?") != std::string::npos ||
               journey.screen().find("This installation holds a genealogy of that name already.") !=
                   std::string::npos;
      },
      "the question or the refusal"));
  if (journey.screen().find("Take the definition over?") != std::string::npos) {
    journey.press("Enter");
    ASSERT_TRUE(journey.waitFor("This installation holds a genealogy of that name already."));
  }
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Access"));
  ASSERT_TRUE(leaveDecliningBackup(journey));
  EXPECT_FALSE(fs::exists(home / "TOLBRIX" / "GB" / "OWN.DEF"));
  EXPECT_EQ(home.read("TOLBRIX/GB/DEFFILES.CAT"), definitions);
  EXPECT_EQ(home.read("TOLBRIX/GB/DATA/FAMILY.DEF"), "\\0\r\nC:\\TOLBRIX\\GB\\STANDARD.DEF\r\n");
}

// The take-over of another installation names what stands in the way of a folder, then says what
// came over before the program starts again with it.
TEST_F(TransferJourney, TakesOverAnotherInstallationAndSaysWhatCameOver) {
  layOut();
  const fs::path other = home / "OLD" / "GB";
  fs::create_directories(other / "OUTPUT");
  fs::create_directories(other / "DATA");
  fs::copy_file(home / "TOLBRIX" / "GB" / "TOLBRIX.CAT", other / "TOLBRIX.CAT");
  fs::copy_file(home / "TOLBRIX" / "GB" / "TOLBRIX.CAT", other / "DATA" / "TOLBRIX.CAT");
  std::ofstream(other / "OUTPUT" / "MINE.VTX", std::ios::binary) << "PRINT \"mine\"\r\n";
  std::ofstream(other / "TQ-SEL-P.CAT", std::ios::binary)
      << "0\r\nSelections\r\n\r\n\r\n\r\n\r\n\r\nSurname = \"Meer\",My own selection\r\n";
  Journey journey = start();
  openTransfers(journey);
  journey.press("s");
  const struct {
    const char* folder;
    const char* refusal;
  } refused[] = {
      {"C:\\OLD\\", "That folder holds no TOLBRIX.CAT."},
      {"C:\\OLD\\GB\\DATA\\", "That is not a language folder"},
      {"C:\\TOLBRIX\\GB\\", "That folder belongs to this installation"},
  };
  for (const auto& [folder, refusal] : refused) {
    ASSERT_TRUE(journey.waitFor("Language folder of the other installation"));
    journey.press("End");
    journey.press("Ctrl+Home");
    journey.type(folder);
    journey.press("Enter");
    ASSERT_TRUE(journey.waitFor(refusal)) << folder;
  }
  journey.press("End");
  journey.press("Ctrl+Home");
  journey.type("C:\\OLD\\GB\\");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Taken over from the installation in C:\\OLD"));
  EXPECT_TRUE(journey.waitFor("Catalogues merged: 1"));
  EXPECT_TRUE(journey.waitFor("Files copied: 1"));
  EXPECT_TRUE(journey.waitFor("TOLBRIX now starts again with what was taken over."));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Access"));
  ASSERT_TRUE(leaveDecliningBackup(journey));
  EXPECT_EQ(home.read("TOLBRIX/GB/OUTPUT/MINE.VTX"), "PRINT \"mine\"\r\n");
  EXPECT_NE(home.read("TOLBRIX/GB/TQ-SEL-1.CAT").find("My own selection"), std::string::npos);
}

// A take-over as a Linux user makes it: the language confirmed in the menu at the start, the
// other installation typed as a Linux path in its own case, and the program starting again in
// the language in use with each catalogue entry held once.
TEST_F(TransferJourney, TakesOverFromALinuxPathAndGoesOnInTheLanguageInUse) {
  layOut();
  const fs::path other = home / "old" / "TOLBRIX" / "GB";
  fs::create_directories(other / "DATA");
  for (const char* catalogue : {"TOLBRIX.CAT", "PDF-BACK.CAT"})
    fs::copy_file(home / "TOLBRIX" / "GB" / catalogue, other / catalogue);
  Journey journey({installedCommand(),
                   {"/LANGUAGE"},
                   {"TOLBRIX_HOME=" + home.path().string(), "HOME=" + home.path().string()}});
  // The menu opens on English, the language the installation last ran in.
  ASSERT_TRUE(journey.waitFor("Nederlands"));
  journey.press("Enter");
  openTransfers(journey);
  journey.press("s");
  ASSERT_TRUE(journey.waitFor("Language folder of the other installation"));
  journey.press("End");
  journey.press("Ctrl+Home");
  journey.type("~/old/TOLBRIX/GB");
  ASSERT_TRUE(journey.waitFor("~/old/TOLBRIX/GB")) << journey.screen();  // as typed, not in capitals
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Taken over from the installation in")) << journey.screen();
  ASSERT_TRUE(journey.waitFor("TOLBRIX now starts again with what was taken over."));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Access")) << journey.screen();
  EXPECT_EQ(journey.screen().find("Nederlands"), std::string::npos) << journey.screen();
  ASSERT_TRUE(leaveDecliningBackup(journey));
  const std::string backgrounds = home.read("TOLBRIX/GB/PDF-BACK.CAT");
  EXPECT_EQ(backgrounds.find(",No background"), backgrounds.rfind(",No background")) << backgrounds;
}

}  // namespace
}  // namespace tolbrix::testing
