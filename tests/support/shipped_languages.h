// The language folders of this build's shipped tree, for tests that read what each language
// ships: drive T: and the current folder are the tree while the object lives, and one language
// at a time has its program texts and standard definition loaded.
#pragma once

#include <filesystem>
#include <string>

#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "engine/definition/definition_reader.h"
#include "platform/files/drive_path.h"
#include "support/temp_folder.h"

namespace tolbrix::testing {

inline constexpr const char* kShippedLanguages[] = {"NL", "GB", "D", "F"};

class ShippedLanguages {
 public:
  ShippedLanguages() : previous_(std::filesystem::current_path()) {
    platform::Drives::instance().set(platform::Drive{'T', shippedTree(), false, 0, 0});
    std::filesystem::current_path(shippedTree());
  }
  ~ShippedLanguages() {
    std::filesystem::current_path(previous_);
    platform::Drives::instance().reload();
    base::SYSINFO.TAAL.clear();
  }
  ShippedLanguages(const ShippedLanguages&) = delete;
  ShippedLanguages& operator=(const ShippedLanguages&) = delete;

  // The language's folder becomes the program's folders; false when its standard definition
  // cannot be read.
  [[nodiscard]] bool open(const std::string& language) const {
    base::RUNPATH = base::CATPATH = base::TEMPPATH = "T:\\" + language + "\\";
    base::SYSINFO.TAAL = language;
    base::ProgTekstenLaden("T:\\" + language + "\\TQRUN.TXT", base::kIntoFirstStore);
    std::string definition = "T:\\" + language + "\\STANDARD.DEF";
    engine::LeesDefinitieFile(definition);
    return !definition.empty();
  }

 private:
  std::filesystem::path previous_;
};

}  // namespace tolbrix::testing
