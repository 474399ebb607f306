// The catalogue operations. Every module reads and changes its catalogues through
// CatalogusKeuze: one call loads the catalogue, performs the operation that its call flags ask
// for and writes the catalogue back when it changed. The operations underneath are named
// functions on a LoadedCatalogue; the pick list and the entry editor come through
// CatalogueScreens, which the screens above fill.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/catalogue/catalogue_file.h"

namespace tolbrix::engine {

// The call flags of CatalogusKeuze (KeuzeVlaggen).
enum CatalogueCall : std::int32_t {
  kCallEditorAlone = 0x1,  // the entry editor alone on the current entry (with kCallAppend: the new one)
  kCallAppend = 0x2,       // append an entry of the file field and description given
  kCallLookUp = 0x4,       // the description of the matching entry
  kCallSetDescription = 0x8,
  kCallDelete = 0x10,
  kCallPresence = 0x20,  // empty the file field when no entry matches
  kCallFileCreatable = 0x40,
  kCallFileMustExist = 0x80,
  kCallFileUpperCase = 0x100,
  kCallFileUnique = 0x200,
  kCallDefinitionFiles = 0x400,  // file fields name definitions without ".DEF"
  kCallEnterNeedsFile = 0x800,
  kCallKeepScreen = 0x1000,
  kCallCurrent = 0x2000,  // the current entry, no screen
  kCallFirst = 0x4000,    // the first entry, no screen
  kCallRename = 0x8000,   // the matching entry's file field becomes the description given
  kCallDefaultPath = 0x10000,
  kCallDescriptionOnly = 0x20000,  // an entry with only a description may be chosen and stored
};

// The choice that goes in and comes out of a call: the file field (the key sought) and the
// description.
struct CatalogueChoice {
  std::string file;
  std::string description;
};

// A catalogue held for one call.
struct LoadedCatalogue {
  std::string path;  // the catalogue's name completed with CATPATH
  Catalogue catalogue;
  std::int16_t pickFlags = 0;        // the flag word, less what this call may not do
  std::optional<std::size_t> match;  // 1-based: the last entry whose file field matches the key
  std::size_t remembered = 1;        // the entry last chosen, from CATALOGUSKEUZES
  std::string completedDefaultPath;  // the default path completed with RUNPATH; "" for none
  bool changed = false;
  std::size_t count() const { return catalogue.entries.size(); }
  CatalogueEntry& entry(std::size_t number) { return catalogue.entries.at(number - 1); }
};

// The catalogue's name completed with the catalogue folder.
std::string cataloguePath(std::string_view name);

// Reads the catalogue and finds the entry that the key names; nothing when the file is missing
// or cannot be read. The catalogue gets its item in CATALOGUSKEUZES on first use.
std::optional<LoadedCatalogue> loadCatalogue(std::string_view name, std::string_view key);

// The operations. Each that changes an entry marks the catalogue changed.
void appendEntry(LoadedCatalogue& loaded, CatalogueEntry entry);  // it becomes the matching entry
std::string matchingDescription(const LoadedCatalogue& loaded);
void renameMatch(LoadedCatalogue& loaded, std::string_view file);
void describeMatch(LoadedCatalogue& loaded, std::string_view description);
void deleteMatch(LoadedCatalogue& loaded);
// The entry that a pick list or an editor opens on; 0 for an empty catalogue.
std::size_t currentEntry(const LoadedCatalogue& loaded);
// The entry's fields (two empty texts for entry 0), its number remembered.
CatalogueChoice chooseEntry(const LoadedCatalogue& loaded, std::size_t number);

// The entry number remembered for a catalogue path, and storing one (its last three digits).
std::size_t rememberedEntry(std::string_view path);
void rememberEntry(std::string_view path, std::size_t number);

// What the screens above do for a call that shows the pick list or the entry editor.
struct PickOutcome {
  CatalogueChoice choice;   // two empty texts when nothing was chosen
  bool keepChanges = true;  // false when the user chose not to save the changed catalogue
};
class CatalogueScreens {
 public:
  virtual ~CatalogueScreens() = default;
  virtual PickOutcome pickList(LoadedCatalogue& loaded, std::int32_t callFlags) = 0;
  // The editor alone on an entry; two empty texts when it was left with Esc.
  virtual CatalogueChoice editEntry(LoadedCatalogue& loaded, std::size_t number, std::int32_t callFlags) = 0;
  // The catalogue is missing or cannot be read: the user is told and presses a key.
  virtual void reportUnreadable(std::string_view path) = 0;
  // The catalogue's head was overwritten; its entries were found below it.
  virtual void reportDamagedHead(std::string_view path) = 0;
  // A catalogue whose separator line was not empty (when beeps are on).
  virtual void beep() = 0;
};
// The screens that CatalogusKeuze uses; without any, screen operations choose nothing.
void setCatalogueScreens(CatalogueScreens* screens);

enum class CatalogueOutcome {
  Done,
  Unreadable,  // the catalogue is missing or cannot be read: both texts are ""
  NotSaved,    // the changes could not be written: the catalogue is as it was
};

// One call: loads the catalogue, performs the operation that the call flags ask for and writes
// the catalogue back when it changed. choice is the key and the description going in, the
// result coming out.
[[nodiscard]] CatalogueOutcome CatalogusKeuze(std::string_view name, CatalogueChoice& choice,
                                              std::int32_t callFlags);

}  // namespace tolbrix::engine
