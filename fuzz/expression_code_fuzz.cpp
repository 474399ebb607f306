// Compiled expression code comes from files (catalogues, list definitions, compiled programs):
// checking it must never read past its end, whatever the bytes and the kind asked for.
#include <cstdint>
#include <string_view>

#include "expr/code.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using tolbrix::expr::ExpressionKind;
  const std::string_view code(reinterpret_cast<const char*>(data), size);
  for (const ExpressionKind kind : {ExpressionKind::kText, ExpressionKind::kNumber, ExpressionKind::kLogical,
                                    ExpressionKind::kComparison})
    static_cast<void>(tolbrix::expr::isWellFormed(code, kind));
  return 0;
}
