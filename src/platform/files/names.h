// Names inside the programs are bytes of code page 1252; on disk they are UTF-8. These turn one
// into the other and compare names the way the programs do: without regard to case.
#pragma once

#include <string>
#include <string_view>

namespace tolbrix::platform {

std::string nameToUtf8(std::string_view cp1252);
// A character that code page 1252 cannot hold becomes "?".
std::string nameFromUtf8(std::string_view utf8);

// Upper case by code page 1252, so "é" and "É" are the same letter.
std::string upperName(std::string_view cp1252);
bool sameName(std::string_view a, std::string_view b);

// DOS wildcards: "*" and "?", compared without case. "*.*" and "NAME.*" also match a name
// without a dot; "*.PB" does not match "X.PB1".
bool matchesPattern(std::string_view name, std::string_view pattern);

}  // namespace tolbrix::platform
