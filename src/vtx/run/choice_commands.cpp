// The user chooses while a program runs: one line of a pick list (BOXMENU), or the fields to
// print (FIELDSMENU), whose choice the compiled file keeps for the program's next run.
#include <algorithm>
#include <string>
#include <vector>

#include "base/ui/key.h"
#include "base/ui/menus.h"
#include "base/ui/screen.h"
#include "engine/model.h"
#include "pickers/field_chooser.h"
#include "vtx/program/open_program.h"
#include "vtx/run/program_writes.h"
#include "vtx/run/record_run.h"

namespace tolbrix::vtx {
namespace {

constexpr int kBoxMenuRow = 13, kBoxMenuColumn = 41;
constexpr int kBoxMenuFlags = 95, kBoxMenuFlagsWithItemApart = 351;
constexpr std::int32_t kItemApart = 1;  // of BOXMENU's options
constexpr char kFieldOn = '*', kFieldOff = ' ';

void setNumber(int variable, std::int32_t value) {
  VTXJOB.VTXGETAL[static_cast<std::size_t>(variable)].value = base::Int64NaarFix(value);
}

void boxMenu(RecordRun& run) {
  const std::string title = run.text();
  const int variable = run.byte();
  const std::int32_t options = run.integer();
  const int count = run.byte();
  std::vector<std::string> items;
  for (int i = 0; i < count; ++i) items.push_back(run.text());
  if (run.failed()) return;
  int choice = base::FixNaarInt32(VTXJOB.VTXGETAL[static_cast<std::size_t>(variable)].value);
  const bool itemApart = (options & kItemApart) != 0;
  base::Key keys;
  base::Kleur(base::kPairMessage);
  base::KeuzeMenu(kBoxMenuRow, kBoxMenuColumn, items, 0, keys, choice, " " + title + " ",
                  itemApart ? kBoxMenuFlagsWithItemApart : kBoxMenuFlags);
  base::Kleur(base::kPairScreen);
  if (itemApart && choice == 0 && base::isChar(keys, base::kEnter)) choice = count;
  if (base::isChar(keys, base::kEsc)) choice = 0;
  setNumber(variable, choice);
}

// The field map holds one character per person field, then one per relation field.
struct MapPart {
  std::size_t from = 0;
  int count = 0;
};

std::optional<MapPart> partOf(std::int32_t table) {
  const int persons = std::max(engine::layoutOf(engine::kPersons).fieldCount, 0);
  if (table == engine::kPersons) return MapPart{0, persons};
  if (table == engine::kRelations)
    return MapPart{static_cast<std::size_t>(persons),
                   std::max(engine::layoutOf(engine::kRelations).fieldCount, 0)};
  return std::nullopt;
}

void switchesFromMap(std::vector<engine::MenuItemType>& fields, const std::string& map, const MapPart& part) {
  for (int i = 1; i <= part.count; ++i) {
    auto& status = fields[static_cast<std::size_t>(i)].VELDSTATUS;
    const bool on = map[part.from + static_cast<std::size_t>(i - 1)] == kFieldOn;
    status = on ? status & ~pickers::kFieldUnmarked : status | pickers::kFieldUnmarked;
  }
}

void mapFromSwitches(const std::vector<engine::MenuItemType>& fields, std::string& map, const MapPart& part) {
  for (int i = 1; i <= part.count; ++i) {
    const bool off = (fields[static_cast<std::size_t>(i)].VELDSTATUS & pickers::kFieldUnmarked) != 0;
    map[part.from + static_cast<std::size_t>(i - 1)] = off ? kFieldOff : kFieldOn;
  }
}

// The map goes back into the command held in memory, and into the compiled file when that may
// be written, without the file's time changing, so that the next run starts from this choice.
void keepMap(std::int32_t position, const std::string& map) {
  writeIntoCommandBlock(position, map);
  if (!PROGRAM.BINSCHRIJFBAAR) return;
  const CompiledTimeKept keepTime;
  (void)writeIntoCompiledFile(position, map);
}

void fieldsMenu(RecordRun& run) {
  const std::int32_t mapAt = run.position();
  const auto length = static_cast<std::size_t>(fieldStarCount());
  run.skipBytes(static_cast<std::int32_t>(length));
  const std::string title = run.text();
  const int variable = run.byte();
  const std::int32_t table = run.integer();
  if (run.failed()) return;
  const auto part = partOf(table);
  if (!part) {
    run.fail();
    return;
  }
  std::string map = PROGRAM.BLOKBUFFER.substr(static_cast<std::size_t>(mapAt - 1), length);
  auto& fields = engine::fieldsOf(table);
  // While a configuration is being filled in, the choice starts from the switches as they stand
  // (those of the configuration it starts from) and is stored with that configuration only.
  const bool filling = run.forms.configuration.filling;
  if (!filling) switchesFromMap(fields, map, *part);
  base::Kleur(base::kPairMessage);
  int chosen = 0;
  const std::string choice = pickers::VeldKeuze(fields, part->count, title, chosen, pickers::kChooserMarking);
  base::Kleur(base::kPairScreen);
  setNumber(variable, choice.empty() ? 0 : 1);
  if (filling) return;
  mapFromSwitches(fields, map, *part);
  keepMap(mapAt, map);
}

}  // namespace

void addChoiceCommands(HandlerTable& table) {
  const HandlerEntry entries[] = {
      {Opcode::kBoxMenu, boxMenu},
      {Opcode::kFieldsMenu, fieldsMenu},
  };
  addHandlers(table, entries);
}

}  // namespace tolbrix::vtx
