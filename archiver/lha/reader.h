// Reads an LHA archive: lists its entries, checking every header, and decodes one entry at a
// time into a caller's sink. It writes no files; unpacking to disk is unpack.h's.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "archiver/lha/entry.h"

namespace tolbrix::archiver {

enum class OpenResult {
  Opened = 0,
  CannotOpen = 1,
  BadFirstHeader = 2,
  BadLaterHeader = 3,
  TooManyEntries = 4
};
enum class ExtractResult { Done = 0, NoCurrentEntry = 1, Damaged = 2, UnknownMethod = 3 };
// What the sink is told, in this order: Start once, Data per block, then Finished or Failed.
enum class ExtractEvent { Start = 0, Data = 1, Failed = 2, Finished = 3 };
using ExtractSink = std::function<void(ExtractEvent, std::string_view)>;

class LhaReader {
 public:
  explicit LhaReader(ReaderRules rules = ReaderRules::archiver()) : rules_(rules) {}

  [[nodiscard]] OpenResult Open(const std::filesystem::path& archive);
  // As Open, but an archive whose later header is bad, or that ends without its end mark,
  // stays open with the sound entries before the damage; the error says where it lies.
  [[nodiscard]] OpenResult OpenKeepingSoundEntries(const std::filesystem::path& archive);
  void Close();
  bool IsOpen() const { return file_.is_open(); }
  const std::string& ArchiveName() const { return name_; }

  void First();
  void Next();
  bool AtEnd() const { return state_ == State::AtEnd; }
  void ReadHeader(std::size_t index);
  std::size_t EntryCount() const { return directory_.size(); }

  // The current entry; only meaningful while HasEntry().
  bool HasEntry() const { return state_ == State::Valid; }
  const Entry& Current() const { return current_; }
  std::string EntryName() const { return HasEntry() ? current_.name : std::string(); }
  std::int64_t UnpackedSize() const { return HasEntry() ? current_.unpackedSize : 0; }
  std::uint32_t EntryTime() const { return HasEntry() ? current_.dosTime : 0; }

  [[nodiscard]] ExtractResult Extract(const ExtractSink& sink);

  bool HasError() const { return !message_.empty(); }
  std::string TakeError() { return std::exchange(message_, std::string()); }

 private:
  enum class State { NoEntry, Valid, AtEnd };
  OpenResult open(const std::filesystem::path& archive, bool keepSoundEntries);
  void readHeaderAt(std::int64_t position);
  bool readBytes(std::int64_t position, std::size_t count, std::string& into);

  ReaderRules rules_;
  std::ifstream file_;
  std::string name_;
  std::int64_t size_ = 0;
  State state_ = State::NoEntry;
  std::vector<std::int64_t> directory_;
  Entry current_;
  std::string message_;
};

}  // namespace tolbrix::archiver
