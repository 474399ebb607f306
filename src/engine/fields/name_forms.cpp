// How a surname, its prefix words and given names are shown: the prefixes recognised in the
// genealogy's prefix list, the surname in upper case or after its prefix, and initials. They are
// declared with the date forms.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "base/io/settings.h"
#include "base/io/sysinfo.h"
#include "base/text/letter_case.h"
#include "engine/fields/display_forms.h"
#include "engine/fields/display_state.h"
#include "engine/model.h"

namespace tolbrix::engine {
namespace {

std::string_view trimmedRight(std::string_view s) {
  const std::size_t end = s.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : s.substr(0, end + 1);
}
// Separators between the words of a surname. Only double-quoted text is passed over.
constexpr std::array<bool, 256> kSeparators = [] {
  std::array<bool, 256> separators{};
  for (const unsigned char c : std::string_view(" '`-(){}")) separators[c] = true;
  return separators;
}();

bool isSeparator(char c) {
  return kSeparators[static_cast<unsigned char>(c)];
}

bool isBracket(char c) {
  return c == '(' || c == ')' || c == '{' || c == '}';
}

std::size_t nextSeparator(std::string_view text, std::size_t from) {
  for (std::size_t i = from; i < text.size(); ++i) {
    if (text[i] == '"') {
      const std::size_t close = text.find('"', i + 1);
      if (close == std::string_view::npos) return std::string_view::npos;
      i = close;
    } else if (isSeparator(text[i])) {
      return i;
    }
  }
  return std::string_view::npos;
}

// The words of a prefix list that stand between blanks, kept while the list stays the same and
// filed by their first letter, so that a word is compared with the few prefixes that begin as it
// does instead of searched for in the whole list.
class PrefixWords {
 public:
  static const PrefixWords& of(std::string_view list) {
    static PrefixWords kept;
    if (kept.list_ != list) kept = PrefixWords(list);
    return kept;
  }

  std::size_t longest() const { return longest_; }

  // word is in upper case, holds no blank and is not empty.
  bool has(std::string_view word) const {
    const auto& sameStart = byFirstLetter_[static_cast<unsigned char>(word.front())];
    return std::any_of(sameStart.begin(), sameStart.end(), [word](const std::string& prefix) {
      return prefix.size() == word.size() && std::memcmp(prefix.data(), word.data(), word.size()) == 0;
    });
  }

 private:
  PrefixWords() = default;
  explicit PrefixWords(std::string_view list) : list_(list) {
    for (std::size_t start = list.find(' '); start != std::string_view::npos;) {
      const std::size_t end = list.find(' ', start + 1);
      if (end == std::string_view::npos) break;
      if (const std::string_view word = list.substr(start + 1, end - start - 1); !word.empty()) {
        byFirstLetter_[static_cast<unsigned char>(word.front())].emplace_back(word);
        longest_ = std::max(longest_, word.size());
      }
      start = end;
    }
  }

  std::string list_;
  std::array<std::vector<std::string>, 256> byFirstLetter_;
  std::size_t longest_ = 0;
};

// Words up to this length are upper-cased in place to be looked up.
constexpr std::size_t kShortWord = 32;

bool isPrefixWord(std::string_view word, const SurnameStyle& style) {
  const std::string_view stem = trimmedRight(word);
  if (stem.empty()) return true;
  // A word with a blank inside quotes can only be found as a piece of the list.
  if (stem.find(' ') != std::string_view::npos)
    return style.prefixes.find(" " + base::UPCASE(stem) + " ") != std::string_view::npos;
  const PrefixWords& prefixes = PrefixWords::of(style.prefixes);
  if (stem.size() > prefixes.longest()) return false;
  if (stem.size() > kShortWord) return prefixes.has(base::UPCASE(stem));
  std::array<char, kShortWord> upper;
  for (std::size_t i = 0; i < stem.size(); ++i)
    upper[i] = static_cast<char>(base::upperCase(static_cast<unsigned char>(stem[i])));
  return prefixes.has(std::string_view(upper.data(), stem.size()));
}

// The length of the leading prefix words; the word after the last separator never counts.
std::size_t prefixEnd(std::string_view text, const SurnameStyle& style) {
  std::size_t end = 0;
  for (std::size_t s = nextSeparator(text, 0); s != std::string_view::npos; s = nextSeparator(text, end)) {
    if (!isPrefixWord(text.substr(end, s - end), style)) {
      if (end > 0 && isBracket(text[end - 1])) --end;
      break;
    }
    end = s + 1;
  }
  return end;
}

// Upper-cases the text from `from` on, keeping prefix words between the name's parts as written.
void upperSurname(std::string& text, std::size_t from, const SurnameStyle& style) {
  const auto upper = [&text](std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i)
      text[i] = static_cast<char>(base::upperCase(static_cast<unsigned char>(text[i])));
  };
  std::size_t word = from;
  if (style.prefixesRecognised) {
    for (std::size_t s = nextSeparator(text, word); s != std::string_view::npos;
         s = nextSeparator(text, word)) {
      if (s == word || !isPrefixWord(std::string_view(text).substr(word, s - word), style)) upper(word, s);
      upper(s, s + 1);
      word = s + 1;
    }
  }
  upper(word, text.size());
}

// Cuts the given names where a display code begins, and splits them at blanks, points and
// hyphens that stand outside double quotes and brackets. An unclosed quote or a bracket that
// does not match leaves the rest as one part.
std::vector<std::string_view> givenNameParts(std::string_view names) {
  names = names.substr(0, names.find('\x1b'));
  std::vector<std::string_view> parts;
  std::vector<char> open;
  std::size_t start = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const char c = names[i];
    if (c == '"') {
      const std::size_t close = names.find('"', i + 1);
      if (close == std::string_view::npos) break;
      i = close;
    } else if (c == '(' || c == '{') {
      open.push_back(c);
    } else if (c == ')' || c == '}') {
      if (open.empty() || open.back() != (c == ')' ? '(' : '{')) break;
      open.pop_back();
    } else if (open.empty() && (c == ' ' || c == '.' || c == '-')) {
      parts.push_back(names.substr(start, i - start));
      start = i + 1;
    }
  }
  parts.push_back(names.substr(start));
  return parts;
}

// A surname shown whole, in its own letters and order, is shown as stored.
bool keepsSurname(SurnamePart part, const SurnameStyle& style) {
  return !style.surnameBeforePrefix && !style.upperCase && part == SurnamePart::Arranged;
}

// A surname without a separator has no prefix words, so its shape needs no look-up: it is the
// name itself, in upper case when the style asks for it, and its prefix alone is empty.
bool shapedWithoutPrefix(std::string& surname, SurnamePart part, const SurnameStyle& style) {
  if (std::any_of(surname.begin(), surname.end(), isSeparator)) return false;
  if (part == SurnamePart::PrefixOnly) {
    surname.clear();
  } else if (style.upperCase) {
    for (char& c : surname) c = static_cast<char>(base::upperCase(static_cast<unsigned char>(c)));
  }
  return true;
}

// The surname shaped in the text itself.
void shapeSurname(std::string& text, SurnamePart part, const SurnameStyle& style) {
  if (keepsSurname(part, style)) return;
  const std::size_t end = style.prefixesRecognised ? prefixEnd(text, style) : 0;
  if (style.upperCase && text.size() > end) upperSurname(text, end, style);
  switch (part) {
    case SurnamePart::PrefixOnly:
      text.resize(trimmedRight(std::string_view(text).substr(0, end)).size());
      return;
    case SurnamePart::WithoutPrefix:
      text.erase(0, end);
      return;
    case SurnamePart::Arranged:
      if (style.surnameBeforePrefix && end > 0) {
        const std::string_view whole = text;
        text = std::string(whole.substr(end)) + ", " + std::string(trimmedRight(whole.substr(0, end)));
      }
      return;
  }
}

// A hash of a name taken eight bytes at a time; names are short, and the table compares the
// names whose hashes agree.
std::uint64_t hashOf(std::string_view name) {
  constexpr std::uint64_t kOdd = 0x9E3779B97F4A7C15ULL;
  std::uint64_t hash = name.size() * kOdd;
  const auto mix = [&hash](std::uint64_t word) {
    hash = (hash ^ word) * kOdd;
    hash ^= hash >> 29;
  };
  std::uint64_t word = 0;
  if (name.size() < sizeof word) {
    for (const char c : name) word = (word << 8) | static_cast<unsigned char>(c);
    mix(word);
    return hash;
  }
  // Whole words, the last one reaching back over the one before where the length is uneven.
  for (std::size_t at = 0;; at += sizeof word) {
    const std::size_t from = std::min(at, name.size() - sizeof word);
    std::memcpy(&word, name.data() + from, sizeof word);
    mix(word);
    if (from + sizeof word == name.size()) return hash;
  }
}

// The shapes of surnames under one style and part: each surname and its shape laid end to end in
// one block behind their two lengths (a shape that is the name itself is not repeated), found
// through an open-addressed table of slots of eight bytes, part of a hash and the entry's place.
// A look-up hashes the name once and compares it only with the names stored under the same hash;
// nothing is allocated for it. The table grows as it fills, to three quarters, and starts again
// when it holds kMostShapes or kMostBytes. At a million persons some 20,000 surnames keep their
// table and names within half a megabyte, close to the processor.
class SurnameShapes {
 public:
  // The shape kept for the surname, or nothing.
  std::optional<std::string_view> find(std::string_view surname, std::uint64_t hash) const {
    if (slots_.empty()) return std::nullopt;
    for (std::size_t at = hash & mask(); slots_[at].used(); at = (at + 1) & mask()) {
      const Slot& slot = slots_[at];
      if (slot.hash != static_cast<std::uint32_t>(hash)) continue;
      const Entry entry = entryAt(slot.at);
      if (entry.name == surname) return entry.shape;
    }
    return std::nullopt;
  }

  // The surname was not found under its hash.
  void add(std::string_view surname, std::uint64_t hash, std::string_view shape) {
    const bool sameAsName = shape == surname;
    const std::size_t bytes = kLengthBytes + surname.size() + (sameAsName ? 0 : shape.size());
    if (bytes > kMostBytes || surname.size() >= kSameAsName || shape.size() >= kSameAsName)
      return;  // a text, not a name: not kept
    if (count_ >= kMostShapes || bytes_.size() + bytes > kMostBytes) clear();
    if (4 * (count_ + 1) > 3 * slots_.size()) grow();
    const Slot slot{static_cast<std::uint32_t>(hash), static_cast<std::uint32_t>(bytes_.size())};
    appendLength(surname.size());
    appendLength(sameAsName ? kSameAsName : shape.size());
    bytes_.append(surname);
    if (!sameAsName) bytes_.append(shape);
    place(slot);
    ++count_;
  }

 private:
  static constexpr std::size_t kMostShapes = 1 << 15, kMostBytes = std::size_t{1} << 22, kFirstSlots = 256;
  static constexpr std::size_t kLengthBytes = 4;      // the name's and the shape's, two bytes each
  static constexpr std::size_t kSameAsName = 0xFFFF;  // as the shape's length

  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t at = kUnused;  // where the entry begins in bytes_

    static constexpr std::uint32_t kUnused = 0xFFFFFFFF;
    bool used() const { return at != kUnused; }
  };

  struct Entry {
    std::string_view name, shape;
  };

  Entry entryAt(std::size_t at) const {
    const auto lengthAt = [this](std::size_t from) {
      return static_cast<std::size_t>(static_cast<unsigned char>(bytes_[from]) |
                                      static_cast<unsigned char>(bytes_[from + 1]) << 8);
    };
    const std::size_t nameLength = lengthAt(at), shapeLength = lengthAt(at + 2);
    const std::string_view name(bytes_.data() + at + kLengthBytes, nameLength);
    if (shapeLength == kSameAsName) return {name, name};
    return {name, std::string_view(name.data() + nameLength, shapeLength)};
  }

  void appendLength(std::size_t length) {
    bytes_ += static_cast<char>(length & 0xFF);
    bytes_ += static_cast<char>(length >> 8);
  }

  std::size_t mask() const { return slots_.size() - 1; }

  void place(const Slot& slot) {
    std::size_t at = slot.hash & mask();
    while (slots_[at].used()) at = (at + 1) & mask();
    slots_[at] = slot;
  }

  void grow() {
    std::vector<Slot> old(std::max(2 * slots_.size(), kFirstSlots));
    old.swap(slots_);
    for (const Slot& slot : old)
      if (slot.used()) place(slot);
  }

  void clear() {
    slots_.assign(slots_.size(), Slot{});
    bytes_.clear();
    count_ = 0;
  }

  std::vector<Slot> slots_;
  std::string bytes_;
  std::size_t count_ = 0;
};

// Shaping a surname looks for its prefix words and upper-cases it letter by letter, while an
// output program shows the same few surnames again and again (a person's, the parents', the
// partners', the children's), in one style or in a few that it changes between (a web site's
// index and its pages). So the shapes are kept apart for each of the last few styles they were
// made under: the display options, the prefix setting and the prefix list; a style used longest
// ago gives way to a new one.
class ShapedSurnames {
 public:
  void shape(std::string& surname, SurnamePart part, const SurnameStyle& style) {
    SurnameShapes& shapes = shapesFor(style)[static_cast<std::size_t>(part)];
    const std::uint64_t hash = hashOf(surname);
    if (const auto found = shapes.find(surname, hash)) {
      // Emptied and appended: an assignment would go through the general replacement.
      surname.clear();
      surname.append(*found);
      return;
    }
    const std::string stored = surname;
    shapeSurname(surname, part, style);
    shapes.add(stored, hash, surname);
  }

 private:
  static constexpr std::size_t kStyles = 4;
  using Shapes = std::array<SurnameShapes, 3>;  // by SurnamePart

  struct Kept {
    bool surnameBeforePrefix = false, upperCase = false, prefixesRecognised = false;
    std::string prefixes;
    bool used = false;
    Shapes shapes;

    bool madeUnder(const SurnameStyle& style) const {
      return used && style.surnameBeforePrefix == surnameBeforePrefix && style.upperCase == upperCase &&
             style.prefixesRecognised == prefixesRecognised && style.prefixes == prefixes;
    }
  };

  // The shapes of the style, first in line from now on.
  Shapes& shapesFor(const SurnameStyle& style) {
    if (kept_.front().madeUnder(style)) return kept_.front().shapes;
    auto found =
        std::find_if(kept_.begin(), kept_.end(), [&](const Kept& kept) { return kept.madeUnder(style); });
    if (found == kept_.end()) {
      found = kept_.end() - 1;
      *found = {style.surnameBeforePrefix,
                style.upperCase,
                style.prefixesRecognised,
                std::string(style.prefixes),
                true,
                {}};
    }
    std::rotate(kept_.begin(), found, found + 1);
    return kept_.front().shapes;
  }

  std::array<Kept, kStyles> kept_;
};

}  // namespace

std::string surnameForm(std::string_view surname, SurnamePart part, const SurnameStyle& style) {
  std::string text(surname);
  shapeSurname(text, part, style);
  return text;
}

void NaamNormaal(std::string& surname, SurnamePart part) {
  const SurnameStyle style{displayOption(kSurnameBeforePrefix), displayOption(kSurnameUpperCase),
                           base::optionSet(base::kOptionSurnamePrefixes), VOORVOEGSEL};
  if (keepsSurname(part, style) || shapedWithoutPrefix(surname, part, style)) return;
  static ShapedSurnames shaped;
  shaped.shape(surname, part, style);
}

std::string Initialen(std::string_view givenNames) {
  std::string initials;
  for (std::string_view part : givenNameParts(givenNames)) {
    if (part.empty()) continue;
    initials += static_cast<char>(base::upperCase(static_cast<unsigned char>(part[0])));
    initials += '.';
  }
  return initials;
}

}  // namespace tolbrix::engine
