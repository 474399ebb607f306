// The form in which a module asks for a new file's folder, name, extension and description
// (BestandsnaamInvoer), and the dialogue that gives a new genealogy its name and registers it
// in the catalogue of genealogies (GenealogieKeuze). A genealogy's files are never replaced
// without the user's yes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/ui/key.h"

namespace tolbrix::pickers {

enum FileNameField : int { kFolderField = 1, kNameField, kExtensionField, kDescriptionField, kConfirmLine };
inline constexpr int kFileNameFields = 4;

// The form flags: per field a bit that hides it and one that makes it read-only.
constexpr std::int32_t hiddenFlag(int field) {
  return std::int32_t{1} << (2 * field - 1);
}
constexpr std::int32_t readOnlyFlag(int field) {
  return std::int32_t{1} << (2 * field - 2);
}

// The four values, by field number from 1 (entry 0 is unused).
using FileNameValues = std::array<std::string, kFileNameFields + 1>;

// Where the form's parts stand, from the fields that it shows.
struct FileNameLayout {
  std::array<int, kFileNameFields + 1> row{};  // 0 for a hidden field
  int labelWidth = 0;                          // L: the longest shown label and the confirm line
  int confirmRow = 0;
  int valueColumn() const { return labelWidth + 8; }
  int room(int field) const;  // the characters that a field's value has on the screen
};
FileNameLayout fileNameLayout(std::int32_t formFlags);

// The line editor's mode and allowed characters for a field.
int fileNameEditMode(int field);
std::string fileNameAllowed(int field);

// The form's state, apart from drawing it: which field is current and where a key leads.
class FileNameForm {
 public:
  enum class Outcome { Open, Confirmed, Cancelled };
  FileNameForm(FileNameValues values, std::int32_t formFlags);

  int current() const { return current_; }
  const FileNameValues& values() const { return values_; }
  bool editable(int field) const;
  // A key on the current field, with the field's text as the line editor left it; on the
  // confirm line the text is not used.
  Outcome press(const base::Key& key, const std::string& text = {});

 private:
  void stepUp();
  void stepDown();

  FileNameValues values_;
  std::int32_t flags_;
  int current_;
};

// The form on the screen. The values are edited in place; the key that ended it (Esc or
// Enter) comes back. A message, when given, is shown before the form takes keys.
base::Key BestandsnaamInvoer(FileNameValues& values, std::int32_t formFlags, std::string_view message);

// What the checks say of a name typed for a new genealogy.
enum class NameVerdict {
  New,                // not registered, and no file of that name lies in the folder
  FilesExist,         // not registered, but files of a genealogy of that name lie in the folder
  Registered,         // registered, and registered names were allowed
  FolderTakesNoFile,  // the folder cannot take a new file
  NameUnusable,       // the name cannot be a file
  AlreadyRegistered,
};
struct NameCheck {
  NameVerdict verdict = NameVerdict::New;
  std::string completed;  // folder and name completed with the language folder
};
// folder ends in "\" or is empty; it may still be a path as the user typed it.
NameCheck checkGenealogyName(std::string_view folder, std::string_view name, bool allowRegistered);

// The folder as the form shows it: a typed Linux path as a drive path, with a closing "\".
std::string folderOfForm(std::string_view typed);

// The new genealogy's folder and name, registered with its description; nothing after Esc.
// With allowRegistered a name already in the catalogue is chosen as it stands.
std::optional<std::string> GenealogieKeuze(bool allowRegistered);

}  // namespace tolbrix::pickers
