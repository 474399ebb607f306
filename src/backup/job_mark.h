// The mark of a backup or a restore: a small file in the catalogue folder that the job writes
// before its first change and rewrites whole at each step that changes what a break would leave.
// The running job holds it open under a lock, so another start never takes up a job that still
// runs; a program killed leaves it behind, and the next start finishes or undoes the job from
// what it says. docs/formats/unfinished-backup-and-restore.md.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tolbrix::backup {

inline constexpr std::string_view kBackupMarkName = "BACKUP.TQ!";
inline constexpr std::string_view kRestoreMarkName = "RESTORE.TQ!";

// The lines of a mark after its signature: keys with their values, in order; a key may repeat.
class MarkValues {
 public:
  void add(std::string key, std::string value) { values_.emplace_back(std::move(key), std::move(value)); }
  void add(std::string key, bool value) { add(std::move(key), std::string(value ? "1" : "0")); }
  std::string get(std::string_view key) const;
  bool flag(std::string_view key) const { return get(key) == "1"; }
  std::vector<std::string> all(std::string_view key) const;
  const std::vector<std::pair<std::string, std::string>>& lines() const { return values_; }

 private:
  std::vector<std::pair<std::string, std::string>> values_;
};

class JobMark {
 public:
  JobMark(std::string file, std::string signature);
  ~JobMark();  // the job has ended: its mark goes
  JobMark(const JobMark&) = delete;
  JobMark& operator=(const JobMark&) = delete;

  // Writes the mark whole over the one before and holds it; false when it could not be written,
  // and then the mark before, if any, still stands.
  [[nodiscard]] bool write(const MarkValues& values);
  // The job ends with something left for the next start to finish: the mark stays.
  void leave();
  // A job broken off before lies unfinished: a start that could change nothing (read-only) left
  // it for the next, and a new one would write over what tells how to put it right. A backup
  // and a restore share their work files in the temp folder, so either one waiting counts.
  bool pending() const;

 private:
  void release();
  std::string file_, signature_;
  int held_ = 0;
  bool written_ = false;
};

// The mark in the file when no running job holds it and its signature is the one given.
std::optional<MarkValues> freeMark(const std::string& file, std::string_view signature);

// Whether a mark lies in the file at all, held or not.
bool markPresent(const std::string& file);

void dropMark(const std::string& file);

// A job's steps by the names its mark gives them.
template <typename Step, std::size_t N>
std::string_view stepName(const std::pair<Step, std::string_view> (&names)[N], Step step) {
  for (const auto& [known, name] : names)
    if (known == step) return name;
  return {};
}
template <typename Step, std::size_t N>
std::optional<Step> namedStep(const std::pair<Step, std::string_view> (&names)[N], std::string_view name) {
  for (const auto& [known, text] : names)
    if (text == name) return known;
  return std::nullopt;
}

// Where a job's mark lies: the catalogue folder.
std::string markFile(std::string_view name);

}  // namespace tolbrix::backup
