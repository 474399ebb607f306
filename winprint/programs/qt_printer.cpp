#include "winprint/programs/qt_printer.h"

#include <QFontMetrics>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinterInfo>
#include <array>
#include <cstdio>
#include <filesystem>

#include "base/text/code_page.h"
#include "platform/files/drive_path.h"
#include "platform/files/folder.h"
#include "platform/process/printers.h"
#include "winprint/printing/forms.h"

namespace tolbrix::winprint {
namespace {

constexpr int kPdfResolution = 600;
// The PDF printer leaves the edge that an office laser printer cannot reach, a sixth of an
// inch, so that its sheets look as they would from such a printer.
constexpr double kPdfEdgeMillimetres = 25.4 / 6;
constexpr const char* kFace = "Liberation Mono";  // stands in for Courier New, with box drawing

// The forms of the PDF printer and of a queue that lists none, by the print file's paper numbers.
const std::array<std::pair<const char*, int>, 7> kStandardForms = {
    {{"A4", kA4}, {"A3", kA3}, {"A5", kA5}, {"A2", kA2}, {"A6", kA6}, {"Letter", kLetter}, {"Legal", 5}}};

// The arms of the box-drawing characters 179 to 218, as up, down, left and right: 0 none,
// 1 a single line, 2 a double line. They are drawn as lines, so that they join across cells.
constexpr std::array<const char*, 40> kBoxArms = {
    "1100", "1110", "1120", "2210", "0210", "0120", "2220", "2200", "0220", "2020",
    "2010", "1020", "0110", "1001", "1011", "0111", "1101", "0011", "1111", "1102",
    "2201", "2002", "0202", "2022", "0222", "2202", "0022", "2222", "1022", "2011",
    "0122", "0211", "2001", "1002", "0102", "0201", "2211", "1122", "1010", "0101"};
constexpr unsigned char kFirstBox = 179;
constexpr unsigned char kFullBlock = 219, kLowerHalf = 220, kLeftHalf = 221, kRightHalf = 222,
                        kUpperHalf = 223;

std::optional<int> paperOf(const QPageSize& size) {
  const int id = size.windowsId();
  return id > 0 ? std::optional<int>(id) : std::nullopt;
}

}  // namespace

std::unique_ptr<QtPrinter> QtPrinter::defaultPrinter(const std::string& pdfFolder) {
  return std::make_unique<QtPrinter>(QPrinterInfo::defaultPrinterName(), pdfFolder);
}

QtPrinter::QtPrinter(const QString& queue, const std::string& pdfFolder)
    : queue_(queue), pdfFolder_(pdfFolder), printer_(QPrinter::HighResolution) {
  if (writesPdf()) {
    printer_.setOutputFormat(QPrinter::PdfFormat);
    printer_.setResolution(kPdfResolution);
  } else {
    printer_.setPrinterName(queue_);
  }
}

std::string QtPrinter::name() const {
  return writesPdf() ? std::string(platform::kPdfPrinterName) : queue_.toStdString();
}

int QtPrinter::resolution() const {
  return printer_.resolution();
}

std::vector<PaperForm> QtPrinter::forms() const {
  std::vector<PaperForm> forms;
  if (!writesPdf()) {
    for (const QPageSize& size : QPrinterInfo::printerInfo(queue_).supportedPageSizes()) {
      if (const auto paper = paperOf(size)) forms.push_back({size.name().toStdString(), *paper});
    }
  }
  // A queue that names no sizes of its own (a raw queue) takes the usual ones.
  if (forms.empty()) {
    for (const auto& [name, paper] : kStandardForms) forms.push_back({name, paper});
  }
  return forms;
}

void QtPrinter::configure(QPrinter& printer, const PageSetting& setting) const {
  const auto id = QPageSize::id(setting.paper);
  printer.setPageSize(QPageSize(id));
  printer.setPageOrientation(setting.orientation == Orientation::Landscape ? QPageLayout::Landscape
                                                                           : QPageLayout::Portrait);
  if (writesPdf()) {
    const double edge = kPdfEdgeMillimetres;
    printer.setPageMargins(QMarginsF(edge, edge, edge, edge), QPageLayout::Millimeter);
  }
  // Qt reaches no feed tray of its own; a manual feed is left to the queue's options.
}

std::optional<FormMeasure> QtPrinter::measure(const PageSetting& setting) const {
  if (QPageSize::id(setting.paper) == QPageSize::Custom) return std::nullopt;
  configure(printer_, setting);
  const QRectF millimetres = printer_.pageRect(QPrinter::Millimeter);
  const QRect dots = printer_.pageRect(QPrinter::DevicePixel).toRect();
  return FormMeasure{static_cast<int>(millimetres.width()), static_cast<int>(millimetres.height()),
                     dots.width(), dots.height()};
}

QFont QtPrinter::fontOf(double points, const TextStyle& style) const {
  QFont font(kFace);
  font.setStyleHint(QFont::TypeWriter);
  font.setPixelSize(std::max(1, fontHeight(points, resolution())));
  font.setBold(style.bold);
  font.setItalic(style.italic);
  font.setUnderline(style.underline);
  return font;
}

FontMeasure QtPrinter::font(int heightDots) const {
  QFont font(kFace);
  font.setStyleHint(QFont::TypeWriter);
  font.setPixelSize(std::max(1, heightDots));
  const QFontMetrics metrics(font, &printer_);
  return {metrics.height() + metrics.leading(), metrics.horizontalAdvance(QLatin1Char('M'))};
}

std::optional<std::string> QtPrinter::startJob(const std::string& documentName) {
  printer_.setDocName(QString::fromStdString(documentName));
  grid_.reset();
  if (writesPdf()) {
    lastFile_ = platform::nextPdfFile(pdfFolder_);
    const auto linux = platform::toLinuxPath(platform::unfinishedPdfFile(lastFile_));
    if (!linux) return "The folder " + pdfFolder_ + " cannot be reached";
    printer_.setOutputFileName(QString::fromStdString(linux->string()));
  }
  pageDrawn_ = false;
  return std::nullopt;
}

std::optional<std::string> QtPrinter::startPage(const PageSetting& setting) {
  configure(printer_, setting);
  if (!painter_) {
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(&printer_)) {
      painter_.reset();
      return "The printer " + name() + " cannot start the job" + (writesPdf() ? " in " + lastFile_ : "");
    }
  } else if (!printer_.newPage()) {
    return "The printer " + name() + " cannot start a new page";
  }
  pageDrawn_ = true;
  return std::nullopt;
}

SheetCells QtPrinter::cells(double gridPoints) const {
  const FontMeasure cell = font(fontHeight(gridPoints, resolution()));
  const QRect dots = printer_.pageRect(QPrinter::DevicePixel).toRect();
  if (cell.lineHeight <= 0 || cell.characterWidth <= 0) return {};
  return {dots.height() / cell.lineHeight, dots.width() / cell.characterWidth};
}

void QtPrinter::drawCell(int x, int y, int width, int height, std::string_view bytes, std::size_t at,
                         const QFont& font) {
  QPainter& painter = *painter_;
  const auto byte = static_cast<unsigned char>(bytes[at]);
  const QColor ink(Qt::black);
  if (byte >= kFirstBox && byte < kFirstBox + kBoxArms.size()) {
    const char* arms = kBoxArms[byte - kFirstBox];
    const int pen = std::max(1, width / 8);
    const int gap = std::max(pen + 1, width / 5);
    const int cx = x + width / 2;
    const int cy = y + height / 2;
    const auto arm = [&](char kind, int toX, int toY, bool vertical) {
      if (kind == '0') return;
      const std::array<int, 2> offsets =
          kind == '1' ? std::array<int, 2>{0, 0} : std::array<int, 2>{-gap, gap};
      for (const int offset : offsets) {
        const QRect line = vertical ? QRect(QPoint(cx + offset - pen / 2, std::min(cy, toY)),
                                            QPoint(cx + offset - pen / 2 + pen - 1, std::max(cy, toY)))
                                    : QRect(QPoint(std::min(cx, toX), cy + offset - pen / 2),
                                            QPoint(std::max(cx, toX), cy + offset - pen / 2 + pen - 1));
        painter.fillRect(line, ink);
      }
    };
    arm(arms[0], cx, y, true);
    arm(arms[1], cx, y + height, true);
    arm(arms[2], x, cy, false);
    arm(arms[3], x + width, cy, false);
    return;
  }
  switch (byte) {
    case kFullBlock:
      painter.fillRect(x, y, width, height, ink);
      return;
    case kLowerHalf:
      painter.fillRect(x, y + height / 2, width, height - height / 2, ink);
      return;
    case kUpperHalf:
      painter.fillRect(x, y, width, height / 2, ink);
      return;
    case kLeftHalf:
      painter.fillRect(x, y, width / 2, height, ink);
      return;
    case kRightHalf:
      painter.fillRect(x + width / 2, y, width - width / 2, height, ink);
      return;
    default:
      break;
  }
  if (byte == ' ' && !font.underline()) return;
  painter.setFont(font);
  painter.setPen(ink);
  // On paper a word in capitals has its real capitals, which code page 437 could not store.
  const char32_t code =
      base::cp437ToUnicode(bytes, at, base::ControlCodes::AsPictures, base::Capitals::Restored);
  const QString glyph = QString::fromUcs4(&code, 1);
  painter.drawText(x, y + QFontMetrics(font, &printer_).ascent(), glyph);
}

void QtPrinter::draw(const TextPiece& piece) {
  if (!painter_ || !pageDrawn_) return;
  if (!grid_) grid_ = font(fontHeight(piece.gridPoints, resolution()));
  const QFont glyphs = fontOf(piece.points, piece.style);
  for (std::size_t i = 0; i < piece.bytes.size(); ++i) {
    const int x = (piece.column + static_cast<int>(i)) * grid_->characterWidth;
    const int y = piece.row * grid_->lineHeight;
    drawCell(x, y, grid_->characterWidth, grid_->lineHeight, piece.bytes, i, glyphs);
  }
}

void QtPrinter::endPage() {}

std::optional<std::string> QtPrinter::endJob() {
  if (!painter_) return std::nullopt;
  const bool finished = painter_->end();
  painter_.reset();
  if (!writesPdf()) {
    if (!finished) return "The printer " + name() + " could not finish the job";
    return std::nullopt;
  }
  // The file takes its own name only once it is whole; an unfinished one is not left behind.
  const std::string unfinished = platform::unfinishedPdfFile(lastFile_);
  const auto linux = platform::toLinuxPath(unfinished);
  const bool written = finished && linux && std::filesystem::exists(*linux);
  if (written && platform::renameFile(unfinished, lastFile_).ok()) return std::nullopt;
  if (linux) (void)platform::removeFile(unfinished);
  if (!finished) return "The printer " + name() + " could not finish the job";
  return "The file " + lastFile_ + " was not written";
}

}  // namespace tolbrix::winprint
