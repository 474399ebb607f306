#include "jobs/session.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "support/installed_command.h"

namespace fs = std::filesystem;

namespace tolbrix::bench {
namespace {

testing::Journey::Start englishStart() {
  return {testing::installedCommand(), {"/PATH=GB", "/NOLOGO"}, {}, 25, 80};
}

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Less processor time than this over kStandstill is a program waiting for a key.
constexpr double kIdleSeconds = 0.5;
constexpr auto kSlice = std::chrono::seconds(1);

// Tells a program at work from one that waits at a screen: the screen and the processor time of
// its processes, and since when neither has moved. It looks only once a wait has lasted a while,
// since finding the processes takes a look at every process of the machine.
class Standstill {
 public:
  explicit Standstill(testing::Journey& journey) : journey_(journey) {}

  // Why the wait must end, or empty while the program is at work.
  std::string reason() {
    if (journey_.exitStatus() != -1 || journey_.exitSignal() != 0) return "the program has ended";
    const std::string screen = journey_.screen();
    const double cpu = journey_.processorSeconds();
    if (!since_ || screen != screen_ || cpu - cpu_ > kIdleSeconds) {
      screen_ = screen;
      cpu_ = cpu;
      since_ = Clock::now();
      return {};
    }
    if (Clock::now() - *since_ < kStandstill) return {};
    return "the program waits at the screen \"" + title() + "\"";
  }

 private:
  // The screen's first line with a letter on it: its title line.
  std::string title() const {
    std::istringstream rows(screen_);
    for (std::string row; std::getline(rows, row);) {
      if (std::none_of(row.begin(), row.end(),
                       [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }))
        continue;
      row.erase(0, row.find_first_not_of(' '));
      return row;
    }
    return {};
  }

  testing::Journey& journey_;
  std::string screen_;
  double cpu_ = 0;
  std::optional<Clock::time_point> since_;
};

}  // namespace

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

Session::Session(fs::path input, std::optional<fs::path> keep)
    : input_(std::move(input)),
      keep_(std::move(keep)),
      owner_(std::make_unique<testing::Journey>(englishStart())) {
  journey_ = owner_.get();
}

Session::~Session() {
  (void)leave();
}

bool Session::waitFor(std::string_view text) {
  return waitUntil([&] { return onScreen(text); }, "\"" + std::string(text) + "\"");
}

bool Session::waitUntil(const std::function<bool()>& condition, std::string_view what) {
  const auto deadline = Clock::now() + kJobLimit;
  Standstill standstill(*journey_);
  while (!journey_->waitUntil(condition, what, kSlice)) {
    std::string reason = standstill.reason();
    if (reason.empty() && Clock::now() >= deadline) reason = "the job's time is up";
    if (!reason.empty()) {
      std::cerr << "waited in vain for " << what << ": " << reason << "\n";
      return false;
    }
  }
  return true;
}

bool Session::onScreen(std::string_view text) const {
  return journey_->screen().find(text) != std::string::npos;
}

bool Session::atMainMenu() {
  if (!waitUntil(
          [this] { return journey_->row(1).find("Main menu") != std::string::npos && onScreen("Access"); },
          "the main menu"))
    return false;
  findProgram();
  return true;
}

void Session::replaceField(const std::string& value) {
  journey_->press("End");
  for (int i = 0; i < 100; ++i) journey_->press("Backspace");
  journey_->type(value);
}

void Session::typeField(const std::string& value) {
  replaceField(value);
  journey_->press("Enter");
}

bool Session::wrote(const fs::path& file) const {
  std::error_code error;
  const bool there = fs::is_regular_file(file, error) && fs::file_size(file, error) > 0;
  if (!there) std::cerr << "the job wrote no " << file.filename().string() << "\n";
  return there;
}

bool Session::leave() {
  if (journey_->exitStatus() != -1) return true;
  return static_cast<bool>(testing::leaveDecliningBackup(*journey_));
}

bool Session::start() {
  if (journey_->exitStatus() == -1) return false;
  later_.reset();
  later_ = std::make_unique<testing::Journey>(englishStart(), home());
  journey_ = later_.get();
  process_.reset();
  return true;
}

// The main program of this installation, found by its name and its home, for its peak size.
void Session::findProgram() {
  if (process_ && fs::exists(*process_)) return;
  const std::string wanted = "TOLBRIX_HOME=" + home().string();
  for (const auto& entry : fs::directory_iterator("/proc")) {
    if (readFile(entry.path() / "comm").rfind("TOLBRIX-32", 0) != 0) continue;
    const std::string environment = readFile(entry.path() / "environ");
    if (environment.find(wanted + '\0') != std::string::npos || environment.ends_with(wanted)) {
      process_ = entry.path();
      return;
    }
  }
}

void Session::resetPeak() {
  findProgram();
  if (process_) std::ofstream(*process_ / "clear_refs") << "5";
}

double Session::peakMiB() const {
  if (!process_) return 0;
  std::istringstream status(readFile(*process_ / "status"));
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

void Session::keep(const fs::path& file, const std::string& name) const {
  if (!keep_ || !fs::exists(file)) return;
  fs::create_directories(*keep_);
  const fs::path target = *keep_ / name;
  if (fs::is_directory(file)) {
    fs::remove_all(target);
    fs::copy(file, target, fs::copy_options::recursive);
    return;
  }
  fs::copy_file(file, target, fs::copy_options::overwrite_existing);
}

void Session::keepGenealogy(const std::string& stem, const std::string& prefix) const {
  if (!keep_) return;
  for (const auto& entry : fs::directory_iterator(data())) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(stem + ".")) keep(entry.path(), prefix + name);
  }
}

}  // namespace tolbrix::bench
