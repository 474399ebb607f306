// The captions of the search tool's forms in its four languages, as the main program speaks
// them; a language code of another kind gets the Dutch ones.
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
  SearchFileColumn,  // the configuration grid's three headers
  GenealogyColumn,
  DescriptionColumn,
  NoSearchFiles,  // where the list of search files stands while there is none
};

// The text by the language number of the common settings (1 NL, 2 D, 3 GB, 4 F, 0 other).
std::string_view formText(FormText text, int languageNumber);

}  // namespace tolbrix::search
