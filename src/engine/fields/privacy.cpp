#include "engine/fields/privacy.h"

#include <array>

#include "base/io/settings.h"
#include "base/text/calendar.h"
#include "engine/fields/display_forms.h"
#include "engine/fields/display_state.h"
#include "engine/fields/field_access.h"
#include "engine/model.h"
#include "engine/records/field_source.h"
#include "engine/records/record_file.h"

namespace tolbrix::engine {
namespace {

char asciiUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string textOf(const std::string& record, std::int32_t recordNumber, int field) {
  if (field <= 0) return {};
  return PersoonVeldGet(record, recordNumber, field, kUnmasked).text;
}

// A publication field that says neither yes nor no leaves the decision to the dates.
std::optional<std::int32_t> publicationAnswer(const std::string& answer) {
  if (answer.size() != 1) return std::nullopt;
  const char upper = asciiUpper(answer[0]);
  if (upper == BESTAND.KARAKTERWAAR) return kPrivacyAllowed;
  if (upper == BESTAND.KARAKTERONWAAR) return kPrivacyDenied;
  return std::nullopt;
}

std::int32_t levelByAge(const std::string& birth) {
  const std::int32_t born = base::DatumGeldig(birth, fileDateLayout());
  return (DATUMVANDAAG - born) / 10000 < base::PRIVACYLEEFTIJD ? kPrivacyProbablyAlive : kPrivacyProbablyDead;
}

// The display options that a level is worked out under: the fields as stored, with their
// replacements.
std::uint16_t levelDisplayOptions() {
  return (static_cast<std::uint16_t>(WEERGAVEOPTIES) | kPersonReplacements | kRelationReplacements) &
         ~kDatesAsText;
}

// Those of them that can change a level: the forms of given names and surnames change only what
// those fields show, so they count only when the level reads one of them.
std::uint16_t optionsALevelDependsOn() {
  const auto reads = [](std::int32_t field) {
    return field == BESTAND.VELDPUBLICATIE || field == BESTAND.VELDOVERLIJDENSDATUM ||
           field == BESTAND.VELDGEBOORTEDATUM;
  };
  std::uint16_t options = levelDisplayOptions();
  if (!reads(BESTAND.VELDACHTERNAAM)) options &= ~(kSurnameBeforePrefix | kSurnameUpperCase);
  if (!reads(BESTAND.VELDVOORNAAM)) options &= ~(kFirstGivenNameOnly | kGivenNameInitials);
  return options;
}

}  // namespace

std::int32_t privacyLevelOf(const std::string& record, std::int32_t recordNumber) {
  const ScopedDisplayOptions storedForms(static_cast<std::int16_t>(levelDisplayOptions()));
  if (BESTAND.VELDPUBLICATIE > 0)
    if (const auto answer = publicationAnswer(textOf(record, recordNumber, BESTAND.VELDPUBLICATIE)))
      return *answer;
  if (!textOf(record, recordNumber, BESTAND.VELDOVERLIJDENSDATUM).empty()) return kPrivacyDead;
  if (const std::string birth = textOf(record, recordNumber, BESTAND.VELDGEBOORTEDATUM); !birth.empty())
    return levelByAge(birth);
  return kPrivacyUnknown;
}

std::int32_t PrivacyStatus(int table, std::int32_t record) {
  if (table != kPersons && table != kRelations) return kPrivacyUnknown;
  if (TABEL[table].RECORDNUMMER == record) return privacyLevelOf(TABELRECORD[table], record);
  const RecordGuard keepBuffer(table);
  RecordLeesVlag(table, record, kSkipPrivacyLevel);
  // A record that could not be read leaves another person in the buffer.
  if (TABEL[table].RECORDNUMMER != record) return kPrivacyUnknown;
  return privacyLevelOf(TABELRECORD[table], record);
}

bool personLetOut(std::int32_t person) {
  return PRIVACYGRENS >= kPrivacyShowAll || PrivacyStatus(kPersons, person) <= PRIVACYGRENS;
}

namespace {

class FieldAccessSource final : public FieldSource {
 public:
  int privacyLevel(std::int32_t person) override { return PrivacyStatus(kPersons, person); }
  std::optional<PrivacyInputs> privacyInputs() override {
    return PrivacyInputs{numbers(), BESTAND.DATUMFORMAAT};
  }
  bool privacyInputsAre(const PrivacyInputs& inputs) override {
    return inputs.numbers == numbers() && inputs.dateFormat == BESTAND.DATUMFORMAAT;
  }
  std::string fieldText(int table, std::int32_t field, DisplayOptions options) override {
    const ScopedDisplayOptions forThisRead(
        static_cast<std::int16_t>((static_cast<std::uint16_t>(WEERGAVEOPTIES) & options.keep) | options.set));
    return VeldInhoudGet(table, field, kReadMemoText | kUnmasked).text;
  }

 private:
  // The inputs but the date format.
  static std::array<std::int32_t, 9> numbers() {
    const std::int32_t answers = static_cast<unsigned char>(BESTAND.KARAKTERWAAR) << 8 |
                                 static_cast<unsigned char>(BESTAND.KARAKTERONWAAR);
    return {optionsALevelDependsOn(),
            DATUMVANDAAG,
            base::PRIVACYLEEFTIJD,
            BESTAND.VELDPUBLICATIE,
            BESTAND.VELDOVERLIJDENSDATUM,
            BESTAND.VELDGEBOORTEDATUM,
            answers,
            BESTAND.POSDD << 16 | BESTAND.POSMM,
            BESTAND.POSYYYY};
  }
};

}  // namespace

void useFieldAccess() {
  static FieldAccessSource source;
  useFieldSource(&source);
}

}  // namespace tolbrix::engine
