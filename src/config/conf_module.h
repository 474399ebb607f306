// TQ-CONF, the configuration module: mode 1 is the general menu (the genealogies of the
// catalogue, surname prefixes, options, colours, keyboard and screen), mode 3 the definitions
// menu. Any other mode runs only the module's entry and exit.
#pragma once

#include <cstdint>
#include <string_view>

namespace tolbrix::config {

inline constexpr std::string_view kConfModuleName = "TQ-CONF";
inline constexpr std::int32_t kConfModuleNumber = 3;

enum ConfMode : std::int32_t {
  kGeneralMenuMode = 1,
  kDefinitionsMenuMode = 3,
};

void ConfModule();

// Closes every table of the open genealogy; the main menu opens the one that STAMBOOMNAAM names
// on its next turn.
void closeAllTables();

// A message framed over rows 21 to 24 with the press-a-key line below it; beeps when beeps are on.
void DefMeldingTonen(std::string_view text);

// The one-letter yes/no field at the cursor: true only when left with Enter on the yes letter.
[[nodiscard]] bool askYes();

}  // namespace tolbrix::config
