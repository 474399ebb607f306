#include "backup/job_mark.h"

#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "platform/files/folder.h"

namespace tolbrix::backup {

std::string MarkValues::get(std::string_view key) const {
  for (const auto& [name, value] : values_)
    if (name == key) return value;
  return {};
}

std::vector<std::string> MarkValues::all(std::string_view key) const {
  std::vector<std::string> found;
  for (const auto& [name, value] : values_)
    if (name == key) found.push_back(value);
  return found;
}

JobMark::JobMark(std::string file, std::string signature)
    : file_(std::move(file)), signature_(std::move(signature)) {}

JobMark::~JobMark() {
  release();
  if (written_) (void)base::WissenBestand(file_);
}

void JobMark::release() {
  if (held_ > 0) base::SluitenBestand(held_);
  held_ = 0;
}

bool JobMark::write(const MarkValues& values) {
  std::string text = signature_ + "\r\n";
  for (const auto& [key, value] : values.lines()) text += key + "=" + value + "\r\n";
  if (!platform::replaceWhole(file_, text).ok()) return false;
  const int held = base::OpenenBestand(file_, "I", "R", "RW");
  release();
  held_ = held;
  written_ = true;
  return true;
}

bool JobMark::pending() const {
  return !written_ && (markPresent(markFile(kBackupMarkName)) || markPresent(markFile(kRestoreMarkName)));
}

void JobMark::leave() {
  release();
  written_ = false;
}

std::optional<MarkValues> freeMark(const std::string& file, std::string_view signature) {
  platform::removeAbandonedCopies(file);
  if (!base::BestandBestaat(file)) return std::nullopt;
  const base::FileNumberGuard held(base::OpenenBestand(file, "I", "R", "RW"));
  if (!held) return std::nullopt;  // a job that still runs holds its mark
  const auto first = base::readLine(held.get());
  if (!first || *first != signature) return std::nullopt;
  MarkValues values;
  while (!base::atEnd(held.get())) {
    const auto line = base::readLine(held.get());
    if (!line) break;
    const auto equals = line->find('=');
    if (equals == std::string::npos) continue;
    values.add(line->substr(0, equals), line->substr(equals + 1));
  }
  return values;
}

bool markPresent(const std::string& file) {
  return base::BestandBestaat(file);
}

void dropMark(const std::string& file) {
  (void)base::WissenBestand(file);
}

std::string markFile(std::string_view name) {
  return base::CATPATH + std::string(name);
}

}  // namespace tolbrix::backup
