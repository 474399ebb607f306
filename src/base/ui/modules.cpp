#include "base/ui/modules.h"

#include <map>

#include "base/io/fatal.h"
#include "platform/process/memory.h"

namespace tolbrix::base {

ProgramInfo PROGRAMMAINFO;
std::int32_t CHAINSTATUS = 0;
std::int32_t CHAINRECORDNUMMER = 0;
std::string CHAINFILE;

namespace {
std::map<std::string, ModuleEntry, std::less<>>& modules() {
  static std::map<std::string, ModuleEntry, std::less<>> table;
  return table;
}
}  // namespace

void registerModule(std::string name, ModuleEntry entry) {
  modules()[std::move(name)] = std::move(entry);
}

void ModuleStart(std::string_view name) {
  if (name.empty()) name = kMainModule;
  const auto found = modules().find(name);
  if (found == modules().end()) fatal("Onbekende module : " + std::string(name));
  found->second();
  // What the module held is given back before the next job starts.
  platform::giveBackFreeMemory();
}

}  // namespace tolbrix::base
