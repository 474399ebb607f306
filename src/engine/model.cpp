#include "engine/model.h"

namespace tolbrix::engine {

Genealogy CURRENT_GENEALOGY;

bool isFullGenealogy(const BestandType& b) {
  const std::int32_t required[] = {
      b.VELDVADER,         b.VELDMOEDER,           b.VELDVOORNAAM, b.VELDACHTERNAAM, b.VELDGESLACHT,
      b.VELDGEBOORTEDATUM, b.VELDOVERLIJDENSDATUM, b.VELDMAN,      b.VELDVROUW,      b.VELDWETTELIJKDATUM};
  if (b.AANTALTABELLEN < 2 || b.TABELPERSONEN == 0 || b.TABELHUWELIJKEN == 0) return false;
  for (const std::int32_t field : required)
    if (field == 0) return false;
  return true;
}

}  // namespace tolbrix::engine
