#include "output/writer/site_files.h"

#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "base/text/letter_case.h"

namespace tolbrix::output {
namespace {

constexpr std::string_view kSiteFolder = "WEBSITE\\";

std::string lastComponent(std::string_view name) {
  const auto slash = name.find_last_of("\\:");
  return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

std::string rightTrimmed(std::string_view s) {
  const auto last = s.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string{} : std::string(s.substr(0, last + 1));
}

std::string withBackslash(std::string_view folder) {
  std::string path(folder);
  if (!path.empty() && path.back() != '\\') path += '\\';
  return path;
}

}  // namespace

std::string WebsiteBestandZoek(std::string_view name) {
  const std::string file = lastComponent(name);
  const std::string genealogy = lastComponent(rightTrimmed(base::SYSINFO.STAMBOOMNAAM));
  const std::string siteFolder = base::RUNPATH + std::string(kSiteFolder);
  if (!genealogy.empty() && !file.empty()) {
    const std::string variant = base::PadCompleet(siteFolder + genealogy + "\\", file);
    if (base::BestandBestaat(variant)) return variant;
  }
  if (!file.empty()) {
    const std::string shared = base::PadCompleet(siteFolder, file);
    if (base::BestandBestaat(shared)) return shared;
  }
  return std::string(name);
}

std::string SiteBestandenKopieer(std::string_view list, std::string_view folder) {
  std::string firstFailure;
  while (!list.empty()) {
    const auto bar = list.find('|');
    const std::string_view entry = list.substr(0, bar);
    list = bar == std::string_view::npos ? std::string_view() : list.substr(bar + 1);
    const auto comma = entry.find(',');
    const std::string source(entry.substr(0, comma));
    std::string target =
        comma == std::string_view::npos ? std::string() : std::string(entry.substr(comma + 1));
    if (rightTrimmed(target).empty()) target = source;
    target = base::LOCASE(lastComponent(rightTrimmed(target)));
    if (rightTrimmed(source).empty() || target.empty()) continue;
    const std::string from = WebsiteBestandZoek(base::PadCompleet(base::RUNPATH, source));
    if (!base::BestandBestaat(from)) continue;
    const std::string to = withBackslash(folder) + target;
    if (!base::FileCopy(from, to) && firstFailure.empty()) firstFailure = to;
  }
  return firstFailure;
}

std::string VoorloopNullen(std::int32_t number, std::int32_t width) {
  if (width <= 0) return {};
  std::string digits = std::to_string(number);
  if (static_cast<std::int32_t>(digits.size()) < width)
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
  return digits;
}

}  // namespace tolbrix::output
