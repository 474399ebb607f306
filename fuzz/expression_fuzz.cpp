// Expression source as a user types it into a list, a selection or a sort definition, compiled
// as each kind of expression and, when accepted, worked out for a person and a marriage of a
// small family on disk. What a compiler accepts must be code that reads back whole.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "expr/code.h"
#include "expr/compiler.h"
#include "expr/eval/evaluation.h"
#include "family.h"

namespace {

using namespace tolbrix;
using namespace tolbrix::expr;

void evaluate(const std::string& code, ExpressionKind kind, EvalFlags flags) {
  const bool shortForm = code.size() >= 2 && code[0] == 0 && code[1] == 0;
  if (shortForm) return;  // a constant: nothing to work out
  const std::string_view body = std::string_view(code).substr(2);
  switch (kind) {
    case ExpressionKind::kText:
      (void)TextBer(body, flags);
      break;
    case ExpressionKind::kNumber:
      (void)GetalBer(body, flags);
      break;
    case ExpressionKind::kLogical:
      (void)Expressie(body, flags);
      break;
    case ExpressionKind::kComparison:
      (void)Simple(body, flags);
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto family = std::make_unique<fuzzing::Family>();
  if (size == 0) return 0;
  // The first byte picks the records in the buffers and the evaluation's flags.
  EvalFlags flags = (data[0] & 0x80) != 0 ? kRelationContext : kPersonContext;
  if ((data[0] & 0x40) != 0) flags |= kSortKeyMode;
  const std::string_view source(reinterpret_cast<const char*>(data) + 1, size - 1);
  fuzzing::Family::readChosen(data[0]);
  constexpr std::uint32_t kKinds[] = {1, 2, 4, 8, 1 | kNumbersInText, 2 | kSilent};
  for (const std::uint32_t kind : kKinds) {
    AFWEZIGEVELDEN.clear();
    EXPRFOUT = false;
    std::string code;
    if (!ExpressieCompileer(source, code, kind)) continue;
    const auto expressionKind = static_cast<ExpressionKind>(kind & kKindMask);
    if (!isWellFormed(code, expressionKind)) std::abort();
    evaluate(code, expressionKind, flags);
  }
  (void)SleutelExpressie(engine::kPersons, source);
  AFWEZIGEVELDEN.clear();
  EXPRFOUT = false;
  VELDGEVULD = false;
  return 0;
}
