#include "engine/records/pointer_bytes.h"

#include <cstdlib>

namespace tolbrix::engine {

std::optional<std::int32_t> readPointer(std::string_view bytes, std::size_t offset, int width) {
  const auto length = static_cast<std::size_t>(width);
  if (offset > bytes.size() || bytes.size() - offset < length) return std::nullopt;
  std::uint32_t value = 0;
  for (std::size_t i = length; i-- > 0;) {
    value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
  }
  if (width == 2) return static_cast<std::int16_t>(value);
  return static_cast<std::int32_t>(value);
}

void writePointer(std::string& bytes, std::size_t offset, int width, std::int32_t value) {
  const auto length = static_cast<std::size_t>(width);
  if (offset > bytes.size() || bytes.size() - offset < length) return;
  auto bits = static_cast<std::uint32_t>(value);
  for (std::size_t i = 0; i < length; ++i, bits >>= 8) {
    bytes[offset + i] = static_cast<char>(bits & 0xFF);
  }
}

PointerFields pointerFieldsOf(int table) {
  if (table == kPersons) return {BESTAND.VELDVADER, BESTAND.VELDMOEDER};
  if (table == kRelations) return {std::abs(BESTAND.VELDMAN), std::abs(BESTAND.VELDVROUW)};
  return {};
}

std::optional<std::size_t> fieldOffset(int table, std::int32_t field, std::size_t recordLength) {
  const std::vector<MenuItemType>& fields = fieldsOf(table);
  if (field < 1 || static_cast<std::size_t>(field) >= fields.size()) return std::nullopt;
  const std::int32_t position = fields[static_cast<std::size_t>(field)].RECORDPOSITIE;
  if (position < 1 || static_cast<std::size_t>(position) > recordLength) return std::nullopt;
  return static_cast<std::size_t>(position - 1);
}

}  // namespace tolbrix::engine
