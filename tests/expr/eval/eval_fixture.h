// A genealogy laid out by hand with named fields, for compiling and evaluating expressions on
// the records in its buffers.
#pragma once

#include <string>
#include <string_view>

#include "../../engine/fields/hand_laid.h"
#include "engine/fields/field_access.h"
#include "engine/records/record_file.h"
#include "expr/compiler.h"
#include "expr/eval/evaluation.h"

namespace tolbrix::expr::testing {

class EvalGenealogy {
 public:
  EvalGenealogy() {
    engine::testing::layOutByHand();
    engine::BESTAND.AANTALTABELLEN = 2;
    using namespace engine::testing;
    const struct {
      int number;
      std::string_view name;
    } names[] = {{kNumber, "NR"},           {kFather, "FATHER"},    {kMother, "MOTHER"},
                 {kGivenNames, "GIVEN"},    {kSurname, "SURNAME"},  {kBirth, "BIRTH"},
                 {kBaptism, "BAPTISM"},     {kDeath, "DEATH"},      {kPublication, "PUBLIC"},
                 {kCount16, "COUNT"},       {kCount32, "BIG"},      {kHeight, "TALL"},
                 {kBaptismPlace, "BPLACE"}, {kBirthPlace, "PLACE"}, {-kRelationNumber, "RELNR"},
                 {-kHusband, "HUSBAND"},    {-kWife, "WIFE"},       {-kCivilDate, "WEDDING"}};
    for (const auto& [number, name] : names) {
      std::string& index = engine::CURRENT_GENEALOGY.veldNaamIndex;
      index += static_cast<char>(number & 0xFF);
      index += static_cast<char>((number >> 8) & 0xFF);
      index += '\xFF';
      index += name;
      index += '\xFF';
      engine::fieldsOf(number > 0 ? engine::kPersons
                                  : engine::kRelations)[static_cast<std::size_t>(std::abs(number))]
          .VELDNAAM = std::string(name);
    }
    engine::RecordNieuw(engine::kPersons);
    engine::RecordNieuw(engine::kRelations);
    engine::TABEL[engine::kPersons].RECORDNUMMER = 7;
    set(kGivenNames, "Jan Pieter");
    set(kSurname, "Berg");
    set(kBirth, "15-06-1900");
    set(kDeath, "14-06-1950");
    set(kCount16, "12");
    set(kBirthPlace, "Delft");
    (void)engine::VeldInhoudPut(engine::kPersons, kNotes, "Abc (def Ghi)", engine::kWriteMemoText);
    AFWEZIGEVELDEN.clear();
    EXPRFOUT = false;
    VELDGEVULD = false;
  }
  ~EvalGenealogy() { engine::CURRENT_GENEALOGY = engine::Genealogy{}; }
  EvalGenealogy(const EvalGenealogy&) = delete;
  EvalGenealogy& operator=(const EvalGenealogy&) = delete;

  static void set(int field, std::string_view value) {
    (void)engine::VeldInhoudPut(engine::kPersons, field, value);
  }
};

inline std::string compiled(std::string_view source, std::uint32_t kind) {
  std::string code;
  if (!ExpressieCompileer(source, code, kind)) return "<does not compile>";
  return code;
}

// The body of an envelope; a short-form constant comes back as its own one-operand body.
inline std::string body(std::string_view envelope, std::uint32_t kind) {
  if (envelope.size() >= 2 && envelope[0] == 0 && envelope[1] == 0) {
    if (kind == 2) return std::string("\x04", 1) + std::string(envelope.substr(2));
    if (kind == 1) return std::string("\x01", 1) + std::string(envelope.substr(2));
  }
  return std::string(envelope.substr(2));
}

}  // namespace tolbrix::expr::testing
