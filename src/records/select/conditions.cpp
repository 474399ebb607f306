#include "records/select/conditions.h"

namespace tolbrix::records {
namespace {

constexpr std::string_view kNegatedGroup = "NOT {";

bool contains(std::string_view text, std::string_view word) {
  return text.find(word) != std::string_view::npos;
}

std::string braced(std::string_view text) {
  return "{" + std::string(text) + "}";
}

}  // namespace

std::size_t closingBrace(std::string_view text, std::size_t open) {
  int depth = 0;
  for (std::size_t i = open; i < text.size(); ++i) {
    if (text[i] == '"') {
      const auto close = text.find('"', i + 1);
      if (close == std::string_view::npos) return std::string_view::npos;
      i = close;
    } else if (text[i] == '{') {
      ++depth;
    } else if (text[i] == '}' && --depth == 0) {
      return i;
    }
  }
  return std::string_view::npos;
}

bool isNegatedGroup(std::string_view text) {
  return text.substr(0, kNegatedGroup.size()) == kNegatedGroup &&
         closingBrace(text, kNegatedGroup.size() - 1) == text.size() - 1;
}

std::string combinedCondition(std::string_view current, std::string_view added, bool currentValid,
                              bool markMode) {
  const std::string_view joiner = markMode ? " OR " : " AND ";
  if (current.empty()) return std::string(added);
  if (!currentValid) return std::string(current) + std::string(joiner) + std::string(added);
  const auto binds = [markMode](std::string_view text) {
    return markMode ? contains(text, " & ") || contains(text, " AND ")
                    : contains(text, " | ") || contains(text, " OR ");
  };
  const std::string left =
      binds(current) && !isNegatedGroup(current) ? braced(current) : std::string(current);
  const std::string right = binds(added) ? braced(added) : std::string(added);
  return left + std::string(joiner) + right;
}

bool asksValue(std::string_view condition) {
  return contains(condition, kAskedValue);
}

std::string withValue(std::string_view condition, std::string_view value) {
  std::string result;
  std::size_t from = 0;
  for (auto at = condition.find(kAskedValue); at != std::string_view::npos;
       at = condition.find(kAskedValue, from)) {
    result += std::string(condition.substr(from, at - from)) + std::string(value);
    from = at + kAskedValue.size();
  }
  return result + std::string(condition.substr(from));
}

std::string describedWithValue(std::string_view description, std::string_view value) {
  const auto at = description.find(kValueDots);
  if (at == std::string_view::npos) return std::string(description);
  auto end = at;
  while (end < description.size() && description[end] == '.') ++end;
  return std::string(description.substr(0, at)) + std::string(value) + std::string(description.substr(end));
}

std::vector<SelectionItem> selectionMenuItems(const SelectionMenuState& state) {
  using Item = SelectionItem;
  std::vector<Item> items = {Item::Saved, Item::General, Item::Form};
  if (state.persons && state.fullGenealogy) items.push_back(Item::Family);
  items.insert(items.end(), {Item::Separator, Item::Text, Item::Separator, Item::AllOrClear});
  if (state.saveOffered) items.insert(items.end(), {Item::Separator, Item::Save});
  if (!state.markMode && state.hasMarks) {
    items.insert(items.end(), {Item::Separator, Item::Marked});
    if (state.persons && state.couples) items.push_back(Item::MarkedWith);
    items.push_back(Item::Unmarked);
  }
  if (!state.markMode && state.invertOffered) items.insert(items.end(), {Item::Separator, Item::Invert});
  if (!state.markMode && state.persons && state.keptIndex)
    items.insert(items.end(), {Item::Separator, Item::KeptIndex});
  if (state.markMode) items.insert(items.end(), {Item::Separator, Item::InvertMarks});
  return items;
}

std::vector<std::string> conditionLines(std::string_view condition, std::size_t width) {
  std::vector<std::string> lines;
  std::string_view rest = condition;
  while (!rest.empty()) {
    if (rest.size() <= width) {
      lines.emplace_back(rest);
      break;
    }
    auto cut = rest.substr(0, width + 1).rfind(' ');
    if (cut == std::string_view::npos || cut == 0) cut = width;
    lines.emplace_back(rest.substr(0, cut));
    rest.remove_prefix(cut);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  }
  return lines;
}

}  // namespace tolbrix::records
