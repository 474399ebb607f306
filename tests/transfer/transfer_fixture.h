// Genealogies on a drive T: of their own for the transfer's tests: made from the shipped English
// definitions, filled with persons and marriages, and read back field by field.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/io/drive_fixture.h"
#include "base/ui/terminal.h"
#include "transfer/side.h"

namespace tolbrix::transfer {

struct PersonRow {
  std::string given, surname, sex, birth;
  std::int32_t father = 0, mother = 0;
};

class TransferTest : public base::DriveT {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes "<name>.DEF" as a copy of a shipped definition, or as a reference to one in T:\.
  void makeDefinition(const std::string& name, const std::string& shipped, bool reference);
  // Opens the genealogy T:\name, fills it and closes it again; the record numbers come in order.
  void fill(const std::string& name, const std::vector<PersonRow>& persons,
            const std::vector<std::pair<std::int32_t, std::int32_t>>& marriages);
  // Opens T:\name and makes it the current genealogy, as the main menu leaves it.
  void open(const std::string& name);
  void close();
  // Opens T:\name and takes it into a side of a transfer, with its tables closed.
  void take(Side& side, const std::string& name);
  // A field of a record of T:\name by field name; "" for no such field.
  std::string field(const std::string& name, int table, std::int32_t record, const std::string& fieldName);
  std::int32_t records(const std::string& name, int table);
  // Every file of the folder with its bytes.
  std::map<std::string, std::string> files() const;

  base::MemoryTerminal screen{25};
};

}  // namespace tolbrix::transfer
