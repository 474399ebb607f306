// Two genealogies of one name, one in the English and one in the Dutch folder, whose search files
// the main program made in either order: the search tool, in either language, starts the main
// program on the genealogy and the person that the hit came from.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "backup/search_export.h"
#include "base/io/folders.h"
#include "base/ui/terminal.h"
#include "platform/files/drive_path.h"
#include "search/offscreen_application.h"
#include "search/programs/forms.h"
#include "support/temp_folder.h"

namespace tolbrix::search {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTerminalName = "tolbrix-test-terminal";

// The example family in GB\DATA and NL\DATA below drive C:, the current folder, each language's
// catalogue listing it; a launcher in the folder, and a terminal emulator that writes down the
// command it is handed.
class NamesakeHits : public ::testing::Test {
 protected:
  NamesakeHits() {
    const fs::path shipped = testing::buildFolder() / "share/tolbrix/TOLBRIX/GB/DATA";
    for (const auto& [language, description] : {std::pair{"GB", "Example"}, std::pair{"NL", "Voorbeeld"}}) {
      const fs::path data = folder.path() / language / "DATA";
      fs::create_directories(data);
      for (const auto& entry : fs::directory_iterator(shipped))
        fs::copy_file(entry.path(), data / entry.path().filename());
      folder.write(std::string(language) + "/TOLBRIX.CAT",
                   std::string("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\nDATA\\EXAMPLE,") + description + "\r\n");
    }
    folder.write("TQWINPRN.EXE", "");
    fs::create_directories(folder.path() / "bin");
    const fs::path terminal = folder.path() / "bin" / kTerminalName;
    folder.write("bin/" + std::string(kTerminalName),
                 "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + started().string() + ".part'\nmv '" +
                     started().string() + ".part' '" + started().string() + "'\n");
    fs::permissions(terminal, fs::perms::owner_all);
    ::setenv("TERMINAL", kTerminalName, 1);
    ::setenv("PATH", (terminal.parent_path().string() + ":" + path_).c_str(), 1);
    platform::Drives::instance().set(platform::Drive{'C', folder.path(), false, 0, 0});
    fs::current_path(folder.path());
    base::TEMPPATH = "C:\\";
    base::setTerminal(&screen_);
    offscreenApplication();
  }
  ~NamesakeHits() override {
    ::unsetenv("TERMINAL");
    ::setenv("PATH", path_.c_str(), 1);
    base::setTerminal(nullptr);
    fs::current_path(before_);
    platform::Drives::instance().reload();
  }

  fs::path started() const { return folder.path() / "started.txt"; }

  // The words that opening the hit on Luise Weiß in the file listed as `listed` hands the
  // terminal emulator, with the tool speaking `language`.
  std::string openLuise(const std::string& language, const QString& listed) {
    fs::remove(started());
    platform::Registry registry{folder.path() / "registry.ini"};
    Tool tool{CommonInit(std::vector<std::string>{"/LANGUAGE=" + language}, registry),
              registry,
              "C:\\TQZOEK.INI",
              {}};
    MainForm main(tool);
    auto* result = main.findChild<ResultForm*>("frmResult");
    result->search("Luise");
    auto* files = result->findChild<QListWidget*>("lstBestanden");
    int row = -1;
    for (int i = 0; i < files->count(); ++i)
      if (files->item(i)->text().endsWith("\t" + listed)) row = i;
    if (row < 0) return "no file listed as " + listed.toStdString();
    files->setCurrentRow(row);
    auto* grid = result->findChild<QTableView*>("StringGrid1");
    for (int hit = 0; hit < grid->model()->rowCount(); ++hit) {
      if (grid->model()->data(grid->model()->index(hit, 0)).toString() == "12")
        grid->setCurrentIndex(grid->model()->index(hit, 0));
    }
    auto* open = result->findChild<QPushButton*>("cmdTOLBRX");
    if (!open->isEnabled()) return "the hit cannot be opened";
    open->click();
    for (int wait = 0; wait < 100 && !fs::exists(started()); ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const std::string words = folder.read("started.txt");
    const std::string launcher = "-e\n" + (folder.path() / "TQWINPRN.EXE").string() + "\n";
    return words.starts_with(launcher) ? words.substr(launcher.size()) : words;
  }

  testing::TempFolder folder;

 private:
  const fs::path before_ = fs::current_path();
  const std::string path_ = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "/usr/bin:/bin";
  base::MemoryTerminal screen_;
};

TEST_F(NamesakeHits, EachHitOpensItsOwnGenealogyWhateverTheOrderAndTheToolsLanguage) {
  const std::vector<std::pair<std::string, std::string>> orders[] = {
      {{"GB", "Example"}, {"NL", "Voorbeeld"}},
      {{"NL", "Voorbeeld"}, {"GB", "Example"}},
  };
  for (const auto& order : orders) {
    fs::remove_all(folder.path() / "TQZOEK");
    fs::remove(folder.path() / "TQZOEK.INI");
    for (const auto& [language, description] : order)
      ASSERT_EQ(backup::ZoekExport("C:\\" + language + "\\DATA\\EXAMPLE", description).files, 2);
    for (const char* tool : {"NL", "GB"}) {
      for (const auto& [language, description] : order) {
        EXPECT_EQ(openLuise(tool, QString::fromStdString(description + " (1)")),
                  "/FILE:DATA\\EXAMPLE\n/REC:12,1\n/PATH=" + language + "\n")
            << "made first: " << order.front().first << ", tool in " << tool << ", file of " << language;
      }
    }
  }
}

}  // namespace
}  // namespace tolbrix::search
