// How a batch line falls into words. A word between double quotes is one literal word,
// whatever it holds: `;`, `&`, `$( )`, blanks, and a quote written twice (""). A variable's
// value (%NAME%, %1) is data too. Only text that the line's writer left unquoted is syntax, so
// record text and file names go into a command through batchWord() and nowhere else.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolbrix::platform {

// One literal word of a batch line, for any text: "A; B" becomes "\"A; B\"", a quote inside
// is doubled and a percent sign written twice, so that neither ends the word nor names a variable.
std::string batchWord(std::string_view text);

struct Piece {
  std::string text;
  bool literal = false;   // quoted or a variable's value: never syntax
  bool variable = false;  // a variable's value, in the characters the host gave it
};

struct Word {
  std::vector<Piece> pieces;
  std::string text() const;
  bool isLiteral() const;  // every piece is literal
  bool startsQuoted = false;
};

// The value of %NAME% (upper or lower case alike), or of %0 to %9 as "0" to "9".
using VariableLookup = std::function<std::optional<std::string>(std::string_view name)>;

// Splits a line into words, replacing %NAME%, %0 to %9 and %% as it goes.
std::vector<Word> splitWords(std::string_view line, const VariableLookup& lookup);

// Replaces %NAME%, %0 to %9 and %% in text that is not split into words (ECHO, SET).
std::string expandVariables(std::string_view text, const VariableLookup& lookup);

// A word for /bin/sh that it reads as exactly this text.
std::string shellQuote(std::string_view text);

// Where a command's input, output or error output goes instead of the terminal.
struct Redirection {
  int stream = 1;       // 0 input, 1 output, 2 error output
  bool append = false;  // ">>"
  std::string target;   // the file as the line names it, variables not yet replaced
  int sameAs = -1;      // "2>&1": the stream that this one joins
};

// A command line: its text without the redirections, and the redirections.
struct CommandPart {
  std::string text;
  std::vector<Redirection> redirections;
};

// The line's ">", ">>", "<", "2>" and "2>&1" taken out with their targets, as a DOS command
// interpreter reads them: only outside double quotes, and never in a variable's value, which is
// replaced later. Every other character is text, "|" and "&" too: no text of a line ever starts
// a second program.
CommandPart splitRedirections(std::string_view line);

}  // namespace tolbrix::platform
