#include "output/writer/output_state.h"

namespace tolbrix::output {

std::int32_t UITVOERVLAGGEN = 0;
std::int32_t PAGINANUMMER = 1;
std::int32_t REGELTELLER = 1;
std::int32_t PAGINAREGELS = 1;
bool PAGINAUITVOEREN = true;
bool PAGINAPAUZE = false;
std::int32_t DRAAISTAND = 0;
std::int32_t VOORTGANGKOLOM = 0;
std::int32_t HTMLRECORDNUMMER = 0;
bool PAGEOFRANGEWRITTEN = false;
PageLayout PAGINAINDELING;
OpenOutput UITVOER;

bool UitvoerRegelPrint(std::string_view text) {
  if (!text.empty()) UITVOERVLAGGEN |= kWrittenOnPage;
  return UITVOER.sink && UITVOER.sink->write(text);
}

}  // namespace tolbrix::output
