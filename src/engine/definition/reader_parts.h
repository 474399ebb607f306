// The parts of the definition reader: the section readers of both forms and what they share,
// the key lines, the field lines, the screen lines and the replacement lines.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/definition/definition_lines.h"
#include "engine/model.h"

namespace tolbrix::engine::definition {

constexpr int kScreenWidth = 80;
constexpr char kEndOfScreen = '\\';  // the line after a screen's last line
constexpr int kMaxHiddenLine = 160;  // VERBORGENREGELS holds 20 characters of 8 bits
// A record longer than this is no genealogy's; the definition is refused rather than a
// buffer of that size made for every table.
constexpr std::int32_t kMaxRecordLength = 65535;
constexpr std::int32_t kMaxScreenOrderPlace = 255;

std::string_view trimLeft(std::string_view s);
std::string_view trimRight(std::string_view s);
std::string_view trim(std::string_view s);
std::string cut(std::string_view s, std::size_t length);
std::vector<std::string_view> splitAt(std::string_view s, char separator);

// A key line of the INI form: the line trimmed, the key (before the first "=") right-trimmed
// and upper-cased, the value after it. A line without "=" has no key.
struct KeyLine {
  std::string key;
  std::string value;
};
std::optional<KeyLine> splitKeyLine(std::string_view line);

// Section readers. Each reads up to the next header and gives that back unread.
[[nodiscard]] bool DefAlgemeenLees(DefinitionLines& lines);  // false: the definition is refused
[[nodiscard]] bool DefTabelLees(int table, DefinitionLines& lines);
void DefGenealogischLees(DefinitionLines& lines);
void DefAlgemeneRegelsLees(DefinitionLines& lines);          // "\1"
int DefSchermRegelsLees(int table, DefinitionLines& lines);  // the table, 0 when empty
[[nodiscard]] bool DefVeldRegelsLees(int table, DefinitionLines& lines);
void DefVervangRegelsLees(int table, DefinitionLines& lines);
void applyReplacementLine(int table, std::string_view line);

// The alias names of TQ-ALIAS.INI for the language given.
void readAliasNames(std::string_view language);

// Screen lines.
void storeScreenLine(TableLayout& layout, int number, std::string text);
void hideLines(TabelType& tabel, std::string_view numbers);
// A place that lies on the screen keeps its line and column, with the width cut to the line;
// any other place becomes no place. True when the field has a place.
bool fitScreenPlace(const TableLayout& layout, MenuItemType& field);
void dotField(TableLayout& layout, const MenuItemType& field);

// Field lines of both forms.
struct FieldSpec {
  std::string_view names;  // "/"-separated
  std::int32_t type = 0;
  std::int32_t screenWidth = 0;
  std::int32_t length = 0;
  std::string_view text;  // without its quotes
  std::string_view tagPath;
};
// Enters field `number` (1 or more) of the table at the running record position.
MenuItemType& defineField(int table, int number, int sign, const FieldSpec& spec, std::int32_t& position);
// Ends a table's fields: record length, the element after the last field, the lines that memo
// fields cover. False when the record is too long to be a genealogy's.
[[nodiscard]] bool finishTable(int table, std::int32_t position);
int signOf(int table);

}  // namespace tolbrix::engine::definition
