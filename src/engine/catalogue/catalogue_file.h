// A catalogue file: a small text file of named choices (genealogies, definitions, output
// programs, sort orders, drivers ...). Seven header lines, then one entry a line, the file
// field before the first comma and the description after it. This file reads and writes that
// layout; the operations on a loaded catalogue are catalogue.h. The layout is
// docs/formats/catalogue.md.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace tolbrix::engine {

// Bits of the catalogue's own flag word, its first line.
enum CatalogueFlag : std::int16_t {
  kFileColumnMask = 0x7,  // which parts of the file field the pick list shows
  kPageNumberInTitle = 0x8,
  kEntriesInsertable = 0x10,  // insert, delete and undelete in the pick list
  kEntriesEditable = 0x20,    // move entries and open the entry editor from the pick list
  kNoLeaving = 0x100,         // the pick list cannot be left with Esc or Backspace
};

// What the pick list shows of the file field, from the flag word's lowest three bits.
enum class FileColumn { None, Name, FolderAndName, NameAndExtension, FolderNameAndExtension };
FileColumn fileColumnOf(std::int16_t flags);

struct CatalogueEntry {
  std::string file;
  std::string description;
  bool operator==(const CatalogueEntry&) const = default;
};

struct CatalogueHeader {
  std::int16_t flags = 0;
  std::string title;              // of the pick list
  std::string editorTitle;        // of the entry editor, shown with the entry number after it
  std::string fileLabel;          // the file field's label in the entry editor
  std::string descriptionLabel;   // the description's label
  std::string defaultPath;        // for a new entry, relative to the language folder; may be empty
  bool separatorWasEmpty = true;  // line 7, which is written back empty
  // The first line was no flag word: the head was overwritten. What survives of it is kept, the
  // entries are found below it, and the head is written whole when the catalogue is saved.
  bool damaged = false;
};

struct Catalogue {
  CatalogueHeader header;
  std::vector<CatalogueEntry> entries;
};

// A part of an entry or a name without its trailing blanks; leading blanks stay.
std::string withoutTrailingBlanks(std::string_view text);

// The lines of a catalogue, without their line ends. Missing header lines count as empty. A head
// whose first line is no flag word is damaged: when its empty seventh line stands among the first
// seven, the lines above it keep their places counted back from it; else the head went with its
// line ends and the entries start at the first line below it that holds no control character,
// after the one at the end of the noise that begins with the folder of the others.
// A damaged head shows folder and name and lets the list be changed; a default path it lost is
// the folder of the first entry that names one.
Catalogue parseCatalogue(const std::vector<std::string>& lines);
// The lines to write: trailing entries that are empty or blank are left out, though one entry
// stays when there was any; the file field has its commas and character 26 tagged.
std::vector<std::string> renderCatalogue(const Catalogue& catalogue);

// The catalogue at a drive path, read under a write lock; nothing when it is missing or
// cannot be read.
std::optional<Catalogue> readCatalogue(std::string_view path);
// Rewrites the catalogue whole under a read and write lock.
[[nodiscard]] platform::Status writeCatalogue(std::string_view path, const Catalogue& catalogue);

}  // namespace tolbrix::engine
