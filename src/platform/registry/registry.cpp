#include "platform/registry/registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/files/drive_path.h"
#include "platform/files/folder.h"
#include "platform/files/names.h"

namespace tolbrix::platform {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kNumberPrefix = "dword:";

struct Value {
  std::string name;    // code page 1252
  std::string stored;  // as in the file, after "=": a quoted text, "dword:" and hex digits, or another type
};

struct Key {
  std::string path;  // "HKEY_CURRENT_USER\Software\..."
  std::vector<Value> values;
};

std::string rootName(RegistryRoot root) {
  return root == RegistryRoot::CurrentUser ? "HKEY_CURRENT_USER" : "HKEY_LOCAL_MACHINE";
}

std::string keyPath(RegistryRoot root, std::string_view key) {
  std::string path = rootName(root);
  std::string_view rest = key;
  while (!rest.empty() && rest.front() == '\\') rest.remove_prefix(1);
  while (!rest.empty() && rest.back() == '\\') rest.remove_suffix(1);
  if (!rest.empty()) path.append("\\").append(rest);
  return path;
}

// Quoted as "text": backslash, quote and control bytes are escaped; the rest goes as UTF-8.
std::string quotedText(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out.append("\\").push_back(c);
    } else if (byte < 0x20 || byte == 0x7F) {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      out.append(escape);
    } else {
      out.append(nameToUtf8(std::string_view(&c, 1)));
    }
  }
  return out + "\"";
}

// The text of a quoted field, and where it ends; empty when the field is not quoted well.
std::optional<std::pair<std::string, std::size_t>> unquoted(std::string_view line) {
  if (line.empty() || line.front() != '"') return std::nullopt;
  std::string utf8;
  std::string bytes;
  for (std::size_t i = 1; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"') {
      bytes += nameFromUtf8(utf8);
      return std::pair{bytes, i + 1};
    }
    if (c != '\\' || i + 1 >= line.size()) {
      utf8 += c;
      continue;
    }
    const char next = line[++i];
    if (next == 'x' && i + 2 < line.size()) {
      bytes += nameFromUtf8(utf8);
      utf8.clear();
      bytes += static_cast<char>(std::strtol(std::string(line.substr(i + 1, 2)).c_str(), nullptr, 16));
      i += 2;
    } else {
      utf8 += next;
    }
  }
  return std::nullopt;
}

std::vector<Key> parse(std::string_view text) {
  std::vector<Key> keys;
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      keys.push_back({nameFromUtf8(line.substr(1, line.size() - 2)), {}});
      continue;
    }
    const auto name = unquoted(line);
    if (keys.empty() || !name || name->second >= line.size() || line[name->second] != '=') continue;
    keys.back().values.push_back({name->first, std::string(line.substr(name->second + 1))});
  }
  return keys;
}

std::string format(const std::vector<Key>& keys) {
  std::string text;
  for (const auto& key : keys) {
    text += "[" + nameToUtf8(key.path) + "]\r\n";
    for (const auto& value : key.values) text += quotedText(value.name) + "=" + value.stored + "\r\n";
    text += "\r\n";
  }
  return text;
}

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Writers take turns through a lock on a companion file, since the registry file itself is
// replaced by every write.
class WriterTurn {
 public:
  explicit WriterTurn(const fs::path& registry) {
    const fs::path lockFile = registry.parent_path() / ("." + registry.filename().string() + ".lock");
    descriptor_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor_ >= 0 && ::flock(descriptor_, LOCK_EX) != 0) {
      ::close(descriptor_);
      descriptor_ = -1;
    }
  }
  ~WriterTurn() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  WriterTurn(const WriterTurn&) = delete;
  WriterTurn& operator=(const WriterTurn&) = delete;
  bool held() const { return descriptor_ >= 0; }

 private:
  int descriptor_ = -1;
};

}  // namespace

Registry::Registry() : file_(Drives::home() / "registry.ini") {}

Registry::Registry(fs::path file) : file_(std::move(file)) {}

std::optional<std::string> Registry::stored(RegistryRoot root, std::string_view key,
                                            std::string_view name) const {
  const std::string path = keyPath(root, key);
  for (const auto& entry : parse(readFile(file_))) {
    if (!sameName(entry.path, path)) continue;
    for (const auto& value : entry.values) {
      if (sameName(value.name, name)) return value.stored;
    }
  }
  return std::nullopt;
}

std::optional<std::string> Registry::readString(RegistryRoot root, std::string_view key,
                                                std::string_view name) const {
  const auto value = stored(root, key, name);
  if (!value) return std::nullopt;
  const auto text = unquoted(*value);
  if (!text || text->second != value->size()) return std::nullopt;
  return text->first;
}

std::optional<std::uint32_t> Registry::readNumber(RegistryRoot root, std::string_view key,
                                                  std::string_view name) const {
  const auto value = stored(root, key, name);
  if (!value || value->rfind(kNumberPrefix, 0) != 0 || value->size() != kNumberPrefix.size() + 8) {
    return std::nullopt;
  }
  char* end = nullptr;
  const unsigned long number = std::strtoul(value->c_str() + kNumberPrefix.size(), &end, 16);
  if (*end != '\0') return std::nullopt;
  return static_cast<std::uint32_t>(number);
}

Status Registry::writeString(RegistryRoot root, std::string_view key, std::string_view name,
                             std::string_view text) {
  return write(root, key, name, quotedText(text));
}

Status Registry::writeNumber(RegistryRoot root, std::string_view key, std::string_view name,
                             std::uint32_t value) {
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(value));
  return write(root, key, name, std::string(kNumberPrefix) + digits);
}

Status Registry::write(RegistryRoot root, std::string_view key, std::string_view name,
                       const std::string& value) {
  std::error_code error;
  fs::create_directories(file_.parent_path(), error);
  const WriterTurn turn(file_);
  if (!turn.held()) return Error{errno, file_.string() + ": cannot be locked"};
  std::vector<Key> keys = parse(readFile(file_));
  const std::string path = keyPath(root, key);
  auto entry = std::find_if(keys.begin(), keys.end(), [&](const Key& k) { return sameName(k.path, path); });
  if (entry == keys.end()) entry = keys.insert(keys.end(), Key{path, {}});
  auto slot = std::find_if(entry->values.begin(), entry->values.end(),
                           [&](const Value& v) { return sameName(v.name, name); });
  if (slot == entry->values.end()) {
    entry->values.push_back({std::string(name), value});
  } else if (slot->stored == value) {
    return {};  // as it stands: the file is not written again, nor waited for on the disk
  } else {
    slot->stored = value;
  }
  const std::string dos = toDosPath(file_);
  if (dos.empty()) return Error{0, file_.string() + ": lies on no drive"};
  return replaceWhole(dos, format(keys));
}

}  // namespace tolbrix::platform
