#include "vtx/program/compiled_file.h"

#include <algorithm>
#include <set>

#include "base/io/sysinfo.h"

namespace tolbrix::vtx {
namespace {

constexpr std::string_view kTypeWords[] = {"", "BINVTX", "LIST", "BLOCK"};

std::string fitted(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// A settings field up to its first NUL.
std::string settingText(std::string_view text) {
  return std::string(text.substr(0, text.find('\0')));
}

std::string rightTrimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

void appendWord(std::string& out, std::int32_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

void appendLong(std::string& out, std::int32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void appendEntry(std::string& out, std::string_view name) {
  appendWord(out, static_cast<std::int32_t>(name.size()));
  out += name;
}

// Reads little-endian values and never past the end: a short read fails the whole file.
class ByteReader {
 public:
  ByteReader(std::string_view bytes, std::size_t at) : bytes_(bytes), at_(at) {}
  std::optional<std::int32_t> word() {
    const auto raw = take(2);
    if (!raw) return std::nullopt;
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(byteAt(*raw, 0) | (byteAt(*raw, 1) << 8)));
  }
  std::optional<std::int32_t> longValue() {
    const auto raw = take(4);
    if (!raw) return std::nullopt;
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | byteAt(*raw, static_cast<std::size_t>(i));
    return static_cast<std::int32_t>(value);
  }
  std::optional<std::string_view> take(std::size_t count) {
    if (bytes_.size() - at_ < count) return std::nullopt;
    const std::string_view taken = bytes_.substr(at_, count);
    at_ += count;
    return taken;
  }
  std::optional<std::string> entry() {
    const auto length = word();
    if (!length || *length < 0) return std::nullopt;
    const auto text = take(static_cast<std::size_t>(*length));
    if (!text) return std::nullopt;
    return std::string(*text);
  }

 private:
  static std::uint32_t byteAt(std::string_view raw, std::size_t i) {
    return static_cast<unsigned char>(raw[i]);
  }
  std::string_view bytes_;
  std::size_t at_;
};

std::optional<IncludeTable> readIncludeTable(ByteReader& reader) {
  IncludeTable table;
  if (!reader.word()) return std::nullopt;  // the table's length, which nothing needs
  auto definition = reader.entry();
  if (!definition) return std::nullopt;
  table.definition = std::move(*definition);
  for (;;) {
    auto name = reader.entry();
    if (!name) return std::nullopt;
    if (name->empty()) break;
    if (table.files.size() == static_cast<std::size_t>(kMaxSourceFiles)) return std::nullopt;
    const auto start = reader.longValue();
    if (!start) return std::nullopt;
    table.files.push_back(std::move(*name));
    table.starts.push_back(*start);
  }
  if (table.files.empty()) return std::nullopt;
  return table;
}

// Every command of the block must be whole, and every file must start at one of them.
bool blockIsSound(std::string_view block, const IncludeTable& table, int fieldStars) {
  const WalkLimits limits{static_cast<int>(table.files.size()), fieldStars};
  std::set<std::int32_t> starts;
  for (std::size_t at = 0; at < block.size();) {
    const auto command = walkCommand(block, at, limits);
    if (!command) return false;
    starts.insert(static_cast<std::int32_t>(at + 1));
    at = command->next;
  }
  return std::all_of(table.starts.begin(), table.starts.end(),
                     [&](std::int32_t s) { return starts.count(s) != 0; });
}

}  // namespace

std::string headerLine(HeaderType type, const HeaderFields& fields) {
  std::string line = fitted(std::string(kProductWord), 10);
  std::string version = std::string(kFileVersion) + rightTrimmed(settingText(fields.versionLetter));
  const std::string date = rightTrimmed(settingText(fields.buildDate));
  if (!date.empty()) version += " " + date;
  line = fitted(line + rightTrimmed(version), 20);
  const auto typeNumber = static_cast<std::size_t>(type);
  if (typeNumber < std::size(kTypeWords)) line += kTypeWords[typeNumber];
  line = fitted(line, 30);
  line = fitted(line + settingText(fields.outputLanguage), 40);
  return fitted(line, kHeaderLength);
}

std::string BINheaderGet(HeaderType type) {
  const auto& settings = base::SYSINFO;
  return headerLine(type, {settings.VERSIELETTER, settings.VERSIEDATUM, settings.UITVOERTAAL});
}

std::string withoutFolder(std::string_view path, std::string_view folder) {
  if (!folder.empty() && path.substr(0, folder.size()) == folder)
    return std::string(path.substr(folder.size()));
  return std::string(path);
}

std::string compiledFileBytes(std::string_view header, const UsedCommands& used, std::string_view block,
                              const IncludeTable& table) {
  std::string out = fitted(std::string(header), kHeaderLength) + "\r\n";
  out.append(reinterpret_cast<const char*>(used.data()), used.size());
  appendLong(out, static_cast<std::int32_t>(block.size()));
  out += block;
  std::string entries;
  appendEntry(entries, table.definition);
  for (std::size_t i = 0; i < table.files.size(); ++i) {
    appendEntry(entries, table.files[i]);
    appendLong(entries, table.starts[i]);
  }
  appendWord(entries, 0);
  appendWord(out, static_cast<std::int32_t>(entries.size()));
  return out + entries;
}

std::optional<CompiledFile> readCompiledFile(std::string_view bytes, int fieldStars) {
  if (bytes.size() <= kBlockAt + 1 || bytes.substr(kHeaderLength, 2) != "\r\n") return std::nullopt;
  CompiledFile file;
  file.header = std::string(bytes.substr(0, kHeaderLength));
  std::copy_n(bytes.begin() + kUsedCommandsAt, file.used.size(), file.used.begin());
  ByteReader reader(bytes, kBlockLengthAt);
  const auto length = reader.longValue();
  if (!length || *length <= 0) return std::nullopt;
  const auto block = reader.take(static_cast<std::size_t>(*length));
  if (!block) return std::nullopt;
  file.block = std::string(*block);
  auto table = readIncludeTable(reader);
  if (!table || !blockIsSound(file.block, *table, fieldStars)) return std::nullopt;
  file.table = std::move(*table);
  return file;
}

}  // namespace tolbrix::vtx
