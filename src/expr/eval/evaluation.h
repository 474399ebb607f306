// Working out compiled expressions for the records in the buffers: numbers, texts, comparisons
// and conditions, the sort key of a table's sort definition, and the line by which a record is
// shown. The code is the body of an envelope (expr/code.h) without its length word. Evaluation
// never allocates per number operator; a text costs what its items make.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/text/fixed_point.h"

namespace tolbrix::expr {

// The evaluation flags word.
using EvalFlags = std::uint16_t;
enum EvalFlag : EvalFlags {
  kPersonContext = 0x0001,
  kRelationContext = 0x0002,
  kStatusBits = 0x00F8,             // the caller's status bits, given back by STATUS
  kNegatedCrossReference = 0x0020,  // cross references are looked up for the negated record
  kSortKeyVariant = 0x4000,         // sort keys carry the upper-cased text behind them
  kSortKeyMode = 0x8000,            // items give sort-key forms; an empty number field is missing
};

// The flags that nested code and arguments are evaluated with.
constexpr EvalFlags subFlags(EvalFlags flags) {
  return static_cast<EvalFlags>(flags & ~kSortKeyMode);
}

// Set by an evaluation that failed (FOUTVLAG); cleared when an evaluation starts.
inline bool EXPRFOUT = false;
// Set when a field, variable or placeholder gave contents (INHOUDVLAG); the output-program
// interpreter clears it before a line.
inline bool VELDGEVULD = false;

// The value of a number field that is empty in sort-key mode: 214748.3647.
constexpr base::FixedPoint kMissingNumber = 2147483647;

// Nested code, arguments and EVAL go no deeper than this; deeper code fails.
constexpr int kMaxNesting = 100;

[[nodiscard]] base::FixedPoint GetalBer(std::string_view code, EvalFlags flags);
[[nodiscard]] std::string TextBer(std::string_view code, EvalFlags flags);
// The same text put on the end of out; when the evaluation fails, out is left as it was.
void appendText(std::string& out, std::string_view code, EvalFlags flags);
// The same text in the pieces that "+" joins: what the program wrote as a literal, apart from
// what it read (a field, a variable, a function). Empty when the evaluation fails.
struct TextPart {
  std::string text;
  bool literal = false;
};
[[nodiscard]] std::vector<TextPart> textParts(std::string_view code, EvalFlags flags);
// A comparison body; true or false.
[[nodiscard]] bool Simple(std::string_view code, EvalFlags flags);
// A logical body; empty code is true.
[[nodiscard]] bool Expressie(std::string_view code, EvalFlags flags);

// The command block of a running program, for as long as the scope lasts: the decoded forms of
// the code in it are trusted without comparing them with the code at every evaluation, until
// codeBlockWritten tells of a write into the block. Every write into it must tell so.
class TrustedCodeBlock {
 public:
  explicit TrustedCodeBlock(const std::string& block);
  ~TrustedCodeBlock();
  TrustedCodeBlock(const TrustedCodeBlock&) = delete;
  TrustedCodeBlock& operator=(const TrustedCodeBlock&) = delete;

 private:
  const std::string* outer_;
};
void codeBlockWritten();

// The value of a compiled text as ExpressieCompileer gives it, envelope and all: its literal,
// or its body worked out.
[[nodiscard]] std::string envelopeValue(std::string_view code, EvalFlags flags);

// Compiles source as a text and works it out; nothing when it does not compile.
[[nodiscard]] std::optional<std::string> ExpressieTekstBereken(std::string_view source, EvalFlags flags);

// The compiled key of a table's sort definition: a text body that gives a sortable key per
// record, and whether it is one (a constant key, or none, gives an empty body and false).
struct CompiledKey {
  std::string code;
  bool compiled = false;
};
[[nodiscard]] CompiledKey SleutelExpressie(int table, std::string_view definition);

// The line by which a record is shown in lists and choosers, cut to width before its " [n]".
[[nodiscard]] std::string RecordTekst(int table, std::int32_t record, int width);

}  // namespace tolbrix::expr
