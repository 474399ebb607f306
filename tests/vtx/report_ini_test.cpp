#include "vtx/run/report_ini.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/io/settings.h"
#include "base/ui/modules.h"
#include "engine/fields/display_state.h"
#include "form_support.h"
#include "pickers/field_chooser.h"

namespace tolbrix::vtx {
namespace {

using namespace testing;

// The END CONFIGURATION record of a block that sets the given variables and settings.
struct Block {
  std::string texts = std::string(kVariableMapLength, ' ');
  std::string numbers = std::string(kVariableMapLength, ' ');
  ConfigurationRecord record{texts, numbers, 0, 0};
  Block(std::initializer_list<int> textVariables, std::initializer_list<int> numberVariables,
        std::uint32_t settings = 0, std::uint32_t fields = 0) {
    for (const int n : textVariables) texts[static_cast<std::size_t>(n - 1)] = '*';
    for (const int n : numberVariables) numbers[static_cast<std::size_t>(n - 1)] = '*';
    record = ConfigurationRecord{texts, numbers, settings, fields};
  }
};

std::vector<std::string> lines(std::initializer_list<const char*> l) {
  return {l.begin(), l.end()};
}

TEST(ReportIni, TheNameIsCompletedBesideTheSource) {
  const struct {
    const char* given;
    const char* completed;
  } cases[] = {
      {"PER.INI", "T:\\OUT\\PER.INI"},       {"PER", "T:\\OUT\\PER"},  {"PERS", "T:\\OUT\\PERS.INI"},
      {"A.B.CDEF", "T:\\OUT\\A.B.CDEF.INI"}, {"\\Y.INI", "T:\\Y.INI"}, {"C:\\Z.INI", "C:\\Z.INI"},
      {"T:\\OUT\\Q.INI", "T:\\OUT\\Q.INI"},
  };
  for (const auto& [given, completed] : cases)
    EXPECT_EQ(completedIniName(given, "T:\\OUT\\"), completed) << given;
  EXPECT_EQ(temporaryIniName("T:\\OUT\\PER.INI"), "T:\\OUT\\PER.TMP");
  EXPECT_EQ(temporaryIniName("T:\\OUT.D\\PER"), "T:\\OUT.D\\PER.TMP");
  EXPECT_EQ(temporaryIniName("T:\\PER.TMP"), "T:\\PER.TM$") << "never the file itself";
}

TEST(ReportIni, SectionsAreListedUpToTwentyAndTheRestCarriedAlong) {
  std::string text = "; a note before the first section\r\n[*Fixed]\r\n#01=1\r\n\r\n[Open\nWIDTH= 60\n";
  for (int i = 3; i <= 21; ++i) text += "[S" + std::to_string(i) + "]\r\n#02=" + std::to_string(i) + "\r\n";
  const ConfigList list = parseReportIni(text);
  ASSERT_EQ(list.count(), 20);
  EXPECT_EQ(list.listed[0].entry, "*Fixed");
  EXPECT_EQ(list.listed[0].body, lines({"#01=1", ""}));
  EXPECT_EQ(list.listed[1].entry, " Open") << "a header without ] takes the rest of the line";
  EXPECT_EQ(list.listed[19].entry, " S20");
  EXPECT_EQ(list.beyond, lines({"[S21]", "#02=21"}));
  const Block nothing({}, {});
  const Rewritten deleted = [&] {
    ConfigList changed = list;
    changed.listed[1].dropped = true;
    std::swap(changed.listed[2], changed.listed[3]);
    return rewriteReportIni(changed, "", nothing.record);
  }();
  EXPECT_EQ(deleted.choice, 0);
  const std::string start = "[*Fixed]\r\n#01=1\r\n\r\n[S4]\r\n#02=4\r\n[S3]\r\n#02=3\r\n[S5]";
  EXPECT_EQ(deleted.text.substr(0, start.size()), start)
      << "the protected name keeps its *, the note and the dropped section are gone";
  EXPECT_NE(deleted.text.find("[S20]\r\n#02=20\r\n[S21]\r\n#02=21\r\n"), std::string::npos)
      << "the twenty-first section is copied through";
}

class StoredConfiguration : public FormRun {
 protected:
  StoredConfiguration() {
    base::CHAINSTATUS = 0;
    VTXJOB = JobState{};
  }
  ~StoredConfiguration() override { base::CHAINSTATUS = 0; }
};

TEST_F(StoredConfiguration, ValuesAreWrittenInTheOrderOfTheKeys) {
  VTXJOB.VTXGETAL[3].value = base::TekstNaarFix("2.5");
  VTXJOB.VTXTEKST[12] = "JNN";
  VTXJOB.LINKERMARGE = 5;
  VTXJOB.REGELBREEDTE = 65;
  engine::WEERGAVEOPTIES = -3;
  base::DATUMOPTIES = "DD-MM-YYYY";
  base::CHAINSTATUS = 7;
  base::SYSINFO.KWNRKEUZE = 2;
  TABPOSITIES = base::TabStops{1, 5, 9, 13, 17, 21, 25, 29, 33, 37, 41};
  const Block block({12}, {3}, 1 | 2 | 4 | 8 | 16);
  EXPECT_EQ(configurationLines("Standaard", block.record),
            lines({"[Standaard]", "#03=2.5", "#12$=JNN", "WIDTH= 65", "OPTIONS=-3", "DATEFORMAT=DD-MM-YYYY",
                   "NROPTION=102", "TABS=5,9,13,17,21,25,29,33,37,41"}));
  VTXJOB.REGELBREEDTE = kUnlimitedWidth;
  EXPECT_EQ(configurationLines("W", Block({}, {}, 1).record), lines({"[W]", "WIDTH= 2147483647"}));
  EXPECT_EQ(configurationLines("F", Block({}, {}, 0, 3).record), lines({"[F]"}))
      << "with every field switched on there is no field line";
}

TEST_F(StoredConfiguration, LoadingTakesOnlyWhatTheBlockSets) {
  base::CHAINSTATUS = 301;
  base::SYSINFO.KWNRKEUZE = 3;
  VTXJOB.VTXTEKST[5] = "kept";
  const Block block({12}, {3});
  ConfigIniLees(lines({"#03=7.25", "#12$=a=b", "#05$=changed", "#250=1", "WIDTH =40", "width=70", "",
                       "NROPTION=102", "TABS=3,6,9,12,15,18,21,24,27,30,33,36", "OPTIONS=abc"}),
                block.record);
  EXPECT_EQ(base::FixNaarTekst(VTXJOB.VTXGETAL[3].value), "7.25");
  EXPECT_EQ(VTXJOB.VTXTEKST[12], "a=b") << "everything after the first = is the value";
  EXPECT_EQ(VTXJOB.VTXTEKST[5], "kept") << "the block does not set #5$";
  EXPECT_EQ(VTXJOB.REGELBREEDTE, 70) << "a key with a blank before its = is not one; case does not matter";
  EXPECT_EQ(base::SYSINFO.KWNRKEUZE, 3) << "a numbering option only counts in the reports";
  EXPECT_EQ(TABPOSITIES[10], 30) << "stops beyond level 10 are left out";
  EXPECT_EQ(TABPOSITIES[0], 1);
  EXPECT_EQ(engine::WEERGAVEOPTIES, 0) << "a value that is no number reads as 0";
}

TEST_F(StoredConfiguration, FieldSwitchesAreStoredByName) {
  auto& persons = engine::fieldsOf(engine::kPersons);
  const int place = field("BirthPlace");
  ASSERT_GT(place, 0);
  persons[static_cast<std::size_t>(place)].VELDSTATUS |= pickers::kFieldUnmarked;
  const Block block({}, {}, 0, kSwitchesPersonFields);
  const auto stored = configurationLines("F", block.record);
  ASSERT_EQ(stored.size(), 2U);
  EXPECT_EQ(stored[1], "FIELDS_1=BirthPlace");
  persons[static_cast<std::size_t>(place)].VELDSTATUS &= ~pickers::kFieldUnmarked;
  const int surname = field("Surname");
  persons[static_cast<std::size_t>(surname)].VELDSTATUS |= pickers::kFieldUnmarked;
  ConfigIniLees({stored[1]}, block.record);
  EXPECT_NE(persons[static_cast<std::size_t>(place)].VELDSTATUS & pickers::kFieldUnmarked, 0);
  EXPECT_EQ(persons[static_cast<std::size_t>(surname)].VELDSTATUS & pickers::kFieldUnmarked, 0)
      << "every other field is switched on";
}

TEST_F(StoredConfiguration, TheFileIsReplacedOnlyOnceTheNewOneIsWhole) {
  folder.write("X.INI", "[One]\r\n#01=1\r\n");
  const Block block({}, {1});
  VTXJOB.VTXGETAL[1].value = base::TekstNaarFix("5");
  const ConfigList list = ConfigSectiesLees("T:\\X.INI");
  EXPECT_EQ(ConfigIniSchrijf("T:\\X.INI", list, "Two", block.record), std::optional<int>(2));
  EXPECT_EQ(ini(), "[One]\r\n#01=1\r\n[Two]\r\n#01=5\r\n");
  EXPECT_EQ(ConfigIniSchrijf("T:\\X.INI", ConfigSectiesLees("T:\\X.INI"), " One ", block.record),
            std::optional<int>(1));
  EXPECT_EQ(ini(), "[One]\r\n#01=5\r\n[Two]\r\n#01=5\r\n") << "a name in use is replaced in place";
  folder.write("X.TMP", "in the way");
  std::filesystem::permissions(folder / "X.TMP", std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  EXPECT_EQ(ConfigIniSchrijf("T:\\X.INI", ConfigSectiesLees("T:\\X.INI"), "Three", block.record),
            std::nullopt);
  EXPECT_EQ(ini(), "[One]\r\n#01=5\r\n[Two]\r\n#01=5\r\n") << "a failed write keeps the file as it was";
}

}  // namespace
}  // namespace tolbrix::vtx
