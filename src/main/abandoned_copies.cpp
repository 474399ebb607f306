#include "main/abandoned_copies.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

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

std::vector<std::string> removeAbandonedCopiesOfEndedPrograms() {
  const std::string installation = platform::Drives::instance().currentFolder();
  std::vector<std::string> copiesOf = platform::removeAbandonedCopiesIn(installation, true);
  const std::string below = base::UPCASE(installation);
  std::set<std::string> swept;
  const auto sweepOnce = [&](const std::string& folder) {
    if (folder.empty() || base::UPCASE(folder).starts_with(below)) return;
    if (!swept.insert(base::UPCASE(folder)).second) return;
    for (std::string& file : platform::removeAbandonedCopiesIn(folder, false))
      copiesOf.push_back(std::move(file));
  };
  for (const std::string* folder : {&base::CATPATH, &base::LOCALPATH, &base::TEMPPATH}) sweepOnce(*folder);
  if (const auto loaded = engine::loadCatalogue(kGenealogies, ""))
    for (const auto& entry : loaded->catalogue.entries)
      sweepOnce(folderOf(base::PadCompleet(base::RUNPATH, engine::fieldText(entry.file))));
  // The lists and marks put aside while a genealogy is open vouch for nothing once it was not
  // closed: the opening makes the sort indexes anew, so they are not named here.
  std::erase_if(copiesOf, [](const std::string& file) { return file.ends_with('~'); });
  return copiesOf;
}

}  // namespace tolbrix::main
