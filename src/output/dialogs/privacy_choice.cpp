#include "output/dialogs/privacy_choice.h"

#include <algorithm>

#include "base/io/settings.h"
#include "base/io/texts.h"
#include "engine/fields/display_state.h"
#include "engine/model.h"
#include "expr/compiler.h"
#include "expr/eval/evaluation.h"

namespace tolbrix::output {

namespace {

constexpr int kLevelsWithoutPublication = 31421;
constexpr int kLevelsWithPublication = 31441;
constexpr int kLevelsInRange = 20;
constexpr std::int32_t kNoRestriction = engine::kPrivacyShowAll;

std::optional<std::int64_t> compiledNumber(std::string_view expression) {
  std::string code;
  if (!expr::GetalExpressieCompileer(expression, code, expr::kSilent)) return std::nullopt;
  expr::CodeReader reader(code);
  const expr::Envelope envelope = reader.envelope(expr::ExpressionKind::kNumber);
  if (reader.broken()) return std::nullopt;
  if (envelope.constant)
    return envelope.body.empty() ? 0 : static_cast<std::int64_t>(static_cast<std::uint8_t>(envelope.body[0]));
  return expr::GetalBer(envelope.body, 0) / base::kFixedOne;
}

}  // namespace

std::optional<PrivacyLevel> parsePrivacyLevel(std::string_view text, const NumberOf& evaluate) {
  if (text.empty()) return std::nullopt;
  const auto comma = text.find(',');
  const auto value = evaluate(text.substr(0, comma));
  if (!value || *value <= 0) return std::nullopt;
  PrivacyLevel level;
  level.value = static_cast<std::int32_t>(std::min<std::int64_t>(*value, INT32_MAX));
  if (comma != std::string_view::npos) level.name = std::string(text.substr(comma + 1));
  return level;
}

std::vector<PrivacyLevel> privacyLevels(const NumberOf& evaluate) {
  const int first = engine::BESTAND.VELDPUBLICATIE == 0 ? kLevelsWithoutPublication : kLevelsWithPublication;
  std::vector<PrivacyLevel> levels;
  for (int number = first; number < first + kLevelsInRange; ++number)
    if (auto level = parsePrivacyLevel(base::ProgTekst(number), evaluate))
      levels.push_back(std::move(*level));
  return levels;
}

std::vector<PrivacyLevel> privacyLevels() {
  return privacyLevels(compiledNumber);
}

std::string PrivacyNiveauNaam(std::int32_t level) {
  for (const auto& defined : privacyLevels())
    if (defined.value == level) return defined.name;
  return {};
}

std::vector<PrivacyItem> privacyItems(std::int32_t limit) {
  std::vector<PrivacyItem> items{PrivacyItem::Level};
  if (limit == engine::kPrivacyProbablyDead || limit == engine::kPrivacyUnknown)
    items.push_back(PrivacyItem::AgeLimit);
  if (limit <= engine::kPrivacyDenied) items.push_back(PrivacyItem::Text);
  items.push_back(PrivacyItem::Confirm);
  return items;
}

std::optional<std::size_t> currentPrivacyLevel(const std::vector<PrivacyLevel>& levels, std::int32_t limit) {
  for (std::size_t i = levels.size(); i-- > 0;)
    if (levels[i].value == limit) return i;
  for (std::size_t i = 0; i < levels.size(); ++i)
    if (levels[i].value == kNoRestriction) return i;
  return std::nullopt;
}

PrivacyDialog::PrivacyDialog(std::vector<PrivacyLevel> levels, std::int32_t limit)
    : levels_(std::move(levels)) {
  current_ = currentPrivacyLevel(levels_, limit);
  rebuild(limit);
  cursor_ = items_.size() - 1;
}

void PrivacyDialog::rebuild(std::int32_t limit) {
  items_ = privacyItems(limit);
}

std::string PrivacyDialog::currentName() const {
  return current_ ? levels_[*current_].name : std::string();
}

void PrivacyDialog::choose(std::size_t level) {
  if (level >= levels_.size()) return;
  current_ = level;
  base::PRIVACYINSTELLING = levels_[level].value;
  engine::PRIVACYGRENS = levels_[level].value;
  rebuild(engine::PRIVACYGRENS);
  cursor_ = 0;
}

PrivacyStep PrivacyDialog::act() {
  switch (items_[cursor_]) {
    case PrivacyItem::Level:
      return PrivacyStep::EditLevel;
    case PrivacyItem::AgeLimit:
      return PrivacyStep::EditAgeLimit;
    case PrivacyItem::Text:
      return PrivacyStep::EditText;
    case PrivacyItem::Confirm:
      return PrivacyStep::Confirm;
  }
  return PrivacyStep::Stay;
}

PrivacyStep PrivacyDialog::press(const base::Key& key, const std::vector<char>& hotkeys) {
  const std::size_t last = items_.size() - 1;
  if (base::isChar(key, base::kEsc)) return PrivacyStep::Leave;
  if (base::isChar(key, base::kEnter)) return act();
  if (base::isExtended(key, base::scan::kUp)) cursor_ = cursor_ > 0 ? cursor_ - 1 : 0;
  if (base::isExtended(key, base::scan::kDown)) cursor_ = std::min(cursor_ + 1, last);
  if (base::isExtended(key, base::scan::kHome)) cursor_ = 0;
  if (base::isExtended(key, base::scan::kEnd)) cursor_ = last;
  if (!base::isCharacter(key) || key[0] == '\0') return PrivacyStep::Stay;
  const char pressed = base::capitalOf(key[0]);
  for (std::size_t i = 0; i < hotkeys.size() && i < items_.size(); ++i) {
    if (hotkeys[i] == '\0' || base::capitalOf(hotkeys[i]) != pressed) continue;
    cursor_ = i;
    return act();
  }
  return PrivacyStep::Stay;
}

}  // namespace tolbrix::output
