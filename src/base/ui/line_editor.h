// InvoerRegel, the one-line input field of the whole program: insert and overwrite, word
// moves, a ring of the last 20 texts entered, the function-key texts, the clipboard, the
// special-character picker, allowed characters and a list of keys that end the editing.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "base/io/settings.h"
#include "base/ui/key.h"

namespace tolbrix::base {

enum EditFlag : int {
  kEditCursorAtEnd = 1,
  kEditInsert = 2,  // written back on return
  kEditMasked = 4,
  kEditNoHistory = 8,
  kEditInverse = 16,       // inverse while editing, normal afterwards
  kEditStaysInverse = 32,  // and still inverse afterwards
  kEditPadded = 64,
  kEditShowOnly = 128,
  kEditCapitals = 256,
  kEditPickCharacter = 512,
  kEditCursorInLength = 1024,  // the cursor position in bits 8 to 15 of the length, in and out
  kEditFirstKeyReplaces = 2048,
  kEditScrolling = 4096,
  kEditNoFunctionKeys = 8192,
  kEditF1Pastes = 16384,
  // A file or folder name: what the user types, pastes or inserts as the first key takes the
  // offered name's place whole, and Ctrl+Home clears the field, so that a name ends where the
  // typing ends and never keeps the tail of a longer one.
  kEditFileName = 32768,
};

// The history of typed texts lives in the settings (INVOERHISTORIE, INVOERHISTORIENR), which
// keep it between runs; its slots count from 1.
inline constexpr int kHistorySize = kHistoryEntries;
inline constexpr int kFunctionKeyTexts = 48;
extern std::array<std::string, kFunctionKeyTexts + 1> FKEY;  // 1-12 F1-F12, then Shift, Ctrl, Alt
// The number of the function-key text that a key types: F2-F12 and their Shift, Ctrl and Alt
// forms; 0 for any other key, F1 and its forms included.
int functionKeyText(std::uint8_t scan);

// The editor's state, apart from drawing it.
class LineEditor {
 public:
  LineEditor(std::string text, int flags, int limit, int initialCursor, std::string keyList,
             std::string allowed);
  // A key ends the editing (the key to return) or edits (nothing).
  std::optional<Key> press(const Key& key);

  const std::string& text() const { return text_; }
  int cursor() const { return cursor_; }
  int offset() const { return offset_; }
  bool insertMode() const { return insert_; }
  int limit() const { return limit_; }
  int flags() const { return flags_; }
  void correctView();  // the cursor within the field, the offset of a scrolling field

 private:
  bool has(int flag) const { return (flags_ & flag) != 0; }
  std::optional<Key> process(const Key& key);
  void processExtended(std::uint8_t scanCode);
  std::optional<Key> processCharacter(char k);
  void home();
  void end();
  void left();
  void right();
  void toggleInsert();
  void deleteAtCursor();
  void deleteToEnd();
  void deleteToStart();
  void backspace();
  void pasteOnF1();
  void paste();
  void copy();
  void pickCharacter();
  void type(char k);
  void putText(std::string_view inserted);
  void wordLeft();
  void wordRight();
  void historyBack();
  void historyForward();
  void storeInHistory();
  void refused();
  void replaceOfferedName();
  int length() const { return static_cast<int>(text_.size()); }

  std::string text_;
  int flags_;
  int limit_;
  int cursor_ = 1;
  int offset_ = 1;
  bool insert_;
  std::string keyList_;
  std::string allowed_;
  int keyCharactersRead_ = 0;
  bool firstKey_ = true;
  int view_ = 1;
  std::string browsedFrom_;
};

// length: the limit in bits 0 to 7 (and the cursor in bits 8 to 15 with kEditCursorInLength).
// keys: in, the key list or "ALL"; out, the key that ended the editing.
void InvoerRegel(std::string& text, int& flags, int& length, Key& keys, std::string_view allowed = {});
// The field of a file or folder name, kept in the Windows code page: it edits as kEditFileName
// says, and a Linux path that the user typed ("/srv/tree.ged", "~/tree.ged", "TEXT/tree.ged")
// comes back as a drive path, unless the field was left with Esc.
void InvoerRegelAnsi(std::string& text, int& flags, int& length, Key& keys, std::string_view allowed = {});

}  // namespace tolbrix::base
