// The keywords that give a number: facts of the current record and the open genealogy, of the
// running output, and work on texts, numbers and dates.
#include <random>

#include "base/io/settings.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/text/bytes.h"
#include "base/text/display_codes.h"
#include "base/text/line_split.h"
#include "base/text/numbers.h"
#include "engine/fields/display_state.h"
#include "engine/fields/field_access.h"
#include "engine/model.h"
#include "engine/relations/relative_search.h"
#include "engine/sortindex/sort_index.h"
#include "expr/compiler.h"
#include "expr/eval/evaluator.h"
#include "expr/eval/host.h"

namespace tolbrix::expr::eval {
namespace {

using engine::BESTAND;
using engine::TABEL;

constexpr FixedPoint kTrue = -base::kFixedOne;
constexpr int kFieldChooserTitle = 32440;

FixedPoint whole(std::int64_t n) {
  return base::Int64NaarFix(n);
}

FixedPoint truth(bool value) {
  return value ? kTrue : 0;
}

bool inPersonContext(const Operand& operand) {
  return (operand.flags & kPersonContext) != 0 && currentPerson() > 0;
}

bool inRelationContext(const Operand& operand) {
  return (operand.flags & kRelationContext) != 0;
}

FixedPoint failWith() {
  fail();
  return 0;
}

// A cross-reference answer read as a number.
FixedPoint lookedUp(std::int32_t record, CrossReference kind, int option) {
  return whole(base::LVAL(expressionHost().crossReference(record, kind, option)));
}

std::int32_t lookUpRecord(const Operand& operand) {
  const std::int32_t record = currentPerson();
  return (operand.flags & kNegatedCrossReference) != 0 ? -record : record;
}

// ---- the current record and file

FixedPoint recordNumber(Operand& operand) {
  const std::int32_t table = integerArgument(operand);
  if (failed()) return 0;
  if (!isTable(table)) {
    operand.failedButGoesOn = true;
    return 0;
  }
  return whole(TABEL[static_cast<std::size_t>(table)].RECORDNUMMER);
}

FixedPoint marriages(Operand& operand) {
  const ProgramInfo& program = expressionHost().program();
  if (program.moduleNumber == kPrintModule && (program.moduleStatus & kMarriageScan) != 0)
    return whole(expressionHost().marriageCount());
  if (inRelationContext(operand)) return whole(1);
  if ((operand.flags & kPersonContext) == 0 || currentPerson() == 0 || !hasRelationTable()) return 0;
  return whole(static_cast<std::int64_t>(
      engine::RelatieZoek(engine::kRelations, currentPerson(), 0, engine::kEitherPointer).records.size()));
}

FixedPoint children(Operand& operand) {
  const ProgramInfo& program = expressionHost().program();
  if (program.moduleNumber == kPrintModule && (program.moduleStatus & kPersonScan) != 0)
    return whole(expressionHost().childCount());
  if (inRelationContext(operand)) {
    const std::int32_t husband = pointerField(engine::kRelations, BESTAND.VELDMAN);
    const std::int32_t wife = pointerField(engine::kRelations, BESTAND.VELDVROUW);
    if (husband == 0 && wife == 0) return 0;
    return whole(static_cast<std::int64_t>(
        engine::RelatieZoek(engine::kPersons, husband, wife, engine::kExactPair).records.size()));
  }
  if (currentPerson() == 0) return 0;
  return whole(static_cast<std::int64_t>(
      engine::RelatieZoek(engine::kPersons, currentPerson(), 0, engine::kEitherPointer).records.size()));
}

FixedPoint livingRecords(int table) {
  if (!isTable(table)) return 0;
  return whole(TABEL[static_cast<std::size_t>(table)].AANTALRECORDS -
               TABEL[static_cast<std::size_t>(table)].AANTALGEWIST);
}

FixedPoint persons(Operand&) {
  return livingRecords(engine::kPersons);
}

FixedPoint relations(Operand&) {
  return livingRecords(engine::kRelations);
}

FixedPoint personsListed(Operand&) {
  return whole(TABEL[engine::kPersons].SORTAANTAL);
}

FixedPoint relationsListed(Operand&) {
  return hasRelationTable() ? whole(TABEL[engine::kRelations].SORTAANTAL) : 0;
}

// A field named in the first argument, of the table in the second (0: either).
struct NamedField {
  int number = 0;  // signed; 0 when there is none in that table
  bool ok = false;
};

NamedField namedField(Operand& operand, bool anyTable, bool mayChoose) {
  std::string name = textArgument(operand);
  if (failed()) return {};
  const std::int32_t table = integerArgument(operand);
  if (failed()) return {};
  if (table != 1 && table != 2 && !(anyTable && table == 0)) {
    fail();
    return {};
  }
  if (mayChoose && name == " " && table != 0)
    name = expressionHost().chooseField(table, base::ProgTekst(kFieldChooserTitle));
  const int number = engine::VeldNummer(trimmed(name));
  const bool fits = table == 0 || (table == engine::kPersons ? number > 0 : number < 0);
  return {fits ? number : 0, true};
}

const engine::MenuItemType* definitionOf(int field) {
  if (field == 0) return nullptr;
  const auto& fields = engine::fieldsOf(field > 0 ? engine::kPersons : engine::kRelations);
  const auto n = static_cast<std::size_t>(std::abs(field));
  return n < fields.size() ? &fields[n] : nullptr;
}

FixedPoint fieldType(Operand& operand) {
  const NamedField field = namedField(operand, false, false);
  const auto* definition = definitionOf(field.number);
  return field.ok && definition != nullptr ? whole(definition->VELDTYPE) : 0;
}

FixedPoint fieldLength(Operand& operand) {
  const NamedField field = namedField(operand, false, false);
  const auto* definition = definitionOf(field.number);
  return field.ok && definition != nullptr ? whole(definition->screenWidth()) : 0;
}

FixedPoint fieldNumberOf(Operand& operand) {
  const NamedField field = namedField(operand, true, true);
  return field.ok ? whole(std::abs(field.number)) : 0;
}

FixedPoint fieldExists(Operand& operand) {
  const NamedField field = namedField(operand, true, false);
  const auto* definition = definitionOf(field.number);
  return truth(field.ok && definition != nullptr && (definition->VELDSTATUS & kAbsentField) == 0);
}

// Where MARKED looks for record: at the cursor while the record list of the main module is on
// screen, else at the record's own place in the table's current sort index.
std::int32_t markPosition(std::int32_t table, std::int32_t record) {
  const ProgramInfo& program = expressionHost().program();
  if (program.moduleNumber == kMainModule && program.screenNumber == kRecordListScreen)
    return TABEL[static_cast<std::size_t>(table)].SORTVOLGNR;
  return engine::SortIndexPositie(table, record);
}

// Whether the current sort index lists record at the position, and whether it is marked there.
// The position search gives the place where an absent record would sort, so only the entry
// found there tells whether the record is listed.
struct Listed {
  bool listed = false;
  bool marked = false;
};

Listed listedAt(Operand& operand, std::int32_t (*positionOf)(std::int32_t table, std::int32_t record)) {
  const std::int32_t record = integerArgument(operand);
  if (failed()) return {};
  const std::int32_t table = integerArgument(operand);
  if (failed() || !isTable(table) || record <= 0) return {};
  const std::int32_t position = positionOf(table, record);
  if (position <= 0 || engine::TQsortIndexGet(table, position) != record) return {};
  return {true, TABEL[static_cast<std::size_t>(table)].SORTGEMARKEERD};
}

FixedPoint marked(Operand& operand) {
  return truth(listedAt(operand, markPosition).marked);
}

// Listed anywhere in the current sort index, wherever the cursor of the record list stands.
FixedPoint selected(Operand& operand) {
  return truth(listedAt(operand, engine::SortIndexPositie).listed);
}

std::optional<std::int32_t> privacyLevel(Operand& operand) {
  const std::int32_t record = integerArgument(operand);
  if (failed()) return std::nullopt;
  const std::int32_t table = integerArgument(operand);
  if (failed()) return std::nullopt;
  if (!isTable(table)) return 0;
  if (record == 0) return TABEL[static_cast<std::size_t>(table)].PRIVACYNIVEAU;
  const BorrowedRecord borrowed(table, record);
  return TABEL[static_cast<std::size_t>(table)].PRIVACYNIVEAU;
}

FixedPoint privacyStatus(Operand& operand) {
  return whole(privacyLevel(operand).value_or(0));
}

FixedPoint privacyRestriction(Operand& operand) {
  return truth(privacyLevel(operand).value_or(0) > base::PRIVACYINSTELLING);
}

FixedPoint privacySetting(Operand&) {
  return whole(base::PRIVACYINSTELLING);
}

FixedPoint privacyAgeLimit(Operand&) {
  return whole(base::PRIVACYLEEFTIJD);
}

// ---- the running output

FixedPoint generation(Operand& operand) {
  if (!inPersonContext(operand)) return 0;
  return lookedUp(lookUpRecord(operand), CrossReference::kGeneration, 0);
}

FixedPoint generations(Operand& operand) {
  if ((operand.flags & kPersonContext) == 0) return 0;
  return lookedUp(0, CrossReference::kGenerations, 0);
}

FixedPoint mainGeneration(Operand& operand) {
  const std::int32_t main = expressionHost().program().chainRecord;
  if ((operand.flags & kPersonContext) == 0 || main <= 0) return 0;
  return lookedUp(main, CrossReference::kGeneration, 0);
}

FixedPoint personStatus(Operand& operand) {
  const std::int32_t kind = integerArgument(operand);
  if (failed() || !inPersonContext(operand)) return 0;
  return lookedUp(currentPerson(), CrossReference::kPresence, kind);
}

FixedPoint choice(Operand&) {
  const std::int32_t job = expressionHost().program().chainStatus;
  if (job == 1 || job == 2 || (job >= 200 && job <= 800)) return whole(job);
  if (job >= 6 && job <= 9) return whole(job - 3);
  return 0;
}

FixedPoint status(Operand& operand) {
  return whole((operand.flags & kStatusBits) >> 3);
}

FixedPoint options(Operand&) {
  return whole(engine::WEERGAVEOPTIES);
}

FixedPoint page(Operand&) {
  return whole(expressionHost().output().page);
}

FixedPoint line(Operand&) {
  return whole(expressionHost().output().line);
}

constexpr std::int32_t kUnlimited = 32000;

FixedPoint width(Operand&) {
  const OutputState& output = expressionHost().output();
  return output.pageWidth > kUnlimited ? 0 : whole(output.pageWidth - output.leftMargin);
}

FixedPoint height(Operand&) {
  const OutputState& output = expressionHost().output();
  return output.pageLength > kUnlimited ? 0 : whole(output.pageLength);
}

FixedPoint numberingOption(Operand&) {
  const std::int32_t job = expressionHost().program().chainStatus;
  if (job == 6 || job == 7) return whole(base::SYSINFO.KWNRKEUZE + 100);
  if (job == 8 || job == 9) return whole(base::SYSINFO.PARNRKEUZE + 200);
  return whole(base::SYSINFO.BLDNRKEUZE);
}

FixedPoint mainRecord(Operand&) {
  return whole(expressionHost().program().chainRecord);
}

bool bitOf(std::string_view bits, std::int32_t n) {
  const auto at = static_cast<std::size_t>((n - 1) / 8);
  if (at >= bits.size()) return false;
  return (static_cast<unsigned char>(bits[at]) >> ((n - 1) % 8) & 1) != 0;
}

FixedPoint checkMark(Operand& operand) {
  const std::int32_t n = integerArgument(operand);
  if (failed()) return 0;
  if (n < 1) return failWith();
  const std::string_view rest = operand.code.rest();
  const bool variable = rest.size() >= 4 && rest.substr(0, 3) == std::string_view("\x02\x00\x06", 3) &&
                        static_cast<unsigned char>(rest[3]) > 0;
  if (!variable) return truth(bitOf(textArgument(operand), n));
  operand.code.bytes(4);
  const int k = static_cast<unsigned char>(rest[3]);
  const ExpressionHost& host = expressionHost();
  if (const int markSet = host.markSetOf(k); markSet != 0) return truth(host.markSetHas(markSet, n));
  return truth(bitOf(host.textVariable(k), n));
}

// ---- texts, numbers and dates

// A text of at most this many digits, with or without a minus sign before them, is a whole
// number whose fixed-point value fits; its value needs no decimal reading.
constexpr std::size_t kMostPlainDigits = 14;

std::optional<FixedPoint> plainWholeNumber(std::string_view text) {
  const bool negative = text.starts_with('-');
  const std::string_view digits = text.substr(negative ? 1 : 0);
  if (digits.empty() || digits.size() > kMostPlainDigits) return std::nullopt;
  std::int64_t n = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return base::Int64NaarFix(negative ? -n : n);
}

FixedPoint valueOfText(std::string_view text) {
  if (const auto whole = plainWholeNumber(text)) return *whole;
  constexpr double kRange = 9223372036854775808.0;
  const double plain = base::VAL(text);
  return plain > -kRange && plain < kRange ? base::TekstNaarFix(text) : 0;
}

FixedPoint value(Operand& operand) {
  if (const auto number = contentsValue(operand, valueOfText)) return *number;
  return valueOfText(textArgument(operand));
}

FixedPoint length(Operand& operand) {
  const engine::ScopedDisplayOptions options(
      static_cast<std::int16_t>(engine::WEERGAVEOPTIES & ~engine::kSurnameBeforePrefix));
  return whole(base::ZichtbareLengte(textArgument(operand)));
}

FixedPoint bitwise(Operand& operand, std::uint32_t (*operation)(std::uint32_t, std::uint32_t)) {
  const auto a = static_cast<std::uint32_t>(integerArgument(operand));
  if (failed()) return 0;
  const auto b = static_cast<std::uint32_t>(integerArgument(operand));
  return whole(static_cast<std::int32_t>(operation(a, b)));
}

FixedPoint binaryAnd(Operand& operand) {
  return bitwise(operand, [](std::uint32_t a, std::uint32_t b) { return a & b; });
}

FixedPoint binaryOr(Operand& operand) {
  return bitwise(operand, [](std::uint32_t a, std::uint32_t b) { return a | b; });
}

FixedPoint binaryNot(Operand& operand) {
  return whole(~integerArgument(operand));
}

// A date argument in its stored form, as YYYYMMDD; contents are not counted for no date.
std::int32_t dateArgument(Operand& operand) {
  const engine::ScopedDisplayOptions options(
      static_cast<std::int16_t>(engine::WEERGAVEOPTIES & ~engine::kDatesAsText));
  const std::int32_t date = dateValue(textArgument(operand));
  if (date == 0) operand.restoreFilled();
  return date;
}

FixedPoint year(Operand& operand) {
  const std::int32_t date = dateArgument(operand);
  if (date / 10000 == 0) operand.restoreFilled();
  return whole(date / 10000);
}

FixedPoint dateNumber(Operand& operand) {
  return whole(dateArgument(operand));
}

FixedPoint randomFraction(Operand&) {
  static std::mt19937_64 generator{std::random_device{}()};
  std::uniform_real_distribution<double> fraction(0.0, 1.0);
  return roundedFixed(fraction(generator) * base::kFixedOne).value_or(0);
}

FixedPoint characterCode(Operand& operand) {
  const std::string text = textArgument(operand);
  return text.empty() ? 0 : whole(static_cast<unsigned char>(text[0]));
}

// The first bytes of a text read as a little-endian whole number.
FixedPoint packedInteger(Operand& operand, std::size_t bytes) {
  std::string text = textArgument(operand);
  if (failed()) return 0;
  if (text.size() > bytes) base::CodesVerwijderen(text);
  if (text.size() < bytes) return failWith();
  return bytes == 2 ? whole(base::CVI2(text)) : whole(base::CVL4(text));
}

FixedPoint packedInteger16(Operand& operand) {
  return packedInteger(operand, 2);
}

FixedPoint packedInteger32(Operand& operand) {
  return packedInteger(operand, 4);
}

FixedPoint position(Operand& operand) {
  const std::int32_t start = integerArgument(operand);
  if (failed()) return 0;
  std::string text = textArgument(operand);
  if (failed()) return 0;
  std::string sought = textArgument(operand);
  if (failed()) return 0;
  if (start < 1) return failWith();
  base::CodesVerwijderen(text);
  base::CodesVerwijderen(sought);
  if (text.empty() && sought.empty()) return whole(1);
  std::size_t found = std::string::npos;
  if (!text.empty() && !sought.empty() && static_cast<std::size_t>(start) <= text.size())
    found = text.find(sought, static_cast<std::size_t>(start - 1));
  if (found == std::string::npos) {
    operand.restoreFilled();
    return 0;
  }
  return whole(static_cast<std::int64_t>(found) + 1);
}

FixedPoint lineCount(Operand& operand) {
  const std::string text = textArgument(operand);
  if (failed()) return 0;
  const std::int32_t columns = integerArgument(operand);
  if (failed()) return 0;
  if (columns < 1) return failWith();
  if (text.empty()) return 0;
  const std::string ended = text + "\x1B\x1A";
  std::int64_t lines = 0;
  for (int at = 1; at > 0;) {
    const base::TextPiece piece = base::TekstAfbreken(ended, at, columns);
    ++lines;
    at = piece.next;
  }
  return whole(lines);
}

FixedPoint chosen(Operand& operand) {
  const bool condition = logicalArgument(operand);
  if (failed()) return 0;
  if (!condition) skipArgument(operand, ExpressionKind::kNumber);
  const FixedPoint result = numberArgument(operand);
  if (condition && !failed()) skipArgument(operand, ExpressionKind::kNumber);
  return result;
}

FixedPoint evaluated(Operand& operand) {
  const std::string source = textArgument(operand);
  if (failed()) return 0;
  std::string code;
  if (!ExpressieCompileer(source, code, static_cast<std::uint32_t>(ExpressionKind::kNumber))) {
    operand.restoreFilled();
    return 0;
  }
  CodeReader reader(code);
  Operand inner{reader, operand.flags, operand.filledAtStart};
  const FixedPoint result = numberArgument(inner);
  if (result == 0) operand.restoreFilled();
  return result;
}

}  // namespace

void addNumberFunctions(NumberFunctions& table) {
  const struct {
    std::uint8_t code;
    NumberFunction function;
  } entries[] = {
      {30, recordNumber},
      {32, generation},
      {34, marriages},
      {35, children},
      {36, choice},
      {37, status},
      {39, options},
      {40, page},
      {41, line},
      {42, width},
      {43, height},
      {53, value},
      {54, length},
      {55, binaryAnd},
      {56, binaryOr},
      {61, persons},
      {62, relations},
      {63, personsListed},
      {64, relationsListed},
      {65, numberingOption},
      {69, year},
      {74, dateNumber},
      {80, binaryNot},
      {81, randomFraction},
      {83, fieldType},
      {84, fieldLength},
      {85, characterCode},
      {86, packedInteger16},
      {88, position},
      {91, fieldNumberOf},
      {94, fieldExists},
      {98, personStatus},
      {100, lineCount},
      {108, packedInteger32},
      {117, mainRecord},
      {118, mainGeneration},
      {124, checkMark},
      {125, marked},
      {126, selected},
      {127, generations},
      {130, chosen},
      {132, evaluated},
      {135, privacyStatus},
      {136, privacySetting},
      {137, privacyAgeLimit},
      {139, privacyRestriction},
  };
  for (const auto& [code, function] : entries) table[code] = function;
}

}  // namespace tolbrix::expr::eval
