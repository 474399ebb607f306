// The installer names files as absolute, upper-cased DOS paths ("C:\TOLBRIX\GB\TQ-DOC.CAT").
// These turn the names found in its parameter file and descriptors into that form and back
// into the relative form that its trace lines use.
#pragma once

#include <string>
#include <string_view>

namespace tolbrix::tqit {

std::string upper(std::string_view text);
std::string trim(std::string_view text);
bool startsWith(std::string_view text, std::string_view prefix);
bool endsWith(std::string_view text, std::string_view suffix);

// A folder ends in "\"; `current` is one. "." and ".." steps are resolved, never above the root.
std::string absolutePath(std::string_view name, std::string_view current);
// Up to and including the last "\", empty without one.
std::string folderOf(std::string_view path);
std::string fileNameOf(std::string_view path);
// The file name's extension with its ".", empty without one; a "." in a folder name is no extension.
std::string extensionOf(std::string_view path);
std::string withoutExtension(std::string_view path);
// `path` below `current` written from there; any other path as it stands.
std::string relativeTo(std::string_view path, std::string_view current);
// The parent of a folder, with its "\"; the root stays the root.
std::string parentFolder(std::string_view folder);

}  // namespace tolbrix::tqit
