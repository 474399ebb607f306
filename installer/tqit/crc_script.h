// The checksum batch file: one "SUMWARD <path> <crc16>  <crc32>" line per installed file, in
// one run sorted by path, with the batch file's other lines kept around it.
#pragma once

#include <string>

#include "installer/tqit/files.h"

namespace tolbrix::tqit {

enum class CrcAction { Add = 0, Delete = 1, Replace = 2 };

// The line for a module, its path written relative to the script's folder where it can be.
std::string crcLine(const std::string& script, const std::string& module, const Sums& sums);
// Folder files sort before subfolder files: a blank follows the key's last "\".
std::string crcKey(const std::string& line, const std::string& script);

class CrcScript {
 public:
  explicit CrcScript(Files& files) : files_(files) {}
  [[nodiscard]] bool edit(const std::string& script, const std::string& line, CrcAction action);
  Found find(const std::string& script, const std::string& lineOrPath);

 private:
  Files& files_;
};

}  // namespace tolbrix::tqit
