// The two work files of a fan chart in the temp folder: the sheets, queued as the walk finds
// lines that go on, and the link areas between sheets, in the order in which the sheets are
// drawn. Their number has no bound, so they live on disk; sheet numbers are 32 bits. The files
// belong to one chart and go when it ends. Their records are described in docs/formats/pdf.md.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/result.h"
#include "web/fan/chart_request.h"
#include "web/pdf/page_tree.h"

namespace tolbrix::web::fan {

using SheetNumber = std::int32_t;

struct SheetRecord {
  RecordNumber root = 0;            // WORTELRECORD: the person at the centre
  std::uint64_t rootNumber = 0;     // WORTELNUMMER
  std::int32_t generationBase = 0;  // GENERATIEBASIS: rings between the chart's root and this one's
  SheetNumber parentSheet = 0;      // OUDERBLAD: 0 for sheet 1
  bool operator==(const SheetRecord&) const = default;
};

// A random-access file of fixed records in the temp folder, removed when the object goes.
class WorkFile {
 public:
  // Nothing when the file cannot be made.
  static std::optional<WorkFile> create(std::string_view name, int recordLength);
  ~WorkFile();
  WorkFile(WorkFile&& other) noexcept;
  WorkFile& operator=(WorkFile&&) = delete;
  WorkFile(const WorkFile&) = delete;
  WorkFile& operator=(const WorkFile&) = delete;

  [[nodiscard]] platform::Status write(std::int64_t record, std::string_view bytes) const;
  std::string read(std::int64_t record) const;  // NUL bytes for a record never written

 private:
  WorkFile(std::string path, int number) : path_(std::move(path)), number_(number) {}
  std::string path_;
  int number_ = 0;
};

class SheetFile {
 public:
  explicit SheetFile(WorkFile file) : file_(std::move(file)) {}
  // Appends the sheet and gives its number.
  [[nodiscard]] platform::Result<SheetNumber> add(const SheetRecord& sheet);
  SheetRecord read(SheetNumber sheet) const;
  SheetNumber count() const { return count_; }

 private:
  WorkFile file_;
  SheetNumber count_ = 0;
};

class LinkFile : public pdf::LinkRecords {
 public:
  explicit LinkFile(WorkFile file) : file_(std::move(file)) {}
  [[nodiscard]] platform::Status add(const pdf::LinkArea& link);
  std::int64_t count() const override { return count_; }
  pdf::LinkArea read(std::int64_t record) const override;

 private:
  WorkFile file_;
  std::int64_t count_ = 0;
};

}  // namespace tolbrix::web::fan
