#include "base/text/replace.h"

#include <algorithm>

namespace tolbrix::base {

void TekstVervang(std::string& s, std::string_view f, std::string_view r) {
  if (f.empty()) return;
  const auto searchLength = static_cast<std::ptrdiff_t>(f.size());
  const auto replacementLength = static_cast<std::ptrdiff_t>(r.size());
  std::size_t from = 0;
  for (std::size_t found; from < s.size() && (found = s.find(f, from)) != std::string::npos;) {
    s.replace(found, f.size(), r);
    const std::ptrdiff_t resume = static_cast<std::ptrdiff_t>(found) + replacementLength - searchLength + 1;
    from = static_cast<std::size_t>(std::max<std::ptrdiff_t>(resume, 0));
  }
}

std::string TekstVervangKopie(std::string_view s, std::string_view f, std::string_view r) {
  std::string copy(s);
  TekstVervang(copy, f, r);
  return copy;
}

}  // namespace tolbrix::base
