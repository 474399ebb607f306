#include "pickers/catalogue_screens.h"

#include <algorithm>
#include <utility>

#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/text/letter_case.h"
#include "base/ui/console_services.h"
#include "base/ui/keyboard.h"
#include "base/ui/line_editor.h"
#include "base/ui/messages.h"
#include "base/ui/screen.h"
#include "expr/scanner.h"
#include "pickers/catalogue_pick_list.h"
#include "texts/tqrun.h"

namespace tolbrix::pickers {
namespace {

using engine::CatalogueEntry;
using engine::LoadedCatalogue;

// The places of the pick list and the editor inside their frame.
constexpr int kFrameTop = 6, kFrameLeft = 5, kFrameBottom = 19, kFrameRight = 75;
constexpr int kEditorAloneTop = 8;
constexpr int kTitleRow = 7, kRuleRow = 8, kFirstLineRow = 9, kLastLineRow = 18;
constexpr int kTextColumn = 7, kArrowColumn = 6;
constexpr int kTitleWidth = 67, kFootWidth = 66, kEmptyLineWidth = 68;
constexpr int kFileLabelRow = 10, kFileRow = 11, kFileRows = 4, kFileSlice = 63;
constexpr int kDescriptionLabelRow = 16, kDescriptionRow = 17;
constexpr int kLongestFile = 252, kLongestDescription = 67;
constexpr int kMessageTop = 21, kMessageBottom = 24;
constexpr char kFootFill = static_cast<char>(205);
constexpr std::uint8_t kArrowUp = 24, kArrowDown = 25;
constexpr std::uint8_t kPlainAttribute = 7;
constexpr std::string_view kEditorKeys = " <0+72> <0+73> <0+80> <0+81> ";
constexpr std::string_view kEditorFootFromList = "PgUp,PgDn,Esc";
constexpr int kFileEditMode = base::kEditCursorAtEnd | base::kEditInverse | base::kEditScrolling;
constexpr int kDescriptionEditMode = base::kEditInverse;

void beepIfEnabled() {
  if (base::optionSet(base::kOptionBeep)) base::terminal().beep();
}

std::string fitted(std::string_view text, int width) {
  std::string shown(text.substr(0, static_cast<std::size_t>(width)));
  shown.resize(static_cast<std::size_t>(width), ' ');
  return shown;
}

// The foot of the frame: the fill, then the text ending in its last column.
void drawFoot(std::string_view text) {
  const std::string shown(text.substr(0, kFootWidth));
  base::PrintAt(kFrameBottom, kTextColumn, std::string(kFootWidth - shown.size(), kFootFill) + shown);
}

// Draws the pick list of one catalogue call.
class PickListView {
 public:
  explicit PickListView(const CataloguePickList& list) : list_(list) {}

  void forceRedraw() { drawnPage_ = 0; }

  void drawPageWhenNeeded() {
    if (list_.page() == drawnPage_) return;
    drawnPage_ = list_.page();
    base::KaderTeken(kFrameTop, kFrameLeft, kFrameBottom, kFrameRight, base::kFrameDouble);
    base::LijnHorizontaal(kRuleRow, kFrameLeft, kRuleRow, kFrameRight);
    std::string title = std::string(expr::trimTrailingBlanks(list_.loaded().catalogue.header.title));
    if (list_.may(engine::kPageNumberInTitle)) title += " " + std::to_string(drawnPage_);
    base::PrintAt(kTitleRow, kTextColumn, fitted(title, kTitleWidth));
    for (int row = 1; row <= kPickListRows; ++row) drawLine(entryOnRow(row), false);
    const bool more = static_cast<std::size_t>(drawnPage_) * kPickListRows < list_.count();
    base::ScreenCharPutAt(kFirstLineRow, kArrowColumn, drawnPage_ >= 2 ? kArrowUp : ' ');
    base::ScreenCharPutAt(kLastLineRow, kArrowColumn, more ? kArrowDown : ' ');
    drawFoot(list_.keyHelp());
  }

  void drawLine(std::size_t entry, bool current) const {
    const int row = kFirstLineRow + static_cast<int>((entry - 1) % kPickListRows);
    base::Positie(row, kTextColumn);
    if (entry > list_.count()) {
      base::normalColour();
      base::Print(std::string(kEmptyLineWidth, ' '));
      return;
    }
    const LoadedCatalogue& loaded = list_.loaded();
    const ListLine line =
        listLine(loaded.catalogue.entries[entry - 1], loaded.catalogue.header.flags, list_.fileColumnWidth());
    current ? base::inverseColour() : base::normalColour();
    if (line.file.empty()) {
      base::Print(line.description);
    } else {
      base::Print(line.file);
      base::normalColour();
      base::Print(line.description);
    }
    base::normalColour();
  }

 private:
  std::size_t entryOnRow(int row) const {
    return static_cast<std::size_t>(drawnPage_ - 1) * kPickListRows + static_cast<std::size_t>(row);
  }
  const CataloguePickList& list_;
  int drawnPage_ = 0;
};

// The entry editor, from the list or alone.
class EntryEditor {
 public:
  EntryEditor(LoadedCatalogue& loaded, std::size_t number, std::int32_t callFlags, bool alone)
      : loaded_(loaded), number_(number), callFlags_(callFlags), alone_(alone) {}

  // The entry it ended on; left with Esc when escaped() says so.
  std::size_t run() {
    drawFoot(alone_ ? std::string_view{} : kEditorFootFromList);
    base::KaderTeken(kFirstLineRow, kArrowColumn, kLastLineRow, kFrameRight - 1, base::kFrameClear);
    int field = 1;
    while (true) {
      if (!alone_) drawEntry();
      const base::Key key = field == 1 ? editFile() : editDescription();
      if (base::isChar(key, base::kEsc)) {
        escaped_ = true;
        if (alone_) entry() = {};
        return number_;
      }
      const std::uint8_t scan = base::scanOf(key);
      if (scan == base::scan::kUp && field == 2) {
        if (alone_) clearRows(kDescriptionLabelRow, kDescriptionRow);
        field = 1;
      } else if (scan == base::scan::kDown && field == 1 && !alone_) {
        field = 2;
      } else if (scan == base::scan::kPageUp && !alone_) {
        number_ = std::max<std::size_t>(number_, 2) - 1;
      } else if (scan == base::scan::kPageDown && !alone_) {
        number_ = std::min(number_ + 1, loaded_.count());
      } else if (base::isChar(key, base::kEnter)) {
        if (alone_ && field == 2) return number_;
        field = 3 - field;
      }
    }
  }
  bool escaped() const { return escaped_; }

 private:
  CatalogueEntry& entry() { return loaded_.entry(number_); }
  bool upperCase() const { return (callFlags_ & engine::kCallFileUpperCase) != 0; }

  static void clearRows(int top, int bottom) {
    for (int row = top; row <= bottom; ++row) base::PrintAt(row, kTextColumn, std::string(kTitleWidth, ' '));
  }

  void drawEntry() {
    const auto& header = loaded_.catalogue.header;
    base::PrintAt(
        kTitleRow, kTextColumn,
        fitted(std::string(expr::trimTrailingBlanks(header.editorTitle)) + " " + std::to_string(number_),
               kTitleWidth));
    base::PrintAt(kFileLabelRow, kTextColumn, fitted(header.fileLabel, kTitleWidth));
    for (int slice = 0; slice < kFileRows; ++slice) {
      const std::string& file = entry().file;
      const auto from = static_cast<std::size_t>(slice * kFileSlice);
      base::PrintAt(kFileRow + slice, kTextColumn,
                    fitted(from < file.size() ? file.substr(from, kFileSlice) : "", kFileSlice));
    }
    base::PrintAt(kDescriptionLabelRow, kTextColumn, fitted(header.descriptionLabel, kTitleWidth));
    base::PrintAt(kDescriptionRow, kTextColumn, fitted(entry().description, kTitleWidth));
  }

  static base::Key edit(int row, std::string& text, int mode, int length) {
    base::Positie(row, kTextColumn);
    base::Key keys(kEditorKeys);
    base::InvoerRegel(text, mode, length, keys);
    return keys;
  }

  base::Key editFile() {
    const std::string& defaultPath = loaded_.completedDefaultPath;
    base::PrintAt(kFileLabelRow, kTextColumn, fitted(loaded_.catalogue.header.fileLabel, kTitleWidth));
    std::string work = entry().file;
    while (true) {
      const bool wasEmpty = entry().file.empty();
      if (work.empty()) work = defaultPath;
      if (upperCase()) work = base::UPCASE(work);
      const base::Key key =
          edit(kFileRow, work, kFileEditMode | (upperCase() ? base::kEditCapitals : 0), kLongestFile);
      work = std::string(expr::trimBlanks(work));
      if (wasEmpty && base::UPCASE(work) == base::UPCASE(defaultPath)) work.clear();
      const bool esc = base::isChar(key, base::kEsc);
      if (alone_ && esc) return key;
      bool beep = false;
      if (const auto refused = checkFileField(work, callFlags_, loaded_, number_, beep)) {
        catalogueMessage(*refused);
        if (esc) return key;
        continue;
      }
      if (beep) base::terminal().beep();
      if (work != entry().file) {
        entry().file = work;
        loaded_.changed = true;
      }
      return key;
    }
  }

  base::Key editDescription() {
    base::PrintAt(kDescriptionLabelRow, kTextColumn,
                  fitted(loaded_.catalogue.header.descriptionLabel, kTitleWidth));
    std::string work = entry().description;
    const base::Key key = edit(kDescriptionRow, work, kDescriptionEditMode, kLongestDescription);
    if (work != entry().description) {
      entry().description = work;
      loaded_.changed = true;
    }
    return key;
  }

  LoadedCatalogue& loaded_;
  std::size_t number_;
  std::int32_t callFlags_;
  bool alone_;
  bool escaped_ = false;
};

// The list's choice; nothing while the list stays.
std::optional<engine::CatalogueChoice> choose(const CataloguePickList& list) {
  const LoadedCatalogue& loaded = list.loaded();
  const std::size_t number = list.current();
  switch (checkEnter(loaded.catalogue.entries[number - 1], list.callFlags())) {
    case EnterResult::TakeAfterBeep:
      base::terminal().beep();
      [[fallthrough]];
    case EnterResult::Take:
      return engine::chooseEntry(loaded, number);
    case EnterResult::FileMissing:
      catalogueMessage(txt::kFileDoesNotExist);
      return std::nullopt;
    case EnterResult::Blank:
      beepIfEnabled();
      return std::nullopt;
  }
  return std::nullopt;
}

// Runs the list until an entry is chosen (its fields) or the list is left (two empty texts).
engine::CatalogueChoice runList(CataloguePickList& list, PickListView& view, std::int32_t callFlags) {
  while (true) {
    view.drawPageWhenNeeded();
    if (list.current() > 0) view.drawLine(list.current(), true);
    const base::Key key = base::ToetsLees();
    if (list.current() > 0) view.drawLine(list.current(), false);
    switch (list.press(key)) {
      case PickAction::None:
        break;
      case PickAction::Redraw:
        view.forceRedraw();
        break;
      case PickAction::Beep:
        beepIfEnabled();
        break;
      case PickAction::Edit: {
        EntryEditor editor(list.loaded(), list.current(), callFlags, false);
        list.setCurrent(editor.run());
        view.forceRedraw();
        break;
      }
      case PickAction::Choose:
        if (auto chosen = choose(list)) return std::move(*chosen);
        break;
      case PickAction::Leave:
        return {};
    }
  }
}

// The whole screen, saved and put back unless the call keeps the screen as it is.
class WholeScreenKeeper {
 public:
  explicit WholeScreenKeeper(std::int32_t callFlags) {
    if ((callFlags & engine::kCallKeepScreen) == 0)
      saved_ = base::SchermBewaar(1, 1, base::terminal().rows(), base::kScreenColumns);
  }
  ~WholeScreenKeeper() { base::SchermHerstel(0, 0, saved_); }
  WholeScreenKeeper(const WholeScreenKeeper&) = delete;
  WholeScreenKeeper& operator=(const WholeScreenKeeper&) = delete;

 private:
  base::SavedScreen saved_;
};

}  // namespace

std::optional<int> checkFileField(std::string_view text, std::int32_t callFlags,
                                  const LoadedCatalogue& loaded, std::size_t number, bool& beep) {
  const auto has = [&](std::int32_t flag) { return (callFlags & flag) != 0; };
  const std::string completed = base::PadCompleet(base::RUNPATH, text);
  const std::string definition = completed + ".DEF";
  const std::string& named = has(engine::kCallDefinitionFiles) ? definition : completed;
  if (has(engine::kCallFileCreatable) && !base::PadBruikbaar(named)) return txt::kFileCannotBeCreated;
  if (has(engine::kCallFileMustExist)) {
    const bool passes = text.empty() ? has(engine::kCallDescriptionOnly) : base::BestandBestaat(named);
    if (!passes) {
      if (base::RUNPATH == base::CATPATH) return txt::kFileDoesNotExist;
      beep = true;
    }
  }
  if (has(engine::kCallDefinitionFiles) && !base::PadBruikbaar(definition))
    return txt::kDefinitionFileUnusable;
  if (has(engine::kCallFileUnique) && (!text.empty() || !has(engine::kCallDescriptionOnly))) {
    const auto& entries = loaded.catalogue.entries;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (i + 1 != number && base::PadCompleet(base::RUNPATH, entries[i].file) == completed)
        return txt::kFileAlreadyListed;
    }
  }
  return std::nullopt;
}

void catalogueMessage(int text) {
  const base::ScreenGuard keep(kMessageTop, kFrameLeft, kMessageBottom, kFrameRight);
  base::KaderTeken(kMessageTop, kFrameLeft, kMessageBottom, kFrameRight, base::kFrameDouble);
  base::PrintAt(kMessageTop + 1, kTextColumn, base::ProgTekst(text));
  base::PrintAt(kMessageTop + 2, kTextColumn, base::ProgTekst(txt::kPressAKey));
  beepIfEnabled();
  base::ToetsLees();
}

engine::PickOutcome CatalogueScreens::pickList(LoadedCatalogue& loaded, std::int32_t callFlags) {
  const WholeScreenKeeper keep(callFlags);
  CataloguePickList list(loaded, callFlags);
  PickListView view(list);
  while (true) {
    engine::CatalogueChoice choice = runList(list, view, callFlags);
    if (!loaded.changed) return {std::move(choice), true};
    base::AttribuutZet(kFrameTop, kFrameLeft, kFrameBottom, kFrameRight, kPlainAttribute);
    switch (base::BestandFoutVenster()) {
      case base::Answer::Yes:
        return {std::move(choice), true};
      case base::Answer::No:
        return {{}, false};
      case base::Answer::Esc:
        view.forceRedraw();
        break;
    }
  }
}

engine::CatalogueChoice CatalogueScreens::editEntry(LoadedCatalogue& loaded, std::size_t number,
                                                    std::int32_t callFlags) {
  if (number < 1 || number > loaded.count()) return {};
  const WholeScreenKeeper keep(callFlags);
  base::KaderTeken(kEditorAloneTop, kFrameLeft, kFrameBottom, kFrameRight, base::kFrameDouble);
  EntryEditor editor(loaded, number, callFlags, true);
  editor.run();
  if (editor.escaped()) return {};
  const CatalogueEntry& edited = loaded.entry(number);
  return {edited.file, edited.description};
}

void CatalogueScreens::reportUnreadable(std::string_view path) {
  beepIfEnabled();
  base::Print("ERROR : file " + std::string(path) + " not found / not readable.");
  base::Positie(base::terminal().cursorRow() + 1, 1);
  base::ToetsLees();
}

void CatalogueScreens::reportDamagedHead(std::string_view path) {
  (void)base::showMessage({base::ProgTekst(txt::kCatalogueHeadDamaged), std::string(path),
                           base::ProgTekst(txt::kCatalogueHeadEntriesKept),
                           base::ProgTekst(txt::kCatalogueHeadWrittenAnew), "",
                           base::ProgTekst(txt::kPressAKey)});
}

void CatalogueScreens::beep() {
  base::terminal().beep();
}

void installCatalogueScreens() {
  static CatalogueScreens screens;
  engine::setCatalogueScreens(&screens);
}

}  // namespace tolbrix::pickers
