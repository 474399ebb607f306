// What the text, number and keyword compilers share: the reference placeholders, the list of
// names that are no fields, and the guard that bounds nesting.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/text/letter_case.h"
#include "expr/compiler.h"

namespace tolbrix::expr::detail {

// The relative that a bracketed placeholder stands for: one of the genealogy's placeholder texts
// ("[VADER]"), or the name of a pointer field between the brackets. The compilers try the
// placeholder texts first and the field names last.
std::optional<std::uint8_t> definedRelative(std::string_view placeholder);
std::optional<std::uint8_t> pointerFieldRelative(std::string_view placeholder);
// The genealogy's own placeholder texts for age and initials.
bool isDefinedAgeOrInitials(std::string_view placeholder);
// Those, and the fixed names in every language.
bool isAgePlaceholder(std::string_view placeholder);
bool isInitialsPlaceholder(std::string_view placeholder);

// A relative's reference applies to the item or operand written right behind it.
bool canFollowReference(std::string_view upper, std::size_t at);

// A name that is no field: appended to AFWEZIGEVELDEN once. False with the silent flag, or when
// the name holds a character that no field name may hold.
[[nodiscard]] bool acceptMissingName(std::string_view word, CompileFlags flags);

// A number where a text is expected: STR$ of the number envelope with -1 as its width.
std::string numberShownAsText(std::string_view numberEnvelope);

// Nested compilations (brackets, arguments, negations) go no deeper than this, so that no text
// can exhaust the stack.
constexpr int kMaxNesting = 200;
class NestingGuard {
 public:
  NestingGuard() { deepest_ = std::max(deepest_, ++depth_); }
  ~NestingGuard() { --depth_; }
  NestingGuard(const NestingGuard&) = delete;
  NestingGuard& operator=(const NestingGuard&) = delete;
  bool tooDeep() const { return depth_ > kMaxNesting; }

  static int depth() { return depth_; }
  // The deepest nesting reached since the last reset, which gives the one before.
  static int resetDeepest() { return std::exchange(deepest_, depth_); }
  static int deepest() { return deepest_; }
  static void keepDeepest(int earlier) { deepest_ = std::max(deepest_, earlier); }

 private:
  static inline int depth_ = 0;
  static inline int deepest_ = 0;
};

// The four compilers, as the key of a remembered compilation.
enum class Compiler : std::uint8_t { kText, kNumber, kLogical, kComparison };

// A comparison tries its sides as numbers before it tries them as texts, so that a condition
// nested in either side would be compiled again for every comparison around it: time doubling
// with each IF( of a comparison in a comparison. Within one outermost compilation each compiler
// therefore remembers what a source gave it. What else a compilation depends on stays the same
// throughout, except DATUMEXPRESSIE, which is part of the key; the names that are no fields were
// added to AFWEZIGEVELDEN the first time. A result is used again only where the nesting it needs
// stays within the limit, so that a remembered result is the one the compiler would give.
[[nodiscard]] bool compileOnce(Compiler compiler, std::string_view source, CompileFlags flags,
                               std::string& code, const std::function<bool(std::string&)>& compile);

// Walks the upper-cased copy of a source, while literals and arguments are taken from the source
// as written. Both have the same length, so positions hold in either.
class SourceCursor {
 protected:
  explicit SourceCursor(std::string_view source) : text_(source), upper_(base::UPCASE(source)) {}

  bool atEnd() const { return at_ >= upper_.size(); }
  unsigned char current() const { return static_cast<unsigned char>(upper_[at_]); }
  void skipBlanks() {
    while (!atEnd() && current() == ' ') ++at_;
  }
  std::string_view upperFrom(std::size_t start) const {
    return std::string_view{upper_}.substr(start, at_ - start);
  }

  // Moves past the name behind a '#', of letters, digits and '$', and gives where it starts.
  std::size_t passVariableName();
  // Moves past a word of name characters and '$' that starts here, and gives where it starts.
  std::size_t passWord();

  // The text inside the bracket pair that opens here, enclosing pairs removed; moves past it.
  std::optional<std::string> bracketedText();
  // The "[...]" that opens here, in upper case; moves past it.
  std::optional<std::string_view> placeholderText();

  std::string_view text_;
  std::string upper_;
  std::size_t at_ = 0;
};

// The byte of a field reference; nothing for a field beyond what one byte holds.
std::optional<std::uint8_t> fieldByte(int field);

inline void appendByte(std::string& code, std::uint8_t b) {
  code.push_back(static_cast<char>(b));
}

}  // namespace tolbrix::expr::detail
