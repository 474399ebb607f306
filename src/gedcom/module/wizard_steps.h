// The steps that the import and the export wizards share: the work area, the file field of
// their first screen, the frame around a linking screen and the character-set menu.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/ui/screen.h"
#include "exchange/module_entry.h"
#include "gedcom/text/character_sets.h"

namespace tolbrix::gedcom {

inline constexpr int kCentredMenuFlags = 95;  // width from the items, centred, screen kept

std::string trimmedRight(std::string_view text);
using exchange::clearWorkArea;
using exchange::writeKeyRow;

// The file that the setting names, or TEXT\OUTPUT.GED in the current folder.
std::string proposedFileName(std::string_view setting);
// The file that an export of the genealogy (its drive, folder and name) proposes after the last
// GEDCOM file: that file again when it is none of another program's, else one of the genealogy's
// name in its folder, numbered on while such a file is another program's. The last file may be
// the one that an import read, and writing over it would lose the user's source.
std::string proposedExportName(std::string_view last, std::string_view genealogy,
                               const std::function<bool(const std::string&)>& othersFile);
// Whether the file exists and its header does not name this program as its source.
bool writtenByOthers(const std::string& file);

struct FileField {
  int title;
  int hint;
};
enum class FileEnding { Enter, Esc, Dialog, Other };
struct FileEdit {
  std::string name;  // a typed Linux path already as a drive path
  FileEnding ending;
};
FileEdit editFileName(const FileField& field, const std::string& name, int editFlags, int length);

// The texts around a linking screen: a title and two lines of help above it, the keys below.
struct LinkingTexts {
  int title;
  int help1;
  int help2;
  int keys;
};
// Draws them; the destructor clears the work area and gives the key row back.
class LinkingFrame {
 public:
  explicit LinkingFrame(const LinkingTexts& texts);
  ~LinkingFrame();
  LinkingFrame(const LinkingFrame&) = delete;
  LinkingFrame& operator=(const LinkingFrame&) = delete;

 private:
  base::SavedScreen keyRow_;
};

// Whether Esc was pressed, looked at a few times a second: a run asks before every line, and
// each look at the terminal brings the screen up to date.
class EscPoll {
 public:
  bool pressed();

 private:
  std::chrono::steady_clock::time_point lookedAt_{};
  unsigned asked_ = 0;
};

// The four character sets in a menu, the item of `first` highlighted; nothing after Esc, unless
// the menu is to be answered, when it comes back until Enter.
std::optional<CharacterSet> chooseCharacterSet(int firstItem, bool mustAnswer);
inline std::optional<CharacterSet> chooseCharacterSet(CharacterSet first, bool mustAnswer) {
  return chooseCharacterSet(static_cast<int>(first), mustAnswer);
}

}  // namespace tolbrix::gedcom
