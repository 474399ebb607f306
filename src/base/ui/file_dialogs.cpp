#include "base/ui/file_dialogs.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "base/io/file_services.h"
#include "base/io/service_routines.h"
#include "base/text/code_page.h"
#include "base/text/letter_case.h"
#include "base/ui/keyboard.h"
#include "base/ui/line_editor.h"
#include "base/ui/messages.h"
#include "base/ui/screen.h"
#include "base/ui/ui_texts.h"
#include "platform/files/drive_path.h"
#include "platform/files/folder.h"

namespace tolbrix::base {

namespace {

std::string trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  while (true) {
    const std::size_t at = text.find(separator, from);
    parts.emplace_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) return parts;
    from = at + 1;
  }
}

std::string withBackslash(std::string folder) {
  if (folder.empty() || folder.back() != '\\') folder.push_back('\\');
  return folder;
}

// "C:\A\.\B\..\C" is "C:\A\C"; ".." never climbs above the drive's root.
std::string collapseDots(std::string_view path) {
  const std::size_t rootEnd = path.size() >= 3 && path[1] == ':' && path[2] == '\\' ? 3 : 0;
  std::vector<std::string> kept;
  for (auto& part : split(path.substr(rootEnd), '\\')) {
    if (part == "." || part.empty()) continue;
    if (part == "..") {
      if (!kept.empty()) kept.pop_back();
      continue;
    }
    kept.push_back(part);
  }
  std::string out(path.substr(0, rootEnd));
  for (std::size_t i = 0; i < kept.size(); ++i) out += (i == 0 ? "" : "\\") + kept[i];
  return out;
}

bool hasWildcard(std::string_view name) {
  return name.find_first_of("*?") != std::string_view::npos;
}

std::string driveOf(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' ? std::string(path.substr(0, 2)) : std::string();
}

}  // namespace

std::vector<FileFilter> parseFileFilter(std::string_view filter) {
  std::vector<FileFilter> filters;
  const std::vector<std::string> parts = split(filter, '|');
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    FileFilter one{trimmed(parts[i]), {}};
    for (const auto& pattern : split(parts[i + 1], ';'))
      if (!trimmed(pattern).empty()) one.patterns.push_back(trimmed(pattern));
    if (!one.patterns.empty()) filters.push_back(std::move(one));
  }
  if (filters.empty()) filters.push_back({trimmed(uiText(txt::kDialogAllFiles)) + " (*.*)", {"*.*"}});
  return filters;
}

std::string withDefaultExtension(std::string_view path, std::string_view extension) {
  if (extension.empty()) return std::string(path);
  const std::string wanted = extension.front() == '.' ? std::string(extension) : "." + std::string(extension);
  const PathParts parts = PadSplitsen(path);
  if (UPCASE(parts.extension) == UPCASE(wanted)) return std::string(path);
  return parts.drive + parts.directory + parts.name + wanted;
}

FileBrowser::FileBrowser(BrowseMode mode, std::vector<FileFilter> filters, std::string_view initialFolder)
    : mode_(mode), filters_(std::move(filters)) {
  if (filters_.empty()) filters_ = parseFileFilter("");
  const std::string wanted = withBackslash(collapseDots(initialFolder));
  folder_ = !initialFolder.empty() && DirectoryBestaat(wanted) ? wanted
                                                               : platform::Drives::instance().currentFolder();
  reload();
}

void FileBrowser::reload() {
  entries_.clear();
  listError_.clear();
  if (folder_.size() > 3) entries_.push_back({"..", true, true});
  auto folders = platform::listFolder(folder_ + "*.*", {.files = false, .folders = true});
  if (!folders) {
    listError_ = folders.error().message;
  } else {
    for (const auto& entry : *folders) entries_.push_back({entry.name, true, false});
  }
  if (mode_ != BrowseMode::Folder) {
    const std::vector<std::string> patterns =
        typedPattern_ ? std::vector<std::string>{*typedPattern_} : filter().patterns;
    std::vector<std::string> names;
    for (const auto& pattern : patterns)
      if (auto files = platform::listFolder(folder_ + pattern); files)
        for (const auto& entry : *files) names.push_back(entry.name);
    std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return UPCASE(a) < UPCASE(b); });
    names.erase(std::unique(names.begin(), names.end()), names.end());
    for (auto& name : names) entries_.push_back({std::move(name), false, false});
  }
  highlighted_ = firstShown_ = 0;
}

bool FileBrowser::move(const Key& key, int visibleRows) {
  const int last = std::max(0, static_cast<int>(entries_.size()) - 1);
  const int page = std::max(1, visibleRows - 1);
  switch (scanOf(key)) {
    case scan::kUp:
      highlighted_ = std::max(0, highlighted_ - 1);
      break;
    case scan::kDown:
      highlighted_ = std::min(last, highlighted_ + 1);
      break;
    case scan::kPageUp:
      highlighted_ = std::max(0, highlighted_ - page);
      break;
    case scan::kPageDown:
      highlighted_ = std::min(last, highlighted_ + page);
      break;
    case scan::kHome:
      highlighted_ = 0;
      break;
    case scan::kEnd:
      highlighted_ = last;
      break;
    default: {
      if (!isCharacter(key) || static_cast<unsigned char>(key[0]) <= ' ') return false;
      // A letter goes to the next entry that starts with it, round the end.
      const char capital = capitalOf(key[0]);
      const int count = static_cast<int>(entries_.size());
      for (int step = 1; step <= count; ++step) {
        const int at = (highlighted_ + step) % count;
        const std::string& name = entries_[static_cast<std::size_t>(at)].name;
        if (!name.empty() && capitalOf(name[0]) == capital) {
          highlighted_ = at;
          break;
        }
      }
      break;
    }
  }
  keepHighlightShown(visibleRows);
  return true;
}

void FileBrowser::keepHighlightShown(int visibleRows) {
  if (highlighted_ < firstShown_) firstShown_ = highlighted_;
  if (highlighted_ >= firstShown_ + visibleRows) firstShown_ = highlighted_ - visibleRows + 1;
}

void FileBrowser::nextFilter(int step) {
  const auto count = static_cast<int>(filters_.size());
  filterIndex_ = static_cast<std::size_t>(((static_cast<int>(filterIndex_) + step) % count + count) % count);
  typedPattern_.reset();
  reload();
}

void FileBrowser::usePattern(std::string pattern) {
  typedPattern_ = std::move(pattern);
  reload();
}

bool FileBrowser::enter(std::string_view folder) {
  const std::string wanted = withBackslash(collapseDots(folder));
  if (!DirectoryBestaat(wanted)) return false;
  folder_ = wanted;
  reload();
  return true;
}

void FileBrowser::up() {
  if (folder_.size() <= 3) return;
  const std::string here = folder_.substr(0, folder_.size() - 1);
  const std::string left = here.substr(here.rfind('\\') + 1);
  folder_ = withBackslash(here.substr(0, here.rfind('\\')));
  reload();
  // The highlight stays on the folder just left.
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].folder && UPCASE(entries_[i].name) == UPCASE(left)) highlighted_ = static_cast<int>(i);
}

TypedName FileBrowser::interpret(std::string_view typed) const {
  const std::string text = trimmed(typed);
  if (text.empty()) return {};
  std::string path = platform::fromUserPath(text);
  if (path.empty()) return {TypedName::Kind::BadName, text};
  if (driveOf(path).empty()) path = (path.front() == '\\' ? driveOf(folder_) : folder_) + path;
  const bool endsInBackslash = path.back() == '\\';
  path = collapseDots(path);
  const PathParts parts = PadSplitsen(path);
  const std::string name = parts.name + parts.extension;
  if (hasWildcard(parts.drive + parts.directory)) return {TypedName::Kind::BadName, text};
  if (hasWildcard(name)) return {TypedName::Kind::Pattern, path};
  if (GeldigeBestandsnaam(path) != path) return {TypedName::Kind::BadName, text};
  if (endsInBackslash || path.size() <= 3 || DirectoryBestaat(withBackslash(path)))
    return {TypedName::Kind::Folder, withBackslash(path)};
  return {TypedName::Kind::File, path};
}

// The dialog on the screen.

namespace {

constexpr int kTop = 2, kLeft = 4, kBottom = 23, kRight = 77;
constexpr int kFolderRow = 3, kListTop = 5, kListRows = 13, kNameRow = 19, kTypeRow = 20, kHelpRow = 22;
constexpr int kLabelColumn = kLeft + 2, kFieldColumn = kLeft + 17, kFieldWidth = kRight - kFieldColumn - 1;
constexpr int kListWidth = kRight - kLeft - 3;

enum class Focus { List, Name, Type };

std::string fitLeft(std::string_view text, int width) {
  if (static_cast<int>(text.size()) <= width) return std::string(text);
  return static_cast<char>(174) + std::string(text.substr(text.size() - static_cast<std::size_t>(width - 1)));
}

// "31-12-2024 23:59" in local time.
std::string stampOf(std::int64_t seconds) {
  constexpr int kSerialOf1970 = 25569;
  const double serial = serialFromSeconds(seconds, true);
  const auto days = static_cast<int>(std::floor(serial));
  const auto minutes = static_cast<int>(std::lround((serial - days) * 24 * 60));
  const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{days - kSerialOf1970}}};
  char stamp[24];
  std::snprintf(stamp, sizeof stamp, "%02u-%02u-%04d %02d:%02d", static_cast<unsigned>(date.day()),
                static_cast<unsigned>(date.month()), static_cast<int>(date.year()), minutes / 60 % 24,
                minutes % 60);
  return stamp;
}

// A file's line: its name, and its size and time at the right.
std::string entryLine(const std::string& folder, const BrowseEntry& entry) {
  std::string line = ANSInaarOEM(entry.name);
  if (entry.folder) return line + "\\";
  const auto about = platform::describe(folder + entry.name);
  if (!about) return line;
  const std::string right = std::to_string(about->size) + "  " + stampOf(about->modified);
  const int room = kListWidth - 2 - static_cast<int>(right.size());
  if (static_cast<int>(line.size()) > room - 1) line.resize(static_cast<std::size_t>(std::max(room - 1, 0)));
  return line + std::string(static_cast<std::size_t>(room - static_cast<int>(line.size())), ' ') + right;
}

class BrowseDialog {
 public:
  BrowseDialog(BrowseMode mode, std::string_view filter, std::string_view title, std::string_view initialPath,
               std::string_view defaultExtension);
  std::string run();

 private:
  void drawFrame();
  void drawFolder();
  void drawList();
  void drawType();
  Key editName();
  Key listKey();
  Key typeKey();
  std::optional<std::string> onKey(const Key& key);
  std::optional<std::string> choose(const TypedName& name);
  std::optional<std::string> chooseFile(const std::string& path);
  std::optional<std::string> chooseEntry();
  void refuse(int text, std::string_view about);
  void cycleFocus(int step);

  BrowseMode mode_;
  std::string title_;
  std::string extension_;
  FileBrowser browser_;
  std::string name_;
  Focus focus_;
};

std::string initialFolderOf(BrowseMode mode, std::string_view initialPath) {
  if (mode == BrowseMode::Folder) return std::string(initialPath);
  const PathParts parts = PadSplitsen(initialPath);
  return parts.drive + parts.directory;
}

std::string defaultTitle(BrowseMode mode) {
  switch (mode) {
    case BrowseMode::Folder:
      return uiText(txt::kDialogFolderTitle);
    case BrowseMode::Open:
      return uiText(txt::kDialogOpenTitle);
    case BrowseMode::Save:
      break;
  }
  return uiText(txt::kDialogSaveTitle);
}

BrowseDialog::BrowseDialog(BrowseMode mode, std::string_view filter, std::string_view title,
                           std::string_view initialPath, std::string_view defaultExtension)
    : mode_(mode),
      title_(trimmed(title).empty() ? defaultTitle(mode) : trimmed(title)),
      extension_(defaultExtension),
      browser_(mode, parseFileFilter(filter), initialFolderOf(mode, initialPath)),
      focus_(mode == BrowseMode::Folder ? Focus::List : Focus::Name) {
  const PathParts parts = PadSplitsen(initialPath);
  if (mode == BrowseMode::Save && !parts.name.empty()) name_ = std::string(initialPath);
}

void BrowseDialog::drawFrame() {
  Kleur(kPairEdit);
  VensterTeken(kTop, kLeft, kBottom, kRight, kFrameDouble, title_, kTitleInverse | kTitlePadded);
  const std::string line = static_cast<char>(199) +
                           std::string(static_cast<std::size_t>(kRight - kLeft - 1), static_cast<char>(196)) +
                           static_cast<char>(182);
  PrintAt(kListTop - 1, kLeft, line);
  PrintAt(kNameRow - 1, kLeft, line);
  PrintAt(kHelpRow - 1, kLeft, line);
  PrintAt(kNameRow, kLabelColumn,
          mode_ == BrowseMode::Folder ? uiText(txt::kDialogFolderLabel) : uiText(txt::kDialogFileNameLabel));
  if (mode_ != BrowseMode::Folder) PrintAt(kTypeRow, kLabelColumn, uiText(txt::kDialogFileTypeLabel));
  Positie(kHelpRow, kLabelColumn);
  PrintField(uiText(mode_ == BrowseMode::Folder ? txt::kDialogHelpFolder : txt::kDialogHelpFiles),
             kRight - kLabelColumn - 1);
}

void BrowseDialog::drawFolder() {
  Kleur(kPairEdit);
  Positie(kFolderRow, kLabelColumn);
  PrintField(fitLeft(ANSInaarOEM(browser_.folder()), kRight - kLabelColumn - 1), kRight - kLabelColumn - 1);
}

void BrowseDialog::drawList() {
  Kleur(kPairEdit);
  const auto& entries = browser_.entries();
  for (int i = 0; i < kListRows; ++i) {
    const int at = browser_.firstShown() + i;
    Positie(kListTop + i, kLeft + 2);
    const bool highlighted = focus_ == Focus::List && at == browser_.highlighted();
    if (highlighted) inverseColour();
    std::string line;
    if (at < static_cast<int>(entries.size()))
      line = entryLine(browser_.folder(), entries[static_cast<std::size_t>(at)]);
    else if (i == 0 && entries.empty())
      line = uiText(txt::kDialogEmptyFolder);
    PrintField(" " + line, kListWidth);
    normalColour();
  }
  // A mark in the frame shows that more lies above or below.
  const auto count = static_cast<int>(entries.size());
  PrintAt(kListTop, kRight, std::string(1, static_cast<char>(browser_.firstShown() > 0 ? 30 : 186)));
  PrintAt(kListTop + kListRows - 1, kRight,
          std::string(1, static_cast<char>(browser_.firstShown() + kListRows < count ? 31 : 186)));
}

void BrowseDialog::drawType() {
  if (mode_ == BrowseMode::Folder) return;
  Kleur(kPairEdit);
  Positie(kTypeRow, kFieldColumn);
  if (focus_ == Focus::Type) inverseColour();
  PrintField(" " + ANSInaarOEM(browser_.filter().description) + " ", kFieldWidth);
  normalColour();
}

Key BrowseDialog::editName() {
  Kleur(kPairEdit);
  Positie(kNameRow, kFieldColumn);
  int flags = kEditInsert | kEditCursorAtEnd | kEditScrolling | kEditInverse | kEditNoHistory;
  int length = kFieldWidth;
  Key keys = " <9> <0+15> <0+72> <0+80> <0+73> <0+81> <0+68> ";
  InvoerRegelAnsi(name_, flags, length, keys);
  return keys;
}

Key BrowseDialog::listKey() {
  drawList();
  return ToetsLees();
}

Key BrowseDialog::typeKey() {
  drawType();
  const Key key = ToetsLees();
  if (isExtended(key, scan::kLeft) || isExtended(key, scan::kUp)) {
    browser_.nextFilter(-1);
  } else if (isExtended(key, scan::kRight) || isExtended(key, scan::kDown) || isChar(key, ' ')) {
    browser_.nextFilter(1);
  } else {
    return key;
  }
  drawList();
  return {};
}

void BrowseDialog::cycleFocus(int step) {
  static constexpr Focus kFileOrder[] = {Focus::Name, Focus::Type, Focus::List};
  static constexpr Focus kFolderOrder[] = {Focus::List, Focus::Name};
  const Focus* order = mode_ == BrowseMode::Folder ? kFolderOrder : kFileOrder;
  const int count = mode_ == BrowseMode::Folder ? 2 : 3;
  int at = 0;
  while (order[at] != focus_) ++at;
  focus_ = order[((at + step) % count + count) % count];
}

void BrowseDialog::refuse(int text, std::string_view about) {
  (void)showMessage({uiText(text), fitLeft(ANSInaarOEM(about), 68)});
}

std::optional<std::string> BrowseDialog::chooseFile(const std::string& chosen) {
  const std::string path = mode_ == BrowseMode::Save ? withDefaultExtension(chosen, extension_) : chosen;
  const PathParts parts = PadSplitsen(path);
  if (!DirectoryBestaat(parts.drive + parts.directory)) {
    refuse(txt::kDialogFolderMissing, parts.drive + parts.directory);
    return std::nullopt;
  }
  const bool exists = BestandBestaat(path);
  if (mode_ == BrowseMode::Open) {
    if (exists) return path;
    refuse(txt::kDialogFileMissing, path);
    return std::nullopt;
  }
  const int question = exists ? txt::kDialogReplaceFile : txt::kDialogCreateFile;
  if (askYesNo({uiText(question), fitLeft(ANSInaarOEM(path), 68)}) == Answer::Yes) return path;
  return std::nullopt;
}

std::optional<std::string> BrowseDialog::choose(const TypedName& name) {
  switch (name.kind) {
    case TypedName::Kind::Nothing:
      if (mode_ == BrowseMode::Folder) return browser_.folder();
      return std::nullopt;
    case TypedName::Kind::BadName:
      refuse(txt::kDialogBadName, name.path);
      return std::nullopt;
    case TypedName::Kind::Pattern: {
      const PathParts parts = PadSplitsen(name.path);
      if (!browser_.enter(parts.drive + parts.directory)) {
        refuse(txt::kDialogFolderMissing, parts.drive + parts.directory);
        return std::nullopt;
      }
      browser_.usePattern(parts.name + parts.extension);
      name_.clear();
      return std::nullopt;
    }
    case TypedName::Kind::Folder:
      if (!browser_.enter(name.path)) {
        refuse(txt::kDialogFolderMissing, name.path);
        return std::nullopt;
      }
      if (mode_ == BrowseMode::Folder) return browser_.folder();
      name_.clear();
      return std::nullopt;
    case TypedName::Kind::File:
      if (mode_ == BrowseMode::Folder) {
        refuse(txt::kDialogFolderMissing, name.path);
        return std::nullopt;
      }
      return chooseFile(name.path);
  }
  return std::nullopt;
}

std::optional<std::string> BrowseDialog::chooseEntry() {
  const auto& entries = browser_.entries();
  if (entries.empty()) return std::nullopt;
  const BrowseEntry& entry = entries[static_cast<std::size_t>(browser_.highlighted())];
  if (entry.parent) {
    browser_.up();
  } else if (entry.folder) {
    if (!browser_.enter(browser_.folder() + entry.name)) refuse(txt::kDialogFolderMissing, entry.name);
  } else {
    return chooseFile(browser_.folder() + entry.name);
  }
  drawFolder();
  return std::nullopt;
}

// The keys that every field shares; nothing when the dialog goes on.
std::optional<std::string> BrowseDialog::onKey(const Key& key) {
  if (isChar(key, kEsc)) return std::string();
  if (isExtended(key, scan::kF10) && mode_ == BrowseMode::Folder) return browser_.folder();
  if (isChar(key, kTab)) {
    cycleFocus(1);
  } else if (isExtended(key, scan::kShiftTab)) {
    cycleFocus(-1);
  } else if (focus_ == Focus::Name) {
    if (isChar(key, kEnter)) {
      auto chosen = choose(browser_.interpret(name_));
      drawFolder();
      return chosen;
    }
    if (scanOf(key) != 0) {
      focus_ = Focus::List;
      (void)browser_.move(key, kListRows);
    }
  } else if (focus_ == Focus::List) {
    if (isChar(key, kEnter)) return chooseEntry();
    if (isChar(key, kBackspace)) {
      browser_.up();
      drawFolder();
    } else {
      (void)browser_.move(key, kListRows);
    }
  } else if (isChar(key, kEnter)) {
    focus_ = Focus::Name;
  }
  return std::nullopt;
}

std::string BrowseDialog::run() {
  const ColourGuard colour;
  const ScreenGuard under(kTop, kLeft, kBottom, kRight);
  drawFrame();
  drawFolder();
  while (true) {
    drawList();
    drawType();
    Key key;
    if (focus_ == Focus::Name)
      key = editName();
    else if (focus_ == Focus::List)
      key = listKey();
    else
      key = typeKey();
    if (key.empty()) continue;
    if (auto chosen = onKey(key)) return *chosen;
  }
}

// Keys typed while the dialog was open do not reach the screen behind it.
std::string closed(std::string result) {
  terminal().drainKeys();
  return result;
}

}  // namespace

std::string FolderBrowse(std::string_view title, std::string_view initialFolder) {
  std::string folder = BrowseDialog(BrowseMode::Folder, {}, title, initialFolder, {}).run();
  if (folder.size() > 3 && folder.back() == '\\') folder.pop_back();
  return closed(folder);
}

std::string FileOpenDialog(std::string_view filter, std::string_view title, std::string_view initialPath) {
  return closed(BrowseDialog(BrowseMode::Open, filter, title, initialPath, {}).run());
}

std::string FileSaveDialog(std::string_view filter, std::string_view title, std::string_view initialPath,
                           std::string_view defaultExtension) {
  return closed(BrowseDialog(BrowseMode::Save, filter, title, initialPath, defaultExtension).run());
}

}  // namespace tolbrix::base
