// Installing by the README's route into ~/.local, whose share/tolbrix is also the default
// $TOLBRIX_HOME: a second install, as after any rebuild, leaves the user's home as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace tolbrix::testing {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status;
  std::string output;
};

// Runs a shell line with HOME in `folder` and no TOLBRIX_HOME or XDG_DATA_HOME, so that the
// home is the default one; standard and error output together.
Outcome run(const TempFolder& folder, const std::string& line) {
  const std::string full = "cd '" + folder.path().string() +
                           "' && { (export HOME=\"$PWD\"; unset TOLBRIX_HOME XDG_DATA_HOME; " + line +
                           ") </dev/null >output 2>&1; echo $? >status; }";
  if (std::system(full.c_str()) != 0) return {-1, ""};
  return {std::stoi(folder.read("status")), folder.read("output")};
}

Outcome install(const TempFolder& folder) {
  return run(folder, "cmake --install '" + buildFolder().string() + "' --prefix '" +
                         (folder / ".local").string() + "'");
}

// Every file and folder below `root`, with its mode and, for a file, its bytes.
std::map<std::string, std::string> snapshot(const fs::path& root) {
  std::map<std::string, std::string> found;
  const auto add = [&](const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
    std::string entry = std::to_string(info.st_mode);
    if (S_ISREG(info.st_mode)) entry += " " + bytesOf(path);
    found[path.lexically_relative(root).string()] = entry;
  };
  add(root);
  for (const auto& item : fs::recursive_directory_iterator(root)) add(item.path());
  return found;
}

// The paths whose entry differs between two snapshots, or that only one of them holds.
std::vector<std::string> changedPaths(const std::map<std::string, std::string>& before,
                                      const std::map<std::string, std::string>& after) {
  std::vector<std::string> changed;
  for (const auto& [path, entry] : before) {
    const auto now = after.find(path);
    if (now == after.end() || now->second != entry) changed.push_back(path);
  }
  for (const auto& [path, entry] : after)
    if (!before.contains(path)) changed.push_back(path);
  return changed;
}

void append(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::app) << bytes;
}

TEST(Install, ASecondInstallChangesNoFileOfTheUsersHome) {
  TempFolder folder;
  const Outcome first = install(folder);
  ASSERT_EQ(first.status, 0) << first.output;
  const Outcome laidOut = run(folder, ".local/bin/tolbrix --help");
  ASSERT_EQ(laidOut.status, 0) << laidOut.output;
  const fs::path home = folder / ".local/share/tolbrix";
  const fs::path language = home / "TOLBRIX/GB";
  ASSERT_TRUE(fs::exists(language / "DATA/EXAMPLE.PER")) << laidOut.output;

  // The user's work: a changed genealogy, a genealogy of his own and the catalogue that lists it.
  append(language / "DATA/EXAMPLE.PER", "a person added");
  std::ofstream(language / "DATA/PRES.PER", std::ios::binary) << "an imported genealogy";
  append(language / "TOLBRIX.CAT", "C:\\TOLBRIX\\GB\\DATA\\PRES,Presidents\r\n");
  const auto before = snapshot(home);

  const Outcome again = install(folder);
  ASSERT_EQ(again.status, 0) << again.output;
  EXPECT_EQ(changedPaths(before, snapshot(home)), std::vector<std::string>{});

  // The next start finds the home private as it left it, so it has nothing to say about that.
  const Outcome started = run(folder, ".local/bin/tolbrix --help");
  ASSERT_EQ(started.status, 0) << started.output;
  EXPECT_EQ(started.output.find("private to you now"), std::string::npos) << started.output;
  EXPECT_EQ(bytesOf(language / "DATA/PRES.PER"), "an imported genealogy");
  EXPECT_TRUE(bytesOf(language / "DATA/EXAMPLE.PER").ends_with("a person added"));
  EXPECT_TRUE(bytesOf(language / "TOLBRIX.CAT").ends_with("PRES,Presidents\r\n"));
}

}  // namespace
}  // namespace tolbrix::testing
