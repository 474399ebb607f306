// What the opening tells the user about a genealogy whose files are not whole, before it changes
// any of them: which file lost how many records, which ended in a record or block cut short,
// which notes are gone. The user opens it as it is or leaves it closed to restore a backup first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/tables/file_survey.h"

namespace tolbrix::main {

// The records of each table whose notes lost their end; empty when the memo file is whole.
struct NotesCut {
  std::vector<std::vector<std::int32_t>> byTable;  // index t - 1

  bool any() const;
};

// The lines that name each fault of the survey, in the user's words.
std::vector<std::string> damageLines(const engine::FileSurvey& survey, const NotesCut& notes);

// Record numbers as a list that fits the width: "3, 17, 25 and 12 more".
std::string recordList(const std::vector<std::int32_t>& records, std::size_t width);

// "{1} holds {2}" with the values in place of {1}, {2}, ...
std::string filledIn(std::string text, const std::vector<std::string>& values);

enum class DamageChoice { OpenAsItIs, LeaveClosed };

// Shows the damage and waits for Enter (open as it is) or Esc (leave it closed).
DamageChoice askAboutDamage(const engine::FileSurvey& survey, const NotesCut& notes, bool readOnly);

// Keeps the parts cut short aside and ends the notes cut short, up to the furthest block that a
// note names, before a writing open; says so and gives false when that failed.
bool partsKeptAside(const engine::FileSurvey& survey, std::int64_t notesReach);

}  // namespace tolbrix::main
