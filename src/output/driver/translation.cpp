#include "output/driver/translation.h"

#include <algorithm>
#include <cctype>

#include "base/text/code_page.h"
#include "base/text/letter_case.h"

namespace tolbrix::output {

TranslationTable VERTAALTABEL = TranslationTable::standard();

namespace {
constexpr char kMiddleDot = static_cast<char>(250);

void putWord(std::string& out, int value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

int wordAt(std::string_view s, std::size_t at) {
  if (at + 1 >= s.size()) return 0;
  return static_cast<std::int16_t>(static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1])
                                                                           << 8);
}
}  // namespace

TranslationTable TranslationTable::standard() {
  TranslationTable table;
  table.add(kMiddleDot, ".");
  return table;
}

void TranslationTable::add(char from, std::string_view to) {
  entries_.push_back({from, std::string(to)});
  auto& first = first_[static_cast<unsigned char>(from)];
  if (first == 0) first = static_cast<std::int32_t>(entries_.size());
}

void TranslationTable::push(const std::vector<Translation>& entries) {
  for (const auto& entry : entries) add(entry.from, entry.to);
}

void TranslationTable::drop(std::size_t count) {
  entries_.resize(entries_.size() > count ? entries_.size() - count : 0);
  reindex();
}

const std::string* TranslationTable::find(char c) const {
  const auto first = first_[static_cast<unsigned char>(c)];
  return first == 0 ? nullptr : &entries_[first - 1].to;
}

bool TranslationTable::operator==(const TranslationTable& other) const {
  if (entries_.size() != other.entries_.size()) return false;
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].from != other.entries_[i].from || entries_[i].to != other.entries_[i].to) return false;
  return true;
}

void TranslationTable::reindex() {
  first_.fill(0);
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    auto& first = first_[static_cast<unsigned char>(entries_[i].from)];
    if (first == 0) first = static_cast<std::int32_t>(i + 1);
  }
}

PackedTranslations pack(const std::vector<Translation>& entries) {
  PackedTranslations packed;
  for (const auto& entry : entries) {
    packed.characters += entry.from;
    putWord(packed.index, static_cast<int>(packed.replacements.size()) + 1);
    packed.replacements += entry.to;
  }
  putWord(packed.index, static_cast<int>(packed.replacements.size()) + 1);
  return packed;
}

std::vector<Translation> unpack(std::string_view characters, std::string_view index,
                                std::string_view replacements) {
  std::vector<Translation> entries;
  for (std::size_t i = 0; i < characters.size(); ++i) {
    const int start = wordAt(index, 2 * i);
    const int end = wordAt(index, 2 * i + 2);
    if (start < 1 || end < start || static_cast<std::size_t>(end - 1) > replacements.size()) {
      entries.push_back({characters[i], {}});
      continue;
    }
    entries.push_back({characters[i], std::string(replacements.substr(start - 1, end - start))});
  }
  return entries;
}

std::optional<std::string> capitalForm(std::string_view smallForm, unsigned char small, char32_t capital) {
  std::string form(smallForm);
  const std::string smallUtf8 = base::cp437ToUtf8(std::string(1, static_cast<char>(small)));
  if (const auto at = form.find(smallUtf8); at != std::string::npos)
    return form.replace(at, smallUtf8.size(), base::unicodeToUtf8(capital));
  const std::string smallNumber = std::to_string(base::cp437ToUnicode(small));
  const auto isDigit = [&form](std::size_t i) {
    return i < form.size() && std::isdigit(static_cast<unsigned char>(form[i]));
  };
  for (auto at = form.find(smallNumber); at != std::string::npos; at = form.find(smallNumber, at + 1))
    if ((at == 0 || !isDigit(at - 1)) && !isDigit(at + smallNumber.size()))
      return form.replace(at, smallNumber.size(), std::to_string(capital));
  return std::nullopt;
}

void TekenVertaling(std::string& text, const TranslationTable& table, const DeviceRecord& device) {
  if (const Font* font = device.chosenFont(); font && (font->FONTOPTIES & kFontWithoutTranslation)) return;
  // Most lines hold nothing to translate: they stay as they are, uncopied.
  const auto untranslated = std::find_if(text.begin(), text.end(), [&](char c) { return table.find(c); });
  if (untranslated == text.end()) return;
  std::string out(text.begin(), untranslated);
  out.reserve(text.size());
  for (auto at = static_cast<std::size_t>(untranslated - text.begin()); at < text.size(); ++at) {
    const char c = text[at];
    const std::string* replacement = table.find(c);
    if (!replacement) {
      out += c;
      continue;
    }
    const auto capital = base::lostCapital(text, at);
    const auto form =
        capital ? capitalForm(*replacement, static_cast<unsigned char>(c), *capital) : std::nullopt;
    out += form ? *form : *replacement;
  }
  text = std::move(out);
}

}  // namespace tolbrix::output
