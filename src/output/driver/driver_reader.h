// The reader of output-driver definitions: numbered code lines ("12 : <13><10>") that fill a
// device record, its code string and the global translation table. A driver in a PRINTER
// folder is followed by its companion files in the parallel WEBSITE folder.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "output/driver/device_record.h"

namespace tolbrix::output {

// One line taken apart: the code (0 when the line has none) and the value, trimmed.
struct DriverLine {
  int code = 0;
  std::string value;
};
DriverLine parseDriverLine(std::string_view line);

enum class DriverLoad {
  Loaded,
  Missing,     // the record became the screen's plain text output
  Unreadable,  // present but locked or refused: the record holds the reset values
};

// Loads the definition at path (a complete DOS path) into record, without any screen.
[[nodiscard]] DriverLoad loadDriver(std::string_view path, DeviceRecord& record);
// Reads definition text (as a file holds it) into record; companions continue one reading.
class DriverReader {
 public:
  explicit DriverReader(DeviceRecord& record);
  void read(std::string_view definition);  // the text of one file
  void readFile(int fileNumber);           // an open definition file
  void finish();                           // after the last file of the load

 private:
  DeviceRecord& record_;
  int previous_ = -1;
  std::string group_;
  std::vector<std::pair<char, std::string>> styleTable_;
  bool feed(std::string_view text);  // false at the end of the definition
  void endOfFile();
  void line(const DriverLine& line);
  void closeGroup();
  void closeStyleTable();
};

// loadDriver, and the notice of a missing definition on the screen.
void DriverLaad(std::string_view path, DeviceRecord& record);

}  // namespace tolbrix::output
