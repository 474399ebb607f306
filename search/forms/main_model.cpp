#include "search/forms/main_model.h"

#include <algorithm>
#include <tuple>

#include "search/settings/common.h"
#include "search/settings/profile.h"

namespace tolbrix::search {

namespace {

constexpr std::string_view kEnableValue = "EnableSearch";

void recordInSettings(const std::string& settingsFile, const std::vector<ListedFile>& files) {
  if (IsAlleenLezen(settingsFile)) return;
  ProfileFile profile = ProfileFile::load(settingsFile);
  for (const ListedFile& listed : files) {
    const SearchFileEntry& file = listed.file;
    const std::string section = file.settingsSection();
    profile.set(section, "Directory", file.folder);
    profile.set(section, "Extension", file.extension);
    profile.set(section, "Charset", file.charset);
    profile.set(section, "Description", file.description);
    profile.set(section, "TOLBRIX file", file.genealogy);
  }
  (void)profile.save();
}

// The list orders itself by its entries' texts: the description, then the hidden folder and name.
bool listedBefore(const ListedFile& a, const ListedFile& b) {
  const auto key = [](const SearchFileEntry& f) {
    return std::tie(f.description, f.folder, f.name, f.extension);
  };
  return key(a.file) < key(b.file);
}

std::string trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

}  // namespace

void MainFormModel::load(std::span<const std::string> catalogueFolders) {
  files_.clear();
  for (SearchFileEntry& file : ZoekBestandenZoeken(settingsFile_, catalogueFolders))
    files_.push_back({std::move(file), true, {}});
  recordInSettings(settingsFile_, files_);
  std::stable_sort(files_.begin(), files_.end(), listedBefore);
  for (ListedFile& listed : files_) {
    listed.remembered = RegLezen(registry_, listed.file.registryKey(), kEnableValue);
    listed.ticked = listed.remembered.empty() || listed.remembered == "1";
  }
}

bool MainFormModel::canSearch(std::string_view searchText) const {
  return !trimmed(searchText).empty() &&
         std::any_of(files_.begin(), files_.end(), [](const ListedFile& f) { return f.ticked; });
}

void MainFormModel::tick(std::size_t index, bool ticked) {
  if (index >= files_.size()) return;
  files_[index].ticked = ticked;
  rememberTicks();
}

void MainFormModel::tickAll(bool ticked) {
  for (ListedFile& listed : files_) listed.ticked = ticked;
  rememberTicks();
}

void MainFormModel::rememberTicks() {
  for (ListedFile& listed : files_) {
    const std::string value = listed.ticked ? "1" : "0";
    if (value == listed.remembered) continue;
    RegSchrijven(registry_, listed.file.registryKey(), kEnableValue, value);
    listed.remembered = value;
  }
}

void MainFormModel::refreshDescriptions() {
  const ProfileFile profile = ProfileFile::load(settingsFile_);
  for (ListedFile& listed : files_) {
    const std::string description = profile.value(listed.file.settingsSection(), "Description").value_or("");
    if (description != trimmed(listed.file.description)) listed.file.description = description;
  }
}

}  // namespace tolbrix::search
