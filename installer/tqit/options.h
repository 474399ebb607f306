// The installer's on/off switches, which the command line and TQIT.INI set at several levels
// (the highest level that gave a value wins), and the install conditions that a module of a
// package may name.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolbrix::tqit {

// Option levels: the built-in defaults, Log following Trace, and what the user gave.
inline constexpr int kDefaultLevel = 0;
inline constexpr int kDerivedLevel = 1;
inline constexpr int kUserLevel = 3;

enum class OptionAnswer { Accepted = 0, NoSuchOption = 1, BadValue = 2 };

// The name compared as the switches store it: printable characters, upper case, 32 at most.
std::string optionName(std::string_view given);

class OnOffOption {
 public:
  explicit OnOffOption(std::string_view name) : name_(optionName(name)) {}
  const std::string& name() const { return name_; }
  [[nodiscard]] bool parse(int level, std::string_view text);  // false: the value is neither ON nor OFF
  bool value() const;

 private:
  std::string name_;
  std::array<std::optional<bool>, 4> byLevel_{};
};

class Options {
 public:
  Options();
  OptionAnswer set(std::string_view name, int level, std::string_view text);
  bool trace() const { return options_[0].value(); }
  bool debug() const { return options_[1].value(); }
  bool log() const { return options_[2].value(); }

 private:
  std::vector<OnOffOption> options_;
};

// "Always", "NoDpmi", "Perl" and "NoPerl"; none for another name.
std::optional<bool> conditionHolds(std::string_view name);
bool isCondition(std::string_view name);

}  // namespace tolbrix::tqit
