// The keywords of the expression language: every written form, its code byte, whether it gives a
// text or a number, what the user writes as arguments and which envelopes follow the code byte.
// The compiler reads this table to compile a keyword and the evaluator to skip or read its
// arguments; the code bytes are stored in files and never change.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace tolbrix::expr {

enum class ResultKind : std::uint8_t { kNone = 0, kText = 1, kNumber = 2 };

// What one written argument is compiled as.
enum class ArgumentForm : std::uint8_t {
  kAbsent,
  kNumber,
  kText,
  kLogical,
  kFieldName,    // a field's name, compiled as a quoted text
  kFieldNumber,  // a field's number, compiled as a number
};

struct Argument {
  ArgumentForm form = ArgumentForm::kAbsent;
  std::string_view fallback{};  // taken when the list is empty at this argument
  bool hasFallback = false;
};

enum class ArgumentList : std::uint8_t {
  kNone,      // the keyword takes no arguments
  kRequired,  // "(" must follow the keyword
  kOptional,  // without "(" the list is `absentList`
};

// Keywords whose compilation differs from reading the arguments one by one.
enum class Special : std::uint8_t {
  kNone,
  kContents,        // CONTENTS: VAL of the CONTENTS$ item
  kChildOrPartner,  // CHILD$, PARTNER$: the first and second arguments may be left out
  kDate,            // DATE$: marks the expression as a date
};

struct Keyword {
  std::uint8_t code;
  std::string_view name;
  std::string_view alias;
  ResultKind result;
  ArgumentList list = ArgumentList::kNone;
  std::array<Argument, 3> arguments{};
  // The envelopes after the code byte, in code order: "n" number, "t" text, "l" logical.
  std::string_view layout{};
  std::string_view absentList{};
  bool lastArgumentFirst = false;  // AGE$ writes its last argument first
  Special special = Special::kNone;

  int argumentCount() const;
};

// Words that compile to fixed code: constants, and the sex characters of the open genealogy.
enum class ConstantValue : std::uint8_t { kFixedCode, kMaleCharacter, kFemaleCharacter };
struct Constant {
  std::string_view name;
  std::string_view alias;
  ResultKind result;
  std::string_view code;
  ConstantValue value = ConstantValue::kFixedCode;
};

std::span<const Keyword> keywords();
std::span<const Constant> constants();

// By written form, upper case; nothing when the word is no keyword.
const Keyword* keywordNamed(std::string_view word);
const Constant* constantNamed(std::string_view word);

// The keyword that a code byte stands for where a value of that kind is expected.
const Keyword* keywordWithCode(std::uint8_t code, ResultKind result);

// Numeric and text variables of a running output program.
constexpr int kFirstVariable = 1;
constexpr int kLastVariable = 249;

}  // namespace tolbrix::expr
