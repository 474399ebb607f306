#include "transfer/field_links.h"

#include <cstdlib>

#include "base/text/letter_case.h"

namespace tolbrix::transfer {

namespace {

using engine::BestandType;
using engine::MenuItemType;

// The role fields of a table, in the order in which they are matched.
std::vector<int> roleFields(int table, const BestandType& b) {
  if (table == engine::kPersons)
    return {b.VELDVADER,           b.VELDMOEDER,        b.VELDVOORNAAM,  b.VELDACHTERNAAM,
            b.VELDGESLACHT,        b.VELDGEBOORTEDATUM, b.VELDDOOPDATUM, b.VELDOVERLIJDENSDATUM,
            b.VELDBEGRAFENISDATUM, b.VELDPUBLICATIE};
  return {std::abs(b.VELDMAN), std::abs(b.VELDVROUW), std::abs(b.VELDWETTELIJKDATUM),
          std::abs(b.VELDKERKELIJKDATUM), std::abs(b.VELDSCHEIDINGDATUM)};
}

std::string upperName(const MenuItemType& field) {
  return base::UPCASE(engine::fieldText(field.VELDNAAM));
}

// The parts of a field's tag path, upper-cased: "INDI BIRT DATE/INDI BAPM DATE" gives two.
std::vector<std::string> tagParts(const Side& side, const MenuItemType& field) {
  std::vector<std::string> parts;
  const std::string& all = side.genealogy.tagReeks;
  if (field.TAGLENGTE <= 0 || field.TAGPOSITIE < 1 || static_cast<std::size_t>(field.TAGPOSITIE) > all.size())
    return parts;
  const std::string path = base::UPCASE(
      all.substr(static_cast<std::size_t>(field.TAGPOSITIE) - 1, static_cast<std::size_t>(field.TAGLENGTE)));
  std::size_t from = 0;
  for (;;) {
    const std::size_t slash = path.find('/', from);
    parts.push_back(path.substr(from, slash == std::string::npos ? std::string::npos : slash - from));
    if (slash == std::string::npos) break;
    from = slash + 1;
  }
  return parts;
}

// The first part of the tag path; empty when it is blank.
std::string firstTag(const Side& side, const MenuItemType& field) {
  const auto parts = tagParts(side, field);
  if (parts.empty() || parts.front().find_first_not_of(' ') == std::string::npos) return {};
  return parts.front();
}

bool hasPart(const std::vector<std::string>& parts, const std::string& tag) {
  for (const auto& part : parts)
    if (part == tag) return true;
  return false;
}

class LinkBuilder {
 public:
  LinkBuilder(int table, const Side& source, const Side& target)
      : table_(table),
        source_(source),
        target_(target),
        links_(source.fieldCount(table), target.fieldCount(table)) {}

  TableLinks build() {
    byRoles();
    byNames();
    byTagsOfSources();
    byTagsOfTargets();
    return std::move(links_);
  }

 private:
  bool shownSource(int i) const { return source_.field(table_, i).SCHERMREGEL > 0; }
  bool shownTarget(int j) const { return target_.field(table_, j).SCHERMREGEL > 0; }
  bool sourceFree(int i) const { return links_.targetsOf[static_cast<std::size_t>(i)].empty(); }
  bool targetFree(int j) const { return links_.sourcesOf[static_cast<std::size_t>(j)].empty(); }
  void link(int i, int j) {
    links_.targetsOf[static_cast<std::size_t>(i)].push_back(j);
    links_.sourcesOf[static_cast<std::size_t>(j)].push_back(i);
  }
  bool candidate(int i) const { return sourceFree(i) && shownSource(i); }

  int rolePartner(int i) const {
    if (i == source_.tabel(table_).VELDRECORDNUMMER) return target_.tabel(table_).VELDRECORDNUMMER;
    const auto from = roleFields(table_, source_.bestand());
    const auto to = roleFields(table_, target_.bestand());
    for (std::size_t r = 0; r < from.size(); ++r)
      if (from[r] != 0 && from[r] == i) return to[r];
    return 0;
  }

  void byRoles() {
    for (int i = 1; i <= links_.sourceCount(); ++i) {
      if (!candidate(i)) continue;
      const int k = rolePartner(i);
      if (k > 0 && k <= links_.targetCount()) link(i, k);
    }
  }

  void byNames() {
    for (int i = 1; i <= links_.sourceCount(); ++i) {
      if (!candidate(i)) continue;
      const std::string name = upperName(source_.field(table_, i));
      for (int j = 1; j <= links_.targetCount(); ++j) {
        if (targetFree(j) && upperName(target_.field(table_, j)) == name) {
          link(i, j);
          break;
        }
      }
    }
  }

  void byTagsOfSources() {
    for (int i = 1; i <= links_.sourceCount(); ++i) {
      if (!candidate(i)) continue;
      const std::string tag = firstTag(source_, source_.field(table_, i));
      if (tag.empty()) continue;
      for (int j = 1; j <= links_.targetCount(); ++j) {
        if (hasPart(tagParts(target_, target_.field(table_, j)), tag)) {
          link(i, j);
          break;
        }
      }
    }
  }

  // A source that already feeds a target together with others is not offered to a second target.
  std::vector<bool> sharedSources() const {
    std::vector<bool> shared(static_cast<std::size_t>(links_.sourceCount()) + 1, false);
    for (const auto& sources : links_.sourcesOf)
      if (sources.size() >= 2)
        for (const int i : sources) shared[static_cast<std::size_t>(i)] = true;
    return shared;
  }

  void byTagsOfTargets() {
    const std::vector<bool> shared = sharedSources();
    for (int j = 1; j <= links_.targetCount(); ++j) {
      if (!targetFree(j) || !shownTarget(j)) continue;
      const std::string tag = firstTag(target_, target_.field(table_, j));
      if (tag.empty()) continue;
      for (int i = 1; i <= links_.sourceCount(); ++i) {
        if (!shared[static_cast<std::size_t>(i)] &&
            hasPart(tagParts(source_, source_.field(table_, i)), tag)) {
          link(i, j);
          break;
        }
      }
    }
  }

  int table_;
  const Side& source_;
  const Side& target_;
  TableLinks links_;
};

}  // namespace

TableLinks VeldKoppelingBouw(int table, const Side& source, const Side& target) {
  return LinkBuilder(table, source, target).build();
}

bool DefinitieVerschil(int table, const Side& source, const Side& target) {
  const BestandType& a = source.bestand();
  const BestandType& b = target.bestand();
  if (source.fieldCount(table) != target.fieldCount(table)) return true;
  if (engine::fieldText(a.DATUMFORMAAT) != engine::fieldText(b.DATUMFORMAAT)) return true;
  if (a.KARAKTERMAN != b.KARAKTERMAN || a.KARAKTERVROUW != b.KARAKTERVROUW ||
      a.KARAKTERWAAR != b.KARAKTERWAAR || a.KARAKTERONWAAR != b.KARAKTERONWAAR)
    return true;
  for (int i = 1; i <= source.fieldCount(table); ++i) {
    const MenuItemType& x = source.field(table, i);
    const MenuItemType& y = target.field(table, i);
    if (x.VELDTYPE != y.VELDTYPE || x.screenWidth() != y.screenWidth() || x.VELDLENGTE != y.VELDLENGTE ||
        x.RECORDPOSITIE != y.RECORDPOSITIE)
      return true;
  }
  return false;
}

}  // namespace tolbrix::transfer
