#include "jobs/session.h"

#include <fstream>
#include <iostream>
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
  if (journey_->waitFor(text, kJobLimit)) return true;
  std::cerr << "waited in vain for \"" << text << "\"\n";
  return false;
}

bool Session::waitUntil(const std::function<bool()>& condition, std::string_view what) {
  if (journey_->waitUntil(condition, what, kJobLimit)) return true;
  std::cerr << "waited in vain for " << what << "\n";
  return false;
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

void Session::typeField(const std::string& value) {
  for (int i = 0; i < 100; ++i) journey_->press("Backspace");
  journey_->type(value);
  journey_->press("Enter");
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
  fs::copy_file(file, *keep_ / name, fs::copy_options::overwrite_existing);
}

}  // namespace tolbrix::bench
