#include "web/site/site_mark.h"

#include <optional>

#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "engine/catalogue/catalogue.h"
#include "platform/files/folder.h"

namespace tolbrix::web::site {

namespace {

constexpr std::string_view kSignature = "[TOLBRIX unfinished web site]";
constexpr std::string_view kMarkPattern = "SITE*.MRK";
constexpr int kMostMarks = 99;  // programs making a site at the same time

std::string markPath(int number) {
  return engine::cataloguePath("SITE" + std::to_string(number) + ".MRK");
}

// The site's folder that the mark names; nothing for a file that is no mark of a site.
std::optional<std::string> readMark(int file) {
  const auto signature = base::readLine(file);
  const auto folder = base::readLine(file);
  if (!signature || *signature != kSignature || !folder || folder->empty()) return std::nullopt;
  return *folder;
}

}  // namespace

SiteMark::SiteMark(const std::string& folder) {
  for (int number = 1; number <= kMostMarks && name_.empty(); ++number)
    if (!base::BestandBestaat(markPath(number))) name_ = markPath(number);
  if (name_.empty()) return;
  const std::string text = std::string(kSignature) + "\r\n" + folder + "\r\n";
  if (platform::replaceWhole(name_, text).ok()) held_ = base::OpenenBestand(name_, "I", "R", "RW");
  if (held_ <= 0) (void)base::WissenBestand(name_);
}

SiteMark::~SiteMark() {
  if (held_ <= 0) return;
  base::SluitenBestand(held_);
  (void)base::WissenBestand(name_);
}

std::vector<std::string> takeUpBrokenOffSites() {
  std::vector<std::string> folders;
  const std::string pattern = engine::cataloguePath(kMarkPattern);
  const auto marks = platform::listFolder(pattern);
  if (!marks.ok()) return folders;
  const std::string markFolder = pattern.substr(0, pattern.size() - kMarkPattern.size());
  for (const platform::Entry& entry : *marks) {
    if (entry.folder || entry.hidden) continue;
    const std::string name = markFolder + entry.name;
    std::optional<std::string> folder;
    {
      const base::FileNumberGuard file(base::OpenenBestand(name, "I", "R", "RW"));
      if (!file) continue;  // a site that is still being made holds its mark
      folder = readMark(file.get());
    }
    if (!folder) continue;
    folders.push_back(*folder);
    (void)base::WissenBestand(name);
  }
  return folders;
}

}  // namespace tolbrix::web::site
