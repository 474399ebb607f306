// A drive T: of its own for each test, which is also the temp and language folder.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "base/io/folders.h"
#include "platform/files/drive_path.h"
#include "support/temp_folder.h"

namespace tolbrix::base {

class DriveT : public ::testing::Test {
 protected:
  DriveT() {
    platform::Drives::instance().set(platform::Drive{'T', folder.path(), false, 0, 0});
    TEMPPATH = RUNPATH = CATPATH = "T:\\";
  }
  ~DriveT() override { platform::Drives::instance().reload(); }

  testing::TempFolder folder;
};

}  // namespace tolbrix::base
