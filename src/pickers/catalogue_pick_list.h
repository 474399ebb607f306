// The catalogue pick list: a catalogue's entries in a frame, ten a page, in which the user
// chooses one with Enter and, as far as the catalogue's own flag word allows, inserts,
// deletes, brings back, moves and edits entries. This is the list's state and its keys; the
// screens that draw it and run the entry editor are catalogue_screens.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ui/key.h"
#include "engine/catalogue/catalogue.h"

namespace tolbrix::pickers {

inline constexpr int kPickListRows = 10;

// What a key did to the list.
enum class PickAction {
  None,    // moved or refused silently
  Redraw,  // the entries changed: draw the page again
  Beep,    // refused, with a beep when beeps are on
  Edit,    // open the entry editor on the current entry
  Choose,  // Enter: check the current entry and take it
  Leave,   // Esc or Backspace: nothing chosen
};

// The width of the file column: 0 for none.
int fileColumnWidth(const engine::LoadedCatalogue& loaded);

class CataloguePickList {
 public:
  CataloguePickList(engine::LoadedCatalogue& loaded, std::int32_t callFlags);

  PickAction press(const base::Key& key);

  std::size_t current() const { return current_; }  // from 1; 0 when none is current
  void setCurrent(std::size_t entry) { current_ = std::min(entry, count()); }
  int page() const { return current_ == 0 ? 1 : static_cast<int>((current_ - 1) / kPickListRows) + 1; }
  std::size_t count() const { return loaded_.count(); }
  bool deletedWaiting() const { return !deleted_.empty(); }
  bool may(std::int16_t catalogueFlag) const { return (loaded_.pickFlags & catalogueFlag) != 0; }
  std::int32_t callFlags() const { return callFlags_; }
  engine::LoadedCatalogue& loaded() { return loaded_; }
  const engine::LoadedCatalogue& loaded() const { return loaded_; }
  // Follows the entries as they are edited, so that a longer file field is not cut.
  int fileColumnWidth() const { return pickers::fileColumnWidth(loaded_); }

  // The key help at the foot of the frame.
  std::string keyHelp() const;

 private:
  PickAction move(std::uint8_t scan);
  PickAction insert(engine::CatalogueEntry entry);
  PickAction remove();
  PickAction swapWith(std::size_t other);
  std::vector<engine::CatalogueEntry>& entries() { return loaded_.catalogue.entries; }

  engine::LoadedCatalogue& loaded_;
  std::int32_t callFlags_;
  std::size_t current_ = 0;
  std::vector<engine::CatalogueEntry> deleted_;  // the most recently deleted last
};

// What the list shows of a file field: the parts that the catalogue's flag word names.
std::string shownFileText(std::string_view file, std::int16_t catalogueFlags);
// One list line of 67 columns: the file column and the description.
struct ListLine {
  std::string file;         // in the line's colour, with the blank before it; empty without a file column
  std::string description;  // with the blank before it
};
ListLine listLine(const engine::CatalogueEntry& entry, std::int16_t catalogueFlags, int fileColumn);

// What Enter does with an entry.
enum class EnterResult {
  Take,
  TakeAfterBeep,  // its file is missing, but the language and catalogue folders differ
  FileMissing,    // the list stays, with the message that the file does not exist
  Blank,          // the list stays, with a beep when beeps are on
};
EnterResult checkEnter(const engine::CatalogueEntry& entry, std::int32_t callFlags);

}  // namespace tolbrix::pickers
