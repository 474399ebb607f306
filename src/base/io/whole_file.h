// Files that are read whole: settings, prefix lists, language texts, and the comma-joined
// definitions (block charts) that are kept as one stream of tokens however their lines run.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tolbrix::base {

// The bytes of the file at a drive path, or nothing when it does not exist or cannot be read.
std::optional<std::string> readWholeFile(std::string_view dosPath);

// The lines of a text file joined with ",", a line that already ends in one joined as it is;
// empty lines at the end are left out. "" when the file cannot be read.
std::string TekstBestandLees(std::string_view dosPath);
// Joins text lines the way TekstBestandLees does.
std::string joinedTokenLines(std::string_view contents);

// Writes text as the whole file, one line ended by CR LF, beside the old file and renamed onto
// it, so that a failed write leaves the old file as it was.
[[nodiscard]] bool TekstBestandSchrijf(std::string_view dosPath, std::string_view text);

// Copies a file's bytes unchanged into an open file number; false when either side fails.
[[nodiscard]] bool BestandNaarUitvoer(std::string_view dosPath, int fileNumber);

// A file number for a file that a job makes or replaces, written under a hidden name beside it
// that takes the file's own name only when the job finishes it: a job that stops or fails before
// then leaves the old file as it was and makes no new one. A name whose folder takes no hidden
// file is written where it stands.
class FileWrittenWhole {
 public:
  explicit FileWrittenWhole(std::string name);
  ~FileWrittenWhole();
  FileWrittenWhole(const FileWrittenWhole&) = delete;
  FileWrittenWhole& operator=(const FileWrittenWhole&) = delete;
  FileWrittenWhole(FileWrittenWhole&& other) noexcept;
  FileWrittenWhole& operator=(FileWrittenWhole&&) = delete;

  bool opened() const { return number_ > 0; }
  int number() const { return number_; }
  const std::string& name() const { return name_; }
  // Closes the file; false when its last bytes did not reach the disk, and then it is gone again.
  [[nodiscard]] bool close(bool flush);
  // Gives the closed file its own name, over the old one; false when that fails.
  [[nodiscard]] bool takeName();

 private:
  void throwAway();
  std::string name_, writtenAs_;
  int number_ = 0;
  bool made_ = false, closed_ = false, named_ = false;
};

}  // namespace tolbrix::base
