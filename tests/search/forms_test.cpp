// The search tool's windows, driven off screen: what a user sees after each step.
#include "search/programs/forms.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <cstdlib>
#include <filesystem>

#include "platform/files/drive_path.h"
#include "search/offscreen_application.h"
#include "support/temp_folder.h"

namespace tolbrix::search {
namespace {

namespace fs = std::filesystem;

// An installation with two genealogies' search files and a catalogue that names one of them.
class SearchForms : public ::testing::Test {
 protected:
  SearchForms() : previous_(fs::current_path()) {
    platform::Drives::instance().set(platform::Drive{'C', folder.path(), false, 0, 0});
    fs::current_path(folder.path());
    for (const char* sub : {"TQZOEK", "GB/DATA", "TEXT"}) fs::create_directories(folder.path() / sub);
    folder.write("GB/TOLBRIX.CAT", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\nDATA\\SMITH,Smith family\r\n");
    folder.write("GB/DATA/SMITH.DAT", "");
    folder.write("TQZOEK/SMITH.PZ1",
                 "#TOLBRIX# Number,Surname,Given names\r\n1,\"Smith\",\"Jan\"\r\n2,\"Smith\",\"Janet\"\r\n"
                 "3,\"Jansen\",\"Piet\"\r\n");
    folder.write("TQZOEK/OTHER.PZ1", "#TOLBRIX# Number,Surname\r\n7,\"Jan\"\r\n");
    offscreenApplication();
    tool.common = CommonInit(std::vector<std::string>{"/LANGUAGE=GB"}, registry);
  }
  ~SearchForms() override {
    fs::current_path(previous_);
    platform::Drives::instance().reload();
  }

  template <typename T>
  T* child(QWidget& form, const char* name) {
    T* found = form.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }

  testing::TempFolder folder;
  platform::Registry registry{folder.path() / "registry.ini"};
  Tool tool{{}, registry, "C:\\TQZOEK.INI", {}};  // the settings once the folder is the current one

 private:
  fs::path previous_;
};

TEST_F(SearchForms, ASearchListsTheFilesWithHitsAndShowsOneInTheGrid) {
  MainForm main(tool);
  auto* list = child<QListWidget>(main, "chklstBestanden");
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(0)->text(), "OTHER (1)");
  EXPECT_EQ(list->item(1)->text(), "Smith family (1)");
  auto* search = child<QPushButton>(main, "cmdZoeken");
  EXPECT_FALSE(search->isEnabled());
  child<QLineEdit>(main, "txtzoek")->setText("  ");
  EXPECT_FALSE(search->isEnabled());
  child<QLineEdit>(main, "txtzoek")->setText("\"jan\"");
  EXPECT_TRUE(search->isEnabled());

  auto* result = child<ResultForm>(main, "frmResult");
  result->search("\"jan\"");
  auto* files = child<QListWidget>(*result, "lstBestanden");
  ASSERT_EQ(files->count(), 2);
  EXPECT_EQ(child<QLabel>(*result, "lblAantal")->text(), "2");
  EXPECT_FALSE(child<QPushButton>(*result, "cmdAfdrukken")->isEnabled());
  files->setCurrentRow(1);
  auto* grid = child<QTableView>(*result, "StringGrid1");
  ASSERT_NE(grid->model(), nullptr);
  EXPECT_EQ(grid->model()->rowCount(), 1);
  EXPECT_EQ(grid->model()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "Given names");
  EXPECT_EQ(grid->model()->data(grid->model()->index(0, 2), Qt::DisplayRole).toString(), "Jan");
  EXPECT_TRUE(child<QPushButton>(*result, "cmdAfdrukken")->isEnabled());
  EXPECT_FALSE(child<QPushButton>(*result, "cmdTOLBRX")->isEnabled());  // no launcher in the folder
  folder.write("TQWINPRN.EXE", "");
  files->setCurrentRow(0);
  files->setCurrentRow(1);
  EXPECT_TRUE(child<QPushButton>(*result, "cmdTOLBRX")->isEnabled());
}

TEST_F(SearchForms, NoGridIsShownBeforeAFileIsPicked) {
  MainForm main(tool);
  auto* result = child<ResultForm>(main, "frmResult");
  result->search("\"jan\"");
  auto* files = child<QListWidget>(*result, "lstBestanden");
  ASSERT_EQ(files->count(), 2);
  // The list gets the focus when the form opens, as a user's form does.
  QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
  QApplication::sendEvent(files, &focus);
  EXPECT_EQ(child<QTableView>(*result, "StringGrid1")->model(), nullptr);
  EXPECT_FALSE(child<QPushButton>(*result, "cmdAfdrukken")->isEnabled());
  files->setCurrentRow(0);
  EXPECT_NE(child<QTableView>(*result, "StringGrid1")->model(), nullptr);
  EXPECT_TRUE(child<QPushButton>(*result, "cmdAfdrukken")->isEnabled());
}

TEST_F(SearchForms, TicksAreRememberedAndNoTickNoSearch) {
  {
    MainForm main(tool);
    auto* list = child<QListWidget>(main, "chklstBestanden");
    list->item(0)->setCheckState(Qt::Unchecked);
    child<QLineEdit>(main, "txtzoek")->setText("jan");
    EXPECT_TRUE(child<QPushButton>(main, "cmdZoeken")->isEnabled());
    child<QPushButton>(main, "cmdGeen")->click();
    EXPECT_FALSE(child<QPushButton>(main, "cmdZoeken")->isEnabled());
    list->item(1)->setCheckState(Qt::Checked);
  }
  MainForm again(tool);
  auto* list = child<QListWidget>(again, "chklstBestanden");
  EXPECT_EQ(list->item(0)->checkState(), Qt::Unchecked);
  EXPECT_EQ(list->item(1)->checkState(), Qt::Checked);
  EXPECT_EQ(RegLezen(registry, "OTHER.PZ1", "EnableSearch"), "0");
}

TEST_F(SearchForms, TheGridPrintsToAPdfWithoutAPrinter) {
  ::setenv("CUPS_SERVER", "/nonexistent", 1);
  MainForm main(tool);
  auto* result = child<ResultForm>(main, "frmResult");
  result->search("smith");
  child<QListWidget>(*result, "lstBestanden")->setCurrentRow(0);
  child<QPushButton>(*result, "cmdAfdrukken")->click();
  const fs::path pdf = folder.path() / "TEXT" / "PRINT001.PDF";
  ASSERT_TRUE(fs::exists(pdf));
  const std::string line = "pdftotext '" + pdf.string() + "' '" + (folder.path() / "grid.txt").string() + "'";
  ASSERT_EQ(std::system(line.c_str()), 0);
  const std::string printed = folder.read("grid.txt");
  EXPECT_NE(printed.find("Given names"), std::string::npos);
  EXPECT_NE(printed.find("Janet"), std::string::npos);
}

TEST_F(SearchForms, TheConfigurationNamesTheGenealogyAndTheMainListFollows) {
  MainForm main(tool);
  auto* config = child<ConfigForm>(main, "frmConfig");
  QTimer::singleShot(0, config, [&] {
    auto* grid = child<QTableWidget>(*config, "StringGrid2");
    EXPECT_FALSE(grid->item(0, 0)->flags() & Qt::ItemIsEditable);
    grid->item(0, 2)->setText("Others");
    config->reject();  // Esc keeps the edits
  });
  child<QPushButton>(main, "cmdConfig")->click();
  EXPECT_EQ(child<QListWidget>(main, "chklstBestanden")->item(0)->text(), "Others");
}

// The texts a form shows: its title, its labels and its buttons, each once.
QStringList textsOf(const QWidget& form) {
  QStringList texts{form.windowTitle()};
  for (const QLabel* label : form.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) texts << label->text();
  for (const QGroupBox* group : form.findChildren<QGroupBox*>())
    for (const QLabel* label : group->findChildren<QLabel*>()) texts << label->text();
  for (const QPushButton* button : form.findChildren<QPushButton*>()) texts << button->text();
  return texts;
}

TEST_F(SearchForms, EveryWindowSpeaksTheLanguageOfTheTool) {
  const struct {
    const char* language;
    std::vector<QString> main, result, configuration;
  } cases[] = {
      {"GB",
       {"Search for:", "Search in:", "Search", "End", "All", "No", "Config"},
       {"TQZOEK results", "Searched for:", "Records found:", "Print", "Close"},
       {"TQZOEK configuration", "Cancel", "Search file", "TOLBRIX file", "Description"}},
      {"NL",
       {"Zoeken naar:", "Zoeken in:", "Zoeken", "Afsluiten", "Alle", "Geen", "Config"},
       {"TQZOEK resultaten", "Gezocht naar:", "Aantal gevonden:", "Afdrukken", "Sluiten"},
       {"TQZOEK configuratie", "Annuleren", "ASCII bestand", "TOLBRIX bestand", "Omschrijving"}},
      {"D",
       {"Suchen nach:", "Suchen in:", "Suchen", "Beenden", "Alle", "Kein", "Konfig"},
       {"TQZOEK Resultate", "Gesucht nach:", "Anzahl gefunden:", "Drucken", "Beenden"},
       {"TQZOEK Konfiguration", "Abbrechen", "Suchdatei", "TOLBRIX-Datei", "Beschreibung"}},
      {"F",
       {"Rechercher :", "Chercher dans :", "Rechercher", "Quitter", "Tous", "Aucun", "Config"},
       {"TQZOEK r\u00e9sultats", "Recherch\u00e9 :", "Fiches trouv\u00e9es :", "Imprimer", "Fermer"},
       {"TQZOEK configuration", "Annuler", "Fichier de recherche", "Fichier TOLBRIX", "Description"}},
  };
  for (const auto& c : cases) {
    tool.common = CommonInit(std::vector<std::string>{std::string("/LANGUAGE=") + c.language}, registry);
    MainForm main(tool);
    const QStringList shown = textsOf(main);
    for (const QString& expected : c.main)
      EXPECT_TRUE(shown.contains(expected)) << c.language << " " << expected.toStdString();
    const QStringList result = textsOf(*child<ResultForm>(main, "frmResult"));
    for (const QString& expected : c.result)
      EXPECT_TRUE(result.contains(expected)) << c.language << " " << expected.toStdString();
    auto* config = child<ConfigForm>(main, "frmConfig");
    auto* grid = child<QTableWidget>(*config, "StringGrid2");
    QTimer::singleShot(0, config, [config] { config->done(QDialog::Rejected); });
    config->exec();  // filled as the user opens it
    QStringList configuration = textsOf(*config);
    for (int column = 0; column < grid->columnCount(); ++column) {
      configuration << grid->horizontalHeaderItem(column)->text();
      // Each header fits its column.
      EXPECT_GE(grid->columnWidth(column), grid->horizontalHeader()->sectionSizeHint(column)) << c.language;
    }
    for (const QString& expected : c.configuration)
      EXPECT_TRUE(configuration.contains(expected)) << c.language << " " << expected.toStdString();
  }
}

TEST_F(SearchForms, NoHeaderOfTheHitsIsCut) {
  MainForm main(tool);
  auto* result = child<ResultForm>(main, "frmResult");
  result->resize(900, 500);
  result->show();
  result->search("smith");
  child<QListWidget>(*result, "lstBestanden")->setCurrentRow(0);
  auto* grid = child<QTableView>(*result, "StringGrid1");
  ASSERT_NE(grid->model(), nullptr);
  EXPECT_GT(grid->width(), 600);
  for (int column = 0; column < grid->model()->columnCount(); ++column) {
    EXPECT_GE(grid->columnWidth(column), grid->horizontalHeader()->sectionSizeHint(column))
        << grid->model()->headerData(column, Qt::Horizontal).toString().toStdString();
  }
}

TEST_F(SearchForms, WithoutSearchFilesTheListSaysWhereTheyAreMade) {
  fs::remove_all(folder.path() / "TQZOEK");
  for (const auto& [language, words] :
       {std::pair{"GB", "Utilities, Backup and restore, Files for the search tool"},
        std::pair{"F", "Utilitaires, Sauvegarde et restauration"}}) {
    tool.common = CommonInit(std::vector<std::string>{std::string("/LANGUAGE=") + language}, registry);
    MainForm main(tool);
    main.show();
    auto* hint = child<QLabel>(main, "lblGeenBestanden");
    EXPECT_TRUE(hint->isVisible()) << language;
    EXPECT_TRUE(hint->text().contains(words)) << hint->text().toStdString();
    EXPECT_FALSE(child<QListWidget>(main, "chklstBestanden")->isVisible());
  }
}

// A genealogy of the English folder opens from the tool in Dutch as well.
TEST_F(SearchForms, TheHitOfAnotherLanguagesGenealogyCanBeOpened) {
  fs::create_directories(folder.path() / "NL");
  folder.write("TQWINPRN.EXE", "");
  tool.common = CommonInit(std::vector<std::string>{"/LANGUAGE=NL"}, registry);
  MainForm main(tool);
  auto* result = child<ResultForm>(main, "frmResult");
  result->search("smith");
  auto* files = child<QListWidget>(*result, "lstBestanden");
  ASSERT_EQ(files->count(), 1);
  EXPECT_EQ(files->item(0)->text(), "2\tSmith family (1)");
  files->setCurrentRow(0);
  EXPECT_TRUE(child<QPushButton>(*result, "cmdTOLBRX")->isEnabled());
}

}  // namespace
}  // namespace tolbrix::search
