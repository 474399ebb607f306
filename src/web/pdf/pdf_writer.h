// The file layer of our PDF files: it numbers the indirect objects, writes their frames,
// remembers where each begins, writes content streams whose length is known only at their end,
// and closes the document with the cross-reference table and the trailer. It appends to a file
// number that the print job has opened and never closes it. A failed write is kept: the writer
// then writes nothing more, and status() tells the caller what failed on which file. A chart
// writes a great many short lines; they gather in the writer and reach the file in large pieces.
// The layout of the files is docs/formats/pdf.md.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace tolbrix::web::pdf {

// What PDFobject writes; the numbers are those of the object kinds in docs/formats/pdf.md.
enum class ObjectKind : int {
  Dictionary = 1,       // "<<", the text, ">>"
  Stream = 2,           // a stream whose text is given whole
  StreamStart = 3,      // a stream whose length is written when it ends; the text is its first line
  StreamEnd = 4,        // ends the open stream; starts a length object only when the length does not fit
  DictionaryStart = 5,  // "<<" and the text; the caller may write more lines
  DictionaryEnd = 6,    // the text and ">>"
  FileBody = 7,         // an object whose body is the bytes of the file named by the text
};

inline constexpr std::string_view kLineEnd = "\r\n";  // PDFNL

// The lines of a dictionary text joined by CR LF; empty lines are left out.
std::string dictionaryLines(std::initializer_list<std::string> lines);

class PdfWriter {
 public:
  explicit PdfWriter(int fileNumber) : fileNumber_(fileNumber) {}

  // The header line; the object counter starts again from 0.
  void startDocument();
  // Writes one object of that kind and gives the number of the object that it started, or
  // nothing when it started none (the end of a dictionary, a stream end whose length fitted,
  // a file body whose file does not exist). A kind outside the enumeration ends the program.
  std::optional<std::int32_t> PDFobject(ObjectKind kind, std::string_view text = {});
  // The cross-reference table and the trailer, naming the document information and the
  // catalog, and "%%EOF"; then the file is flushed, so that a full disk shows in status().
  void endDocument(std::int32_t infoObject, std::int32_t catalogObject);

  // A line of the open content stream or dictionary, with CR LF added.
  void line(std::string_view text);
  // Text without a line end.
  void text(std::string_view text);
  // A line built in place, without a string of its own: append to what lineStart() gives, then
  // end it with lineEnd(), which adds CR LF, or with textEnd() for text without a line end.
  // Nothing else is written in between.
  std::string& lineStart() { return pending_; }
  void lineEnd() {
    pending_ += kLineEnd;
    textEnd();
  }
  void textEnd() {
    if (!status_ || pending_.size() >= kFlushSize) flush();
  }
  // Hands what has gathered to the file; ending the document does so too. What a writer still
  // holds when it goes is lost, which leaves only an unfinished document shorter.
  void flush();

  std::int32_t lastObject() const { return objectNumber_; }  // PDFOBJECTNR
  bool streamOpen() const { return streamOpen_; }
  // The first write that failed, or success.
  [[nodiscard]] const platform::Status& status() const { return status_; }

 private:
  std::int32_t startObject();
  void endStream();
  void copyFileBody(std::string_view path);
  std::uint64_t position() const;  // 1-based, of the next byte
  void seek(std::uint64_t position);
  void fail(platform::Status failed);
  static constexpr std::size_t kFlushSize = 64 * 1024;

  int fileNumber_;                      // PDFFILENR
  std::string pending_;                 // written, not yet handed to the file
  std::int32_t objectNumber_ = 0;       // PDFOBJECTNR
  std::vector<std::uint64_t> offsets_;  // PDFOFFSET: offsets_[n - 1] is object n's
  std::uint64_t lengthPosition_ = 0;    // PDFLENGTEPOS
  std::uint64_t streamBegin_ = 0;       // PDFSTREAMBEGIN
  bool streamOpen_ = false;
  platform::Status status_;
};

}  // namespace tolbrix::web::pdf
