// Byte-level access to strings: character codes, packed little-endian integers and searches by
// position. Strings are byte strings (code page 437 text or packed data); positions are 1-based
// and 0 means "not found", as everywhere in the system.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tolbrix::base {

// Code of character i of s; 0 outside 1..length.
int ASCMID(std::string_view s, int i);
// First position at or after start holding code c; 0 when none.
int CHINSTR(int start, std::string_view s, int c);
// Last position at or before start holding code c; 0 when none or start is below 1.
int CHRINSTR(int start, std::string_view s, int c);

// Last occurrence of p beginning at or before start; a negative start searches the whole text.
// A start equal to the length of s is set to -1 (meaning the whole text, as later calls expect).
int RINSTR(int& start, std::string_view s, std::string_view p);

// Packed integers at byte i; 0 when too few bytes are left.
std::int16_t CVIMID(std::string_view s, int i);
std::int32_t CVLMID(std::string_view s, int i);

std::string MKI2(std::int32_t n);  // the low 16 bits
std::int16_t CVI2(std::string_view s);
std::string MKL4(std::int32_t n);
std::int32_t CVL4(std::string_view s);

// Cuts the first token off s at the delimiter d; without d the whole of s is the token.
std::string TokenKnip(std::string& s, std::string_view d);

std::string TekstOmkeren(std::string_view s);

// s with every character of set written as "<" + its decimal code + ">", the set's characters
// handled one after the other ("," becomes "<44>" inside comma-separated lists).
std::string TekenCodes(std::string_view s, std::string_view set);

}  // namespace tolbrix::base
