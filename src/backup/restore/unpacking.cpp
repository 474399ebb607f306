#include "backup/restore/unpacking.h"

#include "archiver/lha/reader.h"
#include "backup/file_utilities.h"
#include "base/io/file_services.h"
#include "base/io/whole_file.h"
#include "base/text/letter_case.h"
#include "platform/files/drive_path.h"
#include "platform/files/folder.h"
#include "platform/process/batch.h"
#include "platform/process/batch_words.h"

namespace tolbrix::backup {
namespace {

constexpr std::string_view kArchiverBatch = "LHASTART.BAT";

std::string firstLine(const std::string& file) {
  std::string line;
  if (const auto text = base::readWholeFile(file)) {
    line = text->substr(0, text->find_first_of("\r\n"));
    const auto first = line.find_first_not_of(' ');
    line = first == std::string::npos ? std::string()
                                      : line.substr(first, line.find_last_not_of(' ') - first + 1);
  }
  (void)base::WissenBestand(file);
  return base::UPCASE(line);
}

}  // namespace

bool isUnpackFolder(const RestorePlaces& places, std::string_view folder) {
  std::string given(folder);
  if (!given.ends_with('\\')) given += '\\';
  return base::UPCASE(given) == base::UPCASE(places.unpackFolder());
}

bool freshUnpackFolder(const RestorePlaces& places) {
  DirectoryWissen(places.unpackFolder());
  std::string name = places.unpackFolder();
  name.pop_back();
  return platform::makeFolder(name).ok();
}

std::string unpackArchive(const RestorePlaces& places) {
  const std::string response = "e\r\n/n2\r\n-w" + base::PadRelatief(places.temp, "") + "\r\n" +
                               base::PadRelatief(places.archiveCopy(), "") + "\r\n" +
                               base::PadRelatief(places.unpackFolder(), "") + "\r\n*.*\r\n";
  (void)platform::replaceWhole(places.responseFile(), response);
  (void)base::WissenBestand(places.resultFile());
  (void)platform::runCommand(std::string(kArchiverBatch) + " " +
                             platform::batchWord("@" + base::PadRelatief(places.responseFile(), "")) + " " +
                             platform::batchWord(base::PadRelatief(places.temp, "")));
  return firstLine(places.resultFile());
}

namespace {

// The entries of the archive copy that can be read, in the archive's order; false when the
// archive breaks off or cannot be opened.
bool readEntries(const RestorePlaces& places, std::vector<std::string>& names) {
  const auto archive = platform::toLinuxPath(places.archiveCopy());
  archiver::LhaReader reader;
  const archiver::OpenResult opened =
      archive ? reader.OpenKeepingSoundEntries(*archive) : archiver::OpenResult::CannotOpen;
  for (std::size_t index = 0; reader.IsOpen() && index < reader.EntryCount(); ++index) {
    reader.ReadHeader(index);
    if (reader.HasEntry()) names.push_back(reader.Current().name);
  }
  return opened == archiver::OpenResult::Opened;
}

}  // namespace

UnpackSurvey surveyUnpacked(const RestorePlaces& places) {
  UnpackSurvey survey;
  std::vector<std::string> names;
  survey.brokenOff = !readEntries(places, names);
  for (const std::string& name : names) {
    survey.lastNamed = name;
    (base::BestandBestaat(places.unpackFolder() + name) ? survey.whole : survey.lost).push_back(name);
  }
  return survey;
}

std::vector<std::string> archiveEntries(const RestorePlaces& places) {
  std::vector<std::string> names;
  (void)readEntries(places, names);
  return names;
}

std::vector<std::string> unpackedFiles(const RestorePlaces& places) {
  std::vector<std::string> names;
  if (auto entries = platform::listFolder(places.unpackFolder() + "*.*")) {
    for (const auto& entry : *entries)
      if (!entry.folder) names.push_back(entry.name);
  }
  return names;
}

void cleanUp(const RestorePlaces& places) {
  (void)base::WissenBestand(places.resultFile());
  (void)base::WissenBestand(places.responseFile());
  DirectoryWissen(places.unpackFolder());
  (void)base::WissenBestand(places.archiveCopy());
}

}  // namespace tolbrix::backup
