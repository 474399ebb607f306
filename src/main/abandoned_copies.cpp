#include "main/abandoned_copies.h"

#include <set>
#include <string>

#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/text/letter_case.h"
#include "engine/catalogue/catalogue.h"
#include "engine/model.h"
#include "platform/files/drive_path.h"
#include "platform/files/folder.h"

namespace tolbrix::main {

namespace {

constexpr std::string_view kGenealogies = "TOLBRIX.CAT";

std::string folderOf(const std::string& path) {
  const auto cut = path.find_last_of("\\:");
  return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

}  // namespace

void removeAbandonedCopiesOfEndedPrograms() {
  const std::string installation = platform::Drives::instance().currentFolder();
  platform::removeAbandonedCopiesIn(installation, true);
  const std::string below = base::UPCASE(installation);
  std::set<std::string> swept;
  const auto sweepOnce = [&](const std::string& folder) {
    if (folder.empty() || base::UPCASE(folder).starts_with(below)) return;
    if (swept.insert(base::UPCASE(folder)).second) platform::removeAbandonedCopiesIn(folder, false);
  };
  for (const std::string* folder : {&base::CATPATH, &base::LOCALPATH, &base::TEMPPATH}) sweepOnce(*folder);
  const auto loaded = engine::loadCatalogue(kGenealogies, "");
  if (!loaded) return;
  for (const auto& entry : loaded->catalogue.entries)
    sweepOnce(folderOf(base::PadCompleet(base::RUNPATH, engine::fieldText(entry.file))));
}

}  // namespace tolbrix::main
