#include "web/fan/colour_table.h"

#include <charconv>
#include <string>

namespace tolbrix::web::fan {
namespace {

// Where the list may run out, and what stands in for the rest of it then.
struct Group {
  int first;
  std::string_view fallback;
};
constexpr Group kGroups[] = {
    {kFatherLine, "0,FFFFFF,0,0,FFFFFF,0,0,FFFFFF,0"},
    {kMarriageLine, "0,FFFFFF,0,0,FFFFFF,0"},
    {kCentreLine, "0,FFFFFF,0"},
};

// The part before the first comma; the rest stays behind.
std::string_view nextItem(std::string_view& list) {
  const std::size_t comma = list.find(',');
  const std::string_view item = list.substr(0, comma);
  list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
  return item;
}

// A hexadecimal value; anything that is not one gives black.
pdf::Rgb hexadecimal(std::string_view item) {
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), value, 16);
  if (error != std::errc{} || end != item.data() + item.size()) return pdf::kBlack;
  return static_cast<pdf::Rgb>(value & 0xFFFFFFFF);
}

}  // namespace

ColourTable ColourTable::fromList(std::string_view list) {
  ColourTable table;
  for (int entry = kFatherLine; entry <= kCentreText; ++entry) {
    for (const Group& group : kGroups)
      if (entry == group.first && list.empty()) list = group.fallback;
    table.colours_[entry] = hexadecimal(nextItem(list));
  }
  return table;
}

}  // namespace tolbrix::web::fan
