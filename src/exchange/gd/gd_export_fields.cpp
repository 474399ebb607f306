#include "exchange/gd/gd_export_fields.h"

#include "exchange/gd/gd_items.h"
#include "exchange/gd/gd_text.h"

namespace tolbrix::exchange::gd {

namespace {

constexpr std::string_view kMemoEnd = "\x1B\x1A";
constexpr std::string_view kMemoLineBreak = "\x1B\r";
constexpr std::size_t kPlaceNameWidth = 25;
constexpr std::size_t kPlaceCodeWidth = 2;

template <typename Layout>
struct RecordFiller {
  Record<Layout>& record;
  std::span<const Item> items;
  std::span<const DatePairFields> pairs;
  const ItemText& text;
  const SameLinks& same;
  PlaceIndex& places;
  const ExportContext& context;
  std::vector<ExportWarning> warnings;

  using Field = typename Layout::Field;
  static Field field(std::uint8_t f) { return static_cast<Field>(f); }

  void putText(std::uint8_t item, std::uint8_t f, std::size_t width) {
    const std::string value = text(item);
    if (value.size() > width) warnings.push_back({item, value});
    record.setText(field(f), value);
  }

  void putPlace(std::uint8_t placeItem, std::uint8_t codeItem, std::uint8_t f) {
    std::string name = withoutTrailingBlanks(text(placeItem));
    std::string code;
    if (same(placeItem, codeItem)) {
      PlaceText split = splitCode(name);
      name = split.text;
      code = split.code;
    } else {
      code = withoutTrailingBlanks(text(codeItem));
    }
    const PlaceNumber number = placeNumber(places, name, code);
    if (number.refused) warnings.push_back({placeItem, name, true});
    if (splitMark(name).name.size() > kPlaceNameWidth) warnings.push_back({placeItem, name});
    if (code.size() > kPlaceCodeWidth) warnings.push_back({codeItem, code});
    record.setNumber(field(f), number.number);
  }

  void putDates(std::uint8_t firstItem, std::uint8_t secondItem, const DatePairFields& p) {
    const DatePair pair =
        datePair(text(firstItem), secondItem ? text(secondItem) : "", context.dateWords, context.layout);
    record.setNumber(field(p.dayMonthA), pair.a.dayMonth);
    record.setNumber(field(p.yearA), pair.a.year);
    if (p.qualifier == DatePairFields::kNone) return;
    record.setNumber(field(p.dayMonthB), pair.b.dayMonth);
    record.setNumber(field(p.yearB), pair.b.year);
    record.setText(field(p.qualifier), pair.qualifier);
  }

  // Walks the item table: each text, place and date pair once, in item order.
  void fill() {
    for (std::size_t i = 0; i < items.size(); ++i) {
      const Item& item = items[i];
      const auto n = static_cast<std::uint8_t>(i + 1);
      switch (item.kind) {
        case ItemKind::Text:
          putText(n, item.field, Layout::kFields[item.field].width);
          break;
        case ItemKind::PlaceText:
          putPlace(n, item.partner, item.field);
          break;
        case ItemKind::FirstDate:
          putDates(n, secondOf(item.pair), pairs[item.pair]);
          break;
        case ItemKind::Sex:
          record.setText(field(item.field),
                         std::string(1, sexLetter(upperCase(text(n)), context.male, context.female)));
          break;
        default:
          break;  // codes go with their place, second dates with their pair, remarks apart
      }
    }
  }

  std::uint8_t secondOf(std::uint8_t pair) const {
    for (std::size_t i = 0; i < items.size(); ++i)
      if (items[i].kind == ItemKind::SecondDate && items[i].pair == pair)
        return static_cast<std::uint8_t>(i + 1);
    return 0;
  }
};

}  // namespace

std::string memoText(std::string_view stored) {
  const auto end = stored.find(kMemoEnd);
  if (end == std::string_view::npos) return "";
  const std::string_view kept = stored.substr(0, end);
  std::string text;
  text.reserve(kept.size());
  for (std::size_t at = 0; at < kept.size(); ++at) {
    if (kept.substr(at).starts_with(kMemoLineBreak)) {
      text += ' ';
      ++at;
    } else if (kept[at] == '\r') {
      text += ' ';
    } else if (kept[at] == '\n') {
      continue;
    } else {
      text += kept[at];
    }
  }
  return withoutBlanks(text);
}

std::string joinedTexts(const std::vector<std::string>& texts) {
  std::string result;
  for (const std::string& t : texts) {
    if (t.empty()) continue;
    if (!result.empty()) result += ' ';
    result += t;
  }
  return result;
}

std::vector<ExportWarning> fillPersonRecord(PersonRecord& record, const ItemText& text, const SameLinks& same,
                                            PlaceIndex& places, const ExportContext& context) {
  RecordFiller<PersonLayout> filler{record, personItems(), personDatePairs(), text,
                                    same,   places,        context,           {}};
  filler.fill();
  return std::move(filler.warnings);
}

std::vector<ExportWarning> fillRelationRecord(RelationRecord& record, const ItemText& text,
                                              const SameLinks& same, PlaceIndex& places,
                                              const ExportContext& context) {
  RecordFiller<RelationLayout> filler{
      record, relationItems(), relationDatePairs(), text, same, places, context, {}};
  filler.fill();
  return std::move(filler.warnings);
}

}  // namespace tolbrix::exchange::gd
