#include "base/io/whole_file.h"

#include <array>
#include <cstddef>
#include <utility>

#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "platform/files/file.h"
#include "platform/files/folder.h"

namespace tolbrix::base {

std::optional<std::string> readWholeFile(std::string_view dosPath) {
  auto file = platform::File::open(dosPath, {.access = platform::Access::Read});
  if (!file) return std::nullopt;
  std::string contents;
  std::array<std::byte, 65536> chunk;
  for (;;) {
    auto got = file->read(chunk);
    if (!got) return std::nullopt;
    if (*got == 0) break;
    contents.append(reinterpret_cast<const char*>(chunk.data()), *got);
  }
  return contents;
}

std::string joinedTokenLines(std::string_view contents) {
  std::string joined;
  std::string pendingBreaks;  // commas of empty lines, written only when a line follows them
  std::size_t start = 0;
  while (start < contents.size()) {
    std::size_t end = contents.find('\n', start);
    if (end == std::string_view::npos) end = contents.size();
    std::string_view line = contents.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    start = end + 1;
    if (line.empty()) {
      pendingBreaks += ',';
      continue;
    }
    if (!joined.empty() && joined.back() != ',') joined += ',';
    if (!joined.empty()) joined += pendingBreaks;
    pendingBreaks.clear();
    joined += line;
  }
  return joined;
}

std::string TekstBestandLees(std::string_view dosPath) {
  const auto contents = readWholeFile(dosPath);
  return contents ? joinedTokenLines(*contents) : std::string{};
}

bool TekstBestandSchrijf(std::string_view dosPath, std::string_view text) {
  const std::string target(dosPath);
  const std::string beside = target + "$";
  {
    auto file = platform::File::open(
        beside,
        {.access = platform::Access::Write, .existing = platform::Existing::Truncate, .lockHead = true});
    if (!file) return false;
    if (!file->write(text).ok() || !file->write("\r\n").ok() || !file->flush().ok() || !file->close().ok()) {
      (void)WissenBestand(beside);
      return false;
    }
  }
  if (BestandBestaat(target) && WissenBestand(target) != 0) {
    (void)WissenBestand(beside);
    return false;
  }
  return BestandHernoem(beside, target);
}

bool BestandNaarUitvoer(std::string_view dosPath, int fileNumber) {
  const auto contents = readWholeFile(dosPath);
  platform::File* file = OSHandle(fileNumber);
  return contents && file != nullptr && file->write(*contents).ok();
}

namespace {

// The hidden name to write a file under, or its own name when it is written where it stands: a
// file that may not be changed is opened as it is, so that the job says so.
std::string hiddenNameFor(const std::string& name) {
  if (BestandBestaat(name) && !BestandToegang(name, 3)) return name;
  auto hidden = platform::hiddenBeside(name);
  if (!hidden) return name;
  if (BestandBestaat(*hidden)) (void)WissenBestand(*hidden);
  return *hidden;
}

}  // namespace

FileWrittenWhole::FileWrittenWhole(std::string name)
    : name_(std::move(name)), writtenAs_(hiddenNameFor(name_)) {
  number_ = OpenenBestand(writtenAs_, "O", "W", "RW");
  made_ = number_ > 0;
}

FileWrittenWhole::FileWrittenWhole(FileWrittenWhole&& other) noexcept
    : name_(std::move(other.name_)),
      writtenAs_(std::move(other.writtenAs_)),
      number_(std::exchange(other.number_, 0)),
      made_(other.made_),
      closed_(other.closed_),
      named_(std::exchange(other.named_, true)) {}

FileWrittenWhole::~FileWrittenWhole() {
  if (!named_) throwAway();
}

void FileWrittenWhole::throwAway() {
  if (number_ > 0) SluitenBestand(std::exchange(number_, 0));
  // A file written where it stands was emptied when it was opened: it goes too.
  if (made_ && BestandBestaat(writtenAs_)) (void)WissenBestand(writtenAs_);
  named_ = true;
}

bool FileWrittenWhole::close(bool flush) {
  if (number_ <= 0) return false;
  const bool flushed = !flush || FileFlush(number_);
  SluitenBestand(std::exchange(number_, 0));
  closed_ = flushed;
  if (!flushed) throwAway();
  return flushed;
}

bool FileWrittenWhole::takeName() {
  if (named_ || !closed_) return named_ && closed_;
  if (writtenAs_ != name_ && !platform::renameOver(writtenAs_, name_).ok()) {
    throwAway();
    return false;
  }
  named_ = true;
  return true;
}

}  // namespace tolbrix::base
