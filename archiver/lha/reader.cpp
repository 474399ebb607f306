#include "archiver/lha/reader.h"

#include <algorithm>
#include <array>
#include <cctype>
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
constexpr std::int64_t kEndSlack = 3;  // a trailing end byte and a little slack end the archive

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
constexpr std::array<std::uint8_t, 10> kInstallerExtensions{kHeaderCrc,     kFileName,  kFolderName, kComment,
                                                            kDosAttribute,  kUnixPermission, kUnixOwner,
                                                            kUnixGroup,     kUnixUser,  kUnixTime};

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
  } else if (isFile && (name.empty() || name == "." || name == ".." || name.find('\0') != std::string::npos)) {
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
      Close();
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

void LhaReader::readHeaderAt(std::int64_t position) {
  state_ = State::NoEntry;
  const auto fail = [&](const std::string& text) { message_ = "Header=" + std::to_string(position) + text; };
  std::string header;
  if (!readBytes(position, kLevelOffset + 1, header)) return fail(": Reading of header failed.");
  Entry entry;
  entry.position = position;
  entry.level = static_cast<unsigned char>(header[kLevelOffset]);
  const auto compressed = static_cast<std::int32_t>(readLittle(header, 7, 4));
  const auto unpacked = static_cast<std::int32_t>(readLittle(header, 11, 4));
  std::size_t headerLength = 0;  // the fixed part, before any extension header
  std::size_t nameLength = 0;
  std::int64_t expectedTotal = 0;
  if (entry.level == 0 || entry.level == 1) {
    const std::size_t size = static_cast<unsigned char>(header[0]);
    const std::size_t smallest = rules_.headerLimits ? 26 : (entry.level == 0 ? 22 : 25);
    const std::size_t largest = rules_.headerLimits ? kStrictMaxShortHeader : 255;
    if (size < smallest || size > largest)
      return fail(", Header length = " + std::to_string(size) + ": out of range.");
    headerLength = size + 2;
    expectedTotal = static_cast<std::int64_t>(compressed) + static_cast<std::int64_t>(headerLength);
    std::string rest;
    if (!readBytes(position + static_cast<std::int64_t>(kLevelOffset) + 1, headerLength - kLevelOffset - 1, rest))
      return fail(", Reading remainder of header failed.");
    header += rest;
    unsigned sum = 0;
    for (std::size_t i = 2; i < headerLength; ++i) sum += static_cast<unsigned char>(header[i]);
    if ((sum & 0xFFu) != static_cast<unsigned char>(header[1])) return fail(", Header checksum does not match.");
    nameLength = static_cast<unsigned char>(header[21]);
  } else if (entry.level == 2) {
    const std::size_t total = readLittle(header, 0, 2);
    const std::size_t largest = rules_.headerLimits ? kStrictMaxLevel2Header : 0xFFFF;
    if (total < kLevel2FixedSize || total > largest)
      return fail(", Header L2 length = " + std::to_string(total) + ": out of range.");
    std::string rest;
    if (!readBytes(position + static_cast<std::int64_t>(kLevelOffset) + 1, kLevel2FixedSize - kLevelOffset - 1, rest))
      return fail(": Reading of header failed.");
    header += rest;
    headerLength = kLevel2FixedSize;
    expectedTotal = static_cast<std::int64_t>(compressed) + static_cast<std::int64_t>(total);
  } else {
    return fail(", Header level = " + std::to_string(entry.level) + " : illegal value.");
  }
  if (compressed < 0 || unpacked < 0) return fail(", Negative file size.");

  const std::string methodText = header.substr(2, 5);
  entry.method = methodFromName(methodText);
  const bool folderMethod = !rules_.knownExtensionsOnly && methodText == kDirectoryName;
  if (!entry.method && !folderMethod) return fail(", Unsupported compression method " + methodText + ".");

  const std::size_t exactLength = nameLength + (entry.level == 0 ? 24 : 27);
  if (entry.level != 2) {
    const bool fits = rules_.headerLimits ? headerLength == exactLength : headerLength >= exactLength;
    if (!fits) return fail(", Unexpected header length.");
  }

  std::size_t nextExtension = 0;
  if (entry.level == 2) {
    entry.crc = static_cast<std::uint16_t>(readLittle(header, 21, 2));
    entry.systemId = header[23];
    nextExtension = readLittle(header, 24, 2);
    entry.unixTime = static_cast<std::time_t>(readLittle(header, 15, 4));
    entry.dosTime = dosTimeFromUnix(*entry.unixTime);
  } else {
    entry.name = header.substr(22, nameLength);
    entry.crc = static_cast<std::uint16_t>(readLittle(header, 22 + nameLength, 2));
    entry.dosTime = readLittle(header, 15, 4);
    if (entry.level == 1) {
      entry.systemId = header[24 + nameLength];
      nextExtension = readLittle(header, headerLength - 2, 2);
    }
  }
  entry.attribute = static_cast<unsigned char>(header[19]);
  if (rules_.msDosOnly && entry.level != 0 && entry.systemId != 'M')
    return fail(std::string(", Unsupported O/S : ") + entry.systemId + ".");

  std::int64_t extensionTotal = 0;
  std::int64_t dataSize = compressed;
  std::int64_t at = position + static_cast<std::int64_t>(headerLength);
  const std::string endOfExtension = ", Unexpected end-of-file in extension header.";
  while (nextExtension != 0) {
    if (nextExtension < 3) return fail(", Extension header size below 3.");
    std::string extension;
    if (!readBytes(at, nextExtension, extension)) return fail(endOfExtension);
    const auto type = static_cast<std::uint8_t>(extension[0]);
    if (rules_.knownExtensionsOnly &&
        std::find(kInstallerExtensions.begin(), kInstallerExtensions.end(), type) == kInstallerExtensions.end())
      return fail(", Unsupported extension header : " + std::to_string(type) + ".");
    entry.extensionTypes.push_back(type);
    extensionTotal += static_cast<std::int64_t>(nextExtension);
    if (entry.level == 1) {
      dataSize -= static_cast<std::int64_t>(nextExtension);
      if (dataSize < 0) return fail(", Negative file size.");
    }
    const std::string data = extension.substr(1, nextExtension - 3);
    const bool longText = rules_.headerLimits && data.size() > kStrictMaxNameBytes;
    if (type == kFileName || type == kFolderName) {
      if (longText) return fail(endOfExtension);
      (type == kFileName ? entry.name : entry.directory) = data;
    } else if (type == kDosAttribute && nextExtension == 5) {
      entry.attribute = static_cast<std::uint16_t>(readLittle(data, 0, 2));
    } else if (type == kUnixTime && nextExtension == 7) {
      entry.unixTime = static_cast<std::time_t>(readLittle(data, 0, 4));
    }
    at += static_cast<std::int64_t>(nextExtension);
    nextExtension = readLittle(extension, nextExtension - 2, 2);
  }
  entry.compressedSize = dataSize;
  entry.unpackedSize = unpacked;
  if (entry.method == Method::Stored && entry.compressedSize != entry.unpackedSize)
    return fail(", File sizes inconsistent.");

  if (const auto error = checkName(entry.name, rules_, !entry.isFolderOrLabel())) return fail(error->text);

  const std::int64_t fixed = entry.level == 2 ? static_cast<std::int64_t>(kLevel2FixedSize)
                                              : static_cast<std::int64_t>(headerLength);
  const std::int64_t found = entry.compressedSize + extensionTotal + fixed;
  // Some writers pad a level-2 header by one byte so that its size never starts with a zero.
  const bool padded = !rules_.headerLimits && entry.level == 2 && expectedTotal == found + 1;
  if (found != expectedTotal && !padded)
    return fail(", Length is not invariant: " + std::to_string(expectedTotal) + " vs " + std::to_string(found) + ".");
  entry.dataOffset = expectedTotal - entry.compressedSize;
  current_ = std::move(entry);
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
    damaged = decodeSliding(*current_.method, static_cast<std::uint64_t>(current_.unpackedSize), input, output) ==
              DecodeResult::Damaged;
  }
  const bool good = !damaged && crc == current_.crc;
  sink(good ? ExtractEvent::Finished : ExtractEvent::Failed, {});
  return good ? ExtractResult::Done : ExtractResult::Damaged;
}

}  // namespace tolbrix::archiver
