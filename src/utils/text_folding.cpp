#include "utils/text_folding.h"

namespace tolbrix::utils {
namespace {

// The plain letters of codes 128 to 165, in code order.
constexpr std::string_view kPlainLetters = "CueaaaaceeeiiiAAEaAooouuyOUcLYPfaiounN";
constexpr unsigned char kFirstAccented = 128;
constexpr char kUnfoldable = '_';
constexpr std::string_view kForbiddenInNames = "/*?\"<>|";

}  // namespace

std::string OEMnaarASCII(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) {
    const auto code = static_cast<unsigned char>(c);
    if (code < kFirstAccented) continue;
    const std::size_t index = code - kFirstAccented;
    c = index < kPlainLetters.size() ? kPlainLetters[index] : kUnfoldable;
  }
  return folded;
}

std::string GeldigeBestandsnaam(std::string_view text) {
  std::string name(text);
  bool driveColonSeen = false;
  for (char& c : name) {
    if (kForbiddenInNames.find(c) != std::string_view::npos) {
      c = kUnfoldable;
    } else if (c == ':') {
      if (driveColonSeen) c = kUnfoldable;
      driveColonSeen = true;
    }
  }
  return name;
}

}  // namespace tolbrix::utils
