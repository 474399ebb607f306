#include "exchange/gd/gd_places.h"

#include <algorithm>

#include "exchange/gd/gd_text.h"

namespace tolbrix::exchange::gd {

namespace {

constexpr char kKeySeparator = static_cast<char>(0xFF);
constexpr std::size_t kNameWidth = 25;
constexpr std::size_t kCodeWidth = 2;

std::string upToNul(const std::string& raw) {
  return trimmedText(raw.substr(0, raw.find('\0')));
}

std::string placeKey(std::string_view name, std::string_view code) {
  std::string key(withoutTrailingBlanks(name.substr(0, std::min(name.size(), kNameWidth))));
  key += kKeySeparator;
  key += withoutTrailingBlanks(code.substr(0, std::min(code.size(), kCodeWidth)));
  return key;
}

}  // namespace

PlaceReference placeReference(std::int32_t placeNumber, std::int32_t placeCount) {
  PlaceReference reference;
  reference.record = placeNumber;
  if (reference.record > kDoubtfulMark) {
    reference.record -= kDoubtfulMark;
    reference.suffix = kDoubtfulSuffix;
  } else if (reference.record > kUncertainMark) {
    reference.record -= kUncertainMark;
    reference.prefix = kUncertainPrefix;
  }
  if (reference.record < 2 || reference.record > placeCount + 1) return {};
  return reference;
}

PlaceText placeText(const PlaceRecord& record, const PlaceReference& reference) {
  if (reference.record == 0) return {};
  return {
      std::string(reference.prefix) + upToNul(record.raw(PlaceField::Name)) + std::string(reference.suffix),
      upToNul(record.raw(PlaceField::Code))};
}

MarkedPlace splitMark(std::string_view text) {
  MarkedPlace place{std::string(text), 0};
  if (place.name.starts_with(kUncertainPrefix)) {
    place.name = withoutLeadingBlanks(std::string_view(place.name).substr(kUncertainPrefix.size()));
    place.mark = kUncertainMark;
  }
  if (place.name.ends_with(kDoubtfulSuffix)) {
    place.name = withoutTrailingBlanks(
        std::string_view(place.name).substr(0, place.name.size() - kDoubtfulSuffix.size()));
    place.mark = kDoubtfulMark;
  }
  return place;
}

PlaceText splitCode(std::string_view given) {
  const std::string text = withoutTrailingBlanks(given);
  const std::size_t n = text.size();
  if (n > 4 && text[n - 1] == ')' && text[n - 4] == '(')
    return {withoutTrailingBlanks(std::string_view(text).substr(0, n - 4)), text.substr(n - 3, 2)};
  return {text, std::string()};
}

std::optional<std::int32_t> PlaceIndex::recordOf(std::string_view name, std::string_view code) {
  std::string key = placeKey(name, code);
  const auto at = std::lower_bound(keys_.begin(), keys_.end(), key,
                                   [](const Entry& entry, const std::string& k) { return entry.key < k; });
  if (at != keys_.end() && at->key == key) return at->record;
  const std::int32_t record = lastRecord() + 1;
  if (record > kLargestPlaceRecord) return std::nullopt;
  PlaceRecord place;
  place.setText(PlaceField::Name, withoutTrailingBlanks(name.substr(0, std::min(name.size(), kNameWidth))));
  place.setText(PlaceField::Code, withoutTrailingBlanks(code.substr(0, std::min(code.size(), kCodeWidth))));
  write_(record, place);
  keys_.insert(at, Entry{std::move(key), record});
  return record;
}

PlaceNumber placeNumber(PlaceIndex& index, std::string_view text, std::string_view code) {
  const MarkedPlace place = splitMark(withoutTrailingBlanks(text));
  if (place.name.empty() && withoutTrailingBlanks(text).empty()) return {};
  const auto record = index.recordOf(place.name, code);
  if (!record) return {0, true};
  return {static_cast<std::int16_t>(place.mark + *record), false};
}

}  // namespace tolbrix::exchange::gd
