// Text to and from the clipboard in code page 437. The desktop's clipboard is plugged in by
// the platform when there is one; otherwise the program keeps its own.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tolbrix::base {

struct ClipboardAccess {
  std::function<std::string()> read;
  std::function<void(std::string_view)> write;
};
void setClipboardAccess(ClipboardAccess access);

std::string KlembordData();
void KlembordDataZet(std::string_view text);
std::string KlembordLees();       // the first line, tabs as blanks
std::string KlembordLeesTekst();  // the whole text, CR LF as CR, tabs as blanks
void KlembordSchrijf(std::string_view text);
void KlembordSchrijfTekst(std::string_view memoText);  // soft line ends become CR LF

}  // namespace tolbrix::base
