#include "base/io/file_services.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <ctime>

#include "base/io/file_numbers.h"
#include "base/io/folders.h"
#include "base/text/letter_case.h"
#include "platform/files/drive_path.h"
#include "platform/files/folder.h"

namespace tolbrix::base {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::int64_t kSerialOf1970 = 25569;  // days from 30 December 1899 to 1 January 1970
constexpr int kCopyBlock = 4096;
constexpr int kFailedDelete = 5;  // "access denied", when the system gives no number

std::string rightTrimmed(std::string_view text) {
  const auto last = text.find_last_not_of(" \t\0", std::string_view::npos, 3);
  return last == std::string_view::npos ? "" : std::string(text.substr(0, last + 1));
}

std::int64_t localOffset(std::int64_t utcSeconds) {
  const auto time = static_cast<std::time_t>(utcSeconds);
  std::tm local = *std::localtime(&time);
  std::tm utc = *std::gmtime(&time);
  utc.tm_isdst = local.tm_isdst;
  return static_cast<std::int64_t>(std::difftime(std::mktime(&local), std::mktime(&utc)));
}

std::vector<platform::Entry> matching(std::string_view stem) {
  const auto listed = platform::listFolder(std::string(stem) + ".*");
  return listed ? *listed : std::vector<platform::Entry>{};
}

}  // namespace

double serialFromSeconds(std::int64_t seconds, bool local) {
  const std::int64_t shown = local ? seconds + localOffset(seconds) : seconds;
  return static_cast<double>(shown) / kSecondsPerDay + kSerialOf1970;
}

std::int64_t secondsFromSerial(double serial, bool local) {
  const auto shown = static_cast<std::int64_t>(std::llround((serial - kSerialOf1970) * kSecondsPerDay));
  return local ? shown - localOffset(shown - localOffset(shown)) : shown;
}

bool BestandBestaat(std::string_view name) {
  const auto entry = platform::describe(name);
  return entry && !entry->folder;
}

bool BestandToegang(std::string_view name, int kind) {
  if (name.empty()) return false;
  if (!BestandBestaat(name)) {
    const int created = OpenenBestand(name, "B", "", "", 0);
    SluitenBestand(created);
    return created != 0 && WissenBestand(name) == 0;
  }
  if (kind < 1 || kind > 3) return false;
  const FileNumberGuard file(OpenenBestand(name, "B", kind == 1 ? "R" : "RW", "", 0));
  return file && (kind == 1 || OSHandle(file.get())->probeWrite().ok());
}

bool PadBruikbaar(std::string_view name) {
  return BestandToegang(name, 3);
}

bool DirectoryBestaat(std::string_view path) {
  if (path.empty()) return false;
  std::string folder(path);
  if (folder.size() == 1) folder = UPCASE(folder) + ":\\";
  if (folder.size() == 2 && folder[1] == ':') folder = UPCASE(folder) + "\\";
  return platform::isFolder(folder);
}

bool StationBestaat(std::string_view path) {
  return !path.empty() && DirectoryBestaat(path.substr(0, 1));
}

std::string PadCompleet(std::string_view folder, std::string_view name) {
  const std::string trimmed = rightTrimmed(name);
  if (trimmed.empty() || trimmed.find(':') != std::string::npos) return trimmed;
  if (trimmed.front() == '\\') return std::string(folder.substr(0, 2)) + trimmed;
  if (!folder.empty() && UPCASE(trimmed).find(UPCASE(folder)) != std::string::npos) return trimmed;
  return std::string(folder) + trimmed;
}

std::string PadRelatief(std::string_view path, std::string_view base) {
  const std::string start = base.empty() ? platform::Drives::instance().currentFolder() : std::string(base);
  if (UPCASE(path).rfind(UPCASE(start), 0) == 0) return std::string(path.substr(start.size()));
  return std::string(path);
}

PathParts PadSplitsen(std::string_view path) {
  PathParts parts;
  if (path.size() > 1 && path[1] == ':') {
    parts.drive = std::string(path.substr(0, 2));
    path.remove_prefix(2);
  }
  const auto slash = path.rfind('\\');
  if (slash != std::string_view::npos) {
    parts.directory = std::string(path.substr(0, slash + 1));
    path.remove_prefix(slash + 1);
  }
  const auto dot = path.rfind('.');
  parts.name = std::string(path.substr(0, dot));
  if (dot != std::string_view::npos) parts.extension = std::string(path.substr(dot));
  return parts;
}

std::string PadDirectory(std::string_view path) {
  const PathParts parts = PadSplitsen(path);
  return parts.drive + parts.directory;
}

bool KopierenBestand(std::string_view source, std::string_view target) {
  const FileNumberGuard from(OpenenBestand(source, "B", "R", "W", 0));
  if (!from) return false;
  // The target opens only after the source holds its lock, so a copy onto itself fails at the
  // lock and leaves the file as it was.
  const FileNumberGuard to(OpenenBestand(target, "B", "W", "RW", 0));
  if (!to) return false;
  for (;;) {
    auto block = readBytes(from.get(), kCopyBlock);
    if (!block) return false;
    if (block->empty()) break;
    if (!writeBytes(to.get(), *block)) return false;
  }
  return OSHandle(to.get())->flush().ok();
}

bool BestandHernoem(std::string_view from, std::string_view to) {
  return platform::renameFile(from, to).ok();
}

int WissenBestand(std::string_view name) {
  const platform::Status removed = platform::removeFile(name);
  if (removed) return 0;
  return removed.error().code != 0 ? removed.error().code : kFailedDelete;
}

bool FileCopy(std::string_view source, std::string_view target) {
  return platform::copyFile(source, target).ok();
}

bool SysteemKopie(std::string_view source, std::string_view target) {
  return FileCopy(source, target);
}

int BestandVerplaatsen(std::string_view source, std::string_view target) {
  if (!SysteemKopie(source, target)) return 1;
  return WissenBestand(source);
}

void BestandenHernoemen(std::string_view oldStem, std::string_view newStem) {
  const PathParts from = PadSplitsen(oldStem);
  const PathParts to = PadSplitsen(newStem);
  if (UPCASE(from.name) == UPCASE(to.name)) return;
  const std::string folder = from.drive + from.directory;
  for (const auto& entry : matching(oldStem)) {
    const std::string old = folder + entry.name;
    if (BestandToegang(old, 3))
      (void)BestandHernoem(old, folder + to.name + PadSplitsen(entry.name).extension);
  }
}

void BestandenWissen(std::string_view stem, std::string_view keptExtensions) {
  const std::string folder = PadDirectory(stem);
  const std::string kept = UPCASE(keptExtensions);
  for (const auto& entry : matching(stem)) {
    const std::string extension = UPCASE(PadSplitsen(entry.name).extension);
    const std::string name = folder + entry.name;
    if (!extension.empty() && kept.find(extension) != std::string::npos) continue;
    if (BestandToegang(name, 3)) (void)WissenBestand(name);
  }
}

std::size_t BufferVergroot(std::string& text, std::size_t blanks) {
  if (text.size() >= kTextLimit) return 0;
  const std::size_t added = std::min(blanks, kTextLimit - text.size());
  try {
    text.append(added, ' ');
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return added;
}

DiskSpace SchijfRuimte(std::string_view path, std::uint64_t cluster) {
  const std::string drive = PadSplitsen(path).drive;
  const std::string folder = drive.empty() ? platform::Drives::instance().currentFolder() : drive + "\\";
  DiskSpace space{-1, -1, cluster};
  if (!StationBestaat(folder)) return space;
  const auto measured = platform::driveSpace(drive.empty() ? folder : std::string(path));
  space.cluster = measured ? measured->cluster : 0;
  if (measured) {
    space.free = static_cast<std::int64_t>(measured->free);
    space.total = static_cast<std::int64_t>(measured->total);
  }
  return space;
}

double BestandNrDatumGet(int number, bool local) {
  const platform::File* file = OSHandle(number);
  const auto seconds = file ? file->modified() : platform::Result<std::int64_t>(platform::Error{});
  return seconds ? serialFromSeconds(*seconds, local) : kNoDate;
}

double BestandDatumGet(std::string_view name, bool local) {
  const FileNumberGuard file(OpenenBestand(name, "I", "R", "", 0));
  return file ? BestandNrDatumGet(file.get(), local) : kNoDate;
}

bool BestandNrDatumSet(int number, double date, bool local) {
  platform::File* file = OSHandle(number);
  if (!file) return false;
  if (date == kNoDate) return file->probeWrite().ok();
  return file->setModified(secondsFromSerial(date, local)).ok();
}

void BestandDatumSet(std::string_view name, double date, bool local) {
  const FileNumberGuard file(OpenenBestand(name, "B", "RW", "W", 0));
  if (file) (void)BestandNrDatumSet(file.get(), date, local);
}

double GenealogieDatum(std::string_view stem, bool local) {
  const std::string base(stem);
  return std::max({BestandDatumGet(base + ".MEM", local), BestandDatumGet(base + EXTPER, local),
                   BestandDatumGet(base + EXTREL, local)});
}

bool BestandNietNieuwer(std::string_view name, double date) {
  return BestandDatumGet(name, true) <= date;
}

bool DatumNietVerstreken(double date) {
  return serialFromSeconds(static_cast<std::int64_t>(std::time(nullptr)), true) <= date;
}

}  // namespace tolbrix::base
