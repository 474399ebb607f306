// The search by sort key: the user types values for the parts of the current sort definition
// (surname, given names, a date ...) and lands on the first record that sorts at or after
// them, as in a printed index. The key parts are made here so that they equal what the sort
// key expression gives for the same values.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tolbrix::records {

// How a part's typed value becomes its piece of the key. A date under DVAL sorts as the
// number of the date.
enum class KeyPartKind { Text, Surname, Date, Number, DateNumber };

struct KeyPart {
  std::string shown;  // the part as the definition writes it, trimmed
  std::string value;  // the field with its role, without a function around it
  int field = 0;      // the field it names (relation fields negative)
  KeyPartKind kind = KeyPartKind::Text;
};

// The kind of part that a field of this type gives.
KeyPartKind partKindOf(std::int32_t fieldType, bool isSurname);
// The parts of a definition up to the first one that names no field (fieldOf gives 0 then). A
// field inside UCASE$ or LCASE$ is still that field, sorted as a plain text, and a date inside
// DVAL sorts as its number; other functions end the parts.
std::vector<KeyPart> keyParts(std::string_view definition,
                              const std::function<KeyPart(std::string_view name)>& fieldOf);

// The key piece of a typed value; "" when nothing was typed. surnamePrefixes is the settings
// option that files surnames under their prefix words.
std::string keyPiece(KeyPartKind kind, std::string_view typed, bool surnamePrefixes);
// The search key of the pieces up to the first empty one.
std::string searchKey(const std::vector<KeyPartKind>& kinds, const std::vector<std::string>& pieces);

// The entry whose record fills the parts on Down: the one found, or the one before it when
// that record's earlier parts differ from what was typed. Never below 1; 0 for an empty index,
// from which nothing is read.
std::int32_t nearestPosition(std::int32_t found, std::int32_t entries, bool earlierPartsDiffer);

// The search screen: the position of the first entry at or after the key typed (1 to
// entries + 1), or 0 after Esc, without a usable key, or when the table was sorted instead.
std::int32_t SorteerSleutelZoek(std::string& definition, int table, std::int32_t entries);

}  // namespace tolbrix::records
