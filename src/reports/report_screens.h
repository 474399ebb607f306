// The small screens that the ancestor and descendant reports share: the report's screen and its
// work area, the option dialog, the menu of a setting's values, the frame in which a number is
// typed, and the start person's name line.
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
// The same menu for a setting, which keeps its value after Esc.
void chooseInto(std::int32_t& setting, int title, int first, int last);

// A number typed in a frame below the prompt lines; nothing after Esc.
std::optional<std::string> typeNumber(const std::vector<int>& prompts, std::string start, int digits);

// The most generations that a report's dialog takes.
inline constexpr int kMostGenerationsTyped = 60;
// The generation count that the user typed: empty gives all 60; otherwise held to 1..60.
std::int32_t typedGenerations(const std::string& typed);

// The start person's given name, surname and record number, read in the given display form: for
// output under the privacy in force at the moment, so that a heading follows the privacy chosen for
// that output; for the report's own screen in full, as every screen shows the user's genealogy.
enum class NameFor { Output, Screen };
std::string personNameLine(std::int32_t person, NameFor use = NameFor::Output);

// A dialog's lines laid out as "label : value", the values under one another, with a closing line.
struct LabelledLine {
  std::string label;
  std::string value;
};
std::vector<std::string> laidOut(const std::vector<LabelledLine>& lines, const std::string& closing);

// The option dialog's menu of lines and its closing text; the number of the line chosen, which
// is past the lines for the closing one, or nothing after Esc.
std::optional<int> chooseDialogLine(const std::vector<LabelledLine>& lines, int closing, int title,
                                    int current);
template <class Line>
std::optional<int> chooseDialogLine(const std::vector<Line>& lines, int closing, int title, int current) {
  std::vector<LabelledLine> labelled;
  for (const auto& l : lines) labelled.push_back({l.label, l.value});
  return chooseDialogLine(labelled, closing, title, current);
}

// How the person table's open sort index stands to the table.
struct PersonSelection {
  bool narrower = false;  // it lists fewer persons than the table
  bool ordered = false;   // it carries a selection text
};
PersonSelection personSelection();

// The report's screen: the title line, the window of the start person's name and the key line.
void drawReportScreen(const std::string& title, const std::string& nameLine, int keys);

}  // namespace tolbrix::reports
