#include "records/memo/memo_editor.h"

#include <algorithm>
#include <optional>

#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/text/code_page.h"
#include "base/text/line_split.h"
#include "base/ui/clipboard.h"
#include "base/ui/console_services.h"
#include "base/ui/keyboard.h"
#include "base/ui/line_editor.h"
#include "base/ui/menus.h"
#include "base/ui/messages.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "base/ui/title_line.h"
#include "expr/scanner.h"
#include "platform/files/drive_path.h"
#include "records/fkeys/function_keys.h"
#include "records/memo/memo_text.h"
#include "texts/tq_main.h"
#include "texts/tqrun.h"

namespace tolbrix::records {

std::string MEMOBLOK;
std::string MEMOBESTANDSNAAM;

namespace {

using base::Key;
namespace scan = base::scan;

constexpr int kDialogTop = 10, kDialogLeft = 5, kDialogBottom = 15, kDialogRight = 75, kDialogColumn = 7;
constexpr int kFileNameLength = 60;
constexpr int kDimAttribute = 7;
constexpr std::size_t kLongestFileRead = 2 * kMostMemoCharacters;
constexpr int kParagraphWidth = 32000;

void beep() {
  if (base::optionSet(base::kOptionBeep)) base::terminal().beep();
}

// Where the window of each mode stands on a screen of h rows.
struct WindowPlace {
  int height = 4;    // text rows, always even
  int firstRow = 3;  // the first text row
  int hintRow = 25;
};

WindowPlace placeOf(int mode, int h) {
  switch (mode) {
    case 0:
      return {4, h - 6, h};
    case kMemoWindowUpper: {
      const int height = ((h - 9) / 4) * 2;
      return {height, 3, height + 5};
    }
    case kMemoWindowLower: {
      const int height = ((h - 9) / 4) * 2;
      return {height, h - 2 - height, h};
    }
    default:
      return {((h - 5) / 2) * 2, 3, h};
  }
}

int nextWindow(int mode) {
  return mode >= kMemoWindowFull || mode < kMemoWindowUpper ? kMemoWindowUpper : mode + 1;
}

// What a key asks of the editor.
enum class Command {
  None,
  Home,
  Up,
  PageUp,
  Left,
  Right,
  WordLeft,
  WordRight,
  End,
  Down,
  PageDown,
  Insert,
  Delete,
  DeleteToLineEnd,
  Paste,
  Mark,
  FunctionKeyTexts,
  FileMenu,
  SpecialCharacter,
  CopyAll,
  Enter,
  CycleWindow,
  Escape,
  Backspace,
  Type
};

struct ExtendedCommand {
  std::uint8_t scan;
  Command command;
};
constexpr ExtendedCommand kExtendedCommands[] = {
    {scan::kHome, Command::Home},
    {scan::kUp, Command::Up},
    {scan::kPageUp, Command::PageUp},
    {scan::kLeft, Command::Left},
    {scan::kRight, Command::Right},
    {scan::kCtrlLeft, Command::WordLeft},
    {scan::kCtrlRight, Command::WordRight},
    {scan::kEnd, Command::End},
    {scan::kDown, Command::Down},
    {scan::kPageDown, Command::PageDown},
    {scan::kInsert, Command::Insert},
    {scan::kDelete, Command::Delete},
    {scan::kCtrlEnd, Command::DeleteToLineEnd},
};

struct CharacterCommand {
  char character;
  Command command;
};
constexpr CharacterCommand kCharacterCommands[] = {
    {base::kCtrlA, Command::SpecialCharacter},
    {base::kCtrlC, Command::CopyAll},
    {base::kCtrlV, Command::Paste},
    {base::kEnter, Command::Enter},
    {'\n', Command::CycleWindow},
    {base::kEsc, Command::Escape},
    {base::kBackspace, Command::Backspace},
};

bool movesCursor(Command command) {
  switch (command) {
    case Command::Home:
    case Command::Up:
    case Command::PageUp:
    case Command::Left:
    case Command::Right:
    case Command::WordLeft:
    case Command::WordRight:
    case Command::End:
    case Command::Down:
    case Command::PageDown:
      return true;
    default:
      return false;
  }
}

// The commands that act while a block is marked.
bool actsWhileMarking(Command command) {
  return movesCursor(command) || command == Command::Insert || command == Command::Delete ||
         command == Command::Mark || command == Command::Escape;
}

// In view-only mode the text pages and nothing else.
std::optional<Key> viewOnlyKey(const Key& key) {
  switch (base::scanOf(key)) {
    case scan::kPageUp:
    case scan::kPageDown:
    case scan::kHome:
    case scan::kEnd:
      return key;
    case scan::kUp:
      return base::extendedKey(scan::kPageUp);
    case scan::kDown:
      return base::extendedKey(scan::kPageDown);
    default:
      break;
  }
  if (base::isChar(key, base::kEsc)) return key;
  if (base::isChar(key, base::kEnter)) return base::extendedKey(scan::kPageDown);
  return std::nullopt;
}

// The status text: the print format's first run of # takes the line, the second the column.
std::string cursorPlace(std::string format, int line, int column) {
  for (const int value : {line, column}) {
    const std::size_t from = format.find('#');
    if (from == std::string::npos) break;
    const std::size_t to = std::min(format.find_first_not_of('#', from), format.size());
    std::string digits = std::to_string(value);
    const std::size_t width = to - from;
    if (digits.size() < width) digits.insert(0, width - digits.size(), ' ');
    format.replace(from, width, digits);
  }
  return format;
}

// Memo text as the lines of a text file: each paragraph but the last ends in CR LF.
std::vector<std::string> paragraphsOf(const std::string& text) {
  std::vector<std::string> paragraphs;
  int position = 1;
  while (position > 0) {
    const base::TextPiece piece = base::TekstAfbreken(text, position, kParagraphWidth, base::kSplitPlain);
    paragraphs.push_back(piece.text);
    position = piece.next;
  }
  return paragraphs;
}

class MemoScreen {
 public:
  MemoScreen(std::string& text, int left, int right, std::string_view title, int flags)
      : text_(text),
        left_(left),
        title_(title),
        lineMode_((flags & kMemoLineMode) != 0),
        viewOnly_((flags & kMemoViewOnly) != 0),
        mode_(lineMode_ ? 0 : windowSetting()),
        place_(placeOf(mode_, base::SYSINFO.HUIDIGREGELS)),
        model_(text, right - left + 1, place_.height, lineMode_),
        saved_(base::SchermBewaar(1, 1, base::SYSINFO.HUIDIGREGELS, base::kScreenColumns)) {
    base::Kleur(base::kPairList);
    keys_ = {base::ToetsCodes(base::ProgTekst(txt::kMemoPasteKey)),
             base::ToetsCodes(base::ProgTekst(txt::kMemoMarkKey)),
             base::ToetsCodes(base::ProgTekst(txt::kMemoFileKey)),
             base::ToetsCodes(base::ProgTekst(txt::kMemoFunctionKeysKey))};
  }

  bool run() {
    std::optional<base::PastedLineEndsAsEnter> pastedLineEnds;
    if (!lineMode_) pastedLineEnds.emplace();
    rebuild();
    while (!done_) {
      feedFile();
      draw();
      const Key key = nextKey();
      base::ConsoleCursorSet(false, false);
      handle(key);
      afterModel();
    }
    model_.writeBack();
    text_ = model_.text();
    base::SchermHerstel(0, 0, saved_);
    if (!lineMode_) base::SYSINFO.VENSTERSTATUS = mode_;
    return model_.changed();
  }

 private:
  struct CommandKeys {
    Key paste, mark, file, functionKeys;
  };

  static int windowSetting() {
    const int mode = base::SYSINFO.VENSTERSTATUS;
    return mode >= kMemoWindowUpper && mode <= kMemoWindowFull ? mode : kMemoWindowFull;
  }

  Command commandOf(const Key& key) const {
    if (key.empty()) return Command::None;
    if (key == keys_.paste) return Command::Paste;
    if (key == keys_.mark) return Command::Mark;
    if (key == keys_.file) return Command::FileMenu;
    if (key == keys_.functionKeys) return Command::FunctionKeyTexts;
    for (const auto& [code, command] : kExtendedCommands)
      if (base::isExtended(key, code)) return command;
    for (const auto& [character, command] : kCharacterCommands)
      if (base::isChar(key, character)) return command;
    return isTypeable(key[0]) ? Command::Type : Command::None;
  }

  // The screen as at the start: line 1, column 1, insert mode, no block.
  void rebuild() {
    place_ = placeOf(mode_, base::SYSINFO.HUIDIGREGELS);
    model_.writeBack();
    model_.restart(place_.height);
    base::SchermHerstel(0, 0, saved_);
    drawFrame();
    drawHint();
  }

  void drawFrame() {
    const int h = base::SYSINFO.HUIDIGREGELS;
    base::Kleur(base::kPairList);
    switch (mode_) {
      case kMemoWindowUpper:
        base::KaderTeken(1, 1, place_.height + 4, base::kScreenColumns, base::kFrameSidesAndBottomSingle);
        base::StatusRegel(title_, base::kTitleLowerAtCurrent);
        base::PrintAt(place_.hintRow, 1, std::string(base::kScreenColumns, ' '));
        if (place_.height + 6 <= h)
          base::AttribuutZet(place_.height + 6, 1, h, base::kScreenColumns, kDimAttribute);
        break;
      case kMemoWindowFull:
        base::StatusRegel(title_, base::kTitleLowerAtCurrent | base::kTitleFrameSingle);
        break;
      default:
        base::Positie(place_.firstRow - 2, 1);
        base::StatusRegel(title_, base::kTitleLowerAtCurrent | base::kTitleNoProgramName |
                                      base::kTitleOnCursorRow | base::kTitleFrameSingle);
        if (place_.firstRow > 3)
          base::AttribuutZet(1, 1, place_.firstRow - 3, base::kScreenColumns, kDimAttribute);
        break;
    }
  }

  void drawHint() {
    int text = txt::kMemoKeysWriting;
    if (model_.marking())
      text = txt::kMemoKeysMarking;
    else if (!MEMOBLOK.empty())
      text = txt::kMemoKeysBlockWaiting;
    else if (viewOnly_)
      text = txt::kMemoKeysReading;
    base::Kleur(base::kPairList);
    base::PrintAt(place_.hintRow, 1, std::string(base::kScreenColumns, ' '));
    base::Positie(place_.hintRow, 2);
    base::TekstSneltoets(base::ProgTekst(text));
  }

  void draw() {
    base::Kleur(base::kPairList);
    const int width = model_.width();
    for (int r = 1; r <= model_.height(); ++r) {
      const int screenRow = place_.firstRow + r - 1;
      std::string shown = model_.rowText(r);
      shown.resize(static_cast<std::size_t>(width + 1), ' ');
      base::PrintAt(screenRow, left_, shown);
      if (const auto span = model_.blockColumns(r)) paintBlock(screenRow, *span, width);
    }
    if (viewOnly_) return;
    const int statusRow = place_.firstRow + model_.height();
    base::PrintAt(
        statusRow, left_,
        cursorPlace(base::ProgTekst(txt::kMemoCursorPlace), model_.lineNumber(), model_.cursorColumn()));
    base::Positie(place_.firstRow + model_.cursorRow() - 1, left_ + model_.cursorColumn() - 1);
    base::ConsoleCursorSet(model_.insertMode() && !model_.marking(), true);
  }

  void paintBlock(int screenRow, ColumnSpan span, int width) const {
    const auto attribute = [](const base::ColourTable& background, const base::ColourTable& foreground) {
      return static_cast<std::uint8_t>(background[base::kPairList] * 16 + foreground[base::kPairList]);
    };
    const int from = left_ + span.from - 1;
    const int to = std::min(left_ + span.to - 1, left_ + width);
    if (from <= to)
      base::AttribuutZet(screenRow, from, screenRow, to, attribute(base::KLEURINVERSA, base::KLEURINVERSV));
  }

  // A file being read in is typed line by line before the keyboard is read again; Esc at the
  // console stops it, and any other key waits its turn.
  bool escapePressed() {
    if (!base::KEYBUFFER.empty()) return false;
    const Key waiting = base::InkeyAlt();
    if (base::isChar(waiting, base::kEsc)) return true;
    if (!waiting.empty()) base::KEYBUFFER.prepend(waiting);
    return false;
  }

  void feedFile() {
    while (!feed_.empty()) {
      if (escapePressed()) {
        feed_.clear();
        break;
      }
      const std::size_t end = feed_.find_first_of("\r\n");
      std::size_t take = end == std::string::npos ? feed_.size() : end + 1;
      if (end != std::string::npos && feed_.compare(end, 2, "\r\n") == 0) ++take;
      model_.typeData(std::string_view(feed_).substr(0, take));
      feed_.erase(0, take);
      afterModel();
    }
  }

  static Key nextKey() {
    Key key = base::ToetsLees();
    if (key.size() > 2 && key[0] == '\0') key.resize(2);
    return key;
  }

  void afterModel() {
    for (int n = model_.takeRefusals(); n > 0; --n) beep();
    if (model_.takeFull()) feed_.clear();
    tellLeftOut(model_.takeLeftOut());
  }

  // What did not fit is counted on the line of keys for as long as it keeps coming (a paste
  // from the terminal arrives key by key), with one beep; the next key that is taken brings
  // the keys back.
  void tellLeftOut(std::size_t characters) {
    if (characters == 0) {
      if (leftOut_ > 0) drawHint();
      leftOut_ = 0;
      return;
    }
    if (leftOut_ == 0) beep();
    leftOut_ += characters;
    base::Kleur(base::kPairList);
    base::PrintAt(place_.hintRow, 1, std::string(base::kScreenColumns, ' '));
    base::PrintAt(place_.hintRow, 2, std::to_string(leftOut_) + base::ProgTekst(txt::kMemoLeftOut));
  }

  void handle(Key key) {
    if (viewOnly_) {
      const std::optional<Key> allowed = viewOnlyKey(key);
      if (!allowed) return;
      key = *allowed;
    }
    if (const int n = functionKeyNumber(key); n > 0 && !model_.marking()) {
      if (!base::FKEY.at(static_cast<std::size_t>(n)).empty())
        key = base::FKEY.at(static_cast<std::size_t>(n));
    }
    const Command command = commandOf(key);
    if (model_.marking() && !actsWhileMarking(command)) return;
    act(command, key);
  }

  void act(Command command, const Key& key) {
    using TextStep = void (MemoText::*)();
    using ScreenStep = void (MemoScreen::*)();
    static constexpr struct {
      Command command;
      TextStep onText;
      ScreenStep onScreen;
    } kSteps[] = {
        {Command::Home, &MemoText::home, nullptr},
        {Command::Up, &MemoText::up, nullptr},
        {Command::PageUp, &MemoText::pageUp, nullptr},
        {Command::Left, &MemoText::left, nullptr},
        {Command::Right, &MemoText::right, nullptr},
        {Command::WordLeft, &MemoText::wordLeft, nullptr},
        {Command::WordRight, &MemoText::wordRight, nullptr},
        {Command::End, &MemoText::end, nullptr},
        {Command::Down, &MemoText::down, nullptr},
        {Command::PageDown, &MemoText::pageDown, nullptr},
        {Command::DeleteToLineEnd, &MemoText::deleteToLineEnd, nullptr},
        {Command::Enter, &MemoText::enter, nullptr},
        {Command::Backspace, &MemoText::backspace, nullptr},
        {Command::Insert, nullptr, &MemoScreen::insert},
        {Command::Delete, nullptr, &MemoScreen::remove},
        {Command::Paste, nullptr, &MemoScreen::paste},
        {Command::Mark, nullptr, &MemoScreen::mark},
        {Command::FunctionKeyTexts, nullptr, &MemoScreen::functionKeyTexts},
        {Command::FileMenu, nullptr, &MemoScreen::fileMenu},
        {Command::SpecialCharacter, nullptr, &MemoScreen::specialCharacter},
        {Command::CopyAll, nullptr, &MemoScreen::copyAll},
        {Command::CycleWindow, nullptr, &MemoScreen::cycleWindow},
        {Command::Escape, nullptr, &MemoScreen::escape},
    };
    if (command == Command::Type) {
      model_.type(key);
      return;
    }
    for (const auto& step : kSteps) {
      if (step.command != command) continue;
      if (step.onText != nullptr) (model_.*step.onText)();
      if (step.onScreen != nullptr) (this->*step.onScreen)();
      return;
    }
  }

  void paste() { model_.typeData(base::KlembordLeesTekst()); }

  void insert() {
    if (!model_.marking()) {
      model_.toggleInsert();
      return;
    }
    MEMOBLOK = model_.copyBlock();
    base::KlembordSchrijfTekst(MEMOBLOK);
    drawHint();
  }

  void remove() {
    if (!model_.marking()) {
      model_.deleteCharacter();
      return;
    }
    MEMOBLOK = model_.cutBlock();
    base::KlembordSchrijfTekst(MEMOBLOK);
    drawHint();
  }

  void mark() {
    if (model_.marking())
      model_.stopBlock();
    else
      model_.startBlock();
    drawHint();
  }

  void escape() {
    if (model_.marking()) {
      model_.stopBlock();
      drawHint();
      return;
    }
    done_ = true;
  }

  void cycleWindow() {
    model_.writeBack();
    if (lineMode_) {
      done_ = true;
      return;
    }
    mode_ = nextWindow(mode_);
    rebuild();
  }

  void copyAll() {
    model_.writeBack();
    base::KlembordSchrijfTekst(model_.text());
    beep();
  }

  void specialCharacter() {
    std::string chosen;
    int flags = base::kEditPickCharacter;
    int length = 1;
    Key keys;
    base::InvoerRegel(chosen, flags, length, keys);
    rebuild();
    if (!chosen.empty() && isTypeable(chosen[0])) model_.type(chosen);
  }

  void functionKeyTexts() {
    model_.writeBack();
    {
      const base::ColourGuard colours;
      base::Kleur(base::kPairMessage);
      FunktieToetsTeksten();
    }
    rebuild();
  }

  void fileMenu() {
    std::vector<std::string> items = {base::ProgTekst(txt::kMemoReadFile),
                                      base::ProgTekst(txt::kMemoWriteFile)};
    Key keys;
    int choice = 1;
    base::Kleur(base::kPairMessage);
    base::KeuzeMenu(13, 40, items, 0, keys, choice, base::ProgTekst(txt::kMemoFileMenu),
                    base::kMenuAutoWidth | base::kMenuCentreColumn | base::kMenuCentreRow |
                        base::kMenuSaveScreen | base::kMenuEmptyRows);
    base::Kleur(base::kPairList);
    if (base::isChar(keys, base::kEsc)) return;
    if (choice == 1) readFile();
    if (choice == 2) writeFile();
  }

  // The dialog window: its text on row 12 and the file name typed on row 13; false after Esc.
  bool askFileName(int question) {
    const base::ScreenGuard window(kDialogTop, kDialogLeft, kDialogBottom, kDialogRight);
    openDialog();
    base::PrintAt(12, kDialogColumn, base::ProgTekst(question));
    base::Positie(13, kDialogColumn);
    int flags = base::kEditScrolling | base::kEditInverse;
    int length = kFileNameLength;
    Key keys;
    base::InvoerRegelAnsi(MEMOBESTANDSNAAM, flags, length, keys);
    return !base::isChar(keys, base::kEsc);
  }

  static void openDialog() {
    base::Kleur(base::kPairMessage);
    base::KaderTeken(kDialogTop, kDialogLeft, kDialogBottom, kDialogRight, base::kFrameDouble);
  }

  void fileFailed(int text) const {
    beep();
    const base::ScreenGuard window(kDialogTop, kDialogLeft, kDialogBottom, kDialogRight);
    openDialog();
    base::PrintAt(11, kDialogColumn, MEMOBESTANDSNAAM.substr(0, kDialogRight - kDialogColumn));
    base::PrintAt(13, kDialogColumn, base::ProgTekst(text));
    base::PrintAt(14, kDialogColumn, base::ProgTekst(txt::kPressAKey));
    base::ToetsLees();
    base::Kleur(base::kPairList);
  }

  std::string pathTyped() const { return platform::fromUserPath(expr::trimTrailingBlanks(MEMOBESTANDSNAAM)); }

  void readFile() {
    model_.writeBack();
    if (!askFileName(txt::kMemoReadWhichFile)) return;
    const base::FileNumberGuard file(base::OpenenBestand(pathTyped(), "B", "R", "W"));
    if (!file) {
      fileFailed(txt::kMemoFileNotRead);
      return;
    }
    const std::uint64_t length = base::fileLength(file.get());
    const auto bytes = base::readBytes(file.get(), std::min<std::uint64_t>(length, kLongestFileRead));
    if (!bytes) {
      fileFailed(txt::kMemoFileNotRead);
      return;
    }
    feed_ = base::textFileToCp437(*bytes, length > kLongestFileRead) + feed_;
  }

  // Asks whether an existing file is replaced or the memo added to it: the open mode, or
  // nothing when the user wants neither.
  std::optional<std::string_view> writeMode() const {
    if (!base::BestandBestaat(pathTyped())) return "O";
    const char yes = base::yesLetter();
    const char no = base::noLetter();
    const std::string allowed{yes, yes, no, no};
    auto ask = [&](int question, char proposed) {
      const base::ScreenGuard window(kDialogTop, kDialogLeft, kDialogBottom, kDialogRight);
      openDialog();
      base::PrintAt(12, kDialogColumn, MEMOBESTANDSNAAM.substr(0, kDialogRight - kDialogColumn));
      base::PrintAt(13, kDialogColumn, base::ProgTekst(question) + " ");
      std::string answer(1, proposed);
      int flags = base::kEditInverse | base::kEditPadded | base::kEditCapitals;
      int length = 1;
      Key keys;
      base::InvoerRegel(answer, flags, length, keys, allowed);
      base::Kleur(base::kPairList);
      if (base::isChar(keys, base::kEsc)) return std::optional<bool>{};
      return std::optional<bool>{answer == std::string(1, yes)};
    };
    const std::optional<bool> replace = ask(txt::kMemoReplaceFile, no);
    if (!replace) return std::nullopt;
    if (*replace) return "O";
    const std::optional<bool> append = ask(txt::kMemoAppendToFile, yes);
    if (append && *append) return "A";
    return std::nullopt;
  }

  void writeFile() {
    model_.writeBack();
    if (!askFileName(txt::kMemoWriteWhichFile)) return;
    const std::optional<std::string_view> mode = base::PadBruikbaar(pathTyped()) ? writeMode() : std::nullopt;
    const int number = mode ? base::OpenenBestand(pathTyped(), *mode, "W", "RW") : 0;
    if (number <= 0 || !writeParagraphs(number)) fileFailed(txt::kMemoFileNotWritten);
  }

  bool writeParagraphs(int number) const {
    const base::FileNumberGuard file(number);
    const std::vector<std::string> paragraphs = paragraphsOf(model_.text());
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
      const bool last = i + 1 == paragraphs.size();
      const std::string line = base::cp437ToUtf8(paragraphs[i]);
      const platform::Status written = last ? base::writeText(number, line) : base::writeLine(number, line);
      if (!written) return false;
    }
    return true;
  }

  std::string& text_;
  int left_;
  std::string title_;
  bool lineMode_;
  bool viewOnly_;
  int mode_;
  WindowPlace place_;
  MemoText model_;
  base::SavedScreen saved_;
  CommandKeys keys_;
  std::string feed_;
  std::size_t leftOut_ = 0;  // characters left out since the last key that was taken
  bool done_ = false;
};

}  // namespace

bool MemoEditor(std::string& text, int leftColumn, int rightColumn, std::string_view title, int flags) {
  return MemoScreen(text, leftColumn, rightColumn, title, flags).run();
}

}  // namespace tolbrix::records
