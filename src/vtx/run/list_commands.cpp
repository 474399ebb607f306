// Field switches (FIELD ON and OFF, STORE and RECALL FIELDS), the children and marriage lists
// kept in text variables (STORE and RECALL CHILDREN and MARRIAGES), and marks in the mark set
// of a text variable (CHECKMARK).
#include <algorithm>
#include <optional>
#include <string>

#include "base/io/bit_string.h"
#include "base/io/swap_array.h"
#include "base/io/sysinfo.h"
#include "base/text/display_codes.h"
#include "base/ui/modules.h"
#include "engine/fields/field_access.h"
#include "engine/model.h"
#include "engine/sortindex/sort_index.h"
#include "engine/sortindex/sort_index_place.h"
#include "vtx/program/open_program.h"
#include "vtx/run/record_run.h"

namespace tolbrix::vtx {
namespace {

constexpr std::int32_t kSwitchedOff = 0x10;  // of VELDSTATUS: the output leaves the field out
constexpr std::int32_t kChildrenFound = 1;
constexpr std::int32_t kMarriagesFound = 2;
constexpr std::size_t kEntryBytes = 4;

std::string& textVariable(int n) {
  return VTXJOB.VTXTEKST[static_cast<std::size_t>(n)];
}

// The field of a stored field number: positive for persons, negative for relations.
engine::MenuItemType* fieldOf(std::int32_t number) {
  const int table = number > 0 ? engine::kPersons : engine::kRelations;
  const std::int32_t n = number > 0 ? number : -number;
  if (number == 0 || n > engine::layoutOf(table).fieldCount) return nullptr;
  return &engine::fieldsOf(table)[static_cast<std::size_t>(n)];
}

void switchField(engine::MenuItemType& field, bool on) {
  field.VELDSTATUS = on ? field.VELDSTATUS & ~kSwitchedOff : field.VELDSTATUS | kSwitchedOff;
}

void fieldSwitch(RecordRun& run) {
  const std::int32_t number = run.word();
  (void)run.integer();
  if (run.failed()) return;
  if (engine::MenuItemType* field = fieldOf(number)) switchField(*field, run.opcode() == Opcode::kFieldOn);
}

std::string EscVerdubbelen(std::string_view text) {
  std::string doubled;
  for (const char c : text) {
    doubled += c;
    if (c == base::kCodeEsc) doubled += c;
  }
  return doubled;
}

std::string storedList(const std::vector<std::int32_t>& list) {
  std::string bytes;
  for (const std::int32_t record : list)
    for (std::size_t i = 0; i < kEntryBytes; ++i)
      bytes += static_cast<char>((static_cast<std::uint32_t>(record) >> (8 * i)) & 0xFF);
  return EscVerdubbelen(bytes);
}

std::vector<std::int32_t> recalledList(std::string text) {
  base::CodesVerwijderen(text);
  std::vector<std::int32_t> list;
  if (text.size() % kEntryBytes != 0) return list;
  for (std::size_t at = 0; at < text.size(); at += kEntryBytes) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < kEntryBytes; ++i)
      value |= static_cast<std::uint32_t>(static_cast<unsigned char>(text[at + i])) << (8 * i);
    if (value != 0) list.push_back(static_cast<std::int32_t>(value));
  }
  return list;
}

template <bool kChildren>
void storeList(RecordRun& run) {
  const int n = run.byte();
  if (!run.failed()) textVariable(n) = storedList(kChildren ? VTXJOB.KINDLIJST : VTXJOB.HUWLIJST);
}

template <bool kChildren>
void recallList(RecordRun& run) {
  const int n = run.byte();
  if (run.failed()) return;
  (kChildren ? VTXJOB.KINDLIJST : VTXJOB.HUWLIJST) = recalledList(textVariable(n));
  base::PROGRAMMAINFO.MODULESTATUS |= kChildren ? kChildrenFound : kMarriagesFound;
}

bool isFieldTable(std::int32_t table) {
  return table == engine::kPersons || table == engine::kRelations;
}

void storeFields(RecordRun& run) {
  const int n = run.byte();
  const std::int32_t table = run.integer();
  if (run.failed()) return;
  textVariable(n).clear();
  if (!isFieldTable(table)) {
    run.fail();
    return;
  }
  std::string names;
  const auto& fields = engine::fieldsOf(table);
  for (std::int32_t i = 1; i <= engine::layoutOf(table).fieldCount; ++i) {
    const auto& field = fields[static_cast<std::size_t>(i)];
    if ((field.VELDSTATUS & kSwitchedOff) == 0) continue;
    if (!names.empty()) names += ',';
    names += engine::fieldText(field.VELDNAAM);
  }
  textVariable(n) = names;
}

void recallFields(RecordRun& run) {
  const int n = run.byte();
  const std::int32_t table = run.integer();
  if (run.failed() || !isFieldTable(table)) return;
  auto& fields = engine::fieldsOf(table);
  for (std::int32_t i = 1; i <= engine::layoutOf(table).fieldCount; ++i)
    switchField(fields[static_cast<std::size_t>(i)], true);
  const std::string list = n == 0 ? std::string{} : textVariable(n);
  std::size_t start = 0;
  while (start < list.size()) {
    const std::size_t comma = std::min(list.find(',', start), list.size());
    const int number = engine::VeldNummer(list.substr(start, comma - start));
    if ((table == engine::kPersons) == (number > 0) && number != 0)
      if (engine::MenuItemType* field = fieldOf(number)) switchField(*field, false);
    start = comma + 1;
  }
}

void checkMark(RecordRun& run) {
  const std::int32_t record = run.integer();
  const auto m = static_cast<std::size_t>(run.byte());
  if (run.failed()) return;
  if (record < 1) {
    run.fail();
    return;
  }
  const bool on = run.opcode() == Opcode::kCheckMarkOn;
  std::string& bits = VTXJOB.VTXTEKST[m];
  base::ArrayHandle& handle = VTXJOB.VTXMARKHANDLE[m];
  if (handle == 0) handle = base::MarkNew(bits);
  if (handle > 0) {
    base::MarkSet(bits, handle, record, on ? -1 : 0);
  } else {
    base::BitSet(bits, record, on);
  }
}

bool isTable(std::int32_t table) {
  return table >= 1 && table <= engine::BESTAND.AANTALTABELLEN && table <= engine::kTableCount;
}

std::int32_t& markCountOf(int table) {
  const auto index = static_cast<std::size_t>(engine::TABEL[static_cast<std::size_t>(table)].HUIDIGEINDEX);
  return engine::CURRENT_GENEALOGY.markCount.at(static_cast<std::size_t>(table)).at(index);
}

// Every marked entry of the table's current sort index is unmarked.
void clearMarksOf(int table) {
  if (markCountOf(table) <= 0) return;
  const std::int32_t entries = engine::TABEL[static_cast<std::size_t>(table)].SORTAANTAL;
  for (std::int32_t i = 1; i <= entries; ++i) {
    const std::int32_t record = engine::TQsortIndexGet(table, i);
    if (engine::TABEL[static_cast<std::size_t>(table)].SORTGEMARKEERD)
      engine::TQsortIndexPut(table, i, record);
  }
  markCountOf(table) = 0;
  const auto index = static_cast<std::size_t>(engine::TABEL[static_cast<std::size_t>(table)].HUIDIGEINDEX);
  engine::CURRENT_GENEALOGY.mark.at(static_cast<std::size_t>(table)).at(index).clear();
}

void clearMarks(RecordRun& run) {
  const std::int32_t table = run.integer();
  if (run.failed()) return;
  if (table == 0) {
    for (int t = 1; t <= engine::BESTAND.AANTALTABELLEN && t <= engine::kTableCount; ++t) clearMarksOf(t);
    return;
  }
  if (!isTable(table)) {
    run.fail();
    return;
  }
  clearMarksOf(table);
}

bool inMarkSet(std::size_t variable, std::int32_t record) {
  const base::ArrayHandle handle = VTXJOB.VTXMARKHANDLE[variable];
  const std::string& bits = VTXJOB.VTXTEKST[variable];
  return (handle > 0 ? base::MarkGet(bits, handle, record) : base::BitGet(bits, record)) != 0;
}

constexpr std::int32_t kProgramJobsFrom = 10;
constexpr std::int32_t kOpenRecordJobs = 220;

// Two descriptions joined, as a selection text grows.
std::string joined(std::string first, std::string_view joiner, std::string_view second) {
  first = engine::fieldText(first);
  if (!first.empty()) first += joiner;
  return first + std::string(second);
}

// The operands of MARK and SELECT: the table, the variable holding the mark set and the
// description, which is the program's name when the program gives none.
struct MarkSetOperands {
  std::int32_t table;
  std::size_t variable;
  std::string description;
};

std::optional<MarkSetOperands> markSetOperands(RecordRun& run) {
  MarkSetOperands operands{run.integer(), static_cast<std::size_t>(run.byte()), run.text()};
  if (run.failed()) return std::nullopt;
  if (operands.description.empty()) operands.description = PROGRAM.INCFILENAMEN[1];
  if (!isTable(operands.table)) {
    run.fail();
    return std::nullopt;
  }
  return operands;
}

// A program job that found nothing asks the main menu to open the table's record.
void nothingFound() {
  if (base::CHAINSTATUS > kProgramJobsFrom) base::CHAINSTATUS = kOpenRecordJobs + base::CHAINSTATUS % 10;
}

void mark(RecordRun& run) {
  const auto operands = markSetOperands(run);
  if (!operands) return;
  const std::int32_t table = operands->table;
  const std::size_t variable = operands->variable;
  const std::string& description = operands->description;
  auto& tableInfo = engine::TABEL[static_cast<std::size_t>(table)];
  bool any = false;
  for (std::int32_t i = 1; i <= tableInfo.SORTAANTAL; ++i) {
    const std::int32_t record = engine::TQsortIndexGet(table, i);
    if (!inMarkSet(variable, record)) continue;
    any = true;
    if (tableInfo.SORTGEMARKEERD) continue;
    engine::TQsortIndexPut(table, i, -record);
    ++markCountOf(table);
  }
  if (any) {
    const auto index = static_cast<std::size_t>(tableInfo.HUIDIGEINDEX);
    std::string& selection =
        engine::CURRENT_GENEALOGY.selection.at(static_cast<std::size_t>(table)).at(index);
    selection = joined(selection, " OR ", description);
  } else {
    nothingFound();
  }
}

constexpr std::int32_t kReportJobsBelow = 10;
constexpr int kListSelectionIndex = 9;
constexpr std::int32_t kAncestorJobs[] = {6, 7};
constexpr std::int32_t kDescendantJobs[] = {8, 9};
constexpr std::int32_t kAncestorsInIndexOrder = 2;
constexpr std::int32_t kDescendantsInIndexOrder = 3;

// The reports then follow the order of the sort index that the program made.
void reportsFollowTheIndex() {
  const std::int32_t job = base::CHAINSTATUS;
  if (std::ranges::find(kAncestorJobs, job) != std::end(kAncestorJobs))
    base::SYSINFO.KWVOLGORDEKEUZE = kAncestorsInIndexOrder;
  if (std::ranges::find(kDescendantJobs, job) != std::end(kDescendantJobs))
    base::SYSINFO.PARVOLGORDEKEUZE = kDescendantsInIndexOrder;
}

void select(RecordRun& run) {
  const auto operands = markSetOperands(run);
  if (!operands) return;
  const int table = operands->table;
  const auto& tableInfo = engine::TABEL[static_cast<std::size_t>(table)];
  const auto current = static_cast<std::size_t>(tableInfo.HUIDIGEINDEX);
  const int target =
      base::CHAINSTATUS < kReportJobsBelow ? kListSelectionIndex : std::max(tableInfo.HUIDIGEINDEX, 2);
  const auto t = static_cast<std::size_t>(table);
  const engine::SortIndexTexts copied{engine::CURRENT_GENEALOGY.selection.at(t).at(current),
                                      engine::CURRENT_GENEALOGY.sort.at(t).at(current),
                                      engine::CURRENT_GENEALOGY.mark.at(t).at(current)};
  std::vector<std::int32_t> entries;
  bool anyMarked = false;
  for (std::int32_t i = 1; i <= tableInfo.SORTAANTAL; ++i) {
    const std::int32_t record = engine::TQsortIndexGet(table, i);
    if (!inMarkSet(operands->variable, record)) continue;
    entries.push_back(tableInfo.SORTGEMARKEERD ? -record : record);
    anyMarked = anyMarked || tableInfo.SORTGEMARKEERD;
  }
  if (table == engine::BESTAND.TABELPERSONEN) reportsFollowTheIndex();
  if (entries.empty()) {
    nothingFound();
    return;
  }
  const engine::SortIndexTexts texts{joined(copied.selection, " AND ", operands->description), copied.sort,
                                     anyMarked ? copied.mark : std::string{}};
  if (!engine::placeSortIndex(table, target, entries, texts)) run.fail();
}

}  // namespace

void addListCommands(HandlerTable& table) {
  const HandlerEntry entries[] = {
      {Opcode::kFieldOn, fieldSwitch},
      {Opcode::kFieldOff, fieldSwitch},
      {Opcode::kStoreChildren, storeList<true>},
      {Opcode::kRecallChildren, recallList<true>},
      {Opcode::kStoreMarriages, storeList<false>},
      {Opcode::kRecallMarriages, recallList<false>},
      {Opcode::kStoreFields, storeFields},
      {Opcode::kRecallFields, recallFields},
      {Opcode::kCheckMarkOn, checkMark},
      {Opcode::kCheckMarkOff, checkMark},
      {Opcode::kClearMarks, clearMarks},
      {Opcode::kMark, mark},
      {Opcode::kSelect, select},
  };
  addHandlers(table, entries);
}

}  // namespace tolbrix::vtx
