// The search tool's part of the benchmark: the real main form, off screen, in an installation
// whose search files are made. It types one word, presses Enter, and prints the seconds until the
// result window stands with its first file's hits in the grid, the number of hits in that grid,
// and its peak MiB:  bench_search INSTALLATION WORD
#include <QAbstractItemModel>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "platform/files/drive_path.h"
#include "platform/registry/registry.h"
#include "search/programs/forms.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double peakMiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

// Calls back on the first turn of events after the watched window is shown.
class ShownWatcher : public QObject {
 public:
  ShownWatcher(QWidget& window, std::function<void()> shown) : shown_(std::move(shown)) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) QTimer::singleShot(0, watched, shown_);
    return false;
  }

 private:
  std::function<void()> shown_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bench_search INSTALLATION WORD\n");
    return 2;
  }
  const fs::path installation = argv[1];
  const QString word = QString::fromUtf8(argv[2]);
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  fs::current_path(installation);
  int qtArgc = 1;
  char name[] = "TQZOEK";
  char* qtArgv[] = {name, nullptr};
  QApplication application(qtArgc, qtArgv);
  const std::vector<std::string> arguments{"/LANGUAGE=GB"};
  tolbrix::platform::Registry registry;
  tolbrix::search::Tool tool{tolbrix::search::CommonInit(arguments, registry), registry,
                             tolbrix::platform::toDosPath(installation / "TQZOEK.INI"), arguments};
  tolbrix::search::MainForm main(tool);
  main.show();
  main.activateWindow();
  if (!QTest::qWaitForWindowActive(&main)) return 1;
  auto* text = main.findChild<QLineEdit*>("txtzoek");
  auto* result = main.findChild<QDialog*>("frmResult");
  if (!text || !result) return 1;
  text->setFocus();
  QTest::keyClicks(text, word);

  double seconds = 0;
  int hits = -1;
  const auto start = Clock::now();
  // The result window is shown once the files are searched; Down on its list of files shows the
  // first one's hits in the grid.
  const ShownWatcher watcher(*result, [&] {
    auto* files = result->findChild<QListWidget*>("lstBestanden");
    auto* grid = result->findChild<QTableView*>("StringGrid1");
    if (files && grid && files->count() > 0) {
      files->setFocus();
      QTest::keyClick(files, Qt::Key_Down);
      seconds = std::chrono::duration<double>(Clock::now() - start).count();
      if (grid->model()) hits = grid->model()->rowCount();
    }
    result->reject();
  });
  QTest::keyClick(text, Qt::Key_Return);
  if (hits < 0) {
    auto* search = main.findChild<QWidget*>("cmdZoeken");
    std::fprintf(stderr, "bench_search: no hits shown for \"%s\" (the search button %s)\n",
                 text->text().toUtf8().constData(), search && search->isEnabled() ? "enabled" : "disabled");
    return 1;
  }
  std::printf("%.3f %d %.0f\n", seconds, hits, peakMiB());
  return hits > 0 ? 0 : 1;
}
