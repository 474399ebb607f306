// The temp folder that the launcher shares with the main program: the one the user names with
// "/TEMP:", else the first usable of a list of candidates. A second launcher started from the
// same folder takes TEMP2, so that two main programs never share a print file.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace tolbrix::winprint {

struct TempFolderInputs {
  std::optional<std::string> typed;  // the "/TEMP:" value
  std::optional<std::string> tempVariable;
  std::optional<std::string> tmpVariable;
  std::string currentFolder;                                   // a drive path ending in "\"
  std::function<bool()> anotherInstance;                       // asked only when the first candidate is taken
  std::function<bool(const std::string&)> writable = nullptr;  // SchrijfTest unless replaced
  std::function<bool(const std::string&)> makeFolder = nullptr;
};

enum class TempFolderProblem { None, TypedFolderMissing, NoneUsable };

struct TempFolderChoice {
  std::string folder;  // a drive path ending in "\"
  TempFolderProblem problem = TempFolderProblem::None;
  std::string typedValue;  // for the message on a typed folder that cannot be used
};

TempFolderChoice chooseTempFolder(const TempFolderInputs& inputs);

}  // namespace tolbrix::winprint
