// The one application object of a test process that drives the search tool's windows, on the
// window toolkit's offscreen platform.
#pragma once

#include <QApplication>
#include <cstdlib>

namespace tolbrix::search {

inline QApplication& offscreenApplication() {
  static int argc = 1;
  static char name[] = "TQZOEK";
  static char* argv[] = {name, nullptr};
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QApplication app(argc, argv);
  return app;
}

}  // namespace tolbrix::search
