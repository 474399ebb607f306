// The character translation table of the device loaded last (driver code 20): each entry turns
// one character into a replacement text, possibly empty or longer. A style with a table of its
// own (code 56) stacks its entries on top while it is switched on; the first entry for a
// character wins, so stacked entries only reach characters the driver leaves alone.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "output/driver/device_record.h"

namespace tolbrix::output {

struct Translation {
  char from;
  std::string to;
};

class TranslationTable {
 public:
  // The table without driver lines: character 250 becomes ".".
  static TranslationTable standard();

  void add(char from, std::string_view to);
  // Stacks a style's entries; drop removes that many from the top again.
  void push(const std::vector<Translation>& entries);
  void drop(std::size_t count);
  std::size_t size() const { return entries_.size(); }
  const std::vector<Translation>& entries() const { return entries_; }
  // The replacement of the first entry for c; nullptr when c has none.
  const std::string* find(char c) const;
  // The index of the first character of text that has an entry; npos when none has one.
  std::size_t firstTranslated(std::string_view text) const;

  bool operator==(const TranslationTable& other) const;

 private:
  void reindex();
  void noteFirst(char from, std::size_t entry);
  std::vector<Translation> entries_;
  std::array<std::int32_t, 256> first_{};  // entry index + 1; 0 none
  bool sevenBitKept_ = true;               // no entry for a character below 128
};

// VERTAALVAN, VERTAALINDEX and VERTAALNAAR together.
extern TranslationTable VERTAALTABEL;

// A style's own table as the driver stores it, in three codes: the characters, the 16-bit
// start positions of their replacements with one closing position, and the replacements.
struct PackedTranslations {
  std::string characters;
  std::string index;
  std::string replacements;
};
PackedTranslations pack(const std::vector<Translation>& entries);
std::vector<Translation> unpack(std::string_view characters, std::string_view index,
                                std::string_view replacements);

// How a driver that writes the small letter `small` as smallForm writes the capital that code
// page 437 lacks of it: in UTF-8, or by its Unicode number, as the small letter is written.
// nullopt for a driver that writes the letter another way (another code page, a code of its own).
std::optional<std::string> capitalForm(std::string_view smallForm, unsigned char small, char32_t capital);

// Whether TekenVertaling would change text: the chosen font asks for translation and some
// character of text has an entry.
bool translates(std::string_view text, const TranslationTable& table = VERTAALTABEL,
                const DeviceRecord& device = APPARAAT);

// Translates text in place through the table, unless the chosen font asks for none. A
// replacement is never translated again. A small letter that stands for a capital code page
// 437 lacks (base::lostCapital) is written as that capital where the driver can write it.
void TekenVertaling(std::string& text, const TranslationTable& table = VERTAALTABEL,
                    const DeviceRecord& device = APPARAAT);
// The same translation of text appended to out, which may already hold the line so far.
void appendTranslated(std::string& out, std::string_view text, const TranslationTable& table = VERTAALTABEL,
                      const DeviceRecord& device = APPARAAT);

}  // namespace tolbrix::output
