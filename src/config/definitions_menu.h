// The definitions menu: record lists of persons and relations, block charts of ancestors and
// descendants, and genealogy definitions, each kind listed in a catalogue of its own. It owns the
// flow around the editors: choosing a definition, editing its text, and saving it in place or as
// a new definition.
#pragma once

#include <optional>
#include <string>

namespace tolbrix::config {

// The catalogue description of a record list, from its text: the header (its second item, with
// key codes decoded), and for a list wider than 80 columns the width in parentheses, so that
// the whole stays within 56 characters.
std::string listDescription(const std::string& text);

void definitionsMenu();

}  // namespace tolbrix::config
