// The main form's state without its window: the listed search files with their ticks, kept in
// the registry, and which buttons may be pressed.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/registry.h"
#include "search/settings/discovery.h"

namespace tolbrix::search {

struct ListedFile {
  SearchFileEntry file;
  bool ticked = true;
  std::string remembered;  // what the registry holds for it, written only when it changes
};

class MainFormModel {
 public:
  MainFormModel(std::string settingsFile, platform::Registry& registry)
      : settingsFile_(std::move(settingsFile)), registry_(registry) {}

  // Discovers the search files, records them in the settings file when it may be written,
  // and lists them by description (then folder and name), ticked as remembered.
  void load(std::span<const std::string> catalogueFolders);

  const std::vector<ListedFile>& files() const { return files_; }
  const std::string& settingsFile() const { return settingsFile_; }

  bool canSearch(std::string_view searchText) const;  // a text, and at least one file ticked
  bool hasFiles() const { return !files_.empty(); }   // All, None and Config

  void tick(std::size_t index, bool ticked);
  void tickAll(bool ticked);

  // After the configuration form: the descriptions as the settings file now holds them.
  void refreshDescriptions();

 private:
  void rememberTicks();

  std::string settingsFile_;
  platform::Registry& registry_;
  std::vector<ListedFile> files_;
};

}  // namespace tolbrix::search
