#include "gedcom/export/field_order.h"

#include <algorithm>
#include <string_view>

#include "base/text/letter_case.h"
#include "engine/model.h"

namespace tolbrix::gedcom {
namespace {

// A key is a two-character class, the path, a blank and the field number's last two digits.
struct Entry {
  std::string key;
  std::int32_t item = 0;
};

enum class Class { Surname, NameGroup, SexGroup, NumberGroup, Other, ParentLinks, SpouseLinks };
// In a family the husband takes the first class, the wife the second, the number the third.
constexpr std::string_view kPersonClass[] = {"01", "02", "03", "04", "50", "98", "99"};
constexpr std::string_view kOtherClass = "50";
constexpr std::string_view kDateTail = " DATE";

std::string lastTwoDigits(std::int32_t number) {
  const std::string digits = "00" + std::to_string(number);
  return digits.substr(digits.size() - 2);
}

std::string keyOf(std::string_view cls, std::string_view path, std::int32_t number) {
  return std::string(cls) + std::string(path) + " " + lastTwoDigits(number);
}

std::string_view classOf(const Entry& entry) {
  return std::string_view(entry.key).substr(0, 2);
}

bool endsWithDate(std::string_view path) {
  return path.size() >= kDateTail.size() && path.substr(path.size() - kDateTail.size()) == kDateTail;
}

// A field of the general class, followed by its event entry when its path ends in DATE.
void addOtherField(std::vector<Entry>& entries, const OrderField& field) {
  entries.push_back({keyOf(kOtherClass, field.path, field.number), field.number});
  if (endsWithDate(field.path)) {
    const std::string_view event =
        std::string_view(field.path).substr(0, field.path.size() - kDateTail.size());
    entries.push_back({keyOf(kOtherClass, event, field.number), field.number | kEventEntry});
  }
}

// A remembered path and the class that the general fields below it join.
struct Grouping {
  std::string path;
  std::string_view cls;
};

// General fields whose path begins with a remembered path move into that path's class; the
// groupings are tried in the order given.
void joinGroups(std::vector<Entry>& entries, const std::vector<Grouping>& groupings) {
  for (Entry& entry : entries) {
    if (classOf(entry) != kOtherClass) continue;
    const std::string_view path = std::string_view(entry.key).substr(2);
    for (const Grouping& grouping : groupings) {
      if (grouping.path.empty() || !path.starts_with(grouping.path)) continue;
      entry.key.replace(0, 2, grouping.cls);
      break;
    }
  }
}

// A diminishing-gap exchange sort on the class alone. It is not stable, and the order it gives
// among fields of one class is the order of the written file, so it stays exactly this sort.
void sortOnClass(std::vector<Entry>& entries) {
  const auto count = static_cast<std::int64_t>(entries.size());
  for (std::int64_t gap = count / 2; gap > 0; gap /= 2) {
    std::int64_t limit = count - gap;
    std::int64_t last = 0;
    do {
      last = 0;
      for (std::int64_t j = 1; j <= limit; ++j) {
        Entry& low = entries[static_cast<std::size_t>(j - 1)];
        Entry& high = entries[static_cast<std::size_t>(j + gap - 1)];
        if (classOf(low) > classOf(high)) {
          std::swap(low, high);
          last = j;
        }
      }
      limit = last - gap;
    } while (last != 0);
  }
}

std::vector<std::string> blankSeparatedParts(std::string_view key) {
  std::vector<std::string> parts;
  while (!key.empty()) {
    const auto blank = key.find(' ');
    parts.emplace_back(key.substr(0, blank));
    key = blank == std::string_view::npos ? std::string_view{} : key.substr(blank + 1);
  }
  return parts;
}

void moveTo(std::vector<Entry>& entries, std::size_t from, std::size_t to) {
  std::rotate(entries.begin() + static_cast<std::ptrdiff_t>(to),
              entries.begin() + static_cast<std::ptrdiff_t>(from),
              entries.begin() + static_cast<std::ptrdiff_t>(from) + 1);
}

// Brings a later general entry whose whole key equals a leading part of this entry's key (or the
// whole key) next to it.
void groupSharedPaths(std::vector<Entry>& entries) {
  std::size_t i = 0;
  while (i + 1 < entries.size()) {
    if (classOf(entries[i]) != kOtherClass) {
      ++i;
      continue;
    }
    const std::string whole = base::UPCASE(entries[i].key);
    bool moved = false;
    std::string prefix;
    for (const std::string& part : blankSeparatedParts(entries[i].key)) {
      prefix += (prefix.empty() ? "" : " ") + base::UPCASE(part);
      for (std::size_t j = i + 1; j < entries.size() && !moved; ++j) {
        if (base::UPCASE(entries[j].key) != prefix) continue;
        if (prefix.size() < whole.size()) {
          moveTo(entries, j, i);
        } else {
          ++i;
          moveTo(entries, j, i);
        }
        moved = true;
      }
      if (moved) break;
    }
    if (!moved) ++i;
  }
}

std::vector<std::int32_t> itemsOf(std::vector<Entry>& entries) {
  sortOnClass(entries);
  groupSharedPaths(entries);
  std::vector<std::int32_t> items;
  items.reserve(entries.size());
  for (const Entry& entry : entries) items.push_back(entry.item);
  return items;
}

}  // namespace

std::vector<std::int32_t> personFieldOrder(const std::vector<OrderField>& fields, const OrderRoles& roles) {
  std::vector<Entry> entries;
  std::string namePath;
  std::string sexPath;
  std::string numberPath;
  const auto cls = [](Class c) { return kPersonClass[static_cast<int>(c)]; };
  for (const OrderField& field : fields) {
    if (field.path.empty()) continue;
    if (field.number == roles.surname) {
      namePath = field.path;
      entries.push_back({keyOf(cls(Class::Surname), field.path, field.number), field.number});
    } else if (field.number == roles.sex) {
      sexPath = field.path;
      entries.push_back({keyOf(cls(Class::SexGroup), field.path, field.number), field.number});
    } else if (field.type == engine::kRecordNumberField) {
      numberPath = field.path;
      entries.push_back({keyOf(cls(Class::NumberGroup), field.path, field.number), field.number});
    } else {
      addOtherField(entries, field);
    }
  }
  const auto linkNumber = static_cast<std::int32_t>(fields.size()) + 1;
  entries.push_back({keyOf(cls(Class::ParentLinks), "INDI FAMC", linkNumber), kParentLinks});
  entries.push_back({keyOf(cls(Class::SpouseLinks), "INDI FAMS", linkNumber), kSpouseLinks});
  joinGroups(entries, {{numberPath, cls(Class::NumberGroup)},
                       {namePath, cls(Class::NameGroup)},
                       {sexPath, cls(Class::SexGroup)}});
  return itemsOf(entries);
}

std::vector<std::int32_t> familyFieldOrder(const std::vector<OrderField>& fields) {
  constexpr std::string_view kHusband = "01", kWife = "02", kNumber = "03", kChildren = "99";
  std::vector<Entry> entries;
  std::string husbandPath;
  std::string wifePath;
  std::string numberPath;
  for (const OrderField& field : fields) {
    if (field.path.empty()) continue;
    if (field.type == engine::kRecordNumberField) {
      numberPath = field.path;
      entries.push_back({keyOf(kNumber, field.path, field.number), field.number});
    } else if (field.type == engine::kHusbandPointer) {
      husbandPath = field.path;
      entries.push_back({keyOf(kHusband, field.path, field.number), field.number});
    } else if (field.type == engine::kWifePointer) {
      wifePath = field.path;
      entries.push_back({keyOf(kWife, field.path, field.number), field.number});
    } else {
      addOtherField(entries, field);
    }
  }
  entries.push_back(
      {keyOf(kChildren, "FAM CHIL", static_cast<std::int32_t>(fields.size()) + 1), kParentLinks});
  joinGroups(entries, {{numberPath, kNumber}, {husbandPath, kHusband}, {wifePath, kWife}});
  return itemsOf(entries);
}

std::string exportPath(int table, std::int32_t field) {
  const engine::MenuItemType& definition = engine::fieldsOf(table).at(static_cast<std::size_t>(field));
  if (definition.TAGPOSITIE < 1 || definition.TAGLENGTE < 1) return {};
  const std::string_view tags =
      std::string_view(engine::TAGREEKS)
          .substr(std::min<std::size_t>(static_cast<std::size_t>(definition.TAGPOSITIE - 1),
                                        engine::TAGREEKS.size()),
                  static_cast<std::size_t>(definition.TAGLENGTE));
  return std::string(tags.substr(0, tags.find('/')));
}

std::vector<OrderField> orderFieldsOf(int table) {
  std::vector<OrderField> fields;
  const engine::TableLayout& layout = engine::layoutOf(table);
  for (std::int32_t n = 1; n <= layout.fieldCount; ++n)
    fields.push_back({n, layout.fields[static_cast<std::size_t>(n)].VELDTYPE, exportPath(table, n)});
  return fields;
}

}  // namespace tolbrix::gedcom
