#include "engine/catalogue/catalogue.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <utility>

#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/settings.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/text/letter_case.h"
#include "base/text/numbers.h"
#include "base/ui/key.h"
#include "engine/engine_screen.h"
#include "engine/program_state.h"
#include "texts/tqrun.h"

namespace tolbrix::engine {
namespace {

constexpr std::size_t kRememberedDigits = 3;
constexpr std::size_t kRememberedRange = 1000;
constexpr int kWriteAccess = 2;

CatalogueScreens*& screensInUse() {
  static CatalogueScreens* screens = nullptr;
  return screens;
}

std::string comparable(std::string_view file) {
  return base::UPCASE(base::PadCompleet(base::RUNPATH, file));
}

std::string comparableKey(std::string_view key) {
  return base::UPCASE(base::ToetsCodes(base::PadCompleet(base::RUNPATH, key)));
}

std::optional<std::size_t> lastMatch(const Catalogue& catalogue, std::string_view key) {
  if (key.empty()) return std::nullopt;
  const std::string sought = comparableKey(key);
  std::optional<std::size_t> found;
  for (std::size_t i = 0; i < catalogue.entries.size(); ++i) {
    if (comparable(catalogue.entries[i].file) == sought) found = i + 1;
  }
  return found;
}

// The position of the item's three digits in CATALOGUSKEUZES, when the path has an item.
std::optional<std::size_t> rememberedDigits(std::string_view path) {
  const std::string item = "|" + std::string(path) + "|";
  const auto at = base::CATALOGUSKEUZES.find(item);
  if (at == std::string::npos || at < kRememberedDigits) return std::nullopt;
  return at - kRememberedDigits;
}

std::int16_t allowedPickFlags(std::int16_t flags, std::string_view path) {
  const bool readOnly = programState(kReadOnlySwitch) || !base::BestandToegang(path, kWriteAccess);
  if (!readOnly) return flags;
  return static_cast<std::int16_t>(flags & ~(kEntriesInsertable | kEntriesEditable));
}

bool anyOf(std::int32_t flags, std::int32_t wanted) {
  return (flags & wanted) != 0;
}

void applyToMatch(LoadedCatalogue& loaded, const CatalogueChoice& choice, std::int32_t callFlags) {
  if (!loaded.match) return;
  if (anyOf(callFlags, kCallRename)) renameMatch(loaded, choice.description);
  if (anyOf(callFlags, kCallSetDescription)) describeMatch(loaded, choice.description);
  if (anyOf(callFlags, kCallDelete)) deleteMatch(loaded);
}

CatalogueChoice showScreens(LoadedCatalogue& loaded, std::int32_t callFlags) {
  CatalogueScreens* screens = screensInUse();
  if (!screens) return {};
  if (anyOf(callFlags, kCallEditorAlone)) {
    const std::size_t number = currentEntry(loaded);
    CatalogueChoice edited = screens->editEntry(loaded, number, callFlags);
    rememberEntry(loaded.path, number);
    return edited;
  }
  PickOutcome outcome = screens->pickList(loaded, callFlags);
  if (!outcome.keepChanges) {
    loaded.changed = false;
    return {};
  }
  return std::move(outcome.choice);
}

// Told once a session for each catalogue, since a look-up reads it on every turn of a menu.
void reportDamageOnce(const std::string& path) {
  static std::set<std::string> told;
  CatalogueScreens* screens = screensInUse();
  if (screens && told.insert(base::UPCASE(path)).second) screens->reportDamagedHead(path);
}

}  // namespace

std::string cataloguePath(std::string_view name) {
  return base::PadCompleet(base::CATPATH, withoutTrailingBlanks(name));
}

std::size_t rememberedEntry(std::string_view path) {
  const auto digits = rememberedDigits(path);
  if (!digits) return 1;
  const std::int16_t value = base::IVAL(base::CATALOGUSKEUZES.substr(*digits, kRememberedDigits));
  return static_cast<std::size_t>(std::max<std::int16_t>(value, 0));
}

void rememberEntry(std::string_view path, std::size_t number) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%03zu", number % kRememberedRange);
  if (const auto at = rememberedDigits(path)) {
    base::CATALOGUSKEUZES.replace(*at, kRememberedDigits, digits);
  } else {
    base::CATALOGUSKEUZES += std::string(digits) + "|" + std::string(path) + "|";
  }
}

std::optional<LoadedCatalogue> loadCatalogue(std::string_view name, std::string_view key) {
  LoadedCatalogue loaded;
  loaded.path = cataloguePath(name);
  if (!base::BestandBestaat(loaded.path)) return std::nullopt;
  auto catalogue = readCatalogue(loaded.path);
  if (!catalogue) return std::nullopt;
  loaded.catalogue = std::move(*catalogue);
  const CatalogueHeader& header = loaded.catalogue.header;
  loaded.pickFlags = allowedPickFlags(header.flags, loaded.path);
  if (!header.defaultPath.empty())
    loaded.completedDefaultPath = base::PadCompleet(base::RUNPATH, header.defaultPath);
  loaded.match = lastMatch(loaded.catalogue, key);
  if (!rememberedDigits(loaded.path)) rememberEntry(loaded.path, 1);
  loaded.remembered = rememberedEntry(loaded.path);
  return loaded;
}

void appendEntry(LoadedCatalogue& loaded, CatalogueEntry entry) {
  loaded.catalogue.entries.push_back(std::move(entry));
  loaded.match = loaded.count();
  loaded.changed = true;
}

std::string matchingDescription(const LoadedCatalogue& loaded) {
  return loaded.match ? loaded.catalogue.entries.at(*loaded.match - 1).description : "";
}

void renameMatch(LoadedCatalogue& loaded, std::string_view file) {
  if (!loaded.match) return;
  loaded.entry(*loaded.match).file = std::string(file);
  loaded.changed = true;
}

void describeMatch(LoadedCatalogue& loaded, std::string_view description) {
  if (!loaded.match) return;
  loaded.entry(*loaded.match).description = std::string(description);
  loaded.changed = true;
}

void deleteMatch(LoadedCatalogue& loaded) {
  if (!loaded.match) return;
  auto& entries = loaded.catalogue.entries;
  entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(*loaded.match - 1));
  loaded.match.reset();
  loaded.changed = true;
}

std::size_t currentEntry(const LoadedCatalogue& loaded) {
  if (loaded.match) return *loaded.match;
  if (loaded.remembered > loaded.count()) return loaded.count() == 0 ? 0 : 1;
  return std::max<std::size_t>(loaded.remembered, 1);
}

CatalogueChoice chooseEntry(const LoadedCatalogue& loaded, std::size_t number) {
  rememberEntry(loaded.path, number);
  if (number < 1 || number > loaded.count()) return {};
  const CatalogueEntry& chosen = loaded.catalogue.entries[number - 1];
  return {chosen.file, chosen.description};
}

void setCatalogueScreens(CatalogueScreens* screens) {
  screensInUse() = screens;
}

CatalogueOutcome CatalogusKeuze(std::string_view name, CatalogueChoice& choice, std::int32_t callFlags) {
  auto found = loadCatalogue(name, choice.file);
  if (!found) {
    if (CatalogueScreens* screens = screensInUse()) screens->reportUnreadable(cataloguePath(name));
    choice = {};
    return CatalogueOutcome::Unreadable;
  }
  LoadedCatalogue& loaded = *found;
  if (loaded.catalogue.header.damaged) reportDamageOnce(loaded.path);
  if (!loaded.catalogue.header.separatorWasEmpty && base::optionSet(base::kOptionBeep) && screensInUse())
    screensInUse()->beep();

  if (anyOf(callFlags, kCallAppend)) appendEntry(loaded, {choice.file, choice.description});
  if (anyOf(callFlags, kCallLookUp)) {
    choice.description = matchingDescription(loaded);
    return CatalogueOutcome::Done;
  }
  if (anyOf(callFlags, kCallPresence)) {
    if (!loaded.match) choice.file.clear();
    return CatalogueOutcome::Done;
  }
  if (anyOf(callFlags, kCallRename | kCallSetDescription | kCallDelete)) {
    applyToMatch(loaded, choice, callFlags);
  } else if (anyOf(callFlags, kCallCurrent | kCallFirst)) {
    const std::size_t number =
        anyOf(callFlags, kCallFirst) ? 1 : std::max<std::size_t>(currentEntry(loaded), 1);
    choice = chooseEntry(loaded, number);
    return CatalogueOutcome::Done;
  } else if (anyOf(callFlags, kCallDefaultPath)) {
    choice.file = loaded.completedDefaultPath;
    return CatalogueOutcome::Done;
  } else {
    choice = showScreens(loaded, callFlags);
  }

  if (!loaded.changed) return CatalogueOutcome::Done;
  if (writeCatalogue(loaded.path, loaded.catalogue).ok()) return CatalogueOutcome::Done;
  // The user may just have agreed to save: a change that is lost must not pass in silence.
  engineScreen().fileProblem(base::ProgTekst(txt::kCatalogueNotSaved), loaded.path);
  return CatalogueOutcome::NotSaved;
}

}  // namespace tolbrix::engine
