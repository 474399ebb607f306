// The record list's working state, shared by its drawing (record_list.cpp) and its commands
// (list_commands.cpp). Callers use RecordKeuzeLijst of records/screens.h.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/ui/key.h"
#include "base/ui/screen.h"
#include "engine/model.h"
#include "records/list/list_definition.h"
#include "records/screens.h"

namespace tolbrix::records {

// The value of BLADOPSCHERM while the list's background is on the screen.
inline constexpr int kListOnScreen = 3;

// What the list keeps from one call to the next (LIJSTVOLGNR, LIJSTPAGINA, BLADMODUS,
// ZOEKVOORWAARDE).
struct ListMemory {
  std::int32_t position = 1;   // the cursor's entry in the current sort index
  std::int32_t pageShown = 0;  // the page on the screen; 0 none, -1 while one is drawn
  bool sheet = false;          // the record sheet is shown instead of the list
  std::string query;           // the condition of the last query by form
};
extern ListMemory LIST_MEMORY;

// The configurable command keys, texts 500 to 518 of the module.
enum class CommandKey : int {
  Choose,
  SortDefinition,
  SelectionMenu,
  Mark,
  ExternalPrograms,
  ExternalPrograms2,
  Father,
  Mother,
  RecordView,
  Sheet,
  DisplayOptions,
  Query,
  SearchFirst,
  SearchNext,
  AllRecords,
  Delete,
  KeySearch,
  MarkMenu,
  Count
};

std::uint8_t attributeOf(int pair, base::Shade shade);

class RecordList {
 public:
  RecordList(std::string_view title, int table, std::int32_t& record, std::int32_t flags);
  void run();

 private:
  enum class Outcome { Stay, Leave };
  enum class PageDrawing { Drawn, Cut, Escaped };
  struct Showing {
    base::Key key;  // the key that ended the record sheet
    bool escaped = false;
  };
  enum class Search { First, Next };

  engine::TabelType& tabel() const;
  std::int32_t living() const;
  std::int32_t marks() const;
  std::int32_t& markCount();
  std::string& markText();
  std::int32_t entryAt(std::int32_t position) const;
  void keepPositionInList();

  void openTable();
  std::string firstSavedOrder() const;
  bool tryLayout(const std::string& name);
  void loadFirstLayout();
  void decodeKeys();
  bool matches(CommandKey command, const base::Key& key) const;

  void fullRedraw();
  void fitToScreen();
  void drawHelpLine(int row, const std::string& items);
  std::string helpItems(const std::string& numbers, bool inSheet) const;
  void drawColumnHeaders();
  void drawClosingLine(int row, std::int32_t lastDrawn, std::int32_t page);
  std::string recordLine() const;
  std::string builtInPersonLine() const;
  std::string builtInRelationLine() const;
  void drawLine(std::int32_t n, std::int32_t page);
  PageDrawing drawPage(std::int32_t page);
  void drawStatusLine(std::int32_t page);
  Showing showCurrent();
  base::Key readKeyOnBar();
  void leave();

  // The commands.
  Outcome dispatch(base::Key key);
  bool locate(std::int32_t record);
  void redrawAll();
  void historyStep(bool back, base::Key& key);
  void selectionMenu(std::int32_t flags);
  void sortDefinition();
  void toggleMark();
  void keySearch();
  void toRelative(int field);
  void recordView();
  void scrollColumns(bool right, bool all);
  void toggleSheet();
  void querySearch(CommandKey command);
  bool askQuery(base::Key& keys);
  void search(Search from);
  void displayOptionsMenu();
  void allRecordsOrClearMarks();
  void rebuildIndexFile();
  void deleteRecord();
  void deleteMarked();
  bool confirmMarkedDeletion();
  void toMarked(int step);
  void recordNumberStep(int step);
  void movePosition(base::Key key);
  Outcome choose();
  Outcome escape();
  void jumpToNumber(const base::Key& digit);
  void externalPrograms(int menu);
  void indexCheck();

  std::string title_;
  int table_;
  std::int32_t& record_;
  std::int32_t flags_;
  int rows_ = 25;
  int pageSize_ = 18;
  ListLayout layout_;
  std::array<base::Key, static_cast<std::size_t>(CommandKey::Count)> commandKeys_;
  std::optional<std::string> condition_;  // the compiled query of this call
  base::SavedScreen listScreen_;          // the list under the record sheet
};

}  // namespace tolbrix::records
