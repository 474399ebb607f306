#include "sorting/expression_keys.h"

#include "engine/fields/display_state.h"
#include "expr/eval/evaluation.h"

namespace tolbrix::sorting {
namespace {

// While a key is made, a surname stands before its prefix and every given name counts, so that
// "van den Berg, Jan Pieter" sorts under B with all its names.
std::int16_t keyDisplayOptions() {
  return static_cast<std::int16_t>((engine::WEERGAVEOPTIES | engine::kSurnameBeforePrefix) &
                                   ~(engine::kFirstGivenNameOnly | engine::kGivenNameInitials));
}

class ExpressionKeys final : public KeyEvaluator {
 public:
  std::optional<KeyExpression> compile(int table, std::string_view definition) override {
    expr::CompiledKey key = expr::SleutelExpressie(table, definition);
    if (!key.compiled) return std::nullopt;
    return KeyExpression{std::move(key.code), kTextKey};
  }

  std::string text(const KeyExpression& key, std::int32_t context) override {
    const engine::ScopedDisplayOptions options(keyDisplayOptions());
    return expr::TextBer(key.code, static_cast<expr::EvalFlags>(context));
  }

  base::FixedPoint number(const KeyExpression& key, std::int32_t context) override {
    const engine::ScopedDisplayOptions options(keyDisplayOptions());
    return expr::GetalBer(key.code, static_cast<expr::EvalFlags>(context));
  }
};

}  // namespace

KeyEvaluator& expressionKeys() {
  static ExpressionKeys keys;
  return keys;
}

}  // namespace tolbrix::sorting
