#include "engine/fields/privacy.h"

#include <gtest/gtest.h>

#include "base/io/file_numbers.h"
#include "base/io/settings.h"
#include "base/text/calendar.h"
#include "engine/fields/field_access.h"
#include "engine/fields/hand_laid.h"
#include "engine/records/field_source.h"
#include "engine/records/record_file.h"
#include "platform/files/drive_path.h"
#include "support/temp_folder.h"

namespace tolbrix::engine {
namespace {

using namespace testing;

class Privacy : public ::testing::Test {
 protected:
  Privacy() {
    layOutByHand();
    DATUMVANDAAG = 20250601;
    base::PRIVACYLEEFTIJD = 100;
  }
  ~Privacy() override {
    CURRENT_GENEALOGY = Genealogy{};
    DATUMVANDAAG = base::localDateToday();
  }
  static std::string person(const char* publication, const char* death, const char* birth) {
    layOutByHand();
    EXPECT_TRUE(VeldInhoudPut(kPersons, kPublication, publication).ok());
    EXPECT_TRUE(VeldInhoudPut(kPersons, kDeath, death).ok());
    EXPECT_TRUE(VeldInhoudPut(kPersons, kBirth, birth).ok());
    return TABELRECORD[kPersons];
  }
};

TEST_F(Privacy, LevelsFollowPublicationDeathAndAge) {
  const struct {
    const char* publication;
    const char* death;
    const char* birth;
    std::int32_t level;
  } cases[] = {
      {"j", "", "", kPrivacyAllowed},
      {"N", "01-01-1900", "", kPrivacyDenied},
      {"", "01-01-1900", "", kPrivacyDead},
      {"?", "01-01-1900", "", kPrivacyDead},  // neither yes nor no: the dates decide
      {"x", "", "01-06-1995", kPrivacyProbablyAlive},
      {"", "", "01-06-1925", kPrivacyProbablyDead},
      {"", "", "spring", kPrivacyProbablyDead},
      {"", "", "", kPrivacyUnknown},
  };
  for (const auto& [publication, death, birth, level] : cases)
    EXPECT_EQ(privacyLevelOf(person(publication, death, birth), 1), level) << publication << death << birth;
}

TEST_F(Privacy, ReadsAnotherPersonWithoutDisturbingTheBuffer) {
  const std::string living = person("", "", "01-06-1995");
  const std::string dead = person("", "01-01-1900", "");
  ::tolbrix::testing::TempFolder folder;
  platform::Drives::instance().set(platform::Drive{'T', folder.path(), false, 0, 0});
  folder.write("T.PER", dead + living);
  TABEL[kPersons].FILENUMMER = base::OpenenBestand("T:\\T.PER", "B", "R", "");
  ASSERT_GT(TABEL[kPersons].FILENUMMER, 0);
  TABEL[kPersons].AANTALRECORDS = 2;
  TABEL[kPersons].RECORDNUMMER = 1;
  TABELRECORD[kPersons] = dead;
  useFieldAccess();

  EXPECT_EQ(PrivacyStatus(kPersons, 1), kPrivacyDead);
  EXPECT_EQ(PrivacyStatus(kPersons, 2), kPrivacyProbablyAlive);
  EXPECT_EQ(PrivacyStatus(kPersons, 9), kPrivacyUnknown);
  EXPECT_EQ(TABELRECORD[kPersons], dead);
  EXPECT_EQ(TABEL[kPersons].RECORDNUMMER, 1);

  RecordLees(kPersons, 2);
  EXPECT_EQ(TABEL[kPersons].PRIVACYNIVEAU, kPrivacyProbablyAlive) << "the record layer asks field access";
  useFieldSource(nullptr);
  base::SluitenBestand(TABEL[kPersons].FILENUMMER);
  platform::Drives::instance().reload();
}

TEST_F(Privacy, HidesRecordsAboveTheLimit) {
  person("", "", "01-06-1995");
  ASSERT_TRUE(VeldInhoudPut(kPersons, kSurname, "Jansen").ok());
  ASSERT_TRUE(VeldInhoudPut(kPersons, kGivenNames, "Jan").ok());
  ASSERT_TRUE(VeldInhoudPut(kPersons, kFather, "4").ok());
  TABEL[kPersons].RECORDNUMMER = 7;
  TABEL[kPersons].PRIVACYNIVEAU = PrivacyStatus(kPersons, 7);
  const ScopedPrivacyLimit limit(kPrivacyProbablyDead);
  EXPECT_EQ(VeldInhoudGet(kPersons, kSurname).text, base::PRIVACYTEKST);
  EXPECT_EQ(VeldInhoudGet(kPersons, kGivenNames).text, "");
  EXPECT_EQ(VeldInhoudGet(kPersons, kFather).number, 0);
  EXPECT_EQ(VeldInhoudGet(kPersons, kSurname, kUnmasked).text, "Jansen");
  EXPECT_EQ(VeldInhoudGet(kPersons, kFather, kUnmasked).number, 4);
  TABEL[kPersons].RECORDNUMMER = 0;
  EXPECT_EQ(VeldInhoudGet(kPersons, kSurname).text, "") << "a new record shows no privacy text";
  {
    const ScopedPrivacyLimit everything(kPrivacyShowAll);
    EXPECT_EQ(VeldInhoudGet(kPersons, kSurname).text, "Jansen");
  }
  EXPECT_EQ(PRIVACYGRENS, kPrivacyProbablyDead);
}

}  // namespace
}  // namespace tolbrix::engine
