// Searching one search file: its first line names the columns, every further line is one
// record. A search reads the file in large blocks and keeps only where each hit lies, so a
// grid can show a million hits and read each line when it is drawn.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file.h"
#include "platform/result.h"
#include "search/terms/terms.h"

namespace tolbrix::search {

// The code page of a file's text: search files are written in the OEM page and shown in the
// ANSI one, other text files may already be ANSI.
enum class Charset { Oem, Ansi };
// "ASCII", ".PZ1" and ".PZ2" name the OEM page, anything else the ANSI page.
Charset charsetOf(std::string_view value);

// A line of the file, without its line end.
struct LineSpan {
  std::uint64_t offset = 0;
  std::uint32_t length = 0;
};

struct Hits {
  std::string header;           // the column names, converted, without the marker
  std::vector<LineSpan> lines;  // the matching records in file order
};

// The header and every record line that holds all terms.
platform::Result<Hits> RegelsZoeken(std::string_view path, Charset charset, const std::vector<Term>& terms);
// The number of record lines that hold all terms; the first line never counts.
platform::Result<std::size_t> TreffersTellen(std::string_view path, Charset charset,
                                             const std::vector<Term>& terms);

// Reads the lines that a search found, converted for display.
class HitReader {
 public:
  static platform::Result<HitReader> open(std::string_view path, Charset charset);
  platform::Result<std::string> line(const LineSpan& span);

 private:
  HitReader(platform::File file, Charset charset) : file_(std::move(file)), charset_(charset) {}
  platform::File file_;
  Charset charset_;
};

}  // namespace tolbrix::search
