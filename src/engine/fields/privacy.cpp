#include "engine/fields/privacy.h"

#include "base/io/file_numbers.h"
#include "base/io/settings.h"
#include "base/text/calendar.h"
#include "engine/fields/display_forms.h"
#include "engine/fields/display_state.h"
#include "engine/fields/field_access.h"
#include "engine/model.h"

namespace tolbrix::engine {
namespace {

std::optional<std::string> readFromDataFile(int table, std::int32_t record) {
  const TabelType& descriptor = TABEL[table];
  const std::int32_t length = descriptor.RECORDLENGTE;
  if (descriptor.FILENUMMER <= 0 || length <= 0 || record < 1 || record > descriptor.AANTALRECORDS)
    return std::nullopt;
  const std::uint64_t position =
      static_cast<std::uint64_t>(record - 1) * static_cast<std::uint64_t>(length) + 1;
  if (!base::seekByte(descriptor.FILENUMMER, position)) return std::nullopt;
  auto bytes = base::readBytes(descriptor.FILENUMMER, static_cast<std::size_t>(length));
  if (!bytes || bytes->size() != static_cast<std::size_t>(length)) return std::nullopt;
  return std::move(*bytes);
}

StoredRecordReader& storedRecordReader() {
  static StoredRecordReader reader = readFromDataFile;
  return reader;
}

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

}  // namespace

void setStoredRecordReader(StoredRecordReader reader) {
  storedRecordReader() = reader ? std::move(reader) : StoredRecordReader(readFromDataFile);
}

std::int32_t privacyLevelOf(const std::string& record, std::int32_t recordNumber) {
  const ScopedDisplayOptions storedForms(static_cast<std::int16_t>(
      (WEERGAVEOPTIES | kPersonReplacements | kRelationReplacements) & ~kDatesAsText));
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
  const auto stored = storedRecordReader()(table, record);
  return stored ? privacyLevelOf(*stored, record) : kPrivacyUnknown;
}

}  // namespace tolbrix::engine
