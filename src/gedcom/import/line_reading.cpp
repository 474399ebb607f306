#include "gedcom/import/line_reading.h"

#include <string_view>

#include "base/io/sysinfo.h"

namespace tolbrix::gedcom {
namespace {
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

void takeQuietly(InputLines& input, ReadLine& read) {
  read.position = input.position();
  input.next(read.text);
  read.hadByteOrderMark = read.text.starts_with(kByteOrderMark);
  if (read.hadByteOrderMark) read.text.erase(0, kByteOrderMark.size());
}

}  // namespace

void takeLine(InputLines& input, ImportObserver& observer, ReadLine& read) {
  takeQuietly(input, read);
  if (base::debugFlag(base::kDebugExchange)) observer.log(read.text);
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

void readLineQuietly(InputLines& input, const SourceProgram& source, ReadLine& read) {
  takeQuietly(input, read);
  splitLine(read, source, RefnRule::Apply);
}

}  // namespace tolbrix::gedcom
