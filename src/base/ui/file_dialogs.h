// The folder, open and save dialogs: text windows in the program's own style, so that they work
// over any terminal. A list of the folder's subfolders and files (by the chosen filter) beside a
// name field, where a drive path or a Linux path may be typed. Each returns "" when cancelled.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ui/key.h"

namespace tolbrix::base {

// A filter text is descriptions and patterns in turn, separated by "|":
// "GEDCOM files (*.GED)|*.GED|All files|*.*". A pattern may hold several, separated by ";".
struct FileFilter {
  std::string description;
  std::vector<std::string> patterns;
};
// "" gives the one filter of all files.
std::vector<FileFilter> parseFileFilter(std::string_view filter);

// The save dialog's rule: when the chosen extension is not the default one (compared in
// capitals), the name gets the default extension in place of its own. "" leaves it alone.
std::string withDefaultExtension(std::string_view path, std::string_view extension);

enum class BrowseMode { Folder, Open, Save };

// One line of the dialog's list.
struct BrowseEntry {
  std::string name;
  bool folder = false;
  bool parent = false;  // the ".." line
};

// What a name typed into the dialog asks for, once it went through the door for typed paths.
struct TypedName {
  enum class Kind { Nothing, Folder, Pattern, File, BadName } kind = Kind::Nothing;
  std::string path;  // the folder (ending in "\"), the pattern or the file, as a drive path
};

// The dialog's state: the folder shown, its entries and the highlighted one, the filter.
class FileBrowser {
 public:
  FileBrowser(BrowseMode mode, std::vector<FileFilter> filters, std::string_view initialFolder);

  const std::string& folder() const { return folder_; }  // a drive path ending in "\"
  const std::vector<BrowseEntry>& entries() const { return entries_; }
  int highlighted() const { return highlighted_; }  // 0-based; 0 when the list is empty
  int firstShown() const { return firstShown_; }
  const FileFilter& filter() const { return filters_[filterIndex_]; }
  std::string listError() const { return listError_; }

  // Moves the highlight by a key of the list (Up, Down, PgUp, PgDn, Home, End or a letter);
  // false when the key means nothing here.
  bool move(const Key& key, int visibleRows);
  void nextFilter(int step);
  void usePattern(std::string pattern);               // a typed "*.TXT" lists by it until the filter changes
  [[nodiscard]] bool enter(std::string_view folder);  // false when it is no folder
  void up();                                          // to the parent folder
  // What a typed name asks for, relative to the folder shown.
  TypedName interpret(std::string_view typed) const;
  void reload();

 private:
  void keepHighlightShown(int visibleRows);

  BrowseMode mode_;
  std::vector<FileFilter> filters_;
  std::size_t filterIndex_ = 0;
  std::optional<std::string> typedPattern_;
  std::string folder_;
  std::vector<BrowseEntry> entries_;
  std::string listError_;
  int highlighted_ = 0;
  int firstShown_ = 0;
};

std::string FolderBrowse(std::string_view title, std::string_view initialFolder);
std::string FileOpenDialog(std::string_view filter, std::string_view title, std::string_view initialPath);
std::string FileSaveDialog(std::string_view filter, std::string_view title, std::string_view initialPath,
                           std::string_view defaultExtension);

}  // namespace tolbrix::base
