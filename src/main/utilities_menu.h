// The utilities menu of the main menu. Its entries are language texts (from text 1201 on):
// each opens a sub-menu or hands a job to a module, and may be hidden by conditions on the
// program's state. An entry whose module does not take its job yet is left out, and so is a
// sub-menu with nothing in it, so the menu never offers what is not there.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolbrix::main {

// The conditions field's bits: an entry is hidden when any holds.
enum UtilityCondition : std::uint16_t {
  kHiddenStartedReadOnly = 1,
  kHiddenOpenReadOnly = 2,
  kHiddenNoPersons = 4,
  kHiddenNoRelations = 8,
  kHiddenNoGenealogy = 16,
  kHiddenNoPersonTable = 32,
  kHiddenNoRelationTable = 64,
  kHiddenNoInstallationDrive = 128,
};
// The command's entry flags.
enum UtilityEntryFlag : std::uint16_t { kChoosePerson = 1, kChooseRelation = 2 };

// The record that a command asks to be chosen first: the table (engine::kPersons or
// engine::kRelations) and the title text of its list.
struct AskedRecord {
  int table;
  int title;
};
// Nothing when the flags ask for no record; a person wins over a relation.
std::optional<AskedRecord> askedRecord(std::uint16_t flags);

struct UtilityCommand {
  std::string module;
  std::int32_t job = 0;
  std::uint16_t flags = 0;
  std::string file;  // CHAINFILE
};

struct UtilityEntry {
  std::string label;                      // "" for a separator
  std::optional<UtilityCommand> command;  // none for an entry that opens a sub-menu
  int subMenu = 0;                        // the first text of its sub-menu
};

// The first text of the sub-menu of the entry written in text t.
constexpr int subMenuOf(int text) {
  return 10 * text - 10800;
}
// The digit of HULPPROGKEUZE that a menu starting at text `first` uses (1 for the top menu).
int rememberedDigit(int first);

// One text split into an entry; nothing for a text that adds none (no comma, or hidden).
std::optional<UtilityEntry> parseUtilityText(std::string_view text, int number,
                                             std::uint16_t conditionsHolding);

// The conditions that hold now.
std::uint16_t utilityConditionsNow();

// Whether the entry can be run: its job is taken by its module, or its sub-menu offers one.
using EntryCheck = std::function<bool(const UtilityEntry&)>;
// The entries of the menu from `first` on (ten texts, nine for the top menu): hidden and
// unusable entries left out, trailing separators removed.
std::vector<UtilityEntry> utilityMenu(int first, const std::function<std::string(int)>& textOf,
                                      std::uint16_t conditions, const EntryCheck& usable);

bool utilitiesOffered();
void runUtilitiesMenu();

}  // namespace tolbrix::main
