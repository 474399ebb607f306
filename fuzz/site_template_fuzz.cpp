// A web site's template as a user writes it: every line expanded for the home page of a whole
// site and for a template named by a page head, both as plain text and for an open page, with
// expressions between "#" and "!" worked out for a person of a small family. A line without a
// placeholder reaches a page unchanged, in one raw block.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "family.h"
#include "web/site/site_build.h"
#include "web/site/template_expansion.h"

namespace {

using namespace tolbrix;
using namespace tolbrix::web::site;

SiteBuild siteFor(bool wholeSite, bool perLetter) {
  SiteBuild build;
  build.wholeSite = wholeSite;
  build.perLetter = perLetter;
  build.title = "The #PREFIX! family";
  build.outputName = "Berg-001.HTM";
  build.firstLetter = 'B';
  build.templates = {{"HOME.HTX", "index.htm", 0, {}},
                     {"NAMES.HTX", "names.htm", kHoldsIndexData, {}},
                     {"KEYS.HTX", "keys.htm", kHoldsIndexKeys, {}}};
  return build;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto family = std::make_unique<fuzzing::Family>();
  if (size == 0) return 0;
  fuzzing::Family::readChosen(data[0]);
  SITEPREFIX = (data[0] & 0x80) != 0 ? "Berg" : "#FILE0!";
  SiteBuild build = siteFor((data[0] & 0x40) != 0, (data[0] & 0x20) != 0);
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  for (std::size_t at = 0; at <= text.size();) {
    std::size_t end = text.find("\r\n", at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(at, end - at);
    (void)HTXtekstUitwerken(build, line);
    const ExpandedLine expanded = HTXregelInvullen(build, line, true);
    if (line.find('#') == std::string_view::npos && (expanded.dropped || expanded.text != rawBlock(line)))
      std::abort();
    at = end + 2;
  }
  expr::AFWEZIGEVELDEN.clear();
  expr::EXPRFOUT = false;
  SITEPREFIX.clear();
  return 0;
}
