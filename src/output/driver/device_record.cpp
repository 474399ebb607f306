#include "output/driver/device_record.h"

namespace tolbrix::output {

DeviceRecord SCHERMAPPARAAT;
DeviceRecord PRINTERAPPARAAT;
DeviceRecord SCHIJFAPPARAAT;
DeviceRecord APPARAAT;

namespace {
std::array<CodeString, 4> codeStrings;
}

const Form* DeviceRecord::chosenForm() const {
  return FORMKEUZE >= 1 && FORMKEUZE <= FORMAANTAL ? &FORM[FORMKEUZE - 1] : nullptr;
}

const Font* DeviceRecord::chosenFont() const {
  return FONTKEUZE >= 1 && FONTKEUZE <= FONTAANTAL ? &FONT[FONTKEUZE - 1] : nullptr;
}

const Style* DeviceRecord::style(int n) const {
  return n >= 1 && n <= STIJLAANTAL ? &STIJL[n - 1] : nullptr;
}

CodePosition CodeString::append(std::string_view code) {
  codes_.emplace_back(code);
  return static_cast<CodePosition>(codes_.size());
}

std::string_view CodeString::at(CodePosition position) const {
  if (position < 1 || static_cast<std::size_t>(position) > codes_.size()) return {};
  return codes_[position - 1];
}

CodeString& DRIVERCODES(DeviceKind kind) {
  const auto index = static_cast<std::size_t>(kind) - 1;
  return codeStrings[index < codeStrings.size() ? index : 0];
}

std::string_view DriverCode(CodePosition position) {
  return DRIVERCODES(APPARAAT.SOORT).at(position);
}

}  // namespace tolbrix::output
