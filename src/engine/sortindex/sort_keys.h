// The sort-order key of a record under a table's sort definition. The expression language
// compiles a definition into a key function and fills this in at start-up; until then no
// definition gives a key, and records are located by scanning the index.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tolbrix::engine {

// The key of one record, ending in its record number so that no two keys are equal. Keys
// compare as unsigned bytes, a prefix before the longer key.
using SortKeyOf = std::function<std::string(std::int32_t record)>;

// The key function of a definition; nothing when the definition gives no key (a constant
// or one that does not compile). An empty definition is record-number order.
using SortKeyCompiler = std::function<std::optional<SortKeyOf>(int table, std::string_view definition)>;

void setSortKeyCompiler(SortKeyCompiler compiler);
std::optional<SortKeyOf> sortKeyFor(int table, std::string_view definition);

}  // namespace tolbrix::engine
