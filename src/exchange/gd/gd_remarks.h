// Remarks of GD records: each kind of remark of a person or relation is a chain of 80-character
// lines in the remark file, in blocks of ten lines; the first line of each block links to the
// next block, and the last block of a remark to the owner's next remark.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/gd/gd_records.h"

namespace tolbrix::exchange::gd {

inline constexpr std::size_t kRemarkLineWidth = 80;
inline constexpr std::int32_t kLinesPerBlock = 10;
inline constexpr std::int16_t kFirstLineMark = 23;

using ReadRemark = std::function<RemarkRecord(std::int32_t record)>;

struct RemarkText {
  std::string text;
  // 0 when the chain ended; else the record at which it left the file or began to repeat itself.
  std::int32_t brokenAt = 0;
};

// The remark of one kind, found from the owner's first remark; the file's records run from 1 to
// lastRecord + 1.
RemarkText readRemark(const ReadRemark& read, std::int32_t lastRecord, std::int32_t start, std::int16_t kind);

// A remark's text cut into lines of at most 80 characters, at a blank where there is one.
std::vector<std::string> remarkLines(std::string_view text);

// The export's remark records. Each remark is appended after the last record written; the
// first line of the owner's previous remark's last block is rewritten to link to it.
class RemarkWriter {
 public:
  using WriteRemark = std::function<void(std::int32_t record, const RemarkRecord&)>;
  RemarkWriter(ReadRemark read, WriteRemark write) : read_(std::move(read)), write_(std::move(write)) {}

  void startOwner() {
    previous_ = 0;
    ownerStart_ = 0;
  }
  enum class Outcome { Written, Full };
  // Full when the remark's lines would take a record number beyond 32767; nothing is written then.
  Outcome write(std::int16_t kind, std::int16_t owner, std::string_view text);
  std::int32_t lastRecord() const { return last_; }
  // The record of the first line of the owner's first remark written since startOwner, 0 if none.
  std::int32_t ownerStart() const { return ownerStart_; }

 private:
  ReadRemark read_;
  WriteRemark write_;
  std::int32_t last_ = 1;  // record 1 is the header
  std::int32_t previous_ = 0;
  std::int32_t ownerStart_ = 0;
};

}  // namespace tolbrix::exchange::gd
