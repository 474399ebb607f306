#include "search/programs/grid_print.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QPrinterInfo>
#include <cmath>

#include "platform/files/drive_path.h"
#include "platform/files/folder.h"
#include "platform/process/printers.h"

namespace tolbrix::search {

namespace {

constexpr const char* kDocumentName = "VorIzor";
constexpr double kPointsPerInch = 72.0;
constexpr double kPointsPerPixel = 0.72;
constexpr int kTextInset = 3;
const QColor kLineColour(51, 51, 51);
constexpr const char* kPdfFolder = "TEXT\\";

// Lengths on paper from lengths on screen.
struct Scale {
  double x, y;
  int h(double v) const { return static_cast<int>(std::lround(v * x)); }
  int v(double v) const { return static_cast<int>(std::lround(v * y)); }
};

QString cellText(const QAbstractItemModel& model, int row, int column) {
  return row == 0 ? model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString()
                  : model.data(model.index(row - 1, column), Qt::DisplayRole).toString();
}

int rowHeight(const QTableView& grid, int row) {
  return row == 0 ? grid.horizontalHeader()->height() : grid.rowHeight(row - 1);
}

}  // namespace

std::optional<std::string> GridAfdrukken(QPrinter& printer, const QTableView& grid, PrintMargins margins,
                                         double scale) {
  if (scale <= 0) return std::nullopt;
  const QAbstractItemModel* model = grid.model();
  if (model == nullptr) return std::nullopt;
  printer.setDocName(kDocumentName);
  printer.setPageOrientation(QPageLayout::Landscape);
  QPainter painter;
  if (!painter.begin(&printer)) return "The printer could not be started.";
  const Scale px{printer.logicalDpiX() / kPointsPerInch * scale,
                 printer.logicalDpiY() / kPointsPerInch * scale};
  QFont font = grid.font();
  font.setPointSize(
      std::max(1, static_cast<int>(std::lround(grid.font().pointSizeF() / kPointsPerPixel * scale))));
  painter.setFont(font);
  const int textHeight = QFontMetrics(font, &printer).height();
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  const int left = px.h(margins.horizontal) + 1, firstTop = px.v(margins.vertical) + 1;
  const int pageBottom = page.height();
  const QPen line(kLineColour, 1);
  const bool outlined = grid.showGrid();
  const int rows = model->rowCount() + 1;  // the header row first

  auto drawRow = [&](int row, int top, int bottom) {
    int x = left;
    for (int column = 0; column < model->columnCount(); ++column) {
      const int right = x + px.h(grid.columnWidth(column) + 1);
      const QRect cell(QPoint(x, top), QPoint(right, bottom));
      painter.fillRect(cell, row == 0 ? grid.palette().button() : grid.palette().base());
      if (outlined) {
        painter.setPen(line);
        painter.drawRect(cell);
      }
      const QRect clip(QPoint(x + px.h(kTextInset), top + 1), QPoint(right - px.h(kTextInset), bottom - 1));
      painter.setPen(Qt::black);
      painter.save();
      painter.setClipRect(clip);
      painter.drawText(
          QPoint(clip.left(), top + (bottom - top - textHeight) / 2 + QFontMetrics(font, &printer).ascent()),
          cellText(*model, row, column));
      painter.restore();
      x = right;
    }
  };

  int top = firstTop;
  for (int row = 0; row < rows; ++row) {
    int bottom = top + px.v(rowHeight(grid, row) + 1);
    if (bottom >= pageBottom && row > 0) {
      printer.newPage();
      top = firstTop;
      const int headerBottom = top + px.v(rowHeight(grid, 0) + 1);
      drawRow(0, top, headerBottom);
      top = headerBottom;
      bottom = top + px.v(rowHeight(grid, row) + 1);
    }
    drawRow(row, top, bottom);
    top = bottom;
  }
  painter.end();
  return std::nullopt;
}

ChosenPrinter defaultPrinter() {
  ChosenPrinter chosen{std::make_unique<QPrinter>(QPrinter::HighResolution), {}};
  const QString queue = QPrinterInfo::defaultPrinterName();
  if (!queue.isEmpty()) {
    chosen.printer->setPrinterName(queue);
    return chosen;
  }
  chosen.pdfFile = platform::nextPdfFile(kPdfFolder);
  chosen.printer->setOutputFormat(QPrinter::PdfFormat);
  if (const auto path = platform::toLinuxPath(platform::unfinishedPdfFile(chosen.pdfFile)))
    chosen.printer->setOutputFileName(QString::fromStdString(path->string()));
  return chosen;
}

std::optional<std::string> finishPrinting(const ChosenPrinter& chosen, bool printed) {
  if (chosen.pdfFile.empty()) return std::nullopt;
  const std::string unfinished = platform::unfinishedPdfFile(chosen.pdfFile);
  if (!platform::describe(unfinished)) return std::nullopt;  // nothing was begun
  if (printed) {
    const platform::Status renamed = platform::renameFile(unfinished, chosen.pdfFile);
    if (renamed) return std::nullopt;
    (void)platform::removeFile(unfinished);
    return renamed.error().message;
  }
  (void)platform::removeFile(unfinished);
  return std::nullopt;
}

}  // namespace tolbrix::search
