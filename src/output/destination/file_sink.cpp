#include "output/destination/file_sink.h"

#include <utility>

#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "platform/files/folder.h"

namespace tolbrix::output {

FileSink::FileSink(int fileNumber, std::string name, Kind kind, RetryPrompt& prompt,
                   std::optional<std::uint64_t> appendedFrom, Lasting lasting)
    : fileNumber_(fileNumber),
      name_(std::move(name)),
      kind_(kind),
      prompt_(prompt),
      appendedFrom_(appendedFrom),
      lasting_(lasting) {
  if (lasting_ == Lasting::Never && kind_ == Kind::Disk) base::leaveWritebackToSystem(fileNumber_);
}

namespace {
// A disk output gathers its lines and hands them on in pieces of this size; a port gets each
// line as it comes.
constexpr std::size_t kHandOverSize = 64 * 1024;
}  // namespace

FileSink::~FileSink() {
  if (fileNumber_ > 0 && !pending_.empty()) (void)base::writeText(fileNumber_, pending_);
  base::SluitenBestand(fileNumber_);
}

bool FileSink::untilDone(const auto& attempt) {
  while (fileNumber_ > 0) {
    const platform::Status status = attempt();
    if (status.ok()) return true;
    if (!prompt_.retry(status.error())) {
      giveUp();
      return false;
    }
  }
  return false;
}

bool FileSink::write(std::string_view bytes) {
  if (bytes.empty() || fileNumber_ <= 0) return fileNumber_ > 0;
  if (kind_ == Kind::Port) {
    handedOver_ += bytes.size();
    return untilDone([&] { return base::writeText(fileNumber_, bytes); });
  }
  pending_.append(bytes);
  return takeGathered();
}

std::string* FileSink::gatheredText() {
  return kind_ == Kind::Disk && fileNumber_ > 0 ? &pending_ : nullptr;
}

bool FileSink::takeGathered() {
  return pending_.size() < kHandOverSize || handOver();
}

bool FileSink::handOver() {
  const bool written = untilDone([&] { return base::writeText(fileNumber_, pending_); });
  handedOver_ += pending_.size();
  pending_.clear();
  return written;
}

bool FileSink::close() {
  const auto finish = [&] {
    return lasting_ == Lasting::AtClose ? base::finishOutput(fileNumber_) : base::handOverOutput(fileNumber_);
  };
  const bool flushed = (pending_.empty() || handOver()) && untilDone(finish);
  base::SluitenBestand(fileNumber_);
  fileNumber_ = 0;
  return flushed && takeFinalName();
}

bool FileSink::takeFinalName() {
  if (!finalName_) return true;
  for (;;) {
    const platform::Status renamed = platform::renameOver(name_, *finalName_);
    if (renamed.ok()) break;
    if (!prompt_.retry(renamed.error())) {
      (void)base::WissenBestand(name_);
      return false;
    }
  }
  name_ = *std::exchange(finalName_, std::nullopt);
  return true;
}

void FileSink::discard() {
  if (fileNumber_ > 0 && kind_ == Kind::Disk) {
    pending_.clear();
    giveUp();
  }
}

bool FileSink::grownBeyond(std::uint64_t firstBytes) const {
  if (taken() > firstBytes) return true;
  const std::uint64_t length = fileNumber_ > 0 ? base::fileLength(fileNumber_) : 0;
  return length > appendedFrom_.value_or(0) + handedOver_;
}

void FileSink::giveUp() {
  base::SluitenBestand(fileNumber_);
  fileNumber_ = 0;
  if (kind_ != Kind::Disk) return;
  if (!appendedFrom_) {
    if (base::BestandToegang(name_, 3)) (void)base::WissenBestand(name_);
    return;
  }
  // Closing has dropped what the disk would not take; what reached it is cut away again.
  const int again = base::OpenenBestand(name_, "B", "RW", "");
  const base::FileNumberGuard closing(again);
  if (platform::File* file = base::OSHandle(again)) (void)file->truncate(*appendedFrom_);
}

std::optional<std::uint64_t> lengthBeforeAppending(std::string_view name) {
  const auto entry = platform::describe(name);
  if (!entry || entry->folder) return std::nullopt;
  return entry->size;
}

}  // namespace tolbrix::output
