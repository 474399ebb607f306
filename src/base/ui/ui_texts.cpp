#include "base/ui/ui_texts.h"

#include "base/io/texts.h"

namespace tolbrix::base {

namespace {
TextSource& source() {
  static TextSource theSource;
  return theSource;
}
}  // namespace

void setUiTextSource(TextSource newSource) {
  source() = std::move(newSource);
}

std::string uiText(int number) {
  return source() ? source()(number) : ProgTekst(number);
}

}  // namespace tolbrix::base
