// Every change the installer makes to the disk goes through one interface with two forms: the
// real one acts, the trace one only writes the equivalent command line (a dry run that reads
// like a batch file). The logged layer above it writes what it does and reports failure.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "installer/tqit/log.h"
#include "installer/tqit/sources.h"

namespace tolbrix::tqit {

class FileOperations {
 public:
  virtual ~FileOperations() = default;
  [[nodiscard]] virtual bool makeFolder(const std::string& folder) = 0;
  [[nodiscard]] virtual bool removeFolder(const std::string& folder) = 0;
  [[nodiscard]] virtual bool append(FileSource& source, const std::string& destination) = 0;
  [[nodiscard]] virtual bool copy(FileSource& source, const std::string& destination) = 0;
  [[nodiscard]] virtual bool remove(const std::string& file) = 0;
  [[nodiscard]] virtual bool rename(const std::string& from, const std::string& to) = 0;
  [[nodiscard]] virtual bool clearReadOnly(const std::string& file) = 0;
  [[nodiscard]] virtual bool setTime(const std::string& file, std::uint32_t dosTime) = 0;
  // Writes a text file whole: CR LF lines.
  [[nodiscard]] virtual bool rewrite(const std::string& file, const std::vector<std::string>& lines) = 0;
};

class RealFileOperations : public FileOperations {
 public:
  bool makeFolder(const std::string& folder) override;
  bool removeFolder(const std::string& folder) override;
  bool append(FileSource& source, const std::string& destination) override;
  bool copy(FileSource& source, const std::string& destination) override;
  bool remove(const std::string& file) override;
  bool rename(const std::string& from, const std::string& to) override;
  bool clearReadOnly(const std::string& file) override;
  bool setTime(const std::string& file, std::uint32_t dosTime) override;
  bool rewrite(const std::string& file, const std::vector<std::string>& lines) override;
};

enum class Found { Yes = 0, No = 1, Unreadable = 2 };
enum class FileStatus { Present = 0, Empty = 1, Missing = 2 };
enum class Comparison { Equal = 0, Different = 1, Unknown = 2 };

// The installer's view of the disk: its current folder, its sources and its log.
class Files {
 public:
  Files(Log& log, Sources& sources, FileOperations& real, std::string current);
  ~Files();
  Files(const Files&) = delete;
  Files& operator=(const Files&) = delete;
  void setTrace(bool on) { trace_ = on; }
  bool trace() const { return trace_; }
  void setDebug(bool on) { debug_ = on; }
  bool debug() const { return debug_; }
  const std::string& current() const { return current_; }
  std::string absolute(std::string_view name) const;
  Sources& sources() { return sources_; }
  Log& log() { return log_; }

  bool folderMissing(const std::string& path);  // the folder of path
  bool folderUsable(const std::string& path);   // writes the error when not
  bool exists(const std::string& name);
  bool readOnly(const std::string& name);
  FileStatus status(const std::string& name);
  Comparison compare(const std::string& a, const std::string& b);
  std::uint32_t time(const std::string& name);

  [[nodiscard]] bool makeFolder(const std::string& folder);
  [[nodiscard]] bool removeFolder(const std::string& folder);
  [[nodiscard]] bool changeFolder(const std::string& folder);
  [[nodiscard]] bool append(const std::string& source, const std::string& destination);
  [[nodiscard]] bool copy(const std::string& source, const std::string& destination);
  [[nodiscard]] bool remove(const std::string& file);
  [[nodiscard]] bool rename(const std::string& from, const std::string& to);
  [[nodiscard]] bool clearReadOnly(const std::string& file);
  [[nodiscard]] bool setTime(const std::string& file, std::uint32_t dosTime);
  [[nodiscard]] bool rewrite(const std::string& file, const std::vector<std::string>& lines);
  // Runs one operation for real under Trace too: the trace deletes its extracted descriptor.
  [[nodiscard]] bool removeForReal(const std::string& file);

  std::string shown(const std::string& path) const { return relativeToCurrent(path); }

 private:
  FileOperations& ops();
  std::string relativeToCurrent(const std::string& path) const;
  void traceLine(const std::string& command) { log_.line("T" + command); }

  Log& log_;
  Sources& sources_;
  FileOperations& real_;
  std::string current_;
  bool trace_ = false;
  bool debug_ = false;
  std::unique_ptr<FileOperations> traceOperations_;
  class Trace;
  friend class Trace;
};

// A text file's lines, CR LF or LF; none when it cannot be read.
std::optional<std::vector<std::string>> readLines(const std::string& file);

}  // namespace tolbrix::tqit
