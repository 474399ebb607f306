#include "expr/compiler.h"

namespace tolbrix::expr {

bool ExpressieCompileer(std::string_view source, std::string& code, std::uint32_t kind) {
  const CompileFlags flags = kind & ~kKindMask;
  switch (static_cast<ExpressionKind>(kind & kKindMask)) {
    case ExpressionKind::kText:
      return TekstExpressieCompileer(source, code, flags);
    case ExpressionKind::kNumber:
      return GetalExpressieCompileer(source, code, flags);
    case ExpressionKind::kLogical:
      return LogischCompileer(source, code, flags);
    case ExpressionKind::kComparison:
      return VergelijkingCompileer(source, code, flags);
  }
  return false;
}

std::optional<std::string> compiledWithFieldsOnly(std::string_view source, std::uint32_t kind) {
  AFWEZIGEVELDEN.clear();
  std::string code;
  if (!ExpressieCompileer(source, code, kind) || !AFWEZIGEVELDEN.empty()) return std::nullopt;
  return code;
}

}  // namespace tolbrix::expr
