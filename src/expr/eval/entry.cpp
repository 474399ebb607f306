// The entries that the rest of the program evaluates through: a text worked out from its source,
// the compiled key of a sort definition, and a record's line.
#include "base/text/bytes.h"
#include "base/text/display_codes.h"
#include "base/text/letter_case.h"
#include "engine/fields/display_state.h"
#include "engine/fields/field_access.h"
#include "engine/model.h"
#include "engine/tables/table_files.h"
#include "expr/compiler.h"
#include "expr/eval/evaluator.h"
#include "expr/scanner.h"

namespace tolbrix::expr {
namespace {

constexpr auto kTextKind = static_cast<std::uint32_t>(ExpressionKind::kText);

std::vector<std::string> topLevelParts(std::string_view definition) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  while (true) {
    const auto plus = findDelimiter(definition, "+", from);
    parts.emplace_back(trimBlanks(definition.substr(from, plus ? *plus - from : std::string_view::npos)));
    if (!plus) return parts;
    from = *plus + 1;
  }
}

std::string recordNumberFieldName(int table) {
  if (table != engine::kPersons && table != engine::kRelations) return {};
  const auto field =
      static_cast<std::size_t>(std::abs(engine::TABEL[static_cast<std::size_t>(table)].VELDRECORDNUMMER));
  const auto& fields = engine::fieldsOf(table);
  return field == 0 || field >= fields.size() ? std::string() : engine::fieldText(fields[field].VELDNAAM);
}

// The record-number field as a part of a key, reached by its number and not by its name: the
// name may also be a keyword (the English "Number" is NUMBER, a person's number in a report),
// which would sort the numbers as texts, 12 between 1 and 2.
std::optional<std::string> recordNumberPart(int table, std::string_view part) {
  const std::string name = recordNumberFieldName(table);
  if (name.empty() || base::UPCASE(name) != base::UPCASE(part)) return std::nullopt;
  const std::int32_t field = std::abs(engine::TABEL[static_cast<std::size_t>(table)].VELDRECORDNUMMER);
  return "RMKL$(CONTENTS(" + std::to_string(field) + "," + std::to_string(table) + "))";
}

}  // namespace

std::string envelopeValue(std::string_view code, EvalFlags flags) {
  CodeReader reader(code);
  const Envelope envelope = reader.envelope(ExpressionKind::kText);
  if (reader.broken()) {
    EXPRFOUT = true;
    return {};
  }
  return envelope.constant ? std::string(envelope.body) : TextBer(envelope.body, flags);
}

std::optional<std::string> ExpressieTekstBereken(std::string_view source, EvalFlags flags) {
  std::string code;
  if (!ExpressieCompileer(source, code, kTextKind)) return std::nullopt;
  return envelopeValue(code, flags);
}

CompiledKey SleutelExpressie(int table, std::string_view definition) {
  std::string source(trimBlanks(definition));
  if (source.empty()) source = recordNumberFieldName(table);
  if (source.empty()) return {};
  AFWEZIGEVELDEN.clear();
  std::string joined;
  for (const std::string& part : topLevelParts(source)) {
    if (!joined.empty()) joined += '+';
    if (const std::optional<std::string> number = recordNumberPart(table, part)) {
      joined += *number;
      continue;
    }
    std::string code;
    const bool text = ExpressieCompileer(part, code, kTextKind | kSilent);
    joined += text ? part : "RMKL$(" + part + ")";
  }
  std::string code;
  const bool compiled = ExpressieCompileer(joined, code, kTextKind | kSilent);
  AFWEZIGEVELDEN.clear();
  if (!compiled || code.size() < 2 || (code[0] == 0 && code[1] == 0)) return {};
  return {code.substr(2), true};
}

std::string RecordTekst(int table, std::int32_t record, int width) {
  const engine::ScopedDisplayOptions options(engine::kPersonReplacements | engine::kRelationReplacements);
  if (record < 1) return "    ?";
  std::string text;
  {
    const engine::RecordGuard keep(table);
    engine::RecordLees(table, record);
    const std::string& display = engine::CURRENT_GENEALOGY.showText.at(static_cast<std::size_t>(table));
    if (!display.empty()) {
      text = envelopeValue(display, kPersonContext);
      base::CodesVerwijderen(text);
    } else if (table == engine::kPersons) {
      const auto field = [](std::int32_t f) {
        return engine::fieldText(engine::VeldInhoudGet(engine::kPersons, f, 5).text);
      };
      text = field(engine::BESTAND.VELDACHTERNAAM) + ", " + field(engine::BESTAND.VELDVOORNAAM);
    }
  }
  const std::string suffix = " [" + std::to_string(record) + "]";
  const auto room = static_cast<std::size_t>(std::max<int>(width - static_cast<int>(suffix.size()), 0));
  if (text.size() + suffix.size() > static_cast<std::size_t>(std::max(width, 0)))
    text.resize(std::min(text.size(), room));
  return text + suffix;
}

}  // namespace tolbrix::expr
