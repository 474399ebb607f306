#include "exchange/gd/gd_remarks.h"

#include <algorithm>

namespace tolbrix::exchange::gd {

RemarkText readRemark(const ReadRemark& read, std::int32_t lastRecord, std::int32_t start,
                      std::int16_t kind) {
  RemarkText remark;
  std::int32_t record = start;
  std::int32_t savedBlock = 0;
  // A sound chain visits each record at most once; one that goes on longer runs in a circle.
  std::int64_t budget = static_cast<std::int64_t>(lastRecord) + 1;
  const auto inFile = [&](std::int32_t r) { return r >= 1 && r <= lastRecord + 1; };
  while (record != 0) {
    if (!inFile(record) || budget-- == 0) {
      remark.brokenAt = record;
      break;
    }
    const RemarkRecord line = read(record);
    if (line.number(RemarkField::Kind) != kind) {
      record = std::max<std::int32_t>(line.number(RemarkField::NextBlock), 0);
      continue;
    }
    const std::string text = line.text(RemarkField::Line);
    if (!remark.text.empty()) remark.text += ' ';
    remark.text += text;
    if (savedBlock == 0) savedBlock = line.number(RemarkField::NextBlock);
    if (line.number(RemarkField::NextLine) > 0) {
      record = line.number(RemarkField::NextLine);
    } else if (savedBlock > 0) {
      record = savedBlock;
      savedBlock = 0;
    } else {
      record = 0;
    }
  }
  remark.text = trimmedText(remark.text);
  return remark;
}

std::vector<std::string> remarkLines(std::string_view text) {
  std::vector<std::string> lines;
  std::string rest(text);
  while (!rest.empty()) {
    if (rest.size() < kRemarkLineWidth) {
      lines.push_back(rest);
      break;
    }
    const std::string piece = rest.substr(0, kRemarkLineWidth);
    const auto blank = piece.rfind(' ');
    const std::size_t cut = blank == std::string::npos ? kRemarkLineWidth - 1 : blank + 1;
    lines.push_back(piece.substr(0, cut));
    rest.erase(0, cut);
  }
  return lines;
}

RemarkWriter::Outcome RemarkWriter::write(std::int16_t kind, std::int16_t owner, std::string_view text) {
  const std::vector<std::string> lines = remarkLines(text);
  if (lines.empty()) return Outcome::Written;
  const auto q = static_cast<std::int32_t>(lines.size());
  if (static_cast<std::int64_t>(last_) + q > kLargestRecordNumber) return Outcome::Full;
  if (previous_ > 0) {
    RemarkRecord link = read_(previous_);
    link.setNumber(RemarkField::NextBlock, last_ + 1);
    write_(previous_, link);
  }
  if (previous_ == 0 && ownerStart_ == 0) ownerStart_ = last_ + 1;
  for (std::int32_t r = 1; r <= q; ++r) {
    const std::int32_t record = ++last_;
    const bool blockStart = (r - 1) % kLinesPerBlock == 0;
    RemarkRecord line;
    line.setNumber(RemarkField::Kind, kind);
    line.setNumber(RemarkField::Owner, owner);
    line.setNumber(RemarkField::FirstLine, r == 1 ? kFirstLineMark : 0);
    line.setNumber(RemarkField::NextLine, r == q || r % kLinesPerBlock == 0 ? 0 : record + 1);
    line.setNumber(RemarkField::NextBlock,
                   blockStart && q - r >= kLinesPerBlock ? record + kLinesPerBlock : 0);
    line.setText(RemarkField::Line, lines[static_cast<std::size_t>(r - 1)]);
    if (blockStart) previous_ = record;
    write_(record, line);
  }
  return Outcome::Written;
}

}  // namespace tolbrix::exchange::gd
