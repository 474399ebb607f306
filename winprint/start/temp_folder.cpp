#include "winprint/start/temp_folder.h"

#include <filesystem>
#include <vector>

#include "platform/files/drive_path.h"
#include "platform/files/folder.h"
#include "winprint/files/file_helpers.h"

namespace tolbrix::winprint {
namespace {

constexpr std::string_view kProbe = "TOLBRIX.TMP";
constexpr std::size_t kLongestCandidate = 24;  // the main program keeps no longer temp path

TempFolderChoice found(std::string folder) {
  return {std::move(folder), TempFolderProblem::None, ""};
}

std::string withBackslash(std::string folder) {
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  return folder;
}

// The folder as the system names it: absolute, on its drive, with one closing "\".
std::string absoluteFolder(const std::string& dosFolder, const std::string& currentFolder) {
  const bool hasDrive = dosFolder.size() >= 2 && dosFolder[1] == ':';
  const bool rooted = !dosFolder.empty() && dosFolder[0] == '\\';
  const std::string full = hasDrive ? dosFolder
                           : rooted ? currentFolder.substr(0, 2) + dosFolder
                                    : currentFolder + dosFolder;
  const auto linux = platform::toLinuxPath(full);
  if (!linux) return withBackslash(full);
  std::error_code ignored;
  const std::string named = platform::toDosPath(std::filesystem::weakly_canonical(*linux, ignored));
  return withBackslash(named.empty() ? full : named);
}

TempFolderChoice typedFolder(const TempFolderInputs& inputs, const std::string& typed) {
  if (typed.empty()) return found("C:\\");
  std::string value = platform::fromUserPath(typed);
  if (value.size() > 1 && value.back() == '\\') value.pop_back();
  if (!inputs.writable(value + "\\" + std::string(kProbe))) {
    return {"", TempFolderProblem::TypedFolderMissing, typed};
  }
  return found(absoluteFolder(value, inputs.currentFolder));
}

std::string secondInstanceFolder(const TempFolderInputs& inputs, const std::string& first) {
  const std::string second = first.substr(0, first.size() - 1) + "2\\";
  if (inputs.writable(second + std::string(kProbe))) return second;
  inputs.makeFolder(second.substr(0, second.size() - 1));
  return inputs.writable(second + std::string(kProbe)) ? second : "";
}

}  // namespace

TempFolderChoice chooseTempFolder(const TempFolderInputs& given) {
  TempFolderInputs inputs = given;
  if (!inputs.writable) inputs.writable = [](const std::string& path) { return SchrijfTest(path); };
  if (!inputs.makeFolder) {
    inputs.makeFolder = [](const std::string& folder) { return platform::makeFolder(folder).ok(); };
  }
  if (inputs.typed) return typedFolder(inputs, *inputs.typed);

  const auto fromVariable = [](const std::optional<std::string>& value) {
    return value ? platform::fromUserPath(*value) : std::string();
  };
  const std::vector<std::string> candidates = {"TEMP",
                                               fromVariable(inputs.tempVariable),
                                               fromVariable(inputs.tmpVariable),
                                               "C:\\WINDOWS\\TEMP",
                                               "C:\\WINNT\\TEMP",
                                               "C:\\TEMP",
                                               inputs.currentFolder + "TEXT",
                                               "C:\\"};
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    if (candidates[i].empty()) continue;
    const std::string folder = withBackslash(candidates[i]);
    if (folder.size() > kLongestCandidate || !inputs.writable(folder + std::string(kProbe))) continue;
    if (i == 0 && inputs.anotherInstance && inputs.anotherInstance()) {
      const std::string second = secondInstanceFolder(inputs, folder);
      if (second.empty()) continue;
      return found(second);
    }
    return found(folder);
  }
  return {"", TempFolderProblem::NoneUsable, ""};
}

}  // namespace tolbrix::winprint
