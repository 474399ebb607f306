// Windows that the list and the selections share: the beep that the settings allow, the
// window that reports a condition which does not compile, and compiling a condition.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/ui/key.h"

namespace tolbrix::records {

void beepIfEnabled();

// The code of a condition compiled as a logical expression, without its length word; nothing
// when it does not compile or names something that is no field.
std::optional<std::string> compiledCondition(std::string_view condition);

// Reports a condition that does not compile (texts 475, 476 and 4) and gives the key pressed.
base::Key conditionErrorWindow();

// The window of a search in progress (text 585), restored when it goes.
class SearchingWindow {
 public:
  SearchingWindow();
  ~SearchingWindow();
  SearchingWindow(const SearchingWindow&) = delete;
  SearchingWindow& operator=(const SearchingWindow&) = delete;

 private:
  std::string saved_;
};

}  // namespace tolbrix::records
