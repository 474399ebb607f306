// A changed catalogue that cannot be written says so, instead of dropping the change quietly.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/io/folders.h"
#include "engine/catalogue/catalogue.h"
#include "engine/engine_screen.h"
#include "platform/files/drive_path.h"
#include "support/temp_folder.h"

namespace tolbrix::pickers {
namespace {

class RecordingScreen final : public engine::EngineScreen {
 public:
  void progressStart(std::string_view, std::string_view) override {}
  void progressStep(std::int64_t, std::int64_t) override {}
  void progressEnd() override {}
  void fileProblem(std::string_view, std::string_view file) override { files += std::string(file) + ";"; }
  std::string files;
};

TEST(CatalogueNotSaved, AnAppendToAReadOnlyCatalogueIsReported) {
  testing::TempFolder folder;
  const std::string original = "48\r\nOrders\r\nOrder\r\nFile\r\nDescription\r\n\r\n\r\nA,First\r\n";
  const auto path = folder.write("TQ-SOR-1.CAT", original);
  std::filesystem::permissions(path, std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  platform::Drives::instance().set(platform::Drive{'T', folder.path(), false, 0, 0});
  base::RUNPATH = base::CATPATH = "T:\\";
  RecordingScreen screen;
  engine::setEngineScreen(&screen);

  engine::CatalogueChoice entry{"B", "Second"};
  EXPECT_EQ(engine::CatalogusKeuze("TQ-SOR-1.CAT", entry, engine::kCallAppend | engine::kCallSetDescription),
            engine::CatalogueOutcome::NotSaved);
  EXPECT_EQ(screen.files, "T:\\TQ-SOR-1.CAT;");
  EXPECT_EQ(folder.read("TQ-SOR-1.CAT"), original);

  engine::setEngineScreen(nullptr);
  std::filesystem::permissions(path, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
  platform::Drives::instance().reload();
}

}  // namespace
}  // namespace tolbrix::pickers
