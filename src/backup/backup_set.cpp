#include "backup/backup_set.h"

#include <ctime>

#include "backup/file_utilities.h"
#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "engine/catalogue/catalogue.h"
#include "engine/definition/definition_reader.h"
#include "engine/model.h"

namespace tolbrix::backup {
namespace {

constexpr std::string_view kDefinitionExtension = ".DEF", kStoredDefinitionExtension = ".DE!";
constexpr std::string_view kVersion = "3.51";

std::string lookUp(std::string_view catalogue, std::string_view file) {
  engine::CatalogueChoice choice{std::string(file), ""};
  if (engine::CatalogusKeuze(catalogue, choice, engine::kCallLookUp) != engine::CatalogueOutcome::Done)
    return {};
  return choice.description;
}

std::string listCatalogue(int table) {
  return "TQ-LST-" + std::to_string(table) + ".CAT";
}

std::string fileNameOf(std::string_view path) {
  const base::PathParts parts = base::PadSplitsen(path);
  return parts.name + parts.extension;
}

std::string twoDigits(int value) {
  return (value < 10 ? "0" : "") + std::to_string(value);
}

}  // namespace

std::string sharedNameInSet(std::string_view genealogy, std::string_view sharedDefinition) {
  const base::PathParts own = base::PadSplitsen(genealogy), shared = base::PadSplitsen(sharedDefinition);
  if (shared.name == own.name && shared.extension == kDefinitionExtension)
    return shared.name + std::string(kStoredDefinitionExtension);
  return shared.name + shared.extension;
}

SetSources setSources(std::string_view genealogy, std::string_view description) {
  SetSources sources{std::string(genealogy), std::string(description), "", "", "", {}};
  const std::string ownDefinition = sources.genealogy + std::string(kDefinitionExtension);
  const std::string reference = DefOmschrijvingGet(ownDefinition);
  // The genealogy's own definition is read in every case, so that the tables described are its own.
  std::string definition = ownDefinition;
  engine::LeesDefinitieFile(definition);
  if (!reference.empty()) {
    sources.sharedDefinition = base::PadCompleet(base::RUNPATH, reference);
    sources.sharedDescription = lookUp("DEFFILES.CAT", reference);
    sources.sharedNameInSet = sharedNameInSet(sources.genealogy, sources.sharedDefinition);
  }
  for (int table = 1; table <= engine::BESTAND.AANTALTABELLEN && table <= engine::kTableCount; ++table) {
    const std::string list = engine::fieldText(engine::TABEL[static_cast<std::size_t>(table)].VOORKEURLIJST);
    sources.preferredLists.push_back(list.empty() ? "" : base::PadCompleet(base::RUNPATH, list));
  }
  return sources;
}

std::vector<std::string> informationLines(const SetSources& sources, std::string_view date,
                                          std::string_view time) {
  std::vector<std::string> lines{
      "[TOLBRIX]",
      "version=" + std::string(kVersion) + engine::fieldText(base::SYSINFO.VERSIELETTER),
      "type=pbi",
      "format=1",
      "",
      "[Backup]",
      "filename=" + sources.genealogy,
      "filedescription=" + sources.description,
      "deffilename=" + sources.sharedDefinition,
      "deffiledescription=" + sources.sharedDescription,
      "deffilenameLZH=" + sources.sharedNameInSet,
      "date=" + std::string(date),
      "time=" + std::string(time),
      "tables=" + std::to_string(engine::BESTAND.AANTALTABELLEN),
  };
  for (std::size_t index = 0; index < sources.preferredLists.size(); ++index) {
    const int table = static_cast<int>(index + 1);
    const std::string list = engine::fieldText(engine::TABEL[index + 1].VOORKEURLIJST);
    lines.insert(lines.end(), {"", "[Table_" + std::to_string(table) + "]",
                               "reclen=" + std::to_string(engine::TABEL[index + 1].RECORDLENGTE),
                               "lstfilename=" + sources.preferredLists[index],
                               "lstfiledescription=" +
                                   (list.empty() ? std::string() : lookUp(listCatalogue(table), list))});
  }
  return lines;
}

void writeInformationFile(const SetSources& sources, std::string_view staging) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const std::string date = twoDigits(local.tm_mday) + "-" + twoDigits(local.tm_mon + 1) + "-" +
                           std::to_string(local.tm_year + 1900);
  const std::string time =
      twoDigits(local.tm_hour) + ":" + twoDigits(local.tm_min) + ":" + twoDigits(local.tm_sec);
  const base::FileNumberGuard file(
      base::OpenenBestand(std::string(staging) + std::string(kInformationFile), "O", "W", "RW"));
  if (!file) return;
  for (const std::string& line : informationLines(sources, date, time))
    (void)base::writeLine(file.get(), line);
}

int copySet(const SetSources& sources, std::string_view staging) {
  int failures = BestandenKopieren(sources.genealogy + ".*", staging);
  const std::string folder(staging);
  if (!sources.sharedNameInSet.empty() &&
      !stagedCopy(sources.sharedDefinition, folder + sources.sharedNameInSet))
    ++failures;
  for (const std::string& list : sources.preferredLists) {
    if (list.empty() || !base::BestandBestaat(list)) continue;
    if (!stagedCopy(list, folder + fileNameOf(list))) ++failures;
  }
  return failures;
}

}  // namespace tolbrix::backup
