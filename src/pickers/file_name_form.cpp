#include "pickers/file_name_form.h"

#include <algorithm>

#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/text/letter_case.h"
#include "base/ui/keyboard.h"
#include "base/ui/line_editor.h"
#include "base/ui/messages.h"
#include "base/ui/screen.h"
#include "engine/catalogue/catalogue.h"
#include "platform/files/drive_path.h"
#include "platform/files/folder.h"
#include "texts/tqrun.h"

namespace tolbrix::pickers {

namespace {

constexpr int kFirstFieldRow = 13;
constexpr int kFrameTop = 12, kFrameLeft = 5, kFrameRight = 75;
constexpr int kLabelColumn = 7;
constexpr int kWideRoom = 66;
constexpr int kCentreColumn = 40;
constexpr int kMessageTop = 20, kMessageBottom = 23;
constexpr int kNameLength = 8, kExtensionLength = 3;
constexpr std::string_view kGenealogies = "TOLBRIX.CAT";
constexpr std::string_view kUpDown = " <0+72> <0+80> ";

// Letters, digits, "-" and "_" as pairs of the first and last character; a folder also takes
// a drive's ":" and "\", and the "/", "~" and "." of a Linux path.
constexpr std::string_view kNameCharacters = "AZ09--__";
constexpr std::string_view kFolderExtras = "::\\\\//~~..";

int labelText(int field) {
  return txt::kFolderLabel + field - 1;
}

bool isUp(const base::Key& key) {
  return base::isExtended(key, base::scan::kUp);
}
bool isDown(const base::Key& key) {
  return base::isExtended(key, base::scan::kDown);
}

std::string trimmedRight(std::string_view text) {
  const auto end = text.find_last_not_of(' ');
  return std::string(text.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

}  // namespace

int FileNameLayout::room(int field) const {
  switch (field) {
    case kNameField:
      return kNameLength;
    case kExtensionField:
      return kExtensionLength;
    default:
      return kWideRoom - labelWidth;
  }
}

FileNameLayout fileNameLayout(std::int32_t formFlags) {
  FileNameLayout layout;
  layout.labelWidth = static_cast<int>(base::ProgTekst(labelText(kConfirmLine)).size());
  int row = kFirstFieldRow - 1;
  for (int field = 1; field <= kFileNameFields; ++field) {
    if ((formFlags & hiddenFlag(field)) != 0) continue;
    layout.row[static_cast<std::size_t>(field)] = ++row;
    layout.labelWidth =
        std::max(layout.labelWidth, static_cast<int>(base::ProgTekst(labelText(field)).size()));
  }
  layout.confirmRow = row + 2;
  return layout;
}

int fileNameEditMode(int field) {
  switch (field) {
    case kFolderField:
      return base::kEditScrolling | base::kEditCapitals | base::kEditInverse | base::kEditFileName;
    case kDescriptionField:
      return base::kEditScrolling | base::kEditInverse;
    default:
      return base::kEditCapitals | base::kEditInverse | base::kEditFileName;
  }
}

std::string fileNameAllowed(int field) {
  if (field == kDescriptionField) return {};
  std::string allowed(kNameCharacters);
  if (field == kFolderField) allowed += kFolderExtras;
  return allowed;
}

FileNameForm::FileNameForm(FileNameValues values, std::int32_t formFlags)
    : values_(std::move(values)),
      flags_(formFlags),
      current_(editable(kNameField) ? kNameField : kConfirmLine) {}

bool FileNameForm::editable(int field) const {
  return field == kConfirmLine || (field >= 1 && field <= kFileNameFields &&
                                   (flags_ & (hiddenFlag(field) | readOnlyFlag(field))) == 0);
}

void FileNameForm::stepUp() {
  for (int field = current_ - 1; field >= 1; --field)
    if (editable(field)) {
      current_ = field;
      return;
    }
}

void FileNameForm::stepDown() {
  int field = current_ + 1;
  while (!editable(field)) ++field;
  current_ = field;
}

FileNameForm::Outcome FileNameForm::press(const base::Key& key, const std::string& text) {
  if (current_ != kConfirmLine) values_[static_cast<std::size_t>(current_)] = text;
  if (base::isChar(key, base::kEsc)) return Outcome::Cancelled;
  const bool forward = base::isChar(key, base::kEnter) || isDown(key);
  if (current_ == kConfirmLine) {
    if (base::isChar(key, base::kEnter)) return Outcome::Confirmed;
    if (isUp(key)) stepUp();
    return Outcome::Open;
  }
  if (current_ == kNameField && forward && trimmedRight(text).empty()) return Outcome::Open;
  if (isUp(key)) stepUp();
  if (forward) stepDown();
  return Outcome::Open;
}

namespace {

// The form's message box over rows 20 to 23: the message and "press a key".
void formMessage(std::string_view message) {
  base::KaderTeken(kMessageTop, kFrameLeft, kMessageBottom, kFrameRight, base::kFrameDouble);
  base::PrintAt(kMessageTop + 1, kLabelColumn, message);
  base::PrintAt(kMessageTop + 2, kLabelColumn, base::ProgTekst(txt::kPressAKey));
  if ((base::SYSINFO.OPTIES & base::kOptionBeep) != 0) base::terminal().beep();
  (void)base::ToetsLees();
  base::Kleur(base::kPairScreen);
  base::KaderTeken(kMessageTop, kFrameLeft, kMessageBottom, kFrameRight, base::kFrameClear);
  base::Kleur(base::kPairMessage);
}

class FileNameView {
 public:
  FileNameView(const FileNameLayout& layout) : layout_(layout) {}

  void drawFrame() const {
    base::KaderTeken(kFrameTop, kFrameLeft, layout_.confirmRow + 1, kFrameRight, base::kFrameDouble);
    base::LijnHorizontaal(layout_.confirmRow - 1, kFrameLeft, layout_.confirmRow - 1, kFrameRight);
  }

  void drawField(int field, const std::string& value) const {
    const int row = layout_.row[static_cast<std::size_t>(field)];
    base::PrintAt(row, kLabelColumn, base::ProgTekst(labelText(field)));
    base::Positie(row, layout_.valueColumn());
    base::PrintField(value, layout_.room(field));
  }

  void drawConfirm(bool current) const {
    const std::string text = " " + base::ProgTekst(labelText(kConfirmLine)) + " ";
    current ? base::inverseColour() : base::normalColour();
    base::PrintAt(layout_.confirmRow, kCentreColumn - static_cast<int>(text.size()) / 2, text);
    base::normalColour();
  }

  base::Key edit(int field, std::string& text) const {
    base::Positie(layout_.row[static_cast<std::size_t>(field)], layout_.valueColumn());
    int mode = fileNameEditMode(field);
    int length = layout_.room(field);
    base::Key keys(kUpDown);
    base::InvoerRegel(text, mode, length, keys, fileNameAllowed(field));
    return keys;
  }

 private:
  const FileNameLayout& layout_;
};

}  // namespace

base::Key BestandsnaamInvoer(FileNameValues& values, std::int32_t formFlags, std::string_view message) {
  const base::ScreenGuard keep(1, 1, 24, base::kScreenColumns);
  base::Kleur(base::kPairMessage);
  const FileNameLayout layout = fileNameLayout(formFlags);
  const FileNameView view(layout);
  view.drawFrame();
  for (int field = 1; field <= kFileNameFields; ++field)
    if (layout.row[static_cast<std::size_t>(field)] != 0)
      view.drawField(field, values[static_cast<std::size_t>(field)]);
  view.drawConfirm(false);
  if (!message.empty()) formMessage(message);

  FileNameForm form(values, formFlags);
  base::Key key;
  FileNameForm::Outcome outcome = FileNameForm::Outcome::Open;
  while (outcome == FileNameForm::Outcome::Open) {
    const int field = form.current();
    if (field == kConfirmLine) {
      view.drawConfirm(true);
      key = base::ToetsLees();
      view.drawConfirm(false);
      outcome = form.press(key);
    } else {
      std::string text = form.values()[static_cast<std::size_t>(field)];
      key = view.edit(field, text);
      outcome = form.press(key, text);
      view.drawField(field, text);
    }
  }
  values = form.values();
  base::Kleur(base::kPairScreen);
  return key;
}

std::string folderOfForm(std::string_view typed) {
  std::string folder = platform::fromUserPath(trimmedRight(typed));
  if (!folder.empty() && !folder.ends_with('\\')) folder += '\\';
  return folder;
}

namespace {

bool isFileName(std::string_view name) {
  if (name.empty() || name.size() > static_cast<std::size_t>(kNameLength)) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
}

// Whether any file of the genealogy (NAME.*) is in the folder already.
bool genealogyFilesExist(const std::string& completed) {
  const auto listed = platform::listFolder(completed + ".*");
  return listed && !listed->empty();
}

bool isRegistered(const std::string& completed) {
  engine::CatalogueChoice choice{completed, ""};
  if (engine::CatalogusKeuze(kGenealogies, choice, engine::kCallPresence) != engine::CatalogueOutcome::Done)
    return false;
  return !choice.file.empty();
}

}  // namespace

NameCheck checkGenealogyName(std::string_view folder, std::string_view name, bool allowRegistered) {
  const std::string typed = trimmedRight(name);
  NameCheck check{NameVerdict::New, base::PadCompleet(base::RUNPATH, std::string(folder) + typed)};
  if (!isFileName(typed) || !base::PadBruikbaar(check.completed + ".DEF")) {
    const bool folderTakesFiles =
        base::PadBruikbaar(base::PadCompleet(base::RUNPATH, std::string(folder) + "A"));
    check.verdict = folderTakesFiles ? NameVerdict::NameUnusable : NameVerdict::FolderTakesNoFile;
    return check;
  }
  if (isRegistered(check.completed))
    check.verdict = allowRegistered ? NameVerdict::Registered : NameVerdict::AlreadyRegistered;
  else if (genealogyFilesExist(check.completed))
    check.verdict = NameVerdict::FilesExist;
  return check;
}

namespace {

std::string defaultFolder() {
  engine::CatalogueChoice choice;
  (void)engine::CatalogusKeuze(kGenealogies, choice, engine::kCallDefaultPath);
  return choice.file;
}

// Without the option of complete paths the folder is hidden and kept relative to the
// language folder.
std::int32_t genealogyFormFlags(std::string& folder) {
  const std::int32_t extensionHidden = hiddenFlag(kExtensionField);
  if ((base::SYSINFO.OPTIES & base::kOptionCompleteDefinitionPath) != 0) return extensionHidden;
  if (base::UPCASE(folder).starts_with(base::UPCASE(base::RUNPATH))) folder.erase(0, base::RUNPATH.size());
  return extensionHidden | hiddenFlag(kFolderField);
}

bool replaceConfirmed() {
  return base::askYesNo({base::ProgTekst(txt::kGenealogyFilesExist),
                         base::ProgTekst(txt::kReplaceGenealogyFiles)}) == base::Answer::Yes;
}

int refusalText(NameVerdict verdict) {
  switch (verdict) {
    case NameVerdict::FolderTakesNoFile:
      return txt::kFolderTakesNoFile;
    case NameVerdict::NameUnusable:
      return txt::kFileCannotBeCreated;
    case NameVerdict::AlreadyRegistered:
      return txt::kFileAlreadyListed;
    default:
      return 0;
  }
}

}  // namespace

std::optional<std::string> GenealogieKeuze(bool allowRegistered) {
  FileNameValues values;
  values[kFolderField] = defaultFolder();
  std::string message;
  while (true) {
    const std::int32_t flags = genealogyFormFlags(values[kFolderField]);
    values[kExtensionField].clear();
    if (base::isChar(BestandsnaamInvoer(values, flags, message), base::kEsc)) return std::nullopt;
    message.clear();
    values[kFolderField] = folderOfForm(values[kFolderField]);
    const std::string chosen = values[kFolderField] + trimmedRight(values[kNameField]);
    const NameCheck check = checkGenealogyName(values[kFolderField], values[kNameField], allowRegistered);
    if (check.verdict == NameVerdict::Registered) return chosen;
    if (check.verdict == NameVerdict::FilesExist && !replaceConfirmed()) continue;
    if (const int refusal = refusalText(check.verdict); refusal != 0) {
      message = base::ProgTekst(refusal);
      continue;
    }
    engine::CatalogueChoice entry{chosen, values[kDescriptionField]};
    (void)engine::CatalogusKeuze(kGenealogies, entry, engine::kCallAppend | engine::kCallSetDescription);
    return chosen;
  }
}

}  // namespace tolbrix::pickers
