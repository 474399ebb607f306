// The two dBASE III tables of a surname submission, the member table and the surname table, made
// from the fixed-width line files that the submission writes: one record a line, its bytes as they
// stand behind a blank deletion flag.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tolbrix::utils {

struct DbfField {
  std::string_view name;
  char type;  // 'C' character, 'N' numeric
  int length;
};

struct DbfTable {
  std::span<const DbfField> fields;
  int lineWidth() const;  // the fields' lengths together; a record is one more
};

extern const DbfTable kMemberTable, kSurnameTable;

struct DbfDate {
  int year, month, day;
};

// The whole file: header, descriptors, records; an empty table ends in byte 26.
std::string dbfTableBytes(const DbfTable& table, const std::vector<std::string>& lines, DbfDate date);

// The table written from the line file, replacing what was there. False when the line file
// cannot be read or the table cannot be written; the message names the file.
[[nodiscard]] bool writeDbfTable(const DbfTable& table, const std::string& tableFile,
                                 const std::string& lineFile);

}  // namespace tolbrix::utils
