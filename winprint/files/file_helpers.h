// The launcher opens every file through BestandOpenen, with the same mode, access and lock
// letters as the main program, but a letter it does not know is a failed open here rather
// than the end of the program: the launcher must never leave the user stuck.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tolbrix::winprint {

// The file number, or 0 when the file cannot be opened as asked. The mode letter may be in
// either case; access and lock letters are upper case.
int BestandOpenen(std::string_view name, std::string_view mode, std::string_view access,
                  std::string_view lock, int length = 0);

// True when the path exists already, or can be created, written and deleted. A path that
// holds a blank is refused, since the main program's switches are cut at blanks.
bool SchrijfTest(std::string_view path);

// The part of text before the first separator; text keeps what follows the separator, or
// becomes empty when there is none.
std::string SplitsVoor(std::string& text, std::string_view separator);

// Whether a file can be opened the way the launcher takes up a request or print file: only
// once the writer has closed it.
bool isReady(std::string_view name);

}  // namespace tolbrix::winprint

namespace tolbrix::winprint {

// The whole contents of a file the way the launcher takes it up (after its writer closed it);
// empty when it cannot be opened.
std::optional<std::string> readClosedFile(std::string_view name);

}  // namespace tolbrix::winprint
