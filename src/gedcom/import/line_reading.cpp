#include "gedcom/import/line_reading.h"

#include <algorithm>
#include <string_view>

#include "base/io/sysinfo.h"

namespace tolbrix::gedcom {
namespace {
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

void take(std::size_t position, std::string_view text, ReadLine& read) {
  read.position = position;
  read.hadByteOrderMark = text.starts_with(kByteOrderMark);
  if (read.hadByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  read.text.assign(text);
}

void takeQuietly(InputLines& input, ReadLine& read) {
  const std::size_t position = input.position();
  take(position, input.nextView(), read);
}

bool echoed() {
  return base::debugFlag(base::kDebugExchange);
}

}  // namespace

void takeLine(InputLines& input, ImportObserver& observer, ReadLine& read) {
  takeQuietly(input, read);
  if (echoed()) observer.log(read.text);
}

bool takeLineUnlessBelowLevelZero(InputLines& input, ImportObserver& observer, ReadLine& read) {
  const std::size_t position = input.position();
  const std::string_view text = input.nextView();
  // A line that the log must show, or one that starts the file's characters, is taken whole.
  if (!echoed() && !text.starts_with(kByteOrderMark) && splitsBelowLevelZero(text)) return false;
  take(position, text, read);
  if (echoed()) observer.log(read.text);
  return true;
}

void splitLine(ReadLine& read, const SourceProgram& source, RefnRule refn) {
  GEDCOMregelSplits(read.text, read.line);
  if (refn == RefnRule::Apply) applyRefnRule(source, read.line);
}

void readLine(InputLines& input, const SourceProgram& source, ImportObserver& observer, ReadLine& read,
              RefnRule refn) {
  takeLine(input, observer, read);
  splitLine(read, source, refn);
}

void lookAtLine(InputLines& input, const SourceProgram& source, ImportObserver& observer,
                LookedLine& looked) {
  looked.position = input.position();
  std::string_view text = input.nextView();
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  if (echoed()) observer.log(std::string(text));
  if (text.find('\t') != std::string_view::npos) {
    looked.untabbed.assign(text);
    std::replace(looked.untabbed.begin(), looked.untabbed.end(), '\t', ' ');
    text = looked.untabbed;
  }
  looked.parts = splitParts(text);
  looked.tag = looked.parts.tag;
  // Most tags stand in upper case already and are not changed by the REFN rule.
  const bool lowerCase =
      std::any_of(looked.tag.begin(), looked.tag.end(), [](char c) { return c >= 'a' && c <= 'z'; });
  if (lowerCase || (looked.parts.level == 1 && looked.tag == "REFN")) {
    upperTagInto(looked.parts.tag, looked.tagBuffer);
    applyRefnRule(source, looked.parts.level, looked.tagBuffer);
    looked.tag = looked.tagBuffer;
  }
}

void readLineQuietly(InputLines& input, const SourceProgram& source, ReadLine& read) {
  takeQuietly(input, read);
  splitLine(read, source, RefnRule::Apply);
}

}  // namespace tolbrix::gedcom
