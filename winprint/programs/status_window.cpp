#include "winprint/programs/status_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QScreen>

namespace tolbrix::winprint {

StatusWindow::StatusWindow(std::function<bool()> mayClose)
    : mayClose_(std::move(mayClose)), version_(new QLabel), printer_(new QLabel), status_(new QLabel) {
  auto* layout = new QGridLayout(this);
  auto* title = new QLabel("TOLBRIX");
  QFont big = title->font();
  big.setPointSize(36);
  big.setBold(true);
  title->setFont(big);
  title->setAlignment(Qt::AlignCenter);
  auto* subtitle = new QLabel("Printing for TOLBRIX");
  QFont bold = subtitle->font();
  bold.setBold(true);
  subtitle->setFont(bold);
  subtitle->setAlignment(Qt::AlignCenter);
  layout->addWidget(title, 0, 0, 1, 2);
  layout->addWidget(subtitle, 1, 0, 1, 2);
  const std::pair<const char*, QLabel*> rows[] = {
      {"Versie:", version_}, {"Printer:", printer_}, {"Status:", status_}};
  int row = 2;
  for (const auto& [label, value] : rows) {
    layout->addWidget(new QLabel(label), row, 0);
    layout->addWidget(value, row++, 1);
  }
  setFixedSize(360, 200);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->geometry().center() - rect().center());
  }
}

void StatusWindow::setStatus(const QString& text) {
  status_->setText(text);
  status_->repaint();
}

void StatusWindow::closeEvent(QCloseEvent* event) {
  if (!event->spontaneous() || mayClose_()) {
    event->accept();
  } else {
    event->ignore();
  }
}

}  // namespace tolbrix::winprint
