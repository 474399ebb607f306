#include "gedcom/module/export_tag_links.h"

#include <algorithm>
#include <numeric>

#include "base/io/texts.h"
#include "engine/model.h"
#include "engine/tables/table_files.h"
#include "exchange/field_line.h"
#include "texts/tqgedcom.h"
#include "texts/tqrun.h"

namespace tolbrix::gedcom {
namespace {

bool isRoleField(int table, int field) {
  const auto& b = engine::BESTAND;
  if (table == engine::kPersons)
    return field == b.VELDVADER || field == b.VELDMOEDER || field == b.VELDVOORNAAM ||
           field == b.VELDACHTERNAAM || field == b.VELDGESLACHT;
  return -field == b.VELDMAN || -field == b.VELDVROUW;
}

std::string tagTextOf(const engine::MenuItemType& field) {
  if (field.TAGPOSITIE < 1 || field.TAGLENGTE < 1) return {};
  const auto start = static_cast<std::size_t>(field.TAGPOSITIE - 1);
  if (start >= engine::TAGREEKS.size()) return {};
  return engine::TAGREEKS.substr(start, static_cast<std::size_t>(field.TAGLENGTE));
}

// The order of the tag rows: the gaps halve from half the count, and each gap's passes end at
// the last exchange of the pass before. Equal paths keep no particular order.
void sortTags(std::vector<std::string>& tags, std::vector<int>& owners) {
  const int n = static_cast<int>(tags.size());
  for (int gap = n / 2; gap > 0; gap /= 2) {
    int limit = n - gap;
    while (limit > 0) {
      int last = 0;
      for (int i = 1; i <= limit; ++i) {
        const auto a = static_cast<std::size_t>(i - 1), b = static_cast<std::size_t>(i - 1 + gap);
        if (tags[a] > tags[b]) {
          std::swap(tags[a], tags[b]);
          std::swap(owners[a], owners[b]);
          last = i;
        }
      }
      limit = last - gap;
      if (last == 0) break;
    }
  }
}

}  // namespace

std::string exportPathOf(int table, int field) {
  const std::string text = tagTextOf(engine::fieldsOf(table).at(static_cast<std::size_t>(field)));
  return text.substr(0, text.find('/'));
}

ExportTagLinks buildExportTagLinks(int table, std::string_view outputName) {
  ExportTagLinks result;
  result.fields.header = engine::STAMFILE;
  result.fields.title = base::ProgTekst(txt::kTargetFieldsHeading);
  result.tags.header = std::string(outputName);
  result.tags.title = base::ProgTekst(txt::kExportTagsHeading);
  std::vector<std::string> tags;
  std::vector<int> owners;
  const auto& fields = engine::fieldsOf(table);
  for (int field = 1; field <= engine::layoutOf(table).fieldCount; ++field) {
    if (isRoleField(table, field)) continue;
    result.fields.lines.push_back(exchange::VeldTypeRegel(field, fields.at(static_cast<std::size_t>(field))));
    result.fieldNumbers.push_back(field);
    const std::string path = exportPathOf(table, field);
    if (path.empty()) continue;
    tags.push_back(" " + path);
    owners.push_back(static_cast<int>(result.fieldNumbers.size()));
  }
  sortTags(tags, owners);
  result.tags.lines = tags;
  result.links = exchange::FieldLinks(result.fields.count(), result.tags.count(), exchange::kLeftOneLink);
  for (std::size_t j = 0; j < owners.size(); ++j) {
    result.links.side(exchange::Side::Right).links[j + 1].push_back(owners[j]);
    result.links.side(exchange::Side::Left)
        .links[static_cast<std::size_t>(owners[j])]
        .push_back(static_cast<int>(j + 1));
  }
  return result;
}

void applyExportTagLinks(int table, const ExportTagLinks& links) {
  auto& fields = engine::fieldsOf(table);
  for (std::size_t row = 0; row < links.fieldNumbers.size(); ++row) {
    auto& field = fields.at(static_cast<std::size_t>(links.fieldNumbers[row]));
    const std::string old = exportPathOf(table, links.fieldNumbers[row]);
    const auto& linked = links.links.linksOf(exchange::Side::Left, static_cast<int>(row + 1));
    const std::string path = linked.empty()
                                 ? std::string()
                                 : links.tags.lines[static_cast<std::size_t>(linked.front() - 1)].substr(1);
    if (!old.empty() && path.size() <= old.size()) {
      engine::TAGREEKS.replace(static_cast<std::size_t>(field.TAGPOSITIE - 1), path.size(), path);
    } else {
      field.TAGPOSITIE = static_cast<std::int32_t>(engine::TAGREEKS.size()) + 1;
      engine::TAGREEKS += path;
    }
    field.TAGLENGTE = static_cast<std::int32_t>(path.size());
  }
}

}  // namespace tolbrix::gedcom
