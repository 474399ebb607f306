#include "records/fkeys/function_keys.h"

#include "base/io/folders.h"
#include "base/io/texts.h"
#include "base/ui/keyboard.h"
#include "base/ui/line_editor.h"
#include "base/ui/menus.h"
#include "base/ui/screen.h"
#include "engine/program_state.h"
#include "platform/files/folder.h"
#include "texts/tq_main.h"

namespace tolbrix::records {
namespace {

constexpr int kKeysPerGroup = 12;
constexpr std::string_view kFileName = "TOLBRIX.KEY";
// The modifiers in the order of the key numbers.
constexpr std::string_view kGroupLabels[] = {"F", "Shift-F", "Ctrl-F", "Alt-F"};
// The label's part of a file line: the text starts behind the colon in column 14.
constexpr std::size_t kLabelWidth = 10;

// The editor's frame and the places of its texts.
constexpr int kFrameTop = 8, kFrameLeft = 3, kFrameBottom = 14, kFrameRight = 78;
constexpr int kTextColumn = 5, kLastLabelColumn = 75;
constexpr int kPromptRow = 10, kFieldRow = 11, kKeysRow = 13;
constexpr int kFieldWidth = 70;
constexpr int kFieldFlags = base::kEditScrolling | base::kEditInverse;
constexpr std::string_view kStepKeys = " <0+72> <0+73> <0+80> <0+81> ";

int groupOf(int number) {
  return (number - 1) / kKeysPerGroup;
}
int keyInGroup(int number) {
  return (number - 1) % kKeysPerGroup + 1;
}

void drawFrame() {
  base::KaderTeken(kFrameTop, kFrameLeft, kFrameBottom, kFrameRight, base::kFrameDouble);
}

// The first step: the key to edit, or 0 when the user leaves with Esc.
int chooseKey() {
  drawFrame();
  base::PrintAt(kPromptRow, kTextColumn, base::ProgTekst(txt::kFunctionKeyChoose));
  base::PrintAt(kFieldRow, kTextColumn, base::ProgTekst(txt::kFunctionKeyChooseHint));
  for (;;) {
    const base::Key key = base::ToetsLees();
    if (base::isChar(key, base::kEsc)) return 0;
    if (const int number = functionKeyNumber(key); number != 0) return number;
  }
}

enum class EditEnd { ChooseAnother, Leave };

// Edits one key after another as Up and Down step through them.
EditEnd editFrom(int number) {
  drawFrame();
  base::Positie(kKeysRow, kTextColumn);
  base::TekstSneltoets(base::ProgTekst(txt::kFunctionKeyEditKeys));
  const std::string prompt = base::ProgTekst(txt::kFunctionKeyTextOf);
  for (;;) {
    base::PrintAt(kPromptRow, kTextColumn, prompt);
    std::string label = functionKeyLabel(number);
    const int labelColumn = kTextColumn + static_cast<int>(prompt.size());
    label.resize(static_cast<std::size_t>(std::max(kLastLabelColumn - labelColumn + 1, 0)), ' ');
    base::Print(label);
    base::Positie(kFieldRow, kTextColumn);
    int flags = kFieldFlags, length = kFieldWidth;
    base::Key keys(kStepKeys);
    base::InvoerRegel(base::FKEY[static_cast<std::size_t>(number)], flags, length, keys);
    if (base::isChar(keys, base::kEnter)) return EditEnd::ChooseAnother;
    if (base::isChar(keys, base::kEsc)) return EditEnd::Leave;
    const std::uint8_t scan = base::scanOf(keys);
    if (scan == base::scan::kUp || scan == base::scan::kPageUp) number = previousFunctionKey(number);
    if (scan == base::scan::kDown || scan == base::scan::kPageDown) number = nextFunctionKey(number);
  }
}

}  // namespace

bool hasFunctionKeyText(int number) {
  return number >= kFirstFunctionKey && number <= kLastFunctionKey && keyInGroup(number) != 1;
}

std::string functionKeyLabel(int number) {
  if (number < 1 || number > kLastFunctionKey) return {};
  return std::string(kGroupLabels[groupOf(number)]) + std::to_string(keyInGroup(number));
}

int previousFunctionKey(int number) {
  for (int before = number - 1; before >= kFirstFunctionKey; --before)
    if (hasFunctionKeyText(before)) return before;
  return number;
}

int nextFunctionKey(int number) {
  for (int after = number + 1; after <= kLastFunctionKey; ++after)
    if (hasFunctionKeyText(after)) return after;
  return number;
}

int functionKeyNumber(const base::Key& key) {
  return base::isExtended(key) ? base::functionKeyText(base::scanOf(key)) : 0;
}

std::string functionKeyFileText(std::span<const std::string> texts) {
  std::string file;
  for (int number = kFirstFunctionKey; number <= kLastFunctionKey; ++number) {
    if (!hasFunctionKeyText(number)) continue;
    std::string label = functionKeyLabel(number);
    label.resize(kLabelWidth, ' ');
    const std::size_t at = static_cast<std::size_t>(number);
    file += (number < 10 ? "0" : "") + std::to_string(number) + " " + label + ":" +
            (at < texts.size() ? texts[at] : std::string()) + "\r\n";
  }
  return file;
}

bool saveFunctionKeyTexts() {
  return platform::replaceWhole(base::CATPATH + std::string(kFileName), functionKeyFileText(base::FKEY)).ok();
}

void FunktieToetsTeksten() {
  for (;;) {
    const int number = chooseKey();
    if (number == 0 || editFrom(number) == EditEnd::Leave) break;
  }
  if (!engine::programState(engine::kReadOnlySwitch)) (void)saveFunctionKeyTexts();
}

}  // namespace tolbrix::records
