// A record-list definition (.LST) read as the record list reads it for either table: the
// token stream parsed, each line compiled, and each compiled cell's value taken for an empty
// record. What the list editor writes of a definition must read back as the same definition.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/ui/key.h"
#include "engine/model.h"
#include "output/lists/list_definition_file.h"
#include "records/list/list_definition.h"
#include "setting/shipped_setting.h"

namespace {

using namespace tolbrix;

// Texts compare as the characters they are read as: a tag that a text holds is written as it
// stands, and read as its character next time, as the list editor wants a typed tag.
bool same(const std::string& a, const std::string& b) {
  return base::ToetsCodes(a) == base::ToetsCodes(b);
}

bool sameColumn(const output::ListColumnDefinition& a, const output::ListColumnDefinition& b) {
  return a.options == b.options && same(a.prefix, b.prefix) && same(a.expression, b.expression) &&
         a.width == b.width && same(a.suffix, b.suffix) && same(a.header1, b.header1) &&
         same(a.header2, b.header2);
}

bool sameDefinition(const output::ListDefinition& a, const output::ListDefinition& b) {
  if (a.table != b.table || !same(a.title, b.title) || a.headerOptions != b.headerOptions ||
      a.width != b.width || a.columns.size() != b.columns.size())
    return false;
  for (std::size_t k = 0; k < a.columns.size(); ++k)
    if (!sameColumn(a.columns[k], b.columns[k])) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::prepareDrives();
  static const bool opened = (fuzzing::openEmptyGenealogy(), true);
  static_cast<void>(opened);
  const std::string path =
      fuzzing::workFile("FUZZ.LST", std::string_view(reinterpret_cast<const char*>(data), size));
  for (const int table : {engine::kPersons, engine::kRelations}) {
    records::ListLayout layout;
    if (!records::LijstKopMaak(table, path, layout)) continue;
    for (int k = 1; k <= layout.columnCount; ++k)
      static_cast<void>(records::compiledLineValue(layout.value(k), table));
  }
  if (const auto text = output::readListDefinitionText(path)) {
    const output::ListDefinition read = output::parseListDefinition(*text);
    if (!sameDefinition(output::parseListDefinition(output::formatListDefinition(read)), read)) std::abort();
  }
  return 0;
}
