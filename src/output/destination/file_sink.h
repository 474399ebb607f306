// A sink over an open file number: a disk file, a port, the print file or the viewer's
// working file. Writes are buffered, a disk file's in the sink before they reach the file; a
// failed write or flush goes to the retry prompt, and a disk output that is given up leaves the
// disk as it found it: a file being appended to is cut back to its old length, a file this
// output created is deleted. A disk file that is made or replaced may be written under a hidden
// name and take its own only once it is whole, so that nobody finds it half-written and a job
// that writes nothing leaves the old file as it was.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "output/destination/output_sink.h"
#include "platform/result.h"

namespace tolbrix::output {

class RetryPrompt {
 public:
  virtual ~RetryPrompt() = default;
  // True when the user wants the failed write tried again.
  virtual bool retry(const platform::Error& error) = 0;
};

class FileSink : public OutputSink {
 public:
  enum class Kind { Port, Disk };
  // When a disk file's bytes must be on the disk: at its close, when its maker flushes it later
  // by name, together with others (the pages of a web site), or never, for a working file that
  // is read back and replaced (a site's stream, the viewer's text).
  enum class Lasting { AtClose, Later, Never };
  // appendedFrom is the length the file had when it was opened to be appended to.
  FileSink(int fileNumber, std::string name, Kind kind, RetryPrompt& prompt,
           std::optional<std::uint64_t> appendedFrom = std::nullopt, Lasting lasting = Lasting::AtClose);
  ~FileSink() override;
  FileSink(const FileSink&) = delete;
  FileSink& operator=(const FileSink&) = delete;

  [[nodiscard]] bool write(std::string_view bytes) override;
  std::string* gatheredText() override;
  [[nodiscard]] bool takeGathered() override;
  // The file is written under its present name and takes this one when it closes.
  void takeNameAtClose(std::string finalName) { finalName_ = std::move(finalName); }
  // Flushes (or, when lasting later, hands its bytes to the system), closes and takes the final
  // name; false when that was given up.
  [[nodiscard]] bool close();
  // Closes and leaves the disk as it found it: what this output added is taken away again.
  void discard();
  // True when the file holds more than the first bytes the sink took, whoever wrote them.
  [[nodiscard]] bool grownBeyond(std::uint64_t firstBytes) const;
  bool open() const { return fileNumber_ > 0; }
  // The bytes the sink has taken so far, whether or not they have reached the file yet.
  std::uint64_t taken() const { return handedOver_ + pending_.size(); }

 private:
  [[nodiscard]] bool untilDone(const auto& attempt);
  // Writes what the sink has gathered; false when the write was given up.
  [[nodiscard]] bool handOver();
  void giveUp();
  [[nodiscard]] bool takeFinalName();
  int fileNumber_;
  std::string name_;
  Kind kind_;
  RetryPrompt& prompt_;
  std::optional<std::uint64_t> appendedFrom_;
  Lasting lasting_;
  std::optional<std::string> finalName_;
  std::string pending_;  // disk output not yet handed to the file
  std::uint64_t handedOver_ = 0;
};

// The length of a file before it is appended to; nothing when it does not exist.
std::optional<std::uint64_t> lengthBeforeAppending(std::string_view name);

}  // namespace tolbrix::output
