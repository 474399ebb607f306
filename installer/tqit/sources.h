// The installer treats entries of the package archive and files on disk alike, as file
// sources: they name themselves, report size and time, compute their two checksums once and
// copy or append their contents to a file. A name holding ">" is an archive entry.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "archiver/lha/reader.h"

namespace tolbrix::tqit {

struct Sums {
  std::string crc16;  // 4 upper-case hexadecimal digits
  std::string crc32;  // 8
  friend bool operator==(const Sums&, const Sums&) = default;
};

class FileSource {
 public:
  virtual ~FileSource() = default;
  virtual std::string name() const = 0;
  virtual std::string fullName() const = 0;
  virtual std::optional<std::int64_t> size() = 0;  // none when missing
  virtual std::uint32_t time() = 0;                // MS-DOS date and time
  virtual bool sameName(const std::string& name) const = 0;
  [[nodiscard]] virtual bool appendTo(const std::string& path) = 0;
  [[nodiscard]] virtual bool copyTo(const std::string& path) = 0;
  std::optional<Sums> sums();

 protected:
  virtual std::optional<Sums> computeSums() = 0;

 private:
  std::optional<Sums> sums_;
};

class RealFile : public FileSource {
 public:
  explicit RealFile(std::string path) : path_(std::move(path)) {}
  std::string name() const override;
  std::string fullName() const override { return path_; }
  std::optional<std::int64_t> size() override;
  std::uint32_t time() override;
  bool sameName(const std::string& name) const override;
  bool appendTo(const std::string& path) override;
  bool copyTo(const std::string& path) override;

 protected:
  std::optional<Sums> computeSums() override;

 private:
  std::string path_;
  std::optional<std::uint32_t> time_;
};

class ArchiveFile : public FileSource {
 public:
  ArchiveFile(archiver::LhaReader& reader, std::string archive, std::size_t index);
  std::string name() const override { return name_; }
  std::string fullName() const override { return archive_ + ">" + std::to_string(index_); }
  std::optional<std::int64_t> size() override { return size_; }
  std::uint32_t time() override { return time_; }
  bool sameName(const std::string& name) const override;
  bool appendTo(const std::string& path) override;
  bool copyTo(const std::string& path) override;

 protected:
  std::optional<Sums> computeSums() override;

 private:
  bool extract(const archiver::ExtractSink& sink);
  archiver::LhaReader& reader_;
  std::string archive_;
  std::size_t index_;
  std::string name_;
  std::int64_t size_ = 0;
  std::uint32_t time_ = 0;
};

class Sources {
 public:
  FileSource* find(const std::string& name) const;
  // The source of that name; a real file is added on first use, an unknown archive entry is none.
  FileSource* resolve(const std::string& name, const std::string& current);
  void add(std::unique_ptr<FileSource> source) { sources_.push_back(std::move(source)); }
  void clear() { sources_.clear(); }

 private:
  std::vector<std::unique_ptr<FileSource>> sources_;
};

std::string hex(std::uint32_t value, int width);
std::uint32_t dosTimeOf(std::int64_t unixSeconds);
std::int64_t unixOf(std::uint32_t dosTime);

}  // namespace tolbrix::tqit
