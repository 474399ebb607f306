#include "main/utilities_menu.h"

#include <cmath>
#include <cstdlib>

#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/ui/key.h"
#include "base/ui/menus.h"
#include "base/ui/modules.h"
#include "base/ui/screen.h"
#include "base/ui/title_line.h"
#include "engine/model.h"
#include "engine/program_state.h"
#include "engine/tables/table_files.h"
#include "main/module_table.h"
#include "main/screen_steps.h"
#include "records/screens.h"
#include "texts/tq_main.h"

namespace tolbrix::main {
namespace {

constexpr int kTopFirst = 1201, kTopLast = 1209, kMenuTexts = 10;
constexpr int kRememberedDigits = 11;
constexpr int kMenuRow = 13, kMenuColumn = 41, kMenuFlags = 95;

int lastOf(int first) {
  return first == kTopFirst ? kTopLast : first + kMenuTexts - 1;
}

std::string trimmed(std::string_view text) {
  const auto start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return {};
  const auto end = text.find_last_not_of(' ');
  return std::string(text.substr(start, end - start + 1));
}

std::vector<std::string> words(std::string_view text) {
  std::vector<std::string> result;
  std::size_t from = 0;
  while (from < text.size()) {
    const auto start = text.find_first_not_of(' ', from);
    if (start == std::string_view::npos) break;
    const auto end = text.find(' ', start);
    result.emplace_back(
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    from = end == std::string_view::npos ? text.size() : end;
  }
  return result;
}

bool noRecordLength(int table) {
  return table < 1 || table > engine::kTableCount ||
         engine::TABEL[static_cast<std::size_t>(table)].RECORDLENGTE == 0;
}

bool commandUsable(const UtilityCommand& command) {
  return moduleOffers(command.module, command.job);
}

bool usableNow(const UtilityEntry& entry);

std::vector<UtilityEntry> menuNow(int first) {
  return utilityMenu(first, base::ProgTekst, utilityConditionsNow(), usableNow);
}

bool usableNow(const UtilityEntry& entry) {
  if (entry.command) return commandUsable(*entry.command);
  return !menuNow(entry.subMenu).empty();
}

char& rememberedFor(int first) {
  std::string& remembered = base::SYSINFO.HULPPROGKEUZE;
  const int digit = rememberedDigit(first);
  if (static_cast<int>(remembered.size()) < kRememberedDigits) remembered.resize(kRememberedDigits, '1');
  return remembered[static_cast<std::size_t>(std::clamp(digit, 1, kRememberedDigits) - 1)];
}

// The command chosen in the menu and its sub-menus; nothing when the user left.
std::optional<UtilityCommand> chooseCommand() {
  int first = kTopFirst;
  std::string title = base::withoutMarkers(base::ProgTekst(txt::kMenuUtilities));
  for (;;) {
    const std::vector<UtilityEntry> entries = menuNow(first);
    if (entries.empty()) return std::nullopt;
    std::vector<std::string> labels;
    for (const auto& entry : entries) labels.push_back(entry.label);
    const bool remembers = rememberedDigit(first) <= kRememberedDigits;
    int choice = remembers ? rememberedFor(first) - '0' : 1;
    if (choice < 1 || choice > static_cast<int>(entries.size()) ||
        entries[static_cast<std::size_t>(choice - 1)].label.empty())
      choice = 1;
    base::Kleur(base::kPairMessage);
    base::Key keys;
    std::string padded(1, ' ');
    padded.append(title).push_back(' ');
    base::KeuzeMenu(kMenuRow, kMenuColumn, labels, 0, keys, choice, padded, kMenuFlags);
    if (base::isChar(keys, base::kEsc) || choice < 1 || choice > static_cast<int>(entries.size())) {
      if (first == kTopFirst) return std::nullopt;
      first = kTopFirst;
      title = base::withoutMarkers(base::ProgTekst(txt::kMenuUtilities));
      continue;
    }
    if (remembers) rememberedFor(first) = std::to_string(choice)[0];
    const UtilityEntry& chosen = entries[static_cast<std::size_t>(choice - 1)];
    if (chosen.command) return chosen.command;
    first = chosen.subMenu;
    title = base::withoutMarkers(chosen.label);
  }
}

// The record that the entry asks to be chosen first, put into CHAINRECORDNUMMER; false when
// nothing may run: the table has no living records, or the user left the list.
bool chooseAskedRecord(const UtilityCommand& command) {
  const auto asked = askedRecord(command.flags);
  if (!asked) return true;
  const int table =
      asked->table == engine::kPersons ? engine::BESTAND.TABELPERSONEN : engine::BESTAND.TABELHUWELIJKEN;
  if (livingRecords(table) <= 0) return false;
  std::int32_t record = engine::TABEL[static_cast<std::size_t>(table)].HUIDIGRECORD;
  records::RecordKeuzeLijst(base::ProgTekst(asked->title), table, record, records::kListChoose);
  if (record <= 0) return false;
  base::CHAINRECORDNUMMER = record;
  return true;
}

}  // namespace

std::optional<AskedRecord> askedRecord(std::uint16_t flags) {
  if ((flags & kChoosePerson) != 0) return AskedRecord{engine::kPersons, txt::kUtilityPersonChoice};
  if ((flags & kChooseRelation) != 0) return AskedRecord{engine::kRelations, txt::kUtilityRelationChoice};
  return std::nullopt;
}

int rememberedDigit(int first) {
  if (first == kTopFirst) return 1;
  return static_cast<int>(std::lround((first - 1200) / 10.0)) + 1;
}

std::optional<UtilityEntry> parseUtilityText(std::string_view text, int number,
                                             std::uint16_t conditionsHolding) {
  if (trimmed(text).empty()) return UtilityEntry{};
  const auto firstComma = text.find(',');
  if (firstComma == std::string_view::npos) return std::nullopt;
  const auto conditions =
      static_cast<std::uint16_t>(std::atoi(std::string(text.substr(0, firstComma)).c_str()));
  if ((conditions & conditionsHolding) != 0) return std::nullopt;
  const auto secondComma = text.find(',', firstComma + 1);
  const std::string_view command =
      text.substr(firstComma + 1, secondComma == std::string_view::npos ? std::string_view::npos
                                                                        : secondComma - firstComma - 1);
  UtilityEntry entry;
  entry.label =
      secondComma == std::string_view::npos ? std::string() : std::string(text.substr(secondComma + 1));
  entry.subMenu = subMenuOf(number);
  const auto parts = words(command);
  if (!parts.empty()) {
    UtilityCommand run;
    run.module = parts[0];
    if (parts.size() > 1) run.job = std::atoi(parts[1].c_str());
    if (parts.size() > 2) run.flags = static_cast<std::uint16_t>(std::atoi(parts[2].c_str()));
    if (parts.size() > 3) run.file = parts[3];
    entry.command = std::move(run);
  }
  if (entry.label.empty()) entry.label.push_back(' ');  // a shown entry is never a separator
  return entry;
}

std::uint16_t utilityConditionsNow() {
  std::uint16_t holding = 0;
  const auto set = [&holding](bool condition, UtilityCondition bit) {
    if (condition) holding = static_cast<std::uint16_t>(holding | bit);
  };
  const int persons = engine::BESTAND.TABELPERSONEN, relations = engine::BESTAND.TABELHUWELIJKEN;
  set(engine::programState(engine::kReadOnlySwitch), kHiddenStartedReadOnly);
  set(engine::programState(engine::kGenealogiesReadOnly), kHiddenOpenReadOnly);
  set(persons == 0 || livingRecords(persons) <= 0, kHiddenNoPersons);
  set(relations == 0 || livingRecords(relations) <= 0, kHiddenNoRelations);
  set(engine::FILESOPEN == engine::kTableNotOpened, kHiddenNoGenealogy);
  set(persons == 0 || noRecordLength(persons), kHiddenNoPersonTable);
  set(relations == 0 || noRecordLength(relations), kHiddenNoRelationTable);
  set(trimmed(base::SYSINFO.INSTALLATIEDRIVE).empty(), kHiddenNoInstallationDrive);
  return holding;
}

std::vector<UtilityEntry> utilityMenu(int first, const std::function<std::string(int)>& textOf,
                                      std::uint16_t conditions, const EntryCheck& usable) {
  std::vector<UtilityEntry> entries;
  for (int text = first; text <= lastOf(first); ++text) {
    auto entry = parseUtilityText(textOf(text), text, conditions);
    if (!entry) continue;
    if (!entry->label.empty() && !usable(*entry)) continue;
    entries.push_back(std::move(*entry));
  }
  while (!entries.empty() && entries.back().label.empty()) entries.pop_back();
  return entries;
}

bool utilitiesOffered() {
  return !menuNow(kTopFirst).empty();
}

void runUtilitiesMenu() {
  base::CHAINRECORDNUMMER = 0;
  base::StatusRegel(base::withoutMarkers(base::ProgTekst(txt::kMenuUtilities)));
  const auto command = chooseCommand();
  if (!command || !chooseAskedRecord(*command)) return;
  base::CHAINSTATUS = command->job;
  base::CHAINFILE = command->file;
  base::ModuleStart(command->module);
  base::CHAINSTATUS = 0;
  MainModuleInit();
}

}  // namespace tolbrix::main
