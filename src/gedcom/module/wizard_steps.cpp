#include "gedcom/module/wizard_steps.h"

#include <vector>

#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "base/io/texts.h"
#include "base/text/product.h"
#include "base/ui/key.h"
#include "base/ui/keyboard.h"
#include "base/ui/line_editor.h"
#include "base/ui/menus.h"
#include "base/ui/terminal.h"
#include "platform/files/drive_path.h"
#include "texts/tqgedcom.h"

namespace tolbrix::gedcom {
namespace {

constexpr std::string_view kDefaultFile = "TEXT\\OUTPUT.GED";
constexpr std::string_view kGedcomExtension = ".GED";
constexpr int kMostNumberedNames = 100;
// The export's header names the program on its second line, or a few lines on for a file that
// another hand has changed.
constexpr int kHeaderLinesLookedAt = 8;
constexpr int kBoxTop = 9, kBoxBottom = 15, kBoxLeft = 5, kBoxRight = 75;
constexpr int kTitleRow = 11, kEditRow = 12, kHintRow = 14, kTextColumn = 7;
constexpr int kCharacterSetRow = 13, kCharacterSetColumn = 40, kCharacterSetMenuFlags = 87;
constexpr int kKeyRow = 25;
constexpr auto kEscLooks = std::chrono::milliseconds(50);
constexpr unsigned kAsksPerClockLook = 64;

}  // namespace

std::string trimmedRight(std::string_view text) {
  const auto end = text.find_last_not_of(' ');
  return std::string(text.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

std::string proposedFileName(std::string_view setting) {
  std::string name = trimmedRight(setting);
  if (!name.empty()) return name;
  std::string folder = platform::Drives::instance().currentFolder();
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  return folder + std::string(kDefaultFile);
}

std::string proposedExportName(std::string_view last, std::string_view genealogy,
                               const std::function<bool(const std::string&)>& othersFile) {
  const std::string lastName(last);
  if (!othersFile(lastName)) return lastName;
  const std::string_view name = genealogy.substr(genealogy.rfind('\\') + 1);
  if (name.empty()) return lastName;
  const std::size_t slash = last.rfind('\\');
  const std::string folder(slash == std::string_view::npos ? std::string_view{} : last.substr(0, slash + 1));
  const std::string stem = folder + std::string(name);
  for (int number = 0; number < kMostNumberedNames; ++number) {
    const std::string candidate =
        stem + (number == 0 ? std::string{} : "-" + std::to_string(number)) + std::string(kGedcomExtension);
    if (!othersFile(candidate)) return candidate;
  }
  return stem + std::string(kGedcomExtension);
}

bool writtenByOthers(const std::string& file) {
  if (!base::BestandBestaat(file)) return false;
  const base::FileNumberGuard input(base::OpenenBestand(file, "I", "R", "W"));
  if (!input) return true;
  const std::string ours = "1 SOUR " + std::string(base::kProductName);
  for (int line = 0; line < kHeaderLinesLookedAt; ++line) {
    const std::optional<std::string> text = base::readLine(input.get());
    if (!text) break;
    if (trimmedRight(*text) == ours) return false;
    if (base::atEnd(input.get())) break;
  }
  return true;
}

FileEdit editFileName(const FileField& field, const std::string& name, int editFlags, int length) {
  base::Kleur(base::kPairMessage);
  base::KaderTeken(kBoxTop, kBoxLeft, kBoxBottom, kBoxRight, base::kFrameDouble);
  base::PrintAt(kTitleRow, kTextColumn, base::ProgTekst(field.title));
  base::PrintAt(kHintRow, kTextColumn, base::ProgTekst(field.hint));
  base::Positie(kEditRow, kTextColumn);
  FileEdit edit{name, FileEnding::Other};
  int flags = editFlags, width = length;
  base::Key keys{" ? "};
  base::InvoerRegelAnsi(edit.name, flags, width, keys);
  base::Kleur(base::kPairScreen);
  const std::string typed = trimmedRight(edit.name);
  edit.name = typed.empty() ? typed : platform::fromUserPath(typed);
  if (edit.name.empty()) edit.name = typed;
  if (base::isChar(keys, base::kEsc)) edit.ending = FileEnding::Esc;
  if (base::isChar(keys, base::kEnter)) edit.ending = FileEnding::Enter;
  if (base::isChar(keys, '?')) edit.ending = FileEnding::Dialog;
  return edit;
}

bool EscPoll::pressed() {
  // A pass asks for every line; reading the clock each time would cost more than the line.
  if (asked_++ % kAsksPerClockLook != 0) return false;
  const auto now = std::chrono::steady_clock::now();
  if (now - lookedAt_ < kEscLooks) return false;
  lookedAt_ = now;
  return base::isChar(base::InkeyAlt(), base::kEsc);
}

LinkingFrame::LinkingFrame(const LinkingTexts& texts)
    : keyRow_(base::SchermBewaar(kKeyRow, 1, kKeyRow, base::kScreenColumns)) {
  clearWorkArea();
  base::PrintAt(3, 3, base::ProgTekst(texts.title));
  base::PrintAt(4, 3, base::ProgTekst(texts.help1));
  base::PrintAt(5, 3, base::ProgTekst(texts.help2));
  writeKeyRow(texts.keys);
}

LinkingFrame::~LinkingFrame() {
  clearWorkArea();
  base::SchermHerstel(0, 0, keyRow_);
}

std::optional<CharacterSet> chooseCharacterSet(int firstItem, bool mustAnswer) {
  const base::ScreenGuard keep(2, 2, 23, 79);
  const std::vector<std::string> items = {
      base::ProgTekst(txt::kCharacterSetAnsel), base::ProgTekst(txt::kCharacterSetAscii),
      base::ProgTekst(txt::kCharacterSetAnsi), base::ProgTekst(txt::kCharacterSetUtf8)};
  for (;;) {
    int choice = firstItem;
    base::Key key;
    base::Kleur(base::kPairMessage);
    base::KeuzeMenu(kCharacterSetRow, kCharacterSetColumn, items, 0, key, choice,
                    base::ProgTekst(txt::kCharacterSetTitle), kCharacterSetMenuFlags);
    base::Kleur(base::kPairScreen);
    if (base::isChar(key, base::kEnter) && choice >= 1 && choice <= 4)
      return static_cast<CharacterSet>(choice);
    if (!mustAnswer) return std::nullopt;
  }
}

}  // namespace tolbrix::gedcom
