// The launcher's one window: the product name, the printer, the version line with debug output
// and the current status. The user cannot close it while the main program runs.
#pragma once

#include <QLabel>
#include <QWidget>
#include <functional>

namespace tolbrix::winprint {

class StatusWindow : public QWidget {
 public:
  // mayClose decides a user's close; refusing it is the caller's message to show.
  explicit StatusWindow(std::function<bool()> mayClose);
  void setPrinter(const QString& text) { printer_->setText(text); }
  void setVersion(const QString& text) { version_->setText(text); }
  void setStatus(const QString& text);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  std::function<bool()> mayClose_;
  QLabel* version_;
  QLabel* printer_;
  QLabel* status_;
};

}  // namespace tolbrix::winprint
