#include "pickers/catalogue_pick_list.h"

#include <algorithm>
#include <utility>

#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "expr/scanner.h"
#include "platform/terminal/keys.h"

namespace tolbrix::pickers {
namespace {

using engine::CatalogueEntry;

constexpr std::uint8_t kScanShiftTab = base::scan::kShiftTab;
constexpr int kNameColumn = 8;
constexpr int kNameAndExtensionColumn = 12;
constexpr int kWidestFileColumn = 40;   // the description keeps a readable width beside it
constexpr std::size_t kLineWidth = 66;  // of a list line, after its first blank

bool blank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

bool holdsText(const CatalogueEntry& entry) {
  return !blank(entry.file) || !blank(entry.description);
}

std::string fitted(std::string_view text, std::size_t width) {
  std::string shown(text.substr(0, width));
  shown.resize(width, ' ');
  return shown;
}

}  // namespace

std::string shownFileText(std::string_view file, std::int16_t catalogueFlags) {
  const std::string_view whole = file.substr(0, file.find(','));
  const auto folderEnd = whole.rfind('\\');
  const std::string_view folder =
      folderEnd == std::string_view::npos ? std::string_view{} : whole.substr(0, folderEnd + 1);
  const std::string_view rest = whole.substr(folder.size());
  const std::string_view name = rest.substr(0, rest.find('.'));
  const std::string_view extension = rest.substr(name.size());
  switch (engine::fileColumnOf(catalogueFlags)) {
    case engine::FileColumn::Name:
      return std::string(name);
    case engine::FileColumn::FolderAndName:
      return std::string(folder) + std::string(name);
    case engine::FileColumn::NameAndExtension:
      return std::string(name) + std::string(extension);
    case engine::FileColumn::FolderNameAndExtension:
      return std::string(whole);
    case engine::FileColumn::None:
      break;
  }
  return {};
}

int fileColumnWidth(const engine::LoadedCatalogue& loaded) {
  switch (engine::fileColumnOf(loaded.catalogue.header.flags)) {
    case engine::FileColumn::Name:
      return kNameColumn;
    case engine::FileColumn::NameAndExtension:
      return kNameAndExtensionColumn;
    case engine::FileColumn::FolderAndName:
    case engine::FileColumn::FolderNameAndExtension: {
      std::size_t longest = 0;
      for (const auto& entry : loaded.catalogue.entries) longest = std::max(longest, entry.file.size());
      return std::clamp(static_cast<int>(longest), 1, kWidestFileColumn);
    }
    case engine::FileColumn::None:
      break;
  }
  return 0;
}

ListLine listLine(const CatalogueEntry& entry, std::int16_t catalogueFlags, int fileColumn) {
  if (fileColumn == 0) return {"", " " + fitted(entry.description, kLineWidth)};
  const auto width = static_cast<std::size_t>(fileColumn);
  return {" " + fitted(shownFileText(entry.file, catalogueFlags), width + 1),
          " " + fitted(entry.description, kLineWidth - width - 2)};
}

EnterResult checkEnter(const CatalogueEntry& entry, std::int32_t callFlags) {
  const bool descriptionOnly = (callFlags & engine::kCallDescriptionOnly) != 0;
  bool beep = false;
  if ((callFlags & engine::kCallEnterNeedsFile) != 0) {
    const std::string file = std::string(expr::trimTrailingBlanks(entry.file));
    if (file.empty()) {
      if (!descriptionOnly || blank(entry.description)) return EnterResult::FileMissing;
    } else if (!base::BestandBestaat(base::PadCompleet(base::RUNPATH, file))) {
      if (base::RUNPATH == base::CATPATH) return EnterResult::FileMissing;
      beep = true;
    }
  }
  if (!blank(entry.file) || (descriptionOnly && !blank(entry.description)))
    return beep ? EnterResult::TakeAfterBeep : EnterResult::Take;
  return EnterResult::Blank;
}

CataloguePickList::CataloguePickList(engine::LoadedCatalogue& loaded, std::int32_t callFlags)
    : loaded_(loaded), callFlags_(callFlags), current_(engine::currentEntry(loaded)) {}

PickAction CataloguePickList::move(std::uint8_t scan) {
  const std::size_t n = count();
  const std::size_t rows = kPickListRows;
  switch (scan) {
    case base::scan::kHome:
      current_ = 1;
      break;
    case base::scan::kEnd:
      current_ = n;
      break;
    case base::scan::kUp:
      current_ = std::max<std::size_t>(current_, 2) - 1;
      break;
    case base::scan::kDown:
      current_ = std::min(current_ + 1, n);
      break;
    case base::scan::kPageUp:
      current_ = current_ > rows ? current_ - rows : 1;
      break;
    case base::scan::kPageDown:
      current_ = std::min(current_ + rows, n);
      break;
    default:
      return PickAction::None;
  }
  return PickAction::None;
}

PickAction CataloguePickList::insert(CatalogueEntry entry) {
  const std::size_t at = std::max<std::size_t>(current_, 1) - 1;
  entries().insert(entries().begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
  loaded_.changed = true;
  return PickAction::Redraw;
}

PickAction CataloguePickList::remove() {
  if (count() <= 1 || current_ == 0) return PickAction::Beep;
  const auto at = entries().begin() + static_cast<std::ptrdiff_t>(current_ - 1);
  if (holdsText(*at)) deleted_.push_back(std::move(*at));
  entries().erase(at);
  current_ = std::min(current_, count());
  loaded_.changed = true;
  return PickAction::Redraw;
}

PickAction CataloguePickList::swapWith(std::size_t other) {
  std::swap(entries()[current_ - 1], entries()[other - 1]);
  current_ = other;
  loaded_.changed = true;
  return PickAction::Redraw;
}

PickAction CataloguePickList::press(const base::Key& key) {
  const bool filled = count() >= 1;
  const std::uint8_t scan = base::scanOf(key);
  const bool insertable = may(engine::kEntriesInsertable);
  const bool editable = may(engine::kEntriesEditable);
  if (filled && (scan == base::scan::kHome || scan == base::scan::kEnd || scan == base::scan::kUp ||
                 scan == base::scan::kDown || scan == base::scan::kPageUp || scan == base::scan::kPageDown))
    return move(scan);
  if (filled && editable && (scan == base::scan::kRight || scan == base::scan::kF1)) return PickAction::Edit;
  if (insertable && scan == base::scan::kInsert) return insert({});
  if (insertable && scan == base::scan::kDelete) return remove();
  if (insertable && scan == base::scan::kShiftF1 && deletedWaiting()) {
    CatalogueEntry entry = std::move(deleted_.back());
    deleted_.pop_back();
    return insert(std::move(entry));
  }
  if (editable && base::isChar(key, base::kTab) && filled && current_ >= 1 && current_ < count())
    return swapWith(current_ + 1);
  if (editable && scan == kScanShiftTab && filled && current_ > 1) return swapWith(current_ - 1);
  if (filled && current_ >= 1 && base::isChar(key, base::kEnter)) return PickAction::Choose;
  if (!may(engine::kNoLeaving) && (base::isChar(key, base::kEsc) || base::isChar(key, base::kBackspace)))
    return PickAction::Leave;
  return PickAction::None;
}

std::string CataloguePickList::keyHelp() const {
  std::string help;
  if (may(engine::kEntriesInsertable)) {
    if (deletedWaiting()) help += "SHIFT-F1,";
    help += "Ins,Del,";
  }
  if (may(engine::kEntriesEditable)) help += "Tab,Shift-Tab,F1,";
  if (count() > static_cast<std::size_t>(kPickListRows)) help += "PgDn,PgUp,";
  help += "Enter";
  if (!may(engine::kNoLeaving)) help += ",Esc";
  return help + ".";
}

}  // namespace tolbrix::pickers
