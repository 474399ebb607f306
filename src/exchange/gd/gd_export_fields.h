// How the export fills a GD person or relation record from the texts of the genealogy's fields
// linked to each GD item: texts cut to their width, date pairs, places through the place index.
// Every value that had to be cut or could not be stored comes back as a warning, so the report
// can name the item and quote the value.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/gd/gd_dates.h"
#include "exchange/gd/gd_places.h"
#include "exchange/gd/gd_records.h"

namespace tolbrix::exchange::gd {

// The text of GD item n from the fields linked to it; empty when it is not linked.
using ItemText = std::function<std::string(std::uint8_t item)>;
// Whether item n has the same links as item m (a place and its code from one field).
using SameLinks = std::function<bool(std::uint8_t item, std::uint8_t other)>;

struct ExportWarning {
  std::uint8_t item;  // names the item through its text
  std::string value;
  bool placeFull = false;  // a new place for which no record number was left
};

struct ExportContext {
  ExportDateWords dateWords;
  base::DateLayout layout;
  char male = 'M';
  char female = 'V';
};

// The fields of one genealogy field's text that a memo contributes: up to its end mark, with
// line breaks as blanks. A text without the end mark contributes nothing.
std::string memoText(std::string_view stored);
// The texts of several fields joined by one blank, empty ones left out.
std::string joinedTexts(const std::vector<std::string>& texts);

std::vector<ExportWarning> fillPersonRecord(PersonRecord& record, const ItemText& text, const SameLinks& same,
                                            PlaceIndex& places, const ExportContext& context);
std::vector<ExportWarning> fillRelationRecord(RelationRecord& record, const ItemText& text,
                                              const SameLinks& same, PlaceIndex& places,
                                              const ExportContext& context);

}  // namespace tolbrix::exchange::gd
