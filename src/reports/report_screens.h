// The small screens that the ancestor and descendant reports share: the work area, the menu of
// a setting's values, the frame in which a number is typed, and the start person's name line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tolbrix::reports {

std::string text(int number);
std::string withoutMarkers(std::string label);
std::string trimmedText(std::string s);
void clearWorkArea();
void beepIfEnabled();

// A menu of numbered choices from consecutive texts; the chosen number, or nothing after Esc.
std::optional<std::int32_t> chooseFrom(int title, int first, int last, std::int32_t current);

// A number typed in a frame below the prompt lines; nothing after Esc.
std::optional<std::string> typeNumber(const std::vector<int>& prompts, std::string start, int digits);

// The start person's given name, surname and record number, read in the given display form.
std::string personNameLine(std::int32_t person);

// A dialog's lines laid out as "label : value", the values under one another, with a closing line.
struct LabelledLine {
  std::string label;
  std::string value;
};
std::vector<std::string> laidOut(const std::vector<LabelledLine>& lines, const std::string& closing);

}  // namespace tolbrix::reports
