// The captions of the search tool's forms in its languages. The tool speaks Dutch, German and
// English; French takes the German texts on the main form and Dutch ones elsewhere.
#pragma once

#include <string_view>

namespace tolbrix::search {

enum class FormText {
  SearchFor,
  SearchIn,
  Search,
  None,
  All,
  End,
  Config,
  ConfigCaption,
  Cancel,
  ResultCaption,
  Print,
  Close,
  RecordsFound,
  SearchedFor,
};

// The text by the language number of the common settings (1 NL, 2 D, 3 GB, 4 F, 0 other).
std::string_view formText(FormText text, int languageNumber);

}  // namespace tolbrix::search
