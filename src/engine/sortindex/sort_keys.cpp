#include "engine/sortindex/sort_keys.h"

#include <utility>

namespace tolbrix::engine {
namespace {

SortKeyCompiler& compilerInUse() {
  static SortKeyCompiler compiler;
  return compiler;
}

}  // namespace

void setSortKeyCompiler(SortKeyCompiler compiler) {
  compilerInUse() = std::move(compiler);
}

std::optional<SortKeyOf> sortKeyFor(int table, std::string_view definition) {
  if (!compilerInUse()) return std::nullopt;
  return compilerInUse()(table, definition);
}

}  // namespace tolbrix::engine
