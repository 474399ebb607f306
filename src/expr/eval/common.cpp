#include <algorithm>
#include <cmath>
#include <limits>

#include "base/text/calendar.h"
#include "engine/fields/display_forms.h"
#include "engine/fields/field_access.h"
#include "engine/model.h"
#include "expr/eval/evaluator.h"

namespace tolbrix::expr::eval {
BorrowedPerson::~BorrowedPerson() {
  if (saved_) engine::RecordBewaar(engine::kPersons, engine::SaveMode::RestoreAndClear, buffer_);
}

void BorrowedPerson::read(std::int32_t record) {
  if (record == engine::TABEL[engine::kPersons].RECORDNUMMER) return;
  if (!saved_) engine::RecordBewaar(engine::kPersons, engine::SaveMode::Save, buffer_);
  saved_ = true;
  engine::RecordLees(engine::kPersons, record);
}

BorrowedRecord::BorrowedRecord(int table, std::int32_t record) : table_(table) {
  engine::RecordBewaar(table_, engine::SaveMode::Save, buffer_);
  engine::RecordLees(table_, record);
}

BorrowedRecord::~BorrowedRecord() {
  engine::RecordBewaar(table_, engine::SaveMode::RestoreAndClear, buffer_);
}

bool hasRelationTable() {
  return engine::BESTAND.AANTALTABELLEN >= engine::kRelations;
}

bool isTable(std::int32_t table) {
  return table >= 1 && table <= std::min(engine::BESTAND.AANTALTABELLEN, engine::kTableCount);
}

std::int32_t currentPerson() {
  return std::max(engine::TABEL[engine::kPersons].RECORDNUMMER, 0);
}

std::int32_t pointerField(int table, std::int32_t field) {
  if (field == 0 || (table == engine::kRelations && !hasRelationTable())) return 0;
  // Read in place where the record is shown; a hidden one is read past its privacy.
  if (table != engine::kPersons || field > 0) {
    if (const std::optional<std::int32_t> stored = engine::storedWholeNumber(table, field)) return *stored;
  }
  return engine::VeldInhoudGet(table, field, engine::kUnmasked).number;
}

void enterRelative(std::uint8_t code, EvalFlags& flags) {
  if (code == op::kHusband || code == op::kWife)
    flags = static_cast<EvalFlags>((flags | kPersonContext) & ~kRelationContext);
}

void loadRelative(std::uint8_t code, BorrowedPerson& person, EvalFlags& flags) {
  using engine::BESTAND;
  std::int32_t record = 0;
  switch (code) {
    case op::kFather:
      record = pointerField(engine::kPersons, BESTAND.VELDVADER);
      break;
    case op::kMother:
      record = pointerField(engine::kPersons, BESTAND.VELDMOEDER);
      break;
    case op::kHusband:
      record = pointerField(engine::kRelations, BESTAND.VELDMAN);
      break;
    case op::kWife:
      record = pointerField(engine::kRelations, BESTAND.VELDVROUW);
      break;
    default:
      return;
  }
  enterRelative(code, flags);
  person.read(record);
}

FixedPoint numberArgument(Operand& operand) {
  const Envelope envelope = operand.code.envelope(ExpressionKind::kNumber);
  if (operand.code.broken()) {
    fail();
    return 0;
  }
  if (envelope.constant)
    return base::Int32NaarFix(envelope.body.empty() ? 0 : static_cast<unsigned char>(envelope.body[0]));
  return GetalBer(envelope.body, operand.sub());
}

std::int32_t integerArgument(Operand& operand) {
  return base::FixNaarInt32(numberArgument(operand));
}

std::string textArgument(Operand& operand) {
  std::string text;
  appendTextArgument(operand, text);
  return text;
}

void appendTextArgument(Operand& operand, std::string& out) {
  const Envelope envelope = operand.code.envelope(ExpressionKind::kText);
  if (operand.code.broken()) return fail();
  if (envelope.constant) {
    out += envelope.body;
  } else {
    appendText(out, envelope.body, operand.sub());
  }
}

bool logicalArgument(Operand& operand) {
  const Envelope envelope = operand.code.envelope(ExpressionKind::kLogical);
  if (operand.code.broken()) {
    fail();
    return false;
  }
  return Expressie(envelope.body, operand.sub());
}

void skipArgument(Operand& operand, ExpressionKind kind) {
  (void)operand.code.envelope(kind);
  if (operand.code.broken()) fail();
}

std::optional<FixedPoint> roundedFixed(long double value) {
  constexpr long double kLimit = 9223372036854775807.0L;
  if (!std::isfinite(value)) return std::nullopt;
  const long double rounded = std::nearbyint(value);
  if (rounded >= kLimit || rounded < -kLimit) return std::nullopt;
  return static_cast<FixedPoint>(rounded);
}

std::int32_t dateValue(std::string_view text) {
  return base::DatumGeldig(text, engine::fileDateLayout());
}

bool isWellFormedDate(std::string_view text) {
  return base::DatumFormaatTest(text, engine::fileDateLayout()) != base::kNoWeekday;
}

namespace {

// Blanks at the start; blanks and zero bytes at the end, as a stored field is padded. Every
// field read passes here, so the bytes are looked at one by one rather than searched for.
std::size_t leftPadding(std::string_view text) {
  std::size_t length = 0;
  while (length < text.size() && text[length] == ' ') ++length;
  return length;
}

std::size_t rightTrimmedLength(std::string_view text) {
  std::size_t length = text.size();
  while (length > 0 && (text[length - 1] == ' ' || text[length - 1] == '\0')) --length;
  return length;
}

}  // namespace

std::string leftTrimmed(std::string_view text) {
  return std::string(text.substr(leftPadding(text)));
}

std::string rightTrimmed(std::string_view text) {
  return std::string(text.substr(0, rightTrimmedLength(text)));
}

std::string trimmed(std::string_view text) {
  const std::string_view kept = text.substr(0, rightTrimmedLength(text));
  return std::string(kept.substr(leftPadding(kept)));
}

void trimInPlace(std::string& text, std::size_t from) {
  text.resize(from + rightTrimmedLength(std::string_view(text).substr(from)));
  if (const std::size_t blanks = leftPadding(std::string_view(text).substr(from)); blanks > 0)
    text.erase(from, blanks);
}

void leftTrimInPlace(std::string& text) {
  if (const std::size_t blanks = leftPadding(text); blanks > 0) text.erase(0, blanks);
}

std::string integerText(std::int64_t n) {
  return std::to_string(n);
}

}  // namespace tolbrix::expr::eval
