// The links between GD items and a genealogy's fields that the dialogues offer before the user
// makes their own: each item names, in a language text, the field it goes with. Field numbers
// are those of the field-name look-up, positive for persons and negative for relations.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tolbrix::exchange::gd {

enum class LinkTable { Persons, Relations };

// The import's links per target field (element t - 1 for target index t): the target fields are
// the table's fields 1..fieldCount in order without the excluded ones; each holds the items that
// name it, in increasing order. itemFields[g - 1] is the looked-up field of item g.
std::vector<std::string> importDefaultLinks(std::span<const int> itemFields, int fieldCount,
                                            std::span<const int> excluded, LinkTable table);

// The export's links per GD item (element g - 1): the one field that item g names, if any.
std::vector<std::string> exportStandardLinks(std::span<const int> itemFields, LinkTable table);

}  // namespace tolbrix::exchange::gd
