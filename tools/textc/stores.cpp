#include "stores.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <optional>
#include <tuple>

#include "base/text/letter_case.h"

namespace tolbrix::textc {

namespace {

// The common texts: the start-up loads TQRUN.TXT and then the language file into the first
// store, and every module's own file after them, so these numbers hide any module's.
constexpr std::string_view kCommonStore = "TQRUN";
// The print module appends its own file to TQRUN.TXT in the first store.
constexpr std::string_view kPrintStore = "TQ-PRINT";

bool isCommon(const std::string& store) {
  return store == kCommonStore || store == kLanguageFileStore;
}

std::string storedName(const std::string& store, std::string_view language) {
  if (store == kLanguageFileStore) return std::string(language) + ".LNG";
  return std::string(language) + "/" + store + ".TXT";
}

std::string headerName(const std::string& store) {
  std::string name = store;
  for (char& c : name) c = c == '-' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return "texts/" + name + ".h";
}

std::string label(const Text& text) {
  return std::to_string(text.number) + " " + text.name;
}

std::string at(const Location& where) {
  return where.file + ":" + std::to_string(where.line);
}

std::map<std::string, std::vector<const Text*>> byStore(const std::vector<Text>& texts) {
  std::map<std::string, std::vector<const Text*>> stores;
  for (const Text& text : texts) stores[text.store].push_back(&text);
  for (auto& [store, members] : stores)
    std::stable_sort(members.begin(), members.end(),
                     [](const Text* a, const Text* b) { return a->number < b->number; });
  return stores;
}

// "00150: This genealogy does not exist yet:" and CR LF; the blank after the colon is the
// byte that the loader overwrites with the length.
std::string storedLine(const Text& text, std::size_t language) {
  char number[8];
  std::snprintf(number, sizeof number, "%05d", text.number);
  return std::string(number) + ": " + text.wording[language] + "\r\n";
}

std::string storedBytes(const std::vector<const Text*>& members, std::size_t language) {
  std::string bytes;
  for (const Text* text : members) bytes += storedLine(*text, language);
  return bytes;
}

// "O", or "code 153" for a letter beyond ASCII, which a message in UTF-8 cannot hold as a byte.
std::string keyName(unsigned char key) {
  return key < 128 ? std::string(1, static_cast<char>(key)) : "code " + std::to_string(key);
}

std::size_t storedSize(const std::map<std::string, std::vector<const Text*>>& stores, std::string_view store,
                       std::size_t language) {
  const auto found = stores.find(std::string(store));
  return found == stores.end() ? 0 : storedBytes(found->second, language).size();
}

}  // namespace

std::vector<Problem> checkNumbersAndNames(const std::vector<Text>& texts) {
  std::vector<Problem> problems;
  std::map<std::string, const Text*> names;
  std::map<std::pair<std::string, int>, const Text*> numbers;  // (store, number)
  std::map<int, const Text*> common;
  for (const Text& text : texts)
    if (isCommon(text.store) && !common.contains(text.number)) common[text.number] = &text;

  for (const Text& text : texts) {
    if (const auto [name, fresh] = names.try_emplace(text.name, &text); !fresh)
      problems.push_back({text.where, "the name " + text.name + " is already text " + label(*name->second) +
                                          " of " + name->second->store + " (" + at(name->second->where) +
                                          ")"});
    const auto [number, fresh] = numbers.try_emplace({text.store, text.number}, &text);
    if (!fresh) {
      problems.push_back({text.where, "text " + std::to_string(text.number) + " of " + text.store +
                                          " is already defined as " + number->second->name + " (" +
                                          at(number->second->where) + ")"});
      continue;
    }
    const auto hiding = common.find(text.number);
    if (hiding != common.end() && hiding->second->store != text.store)
      problems.push_back({text.where, "text " + label(text) + " of " + text.store +
                                          " is hidden by the common text " + label(*hiding->second) + " of " +
                                          hiding->second->store + " (" + at(hiding->second->where) +
                                          "): the first text loaded with a number wins"});
  }
  return problems;
}

std::vector<Problem> checkStoreSizes(const std::vector<Text>& texts) {
  const auto stores = byStore(texts);
  // The first store holds two files at once: TQRUN.TXT with the language file at start-up,
  // and TQRUN.TXT with TQ-PRINT.TXT in the print module.
  std::vector<std::vector<std::string_view>> loadedTogether = {{kCommonStore, kLanguageFileStore},
                                                               {kCommonStore, kPrintStore}};
  for (const auto& [store, members] : stores) loadedTogether.push_back({store});

  std::vector<Problem> problems;
  for (const auto& group : loadedTogether) {
    const auto absent = [&](std::string_view store) { return !stores.contains(std::string(store)); };
    if (std::any_of(group.begin(), group.end(), absent)) continue;
    auto groupSize = [&](std::size_t language) {
      std::size_t size = 0;
      for (std::string_view store : group) size += storedSize(stores, store, language);
      return size;
    };
    std::size_t largest = 0;
    for (std::size_t language = 1; language < kLanguages.size(); ++language)
      if (groupSize(language) > groupSize(largest)) largest = language;
    if (groupSize(largest) <= kLargestStore) continue;
    std::string names;
    for (std::string_view store : group)
      names += (names.empty() ? "" : " with ") + storedName(std::string(store), kLanguages[largest]);
    problems.push_back({{"data/texts/" + std::string(group.back()), 0},
                        names + " takes " + std::to_string(groupSize(largest)) +
                            " bytes, beyond the 32767 that one text store holds"});
  }
  return problems;
}

namespace {

// A menu takes the letter behind an item's first marker, in capitals, as its hotkey.
std::optional<unsigned char> hotkeyOf(const std::string& wording) {
  const auto marker = wording.find(static_cast<char>(kHotkeyMarker));
  if (marker == std::string::npos || marker + 1 == wording.size()) return std::nullopt;
  return base::upperCase(static_cast<unsigned char>(wording[marker + 1]));
}

std::optional<unsigned char> firstLetterOf(const std::string& wording) {
  if (wording.empty()) return std::nullopt;
  return base::upperCase(static_cast<unsigned char>(wording[0]));
}

// The option dialog reads the first letters of its yes and no answers and the hotkey of its
// confirm line before its items' hotkeys, so a menu named options-... may not use them.
constexpr std::string_view kOptionMenuPrefix = "options-";
struct OptionDialogKey {
  std::string_view text;
  std::optional<unsigned char> (*letter)(const std::string&);
};
constexpr OptionDialogKey kOptionDialogKeys[] = {
    {"kYes", firstLetterOf}, {"kNo", firstLetterOf}, {"kConfirmOptions", hotkeyOf}};

}  // namespace

std::vector<Problem> checkMenuHotkeys(const std::vector<Text>& texts) {
  std::vector<Problem> problems;
  std::map<std::tuple<std::string, std::size_t, unsigned char>, const Text*> taken;  // menu, language, key
  const auto take = [&](const Text& text, const std::string& menu, std::size_t language,
                        unsigned char hotkey) {
    const auto [first, fresh] = taken.try_emplace({menu, language, hotkey}, &text);
    if (fresh) return;
    problems.push_back({text.where, std::string(kLanguages[language]) + " hotkey " + keyName(hotkey) +
                                        " of text " + label(text) + " is already that of text " +
                                        label(*first->second) + " in menu " + menu + " (" +
                                        at(first->second->where) + ")"});
  };
  std::map<std::string_view, const Text*> dialogTexts;
  for (const Text& text : texts)
    for (const auto& key : kOptionDialogKeys)
      if (text.name == key.text) dialogTexts[key.text] = &text;
  std::map<std::string, bool> seeded;
  const auto seed = [&](const std::string& menu) {
    if (!menu.starts_with(kOptionMenuPrefix) || seeded[menu]) return;
    seeded[menu] = true;
    for (const auto& key : kOptionDialogKeys) {
      if (!dialogTexts.contains(key.text)) continue;
      const Text& dialogText = *dialogTexts[key.text];
      for (std::size_t language = 0; language < kLanguages.size(); ++language)
        if (const auto letter = key.letter(dialogText.wording[language]))
          taken.try_emplace({menu, language, *letter}, &dialogText);
    }
  };
  for (const Text& text : texts)
    for (const std::string& menu : text.menus) {
      seed(menu);
      for (std::size_t language = 0; language < kLanguages.size(); ++language)
        if (const auto hotkey = hotkeyOf(text.wording[language])) take(text, menu, language, *hotkey);
    }
  return problems;
}

std::vector<OutputFile> storedFiles(const std::vector<Text>& texts) {
  std::vector<OutputFile> files;
  for (const auto& [store, members] : byStore(texts))
    for (std::size_t language = 0; language < kLanguages.size(); ++language)
      files.push_back({storedName(store, kLanguages[language]), storedBytes(members, language)});
  return files;
}

std::vector<OutputFile> numberHeaders(const std::vector<Text>& texts) {
  std::vector<OutputFile> headers;
  for (const auto& [store, members] : byStore(texts)) {
    const std::string stored =
        store == kLanguageFileStore ? "the language files <language>.LNG" : store + ".TXT";
    std::string header = "// The numbers of the language texts in " + stored + ", made from data/texts/" +
                         store + "/ by the text tool.\n#pragma once\n\nnamespace tolbrix::txt {\n\n";
    for (const Text* text : members)
      header += "inline constexpr int " + text->name + " = " + std::to_string(text->number) + ";\n";
    header += "\n}  // namespace tolbrix::txt\n";
    headers.push_back({headerName(store), header});
  }
  return headers;
}

std::vector<Problem> checkAll(const Sources& sources) {
  std::vector<Problem> problems = sources.problems;
  for (auto found :
       {checkNumbersAndNames(sources.texts), checkStoreSizes(sources.texts), checkMenuHotkeys(sources.texts)})
    problems.insert(problems.end(), found.begin(), found.end());
  return problems;
}

}  // namespace tolbrix::textc
