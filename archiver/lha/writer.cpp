#include "archiver/lha/writer.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <iterator>

#include "archiver/lha/bytes.h"
#include "archiver/lha/crc16.h"
#include "archiver/lha/encoder.h"
#include "archiver/lha/entry.h"
#include "archiver/lha/method.h"

namespace tolbrix::archiver {
namespace {

constexpr std::uint8_t kLevel2 = 2;
constexpr char kSystemMsDos = 'M';
constexpr std::uint8_t kExtensionHeaderCrc = 0x00;
constexpr std::uint8_t kExtensionFileName = 0x01;

void appendExtension(std::string& header, std::uint8_t type, std::string_view data) {
  appendLittle(header, static_cast<std::uint32_t>(data.size() + 3), 2);  // closes the previous link
  header.push_back(static_cast<char>(type));
  header.append(data);
}

// A level-2 header: the fixed 26 bytes, a header CRC and the file name as extensions, the
// closing zero link, and a pad byte when the size would otherwise start with a zero byte,
// which older readers take for the end of the archive.
std::string levelTwoHeader(std::string_view name, Method method, std::size_t packed, std::size_t unpacked,
                           std::time_t modified, std::uint16_t dataCrc) {
  std::string header;
  appendLittle(header, 0, 2);
  header.append(methodName(method));
  appendLittle(header, static_cast<std::uint32_t>(packed), 4);
  appendLittle(header, static_cast<std::uint32_t>(unpacked), 4);
  appendLittle(header, static_cast<std::uint32_t>(modified), 4);
  header.push_back(static_cast<char>(kAttributeArchive));
  header.push_back(static_cast<char>(kLevel2));
  appendLittle(header, dataCrc, 2);
  header.push_back(kSystemMsDos);
  const std::size_t crcAt = header.size() + 3;
  appendExtension(header, kExtensionHeaderCrc, std::string(2, '\0'));
  appendExtension(header, kExtensionFileName, name);
  appendLittle(header, 0, 2);
  if ((header.size() & 0xFFu) == 0) header.push_back('\0');
  putLittle(header, 0, static_cast<std::uint32_t>(header.size()), 2);
  putLittle(header, crcAt, updateArcCrc(0, header), 2);
  return header;
}

}  // namespace

LhaWriter::LhaWriter(std::filesystem::path archive) : archive_(std::move(archive)) {
  partial_ = archive_;
  partial_ += ".part";
}

LhaWriter::~LhaWriter() {
  if (!out_.is_open()) return;
  out_.close();
  std::error_code ignored;
  std::filesystem::remove(partial_, ignored);
}

platform::Error LhaWriter::failure(const std::string& what) const {
  const int code = errno;
  return platform::Error{code, what + ": " + archive_.string() +
                                   (code != 0 ? std::string(" (") + std::strerror(code) + ")" : "")};
}

platform::Status LhaWriter::open() {
  errno = 0;
  out_.open(partial_, std::ios::binary | std::ios::trunc);
  if (!out_) return failure("Cannot create the archive");
  return {};
}

platform::Status LhaWriter::addFile(const std::filesystem::path& file) {
  errno = 0;
  std::ifstream in(file, std::ios::binary);
  if (!in) return platform::Error{errno, "Cannot read " + file.string()};
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return platform::Error{errno, "Cannot read " + file.string()};
  std::error_code error;
  const auto stamp = std::filesystem::last_write_time(file, error);
  if (error) return platform::Error{error.value(), "Cannot read the time of " + file.string()};
  const auto system = std::chrono::file_clock::to_sys(stamp);
  return addBytes(file.filename().string(), data, std::chrono::system_clock::to_time_t(system));
}

platform::Status LhaWriter::addBytes(std::string_view name, std::string_view data, std::time_t modified) {
  if (!out_.is_open()) return platform::Error{0, "The archive is not open: " + archive_.string()};
  if (name.empty() || name.size() > kMaxStoredName || name.find_first_of("/\\") != std::string_view::npos)
    return platform::Error{0, "Cannot store the name " + std::string(name) + " in " + archive_.string()};
  if (data.size() > kMaxEntrySize)
    return platform::Error{0, std::string(name) + " is too large for an archive"};
  std::string packed = encodeLh5(data);
  Method method = Method::Lh5;
  if (packed.size() >= data.size()) {
    packed.assign(data);
    method = Method::Stored;
  }
  const std::string header =
      levelTwoHeader(name, method, packed.size(), data.size(), modified, updateArcCrc(0, data));
  errno = 0;
  out_.write(header.data(), static_cast<std::streamsize>(header.size()));
  out_.write(packed.data(), static_cast<std::streamsize>(packed.size()));
  if (!out_) return failure("Cannot write the archive");
  return {};
}

platform::Status LhaWriter::finish() {
  if (!out_.is_open()) return platform::Error{0, "The archive is not open: " + archive_.string()};
  errno = 0;
  out_.put('\0');
  out_.flush();
  if (!out_) return failure("Cannot write the archive");
  out_.close();
  if (out_.fail()) return failure("Cannot close the archive");
  std::error_code error;
  std::filesystem::rename(partial_, archive_, error);
  if (error) {
    std::filesystem::remove(partial_, error);
    return platform::Error{error.value(), "Cannot name the archive " + archive_.string()};
  }
  return {};
}

}  // namespace tolbrix::archiver
