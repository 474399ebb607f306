#include "transfer/definitions.h"

#include <string_view>

#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "engine/definition/definition_reader.h"
#include "engine/model.h"
#include "transfer/trimming.h"

namespace tolbrix::transfer {
namespace {

constexpr std::string_view kReferenceMark = "\\0";

}  // namespace

bool readDefinition(const std::string& file) {
  std::string name = file;
  engine::LeesDefinitieFile(name);
  return !name.empty();
}

bool usableDefinition() {
  return !rightTrimmed(engine::fieldText(engine::BESTAND.DEFFILE)).empty() &&
         engine::layoutOf(engine::kPersons).screenLineCount > 0 &&
         engine::layoutOf(engine::kPersons).fieldCount > 0;
}

bool writeReference(const std::string& stem, const std::string& definition) {
  const int file = base::OpenenBestand(stem + ".DEF", "O", "W", "RW");
  if (file <= 0) return false;
  const bool written = base::writeLine(file, kReferenceMark) && base::writeLine(file, definition);
  base::SluitenBestand(file);
  return written;
}

}  // namespace tolbrix::transfer
