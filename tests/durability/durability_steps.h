// What the durability journeys share: the seeds they run with, a kill at a moment that the
// seed chooses, and the next start of the program in the same installation.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "support/installed_command.h"
#include "support/journey.h"

namespace tolbrix::testing {

// The seeds of one run: TOLBRIX_DURABILITY_SEEDS of them (default 2), from
// TOLBRIX_DURABILITY_SEED on (default firstSeed), so that a long run by hand only sets the two:
//
//   TOLBRIX_DURABILITY_SEED=100 TOLBRIX_DURABILITY_SEEDS=20 ctest -L durability
inline std::vector<std::uint32_t> durabilitySeeds(unsigned long firstSeed = 1) {
  const auto number = [](const char* name, unsigned long fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::strtoul(value, nullptr, 10) : fallback;
  };
  const unsigned long first = number("TOLBRIX_DURABILITY_SEED", firstSeed);
  const unsigned long count = number("TOLBRIX_DURABILITY_SEEDS", 2);
  std::vector<std::uint32_t> seeds;
  for (unsigned long i = 0; i < count; ++i) seeds.push_back(static_cast<std::uint32_t>(first + i));
  return seeds;
}

inline Journey::Start englishStart() {
  return {installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80};
}

// The same start with no file allowed to grow beyond the limit: a write past it fails with
// EFBIG, as on a full disk, and does not end the program (SIGXFSZ is ignored, which the program
// inherits).
inline Journey::Start withFileSizeLimit(Journey::Start start, std::uint64_t bytes) {
  std::vector<std::string> arguments{
      "-c", "trap '' XFSZ; exec prlimit --fsize=" + std::to_string(bytes) + " -- \"$@\"", "limited",
      start.program.string()};
  arguments.insert(arguments.end(), start.arguments.begin(), start.arguments.end());
  start.program = "/bin/bash";
  start.arguments = std::move(arguments);
  return start;
}

// The same start under strace, which acts on one of the calls named that touch the file: the
// when-th of them is given the fault ("signal=SIGKILL" kills the program there, "error=ENOSPC"
// makes the call fail), so that a test can stop a job at a step of its choosing. With no file,
// the when-th of those calls wherever it comes: strace names a plain rename by its first path
// only, which for a file replaced whole is the hidden copy of a number not known beforehand.
// "when" may be "1+", every such call from the first on.
inline Journey::Start withFaultAt(Journey::Start start, const std::filesystem::path& file,
                                  const std::string& calls, const std::string& fault,
                                  const std::string& when) {
  std::vector<std::string> arguments{"-f", "-qq", "-o", "/dev/null"};
  if (!file.empty()) arguments.insert(arguments.end(), {"-P", file.string()});
  arguments.insert(arguments.end(),
                   {"-e", "trace=" + calls, "-e", "inject=" + calls + ":" + fault + ":when=" + when, "--",
                    start.program.string()});
  arguments.insert(arguments.end(), start.arguments.begin(), start.arguments.end());
  start.program = "/usr/bin/strace";
  start.arguments = std::move(arguments);
  return start;
}

inline Journey::Start withFaultAt(Journey::Start start, const std::filesystem::path& file,
                                  const std::string& calls, const std::string& fault, int when) {
  return withFaultAt(std::move(start), file, calls, fault, std::to_string(when));
}

inline bool onTheMainMenu(const Journey& journey) {
  return journey.row(1).find("Main menu") != std::string::npos &&
         journey.screen().find("Leave the program") != std::string::npos;
}

// Enters a person named Anna with the surname through the record form, from the main menu, and
// answers the save question with yes.
inline void enterPerson(Journey& journey, const std::string& surname) {
  journey.press("n");
  ASSERT_TRUE(journey.waitFor("Tab next field"));
  journey.type(surname);
  journey.press("Tab");
  journey.type("Anna");
  journey.press("Esc");
  ASSERT_TRUE(journey.waitFor("Save the changes?"));
  journey.type("y");
}

// Lets the program work on for a while that the seed chooses, up to the limit, and then kills
// everything; the screen is read meanwhile, so that what it confirmed can be told afterwards.
inline void killAfterAWhile(Journey& journey, std::mt19937& random, std::chrono::milliseconds limit) {
  const auto wait = std::chrono::milliseconds(std::uniform_int_distribution<long>(0, limit.count())(random));
  const auto until = std::chrono::steady_clock::now() + wait;
  (void)journey.waitUntil([&] { return std::chrono::steady_clock::now() >= until; }, "the moment to kill");
  journey.killEverything();
}

// How the next start went: whether it had to rebuild the index files first, which it does when
// the program did not end properly, without losing a record.
struct NextStart {
  bool rebuiltIndexes = false;
  bool removedUnfinishedImport = false;  // it took away the half-made genealogy of a killed import
};

// The next start in the installation opens its genealogy and reaches the main menu, and the
// program can be left again.
inline void startsAgain(const std::filesystem::path& home, NextStart* seen = nullptr) {
  Journey again(englishStart(), home);
  constexpr std::string_view kRebuildNotice = "An index file does not fit";
  constexpr std::string_view kImportNotice = "An import was broken off";
  const auto shows = [&](std::string_view text) { return again.screen().find(text) != std::string::npos; };
  // A kill while a mark or a file was written anew also leaves its half-written copy, which the
  // start names before the main menu.
  constexpr std::string_view kJobNotices[] = {"A restore of a backup was broken off",
                                              "A backup was broken off",
                                              "The program was stopped while it wrote these files"};
  const auto jobNotice = [&] { return std::ranges::any_of(kJobNotices, shows); };
  const auto menuOrNotice = [&] {
    return onTheMainMenu(again) || shows(kRebuildNotice) || shows(kImportNotice) || jobNotice();
  };
  ASSERT_TRUE(again.waitUntil(menuOrNotice, "the main menu at the next start", std::chrono::seconds(60)));
  while (jobNotice()) {
    const std::string notice = again.screen();
    again.press("Enter");
    ASSERT_TRUE(again.waitUntil([&] { return again.screen() != notice; }, "the notice to close"));
    ASSERT_TRUE(again.waitUntil(menuOrNotice, "the main menu after the notice", std::chrono::seconds(60)));
  }
  if (shows(kImportNotice)) {
    if (seen) seen->removedUnfinishedImport = true;
    again.press("Enter");
    ASSERT_TRUE(again.waitUntil(menuOrNotice, "the main menu after the notice", std::chrono::seconds(60)));
  }
  if (shows(kRebuildNotice)) {
    if (seen) seen->rebuiltIndexes = true;
    again.press("Enter");
    ASSERT_TRUE(again.waitUntil([&] { return onTheMainMenu(again); }, "the main menu after the rebuild",
                                std::chrono::seconds(60)));
  }
  ASSERT_TRUE(leaveDecliningBackup(again));
}

// The next start in the installation up to the main menu and out again: what every notice on
// the way said, each answered with Enter; empty when it said nothing.
inline std::string noticesOfTheNextStart(const std::filesystem::path& home) {
  Journey again(englishStart(), home);
  std::string notices;
  const auto shows = [&](std::string_view text) { return again.screen().find(text) != std::string::npos; };
  for (int answered = 0; answered < 6; ++answered) {
    EXPECT_TRUE(again.waitUntil([&] { return onTheMainMenu(again) || shows("Press a key"); },
                                "the next start", std::chrono::seconds(60)));
    if (onTheMainMenu(again)) break;
    notices += again.screen();
    again.press("Enter");
    (void)again.waitUntil([&] { return onTheMainMenu(again) || !shows("Press a key"); }, "the notice to go");
  }
  EXPECT_TRUE(leaveDecliningBackup(again));
  return notices;
}

}  // namespace tolbrix::testing
