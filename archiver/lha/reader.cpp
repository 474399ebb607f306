#include "archiver/lha/reader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <optional>

#include "archiver/lha/bytes.h"
#include "archiver/lha/crc16.h"
#include "archiver/lha/decoder.h"

namespace tolbrix::archiver {
namespace {

constexpr std::size_t kLevelOffset = 20;
constexpr std::size_t kLevel2FixedSize = 26;
constexpr std::size_t kStrictMaxShortHeader = 106;
constexpr std::size_t kStrictMaxLevel2Header = 186;
constexpr std::size_t kStrictMaxNameBytes = 79;
constexpr std::size_t kInputBlock = 8192;
constexpr std::size_t kHeaderCrcExtensionSize = 5;  // type, the CRC and the next size
constexpr std::int64_t kEndSlack = 3;               // a trailing end byte and a little slack end the archive

enum ExtensionType : std::uint8_t {
  kHeaderCrc = 0x00,
  kFileName = 0x01,
  kFolderName = 0x02,
  kComment = 0x3F,
  kDosAttribute = 0x40,
  kUnixPermission = 0x50,
  kUnixOwner = 0x51,
  kUnixGroup = 0x52,
  kUnixUser = 0x53,
  kUnixTime = 0x54,
};
constexpr std::array<std::uint8_t, 10> kInstallerExtensions{
    kHeaderCrc,      kFileName,  kFolderName, kComment,  kDosAttribute,
    kUnixPermission, kUnixOwner, kUnixGroup,  kUnixUser, kUnixTime};

// The failure of one header check, worded as the installer log shows it.
struct HeaderError {
  std::string text;
};

std::string upperCased(std::string name) {
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

bool isShortName(std::string_view name) {
  const auto dot = name.find('.');
  if (dot == std::string_view::npos) return !name.empty() && name.size() <= 8;
  return name.size() <= 12 && name.size() - dot - 1 <= 3;
}

// Folders in a stored name are dropped: unpacking is flat, so no name can reach elsewhere.
std::string plainName(std::string_view stored) {
  const auto cut = stored.find_last_of("\\/\xFF");
  return std::string(cut == std::string_view::npos ? stored : stored.substr(cut + 1));
}

std::optional<HeaderError> checkName(std::string& name, const ReaderRules& rules, bool isFile) {
  name = plainName(name);
  if (rules.shortNamesOnly) {
    name = upperCased(name);
    if (!isShortName(name)) return HeaderError{", Illegal file name : " + name + "."};
  } else if (isFile &&
             (name.empty() || name == "." || name == ".." || name.find('\0') != std::string::npos)) {
    return HeaderError{", Illegal file name : " + name + "."};
  }
  return std::nullopt;
}

}  // namespace

bool LhaReader::readBytes(std::int64_t position, std::size_t count, std::string& into) {
  into.assign(count, '\0');
  file_.clear();
  file_.seekg(position);
  file_.read(into.data(), static_cast<std::streamsize>(count));
  return file_.gcount() == static_cast<std::streamsize>(count);
}

OpenResult LhaReader::Open(const std::filesystem::path& archive) {
  return open(archive, false);
}

OpenResult LhaReader::OpenKeepingSoundEntries(const std::filesystem::path& archive) {
  return open(archive, true);
}

OpenResult LhaReader::open(const std::filesystem::path& archive, bool keepSoundEntries) {
  Close();
  message_.clear();
  file_.open(archive, std::ios::binary);
  if (!file_) return OpenResult::CannotOpen;
  std::error_code error;
  const auto absolute = std::filesystem::absolute(archive, error);
  name_ = (error ? archive : absolute).string();
  if (rules_.shortNamesOnly) name_ = upperCased(name_);
  file_.seekg(0, std::ios::end);
  size_ = static_cast<std::int64_t>(file_.tellg());
  if (size_ < static_cast<std::int64_t>(kLevel2FixedSize)) {
    Close();
    return OpenResult::BadFirstHeader;
  }
  First();
  if (HasError()) {
    Close();
    return OpenResult::BadFirstHeader;
  }
  while (!AtEnd()) {
    if (rules_.maxEntries != 0 && directory_.size() == rules_.maxEntries) {
      Close();
      return OpenResult::TooManyEntries;
    }
    directory_.push_back(current_.position);
    Next();
    if (HasError()) {
      if (keepSoundEntries) {
        const std::string damage = TakeError();
        First();
        message_ = damage;
      } else {
        Close();
      }
      return OpenResult::BadLaterHeader;
    }
  }
  First();
  return OpenResult::Opened;
}

void LhaReader::Close() {
  if (file_.is_open()) file_.close();
  file_.clear();
  state_ = State::NoEntry;
  name_.clear();
  directory_.clear();
}

void LhaReader::First() {
  state_ = State::NoEntry;
  Next();
}

void LhaReader::Next() {
  message_.clear();
  for (;;) {
    std::int64_t next = 0;
    if (state_ == State::Valid) {
      next = current_.position + current_.dataOffset + current_.compressedSize;
      std::string first;
      const bool endMarker = !rules_.headerLimits && readBytes(next, 1, first) && first[0] == '\0';
      if (next >= size_ - kEndSlack || endMarker) {
        // The archiver always ends an archive with its end mark: without it the archive was
        // cut at or just after the start of a header, and what followed is lost.
        if (!rules_.headerLimits && !endMarker) {
          message_ = "Header=" + std::to_string(next) + ", The archive ends without its end mark.";
          state_ = State::NoEntry;
          return;
        }
        state_ = State::AtEnd;
        return;
      }
    } else if (state_ == State::AtEnd) {
      return;
    }
    readHeaderAt(next);
    if (HasError() || !current_.isFolderOrLabel()) return;
  }
}

void LhaReader::ReadHeader(std::size_t index) {
  message_.clear();
  if (index >= directory_.size()) {
    message_ = "Header index " + std::to_string(index) + ": out of range.";
    state_ = State::NoEntry;
    return;
  }
  readHeaderAt(directory_[index]);
}

namespace {

using ReadAt = std::function<bool(std::int64_t, std::size_t, std::string&)>;
using Failed = std::optional<std::string>;  // the header check's text, when it fails

// A header while it is being read and checked.
struct Draft {
  std::string header;
  Entry entry;
  std::int32_t compressed = 0;
  std::int32_t unpacked = 0;
  std::size_t headerLength = 0;  // the fixed part, before any extension header
  std::size_t nameLength = 0;
  std::int64_t expectedTotal = 0;
  std::size_t nextExtension = 0;
  std::int64_t extensionTotal = 0;
  std::optional<std::size_t> headerCrcAt;  // of the header CRC's two bytes, from the header's start
};

Failed readShortFixedPart(Draft& draft, const ReaderRules& rules, const ReadAt& readAt) {
  const std::size_t size = static_cast<unsigned char>(draft.header[0]);
  // The smallest header of a level holds an empty name; a short 8.3 name such as "A.B" is legal.
  const std::size_t smallest = draft.entry.level == 0 ? 22 : 25;
  const std::size_t largest = rules.headerLimits ? kStrictMaxShortHeader : 255;
  if (size < smallest || size > largest)
    return ", Header length = " + std::to_string(size) + ": out of range.";
  draft.headerLength = size + 2;
  draft.expectedTotal =
      static_cast<std::int64_t>(draft.compressed) + static_cast<std::int64_t>(draft.headerLength);
  std::string rest;
  if (!readAt(draft.entry.position + static_cast<std::int64_t>(kLevelOffset) + 1,
              draft.headerLength - kLevelOffset - 1, rest))
    return ", Reading remainder of header failed.";
  draft.header += rest;
  unsigned sum = 0;
  for (std::size_t i = 2; i < draft.headerLength; ++i) sum += static_cast<unsigned char>(draft.header[i]);
  if ((sum & 0xFFu) != static_cast<unsigned char>(draft.header[1]))
    return ", Header checksum does not match.";
  draft.nameLength = static_cast<unsigned char>(draft.header[21]);
  return std::nullopt;
}

Failed readLevelTwoFixedPart(Draft& draft, const ReaderRules& rules, const ReadAt& readAt) {
  const std::size_t total = readLittle(draft.header, 0, 2);
  const std::size_t largest = rules.headerLimits ? kStrictMaxLevel2Header : 0xFFFF;
  if (total < kLevel2FixedSize || total > largest)
    return ", Header L2 length = " + std::to_string(total) + ": out of range.";
  std::string rest;
  if (!readAt(draft.entry.position + static_cast<std::int64_t>(kLevelOffset) + 1,
              kLevel2FixedSize - kLevelOffset - 1, rest))
    return ": Reading of header failed.";
  draft.header += rest;
  draft.headerLength = kLevel2FixedSize;
  draft.expectedTotal = static_cast<std::int64_t>(draft.compressed) + static_cast<std::int64_t>(total);
  return std::nullopt;
}

Failed readFixedPart(Draft& draft, const ReaderRules& rules, const ReadAt& readAt) {
  if (!readAt(draft.entry.position, kLevelOffset + 1, draft.header)) return ": Reading of header failed.";
  draft.entry.level = static_cast<unsigned char>(draft.header[kLevelOffset]);
  draft.compressed = static_cast<std::int32_t>(readLittle(draft.header, 7, 4));
  draft.unpacked = static_cast<std::int32_t>(readLittle(draft.header, 11, 4));
  Failed failed;
  if (draft.entry.level == 0 || draft.entry.level == 1) {
    failed = readShortFixedPart(draft, rules, readAt);
  } else if (draft.entry.level == 2) {
    failed = readLevelTwoFixedPart(draft, rules, readAt);
  } else {
    return ", Header level = " + std::to_string(draft.entry.level) + " : illegal value.";
  }
  if (failed) return failed;
  if (draft.compressed < 0 || draft.unpacked < 0) return ", Negative file size.";
  return std::nullopt;
}

Failed takeFixedFields(Draft& draft, const ReaderRules& rules) {
  Entry& entry = draft.entry;
  const std::string& header = draft.header;
  const std::string methodText = header.substr(2, 5);
  entry.method = methodFromName(methodText);
  const bool folderMethod = !rules.knownExtensionsOnly && methodText == kDirectoryName;
  if (!entry.method && !folderMethod) return ", Unsupported compression method " + methodText + ".";
  if (entry.level != 2) {
    const std::size_t exactLength = draft.nameLength + (entry.level == 0 ? 24 : 27);
    const bool fits =
        rules.headerLimits ? draft.headerLength == exactLength : draft.headerLength >= exactLength;
    if (!fits) return ", Unexpected header length.";
  }
  if (entry.level == 2) {
    entry.crc = static_cast<std::uint16_t>(readLittle(header, 21, 2));
    entry.systemId = header[23];
    draft.nextExtension = readLittle(header, 24, 2);
    entry.unixTime = static_cast<std::time_t>(readLittle(header, 15, 4));
    entry.dosTime = dosTimeFromUnix(*entry.unixTime);
  } else {
    entry.name = header.substr(22, draft.nameLength);
    entry.crc = static_cast<std::uint16_t>(readLittle(header, 22 + draft.nameLength, 2));
    entry.dosTime = readLittle(header, 15, 4);
    if (entry.level == 1) {
      entry.systemId = header[24 + draft.nameLength];
      draft.nextExtension = readLittle(header, draft.headerLength - 2, 2);
    }
  }
  entry.attribute = static_cast<unsigned char>(header[19]);
  if (rules.msDosOnly && entry.level != 0 && entry.systemId != 'M')
    return std::string(", Unsupported O/S : ") + entry.systemId + ".";
  return std::nullopt;
}

Failed takeExtension(Entry& entry, std::uint8_t type, const std::string& data, const ReaderRules& rules) {
  if (type == kFileName || type == kFolderName) {
    if (rules.headerLimits && data.size() > kStrictMaxNameBytes)
      return ", Unexpected end-of-file in extension header.";
    (type == kFileName ? entry.name : entry.directory) = data;
  } else if (type == kDosAttribute && data.size() == 2) {
    entry.attribute = static_cast<std::uint16_t>(readLittle(data, 0, 2));
  } else if (type == kUnixTime && data.size() == 4) {
    entry.unixTime = static_cast<std::time_t>(readLittle(data, 0, 4));
  }
  return std::nullopt;
}

// Level 1 counts its extension headers in the compressed size; level 2 in the header size.
Failed readExtensions(Draft& draft, const ReaderRules& rules, const ReadAt& readAt) {
  Entry& entry = draft.entry;
  std::int64_t dataSize = draft.compressed;
  std::int64_t at = entry.position + static_cast<std::int64_t>(draft.headerLength);
  for (std::size_t size = draft.nextExtension; size != 0;) {
    if (size < 3) return ", Extension header size below 3.";
    std::string extension;
    if (!readAt(at, size, extension)) return ", Unexpected end-of-file in extension header.";
    const auto type = static_cast<std::uint8_t>(extension[0]);
    if (rules.knownExtensionsOnly && std::find(kInstallerExtensions.begin(), kInstallerExtensions.end(),
                                               type) == kInstallerExtensions.end())
      return ", Unsupported extension header : " + std::to_string(type) + ".";
    if (type == kHeaderCrc) {
      if (size != kHeaderCrcExtensionSize || draft.headerCrcAt) return ", Header CRC extension malformed.";
      draft.headerCrcAt = static_cast<std::size_t>(at - entry.position) + 1;
    }
    entry.extensionTypes.push_back(type);
    draft.extensionTotal += static_cast<std::int64_t>(size);
    if (entry.level == 1 && (dataSize -= static_cast<std::int64_t>(size)) < 0) return ", Negative file size.";
    if (auto failed = takeExtension(entry, type, extension.substr(1, size - 3), rules)) return failed;
    at += static_cast<std::int64_t>(size);
    size = readLittle(extension, size - 2, 2);
  }
  entry.compressedSize = dataSize;
  entry.unpackedSize = draft.unpacked;
  return std::nullopt;
}

// The header CRC covers every byte of the header, its own two taken as zero: level 2 by the
// header's total size, pad byte and all; level 1 its fixed part and its extension headers.
// Level 0 and 1 headers have their checksum, which protects neither their extension headers nor
// their sizes' first byte. A level-2 header has nothing else, so one without a CRC is not taken:
// a flip in its sizes, time or name would pass unseen, and other LHA programs stop at it too.
Failed checkHeaderCrc(const Draft& draft, const ReadAt& readAt) {
  if (!draft.headerCrcAt) {
    if (draft.entry.level == 2) return ", Header CRC missing.";
    return std::nullopt;
  }
  const std::size_t span = draft.entry.level == 2
                               ? readLittle(draft.header, 0, 2)
                               : draft.headerLength + static_cast<std::size_t>(draft.extensionTotal);
  std::string header;
  if (*draft.headerCrcAt + 2 > span || !readAt(draft.entry.position, span, header))
    return ", Header CRC does not match.";
  const auto stored = static_cast<std::uint16_t>(readLittle(header, *draft.headerCrcAt, 2));
  putLittle(header, *draft.headerCrcAt, 0, 2);
  if (updateArcCrc(0, header) != stored) return ", Header CRC does not match.";
  return std::nullopt;
}

Failed checkWhole(Draft& draft, const ReaderRules& rules) {
  Entry& entry = draft.entry;
  if (entry.method == Method::Stored && entry.compressedSize != entry.unpackedSize)
    return ", File sizes inconsistent.";
  if (const auto error = checkName(entry.name, rules, !entry.isFolderOrLabel())) return error->text;
  const std::int64_t found =
      entry.compressedSize + draft.extensionTotal + static_cast<std::int64_t>(draft.headerLength);
  // Some writers pad a level-2 header by one byte so that its size never starts with a zero.
  const bool padded = !rules.headerLimits && entry.level == 2 && draft.expectedTotal == found + 1;
  if (found != draft.expectedTotal && !padded)
    return ", Length is not invariant: " + std::to_string(draft.expectedTotal) + " vs " +
           std::to_string(found) + ".";
  entry.dataOffset = draft.expectedTotal - entry.compressedSize;
  return std::nullopt;
}

}  // namespace

void LhaReader::readHeaderAt(std::int64_t position) {
  state_ = State::NoEntry;
  const ReadAt readAt = [this](std::int64_t at, std::size_t count, std::string& into) {
    return readBytes(at, count, into);
  };
  Draft draft;
  draft.entry.position = position;
  Failed failed = readFixedPart(draft, rules_, readAt);
  if (!failed) failed = takeFixedFields(draft, rules_);
  if (!failed) failed = readExtensions(draft, rules_, readAt);
  if (!failed) failed = checkHeaderCrc(draft, readAt);
  if (!failed) failed = checkWhole(draft, rules_);
  if (failed) {
    message_ = "Header=" + std::to_string(position) + *failed;
    return;
  }
  current_ = std::move(draft.entry);
  state_ = State::Valid;
}

ExtractResult LhaReader::Extract(const ExtractSink& sink) {
  message_.clear();
  if (state_ != State::Valid) return ExtractResult::NoCurrentEntry;
  if (!current_.method) return ExtractResult::UnknownMethod;
  file_.clear();
  file_.seekg(current_.position + current_.dataOffset);
  sink(ExtractEvent::Start, {});

  std::int64_t left = current_.compressedSize;
  std::string block(kInputBlock, '\0');
  bool shortRead = false;
  const ByteSource input = [&]() -> std::string_view {
    if (left == 0) return {};
    const auto want = static_cast<std::size_t>(std::min<std::int64_t>(left, kInputBlock));
    file_.read(block.data(), static_cast<std::streamsize>(want));
    const auto got = static_cast<std::size_t>(file_.gcount());
    left = got < want ? 0 : left - static_cast<std::int64_t>(got);
    shortRead = shortRead || got < want;
    return std::string_view(block).substr(0, got);
  };
  std::uint16_t crc = 0;
  const ByteSink output = [&](std::string_view bytes) {
    crc = updateArcCrc(crc, bytes);
    sink(ExtractEvent::Data, bytes);
  };

  bool damaged = false;
  if (*current_.method == Method::Stored) {
    for (auto bytes = input(); !bytes.empty(); bytes = input()) output(bytes);
    damaged = shortRead;
  } else {
    damaged = decodeSliding(*current_.method, static_cast<std::uint64_t>(current_.unpackedSize), input,
                            output) == DecodeResult::Damaged;
  }
  const bool good = !damaged && crc == current_.crc;
  sink(good ? ExtractEvent::Finished : ExtractEvent::Failed, {});
  return good ? ExtractResult::Done : ExtractResult::Damaged;
}

}  // namespace tolbrix::archiver
