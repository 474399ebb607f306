// The record form on the screen: its keys, its drawing, the editing loop that hands each field
// to the editor of its kind, the question whether to save, and the storing of the fields. Only
// record_form.cpp and field_editors.cpp use this header.
#pragma once

#include <cstdint>
#include <string>

#include "base/ui/key.h"
#include "engine/fields/field_access.h"
#include "records/form/form_state.h"
#include "records/form/record_form.h"

namespace tolbrix::records {

// The keys of the form, decoded from their texts.
struct FormKeys {
  base::Key firstQuery, secondQuery;  // query mode only
  base::Key next, previous, leave, functionKeys, hideToggle;
};

// The help line on the screen, so that a field rewrites it only when it changes.
enum class HelpLine { None, General, EmptyPointer, FilledPointer, Memo, MemoLine };

// What a field's editor gives back.
struct FieldEdit {
  std::string text;         // the field's new screen text
  base::Key key;            // the key with which the field was left; "" stays on it
  std::string compareWith;  // what the new text is compared with to see a change
};

class FormScreen {
 public:
  explicit FormScreen(const FormRequest& request);
  ~FormScreen();
  FormScreen(const FormScreen&) = delete;
  FormScreen& operator=(const FormScreen&) = delete;

  FormResult run();

 private:
  enum class Turn { Stay, Leave };

  // record_form.cpp: the frame.
  void start();
  void skipKeptRelatives();
  void clearAndDraw();
  void drawAll();
  void drawRow(int row);
  void redrawField(int number);
  void scrollTo(int row, int lines);
  bool editLoop();
  Turn actOn(const FieldEdit& edit);
  bool askToSave();
  void storeFields();
  void storeMemo(int number);
  void reportFailure(int number, const engine::FieldWritten& written) const;
  void stampChangeDate();
  void noteChange(int number, const std::string& oldText, const std::string& newText);
  void markChanged();
  bool viewOnly() const { return (flags_ & kFormViewOnly) != 0; }
  bool query() const { return state_.query(); }
  std::string helpTitle() const;

  // field_editors.cpp: the field editors.
  FieldEdit editField(int number, const std::string& oldText);
  FieldEdit editPointer(int number, const std::string& oldText);
  FieldEdit editDate(int number, const std::string& oldText);
  FieldEdit editMemo(int number, const std::string& oldText);
  FieldEdit editMemoLine(int number, const std::string& oldText);
  FieldEdit editLine(int number, const std::string& oldText);
  bool removeRelative();
  std::int32_t chooseRelative(int number);
  int relativeRefusal(int number, std::int32_t chosen);
  static std::string chosenSex();
  static void tellRefusal(int refusal);
  std::string relativeListTitle(int number, std::int32_t& start);
  base::Key typeInField(int number, std::string& text, int editFlags, const std::string& extraKeys);
  std::string keyList(const std::string& extraKeys) const;
  std::string allowedCharacters(int number) const;
  void showHelp(HelpLine line, int row);
  void showDateWarning(const std::string& typed);
  void showSexLocked();
  bool openScratch();
  std::string memoText(int number, int mostLines);
  bool keepMemo(int number, const std::string& text);
  void showMemoInField(int number, const std::string& text);
  std::string memoTitle(int number) const;
  int fieldRow(int number) const;

  FormRequest request_;
  std::int32_t flags_;
  FormState state_;
  FormKeys keys_;
  std::string generalHelp_;
  bool changed_ = false;
  bool stamped_ = false;
  bool scratchFailed_ = false;
  int scratchFile_ = 0;
  std::int32_t queryResult_ = kQueryAbandoned;
  int position_ = 1;
  int current_ = 0;  // the field being edited
  HelpLine help_ = HelpLine::None;
  std::int32_t suggestedFatherOrHusband_ = 0;
  std::int32_t suggestedMotherOrWife_ = 0;
  std::string visitedPointers_;  // one character per tab position of a pointer field
  base::Key endKey_;
};

}  // namespace tolbrix::records
