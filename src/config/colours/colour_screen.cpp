#include "config/colours/colour_screen.h"

#include <string>
#include <vector>

#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/text/letter_case.h"
#include "base/ui/keyboard.h"
#include "base/ui/menus.h"
#include "base/ui/messages.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "base/ui/title_line.h"
#include "config/colours/colour_sets.h"
#include "config/common/screen_support.h"
#include "texts/tq_conf.h"

namespace tolbrix::config {
namespace {

using base::Key;
namespace scan = base::scan;

constexpr int kColoursTitle = txt::kConfigColours;  // the general menu's item names the screen
constexpr int kFirstSetText = txt::kColourSet1, kLastSetText = kFirstSetText + 8;
constexpr int kPairNameBase = 500;
constexpr int kMenuFlags = base::kMenuAutoWidth | base::kMenuCentreColumn | base::kMenuCentreRow |
                           base::kMenuSaveScreen | base::kMenuTitleInverse | base::kMenuEmptyRows;
constexpr int kHelpRow = 25;
constexpr int kPreviewTop = 3, kPreviewLeft = 59, kPreviewBottom = 10, kPreviewRight = 78, kPreviewText = 62;
constexpr int kListTop = 12, kListLeft = 35, kListBottom = 20, kListRight = 78, kEntryRow = 13,
              kEntryColumn = 37;
constexpr int kEntryWidth = 40;
constexpr int kGridTop = 5, kGridLeft = 6, kKindMarkColumn = 58, kPickerTop = 3, kPickerLeft = 3;
constexpr int kPickerBottom = 22;
constexpr char kKindMark = '\x10', kCellMark = '\xFE';
constexpr std::uint8_t kBoxForeground = 15;

std::string text(int number) {
  return base::ProgTekst(number);
}
std::uint8_t attributeOf(int foreground, int background) {
  return static_cast<std::uint8_t>(foreground + 16 * background);
}
std::string fitted(std::string s, std::size_t width) {
  s.resize(width, ' ');
  return s;
}

// The example in the pair's colours: its normal ones around, the inverse and hotkey lines inside.
void recolourPreview(int pair) {
  const PairValues v = pairValues(pair);
  base::AttribuutZet(kPreviewTop, kPreviewLeft, kPreviewBottom, kPreviewRight, attributeOf(v[0], v[1]));
  base::AttribuutZet(6, 61, 6, 76, attributeOf(v[2], v[3]));
  base::AttribuutZet(7, 61, 7, 76, attributeOf(v[4], v[5]));
  base::AttribuutZet(8, kPreviewText, 8, kPreviewText, attributeOf(v[4], v[5]));
}

bool writeColourFile(const std::string& path) {
  const base::FileNumberGuard file(base::OpenenBestand(path, "O", "W", "RW"));
  if (!file) return false;
  for (const auto& line : colourFileLines())
    if (!base::writeLine(file.get(), line).ok()) return false;
  return base::finishOutput(file.get()).ok();
}

class ColourScreen {
 public:
  void run();

 private:
  bool chooseSet();
  void pairList();
  void drawPairScreen();
  void drawPairList();
  std::string entry(int pair) const { return " " + text(kPairNameBase + pair); }
  // False when the user wants to stay in the pair list.
  bool leavePairList();
  void picker(int pair);

  ColourSnapshot snapshot_ = takeColourSnapshot();
  std::string saveName_;
  int highest_ = kLowBackgrounds;
  bool changed_ = false;
};

class ColourPicker {
 public:
  ColourPicker(int pair, int highest, const std::string& title)
      : pair_(pair), highest_(highest), title_(title) {}
  // True when the pair's values changed and were kept.
  bool run();

 private:
  void drawGrid();
  void drawCell(int foreground, int background, bool marked);
  void drawBox();
  void selectKind(int kind);
  int gridRight() const { return 3 * highest_ + 8; }
  std::uint8_t boxBackground(int row, int column) const;

  int pair_, highest_;
  std::string title_;
  int kind_ = 0;  // 0 normal, 1 inverse, 2 hotkey
  PairValues reference_ = pairValues(pair_);
  PickerCursor cursor_{reference_[0], reference_[1]};
  int windowBackground_ = 0;
};

void ColourScreen::run() {
  while (chooseSet()) {
    pairList();
    base::Kleur(base::kPairScreen);
    base::KaderTeken(2, 2, 23, 79, base::kFrameClear);
  }
}

bool ColourScreen::chooseSet() {
  highest_ = kLowBackgrounds;
  changed_ = false;
  base::Kleur(base::kPairMessage);
  std::vector<std::string> texts;
  for (int number = kFirstSetText; number <= kLastSetText; ++number) texts.push_back(text(number));
  const auto sets = colourSets(texts);
  if (sets.empty()) return false;
  const auto inRunPath = [](const std::string& file) { return base::PadCompleet(base::RUNPATH, file); };
  const SetChoice found = config::chooseSet(sets, base::SYSINFO.COLFILE, [&](const std::string& file) {
    return base::BestandBestaat(inRunPath(file));
  });
  std::vector<std::string> descriptions;
  for (const auto& set : sets) descriptions.push_back(set.description);
  int choice = found.preselected;
  Key keys;
  base::KeuzeMenu(12, 40, descriptions, 0, keys, choice, text(txt::kColourSetTitle), kMenuFlags);
  if (!base::isChar(keys, base::kEnter) || choice < 1) return false;
  const ColourSet& chosen = sets[static_cast<std::size_t>(choice - 1)];
  highest_ = highestBackground(choice, base::SYSINFO.MAXKLEUREN);
  base::SYSINFO.COLFILE = base::UPCASE(chosen.file);
  const bool present = base::BestandBestaat(inRunPath(chosen.file));
  const std::string loaded = present ? inRunPath(chosen.file)
                             : found.fallback
                                 ? inRunPath(sets[static_cast<std::size_t>(found.fallback - 1)].file)
                                 : std::string();
  base::KleurenLaden(loaded);
  saveName_ = saveNameOf(choice, chosen);
  return true;
}

void ColourScreen::drawPairScreen() {
  base::Kleur(base::kPairScreen);
  base::KaderTeken(1, 1, 25, base::kScreenColumns, base::kFrameClear);
  base::StatusRegel(base::withoutMarkers(text(kColoursTitle)), 1);
  keyHelp(kHelpRow, text(txt::kColourPairKeys));
  base::Kleur(base::kPairScreen);
  base::VensterTeken(kPreviewTop, kPreviewLeft, kPreviewBottom, kPreviewRight, base::kFrameSingle,
                     text(txt::kColourExampleTitle), base::kTitlePadded);
  for (int i = 0; i < 4; ++i)
    base::PrintAt(5 + i, kPreviewText, text(txt::kColourExampleNormal + i).substr(0, 17));
  drawPairList();
}

void ColourScreen::drawPairList() {
  base::Kleur(base::kPairMessage);
  base::KaderTeken(kListTop, kListLeft, kListBottom, kListRight, base::kFrameDouble);
  for (int pair = 1; pair <= base::kColourPairs; ++pair)
    base::PrintAt(kEntryRow + pair, kEntryColumn, fitted(entry(pair), kEntryWidth));
}

void ColourScreen::pairList() {
  drawPairScreen();
  int pair = 1;
  while (true) {
    recolourPreview(pair);
    base::Kleur(base::kPairMessage);
    base::Kleur(0, base::Shade::Inverse);
    base::PrintAt(kEntryRow + pair, kEntryColumn, fitted(entry(pair), kEntryWidth));
    const Key key = base::ToetsLees();
    base::Kleur(base::kPairMessage);
    base::PrintAt(kEntryRow + pair, kEntryColumn, fitted(entry(pair), kEntryWidth));
    if (base::isExtended(key, scan::kUp) && pair > 1) --pair;
    if (base::isExtended(key, scan::kDown) && pair < base::kColourPairs) ++pair;
    if (base::isChar(key, base::kEnter)) {
      base::Kleur(base::kPairScreen);
      base::KaderTeken(kListTop, kListLeft, kListBottom, kListRight, base::kFrameClear);
      if (ColourPicker(pair, highest_, entry(pair)).run()) changed_ = true;
      drawPairList();
    }
    if (base::isChar(key, base::kEsc) && leavePairList()) return;
  }
}

bool ColourScreen::leavePairList() {
  if (!changed_) return true;
  const std::string path = base::PadCompleet(base::RUNPATH, saveName_);
  if (!base::BestandToegang(path, 2)) {
    beepIfEnabled();
    return true;
  }
  const base::SavedScreen screen = base::SchermBewaar(2, 2, 25, 79);
  base::AttribuutZet(kListTop, kListLeft, kListBottom, kListRight, 7);
  switch (base::BestandFoutVenster()) {
    case base::Answer::Yes:
      if (writeColourFile(path))
        base::SYSINFO.COLFILE = base::UPCASE(saveName_);
      else
        beepIfEnabled();
      return true;
    case base::Answer::No:
      restoreColourSnapshot(snapshot_);
      return true;
    case base::Answer::Esc:
      base::SchermHerstel(0, 0, screen);
      return false;
  }
  return true;
}

bool ColourPicker::run() {
  base::Kleur(base::kPairMessage);
  base::VensterTeken(kPickerTop, kPickerLeft, kPickerBottom, 11 + 3 * highest_, base::kFrameSingle, title_,
                     base::kTitleInverse | base::kTitlePadded);
  windowBackground_ = base::KLEURNORMAALA[base::kPairMessage];
  base::Kleur(base::kPairScreen);
  base::PrintAt(5, kKindMarkColumn, std::string(1, kKindMark));
  base::PrintAt(6, kKindMarkColumn, " ");
  base::PrintAt(7, kKindMarkColumn, " ");
  drawGrid();
  base::Kleur(base::kPairScreen);
  keyHelp(kHelpRow, text(txt::kColourPickerKeys));
  bool kept = false;
  while (true) {
    const base::SavedScreen under = base::SchermBewaar(cursor_.foreground + 4, 3 * cursor_.background + 5,
                                                       cursor_.foreground + 6, 3 * cursor_.background + 9);
    drawBox();
    const Key key = base::ToetsLees();
    base::SchermHerstel(0, 0, under);
    if (cursor_.move(key, highest_)) {
      PairValues values = pairValues(pair_);
      values[static_cast<std::size_t>(2 * kind_)] = cursor_.foreground;
      values[static_cast<std::size_t>(2 * kind_ + 1)] = cursor_.background;
      setPairValues(pair_, values);
      recolourPreview(pair_);
      continue;
    }
    if (base::isChar(key, base::kTab) || base::isExtended(key, scan::kCtrlDown))
      selectKind((kind_ + 1) % kColourKinds);
    if (base::isExtended(key, scan::kShiftTab) || base::isExtended(key, scan::kCtrlUp))
      selectKind((kind_ + kColourKinds - 1) % kColourKinds);
    if (base::isExtended(key, scan::kF1)) selectKind(kind_);
    if (base::isChar(key, base::kEnter)) {
      const PairValues values = pairValues(pair_);
      if (hasInvisibleKind(values)) {
        beepIfEnabled();
        continue;
      }
      kept = values != reference_;
      base::AttribuutZet(
          1, 1, 1, base::kScreenColumns,
          attributeOf(base::KLEURINVERSV[base::kPairScreen], base::KLEURINVERSA[base::kPairScreen]));
      base::AttribuutZet(
          2, 1, 25, base::kScreenColumns,
          attributeOf(base::KLEURNORMAALV[base::kPairScreen], base::KLEURNORMAALA[base::kPairScreen]));
      break;
    }
    if (base::isChar(key, base::kEsc)) {
      setPairValues(pair_, reference_);
      break;
    }
  }
  base::Kleur(base::kPairScreen);
  base::KaderTeken(2, 3, kPickerBottom, 13 + 3 * highest_, base::kFrameClear);
  for (int row = 5; row <= 7; ++row) base::PrintAt(row, kKindMarkColumn, " ");
  keyHelp(kHelpRow, text(txt::kColourPairKeys));
  return kept;
}

void ColourPicker::drawCell(int foreground, int background, bool marked) {
  KleurZetten(foreground, background);
  base::PrintAt(foreground + kGridTop, 3 * background + kGridLeft,
                marked ? " * " : std::string(" ") + kCellMark + " ");
}

void ColourPicker::drawGrid() {
  for (int g = 0; g <= highest_; ++g)
    for (int h = 0; h <= 15; ++h) drawCell(h, g, h == cursor_.foreground && g == cursor_.background);
}

std::uint8_t ColourPicker::boxBackground(int row, int column) const {
  const bool inGrid = row >= kGridTop && row <= kGridTop + 15 && column >= kGridLeft && column <= gridRight();
  const int background = inGrid ? (column - kGridLeft) / 3 : windowBackground_;
  return attributeOf(kBoxForeground, background);
}

void ColourPicker::drawBox() {
  const int top = cursor_.foreground + 4, left = 3 * cursor_.background + 5;
  const auto put = [&](int row, int column, char c) {
    base::setCurrentAttribute(boxBackground(row, column));
    base::PrintAt(row, column, std::string(1, c));
  };
  const std::string upper = "\xDA\xC4\xC4\xC4\xBF", lower = "\xC0\xC4\xC4\xC4\xD9";
  for (int i = 0; i < 5; ++i) {
    put(top, left + i, upper[static_cast<std::size_t>(i)]);
    put(top + 2, left + i, lower[static_cast<std::size_t>(i)]);
  }
  put(top + 1, left, '\xB3');
  put(top + 1, left + 4, '\xB3');
}

void ColourPicker::selectKind(int kind) {
  const auto at = [&](int k) {
    return std::pair{reference_[static_cast<std::size_t>(2 * k)],
                     reference_[static_cast<std::size_t>(2 * k + 1)]};
  };
  const auto [oldForeground, oldBackground] = at(kind_);
  drawCell(oldForeground, oldBackground, false);
  const auto [newForeground, newBackground] = at(kind);
  drawCell(newForeground, newBackground, true);
  kind_ = kind;
  const PairValues current = pairValues(pair_);
  cursor_ = {current[static_cast<std::size_t>(2 * kind_)], current[static_cast<std::size_t>(2 * kind_ + 1)]};
  base::Kleur(base::kPairScreen);
  for (int k = 0; k < kColourKinds; ++k)
    base::PrintAt(5 + k, kKindMarkColumn, std::string(1, k == kind_ ? kKindMark : ' '));
}

}  // namespace

void KleurZetten(int foreground, int background) {
  base::setCurrentAttribute(attributeOf(foreground, background));
}

void KleurenConfig() {
  ColourScreen().run();
}

}  // namespace tolbrix::config
