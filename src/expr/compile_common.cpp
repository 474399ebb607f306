#include "expr/compile_common.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <unordered_map>

#include "base/text/letter_case.h"
#include "engine/model.h"
#include "expr/fields.h"
#include "expr/scanner.h"

namespace tolbrix::expr::detail {
namespace {

bool samePlaceholder(std::string_view written, const std::string& defined) {
  return !defined.empty() && written == base::UPCASE(defined);
}

constexpr std::string_view kAgeNames[] = {"[AGE]", "[LEEFTIJD]", "[ALTER]"};
constexpr std::string_view kInitialsNames[] = {"[INITIALS]", "[VOORLETTERS]", "[INITIALEN]", "[INITIALES]"};

struct Remembered {
  bool compiled;
  std::string code;
  bool dateAfter;  // DATUMEXPRESSIE as the compilation left it
  int nesting;     // how much deeper than its own the compilation went
};
using Memory = std::unordered_map<std::string, Remembered>;
Memory* memory = nullptr;  // while an outermost compilation runs

std::string keyOf(Compiler compiler, std::string_view source, CompileFlags flags) {
  std::string key;
  key.reserve(source.size() + 2 + sizeof flags);
  key.push_back(static_cast<char>(compiler));
  key.push_back(DATUMEXPRESSIE ? '1' : '0');
  for (std::size_t shift = 0; shift < 8 * sizeof flags; shift += 8)
    key.push_back(static_cast<char>((flags >> shift) & 0xFF));
  key += source;
  return key;
}

template <std::size_t N>
bool oneOf(std::string_view word, const std::string_view (&names)[N]) {
  return std::find(std::begin(names), std::end(names), word) != std::end(names);
}

}  // namespace

std::optional<std::uint8_t> definedRelative(std::string_view placeholder) {
  const engine::FunktieType& f = engine::FUNKTIE;
  if (samePlaceholder(placeholder, f.VADER)) return op::kFather;
  if (samePlaceholder(placeholder, f.MOEDER)) return op::kMother;
  if (samePlaceholder(placeholder, f.MAN)) return op::kHusband;
  if (samePlaceholder(placeholder, f.VROUW)) return op::kWife;
  return std::nullopt;
}

std::optional<std::uint8_t> pointerFieldRelative(std::string_view placeholder) {
  if (placeholder.size() < 2) return std::nullopt;
  const int field = fieldNumber(placeholder.substr(1, placeholder.size() - 2));
  if (field == 0) return std::nullopt;
  const engine::BestandType& b = engine::BESTAND;
  if (field == b.VELDVADER) return op::kFather;
  if (field == b.VELDMOEDER) return op::kMother;
  if (field == b.VELDMAN) return op::kHusband;
  if (field == b.VELDVROUW) return op::kWife;
  return std::nullopt;
}

bool isDefinedAgeOrInitials(std::string_view placeholder) {
  return samePlaceholder(placeholder, engine::FUNKTIE.LEEFTIJD) ||
         samePlaceholder(placeholder, engine::FUNKTIE.LETTERS);
}

bool isAgePlaceholder(std::string_view placeholder) {
  return samePlaceholder(placeholder, engine::FUNKTIE.LEEFTIJD) || oneOf(placeholder, kAgeNames);
}

bool isInitialsPlaceholder(std::string_view placeholder) {
  return samePlaceholder(placeholder, engine::FUNKTIE.LETTERS) || oneOf(placeholder, kInitialsNames);
}

bool canFollowReference(std::string_view upper, std::size_t at) {
  if (at >= upper.size()) return false;
  const auto c = static_cast<unsigned char>(upper[at]);
  return c == '[' || c == '#' || isLetter(c);
}

bool acceptMissingName(std::string_view word, CompileFlags flags) {
  if ((flags & kSilent) != 0) return false;
  if (!std::all_of(word.begin(), word.end(),
                   [](char c) { return isNameCharacter(static_cast<unsigned char>(c)); }))
    return false;
  const std::string name{trimBlanks(word)};
  if (AFWEZIGEVELDEN.empty()) AFWEZIGEVELDEN.push_back('|');
  if (AFWEZIGEVELDEN.find("|" + name + "|") == std::string::npos) AFWEZIGEVELDEN += name + "|";
  return true;
}

std::string numberShownAsText(std::string_view numberEnvelope) {
  std::string code(1, static_cast<char>(op::kNumberAsText));
  code += numberEnvelope;
  code += kMinusOneEnvelope;
  return code;
}

std::size_t SourceCursor::passVariableName() {
  const std::size_t start = ++at_;
  while (!atEnd() && (isDigit(current()) || isLetter(current()) || current() == '$')) ++at_;
  return start;
}

std::size_t SourceCursor::passWord() {
  const std::size_t start = at_;
  while (!atEnd() && (isNameCharacter(current()) || current() == '$')) ++at_;
  return start;
}

std::optional<std::string> SourceCursor::bracketedText() {
  const auto closing = findDelimiter(text_, ")", at_);
  if (!closing) return std::nullopt;
  std::string inner{text_.substr(at_, *closing + 1 - at_)};
  at_ = *closing + 1;
  HaakjesVerwijderen(inner);
  return inner;
}

std::optional<std::string_view> SourceCursor::placeholderText() {
  const auto closing = findDelimiter(text_, "]", at_);
  if (!closing) return std::nullopt;
  const std::size_t start = at_;
  at_ = *closing + 1;
  return upperFrom(start);
}

std::optional<std::uint8_t> fieldByte(int field) {
  const int n = std::abs(field);
  if (n < 1 || n > kMaxFieldInCode) return std::nullopt;
  return static_cast<std::uint8_t>(n);
}

bool compileOnce(Compiler compiler, std::string_view source, CompileFlags flags, std::string& code,
                 const std::function<bool(std::string&)>& compile) {
  std::optional<Memory> outermost;
  if (memory == nullptr) memory = &outermost.emplace();
  struct Forget {
    bool outermost;
    ~Forget() {
      if (outermost) memory = nullptr;
    }
  } forget{outermost.has_value()};

  const std::string key = keyOf(compiler, source, flags);
  const int depth = NestingGuard::depth();
  if (const auto found = memory->find(key);
      found != memory->end() && depth + found->second.nesting <= kMaxNesting) {
    NestingGuard::keepDeepest(depth + found->second.nesting);
    code = found->second.code;
    DATUMEXPRESSIE = found->second.dateAfter;
    return found->second.compiled;
  }
  const int earlier = NestingGuard::resetDeepest();
  const bool compiled = compile(code);
  const int deepest = NestingGuard::deepest();
  NestingGuard::keepDeepest(earlier);
  // A compilation that met the nesting limit depends on where it stands, so it is not kept.
  if (deepest <= kMaxNesting)
    memory->insert_or_assign(key, Remembered{compiled, code, DATUMEXPRESSIE, deepest - depth});
  return compiled;
}

}  // namespace tolbrix::expr::detail
