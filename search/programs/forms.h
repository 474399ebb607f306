// The five windows of the search tool: the main form, the results, the configuration, the help
// text and a cell's whole text. Their logic lies in the form models; these only show it.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <memory>
#include <string>
#include <vector>

#include "platform/registry/registry.h"
#include "search/forms/main_model.h"
#include "search/forms/result_model.h"
#include "search/settings/common.h"

namespace tolbrix::search {

class HitTable;

// What every form needs: the settings, the registry and the settings file.
struct Tool {
  CommonSettings common;
  platform::Registry& registry;
  std::string settingsFile;
  std::vector<std::string> arguments;
};

// Keeps a window's size and place in the registry under its value name.
class RememberedWindow : public QDialog {
 public:
  RememberedWindow(Tool& tool, const char* valueName, QWidget* parent);
  ~RememberedWindow() override;

 protected:
  Tool& tool_;

 private:
  const char* valueName_;
};

class InfoForm : public RememberedWindow {
 public:
  InfoForm(Tool& tool, QWidget* parent);
  void showCell(const QString& caption, const QString& text);

 private:
  QPlainTextEdit* memo_;
};

class HelpForm : public RememberedWindow {
 public:
  HelpForm(Tool& tool, QWidget* parent);
};

class ConfigForm : public RememberedWindow {
 public:
  ConfigForm(Tool& tool, MainFormModel& model, QWidget* parent);
  int exec() override;     // the cells are filled again each time the form opens
  void reject() override;  // Esc keeps the edits as Ok does

 private:
  void fill();
  void save();

  MainFormModel& model_;
  QTableWidget* grid_;
  bool widthsStored_ = false;  // the user's widths from an earlier session
};

class ResultForm : public RememberedWindow {
 public:
  ResultForm(Tool& tool, MainFormModel& model, QWidget* parent);
  ~ResultForm() override;
  // Counts the hits of every ticked file; the form is then shown for the user to pick one.
  void search(const QString& searchText);

 private:
  void showFile();
  void updateButtons();
  void keepColumnWidths();
  void fitColumn(int column);
  int gridWidth() const;
  void cellDetail(const QModelIndex& index);
  void print();
  void openHit();
  const SearchFileEntry* shownFile() const;
  HitPlace hitPlace() const;

  MainFormModel& model_;
  QString searchText_;
  Count count_;
  QLabel *searched_, *total_;
  QPushButton *print_, *open_;
  QListWidget* files_;
  QTableView* grid_;
  std::unique_ptr<HitTable> table_;
  std::vector<int> measured_;
  InfoForm* info_;
};

class MainForm : public RememberedWindow {
 public:
  explicit MainForm(Tool& tool);

 private:
  void connectControls(QPushButton& end, QPushButton& help);
  void fillList();
  void updateSearchButton();
  void updateListButtons();

  MainFormModel model_;
  QLineEdit* text_;
  QPushButton *search_, *all_, *none_, *config_;
  QListWidget* list_;
  QLabel* noFiles_;
  ResultForm* result_;
  ConfigForm* configuration_;
  HelpForm* help_;
};

}  // namespace tolbrix::search
