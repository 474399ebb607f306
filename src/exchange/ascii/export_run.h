// AsciiExport: the open genealogy to one delimited file per table, each in the order of its
// current sort index, after the options screen has named the files and chosen the columns. A
// stopped or failed run leaves none of its files behind.
#pragma once

#include <string>
#include <vector>

#include "exchange/ascii/delimited_file.h"

namespace tolbrix::exchange::ascii {

struct ExportSettings {
  std::vector<std::string> files;         // by table; "" for a table not written
  std::vector<std::vector<int>> columns;  // by table: the field of each column, 0 for none
  bool header = true;
  QuoteMode quotes = QuoteMode::Texts;
  bool semicolon = false;
  char separator() const { return semicolon ? ';' : ','; }
};

// AsciiExportOpties: true when the user confirmed the export.
bool AsciiExportOpties(ExportSettings& settings);

void AsciiExport();

}  // namespace tolbrix::exchange::ascii
