#include "base/ui/clipboard.h"

namespace tolbrix::base {

namespace {

ClipboardAccess& access() {
  static std::string own;
  static ClipboardAccess theAccess{[] { return own; },
                                   [](std::string_view text) { own = std::string(text); }};
  return theAccess;
}

constexpr std::string_view kMemoEnd = "\x1b\x1a";
constexpr std::string_view kSoftLineEnd = "\x1b\r";

std::string withoutLineFeedsAndTabs(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (c == '\n') continue;
    out.push_back(c == '\t' ? ' ' : c);
  }
  return out;
}

std::string_view cutBefore(std::string_view text, std::string_view marker) {
  return text.substr(0, text.find(marker));
}

}  // namespace

void setClipboardAccess(ClipboardAccess newAccess) {
  access() = std::move(newAccess);
}

std::string KlembordData() {
  return access().read ? access().read() : std::string();
}
void KlembordDataZet(std::string_view text) {
  if (access().write) access().write(text);
}

std::string KlembordLees() {
  return withoutLineFeedsAndTabs(cutBefore(KlembordData(), "\r"));
}
std::string KlembordLeesTekst() {
  return withoutLineFeedsAndTabs(KlembordData());
}

void KlembordSchrijf(std::string_view text) {
  KlembordDataZet(cutBefore(cutBefore(text, kMemoEnd), kSoftLineEnd));
}

void KlembordSchrijfTekst(std::string_view memoText) {
  const std::string_view text = cutBefore(memoText, kMemoEnd);
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.substr(i, 2) == kSoftLineEnd) {
      out += "\r\n";
      ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  KlembordDataZet(out);
}

}  // namespace tolbrix::base
