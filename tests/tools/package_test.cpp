// The Debian package that cpack makes from this build: what it holds, what it asks of the
// system, and that the command it installs lays out an installation and starts the launcher.
// And the install into ~/.local, whose share/tolbrix is also the default $TOLBRIX_HOME: a second
// install, as after any rebuild, leaves the user's home as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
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

// Runs a shell line in `folder`, with its standard and error output together; the shell
// writes the line's exit status beside them.
Outcome run(const TempFolder& folder, const std::string& line) {
  const std::string full =
      "cd '" + folder.path().string() + "' && { (" + line + ") </dev/null >output 2>&1; echo $? >status; }";
  if (std::system(full.c_str()) != 0) return {-1, ""};
  return {std::stoi(folder.read("status")), folder.read("output")};
}

fs::path builtPackage(const TempFolder& folder) {
  for (const auto& entry : fs::directory_iterator(folder.path() / "package")) {
    if (entry.path().extension() == ".deb") return entry.path();
  }
  return {};
}

// Before a shell line: HOME in the folder and neither TOLBRIX_HOME nor XDG_DATA_HOME, so that the
// home is the default one below the prefix ~/.local.
constexpr std::string_view kHomeHere = "export HOME=\"$PWD\"; unset TOLBRIX_HOME XDG_DATA_HOME; ";

Outcome install(const TempFolder& folder, const std::string& prefix = ".local",
                const std::string& home = "") {
  const std::string chosenHome = home.empty() ? "" : "export TOLBRIX_HOME=\"$PWD/" + home + "\"; ";
  return run(folder, std::string(kHomeHere) + chosenHome + "cmake --install '" + buildFolder().string() +
                         "' --prefix \"$PWD/" + prefix + "\"");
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

TEST(Package, HoldsBothCommandsTheirPagesAndEntriesAndRunsOnceUnpacked) {
  TempFolder folder;
  const Outcome made =
      run(folder, "cpack --config '" + (buildFolder() / "CPackConfig.cmake").string() + "' -B package");
  ASSERT_EQ(made.status, 0) << made.output;
  const fs::path deb = builtPackage(folder);
  ASSERT_FALSE(deb.empty()) << made.output;

  const Outcome listing = run(folder, "dpkg-deb -c '" + deb.string() + "'");
  ASSERT_EQ(listing.status, 0) << listing.output;
  for (const char* path :
       {"./usr/bin/tolbrix", "./usr/bin/tolbrix-search", "./usr/lib/tolbrix/TOLBRIX-32.EXE",
        "./usr/lib/tolbrix/TQWINPRN.EXE", "./usr/lib/tolbrix/TQZOEK.EXE",
        "./usr/share/tolbrix-shipped/shipped.sha256",
        "./usr/share/tolbrix-shipped/TOLBRIX/GB/DATA/EXAMPLE.PER", "./usr/share/man/man1/tolbrix.1.gz",
        "./usr/share/man/man1/tolbrix-search.1.gz", "./usr/share/doc/tolbrix/copyright",
        "./usr/share/doc/tolbrix/changelog.gz", "./usr/share/applications/tolbrix.desktop",
        "./usr/share/applications/tolbrix-search.desktop",
        "./usr/share/icons/hicolor/scalable/apps/tolbrix.svg", "./usr/share/doc/tolbrix/README.md"}) {
    EXPECT_NE(listing.output.find(std::string(path) + "\n"), std::string::npos) << path;
  }

  const Outcome fields =
      run(folder, "dpkg-deb -f '" + deb.string() + "' Package Maintainer Depends Recommends Description");
  EXPECT_NE(fields.output.find("Package: tolbrix\n"), std::string::npos) << fields.output;
  EXPECT_NE(fields.output.find("Maintainer: TOLBRIX team <"), std::string::npos) << fields.output;
  // The libraries come from the programs themselves; the tools of the commands are essential
  // and so not named. A hit of the search tool opens in a terminal emulator.
  for (const char* needed : {"libqt6widgets6", "libtinfo6", "libstdc++6", "xterm | x-terminal-emulator"}) {
    EXPECT_NE(fields.output.find(needed), std::string::npos) << needed << " in " << fields.output;
  }
  for (const char* essential : {"bash", "coreutils", "util-linux"}) {
    EXPECT_EQ(fields.output.find(std::string(essential) + ","), std::string::npos) << fields.output;
  }
  EXPECT_NE(fields.output.find("Description: keyboard-driven genealogy system\n A full-screen text program"),
            std::string::npos)
      << fields.output;
  EXPECT_EQ(fields.output.find(" ; "), std::string::npos) << fields.output;

  // Debian's own checker finds no error; its warnings are shown should any appear.
  const Outcome checked = run(folder, "lintian --tag-display-limit 0 '" + deb.string() + "'");
  EXPECT_EQ(checked.output.find("E: "), std::string::npos) << checked.output;
  EXPECT_EQ(checked.output.find("W: "), std::string::npos) << checked.output;

  ASSERT_EQ(run(folder, "dpkg-deb -x '" + deb.string() + "' root").status, 0);
  const Outcome entries = run(folder, "desktop-file-validate root/usr/share/applications/*.desktop");
  EXPECT_EQ(entries.status, 0) << entries.output;
  EXPECT_EQ(entries.output, "");
  EXPECT_EQ(run(folder, "grep -qx Terminal=true root/usr/share/applications/tolbrix.desktop").status, 0);
  for (const char* page : {"tolbrix", "tolbrix-search"}) {
    const Outcome shown =
        run(folder,
            std::string("MANWIDTH=80 man --warnings -P cat -l root/usr/share/man/man1/") + page + ".1.gz");
    EXPECT_EQ(shown.status, 0) << shown.output;
    EXPECT_NE(shown.output.find(std::string(page) + " - "), std::string::npos) << shown.output;
    EXPECT_EQ(shown.output.find("warning"), std::string::npos) << shown.output;
  }

  // Without a display the launcher shows its switches on the error output and ends.
  const Outcome started =
      run(folder, "env -u DISPLAY -u WAYLAND_DISPLAY TOLBRIX_HOME=\"$PWD/home\" root/usr/bin/tolbrix '/?'");
  EXPECT_EQ(started.status, 0) << started.output;
  EXPECT_NE(started.output.find("/WDEBUG"), std::string::npos) << started.output;
  for (const char* laidOut :
       {"home/TOLBRIX/TOLBRIX-32.EXE", "home/TOLBRIX/GB/DATA/EXAMPLE.PER", "home/TOLBRIX/GB.LNG"}) {
    EXPECT_TRUE(fs::exists(folder / laidOut)) << laidOut;
  }
}

TEST(Install, ASecondInstallChangesNoFileOfTheUsersHome) {
  TempFolder folder;
  const Outcome first = install(folder);
  ASSERT_EQ(first.status, 0) << first.output;
  const Outcome laidOut = run(folder, std::string(kHomeHere) + ".local/bin/tolbrix --help");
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
  const Outcome started = run(folder, std::string(kHomeHere) + ".local/bin/tolbrix --help");
  ASSERT_EQ(started.status, 0) << started.output;
  EXPECT_EQ(started.output.find("private to you now"), std::string::npos) << started.output;
  EXPECT_EQ(bytesOf(language / "DATA/PRES.PER"), "an imported genealogy");
  EXPECT_TRUE(bytesOf(language / "DATA/EXAMPLE.PER").ends_with("a person added"));
  EXPECT_TRUE(bytesOf(language / "TOLBRIX.CAT").ends_with("PRES,Presidents\r\n"));
}

// A user's home where the install would put the shipped files, and a prefix that is the user's
// home: the install stops before its first file, and the home is as it was.
TEST(Install, RefusesToWriteIntoAUsersHomeBeforeItWritesAnything) {
  const struct {
    const char* home;
    const char* prefix;
  } cases[] = {
      {"p/share/tolbrix-shipped", "p"},
      {"h", "h"},
  };
  for (const auto& [home, prefix] : cases) {
    TempFolder folder;
    ASSERT_EQ(install(folder, "other").status, 0);
    const Outcome laidOut =
        run(folder, std::string(kHomeHere) + "TOLBRIX_HOME=\"$PWD/" + home + "\" other/bin/tolbrix --help");
    ASSERT_EQ(laidOut.status, 0) << laidOut.output;
    const auto before = snapshot(folder / prefix);
    const Outcome refused = install(folder, prefix, home);
    EXPECT_NE(refused.status, 0) << home;
    // CMake wraps its messages.
    std::string said;
    for (const char c : refused.output)
      if (!std::isspace(static_cast<unsigned char>(c)) || (!said.empty() && said.back() != ' '))
        said += std::isspace(static_cast<unsigned char>(c)) ? ' ' : c;
    EXPECT_NE(said.find("is a user's TOLBRIX home, and the install would write into it"), std::string::npos)
        << refused.output;
    EXPECT_NE(said.find("nothing has been installed."), std::string::npos) << refused.output;
    EXPECT_EQ(refused.output.find("Installing:"), std::string::npos) << refused.output;
    EXPECT_EQ(changedPaths(before, snapshot(folder / prefix)), std::vector<std::string>{}) << home;
  }
}

}  // namespace
}  // namespace tolbrix::testing
