#include "sorting/sort_key.h"

#include <memory>

#include "engine/model.h"
#include "engine/records/record_file.h"
#include "engine/sortindex/sort_keys.h"
#include "sorting/expression_keys.h"

namespace tolbrix::sorting {
namespace {

KeyEvaluator*& evaluatorInUse() {
  static KeyEvaluator* evaluator = &expressionKeys();
  return evaluator;
}

constexpr int kRecordBytes = 4;

void appendBigEndian(std::string& out, std::uint64_t value, int bytes) {
  for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

std::string bigEndian(std::uint64_t value, int bytes) {
  std::string out;
  appendBigEndian(out, value, bytes);
  return out;
}

struct CompiledDefinition {
  int table = 0;
  std::string definition;
  std::optional<KeyExpression> key;
};

std::optional<CompiledDefinition>& keptDefinition() {
  static std::optional<CompiledDefinition> kept;
  return kept;
}

const std::optional<KeyExpression>& compiledFor(int table, std::string_view definition) {
  auto& kept = keptDefinition();
  if (!kept || kept->table != table || kept->definition != definition) {
    KeyEvaluator* evaluator = evaluatorInUse();
    kept = CompiledDefinition{table, std::string(definition),
                              evaluator ? evaluator->compile(table, definition) : std::nullopt};
  }
  return kept->key;
}

}  // namespace

void setKeyEvaluator(KeyEvaluator* evaluator) {
  evaluatorInUse() = evaluator != nullptr ? evaluator : &expressionKeys();
  forgetCompiledKeys();
}

KeyEvaluator* keyEvaluator() {
  return evaluatorInUse();
}

std::string recordNumberBytes(std::int32_t record) {
  return bigEndian(static_cast<std::uint32_t>(record), kRecordBytes);
}

std::string textSortKey(std::string_view value, std::int32_t record) {
  std::string key;
  key.reserve(value.size() + kRecordBytes);
  key.append(value);
  appendBigEndian(key, static_cast<std::uint32_t>(record), kRecordBytes);
  return key;
}

std::string numberSortKey(base::FixedPoint value, std::int32_t record) {
  const char sign = value < 0 ? '\0' : '\1';
  return sign + bigEndian(static_cast<std::uint64_t>(value), 8) + recordNumberBytes(record);
}

std::string ExpressieSorteerSleutel(int table, std::int32_t record, const KeyExpression& key) {
  if (record != 0) {
    engine::RecordLees(table, record);
  } else {
    record = engine::TABEL.at(static_cast<std::size_t>(table)).RECORDNUMMER;
  }
  KeyEvaluator* evaluator = evaluatorInUse();
  const std::int32_t context = table | kSortKeyContext;
  if (key.kind == kTextKey) return textSortKey(evaluator ? evaluator->text(key, context) : "", record);
  return numberSortKey(evaluator ? evaluator->number(key, context) : 0, record);
}

void installEngineSortKeys() {
  engine::setSortKeyCompiler([](int table, std::string_view definition) -> std::optional<engine::SortKeyOf> {
    if (definition.empty()) return std::nullopt;
    const auto& key = compiledFor(table, definition);
    if (!key) return std::nullopt;
    return engine::SortKeyOf([table, key = *key](std::int32_t record) {
      const engine::RecordGuard keepBuffer(table);
      return ExpressieSorteerSleutel(table, record, key);
    });
  });
}

void forgetCompiledKeys() {
  keptDefinition().reset();
}

}  // namespace tolbrix::sorting
