// A genealogy on a drive T: of its own, made with the shipped English standard definition,
// with the texts of the main module loaded and a memory terminal as the screen, and helpers
// that write persons and marriages as the record screens do.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/io/drive_fixture.h"
#include "base/ui/terminal.h"

namespace tolbrix::records::view {

struct NewPerson {
  NewPerson(std::string givenNames, std::string surnameText, std::string sexText, std::string birthDate = {},
            std::int32_t fatherRecord = 0, std::int32_t motherRecord = 0)
      : given(std::move(givenNames)),
        surname(std::move(surnameText)),
        sex(std::move(sexText)),
        birth(std::move(birthDate)),
        father(fatherRecord),
        mother(motherRecord) {}
  std::string given;
  std::string surname;
  std::string sex;  // "M", "F" or anything else
  std::string birth;
  std::int32_t father = 0;
  std::int32_t mother = 0;
};

class FamilyTest : public base::DriveT {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Written at the next free number, as record entry numbers a new record.
  std::int32_t addPerson(const NewPerson& person);
  std::int32_t addMarriage(std::int32_t husband, std::int32_t wife, const std::string& civil = "");
  // Makes sort index 1 of the table hold these entries under the sort definition; an index
  // that lists nothing is rebuilt in record order when opened, so it needs one at least.
  void startSortIndex(int table, const std::string& definition, const std::vector<std::int32_t>& entries);

  static std::string field(int table, std::int32_t record, const std::string& name);
  static void setField(int table, std::int32_t record, const std::string& name, const std::string& value);
  static std::int32_t pointer(int table, std::int32_t record, const std::string& name);
  // The entries of the table's current sort index, signed.
  static std::vector<std::int32_t> sortEntries(int table);

  base::MemoryTerminal screen{25};
};

}  // namespace tolbrix::records::view
