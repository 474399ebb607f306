// The sources of the language texts: one file per feature below data/texts/<STORE>/, each text
// with its number, its name, an optional width and menu, and its wording in the four languages.
// docs/formats/texts.md describes the format.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolbrix::textc {

// The languages in the order of their lines; each is also the name of its language folder.
inline constexpr std::array<std::string_view, 4> kLanguages = {"NL", "GB", "D", "F"};
inline constexpr std::array<std::string_view, 4> kLanguageNames = {"Dutch", "English", "German", "French"};

// The store folder whose texts become the language files <language>.LNG.
inline constexpr std::string_view kLanguageFileStore = "LNG";

inline constexpr int kHighestNumber = 32767;
inline constexpr std::size_t kLongestText = 255;
inline constexpr unsigned char kHotkeyMarker = 219;

struct Location {
  std::string file;
  int line = 0;
};

struct Problem {
  Location where;
  std::string message;
};

// "data/texts/TQRUN/answers.texts:12: message", as compilers write it.
[[nodiscard]] std::string describe(const Problem& problem);

struct Text {
  Location where;
  std::string store;  // the folder name: TQRUN, TQ-MAIN, LNG, ...
  int number = 0;
  std::string name;
  std::optional<int> width;
  std::vector<std::string> menus;  // the menus that show this text as an item, whose hotkeys must differ
  std::array<std::string, kLanguages.size()> wording;  // code page 437 bytes, per language
};

struct Sources {
  std::vector<Text> texts;
  std::vector<Problem> problems;
};

// Reads one source file's texts for `store`, reporting each fault under `fileName`.
[[nodiscard]] Sources parseSource(std::string_view contents, const std::string& fileName,
                                  const std::string& store);

// Reads every data/texts/<STORE>/*.texts below `folder`, in name order.
[[nodiscard]] Sources readSources(const std::filesystem::path& folder);

}  // namespace tolbrix::textc
