#include "expr/keywords.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace tolbrix::expr {
namespace {

constexpr ResultKind N = ResultKind::kNumber;
constexpr ResultKind T = ResultKind::kText;
constexpr ArgumentList kNone = ArgumentList::kNone;
constexpr ArgumentList kRequired = ArgumentList::kRequired;
constexpr ArgumentList kOptional = ArgumentList::kOptional;

constexpr Argument num() {
  return {ArgumentForm::kNumber};
}
constexpr Argument num(std::string_view fallback) {
  return {ArgumentForm::kNumber, fallback, true};
}
constexpr Argument txt() {
  return {ArgumentForm::kText};
}
constexpr Argument condition() {
  return {ArgumentForm::kLogical};
}
constexpr Argument fieldName() {
  return {ArgumentForm::kFieldName};
}
constexpr Argument fieldNumber() {
  return {ArgumentForm::kFieldNumber};
}

// code, written forms, result, argument list, written arguments, code layout, list when absent.
const Keyword kKeywords[] = {
    // Without arguments.
    {32, "GENERATION", {}, N},
    {34, "MARRIAGES", {}, N},
    {35, "CHILDREN", {}, N},
    {36, "CHOICE", {}, N},
    {37, "STATUS", {}, N},
    {39, "OPTIONS", {}, N},
    {40, "PAGE", {}, N},
    {41, "LINE", {}, N},
    {42, "WIDTH", {}, N},
    {43, "HEIGHT", {}, N},
    {61, "PERSONS", {}, N},
    {62, "RELATIONS", {}, N},
    {63, "PERSEL", {}, N},
    {64, "RELSEL", {}, N},
    {65, "NROPTION", {}, N},
    {81, "RANDOM", {}, N},
    {117, "MAINRECORD", {}, N},
    {118, "MAINGENERATION", {}, N},
    {127, "GENERATIONS", {}, N},
    {136, "PRIV_MENU_SETTING", "PRIVACY_MENU_SETTING", N},
    {137, "PRIV_AGE_LIMIT", "PRIVACY_AGE_LIMIT", N},
    {38, "PRINTER$", {}, T},
    {44, "SORT$", {}, T},
    {45, "SELECT$", {}, T},
    {46, "FILE$", "FILE", T},
    {66, "DATEFORMAT$", {}, T},
    {70, "CHARACTERSET$", {}, T},
    {76, "TIME$", "TIME", T},
    {79, "MARK$", {}, T},
    {82, "PRINTERDRIVER$", {}, T},
    {90, "LASTCHAR$", {}, T},
    {99, "PATH$", {}, T},
    {103, "NEWLINE$", {}, T},
    {105, "VERSION$", {}, T},
    {107, "LANGUAGE$", {}, T},
    {121, "EMAIL$", {}, T},
    {122, "HOMEPAGE$", {}, T},
    {134, "ENCODING$", {}, T},
    {138, "PRIV_TEXT$", "PRIVACY_TEXT$", T},

    // With a number result.
    {30, "RECORDNUMBER", {}, N, kRequired, {num()}, "n"},
    {53, "VAL", {}, N, kRequired, {txt()}, "t"},
    {54, "LEN", {}, N, kRequired, {txt()}, "t"},
    {55, "BINAND", {}, N, kRequired, {num(), num()}, "nn"},
    {56, "BINOR", {}, N, kRequired, {num(), num()}, "nn"},
    {69, "YEAR", {}, N, kRequired, {txt()}, "t"},
    {74, "DVAL", {}, N, kRequired, {txt()}, "t"},
    {80, "BINNOT", {}, N, kRequired, {num()}, "n"},
    {83, "FIELDTYPE", {}, N, kRequired, {fieldName(), num()}, "tn"},
    {84, "FIELDLENGTH", {}, N, kRequired, {fieldName(), num()}, "tn"},
    {85, "ASC", {}, N, kRequired, {txt()}, "t"},
    {86, "CVI", {}, N, kRequired, {txt()}, "t"},
    {88, "INSTR", {}, N, kRequired, {num(), txt(), txt()}, "ntt"},
    {91, "FIELDNUMBER", {}, N, kRequired, {fieldName(), num()}, "tn"},
    {94, "FIELDEXIST", {}, N, kRequired, {fieldName(), num("0")}, "tn"},
    {98, "PERSTATUS", {}, N, kOptional, {num()}, "n", "0"},
    {100, "INFOLEN", {}, N, kRequired, {txt(), num("64000")}, "tn"},
    {108, "CVL", {}, N, kRequired, {txt()}, "t"},
    {124, "CHECKMARK", {}, N, kRequired, {num(), txt()}, "nt"},
    {125, "MARKED", {}, N, kRequired, {num(), num()}, "nn"},
    {126, "SELECTED", {}, N, kRequired, {num(), num()}, "nn"},
    {130, "IF", {}, N, kRequired, {condition(), num(), num()}, "lnn"},
    {132, "EVAL", {}, N, kRequired, {txt()}, "t"},
    {135, "PRIV_STATUS", "PRIVACY_STATUS", N, kRequired, {num(), num("1")}, "nn"},
    {139, "PRIV_RESTRICTION", "PRIVACY_RESTRICTION", N, kOptional, {num("0"), num("1")}, "nn"},
    {53, "CONTENTS", {}, N, kRequired, {fieldNumber(), num()}, "t", {}, false, Special::kContents},

    // With a text result.
    {31, "REFERENCE$", "REFERENCE", T, kOptional, {num()}, "n", "0"},
    {33, "NUMBER$", "NUMBER", T, kOptional, {num()}, "n", "0"},
    {47, "CHR$", {}, T, kRequired, {num()}, "n"},
    {48, "STRING$", {}, T, kRequired, {num(), num()}, "nn"},
    {49, "MID$", {}, T, kRequired, {txt(), num(), num("-1")}, "tnn"},
    {50, "INFO$", {}, T, kRequired, {txt(), num(), num("64000")}, "tnn"},
    {51, "STR$", {}, T, kRequired, {num(), num("-1")}, "nn"},
    {52, "TRIM$", {}, T, kRequired, {txt()}, "t"},
    {57, "CENTER$", {}, T, kRequired, {txt(), num(), num("32")}, "tnn"},
    {58, "AGE$", "AGE", T, kRequired, {txt(), txt(), num("0")}, "ntt", {}, true},
    {59, "DAY$", "DAY", T, kRequired, {txt(), num("0")}, "tn"},
    {60, "SOUNDEX$", {}, T, kRequired, {txt(), num("0")}, "tn"},
    {67, "DUPLICATES$", {}, T, kOptional, {num()}, "n", "0"},
    {68, "ROMAN$", {}, T, kRequired, {num()}, "n"},
    {71, "FILTER$", {}, T, kRequired, {txt()}, "t"},
    {72, "UCASE$", {}, T, kRequired, {txt()}, "t"},
    {73, "LCASE$", {}, T, kRequired, {txt()}, "t"},
    {75, "DATE$", "DATE", T, kOptional, {txt(), txt()}, "tt", ",\"*\"", false, Special::kDate},
    {77, "MONTH$", {}, T, kRequired, {txt(), num("0")}, "tn"},
    {78, "NAME$", {}, T, kRequired, {txt(), num("0")}, "tn"},
    {87, "MKI$", {}, T, kRequired, {num()}, "n"},
    {89, "INSERT$", {}, T, kRequired, {txt(), num(), txt()}, "tnt"},
    {92, "CONTENTS$", {}, T, kRequired, {fieldNumber(), num()}, "nn"},
    {93, "FIELDNAME$", {}, T, kRequired, {num(), num()}, "nn"},
    {95, "FILLED$", {}, T, kRequired, {txt()}, "t"},
    {96, "LSET$", {}, T, kRequired, {txt(), num(), num("32")}, "tnn"},
    {97, "RSET$", {}, T, kRequired, {txt(), num(), num("32")}, "tnn"},
    {101, "TEXT$", {}, T, kRequired, {num()}, "n"},
    {102, "CHILD$", {}, T, kRequired, {num(), txt(), txt()}, "ntt", {}, false, Special::kChildOrPartner},
    {109, "MKL$", {}, T, kRequired, {num()}, "n"},
    {110, "PARTNER$", {}, T, kRequired, {num(), txt(), txt()}, "ntt", {}, false, Special::kChildOrPartner},
    {111, "BOLD$", {}, T, kRequired, {txt()}, "t"},
    {112, "UNDERLINE$", {}, T, kRequired, {txt()}, "t"},
    {113, "ITALIC$", {}, T, kRequired, {txt()}, "t"},
    {114, "STYLE$", {}, T, kRequired, {num(), txt()}, "nt"},
    {115, "BINARY$", {}, T, kRequired, {txt()}, "t"},
    {116, "YEAR$", {}, T, kRequired, {txt(), num("0")}, "tn"},
    {119, "SEX$", {}, T, kOptional, {txt(), txt()}, "tt", ""},
    {120, "INDEX$", {}, T, kRequired, {txt(), txt(), num("0")}, "ttn"},
    {123, "ANCESTOR$", {}, T, kRequired, {num(), txt()}, "nt"},
    {128, "LEFT$", {}, T, kRequired, {txt(), num()}, "tn"},
    {129, "RIGHT$", {}, T, kRequired, {txt(), num()}, "tn"},
    {131, "IF$", {}, T, kRequired, {condition(), txt(), txt()}, "ltt"},
    {133, "EVAL$", {}, T, kRequired, {txt()}, "t"},
    {201, "RMKL$", {}, T, kRequired, {num()}, "n"},
};

const Constant kConstants[] = {
    {"TRUE", {}, N, {"\x03\xFF\xFF", 3}},
    {"FALSE", {}, N, {"\x04\x00", 2}},
    {"PERSON", {}, N, "\x04\x01"},
    {"MARRIAGE", {}, N, "\x04\x02"},
    {"PRIV_ALLOWED", "PRIVACY_ALLOWED", N, "\x04\x14"},
    {"PRIV_DEAD", "PRIVACY_DEAD", N, "\x04\x1E"},
    {"PRIV_PROB_DEAD", "PRIVACY_PROBABLY_DEAD", N, "\x04\x28"},
    {"PRIV_UNKNOWN", "PRIVACY_UNKNOWN", N, "\x04\x32"},
    {"PRIV_PROB_ALIVE", "PRIVACY_PROBABLY_ALIVE", N, "\x04\x3C"},
    {"PRIV_ALIVE", "PRIVACY_ALIVE", N, "\x04\x46"},
    {"PRIV_DENIED", "PRIVACY_DENIED", N, "\x04\x50"},
    {"PRIV_ALL", "PRIVACY_ALL", N, "\x04\x64"},
    {"MALE$", {}, T, {}, ConstantValue::kMaleCharacter},
    {"FEMALE$", {}, T, {}, ConstantValue::kFemaleCharacter},
};

template <typename Entry>
std::unordered_map<std::string_view, const Entry*> byWrittenForm(std::span<const Entry> entries) {
  std::unordered_map<std::string_view, const Entry*> index;
  for (const Entry& entry : entries) {
    index.emplace(entry.name, &entry);
    if (!entry.alias.empty()) index.emplace(entry.alias, &entry);
  }
  return index;
}

template <typename Entry>
const Entry* find(const std::unordered_map<std::string_view, const Entry*>& index, std::string_view word) {
  const auto found = index.find(word);
  return found == index.end() ? nullptr : found->second;
}

}  // namespace

int Keyword::argumentCount() const {
  return static_cast<int>(std::count_if(arguments.begin(), arguments.end(),
                                        [](const Argument& a) { return a.form != ArgumentForm::kAbsent; }));
}

std::span<const Keyword> keywords() {
  return kKeywords;
}

std::span<const Constant> constants() {
  return kConstants;
}

const Keyword* keywordNamed(std::string_view word) {
  static const auto index = byWrittenForm(keywords());
  return find(index, word);
}

const Constant* constantNamed(std::string_view word) {
  static const auto index = byWrittenForm(constants());
  return find(index, word);
}

const Keyword* keywordWithCode(std::uint8_t code, ResultKind result) {
  static const auto index = [] {
    std::array<std::array<const Keyword*, 256>, 3> byCode{};
    for (const Keyword& k : kKeywords) {
      auto& slot = byCode[static_cast<std::size_t>(k.result)][k.code];
      if (slot == nullptr) slot = &k;
    }
    return byCode;
  }();
  return index[static_cast<std::size_t>(result)][code];
}

}  // namespace tolbrix::expr
