// What the texts become: the stored text files of every language, the headers of named
// numbers, and the checks that need all texts at once because the loader puts several files
// into one store and the first text loaded with a number wins.
#pragma once

#include <string>
#include <vector>

#include "sources.h"

namespace tolbrix::textc {

inline constexpr std::size_t kLargestStore = 32767;

struct OutputFile {
  std::string path;  // relative to its folder: "NL/TQRUN.TXT", "GB.LNG", "texts/tq_main.h"
  std::string bytes;
};

// A number used twice where the loader would see both, and a name used twice anywhere.
[[nodiscard]] std::vector<Problem> checkNumbersAndNames(const std::vector<Text>& texts);

// Two items of one menu with the same hotkey in one language; in a menu named options-...,
// also an item whose hotkey is the first letter of the answers kYes or kNo, or the hotkey of
// kConfirmOptions, which the option dialog reads first.
[[nodiscard]] std::vector<Problem> checkMenuHotkeys(const std::vector<Text>& texts);

// Texts that the loader puts into one store together and that pass its 32,767 bytes.
[[nodiscard]] std::vector<Problem> checkStoreSizes(const std::vector<Text>& texts);

// Every store in every language, as the installation's TOLBRIX folder holds them.
[[nodiscard]] std::vector<OutputFile> storedFiles(const std::vector<Text>& texts);

// One header of named numbers per store.
[[nodiscard]] std::vector<OutputFile> numberHeaders(const std::vector<Text>& texts);

// All checks, in the order in which a writer of texts would want to read them.
[[nodiscard]] std::vector<Problem> checkAll(const Sources& sources);

}  // namespace tolbrix::textc
