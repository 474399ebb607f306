// The first pass of an import: how the file's characters are to be read, which program and
// GEDCOM version wrote it, and which record number each person and family will get.
#pragma once

#include <cstdint>
#include <string>

#include "gedcom/import/cross_references.h"
#include "gedcom/import/import_observer.h"
#include "gedcom/import/input_lines.h"
#include "gedcom/import/source_program.h"
#include "gedcom/text/character_sets.h"

namespace tolbrix::gedcom {

// The highest record number that a genealogy with 4-byte, or with 2-byte, pointers may give.
constexpr std::int32_t kRecordLimit = 2'500'000;
constexpr std::int32_t kShortPointerLimit = 30'000;

struct NumberingRule {
  bool inFileOrder = false;  // else the numbers that the identifiers carry
  bool longPointers = true;
};

struct HeaderFacts {
  CharacterSet characterSet = CharacterSet::Ansel;  // Ascii: the bytes are taken as they are
  bool characterSetKnown = false;
  SourceProgram source;
  std::string gedcomVersion;  // upper case
};

enum class HeaderPassOutcome { Done, Stopped, NumberNotAllowed };

struct HeaderPassResult {
  HeaderPassOutcome outcome = HeaderPassOutcome::Done;
  HeaderFacts facts;
  CrossReferences references;
  std::int32_t highestPerson = 0;
  std::int32_t highestRelation = 0;
  std::string refusedId;  // the record that could not be numbered
};

HeaderPassResult readHeaderAndNumber(InputLines& input, const NumberingRule& rule, ImportObserver& observer);

// Whether the user is to choose the character set after the pass, and the item of the
// character-set menu (1 ANSEL, 2 none, 3 ANSI, 4 UTF-8) to offer first.
bool characterSetToChoose(const HeaderFacts& facts, bool alwaysAsk);
int firstOfferedCharacterSet(CharacterSet current);

}  // namespace tolbrix::gedcom
