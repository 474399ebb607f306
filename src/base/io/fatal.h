// An impossible internal state ends the program: the routine's name and the offending value
// are shown, the user presses a key, and the program ends without saving anything. fatal()
// throws FatalError, which the programs' entry catches after the terminal is restored, so a
// test can catch it too.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tolbrix::base {

class FatalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Shows the message and waits for a key; the screen toolkit installs one. Without one the
// message goes to standard error.
using FatalPresenter = std::function<void(const std::string& message)>;
void setFatalPresenter(FatalPresenter presenter);

// "SluitenBestand: FileNr=0" is fatal("SluitenBestand", "FileNr", "0").
[[noreturn]] void fatal(std::string_view routine, std::string_view variable, std::string_view value);
[[noreturn]] void fatal(std::string_view message);

}  // namespace tolbrix::base
