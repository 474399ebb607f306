#include "base/text/bytes.h"

#include <algorithm>
#include <utility>

#include "base/text/replace.h"

namespace tolbrix::base {
namespace {

constexpr int kNotFound = 0;

int length(std::string_view s) {
  return static_cast<int>(s.size());
}

unsigned char byteAt(std::string_view s, int i) {
  return static_cast<unsigned char>(s[static_cast<std::size_t>(i)]);
}

std::uint32_t packedAt(std::string_view s, int i, int count) {
  std::uint32_t value = 0;
  for (int k = count - 1; k >= 0; --k) value = (value << 8) | byteAt(s, i + k);
  return value;
}

bool hasBytes(std::string_view s, int i, int count) {
  return i >= 1 && i - 1 + count <= length(s);
}

std::string packed(std::uint32_t value, int count) {
  std::string bytes;
  for (int k = 0; k < count; ++k, value >>= 8) bytes += static_cast<char>(value & 0xFF);
  return bytes;
}

}  // namespace

int ASCMID(std::string_view s, int i) {
  return i >= 1 && i <= length(s) ? byteAt(s, i - 1) : 0;
}

int CHINSTR(int start, std::string_view s, int c) {
  for (int i = std::max(start, 1); i <= length(s); ++i) {
    if (byteAt(s, i - 1) == c) return i;
  }
  return kNotFound;
}

int CHRINSTR(int start, std::string_view s, int c) {
  if (start < 1) return kNotFound;
  for (int i = std::min(start, length(s)); i >= 1; --i) {
    if (byteAt(s, i - 1) == c) return i;
  }
  return kNotFound;
}

int RINSTR(int& start, std::string_view s, std::string_view p) {
  if (start == 0 || p.empty()) return kNotFound;
  if (start == length(s)) start = -1;
  const std::size_t from = start < 0 ? std::string_view::npos : static_cast<std::size_t>(start - 1);
  const std::size_t found = s.rfind(p, from);
  return found == std::string_view::npos ? kNotFound : static_cast<int>(found) + 1;
}

std::int16_t CVIMID(std::string_view s, int i) {
  return hasBytes(s, i, 2) ? static_cast<std::int16_t>(packedAt(s, i - 1, 2)) : std::int16_t{0};
}

std::int32_t CVLMID(std::string_view s, int i) {
  return hasBytes(s, i, 4) ? static_cast<std::int32_t>(packedAt(s, i - 1, 4)) : 0;
}

std::string MKI2(std::int32_t n) {
  return packed(static_cast<std::uint32_t>(n) & 0xFFFF, 2);
}
std::int16_t CVI2(std::string_view s) {
  return CVIMID(s, 1);
}
std::string MKL4(std::int32_t n) {
  return packed(static_cast<std::uint32_t>(n), 4);
}
std::int32_t CVL4(std::string_view s) {
  return CVLMID(s, 1);
}

std::string TokenKnip(std::string& s, std::string_view d) {
  const std::size_t at = d.empty() ? std::string::npos : s.find(d);
  if (at == std::string::npos) return std::exchange(s, {});
  std::string token = s.substr(0, at);
  s.erase(0, at + d.size());
  return token;
}

std::string TekstOmkeren(std::string_view s) {
  return {s.rbegin(), s.rend()};
}

std::string TekenCodes(std::string_view s, std::string_view set) {
  std::string coded(s);
  const auto absent = [s](char c) { return s.find(c) == std::string_view::npos; };
  if (std::all_of(set.begin(), set.end(), absent)) return coded;
  for (const char c : set) {
    TekstVervang(coded, std::string(1, c), "<" + std::to_string(static_cast<unsigned char>(c)) + ">");
  }
  return coded;
}

}  // namespace tolbrix::base
