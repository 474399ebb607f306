#include "base/io/fatal.h"

#include <cstdio>
#include <utility>

namespace tolbrix::base {

namespace {
FatalPresenter& presenter() {
  static FatalPresenter installed;
  return installed;
}
}  // namespace

void setFatalPresenter(FatalPresenter installed) {
  presenter() = std::move(installed);
}

void fatal(std::string_view message) {
  const std::string text(message);
  if (presenter()) {
    presenter()(text);
  } else {
    std::fprintf(stderr, "%s\n", text.c_str());
  }
  throw FatalError(text);
}

void fatal(std::string_view routine, std::string_view variable, std::string_view value) {
  std::string message(routine);
  message.append(": ").append(variable).append("=").append(value);
  fatal(message);
}

}  // namespace tolbrix::base
