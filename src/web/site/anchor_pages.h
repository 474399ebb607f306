// The page of every anchor on the record pages of a site, for completing the links to them.
// The first page that names an anchor keeps it. Most anchors are a person's, BM and his record
// number: those are kept in a table by number, which a site of a million persons looks up
// several million times; any other name is kept by name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tolbrix::web::site {

class AnchorPages {
 public:
  // Keeps the page unless an earlier one named the anchor.
  void add(std::string_view name, std::int32_t page);
  // The page that names the anchor; 0 when none does.
  std::int32_t pageOf(std::string_view name) const;
  void clear();

 private:
  // The record number of a person's anchor as the site programs write it: BM and the number
  // in plain digits, no leading zero. Nothing for any other name.
  static std::optional<std::size_t> recordOf(std::string_view name);

  std::vector<std::int32_t> byRecord_;  // the page + 1; 0 where no page named the anchor
  std::unordered_map<std::string, std::int32_t> byName_;
};

}  // namespace tolbrix::web::site
