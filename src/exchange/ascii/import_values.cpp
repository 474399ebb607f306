#include "exchange/ascii/import_values.h"

#include <algorithm>
#include <charconv>

#include "base/text/bytes.h"
#include "base/ui/key.h"

namespace tolbrix::exchange::ascii {

SourceFields sourceFieldsOf(const std::vector<std::string>& firstRecord) {
  SourceFields fields;
  fields.header = !firstRecord.empty() && isHeaderMarker(firstRecord.front());
  const std::size_t columns = std::min<std::size_t>(firstRecord.size(), kMostSourceFields);
  for (std::size_t k = 0; k < columns; ++k) {
    if (!fields.header) {
      fields.names.emplace_back();
    } else {
      fields.names.push_back(k == 0 ? firstHeaderName(firstRecord[k]) : firstRecord[k]);
    }
  }
  return fields;
}

std::string sourceLine(int column, const std::string& name) {
  std::string line = " " + std::to_string(column % 100) + " ";
  return line + name;
}

std::vector<int> headerLinks(const SourceFields& fields,
                             const std::function<int(const std::string&)>& lookup) {
  std::vector<int> links(fields.names.size(), 0);
  if (!fields.header) return links;
  for (std::size_t k = 0; k < fields.names.size(); ++k) {
    if (fields.names[k].empty()) continue;
    const int field = lookup(fields.names[k]);
    if (field <= 0) continue;
    for (auto& earlier : links)
      if (earlier == field) earlier = 0;
    links[k] = field;
  }
  return links;
}

FieldRead joinedValue(const std::vector<FieldRead>& parts, const std::string& fixedValue) {
  FieldRead joined;
  for (const auto& part : parts) {
    if (!part.present) continue;
    joined.present = true;
    joined.prefix = part.prefix;
    if (part.value.empty()) continue;
    if (!joined.value.empty()) joined.value.push_back(' ');
    joined.value += part.value;
  }
  if (joined.value.empty() && !fixedValue.empty()) {
    joined.value = fixedValue;
    joined.present = true;
  }
  return joined;
}

std::int64_t numberOf(const std::string& text) {
  const auto start = text.find_first_not_of(' ');
  if (start == std::string::npos) return 0;
  std::int64_t value = 0;
  const char* first = text.data() + start;
  if (*first == '+') ++first;
  const auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
  (void)end;
  if (error == std::errc::result_out_of_range) return first[0] == '-' ? 0 : INT64_MAX;
  return error == std::errc() && value > 0 ? value : 0;
}

std::string storedMemo(const std::string& text) {
  const auto end = text.find(kMemoEnd);
  return end == std::string::npos ? text : text.substr(0, end + kMemoEnd.size());
}

std::string memoToStore(std::string value, MemoKind kind, MemoPrefix prefix, const std::string& stored) {
  std::string memo;
  for (const char c : base::ToetsCodes(value)) {
    if (c != '\r') {
      memo.push_back(c);
    } else if (kind == MemoKind::Lines) {
      memo += kMemoLineBreak;
    } else {
      memo.push_back(' ');
    }
  }
  memo += kMemoEnd;
  if (kind != MemoKind::Lines || prefix == MemoPrefix::None) return memo;
  const std::string kept = storedMemo(stored);
  const std::string keptText =
      kept.ends_with(kMemoEnd) ? kept.substr(0, kept.size() - kMemoEnd.size()) : kept;
  if (prefix == MemoPrefix::Append) return keptText + std::string(kMemoLineBreak) + memo;
  return memo.substr(0, memo.size() - kMemoEnd.size()) + std::string(kMemoLineBreak) + keptText +
         std::string(kMemoEnd);
}

std::string textToStore(const std::string& value) {
  if (value.find('<') == std::string::npos && value.find('\r') == std::string::npos) return value;
  return base::TekenCodes(base::ToetsCodes(value), "\r");
}

void PlacesMet::add(std::int64_t number, std::int64_t place) {
  rising_ = rising_ && place > highestPlace_;
  highestPlace_ = std::max(highestPlace_, place);
  if (!identity_) return;
  const auto at = static_cast<std::size_t>(number);
  if (place != number || (at < met_.size() && met_[at])) {
    identity_ = false;
    met_ = {};
    return;
  }
  if (at >= met_.size()) met_.resize(std::max(at + 1, 2 * met_.size()));
  met_[at] = true;
  ++distinct_;
  highest_ = std::max(highest_, number);
}

std::optional<std::int64_t> PlacesMet::identityUpTo() const {
  if (!identity_ || distinct_ != highest_) return std::nullopt;
  return highest_;
}

}  // namespace tolbrix::exchange::ascii
