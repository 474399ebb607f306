// Catalogue edits: entries are the lines after the seven header lines, keyed by the text
// before their first comma (a file name taken relative to the catalogue's folder).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "installer/tqit/files.h"

namespace tolbrix::tqit {

inline constexpr std::size_t kCatalogueHeaderLines = 7;

std::string catalogueKey(const std::string& entry, const std::string& catalogue);
// The file that an entry lists, as an absolute path: a file name, or in the catalogue of
// genealogies the name of one without its extension. None for an entry of a catalogue of
// commands or ports, and for one that names no file.
std::optional<std::string> listedFile(const std::string& entry, const std::string& catalogue);

class Catalogues {
 public:
  explicit Catalogues(Files& files) : files_(files) {}
  [[nodiscard]] bool add(const std::string& catalogue, const std::string& entry, const std::string& position);
  [[nodiscard]] bool remove(const std::string& catalogue,
                            const std::string& entry);  // false: none found, or failed
  [[nodiscard]] bool replace(const std::string& catalogue, const std::string& entry);
  Found find(const std::string& catalogue, const std::string& entry);

 private:
  std::optional<std::vector<std::string>> load(const std::string& catalogue);
  [[nodiscard]] bool store(const std::string& catalogue, const std::vector<std::string>& lines);
  std::string stored(const std::string& entry, const std::string& catalogue) const;
  Files& files_;
};

}  // namespace tolbrix::tqit
