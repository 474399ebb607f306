// The files of a web site: where a template or accessory file is found (a variant made for the
// open genealogy first), copying a site's accessory files into its folder, and the numbers of
// numbered page names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tolbrix::output {

// The first that exists of WEBSITE\<genealogy>\name and WEBSITE\name below the language
// folder, by the name's last component; otherwise the name as given.
std::string WebsiteBestandZoek(std::string_view name);

// Copies each entry "source[,target]" of the |-separated list into the folder, under the
// target's (or the source's) last component in lower case. A missing source is passed over.
// The first target that cannot be created is returned, "" when every copy was made.
std::string SiteBestandenKopieer(std::string_view list, std::string_view folder);

// The number in decimal, padded on the left with zeros to the width; a longer number keeps all
// its digits, so that two pages never share a name. Width 0 gives "".
std::string VoorloopNullen(std::int32_t number, std::int32_t width);

}  // namespace tolbrix::output
