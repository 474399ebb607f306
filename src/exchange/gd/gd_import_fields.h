// How the import fills one field of a new record from the GD items linked to it: the items'
// texts are made from the GD record, with its places, dates and remarks, and joined by the
// target field's kind. Pure: the place and remark files are reached through the context.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/gd/gd_dates.h"
#include "exchange/gd/gd_places.h"
#include "exchange/gd/gd_records.h"
#include "exchange/gd/gd_remarks.h"

namespace tolbrix::exchange::gd {

struct ImportContext {
  // The text and code of a place number; both empty without a place file.
  std::function<PlaceText(std::int32_t placeNumber)> place;
  // The remark of a kind from the owner's first remark; empty without a remark file.
  std::function<RemarkText(std::int32_t start, std::int16_t kind)> remark;
  ImportDateWords dateWords;
  bool qualifiersAsWords = true;
  base::DateLayout layout;
  char male = 'M';
  char female = 'V';
};

// How a field takes a second text: after a blank, on a line of its own, or in place of the first.
enum class FieldJoin { Blank, Line, Replace };
// The join of a field by its type code (45 and 47 add words, 46 adds lines).
FieldJoin joinOfFieldType(std::int32_t typeCode);

struct FilledField {
  std::optional<std::string> value;    // nullopt: the field stays as it was
  std::vector<std::int32_t> brokenAt;  // remark chains that broke off, by record
};

// `current` gives the field's text before the import touches it; it is asked at most once.
FilledField fillPersonField(const PersonRecord& record, std::string_view links, FieldJoin join,
                            const std::function<std::string()>& current, const ImportContext& context);
FilledField fillRelationField(const RelationRecord& record, std::string_view links, FieldJoin join,
                              const std::function<std::string()>& current, const ImportContext& context);

// The line break of the system's texts, which a Line field puts between its texts.
inline constexpr std::string_view kLineBreak = "\x1B\r";

}  // namespace tolbrix::exchange::gd
