#include "vtx/output_line/binary_passage.h"

#include <cstdint>

namespace tolbrix::vtx {
namespace {

std::string marker(std::size_t length) {
  std::string bytes{kEscape, kPassageCode};
  for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((length >> shift) & 0xFF);
  bytes.append(2, '\0');
  return bytes;
}

// Where the next piece of at most `room` bytes may end: not after the first byte of an ESC pair.
std::size_t pieceEnd(const std::string& bytes, std::size_t from, std::size_t room) {
  std::size_t at = from;
  while (at < bytes.size()) {
    const std::size_t step = bytes[at] == kEscape && at + 1 < bytes.size() ? 2 : 1;
    if (at + step - from > room) break;
    at += step;
  }
  return at;
}

}  // namespace

void BinairBlokOpen(std::string& line, BinaryPassage& passage) {
  passage.markAt = line.size() + 1;
  line += marker(kPassageMarker);
}

void BinairBlokSluit(std::string& line, BinaryPassage& passage) {
  if (passage.markAt == 0) return;
  const std::size_t start = passage.markAt - 1;
  passage.markAt = 0;
  if (start + kPassageMarker > line.size()) return;
  const std::string bytes = line.substr(start + kPassageMarker);
  line.erase(start);
  std::size_t from = 0;
  do {
    const std::size_t end = pieceEnd(bytes, from, kLongestPassage - kPassageMarker);
    line += marker(end - from + kPassageMarker);
    line.append(bytes, from, end - from);
    from = end;
  } while (from < bytes.size());
}

void closePassageAfterPrint(std::string& line, BinaryPassage& passage) {
  passage.reopen = passage.markAt > 0;
  BinairBlokSluit(line, passage);
}

void reopenPassage(std::string& line, BinaryPassage& passage) {
  if (passage.reopen) BinairBlokOpen(line, passage);
  passage.reopen = false;
}

}  // namespace tolbrix::vtx
