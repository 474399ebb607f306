#include "archiver/lha/unpack.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>

namespace tolbrix::archiver {
namespace {

bool sameLetter(char a, char b) {
  return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
}

bool wildMatch(std::string_view name, std::string_view mask) {
  if (mask.empty()) return name.empty();
  if (mask.front() == '*') {
    for (std::size_t skip = 0; skip <= name.size(); ++skip)
      if (wildMatch(name.substr(skip), mask.substr(1))) return true;
    return false;
  }
  if (name.empty()) return false;
  if (mask.front() != '?' && !sameLetter(mask.front(), name.front())) return false;
  return wildMatch(name.substr(1), mask.substr(1));
}

bool isSafeName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

void setModified(const std::filesystem::path& file, std::time_t seconds, std::error_code& error) {
  const auto system = std::chrono::system_clock::from_time_t(seconds);
  std::filesystem::last_write_time(file, std::chrono::file_clock::from_sys(system), error);
}

}  // namespace

bool matchesMask(std::string_view name, std::string_view mask) {
  if (mask == "*.*" || mask == "*") return true;
  if (mask.size() >= 2 && mask.substr(mask.size() - 2) == ".*" && name.find('.') == std::string_view::npos)
    return wildMatch(name, mask.substr(0, mask.size() - 2));
  return wildMatch(name, mask);
}

UnpackReport unpackInto(LhaReader& reader, const std::filesystem::path& folder,
                        const std::vector<std::string>& masks) {
  UnpackReport report;
  for (std::size_t index = 0; index < reader.EntryCount(); ++index) {
    reader.ReadHeader(index);
    if (!reader.HasEntry()) {
      report.failures.push_back(reader.TakeError());
      report.damaged = true;
      continue;
    }
    const Entry entry = reader.Current();
    if (!std::any_of(masks.begin(), masks.end(),
                     [&](const auto& mask) { return matchesMask(entry.name, mask); }))
      continue;
    if (!isSafeName(entry.name)) {
      report.failures.push_back("Refused the name " + entry.name);
      continue;
    }
    const auto target = folder / entry.name;
    auto partial = target;
    partial += ".part";
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    if (!out) {
      report.failures.push_back("Cannot create " + partial.string());
      continue;
    }
    const auto result = reader.Extract([&](ExtractEvent event, std::string_view data) {
      if (event == ExtractEvent::Data) out.write(data.data(), static_cast<std::streamsize>(data.size()));
    });
    out.close();
    std::error_code error;
    if (result != ExtractResult::Done || !out) {
      std::filesystem::remove(partial, error);
      report.damaged = report.damaged || result != ExtractResult::Done;
      report.failures.push_back(
          (result != ExtractResult::Done ? "Damaged in the archive: " : "Cannot write ") + target.string());
      continue;
    }
    setModified(partial, entry.modified(), error);
    if (!error) std::filesystem::rename(partial, target, error);
    if (error) {
      std::filesystem::remove(partial, error);
      report.failures.push_back("Cannot write " + target.string());
      continue;
    }
    report.unpacked.push_back(entry.name);
  }
  return report;
}

}  // namespace tolbrix::archiver
