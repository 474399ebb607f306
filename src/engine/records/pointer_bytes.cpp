#include "engine/records/pointer_bytes.h"

#include <cstdlib>

namespace tolbrix::engine {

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

}  // namespace tolbrix::engine
