#include "gedcom/files/prepared_input.h"

#include <cstring>

#include "base/io/file_numbers.h"
#include "texts/tqgedcom.h"

namespace tolbrix::gedcom {
namespace {

constexpr std::size_t kCopyBlock = 4096;
constexpr std::size_t kReadBlock = 1 << 16;
constexpr std::size_t kCheckedStart = 4096;

int openForReading(std::string_view path) {
  return base::OpenenBestand(path, "B", "R", "W");
}

// Splits a stream of bytes into lines at LF, dropping a CR before it; a CR elsewhere stays in its line.
// A line that lies whole in one block is given as it lies there; only one that a block boundary
// cuts is gathered first.
class LineSplitter {
 public:
  template <typename Take>
  void feed(std::string_view bytes, Take&& take) {
    while (!bytes.empty()) {
      const void* found = std::memchr(bytes.data(), '\n', bytes.size());
      if (!found) {
        line_.append(bytes);
        return;
      }
      const auto end = static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data());
      std::string_view line = bytes.substr(0, end);
      if (!line_.empty()) line = line_.append(line);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      take(line);
      line_.clear();
      bytes.remove_prefix(end + 1);
    }
  }
  template <typename Take>
  void finish(Take&& take) {
    if (!line_.empty() && line_.back() == '\r') line_.pop_back();
    if (!line_.empty()) take(std::string_view(line_));
    line_.clear();
  }

 private:
  std::string line_;
};

}  // namespace

std::optional<UnreadableInput> checkGedcomFile(std::string_view path) {
  const base::FileNumberGuard input(openForReading(path));
  if (!input) return std::nullopt;
  const auto start = base::readBytes(input.get(), kCheckedStart);
  if (!start) return std::nullopt;
  return checkGedcomStart(*start);
}

int unreadableInputText(UnreadableInput problem) {
  switch (problem) {
    case UnreadableInput::Empty:
      return txt::kGedcomFileEmpty;
    case UnreadableInput::Utf16:
      return txt::kGedcomFileUtf16;
    case UnreadableInput::Binary:
      return txt::kGedcomFileBinary;
    case UnreadableInput::NotLines:
      return txt::kGedcomFileNoLines;
  }
  return txt::kGedcomFileNoLines;
}

std::string RegelEindenNormaal(std::string_view path, std::string_view workPath,
                               const ByteProgress& progress) {
  LineEnds mode = LineEnds::CrLf;
  {
    const base::FileNumberGuard probe(openForReading(path));
    if (!probe) return std::string(path);
    const auto start = base::readBytes(probe.get(), kLineEndProbeSize);
    if (!start) return std::string(path);
    mode = probeLineEnds(*start);
  }
  if (mode == LineEnds::CrLf) return std::string(path);

  const base::FileNumberGuard input(openForReading(path));
  if (!input) return std::string(path);
  const base::FileNumberGuard output(base::OpenenBestand(workPath, "B", "W", "RW"));
  if (!output) return std::string(path);
  base::leaveWritebackToSystem(output.get());  // deleted again when the import ends
  const std::uint64_t total = base::fileLength(input.get());
  LineEndConverter converter(mode);
  std::string converted;
  for (std::uint64_t done = 0;;) {
    const auto block = base::readBytes(input.get(), kCopyBlock);
    if (!block) return std::string(path);
    converted.clear();
    if (block->empty())
      converter.finish(converted);
    else
      converter.feed(*block, converted);
    if (!base::writeBytes(output.get(), converted)) return std::string(path);
    if (block->empty()) break;
    done += block->size();
    if (progress) progress(done, total);
  }
  return std::string(workPath);
}

NormaliseResult normaliseInputFile(std::string_view inputPath, std::string_view outputPath,
                                   NormaliserOptions options, const ByteProgress& progress) {
  const base::FileNumberGuard input(openForReading(inputPath));
  if (!input) return NormaliseResult::InputNotOpened;
  const base::FileNumberGuard output(base::OpenenBestand(outputPath, "B", "W", "RW"));
  if (!output) return NormaliseResult::OutputNotOpened;
  base::leaveWritebackToSystem(output.get());  // deleted again when the import ends

  const std::uint64_t total = base::fileLength(input.get());
  InputNormaliser normaliser(options);
  LineSplitter splitter;
  std::vector<std::string> finished;
  std::string text;
  bool written = true;
  const auto take = [&](std::string_view line) { normaliser.addLine(line, finished); };
  const auto drain = [&] {
    text.clear();
    for (const std::string& line : finished) (text += line) += "\r\n";
    normaliser.recycle(finished);
    written = written && base::writeBytes(output.get(), text).ok();
  };
  for (std::uint64_t done = 0;;) {
    const auto block = base::readBytes(input.get(), kReadBlock);
    if (!block) return NormaliseResult::ReadFailed;
    if (block->empty()) break;
    splitter.feed(*block, take);
    drain();
    done += block->size();
    if (progress) progress(done, total);
  }
  splitter.finish(take);
  normaliser.finish(finished);
  drain();
  return written ? NormaliseResult::Done : NormaliseResult::WriteFailed;
}

}  // namespace tolbrix::gedcom
