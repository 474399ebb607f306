// A drive T: of its own for each test, which is also the language folder and the current
// folder, so that definitions, references and the alias file all lie there.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "engine/definition/definition_reader.h"
#include "engine/model.h"
#include "platform/files/drive_path.h"
#include "support/temp_folder.h"

namespace tolbrix::engine {

class DefinitionTest : public ::testing::Test {
 protected:
  DefinitionTest() : previousFolder_(std::filesystem::current_path()) { useFolder(folder.path()); }
  ~DefinitionTest() override {
    std::filesystem::current_path(previousFolder_);
    platform::Drives::instance().reload();
    base::SYSINFO.TAAL.clear();
  }

  void useFolder(const std::filesystem::path& path) {
    platform::Drives::instance().set(platform::Drive{'T', path, false, 0, 0});
    std::filesystem::current_path(path);
    base::RUNPATH = base::CATPATH = base::TEMPPATH = "T:\\";
  }

  // Reads the definition of that file name on T:; the name that comes back is empty when
  // the definition was refused.
  std::string read(const std::string& file) {
    std::string name = "T:\\" + file;
    LeesDefinitieFile(name);
    return name;
  }
  std::string readText(const std::string& contents) {
    folder.write("TEST.DEF", contents);
    return read("TEST.DEF");
  }

  static const MenuItemType& field(int table, int number) {
    return layoutOf(table).fields.at(static_cast<std::size_t>(number));
  }
  static const std::string& screenLine(int table, int number) {
    return layoutOf(table).screenLines.at(static_cast<std::size_t>(number));
  }

  testing::TempFolder folder;

 private:
  std::filesystem::path previousFolder_;
};

}  // namespace tolbrix::engine
