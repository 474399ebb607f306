// A small genealogy laid out by hand: person and relation fields of every type at known places,
// so that tests can compare field values with record bytes.
#pragma once

#include "engine/fields/display_state.h"
#include "engine/model.h"

namespace tolbrix::engine::testing {

enum PersonField {
  kNumber = 1,
  kFather,
  kMother,
  kGivenNames,
  kSurname,
  kBirth,
  kBaptism,
  kDeath,
  kPublication,
  kCount16,
  kCount32,
  kHeight,
  kNotes,
  kBirthPlace,
  kBaptismPlace,
  kPersonFieldCount = kBaptismPlace
};
enum RelationField { kRelationNumber = 1, kHusband, kWife, kCivilDate, kRelationFieldCount = kCivilDate };

inline void define(int table, int field, std::int32_t type, std::int32_t length, std::int32_t& position) {
  MenuItemType& item = fieldsOf(table)[static_cast<std::size_t>(field)];
  item = {};
  item.VELDTYPE = type;
  item.VELDLENGTE = length;
  item.RECORDPOSITIE = position;
  position += length;
}

// Resets the current genealogy to the hand-laid one, with empty buffers of blanks.
inline void layOutByHand(bool longPointers = false) {
  CURRENT_GENEALOGY = Genealogy{};
  BESTAND.LONGPOINTERS = longPointers;
  const std::int32_t pointer = longPointers ? 4 : 2;
  BESTAND.VELDVADER = kFather;
  BESTAND.VELDMOEDER = kMother;
  BESTAND.VELDVOORNAAM = kGivenNames;
  BESTAND.VELDACHTERNAAM = kSurname;
  BESTAND.VELDGEBOORTEDATUM = kBirth;
  BESTAND.VELDDOOPDATUM = kBaptism;
  BESTAND.VELDOVERLIJDENSDATUM = kDeath;
  BESTAND.VELDPUBLICATIE = kPublication;
  BESTAND.VELDMAN = -kHusband;
  BESTAND.VELDVROUW = -kWife;
  BESTAND.VELDWETTELIJKDATUM = -kCivilDate;
  TABEL[kPersons].VELDRECORDNUMMER = kNumber;
  TABEL[kRelations].VELDRECORDNUMMER = kRelationNumber;

  std::int32_t at = 1;
  const struct {
    int field;
    std::int32_t type, length;
  } persons[] = {{kNumber, kRecordNumberField, 0},
                 {kFather, kFatherPointer, pointer},
                 {kMother, kMotherPointer, pointer},
                 {kGivenNames, kText, 20},
                 {kSurname, kText, 20},
                 {kBirth, kDate, 10},
                 {kBaptism, kDate, 10},
                 {kDeath, kDate, 10},
                 {kPublication, kYesNo, 1},
                 {kCount16, kInteger16, 2},
                 {kCount32, kInteger32, 4},
                 {kHeight, kSingle, 4},
                 {kNotes, kMemoLines, 4},
                 {kBirthPlace, kText, 10},
                 {kBaptismPlace, kText, 10}};
  for (const auto& [field, type, length] : persons) define(kPersons, field, type, length, at);
  layoutOf(kPersons).fieldCount = kPersonFieldCount;
  TABEL[kPersons].RECORDLENGTE = at - 1;

  at = 1;
  define(kRelations, kRelationNumber, kRecordNumberField, 0, at);
  define(kRelations, kHusband, kHusbandPointer, pointer, at);
  define(kRelations, kWife, kWifePointer, pointer, at);
  define(kRelations, kCivilDate, kDate, 10, at);
  layoutOf(kRelations).fieldCount = kRelationFieldCount;
  TABEL[kRelations].RECORDLENGTE = at - 1;

  for (int table : {kPersons, kRelations})
    TABELRECORD[table] = std::string(static_cast<std::size_t>(TABEL[table].RECORDLENGTE), ' ');
  WEERGAVEOPTIES = 0;
  PRIVACYGRENS = kPrivacyShowAll;
}

inline std::string bytesOfField(int table, int field) {
  const MenuItemType& item = fieldsOf(table)[static_cast<std::size_t>(field)];
  return TABELRECORD[table].substr(static_cast<std::size_t>(item.RECORDPOSITIE - 1),
                                   static_cast<std::size_t>(item.VELDLENGTE));
}

}  // namespace tolbrix::engine::testing
