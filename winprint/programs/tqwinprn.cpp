// TQWINPRN, the usual way into TOLBRIX: it writes the driver for the default printer, starts
// the main program in the user's terminal, prints the jobs it leaves in the temp folder,
// starts it again when it asks to be restarted, and ends with it. With no display it runs
// off screen and its message boxes become lines on standard error.

#include <QApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QTimer>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <random>

#include "base/io/file_numbers.h"
#include "platform/files/drive_path.h"
#include "platform/files/file.h"
#include "platform/files/folder.h"
#include "platform/process/batch.h"
#include "platform/process/child_signals.h"
#include "platform/process/desktop.h"
#include "platform/process/printers.h"
#include "platform/process/program.h"
#include "winprint/files/file_helpers.h"
#include "winprint/printing/driver_file.h"
#include "winprint/programs/qt_printer.h"
#include "winprint/programs/status_window.h"
#include "winprint/start/options.h"
#include "winprint/start/temp_folder.h"
#include "winprint/status/launcher_texts.h"
#include "winprint/watch/watchdog.h"

namespace tolbrix::winprint {
namespace {

namespace fs = std::filesystem;

constexpr const char* kProgramName = "TQWINPRN";
constexpr const char* kLogFile = "TQWINPRN.LOG";
constexpr const char* kInstanceMark = "TEMP\\TQWINPRN.RUN";
constexpr int kTickMilliseconds = 1000;
constexpr const char* kMainPrograms[] = {"TOLBRIX-32.EXE", "TOLBRIX.PIF", "TOLBRIX.EXE"};

enum class Icon { Information, Exclamation, Critical };

std::string joinedLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

class Launcher : public WatchHost {
 public:
  Launcher(LauncherOptions options, bool display) : options_(std::move(options)), display_(display) {}

  int run(QApplication& application) {
    application_ = &application;
    language_ = languageCode([](const std::string& path) { return platform::describe(path).has_value(); });
    if (options_.usage) {
      message(Icon::Information, "Command line options", usageLines());
      return 0;
    }
    if (!chooseFolder()) return 1;
    holdWatchMark();
    showWindow();
    for (const auto& line : launcherText(LauncherText::Initializing, language_)) status(line, true);
    printFile_ = tempFolder_ + printFileName(options_, std::random_device{}() & 0xFFFFFF);
    if (platform::describe(printFile_)) (void)platform::removeFile(printFile_);
    status("Temp=" + tempFolder_, true);
    status("TempFile=" + printFile_, true);
    writeDriver();
    for (const char* request : {"STOP.TQ", "RESTART.TQ"}) (void)platform::removeFile(tempFolder_ + request);
    watchdog_.emplace(WatchSettings{tempFolder_, printFile_, options_.serveOnly});
    if (!options_.serveOnly && !startMainProgram(false)) return 1;
    watchChildren();
    timer_.setInterval(kTickMilliseconds);
    QObject::connect(&timer_, &QTimer::timeout, [this] { tick(1); });
    timer_.start();
    return application.exec();
  }

  // WatchHost
  std::optional<int> mainProgramEnded() override { return child_.poll(); }
  bool restartMainProgram() override {
    timer_.stop();
    const bool started = startMainProgram(true);
    timer_.start();
    return started;
  }
  bool exists(const std::string& path) override { return platform::describe(path).has_value(); }
  bool ready(const std::string& path) override { return isReady(path); }
  void remove(const std::string& path) override { (void)platform::removeFile(path); }
  std::vector<std::string> lines(const std::string& path) override {
    std::vector<std::string> lines;
    const std::string text = readClosedFile(path).value_or("");
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t end = std::min(text.find('\n', start), text.size());
      std::string line = text.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      start = end + 1;
    }
    return lines;
  }
  void runShellLine(const std::string& line) override { (void)platform::runCommand(line); }
  PrintOutcome print(const std::string& path) override {
    const auto bytes = readClosedFile(path);
    if (!bytes || !printer_) return {};
    return PrintBestandAfdrukken(*bytes, *printer_, documentName(),
                                 [this](const std::string& text, bool caption) { status(text, caption); });
  }
  void printError(const std::string& reason) override { message(Icon::Exclamation, "Print Error", {reason}); }
  void status(const std::string& text, bool caption, const std::string& captionText = {}) override {
    const bool debug = options_.debug(kShowDebugInfo);
    if (!debug && !caption) return;
    if (debug) appendToLog(text);
    if (window_) {
      window_->setStatus(QString::fromStdString(text));
      if (caption) window_->setWindowTitle(QString::fromStdString(captionText.empty() ? text : captionText));
    }
  }

 private:
  bool chooseFolder() {
    TempFolderInputs inputs;
    inputs.typed = options_.tempFolder;
    if (const char* temp = std::getenv("TEMP")) inputs.tempVariable = temp;
    if (const char* tmp = std::getenv("TMP")) inputs.tmpVariable = tmp;
    inputs.currentFolder = platform::Drives::instance().currentFolder();
    inputs.anotherInstance = [this] { return !markThisInstance(); };
    const TempFolderChoice choice = chooseTempFolder(inputs);
    if (choice.problem == TempFolderProblem::TypedFolderMissing) {
      std::string typed;
      for (const auto& word : options_.received) typed += (typed.empty() ? "" : " ") + word;
      message(Icon::Critical, "Critical error",
              {"ERROR : directory from /TEMP= not found.", "", "commandline = " + typed,
               "tempdir = " + choice.typedValue});
      return false;
    }
    if (choice.problem == TempFolderProblem::NoneUsable) {
      message(Icon::Critical, kProgramName, launcherText(LauncherText::NoTempFolder, language_));
      return false;
    }
    tempFolder_ = choice.folder;
    return true;
  }

  // Holds the mark of a running launcher in the first temp folder; false when another holds it.
  bool markThisInstance() {
    auto mark = platform::File::open(kInstanceMark,
                                     {platform::Access::Write, platform::Existing::Keep, false, false});
    if (!mark || !mark->lock()) return false;
    instanceMark_ = std::move(*mark);
    return true;
  }

  // The mark of the folder that this launcher watches. The first instance's mark may be this
  // very file, which it holds already.
  void holdWatchMark() {
    auto mark = platform::File::open(tempFolder_ + std::string(platform::kPrintUtilityMark),
                                     {platform::Access::Write, platform::Existing::Keep, false, false});
    if (mark && mark->lock()) watchMark_ = std::move(*mark);
  }

  void showWindow() {
    printer_ = QtPrinter::defaultPrinter(std::string(platform::kPdfFolder));
    const std::string printerLine = definitionName(printer_->name(), printer_->resolution());
    if (!display_) return;
    window_ = std::make_unique<StatusWindow>([this] {
      if (options_.serveOnly) return true;
      message(Icon::Exclamation, kProgramName, launcherText(LauncherText::CannotCloseWindow, language_));
      return false;
    });
    window_->setPrinter(QString::fromStdString(printerLine));
    if (options_.debug(kShowDebugInfo)) window_->setVersion("build 4.0.0 (Linux)");
    if (options_.serveOnly) {
      window_->show();
    } else if (options_.debug(kShowDebugInfo)) {
      window_->showMinimized();
    }
    QApplication::processEvents();
  }

  void writeDriver() {
    const auto noPrinter = launcherText(LauncherText::NoPrinter, language_);
    const DriverRequest request{tempFolder_, printer_.get(), language_, options_.debugBits,
                                noPrinter.empty() ? "" : noPrinter.front()};
    (void)DriverGenereren(request, [this](const std::string& text, bool caption) { status(text, caption); });
  }

  std::optional<platform::Command> mainProgramCommand(bool restart) const {
    const auto here = fs::current_path();
    std::optional<fs::path> program;
    for (const char* name : kMainPrograms) {
      if (!program && fs::exists(here / name)) program = here / name;
    }
    if (!program) return std::nullopt;
    platform::Command command{
        *program,
        mainProgramArguments(options_, printFile_.substr(tempFolder_.size()), tempFolder_, restart),
        {},
        std::nullopt};
    // Started from a window, the main program gets a terminal of its own.
    if (display_ && !platform::inputIsTerminal()) {
      if (const auto terminal = platform::terminalEmulator()) {
        std::vector<std::string> words(terminal->begin() + 1, terminal->end());
        words.push_back(command.program.string());
        words.insert(words.end(), command.arguments.begin(), command.arguments.end());
        command = {terminal->front(), words, {}, std::nullopt};
      }
    }
    return command;
  }

  bool startMainProgram(bool restart) {
    auto command = mainProgramCommand(restart);
    auto child =
        command ? platform::start(*command) : platform::Result<platform::ChildProcess>(platform::Error{});
    if (!child) {
      message(Icon::Critical, kProgramName, launcherText(LauncherText::StartFailed, language_));
      (void)platform::removeFile(tempFolder_ + std::string(kDriverFile));
      return false;
    }
    child_ = std::move(*child);
    status(
        "TOLBRIX found ShellID=" + std::to_string(child_.id()) + " ProcessID=" + std::to_string(child_.id()),
        false);
    return true;
  }

  void watchChildren() {
    if (!childEnds_.ok()) return;  // the timer alone then sees the end, a second later
    notifier_ = std::make_unique<QSocketNotifier>(childEnds_.descriptor(), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
      childEnds_.drain();
      tick(0);
    });
  }

  void tick(int seconds) {
    if (ticking_ || !watchdog_) return;  // a message box of a tick lets no second tick in
    ticking_ = true;
    const TickOutcome outcome = watchdog_->tick(*this, seconds);
    ticking_ = false;
    switch (outcome) {
      case TickOutcome::Watching:
        return;
      case TickOutcome::Ended:
        end(watchdog_->exitCode());
        return;
      case TickOutcome::StartFailed:
        end(1);
        return;
      case TickOutcome::Stopped:
        // The main program lives on as the installer; the terminal is its until it ends.
        end(options_.serveOnly ? 0 : child_.wait());
        return;
    }
  }

  void end(int code) {
    timer_.stop();
    watchdog_.reset();
    application_->exit(code);
  }

  void appendToLog(const std::string& text) {
    const base::FileNumberGuard log(BestandOpenen(tempFolder_ + kLogFile, "A", "W", "RW"));
    if (!log) return;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    (void)base::writeText(log.get(), logLines(text, local));
  }

  std::string documentName() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char name[32];
    std::strftime(name, sizeof name, "TOLBRIX_%Y%m%d_%H%M", &local);
    return name;
  }

  void message(Icon icon, const std::string& title, const std::vector<std::string>& lines) {
    if (!display_) {
      for (const auto& line : lines) std::cerr << kProgramName << ": " << title << ": " << line << "\n";
      std::cerr.flush();
      return;
    }
    const QMessageBox::Icon icons[] = {QMessageBox::Information, QMessageBox::Warning, QMessageBox::Critical};
    QMessageBox box(icons[static_cast<int>(icon)], QString::fromStdString(title),
                    QString::fromStdString(joinedLines(lines)), QMessageBox::Ok);
    box.exec();
  }

  LauncherOptions options_;
  bool display_;
  QApplication* application_ = nullptr;
  std::string language_ = "NL";
  std::string tempFolder_;
  std::string printFile_;
  std::unique_ptr<QtPrinter> printer_;
  std::unique_ptr<StatusWindow> window_;
  std::optional<Watchdog> watchdog_;
  platform::ChildProcess child_;
  platform::File instanceMark_;
  platform::File watchMark_;
  QTimer timer_;
  platform::ChildEndNotice childEnds_;
  std::unique_ptr<QSocketNotifier> notifier_;
  bool ticking_ = false;
};

// Qt's own warnings would land on the user's terminal, under the main program's screen.
void quietQt(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace
}  // namespace tolbrix::winprint

int main(int argc, char** argv) {
  using namespace tolbrix::winprint;
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  using tolbrix::platform::Display;
  // A display that no longer answers would make the toolkit abort: the launcher then runs off
  // screen, as without one. A Wayland desktop alone is named to the toolkit, which looks for X.
  const Display reached = tolbrix::platform::reachableDisplay(
      QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString() + "/platforms");
  const bool display = reached != Display::None;
  tolbrix::platform::keepRunningOnInterrupt();
  qInstallMessageHandler(quietQt);
  static char platformSwitch[] = "-platform";
  static char offscreen[] = "offscreen";
  static char wayland[] = "wayland";
  std::vector<char*> qtArguments{argv[0]};
  if (reached != Display::X11)
    qtArguments.insert(qtArguments.end(), {platformSwitch, display ? wayland : offscreen});
  int qtCount = static_cast<int>(qtArguments.size());
  QApplication application(qtCount, qtArguments.data());
  Launcher launcher(parseOptions(arguments), display);
  return launcher.run(application);
}
