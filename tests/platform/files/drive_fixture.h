// A drive T: of its own for each test, mapped to a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/files/drive_path.h"
#include "support/temp_folder.h"

namespace tolbrix::platform {

class DriveT : public ::testing::Test {
 protected:
  DriveT() { Drives::instance().set(Drive{'T', folder.path(), false, 0, 0}); }
  ~DriveT() override { Drives::instance().reload(); }

  static std::string dos(const std::string& name) { return "T:\\" + name; }

  testing::TempFolder folder;
};

}  // namespace tolbrix::platform
