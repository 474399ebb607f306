#include "base/text/soundex.h"

#include <optional>

#include "base/text/letter_case.h"

namespace tolbrix::base {
namespace {

constexpr std::size_t kPhoneticDigits = 4;

bool isLetter(char c) {
  return c >= 'A' && c <= 'Z';
}

// Digits per letter A to Z.
constexpr char kSoundexDigits[] = "01230120022455012623010202";
constexpr char kPhoneticDigitsOf[] = "01250930023677013845090204";

char soundexDigit(char letter) {
  return kSoundexDigits[letter - 'A'];
}
char phoneticDigit(char letter) {
  return kPhoneticDigitsOf[letter - 'A'];
}

std::string lettersOf(std::string_view name) {
  std::string letters;
  for (const char c : SCASE(name)) {
    if (isLetter(c)) letters += c;
  }
  return letters;
}

std::string_view trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Merges the Dutch letter pairs: CE is S, CA CK CO CU and KC are K, IJ and a lone J are IJ, and a
// doubled letter counts once.
std::string mergedPairs(std::string_view letters) {
  if (letters.empty()) return {};
  std::string merged(1, letters[0]);
  std::optional<char> pending;
  auto settle = [&](std::string_view appended, std::optional<char> next) {
    merged += appended;
    pending = next;
  };
  for (const char x : letters.substr(1)) {
    const std::string held = pending ? std::string(1, *pending) : std::string{};
    if (!pending) {
      pending = x;
    } else if (x == 'E' && *pending == 'C') {
      settle("S", std::nullopt);
    } else if ((x == 'A' || x == 'K' || x == 'O' || x == 'U') && *pending == 'C') {
      settle("K", std::nullopt);
    } else if (x == 'C' && *pending == 'K') {
      settle("K", std::nullopt);
    } else if (x == 'J') {
      settle(*pending == 'I' ? "I" : "IJ", std::nullopt);
    } else if (x == *pending) {
      settle(held, std::nullopt);
    } else {
      settle(held, x);
    }
  }
  if (pending) merged += *pending;
  return merged;
}

}  // namespace

std::string SoundexCode(std::string_view name, int length, unsigned mode) {
  if (mode & kSoundexPhonetic) return FonetischeCode(name);
  if (length <= 0) return {};
  const std::string s = SCASE(trimmed(name));
  const auto wanted = static_cast<std::size_t>(length);
  std::string code;
  char lastWritten = '0';
  char previous = '0';
  std::size_t scanFrom = 0;
  if (!s.empty() && !(mode & kSoundexNoLeadingLetter)) {
    std::size_t first = 0;
    while (first < s.size() && !isLetter(s[first])) ++first;
    scanFrom = first;
    if (first < s.size()) {
      code += s[first];
      lastWritten = previous = soundexDigit(s[first]);
    }
  }
  for (std::size_t i = scanFrom; i < s.size() && code.size() < wanted; ++i) {
    if (!isLetter(s[i])) continue;
    const char digit = soundexDigit(s[i]);
    const bool write = digit == '0'
                           ? (mode & kSoundexWriteVowels) != 0
                           : digit != lastWritten || digit != previous || (mode & kSoundexKeepRepeats);
    if (write) {
      code += digit;
      lastWritten = digit;
    }
    previous = digit;
  }
  code.resize(wanted, '0');
  return code;
}

std::string FonetischeCode(std::string_view name) {
  std::string code;
  for (const char letter : mergedPairs(lettersOf(name))) {
    const char digit = phoneticDigit(letter);
    if (digit != '0') code += digit;
    if (code.size() == kPhoneticDigits) break;
  }
  return code;
}

}  // namespace tolbrix::base
