// Delimited ASCII files: one record a line, its values joined by ";" or ",", an optional first
// line "#TOLBRIX# " with the column names. Values are written here and read back by the record
// reader, which holds only the current record, so lines and files of any length are read.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tolbrix::exchange::ascii {

inline constexpr std::string_view kHeaderMarker = "#TOLBRIX# ";
inline constexpr char kQuote = '"';
inline constexpr std::string_view kLineBreakTag = "<13>";
inline constexpr std::string_view kLineEnd = "\r\n";

// How the export quotes its values.
enum class QuoteMode : int { None = 0, Texts = 1, All = 2 };

// What a column holds, as far as writing its values goes: numbers (record numbers, references
// and number fields) are quoted only when every value is; texts and memos also in Texts mode.
enum class ValueKind { Number, Text };

std::string formatValue(std::string_view text, ValueKind kind, QuoteMode mode, char separator);
// The same, written at the end of a line.
void appendValue(std::string& line, std::string_view text, ValueKind kind, QuoteMode mode, char separator);
// A memo's lines as one value, "<13>" between them.
std::string formatMemo(const std::vector<std::string>& lines, QuoteMode mode, char separator);
// The header line without its line end; "" for a file without columns.
std::string headerLine(const std::vector<std::string>& names, char separator);

// The separator of a file from its first bytes: ";" when more semicolons than commas stand
// outside quotes and brackets, else ",".
char detectSeparator(std::string_view firstBytes);

bool isHeaderMarker(std::string_view firstValue);
// A header's first value without the marker and the one character after it.
std::string firstHeaderName(std::string_view firstValue);

// A memo value written as +"..." is appended to the stored memo, &"..." put in front of it.
enum class MemoPrefix : int { None = 0, Append = 1, Prepend = 2 };

struct FieldRead {
  std::string value;     // unquoted; tags are left for the caller
  bool present = false;  // the field holds at least one byte (two quotes count)
  MemoPrefix prefix = MemoPrefix::None;
};

// The bytes of the file being read.
struct ByteSource {
  std::uint64_t length = 0;
  // Up to count bytes from the 0-based offset.
  std::function<std::string(std::uint64_t offset, std::size_t count)> read;
};
ByteSource bytesOf(const std::string& text);  // the text must outlive the source

// AsciiRecordLezen. A record ends at CR, and a LF right after it is passed over; in a file
// without any CR a LF ends it. A separator between double quotes does not split a value; a
// line end always ends the record.
class RecordReader {
 public:
  RecordReader(ByteSource source, char separator);

  // Steps to the next record; false at the end of the file.
  bool next();
  int fieldCount() const { return static_cast<int>(fields_.size()); }
  // Field n from 1; outside the record: empty and not present.
  FieldRead field(int number) const;
  // The 0-based position of the next record, for progress.
  std::uint64_t position() const { return position_; }
  std::uint64_t length() const { return source_.length; }
  void rewind();

 private:
  enum class LineEnd { None, Cr, Lf };

  bool fill(std::uint64_t offset);
  bool findsCarriageReturn();
  LineEnd gatherLine(std::uint64_t& at);
  std::size_t lineEndIn(std::string_view bytes);
  void splitFields();

  ByteSource source_;
  char separator_;
  std::uint64_t position_ = 0;
  std::string block_;
  std::uint64_t blockStart_ = 0;
  int lineEndsAtLf_ = -1;  // unknown until the first line end is met
  std::string line_;       // the current record's bytes, without its line end
  std::vector<std::pair<std::size_t, std::size_t>> fields_;  // start and length in line_
};

}  // namespace tolbrix::exchange::ascii
