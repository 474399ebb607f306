// The privacy choice of an output: how much of protected persons an output may show. The
// levels that can be chosen are language texts ("50,Also persons of whom nothing is known"),
// one range for genealogies without a publication field and one for those with one. The
// dialog's state and keys live apart from its screen.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ui/key.h"

namespace tolbrix::output {

struct PrivacyLevel {
  std::string name;  // may hold hotkey markers
  std::int32_t value = 0;
};

// A level text taken apart: the number expression before the first comma, worked out by
// evaluate (nothing when it does not compile), and the name after it. Nothing for an absent
// text, one that does not compile, or a value of 0 or less.
using NumberOf = std::function<std::optional<std::int64_t>(std::string_view expression)>;
std::optional<PrivacyLevel> parsePrivacyLevel(std::string_view text, const NumberOf& evaluate);

// The level texts of the range in force for the open genealogy.
std::vector<PrivacyLevel> privacyLevels(const NumberOf& evaluate);
std::vector<PrivacyLevel> privacyLevels();

// The name of the first level with that value; "" when none has it.
std::string PrivacyNiveauNaam(std::int32_t level);

enum class PrivacyItem { Level, AgeLimit, Text, Confirm };

// What a key asks of the dialog.
enum class PrivacyStep { Stay, Confirm, Leave, EditLevel, EditAgeLimit, EditText };

class PrivacyDialog {
 public:
  PrivacyDialog(std::vector<PrivacyLevel> levels, std::int32_t limit);

  const std::vector<PrivacyItem>& items() const { return items_; }
  PrivacyItem cursor() const { return items_[cursor_]; }
  // The index of the current level in levels(); nothing when none is current.
  std::optional<std::size_t> current() const { return current_; }
  const std::vector<PrivacyLevel>& levels() const { return levels_; }
  std::string currentName() const;

  // hotkeys holds each item's hotkey letter, in the order of items().
  PrivacyStep press(const base::Key& key, const std::vector<char>& hotkeys);
  // A level picked from the list: it becomes the limit, and the items follow it.
  void choose(std::size_t level);

 private:
  void rebuild(std::int32_t limit);
  PrivacyStep act();
  std::vector<PrivacyLevel> levels_;
  std::optional<std::size_t> current_;
  std::vector<PrivacyItem> items_;
  std::size_t cursor_ = 0;
};

// The items present at a limit.
std::vector<PrivacyItem> privacyItems(std::int32_t limit);
// The current level at a limit: the last with that value, else the first of 100.
std::optional<std::size_t> currentPrivacyLevel(const std::vector<PrivacyLevel>& levels, std::int32_t limit);

// The dialog: true when confirmed, false after Esc (changes made before it stay).
bool PrivacyKeuze();

// The privacy step of every job whose file leaves the program: two lines of help at the top of
// the work area, then the dialog, opened on the level set for output. Afterwards the limit in
// force is that level, as chosen; the caller keeps its own limit with a ScopedPrivacyLimit.
// False after Esc.
bool askOutputPrivacy(std::string_view help1, std::string_view help2);
// The same with the help of a job that leaves protected persons out.
bool askOutputPrivacy();

// Tells, once such a file is written, the level it was written with and how many persons and
// marriages that level protected; waits for a key.
void tellPrivacyApplied(std::int32_t persons, std::int32_t marriages);

}  // namespace tolbrix::output
