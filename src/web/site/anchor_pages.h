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
  // Once the pages are planned: when the persons' pages rise with their record numbers, as in a
  // site of everyone in record order, the table by number gives way to the record at which each
  // page's persons begin and a bit for each record that has an anchor, which stay in the
  // processor's caches where a table of a million numbers does not.
  void seal();
  // The page that names the anchor; 0 when none does.
  std::int32_t pageOf(std::string_view name) const;
  // The page of the person's anchor, BM and his record number; 0 when none names it.
  std::int32_t pageOfPerson(std::int32_t record) const;
  void clear();

 private:
  // The record number of a person's anchor as the site programs write it: BM and the number
  // in plain digits, no leading zero. Nothing for any other name.
  static std::optional<std::size_t> recordOf(std::string_view name);
  std::int32_t pageOfRecord(std::size_t record) const;
  void unseal();

  std::vector<std::int32_t> byRecord_;  // the page + 1; 0 where no page named the anchor
  // Sealed: the records that have an anchor, a bit each, and the runs of records on one page.
  bool sealed_ = false;
  std::vector<std::uint64_t> anchored_;
  std::vector<std::size_t> runStarts_;
  std::vector<std::int32_t> runPages_;
  // For each word of bits, the run of its first record (or the first run, before any): a
  // look-up steps on from there over the runs that begin within the word, one or two at most
  // where a page holds many persons.
  std::vector<std::uint32_t> runOfWord_;
  std::unordered_map<std::string, std::int32_t> byName_;
};

}  // namespace tolbrix::web::site
