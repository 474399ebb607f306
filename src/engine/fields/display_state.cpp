#include "engine/fields/display_state.h"

#include "base/text/calendar.h"

namespace tolbrix::engine {

std::int16_t WEERGAVEOPTIES = 0;
bool DATESINWORDS = false;
std::int32_t PRIVACYGRENS = kPrivacyShowAll;
std::int32_t DATUMVANDAAG = base::localDateToday();
std::string VOORVOEGSEL;

}  // namespace tolbrix::engine
