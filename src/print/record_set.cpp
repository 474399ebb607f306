#include "print/record_set.h"

#include "base/io/texts.h"
#include "engine/fields/display_forms.h"
#include "engine/fields/field_access.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "engine/tables/table_files.h"
#include "texts/tq_print.h"

namespace tolbrix::print {
namespace {

constexpr std::size_t kChoiceWidth = 75;
constexpr unsigned kNameFlags = engine::kReadMemoText | engine::kWithoutMemoEnd | engine::kUnmasked;

std::string rightTrimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string bracketed(std::int32_t record) {
  return "[" + std::to_string(record) + "]";
}

std::string field(int table, std::int32_t number, unsigned flags) {
  return engine::VeldInhoudGet(table, number, flags).text;
}

// "J. Jansen [12]" of a partner, read into the person buffer.
std::string partnerName(std::int32_t person) {
  const int persons = engine::BESTAND.TABELPERSONEN;
  engine::RecordLees(persons, person);
  return engine::Initialen(field(persons, engine::BESTAND.VELDVOORNAAM, kNameFlags)) + " " +
         rightTrimmed(field(persons, engine::BESTAND.VELDACHTERNAAM, kNameFlags)) + " " + bracketed(person);
}

}  // namespace

RecordNaming describeRecord(int table, std::int32_t record) {
  engine::RecordLees(table, record);
  if (table == engine::BESTAND.TABELPERSONEN) {
    return {field(table, engine::BESTAND.VELDVOORNAAM, kNameFlags) + " " +
                rightTrimmed(field(table, engine::BESTAND.VELDACHTERNAAM, kNameFlags)) + " " +
                bracketed(record),
            bracketed(record)};
  }
  if (table != engine::BESTAND.TABELHUWELIJKEN) return {bracketed(record), bracketed(record)};
  const std::int32_t husband = engine::VeldInhoudGet(table, engine::BESTAND.VELDMAN).number;
  const std::int32_t wife = engine::VeldInhoudGet(table, engine::BESTAND.VELDVROUW).number;
  RecordNaming naming;
  if (husband != 0) {
    naming.description = partnerName(husband) + " & ";
    naming.label = bracketed(husband) + " & ";
  } else {
    naming.description = naming.label = " ? & ";
  }
  if (wife != 0) {
    naming.description += partnerName(wife);
    naming.label += bracketed(wife);
  } else {
    naming.description += "?";
    naming.label += "?";
  }
  return naming;
}

std::string recordSetTitle(int table) {
  return base::ProgTekst(txt::kRecordSetItem) + engine::TabelNaam(table, 2, engine::kNameInSentence);
}

std::string recordSetValue(int table, const RecordNaming& naming, std::int32_t set, std::int32_t count) {
  if (set == kCurrentRecordOnly)
    return base::ProgTekst(txt::kRecordSetCurrent) + naming.label +
           base::ProgTekst(txt::kRecordSetCurrentAfter);
  return wholeSelectionChoice(table, count);
}

std::string currentRecordChoice(const RecordNaming& naming) {
  return (base::ProgTekst(txt::kRecordSetCurrent) + naming.description +
          base::ProgTekst(txt::kRecordSetCurrentAfter))
      .substr(0, kChoiceWidth);
}

std::string wholeSelectionChoice(int table, std::int32_t count) {
  return base::ProgTekst(txt::kRecordSetAll) + engine::TabelNaam(table, 2, engine::kNameInSentence) +
         base::ProgTekst(txt::kRecordSetAllMiddle) + std::to_string(count) +
         base::ProgTekst(txt::kRecordSetAllAfter);
}

}  // namespace tolbrix::print
