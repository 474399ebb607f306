// A genealogy with a handful of fields of every type, set up in the model as the definition
// reader leaves it, for compiling expressions that name fields.
#pragma once

#include <string>
#include <string_view>

#include "engine/model.h"
#include "expr/compiler.h"

namespace tolbrix::expr::testing {

class SmallGenealogy {
 public:
  SmallGenealogy() {
    engine::CURRENT_GENEALOGY = engine::Genealogy{};
    add(1, "NR", engine::kRecordNumberField);
    add(2, "FATHER", engine::kFatherPointer);
    add(3, "MOTHER", engine::kMotherPointer);
    add(4, "SURNAME", engine::kText);
    add(5, "NAME", engine::kText);
    add(6, "BIRTH", engine::kDate);
    add(7, "ALIVE", engine::kYesNo);
    add(9, "SIZE", engine::kInteger16);
    add(300, "FAR", engine::kText);
    add(-1, "RELNR", engine::kRecordNumberField);
    add(-2, "HUSBAND", engine::kHusbandPointer);
    add(-3, "WIFE", engine::kWifePointer);
    add(-4, "PLACE", engine::kText);
    add(-5, "WEDDING", engine::kDate);
    add(-6, "CHURCH", engine::kYesNo);
    add(-9, "YEARS", engine::kInteger16);
    engine::BESTAND.VELDVADER = 2;
    engine::BESTAND.VELDMOEDER = 3;
    engine::BESTAND.VELDMAN = -2;
    engine::BESTAND.VELDVROUW = -3;
    AFWEZIGEVELDEN.clear();
    DATUMEXPRESSIE = false;
  }
  ~SmallGenealogy() { engine::CURRENT_GENEALOGY = engine::Genealogy{}; }
  SmallGenealogy(const SmallGenealogy&) = delete;
  SmallGenealogy& operator=(const SmallGenealogy&) = delete;

 private:
  static void add(int number, std::string_view name, engine::FieldType type) {
    std::string& index = engine::CURRENT_GENEALOGY.veldNaamIndex;
    index += static_cast<char>(number & 0xFF);
    index += static_cast<char>((number >> 8) & 0xFF);
    index += '\xFF';
    index += name;
    index += '\xFF';
    auto& fields = engine::fieldsOf(number > 0 ? engine::kPersons : engine::kRelations);
    const auto n = static_cast<std::size_t>(number > 0 ? number : -number);
    if (n >= fields.size()) return;  // beyond what a definition can describe
    fields[n].VELDNAAM = std::string{name};
    fields[n].VELDTYPE = type;
  }
};

// Code as "0A 00 4B", to compare with the expected bytes.
inline std::string hex(std::string_view code) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : code) {
    if (!out.empty()) out += ' ';
    out += kDigits[(static_cast<unsigned char>(c) >> 4) & 0xF];
    out += kDigits[static_cast<unsigned char>(c) & 0xF];
  }
  return out;
}

}  // namespace tolbrix::expr::testing
