// A package waiting in SUPP at start-up: the main program offers it, hands its process over
// to the installer, and the installer puts the package in place.
#include <gtest/gtest.h>

#include <filesystem>

#include "archiver/lha/writer.h"
#include "support/installed_command.h"
#include "support/journey.h"
#include "support/temp_folder.h"

namespace tolbrix::testing {
namespace {

namespace fs = std::filesystem;

const std::string kDescriptor =
    "[Package]\r\nName=Spring update\r\nVersion=1.2\r\n"
    "[Tolbrix]\r\nVersion=3.0A 3.0B\r\nLanguage=NL GB\r\n"
    "[Module-1]\r\nName=NEW.DOC\r\nType=DOC\r\nAction=ADD\r\nCrc=\r\n";

TEST(UpdateJourney, AWaitingPackageIsOfferedAtStartAndInstalledByTheInstaller) {
  const TempFolder work;
  const fs::path package = work / "PKG.LZH";
  {
    archiver::LhaWriter writer(package);
    ASSERT_TRUE(writer.open().ok());
    ASSERT_TRUE(writer.addBytes("PKG.INI", kDescriptor, 1700000000).ok());
    ASSERT_TRUE(writer.addBytes("NEW.DOC", "new text", 1700000000).ok());
    ASSERT_TRUE(writer.finish().ok());
  }
  const fs::path command = installedCommand();
  const std::string script = "mkdir -p \"$TOLBRIX_HOME/TOLBRIX/SUPP\" && cp '" + package.string() +
                             "' \"$TOLBRIX_HOME/TOLBRIX/SUPP/\" && exec '" + command.string() + "' /PATH=NL";
  Journey journey({"/bin/sh", {"-c", script}, {}, 25, 80});
  ASSERT_TRUE(journey.waitFor("Nu installeren?"));
  journey.press("J");
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Installeer Spring update, versie 1.2?"));
  journey.press("Enter");
  ASSERT_TRUE(journey.waitFor("Er is één pakket geïnstalleerd."));
  journey.press("x");
  ASSERT_TRUE(journey.waitForExit());
  EXPECT_EQ(journey.exitStatus(), 0);
  const fs::path installation = journey.home() / "TOLBRIX";
  EXPECT_TRUE(fs::exists(installation / "NL/NEW.DOC"));
  EXPECT_TRUE(fs::exists(installation / "SUPP/PKG.INI")) << "the package is marked as installed";
  EXPECT_TRUE(fs::exists(installation / "TQIT-1.LOG"));
}

}  // namespace
}  // namespace tolbrix::testing
