#include "web/fan/person_texts.h"

namespace tolbrix::web::fan {
namespace {

// A date that the user wrote as "!" is known to exist, and is shown by its sign alone.
constexpr std::string_view kKnownDate = "!";

// One event of a life, in the form of its line: the sign and date of the event itself, or of
// the event that stands in for it (a baptism for a birth, a burial for a death).
struct Event {
  std::string text, place;
};

// The field reader right-aligns a date of a year alone ("      1837"); on the chart a date
// follows its sign after one blank.
Event event(const std::string& paddedDate, const std::string& place, const std::string& sign,
            const std::string& paddedOtherDate, const std::string& otherPlace, const std::string& otherSign) {
  const std::string date = trimmed(paddedDate), otherDate = trimmed(paddedOtherDate);
  Event shown{date, place};
  std::string shownSign;
  if (date.empty() && !otherDate.empty()) {
    shown = {otherDate, otherPlace};
    shownSign = otherSign;
  } else if (!(date + place).empty()) {
    shownSign = sign;
  } else {
    shown.place = otherPlace;
    if (!otherPlace.empty()) shownSign = otherSign;
  }
  if (!(shown.text + shown.place).empty())
    shown.text = shown.text == kKnownDate ? shownSign : shownSign + " " + shown.text;
  return shown;
}

}  // namespace

std::string rightTrimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string leftTrimmed(std::string text) {
  return text.erase(0, text.find_first_not_of(' '));
}

std::string trimmed(std::string text) {
  return leftTrimmed(rightTrimmed(std::move(text)));
}

PersonLines personLines(const PersonFacts& facts, const Signs& signs, LineLayout layout) {
  Event birth = event(facts.birthDate, facts.birthPlace, signs.birth, facts.baptismDate, facts.baptismPlace,
                      signs.baptism);
  Event death = event(facts.deathDate, facts.deathPlace, signs.death, facts.burialDate, facts.burialPlace,
                      signs.burial);
  if (!layout.places) birth.place = death.place = "";
  PersonLines lines;
  if (layout.oneLine) {
    lines[2] = layout.givenNamesFirst ? rightTrimmed(facts.givenNames) + " " + rightTrimmed(facts.surname)
                                      : rightTrimmed(facts.surname) + ", " + rightTrimmed(facts.givenNames);
    lines[3] = trimmed(birth.text + " " + birth.place + "    " + death.text + " " + death.place);
    return lines;
  }
  lines[1] = layout.givenNamesFirst ? facts.givenNames : facts.surname;
  lines[2] = layout.givenNamesFirst ? facts.surname : facts.givenNames;
  lines[3] = rightTrimmed(birth.text + " " + birth.place);
  lines[4] = rightTrimmed(death.text + " " + death.place);
  return lines;
}

MarriageTexts marriageTexts(const MarriageFacts& facts, const Signs& signs, bool places) {
  MarriageTexts texts;
  if (facts.civilDate.empty() && !facts.churchDate.empty()) {
    texts = {facts.churchDate, facts.churchPlace, signs.churchMarriage};
  } else {
    texts = {facts.civilDate, facts.civilPlace, signs.civilMarriage};
    if (facts.civilDate.empty()) {
      if (!facts.replacedChurchDate.empty())
        texts = {facts.replacedChurchDate, facts.churchPlace, signs.replacedMarriage};
      else if (texts.place.empty())
        texts.sign.clear();
    }
  }
  texts.date = trimmed(texts.date);
  if (texts.date == kKnownDate) texts.date.clear();
  if (!places) texts.place.clear();
  return texts;
}

}  // namespace tolbrix::web::fan
