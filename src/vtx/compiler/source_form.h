// The lexical layer of the report language: cutting arguments apart in its three ways, variable
// names, and removing a comment from a statement's arguments.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tolbrix::vtx {

// The text before the first occurrence of delimiter; rest keeps what follows it. Without the
// delimiter the whole text is taken and rest becomes empty.
std::string plainSplit(std::string& rest, std::string_view delimiter);

// The text before the first of the delimiter characters outside quoted text and brackets; rest
// starts right after that character. With ")" the bracket that the text closes is found.
std::string argumentSplit(std::string& rest, std::string_view delimiters);

// The text before the first comma outside quoted text and brackets, with rest after it (leading
// blanks removed); nothing when there is no such comma, and rest is then unchanged.
std::optional<std::string> searchSplit(std::string& rest);

// Like searchSplit, but without a comma the whole text is taken.
std::string searchSplitOrAll(std::string& rest);

// #n or #n$: the number after "#" (digits only, low 16 bits, signed) and whether it names a text
// variable. Nothing when the token does not start with "#".
struct VariableName {
  int number = 0;
  bool text = false;
  bool inRange() const;
};
std::optional<VariableName> variableName(std::string_view token);

// Cuts a comment from the arguments and trailing blanks after it. False when a quoted text opened
// before an apostrophe is never closed.
[[nodiscard]] bool removeComment(std::string& arguments);

// The target word at the start of a text, or after one character there ("MID$(" in " MID$(").
bool startsNear(std::string_view text, std::string_view word);
// A path's last component, after its last "\".
std::string fileName(std::string_view path);

std::string trimmed(std::string_view text);
std::string trimmedLeft(std::string_view text);
std::string trimmedRight(std::string_view text);
bool startsWith(std::string_view text, std::string_view start);
bool endsWith(std::string_view text, std::string_view end);

}  // namespace tolbrix::vtx
