#include "records/outside_programs.h"

#include <utility>

namespace tolbrix::records {
namespace {

ShellMenuEntry& shellMenuEntry() {
  static ShellMenuEntry entry;
  return entry;
}

}  // namespace

void setShellMenu(ShellMenuEntry entry) {
  shellMenuEntry() = std::move(entry);
}

void ShellMenu(int table, int rows, int flags) {
  if (shellMenuEntry()) shellMenuEntry()(table, rows, flags);
}

}  // namespace tolbrix::records
