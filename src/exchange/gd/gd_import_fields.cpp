#include "exchange/gd/gd_import_fields.h"

#include <array>
#include <cstdlib>

#include "exchange/gd/gd_items.h"

namespace tolbrix::exchange::gd {

namespace {

constexpr std::int32_t kWordsFieldType = 45;
constexpr std::int32_t kLinesFieldType = 46;
constexpr std::int32_t kMemoWordsFieldType = 47;
constexpr std::size_t kMostPairs = 4;

template <typename Layout>
struct FieldFiller {
  FieldFiller(const Record<Layout>& r, std::span<const Item> i, std::span<const DatePairFields> p,
              const ImportContext& c, std::string_view l)
      : record(r), items(i), pairs(p), context(c), links(l) {}

  const Record<Layout>& record;
  std::span<const Item> items;
  std::span<const DatePairFields> pairs;
  const ImportContext& context;
  std::string_view links;
  std::array<bool, 32> placeDone{};
  std::array<std::optional<DateTexts>, kMostPairs> dates{};
  std::vector<std::int32_t> brokenAt;

  using Field = typename Layout::Field;
  std::int16_t number(std::uint8_t field) const { return record.number(static_cast<Field>(field)); }

  bool linked(std::uint8_t item) const {
    return links.find(static_cast<char>(item)) != std::string_view::npos;
  }

  std::string placeItem(const Item& spec) {
    if (placeDone[spec.field] || !context.place) return "";
    const PlaceText place = context.place(number(spec.field));
    if (!linked(spec.partner)) return spec.kind == ItemKind::PlaceText ? place.text : place.code;
    placeDone[spec.field] = true;
    return place.code.empty() ? place.text : place.text + " (" + place.code + ")";
  }

  std::string dateItem(const Item& spec) {
    std::optional<DateTexts>& cached = dates[spec.pair];
    if (!cached) {
      const DatePairFields& p = pairs[spec.pair];
      const bool lone = p.qualifier == DatePairFields::kNone;
      const GdDate a{number(p.dayMonthA), number(p.yearA)};
      const GdDate b = lone ? GdDate{} : GdDate{number(p.dayMonthB), number(p.yearB)};
      const std::string qualifier = lone ? std::string() : record.raw(static_cast<Field>(p.qualifier));
      cached = dateTexts(a, b, qualifier, context.qualifiersAsWords, context.dateWords, context.layout);
    }
    return spec.kind == ItemKind::FirstDate ? cached->first : cached->second;
  }

  std::string remarkItem(const Item& spec) {
    const std::int32_t flags =
        std::abs(static_cast<std::int32_t>(number(static_cast<std::uint8_t>(Field::RemarkFlags))));
    if ((flags & std::abs(spec.remarkKind)) == 0 || !context.remark) return "";
    const RemarkText remark =
        context.remark(number(static_cast<std::uint8_t>(Field::FirstRemark)), spec.remarkKind);
    if (remark.brokenAt != 0) brokenAt.push_back(remark.brokenAt);
    return remark.text;
  }

  std::string itemText(std::uint8_t item) {
    if (item < 1 || item > items.size()) return "";
    const Item& spec = items[item - 1];
    switch (spec.kind) {
      case ItemKind::Text:
        return record.text(static_cast<Field>(spec.field));
      case ItemKind::PlaceText:
      case ItemKind::PlaceCode:
        return placeItem(spec);
      case ItemKind::FirstDate:
      case ItemKind::SecondDate:
        return dateItem(spec);
      case ItemKind::Sex:
        return sexText(record.letter(static_cast<Field>(spec.field)), context.male, context.female);
      case ItemKind::Remark:
        return remarkItem(spec);
    }
    return "";
  }

  FilledField fill(FieldJoin join, const std::function<std::string()>& current) {
    std::string value;
    bool fetched = false;
    for (const char c : links) {
      const std::string t = itemText(static_cast<std::uint8_t>(c));
      if (t.empty()) continue;
      if (!fetched) value = current();
      fetched = true;
      if (join != FieldJoin::Replace && !value.empty())
        value += join == FieldJoin::Line ? std::string(kLineBreak) : std::string(" ");
      else
        value.clear();
      value += t;
    }
    FilledField filled;
    if (!value.empty()) filled.value = std::move(value);
    filled.brokenAt = std::move(brokenAt);
    return filled;
  }
};

}  // namespace

FieldJoin joinOfFieldType(std::int32_t typeCode) {
  if (typeCode == kWordsFieldType || typeCode == kMemoWordsFieldType) return FieldJoin::Blank;
  if (typeCode == kLinesFieldType) return FieldJoin::Line;
  return FieldJoin::Replace;
}

FilledField fillPersonField(const PersonRecord& record, std::string_view links, FieldJoin join,
                            const std::function<std::string()>& current, const ImportContext& context) {
  return FieldFiller<PersonLayout>(record, personItems(), personDatePairs(), context, links)
      .fill(join, current);
}

FilledField fillRelationField(const RelationRecord& record, std::string_view links, FieldJoin join,
                              const std::function<std::string()>& current, const ImportContext& context) {
  return FieldFiller<RelationLayout>(record, relationItems(), relationDatePairs(), context, links)
      .fill(join, current);
}

}  // namespace tolbrix::exchange::gd
