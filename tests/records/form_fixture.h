// A small genealogy on the shipped English standard definition, the program's texts, and a
// terminal in memory whose keys a test queues before it opens a screen.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>

#include "base/io/drive_fixture.h"
#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/ui/key.h"
#include "base/ui/terminal.h"
#include "engine/definition/definition_reader.h"
#include "engine/fields/display_state.h"
#include "engine/fields/field_access.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "engine/tables/table_files.h"
#include "platform/files/drive_path.h"
#include "support/temp_folder.h"

namespace tolbrix::records::testing {

inline std::filesystem::path shippedFolder() {
  return tolbrix::testing::buildFolder() / "share/tolbrix/TOLBRIX";
}

inline std::string shipped(const std::string& name) {
  std::ifstream in(shippedFolder() / "GB" / name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class Family : public base::DriveT {
 protected:
  void SetUp() override {
    base::setTerminal(&terminal);
    base::LOCALPATH = base::RUNPATH;
    auto load = [](const std::filesystem::path& file, unsigned flags) {
      base::ProgTekstenLaden(platform::fromUserPath(file.string()), flags);
    };
    load(shippedFolder() / "GB/TQRUN.TXT", base::kIntoFirstStore);
    load(shippedFolder() / "GB.LNG", base::kIntoFirstStore | base::kAppendToStore);
    load(shippedFolder() / "GB/TQ-MAIN.TXT", base::kIntoSecondStore);
    base::JA = "Y";
    base::NEE = "N";
    base::SYSINFO.OPTIES = static_cast<std::int16_t>(base::SYSINFO.OPTIES | base::kOptionBeep);
    engine::WEERGAVEOPTIES = 0;
    folder.write("FAM.DEF", shipped("STANDARD.DEF"));
    std::string definition = "T:\\FAM.DEF";
    engine::LeesDefinitieFile(definition);
    ASSERT_FALSE(definition.empty());
    ASSERT_EQ(engine::TabelOpenen("T:\\FAM", 0, 0), engine::kTablesOpen);
  }
  void TearDown() override {
    engine::TabelSluiten(0);
    engine::CURRENT_GENEALOGY = engine::Genealogy();
    base::SYSINFO.BEPERKTEKAART = 0;
    base::SYSINFO.VENSTERSTATUS = 0;
    base::setTerminal(nullptr);
  }

  static int field(std::string_view name) {
    const int number = engine::VeldNummer(name);
    EXPECT_NE(number, 0) << name;
    return number;
  }

  static void writePerson(std::int32_t record,
                          std::initializer_list<std::pair<std::string_view, std::string>> values) {
    engine::RecordNieuw(engine::kPersons);
    for (const auto& [name, value] : values) {
      const bool memo = engine::fieldsOf(engine::kPersons)[static_cast<std::size_t>(field(name))].VELDTYPE ==
                        engine::kMemoLines;
      ASSERT_TRUE(engine::VeldInhoudPut(engine::kPersons, field(name), value,
                                        memo ? unsigned{engine::kWriteMemoText} : 0u)
                      .ok())
          << name;
    }
    ASSERT_TRUE(engine::RecordSchrijf(engine::kPersons, record));
  }

  static std::string value(std::string_view name, unsigned flags = engine::kUnmasked) {
    std::string text = engine::VeldInhoudGet(engine::kPersons, field(name), flags).text;
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }

  static std::int32_t pointer(std::string_view name) {
    return engine::VeldInhoudGet(engine::kPersons, field(name), engine::kUnmasked).number;
  }

  // Keys as the user presses them: a text of characters, or an extended key.
  void press(std::initializer_list<base::Key> keys) {
    for (const base::Key& key : keys) {
      if (base::isExtended(key))
        terminal.press(base::scanOf(key));
      else
        terminal.type(key);
    }
  }

  base::MemoryTerminal terminal;
};

inline const base::Key kEnter = "\r";
inline const base::Key kEsc = "\x1b";
inline const base::Key kTab = "\t";
inline base::Key ext(std::uint8_t scan) {
  return base::extendedKey(scan);
}

}  // namespace tolbrix::records::testing
