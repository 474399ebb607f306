// A genealogy made from the shipped standard definition on a drive of its own, and the three
// passes of an import run over a GEDCOM text into it, with the messages they logged.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gedcom/import/header_pass.h"
#include "gedcom/import/import_observer.h"
#include "gedcom/import/path_survey.h"
#include "gedcom/import/record_load.h"
#include "gedcom/import/tag_table.h"
#include "support/temp_folder.h"

namespace tolbrix::gedcom {

class LoggingObserver : public ImportObserver {
 public:
  void progress(std::size_t, std::size_t, std::int32_t) override {}
  void log(const std::string& line) override { lines.push_back(line); }
  void beep() override {}
  bool stopRequested() override { return false; }
  bool logged(std::string_view part) const;

  std::vector<std::string> lines;
};

struct Imported {
  HeaderPassResult header;
  LoadResult load;
  std::vector<std::string> log;
};

class ImportTest : public ::testing::Test {
 public:
  static std::string field(int table, std::int32_t record, int field);
  static std::string memo(int table, std::int32_t record, int field);
  static std::string personName(std::int32_t record);

 protected:
  // With `edits`, pairs of a line of the standard definition and the line that replaces it.
  explicit ImportTest(const std::vector<std::pair<std::string, std::string>>& edits = {});
  ~ImportTest() override;

  // The definition's paths, with `adjust` applied before the load, as a linking would.
  Imported import(const std::string& gedcom, std::uint16_t options = 27,
                  const std::function<void(DefinitionPaths&)>& adjust = {});

  testing::TempFolder folder;
};

}  // namespace tolbrix::gedcom
