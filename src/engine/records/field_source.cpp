#include "engine/records/field_source.h"

#include <cstdlib>

#include "engine/model.h"

namespace tolbrix::engine {
namespace {

class StoredText final : public FieldSource {
 public:
  int privacyLevel(std::int32_t) override { return 0; }
  std::string fieldText(int table, std::int32_t field, DisplayOptions) override {
    const std::vector<MenuItemType>& fields = fieldsOf(table);
    const auto number = static_cast<std::size_t>(std::abs(field));
    if (number == 0 || number >= fields.size()) return {};
    const MenuItemType& item = fields[number];
    const std::string& record = TABELRECORD.at(static_cast<std::size_t>(table));
    const auto start = static_cast<std::size_t>(item.RECORDPOSITIE - 1);
    if (item.RECORDPOSITIE < 1 || item.VELDLENGTE < 1 || start >= record.size()) return {};
    std::string text = record.substr(start, static_cast<std::size_t>(item.VELDLENGTE));
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
};

StoredText gStoredText;
FieldSource* gSource = &gStoredText;

}  // namespace

FieldSource& fieldSource() {
  return *gSource;
}

void useFieldSource(FieldSource* source) {
  gSource = source ? source : &gStoredText;
}

}  // namespace tolbrix::engine
