#include "gedcom/import/line_reading.h"

#include <string_view>

#include "base/io/sysinfo.h"

namespace tolbrix::gedcom {
namespace {
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

ReadLine takeLine(InputLines& input) {
  ReadLine read;
  read.position = input.position();
  read.text = input.next();
  if (read.text.starts_with(kByteOrderMark)) {
    read.text.erase(0, kByteOrderMark.size());
    read.hadByteOrderMark = true;
  }
  return read;
}

void split(ReadLine& read, const SourceProgram& source, RefnRule refn) {
  read.line = GEDCOMregelSplits(read.text);
  if (refn == RefnRule::Apply) applyRefnRule(source, read.line);
}

}  // namespace

ReadLine readLine(InputLines& input, const SourceProgram& source, ImportObserver& observer, RefnRule refn) {
  ReadLine read = takeLine(input);
  if (base::debugFlag(base::kDebugExchange)) observer.log(read.text);
  split(read, source, refn);
  return read;
}

ReadLine readLineQuietly(InputLines& input, const SourceProgram& source) {
  ReadLine read = takeLine(input);
  split(read, source, RefnRule::Apply);
  return read;
}

}  // namespace tolbrix::gedcom
