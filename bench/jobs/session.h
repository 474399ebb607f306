// What every benchmark job works through: the running program in a fresh English installation,
// driven by keys as a user would, with the waits, the menus and the kept results the jobs share.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "support/journey.h"

namespace tolbrix::bench {

using Clock = std::chrono::steady_clock;

// How long one job may take before it counts as failed, and how long the program may stand
// still (the same screen, no processor time) before the job counts as stuck at that screen.
constexpr auto kJobLimit = std::chrono::seconds(3600);
constexpr auto kStandstill = std::chrono::seconds(60);

struct Measure {
  std::string name;
  double seconds = 0;
  double peakMiB = 0;
  double processorSeconds = 0;  // of the programs over the whole job, which the load disturbs little
  bool ok = false;
  bool skipped = false;  // its person has no such relatives
};

double secondsSince(Clock::time_point start);

class Session {
 public:
  Session(std::filesystem::path input, std::optional<std::filesystem::path> keep);
  ~Session();

  testing::Journey& journey() { return *journey_; }
  const std::filesystem::path& input() const { return input_; }
  std::filesystem::path home() const { return owner_->home(); }
  std::filesystem::path data() const { return home() / "TOLBRIX" / "GB" / "DATA"; }
  std::filesystem::path text() const { return home() / "TOLBRIX" / "TEXT"; }

  // Each wait ends as failed when the program stands still at a screen for kStandstill, waiting
  // for a key that the job does not give, and says at which screen.
  [[nodiscard]] bool waitFor(std::string_view text);
  [[nodiscard]] bool waitUntil(const std::function<bool()>& condition, std::string_view what);
  [[nodiscard]] bool onScreen(std::string_view text) const;
  // The main menu drawn and waiting for a key.
  [[nodiscard]] bool atMainMenu();
  // Clears the field under the cursor and types a path or a name into it. A field starts with
  // its cursor on the first letter of what it offers and types over it, so the cursor goes to
  // the end first: the name a job before left there cannot leave a tail behind.
  void replaceField(const std::string& value);
  // The same, then Enter.
  void typeField(const std::string& value);
  // Whether the job's result FILE is there and holds something; says so when it is not, and the
  // job fails at the screen it stands on instead of timing a result it did not get.
  [[nodiscard]] bool wrote(const std::filesystem::path& file) const;

  // Leaves the program past the backup offer; starts it again in the same installation.
  [[nodiscard]] bool leave();
  [[nodiscard]] bool start();

  void resetPeak();
  double peakMiB() const;

  // Copies a job's result, a file or a whole folder, into the folder of --keep.
  void keep(const std::filesystem::path& file, const std::string& name) const;
  // Every file of the genealogy STEM in the data folder, each under PREFIX and its own name, so
  // that what two builds stored can be compared byte by byte.
  void keepGenealogy(const std::string& stem, const std::string& prefix = {}) const;

 private:
  void findProgram();

  std::filesystem::path input_;
  std::optional<std::filesystem::path> keep_;
  std::unique_ptr<testing::Journey> owner_;  // owns the installation
  testing::Journey* journey_ = nullptr;
  std::unique_ptr<testing::Journey> later_;  // a program started again in it
  std::optional<std::filesystem::path> process_;
};

}  // namespace tolbrix::bench
