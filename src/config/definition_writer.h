// Writes the definition in memory as a definition file of the INI form, the form that reading it
// back turns into the same definition. The role lines take their keys from the module's texts.
#pragma once

#include <functional>
#include <string>

namespace tolbrix::config {

// The text of a role, its key before the first "="; the writer only needs the key.
using RoleText = std::function<std::string(int role)>;
inline constexpr int kRoleTextBase = 450;
inline constexpr int kLastWrittenRole = 39;

// " 5", "45", "120": a value with a blank before a single digit.
std::string TweeCijfers(int n);
// "05", "45", "120": the number of a screen, field or replacement line.
std::string lineNumber(int n);

// The line of one genealogical role ("FIELD_FATHER=Father"), "" when there is nothing to write.
std::string DefVeldRolRegel(int role, const RoleText& roleText);

// Removes the field definitions that have no name; links keep naming the same fields.
void removeNamelessFields();

// The whole file, lines ending in CR LF.
std::string definitionText(const RoleText& roleText);

// Removes the nameless fields and writes the file; false when it could not be written.
[[nodiscard]] bool DefBestandSchrijven(const std::string& path, const RoleText& roleText);

}  // namespace tolbrix::config
