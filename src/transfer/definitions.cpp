#include "transfer/definitions.h"

#include <string_view>

#include "engine/definition/definition_reader.h"
#include "engine/model.h"
#include "platform/files/folder.h"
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

// Written beside itself and renamed, so that a kill or a full disk leaves the old file or the
// whole new one, and a failed write is told.
bool writeReference(const std::string& stem, const std::string& definition) {
  return platform::replaceWhole(stem + ".DEF", std::string(kReferenceMark) + "\r\n" + definition + "\r\n")
      .ok();
}

}  // namespace tolbrix::transfer
