#include "output/driver/translation.h"

#include <cctype>
#include <cstring>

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
  noteFirst(from, entries_.size() - 1);
}

void TranslationTable::noteFirst(char from, std::size_t entry) {
  const auto c = static_cast<unsigned char>(from);
  if (first_[c] == 0) first_[c] = static_cast<std::int32_t>(entry + 1);
  if (c < 128) sevenBitKept_ = false;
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

namespace {

constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

bool highByteIn(const char* eight) {
  std::uint64_t word = 0;
  std::memcpy(&word, eight, sizeof word);
  return (word & kHighBits) != 0;
}

// Where a character above 7 bits may first stand in text: the start of the first eight bytes
// that hold one, or text.size() when none does. The last bytes are looked at as the eight that
// end the text, over bytes already passed, rather than one at a time.
std::size_t sevenBitPrefix(std::string_view text) {
  const char* bytes = text.data();
  const std::size_t size = text.size();
  std::size_t at = 0;
  for (; at + 16 <= size; at += 16)
    if (highByteIn(bytes + at) || highByteIn(bytes + at + 8)) break;
  for (; at + 8 <= size; at += 8)
    if (highByteIn(bytes + at)) return at;
  if (at < size && size >= 8 && !highByteIn(bytes + size - 8)) return size;
  return at;
}

}  // namespace

std::size_t TranslationTable::firstTranslated(std::string_view text) const {
  // A table that keeps 7-bit text as it is passes over such text eight bytes at a time.
  for (std::size_t at = sevenBitKept_ ? sevenBitPrefix(text) : 0; at < text.size(); ++at)
    if (first_[static_cast<unsigned char>(text[at])] != 0) return at;
  return std::string_view::npos;
}

bool TranslationTable::operator==(const TranslationTable& other) const {
  if (entries_.size() != other.entries_.size()) return false;
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].from != other.entries_[i].from || entries_[i].to != other.entries_[i].to) return false;
  return true;
}

void TranslationTable::reindex() {
  first_.fill(0);
  sevenBitKept_ = true;
  for (std::size_t i = 0; i < entries_.size(); ++i) noteFirst(entries_[i].from, i);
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

namespace {

bool fontTranslates(const DeviceRecord& device) {
  const Font* font = device.chosenFont();
  return !font || (font->FONTOPTIES & kFontWithoutTranslation) == 0;
}

}  // namespace

bool translates(std::string_view text, const TranslationTable& table, const DeviceRecord& device) {
  return fontTranslates(device) && table.firstTranslated(text) != std::string_view::npos;
}

namespace {

// Appends text from its first character with an entry on, each replacement followed by the run
// up to the next character that has one.
void appendFrom(std::string& out, std::string_view text, std::size_t untranslated,
                const TranslationTable& table) {
  out.append(text.substr(0, untranslated));
  for (std::size_t at = untranslated; at < text.size();) {
    const char c = text[at];
    const std::string& replacement = *table.find(c);
    const auto capital = base::lostCapital(text, at);
    const auto form =
        capital ? capitalForm(replacement, static_cast<unsigned char>(c), *capital) : std::nullopt;
    out += form ? *form : replacement;
    const std::size_t next = table.firstTranslated(text.substr(++at));
    const std::size_t runEnd = next == std::string_view::npos ? text.size() : at + next;
    out.append(text.substr(at, runEnd - at));
    at = runEnd;
  }
}

}  // namespace

void TekenVertaling(std::string& text, const TranslationTable& table, const DeviceRecord& device) {
  if (!fontTranslates(device)) return;
  // Most lines hold nothing to translate: they stay as they are, uncopied.
  const std::size_t untranslated = table.firstTranslated(text);
  if (untranslated == std::string_view::npos) return;
  std::string out;
  out.reserve(text.size() + text.size() / 2);
  appendFrom(out, text, untranslated, table);
  text = std::move(out);
}

void appendTranslated(std::string& out, std::string_view text, const TranslationTable& table,
                      const DeviceRecord& device) {
  const std::size_t untranslated =
      fontTranslates(device) ? table.firstTranslated(text) : std::string_view::npos;
  if (untranslated == std::string_view::npos) {
    out.append(text);
    return;
  }
  appendFrom(out, text, untranslated, table);
}

}  // namespace tolbrix::output
