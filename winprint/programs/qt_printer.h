// The default printer through Qt: a CUPS queue, or with none the built-in PDF printer that
// writes numbered files to TEXT\. It measures forms and fonts for the driver definition and
// draws print files cell by cell on the grid that the definition gave the main program.
#pragma once

#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "winprint/printing/driver_definition.h"
#include "winprint/printing/print_file.h"

namespace tolbrix::winprint {

class QtPrinter : public PrinterMeasures, public PrintSurface {
 public:
  // The CUPS default queue when there is one, else the PDF printer writing to pdfFolder.
  static std::unique_ptr<QtPrinter> defaultPrinter(const std::string& pdfFolder);
  QtPrinter(const QString& queue, const std::string& pdfFolder);

  bool writesPdf() const { return queue_.isEmpty(); }
  std::string name() const override;
  int resolution() const override;
  std::vector<PaperForm> forms() const override;
  std::optional<FormMeasure> measure(const PageSetting& setting) const override;
  FontMeasure font(int heightDots) const override;

  std::optional<std::string> startJob(const std::string& documentName) override;
  std::optional<std::string> startPage(const PageSetting& setting) override;
  SheetCells cells(double gridPoints) const override;
  void draw(const TextPiece& piece) override;
  void endPage() override;
  std::optional<std::string> endJob() override;

  // The PDF file of the last job, when this is the PDF printer.
  const std::string& lastFile() const { return lastFile_; }

 private:
  void configure(QPrinter& printer, const PageSetting& setting) const;
  QFont fontOf(double points, const TextStyle& style) const;
  void drawCell(int x, int y, int width, int height, std::string_view bytes, std::size_t at,
                const QFont& font);

  QString queue_;
  std::string pdfFolder_;
  mutable QPrinter printer_;
  std::unique_ptr<QPainter> painter_;
  bool pageDrawn_ = false;
  std::optional<FontMeasure> grid_;
  std::string lastFile_;
};

}  // namespace tolbrix::winprint
