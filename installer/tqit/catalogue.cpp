#include "installer/tqit/catalogue.h"

#include <cctype>
#include <string_view>

#include "installer/tqit/dos_paths.h"

namespace tolbrix::tqit {

namespace {

bool looksLikeFileName(const std::string& text) {
  const auto dot = text.rfind('.');
  if (dot == std::string::npos) return false;
  const std::size_t tail = text.size() - dot - 1;
  if (tail < 1 || tail > 3) return false;
  for (std::size_t i = dot + 1; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (!std::isalnum(c) && c != '_' && c != '-' && c != '!' && c != '$' && c != '~') return false;
  }
  return true;
}

// Their entries are commands to run or ports to print to.
constexpr std::string_view kCataloguesOfCommands[] = {"SHELL.CAT", "EXTERNAL.CAT", "IO-PORTS.CAT"};
constexpr std::string_view kCatalogueOfGenealogies = "TOLBRIX.CAT";

}  // namespace

std::optional<std::string> listedFile(const std::string& entry, const std::string& catalogue) {
  const std::string name = upper(fileNameOf(catalogue));
  for (const std::string_view commands : kCataloguesOfCommands)
    if (name == commands) return std::nullopt;
  const auto comma = entry.find(',');
  const std::string text = trim(entry.substr(0, comma));
  if (comma == std::string::npos || text.empty()) return std::nullopt;
  if (!looksLikeFileName(text) && name != kCatalogueOfGenealogies) return std::nullopt;
  return absolutePath(text, folderOf(catalogue));
}

std::string catalogueKey(const std::string& entry, const std::string& catalogue) {
  const auto comma = entry.find(',');
  if (comma == std::string::npos) return {};
  const std::string text = entry.substr(0, comma);
  if (!looksLikeFileName(text)) return text;
  return absolutePath(text, folderOf(catalogue));
}

std::string Catalogues::stored(const std::string& entry, const std::string& catalogue) const {
  const auto comma = entry.find(',');
  if (comma == std::string::npos) return entry;
  const std::string text = entry.substr(0, comma);
  const std::string folder = folderOf(catalogue);
  if (looksLikeFileName(text) && startsWith(upper(text), folder)) return entry.substr(folder.size());
  return entry;
}

std::optional<std::vector<std::string>> Catalogues::load(const std::string& catalogue) {
  return readLines(catalogue);
}

bool Catalogues::store(const std::string& catalogue, const std::vector<std::string>& lines) {
  if (!files_.clearReadOnly(catalogue)) {
    files_.log().report({Problem::CatalogueEditFailed, {}});
    return false;
  }
  if (files_.rewrite(catalogue, lines)) return true;
  files_.log().report({Problem::CatalogueNotRewritten, {catalogue}});
  return false;
}

bool Catalogues::add(const std::string& catalogue, const std::string& entry, const std::string& position) {
  auto lines = load(catalogue);
  if (!lines) return false;
  if (!files_.trace()) files_.log().line("PAdd entry to catalog file " + catalogue + " at " + position);
  if (position.empty() || (position[0] != '<' && position[0] != '>')) return true;
  const std::string line = stored(entry, catalogue);
  const std::string text = upper(position.substr(1));
  const std::size_t first = std::min(lines->size(), kCatalogueHeaderLines);
  std::size_t at = position[0] == '<' ? first : lines->size();
  if (!text.empty()) {
    for (std::size_t i = first; i < lines->size(); ++i) {
      if (upper((*lines)[i]).find(text) == std::string::npos) continue;
      if (position[0] == '<') {
        at = i;
        break;
      }
      at = i + 1;
    }
  }
  if (files_.trace()) {
    files_.log().line("Techo " + line + " >> " + files_.shown(catalogue));
    return true;
  }
  lines->insert(lines->begin() + static_cast<std::ptrdiff_t>(at), line);
  return store(catalogue, *lines);
}

bool Catalogues::remove(const std::string& catalogue, const std::string& entry) {
  auto lines = load(catalogue);
  if (!lines) return false;
  if (!files_.trace()) files_.log().line("PRemoving catalog entry from file " + catalogue);
  const std::string key = catalogueKey(entry, catalogue);
  bool removed = false;
  for (std::size_t i = lines->size(); i-- > kCatalogueHeaderLines;) {
    if (catalogueKey((*lines)[i], catalogue) != key) continue;
    files_.log().line(std::string(files_.trace() ? "T" : "D") + "Remove entry about " + key + " from " +
                      catalogue);
    lines->erase(lines->begin() + static_cast<std::ptrdiff_t>(i));
    removed = true;
  }
  if (!removed) return false;
  return files_.trace() || store(catalogue, *lines);
}

bool Catalogues::replace(const std::string& catalogue, const std::string& entry) {
  auto lines = load(catalogue);
  if (!lines) return false;
  if (!files_.trace()) files_.log().line("PReplace catalog entry in file " + catalogue);
  const std::string key = catalogueKey(entry, catalogue);
  for (std::size_t i = kCatalogueHeaderLines; i < lines->size(); ++i) {
    if (catalogueKey((*lines)[i], catalogue) != key) continue;
    if (files_.trace()) {
      files_.log().line("TReplace entry in " + files_.shown(catalogue));
      return true;
    }
    (*lines)[i] = stored(entry, catalogue);
    return store(catalogue, *lines);
  }
  return false;
}

Found Catalogues::find(const std::string& catalogue, const std::string& entry) {
  const auto lines = load(catalogue);
  Found found = Found::Unreadable;
  if (lines) {
    found = Found::No;
    const std::string key = catalogueKey(entry, catalogue);
    for (std::size_t i = kCatalogueHeaderLines; i < lines->size() && found == Found::No; ++i)
      if (catalogueKey((*lines)[i], catalogue) == key) found = Found::Yes;
  }
  if (files_.debug()) {
    constexpr const char* kTexts[] = {" : found", " : not found", " : ?"};
    files_.log().line("DSearching for catalog entry in file " + catalogue + kTexts[static_cast<int>(found)]);
  }
  return found;
}

}  // namespace tolbrix::tqit
