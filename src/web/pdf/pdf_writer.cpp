#include "web/pdf/pdf_writer.h"

#include <cstdio>

#include "base/io/fatal.h"
#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "web/pdf/pdf_numbers.h"

namespace tolbrix::web::pdf {
namespace {

constexpr std::uint64_t kLargestOffset = 9'999'999'999;  // ten digits in the cross-reference table
constexpr std::size_t kCopyPiece = 1024;

std::string tenDigits(std::uint64_t offset) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%010llu", static_cast<unsigned long long>(offset));
  return buffer;
}

}  // namespace

std::string dictionaryLines(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    if (!text.empty()) text += kLineEnd;
    text += line;
  }
  return text;
}

void PdfWriter::fail(platform::Status failed) {
  if (status_ && !failed) status_ = std::move(failed);
}

// After a failed write nothing more is kept.
void PdfWriter::flush() {
  if (status_ && !pending_.empty()) fail(base::writeText(fileNumber_, pending_));
  pending_.clear();
}

void PdfWriter::text(std::string_view text) {
  pending_ += text;
  textEnd();
}

void PdfWriter::line(std::string_view text) {
  pending_ += text;
  lineEnd();
}

std::uint64_t PdfWriter::position() const {
  return base::bytePosition(fileNumber_) + pending_.size();
}

void PdfWriter::seek(std::uint64_t position) {
  flush();
  if (status_) fail(base::seekByte(fileNumber_, position));
}

void PdfWriter::startDocument() {
  objectNumber_ = 0;
  offsets_.clear();
  streamOpen_ = false;
  line("%PDF-1.3");
}

std::int32_t PdfWriter::startObject() {
  ++objectNumber_;
  const std::uint64_t offset = position() - 1;
  if (offset > kLargestOffset)
    fail(platform::Error{0, "The PDF file has grown beyond its cross-reference table"});
  offsets_.push_back(offset);
  line(std::to_string(objectNumber_) + " 0 obj");
  return objectNumber_;
}

std::optional<std::int32_t> PdfWriter::PDFobject(ObjectKind kind, std::string_view text) {
  switch (kind) {
    case ObjectKind::Dictionary: {
      const std::int32_t number = startObject();
      line("<<");
      line(text);
      line(">>");
      line("endobj");
      return number;
    }
    case ObjectKind::Stream: {
      const std::int32_t number = startObject();
      line("<< /Length " + std::to_string(text.size()) + " >>");
      line("stream");
      line(text);
      line("endstream");
      line("endobj");
      return number;
    }
    case ObjectKind::StreamStart: {
      const std::int32_t number = startObject();
      this->text("<< /Length ");
      lengthPosition_ = position();
      line(PDFref(number + 1) + "  >>");
      line("stream");
      streamBegin_ = position();
      streamOpen_ = true;
      if (!text.empty()) line(text);
      return number;
    }
    case ObjectKind::StreamEnd: {
      const std::int32_t before = objectNumber_;
      endStream();
      if (objectNumber_ == before) return std::nullopt;
      return objectNumber_;
    }
    case ObjectKind::DictionaryStart: {
      const std::int32_t number = startObject();
      line("<<");
      if (!text.empty()) line(text);
      return number;
    }
    case ObjectKind::DictionaryEnd:
      if (!text.empty()) line(text);
      line(">>");
      line("endobj");
      return std::nullopt;
    case ObjectKind::FileBody: {
      if (!base::BestandBestaat(text)) return std::nullopt;
      const std::int32_t number = startObject();
      copyFileBody(text);
      return number;
    }
  }
  base::fatal("PDFobject", "PDFtype", std::to_string(static_cast<int>(kind)));
}

// The length goes back into the place that the stream's start reserved for a reference to the
// next object, when it fits there; otherwise that next object holds it.
void PdfWriter::endStream() {
  const std::uint64_t streamEnd = position();
  streamOpen_ = false;
  line("endstream");
  line("endobj");
  std::string length = std::to_string(streamEnd - streamBegin_);
  const std::string reference = PDFref(objectNumber_ + 1);
  if (length.size() <= reference.size() + 1) {
    length.resize(reference.size() + 1, ' ');
    const std::uint64_t end = position();
    seek(lengthPosition_);
    text(length);
    seek(end);
    return;
  }
  startObject();
  line(length);
  line("endobj");
}

void PdfWriter::copyFileBody(std::string_view path) {
  const base::FileNumberGuard source(base::OpenenBestand(path, "B", "R", "W"));
  if (!source) {
    fail(platform::Error{0, "Cannot read " + std::string(path)});
    return;
  }
  while (status_) {
    auto piece = base::readBytes(source.get(), kCopyPiece);
    if (!piece) {
      fail(platform::Status(piece.error()));
      return;
    }
    if (piece->empty()) return;
    text(*piece);
  }
}

void PdfWriter::endDocument(std::int32_t infoObject, std::int32_t catalogObject) {
  const std::uint64_t crossReference = position() - 1;
  const std::string size = std::to_string(objectNumber_ + 1);
  line("xref");
  line("0 " + size);
  line("0000000000 65535 f");
  for (const std::uint64_t offset : offsets_) line(tenDigits(offset) + " 00000 n");
  line("trailer");
  line("<<");
  line("/Size " + size);
  line("/Info " + PDFref(infoObject));
  line("/Root " + PDFref(catalogObject));
  line(">>");
  line("startxref");
  line(std::to_string(crossReference));
  line("%%EOF");
  flush();
  if (platform::File* file = base::OSHandle(fileNumber_); file && status_) fail(file->flush());
}

}  // namespace tolbrix::web::pdf
