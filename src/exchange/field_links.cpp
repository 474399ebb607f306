#include "exchange/field_links.h"

#include <algorithm>

namespace tolbrix::exchange {
namespace {

constexpr int kTextWithout = 1, kTextWith = 2;  // the two bits of a side's extra-text mode

}  // namespace

FieldLinks::FieldLinks(int leftCount, int rightCount, int options)
    : left_(leftCount), right_(rightCount), options_(options) {}

bool FieldLinks::link(Side originSide, int origin, int candidate) {
  const Side candidateSide = otherSide(originSide);
  const int oneLinkOption = candidateSide == Side::Left ? kLeftOneLink : kRightOneLink;
  const auto& partners = linksOf(candidateSide, candidate);
  if (!partners.empty() && (options_ & oneLinkOption) != 0) return false;
  // A candidate linked to a hub cannot become a hub itself.
  for (const int partner : partners)
    if (linkCount(originSide, partner) > 1) return false;
  side(candidateSide).links[static_cast<std::size_t>(candidate)].push_back(origin);
  side(originSide).links[static_cast<std::size_t>(origin)] = {candidate};
  changed_ = true;
  return true;
}

bool FieldLinks::unlink(Side s, int item) {
  auto& own = side(s).links.at(static_cast<std::size_t>(item));
  if (own.size() != 1) return false;
  auto& partner = side(otherSide(s)).links.at(static_cast<std::size_t>(own.front()));
  if (const auto at = std::find(partner.begin(), partner.end(), item); at != partner.end()) partner.erase(at);
  own.clear();
  changed_ = true;
  return true;
}

void FieldLinks::clear() {
  for (auto& links : left_.links) links.clear();
  for (auto& links : right_.links) links.clear();
  changed_ = true;
}

int FieldLinks::textMode(Side s) const {
  return s == Side::Left ? (options_ & kLeftTextAlways) >> 2 : (options_ & kRightTextAlways) >> 4;
}

bool FieldLinks::textAllowed(Side s, int item) const {
  const int mode = textMode(s);
  return (mode & (linkCount(s, item) > 0 ? kTextWith : kTextWithout)) != 0;
}

bool FieldLinks::hasText(Side s, int item) const {
  const std::string& text = side(s).texts.at(static_cast<std::size_t>(item));
  return text.find_first_not_of(' ') != std::string::npos;
}

void FieldLinks::dropDisallowedTexts() {
  for (const Side s : {Side::Left, Side::Right}) {
    if (textMode(s) == 0) continue;
    for (int item = 1; item <= count(s); ++item)
      if (!textAllowed(s, item)) side(s).texts[static_cast<std::size_t>(item)].clear();
  }
}

}  // namespace tolbrix::exchange
