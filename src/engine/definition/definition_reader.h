// Reading a genealogy's definition file (.DEF) into the model: its tables, their fields with
// types, lengths and screen places, the record-screen lines, the GEDCOM tag paths, the date
// format, the sex and yes/no characters, the pointer width and the roles of the main fields.
// Two forms are read: the INI form that the configuration module writes, and the older
// line-code form. docs/formats/definition.md describes both and the alias file TQ-ALIAS.INI.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace tolbrix::engine {

// Reads the definition file of that full name. On return the model holds the definition; when
// the file does not exist, cannot be opened or is refused, `name` and BESTAND.DEFFILE are
// emptied, which is how the caller learns of it. Callers close all tables first.
void LeesDefinitieFile(std::string& name);

// Prepares one record-screen line in place: a CHR$(219) before a letter gives that letter's
// column as a hotkey and is removed; runs of CHR$(219) to CHR$(223) stay as block graphics;
// the line is then padded or cut to the width. Returns one CHR$(column) per hotkey.
std::string SchermRegelToetsen(std::string& line, int width);

// What the reader asks of the floors above it, filled by the program's start-up. Without a
// compiler the display texts stay as read, as the configuration module wants them.
struct DefinitionHooks {
  // The compiled form of a table's display text, or nothing when it does not compile or
  // names a field that the definition lacks (the text is then dropped).
  std::function<std::optional<std::string>(int table, const std::string& source)> compileShowText;
  // A line-code field whose marker is not on the screen (the program beeps when asked to).
  std::function<void()> markerNotFound;
};
DefinitionHooks& definitionHooks();

}  // namespace tolbrix::engine
