// Compiling expressions: the compile entry with its kinds and flags, the four compilers, the
// compiler of one keyword, and the state that compiling shares with its callers. A compiler
// returns true when the source compiled; the code is then an envelope (code.h). On failure the
// code holds what was built so far and must not be used. No compiler shows a message: the
// caller words it, using AFWEZIGEVELDEN for the names that are no fields.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "expr/code.h"
#include "expr/keywords.h"

namespace tolbrix::expr {

// Flags of a compile request, above the kind's four bits; passed on to every nested compilation.
using CompileFlags = std::uint32_t;
constexpr CompileFlags kSilent = 0x40000000;         // a name that is no keyword or field fails
constexpr CompileFlags kNumbersInText = 0x80000000;  // numbers may stand in a text, shown as text
constexpr std::uint32_t kKindMask = 0x0F;

// The names met while compiling that are neither keywords nor fields, as "|NAME|NAME|". The
// compilers only append; a caller clears it before compiling when it wants to know.
inline std::string AFWEZIGEVELDEN;
// Whether the text expression compiled last is a date (see the text compiler).
inline bool DATUMEXPRESSIE = false;

// Compiles source as the kind in the low four bits of `kind`, with its flags. Any other kind
// gives false and leaves code untouched.
[[nodiscard]] bool ExpressieCompileer(std::string_view source, std::string& code, std::uint32_t kind);

// The code of source compiled as that kind, or nothing when it does not compile or names
// anything that is no field (AFWEZIGEVELDEN is cleared first).
std::optional<std::string> compiledWithFieldsOnly(std::string_view source, std::uint32_t kind);

[[nodiscard]] bool TekstExpressieCompileer(std::string_view source, std::string& code, CompileFlags flags);
[[nodiscard]] bool GetalExpressieCompileer(std::string_view source, std::string& code, CompileFlags flags);
[[nodiscard]] bool LogischCompileer(std::string_view source, std::string& code, CompileFlags flags);
[[nodiscard]] bool VergelijkingCompileer(std::string_view source, std::string& code, CompileFlags flags);

// One word of an expression: the characters of source from start up to end, upper-cased and
// trimmed. For a keyword with an argument list, start and end move to the list's opening bracket
// and just past its closing bracket; an unclosed list sets end to 0. Gives the result kind, or
// kNone when the word is no keyword or variable, or its arguments did not compile.
ResultKind SymboolCompileer(std::string_view source, std::size_t& start, std::size_t& end, std::string& code,
                            CompileFlags flags);
constexpr std::size_t kListNotClosed = 0;

}  // namespace tolbrix::expr
