// The screens of CatalogusKeuze: the pick list with its save question, the entry editor (from
// the list or alone) and the message about a catalogue that cannot be read. The programs
// install them once at start; the engine then shows them for every catalogue call that asks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/catalogue/catalogue.h"

namespace tolbrix::pickers {

class CatalogueScreens final : public engine::CatalogueScreens {
 public:
  engine::PickOutcome pickList(engine::LoadedCatalogue& loaded, std::int32_t callFlags) override;
  engine::CatalogueChoice editEntry(engine::LoadedCatalogue& loaded, std::size_t number,
                                    std::int32_t callFlags) override;
  void reportUnreadable(std::string_view path) override;
  void reportDamagedHead(std::string_view path) override;
  void beep() override;
};

void installCatalogueScreens();

// The entry editor's checks of a file field, in their order; the text of the first that
// fails, or nothing. A missing file that is let through because the language and catalogue
// folders differ sets beep.
std::optional<int> checkFileField(std::string_view text, std::int32_t callFlags,
                                  const engine::LoadedCatalogue& loaded, std::size_t number, bool& beep);

// The editor's message box at the foot of the screen: the text and "press a key".
void catalogueMessage(int text);

}  // namespace tolbrix::pickers
