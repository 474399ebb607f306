#include "backup/update/installation_version.h"

#include <ctime>

#include "base/io/file_services.h"
#include "base/text/bytes.h"
#include "platform/files/file.h"
#include "platform/files/folder.h"

namespace tolbrix::backup {
namespace {

constexpr std::string_view kMarkerFiles = "\\VERSION.*";
constexpr std::string_view kProgramFile = "\\TOLBRIX.EXE";

// Most releases are known on the day before and after their date too. Month 0: any month;
// day 0: any day.
struct Release {
  int year, month, firstDay, lastDay;
  std::string_view code;
};
constexpr Release kReleases[] = {
    {1989, 0, 0, 0, "100"},   {1990, 2, 3, 5, "110"},    {1990, 12, 1, 2, "200"},  {1990, 11, 30, 30, "200"},
    {1992, 3, 20, 22, "210"}, {1993, 2, 9, 11, "220"},   {1993, 9, 11, 13, "220"}, {1994, 12, 11, 13, "23A"},
    {1996, 1, 5, 7, "23B"},   {1997, 11, 16, 18, "23C"}, {1999, 9, 27, 29, "30A"}, {2002, 1, 0, 0, "30B"},
};

bool matches(const Release& release, int year, int month, int day) {
  if (release.year != year) return false;
  if (release.month != 0 && release.month != month) return false;
  return release.firstDay == 0 || (day >= release.firstDay && day <= release.lastDay);
}

std::string codeFromMarker(std::string_view folder) {
  const auto listed = platform::listFolder(std::string(folder) + std::string(kMarkerFiles));
  if (!listed || listed->empty()) return {};
  std::string name = listed->front().name;
  (void)base::TokenKnip(name, ".");
  return name;
}

std::string codeFromProgramDate(std::string_view folder) {
  const double serial = base::BestandDatumGet(std::string(folder) + std::string(kProgramFile), true);
  if (serial == base::kNoDate) return {};
  const std::time_t seconds = static_cast<std::time_t>(base::secondsFromSerial(serial, false));
  std::tm date{};
  gmtime_r(&seconds, &date);
  return versionOfReleaseDate(date.tm_year + 1900, date.tm_mon + 1, date.tm_mday);
}

}  // namespace

std::string versionOfReleaseDate(int year, int month, int day) {
  for (const Release& release : kReleases)
    if (matches(release, year, month, day)) return std::string(release.code);
  return {};
}

std::string VersieBepalen(std::string_view folder) {
  std::string code;
  if (StationGereed(folder) && FileMaskBestaat(std::string(folder) + std::string(kMarkerFiles)))
    code = codeFromMarker(folder);
  if (code.empty()) code = codeFromProgramDate(folder);
  return code;
}

bool StationGereed(std::string_view path) {
  if (path.empty()) return false;
  const std::string device = std::string(1, path.front()) + ":NUL";
  return platform::File::open(device, {platform::Access::Write, platform::Existing::Truncate}).ok();
}

bool FileMaskBestaat(std::string_view mask) {
  const auto listed = platform::listFolder(mask);
  return listed && !listed->empty();
}

void FilesWissen(std::string_view mask) {
  const base::PathParts parts = base::PadSplitsen(mask);
  const std::string prefix = parts.drive + parts.directory;
  const auto listed = platform::listFolder(mask);
  if (!listed) return;
  for (const platform::Entry& entry : *listed) (void)base::WissenBestand(prefix + entry.name);
}

}  // namespace tolbrix::backup
