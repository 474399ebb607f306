// The record view, RecordBeeld: the main person among parents, partners and children, the
// info lines of the record under the focus, and a table of keys that walk the family, step
// through the sort order and the history, and start the record commands. One object is one
// call of the view; list, view and form re-enter one another, so nothing is kept between calls.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/ui/key.h"
#include "records/view/view_navigation.h"
#include "records/view/view_state.h"

namespace tolbrix::records::view {

// The view's flags.
enum ViewFlag : std::int32_t {
  kViewReadOnly = 0x100,
  kViewOnMarriage = 0x400,  // start with the focus on the marriage mark
};

// The command keys of the language texts, decoded once a call.
enum class Command : int {
  Father = 701,
  Mother = 702,
  Children = 703,
  Sheet = 704,
  Edit = 705,
  Partner = 706,
  External = 707,
  ExternalAgain = 708,
  SortSearch = 709,
  Actions = 713,
  Delete = 714,
  Mark = 715,
};

class RecordView {
 public:
  RecordView(RecordNumber person, RecordNumber marriage, std::int32_t flags);
  std::int32_t run();
  RecordNumber person() const { return view_.person; }
  RecordNumber marriage() const { return view_.marriage; }

  // What a key or command leaves the view to do next: go on reading keys, show the family
  // anew with the focus chosen anew or where it stands, or return.
  enum class After { Stay, Reload, ReloadHere, Leave };

 private:
  struct Binding;
  friend struct Binding;

  // The view's loop.
  void drawBackground();
  void loadFamily();
  After keyLoop();
  // The next key; a terminal that shrinks under the view gives screenResized().
  static base::Key readKey();
  void showHint();
  void showFocusedInfo();
  After dispatch(const base::Key& key);
  bool matches(Command command, const base::Key& key) const;
  void beep() const;

  // The steps of the key table.
  After historyStep(const base::Key& key);
  After actions(const base::Key& key);
  After toGrandparents(const base::Key& key);
  After toParent(const base::Key& key);
  After intoChildren(const base::Key& key);
  After toPartner(const base::Key& key);
  After recordCommand(const base::Key& key);
  After enter(const base::Key& key);
  After escape(const base::Key& key);
  After sortSearch(const base::Key& key);
  After arrow(const base::Key& key);
  After sortStep(const base::Key& key);
  After siblings(const base::Key& key);
  After toChosenChild(const base::Key& key);
  After toNumberedChild(const base::Key& key);
  After goToNumber(const base::Key& key);
  After numberStep(const base::Key& key);

  After makeMain(RecordNumber person, RecordNumber childToSelect, RecordNumber hint);
  After toMarriage(RecordNumber marriage);
  After sortStepOver(int table, int direction);
  // Who the view shows when the main person was deleted; 0 when nobody of the family is left.
  RecordNumber nextMainPerson() const;

  // The record commands.
  After actionMenu();
  After recordSheet();
  After externalPrograms(int flags);
  After edit();
  After mark();
  After remove();

  ViewState view_;
  bool readOnly_;
  int historyTable_;
  std::array<std::string, 16> keys_;  // the decoded key texts by command - 700
  std::int32_t result_ = 0;
  std::string shownHint_;
};

}  // namespace tolbrix::records::view
