#include "platform/files/folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <span>
#include <sstream>
#include <vector>

#include "platform/files/drive_path.h"
#include "platform/files/file.h"
#include "platform/files/folder_names.h"
#include "platform/files/names.h"
#include "platform/files/open_files.h"

namespace tolbrix::platform {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kCopyBlock = std::size_t{1} << 20;

Error errorOn(std::string_view name, int code, std::string_view what) {
  std::string message(name);
  message.append(": ").append(what);
  if (code != 0) message.append(": ").append(std::strerror(code));
  return Error{code, message};
}

Result<fs::path> resolved(std::string_view name) {
  auto path = toLinuxPath(name);
  if (!path) return errorOn(name, ENOENT, "no such drive, or the path leaves its drive");
  return *path;
}

Entry entryOf(const std::string& name, const struct stat& info) {
  return Entry{name,
               S_ISDIR(info.st_mode),
               !name.empty() && name.front() == '.',
               (info.st_mode & S_IWUSR) == 0,
               static_cast<std::uint64_t>(info.st_size),
               static_cast<std::int64_t>(info.st_mtim.tv_sec)};
}

bool lockedElsewhere(const fs::path& path) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (descriptor < 0) return false;
  const bool locked = ::flock(descriptor, LOCK_EX | LOCK_NB) != 0;
  ::close(descriptor);
  return locked;
}

// Why a file may not be changed by name: read-only, open in this process, or locked.
Status mayChange(std::string_view name, const fs::path& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return errorOn(name, errno, "cannot be found");
  if (S_ISLNK(info.st_mode)) return {};
  if ((info.st_mode & S_IWUSR) == 0) return errorOn(name, EACCES, "is read-only");
  if (S_ISREG(info.st_mode) && (open_files::isOpen(path) || lockedElsewhere(path))) {
    return errorOn(name, EBUSY, "is in use");
  }
  return {};
}

fs::path besideName(const fs::path& path) {
  return path.parent_path() / ("." + path.filename().string() + ".new" + std::to_string(::getpid()));
}

// Fills a hidden file beside the target, gives it the mode and time, and renames it over the
// target.
Status writeBeside(std::string_view name, const fs::path& path, const std::function<Status(File&)>& fill,
                   mode_t mode, std::optional<std::int64_t> time, CopyKind kind = CopyKind::Lasting) {
  const fs::path temporary = besideName(path);
  const std::string temporaryDos = toDosPath(temporary);
  const bool scratch = kind == CopyKind::Scratch;
  auto file = File::open(temporaryDos, {Access::Write, Existing::Truncate, false, false, false, scratch});
  if (!file) return errorOn(name, file.error().code, "cannot be written");
  Status written = fill(*file);
  if (written && !scratch) written = file->flush();
  if (written && time) written = file->setModified(*time);
  const Status closed = file->close();
  if (written && !closed) written = closed;
  if (written && ::chmod(temporary.c_str(), mode) != 0) written = errorOn(name, errno, "cannot be written");
  if (written && ::rename(temporary.c_str(), path.c_str()) != 0)
    written = errorOn(name, errno, "cannot be replaced");
  if (!written) {
    ::unlink(temporary.c_str());
    return errorOn(name, written.error().code, "cannot be written");
  }
  folder_names::added(path);
  return {};
}

// Copies a file into another in blocks, so that a file of any size needs one block.
Status copyInto(std::string_view source, File& target) {
  auto file = File::open(source, {Access::Read, Existing::MustExist, false, false});
  if (!file) return file.error();
  std::vector<std::byte> block(kCopyBlock);
  for (;;) {
    auto got = file->read(block);
    if (!got) return got.error();
    if (*got == 0) return {};
    if (Status written = target.write(std::span<const std::byte>(block.data(), *got)); !written)
      return written;
  }
}

std::uint64_t roundedUp(std::uint64_t size, std::uint64_t cluster) {
  return cluster == 0 ? size : (size + cluster - 1) / cluster * cluster;
}

std::uint64_t usedBelow(const fs::path& root, std::uint64_t cluster) {
  std::uint64_t used = 0;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(root, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    std::error_code sizeError;
    if (it->is_regular_file(sizeError)) used += roundedUp(it->file_size(sizeError), cluster);
  }
  return used;
}

}  // namespace

std::optional<Entry> describe(std::string_view name) {
  const auto path = toLinuxPath(name);
  struct stat info {};
  if (!path || ::stat(path->c_str(), &info) != 0) return std::nullopt;
  return entryOf(nameFromUtf8(path->filename().string()), info);
}

bool isFolder(std::string_view name) {
  const auto entry = describe(name);
  return entry && entry->folder;
}

Result<std::vector<Entry>> listFolder(std::string_view pattern, const ListOptions& options) {
  const auto cut = pattern.find_last_of("\\:");
  const std::string_view folder =
      cut == std::string_view::npos ? std::string_view{} : pattern.substr(0, cut + 1);
  const std::string_view mask = cut == std::string_view::npos ? pattern : pattern.substr(cut + 1);
  auto path = resolved(folder.empty() ? "." : std::string(folder) + ".");
  if (!path) return path.error();

  std::vector<Entry> entries;
  std::error_code error;
  for (const auto& item : fs::directory_iterator(*path, error)) {
    struct stat info {};
    if (::stat(item.path().c_str(), &info) != 0 && ::lstat(item.path().c_str(), &info) != 0) continue;
    Entry entry = entryOf(nameFromUtf8(item.path().filename().string()), info);
    const bool wanted = entry.folder ? options.folders : options.files;
    if (wanted && (options.hidden || !entry.hidden) && matchesPattern(entry.name, mask))
      entries.push_back(entry);
  }
  if (error) return errorOn(folder, error.value(), "cannot be listed");
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    const std::string upperA = upperName(a.name);
    const std::string upperB = upperName(b.name);
    return upperA != upperB ? upperA < upperB : a.name < b.name;
  });
  return entries;
}

Status makeFolder(std::string_view name) {
  auto path = resolved(name);
  if (!path) return path.error();
  if (::mkdir(path->c_str(), 0777) != 0) return errorOn(name, errno, "cannot be made");
  folder_names::added(*path);
  return {};
}

Status renameFile(std::string_view from, std::string_view to) {
  auto source = resolved(from);
  if (!source) return source.error();
  auto target = resolved(to);
  if (!target) return target.error();
  if (Status free = mayChange(from, *source); !free) return free;
  // A change of case only: look-up found the file itself under the new name.
  std::error_code error;
  if (fs::equivalent(*source, *target, error)) {
    const std::string_view last = to.substr(to.find_last_of("\\:") + 1);
    *target = source->parent_path() / nameToUtf8(last);
    if (*target == *source) return {};
    if (::rename(source->c_str(), target->c_str()) != 0) return errorOn(from, errno, "cannot be renamed");
  } else if (::renameat2(AT_FDCWD, source->c_str(), AT_FDCWD, target->c_str(), RENAME_NOREPLACE) != 0) {
    return errorOn(from, errno,
                   errno == EEXIST ? "cannot be renamed: the new name exists" : "cannot be renamed");
  }
  folder_names::removed(*source);
  folder_names::added(*target);
  return {};
}

Status removeFile(std::string_view name) {
  auto path = resolved(name);
  if (!path) return path.error();
  if (Status free = mayChange(name, *path); !free) return free;
  if (::unlink(path->c_str()) != 0) return errorOn(name, errno, "cannot be deleted");
  folder_names::removed(*path);
  return {};
}

Status copyFile(std::string_view source, std::string_view target, CopyKind kind) {
  auto from = resolved(source);
  if (!from) return from.error();
  auto to = resolved(target);
  if (!to) return to.error();
  std::error_code error;
  if (fs::equivalent(*from, *to, error)) return errorOn(target, EINVAL, "is the file being copied");
  struct stat info {};
  if (::stat(from->c_str(), &info) != 0) return errorOn(source, errno, "cannot be found");
  if (fs::exists(*to, error)) {
    if (Status free = mayChange(target, *to); !free) return free;
  }
  const auto fill = [&](File& file) { return copyInto(source, file); };
  return writeBeside(target, *to, fill, info.st_mode & 07777, info.st_mtim.tv_sec, kind);
}

Status linkFile(std::string_view source, std::string_view target) {
  auto from = resolved(source);
  if (!from) return from.error();
  auto to = resolved(target);
  if (!to) return to.error();
  struct stat info {};
  if (::lstat(from->c_str(), &info) != 0) return errorOn(source, errno, "cannot be found");
  if (!S_ISREG(info.st_mode)) return errorOn(source, EPERM, "is not a plain file");
  if (Status free = mayChange(source, *from); !free) return free;
  if (::link(from->c_str(), to->c_str()) != 0) return errorOn(target, errno, "cannot be linked");
  folder_names::added(*to);
  return {};
}

Status replaceWhole(std::string_view name, std::string_view bytes) {
  auto path = resolved(name);
  if (!path) return path.error();
  struct stat info {};
  mode_t mode = 0666 & ~[] {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
  }();
  if (::stat(path->c_str(), &info) == 0) {
    if ((info.st_mode & S_IWUSR) == 0) return errorOn(name, EACCES, "is read-only");
    mode = info.st_mode & 07777;
  }
  const auto fill = [&](File& file) { return file.write(bytes); };
  return writeBeside(name, *path, fill, mode, std::nullopt);
}

namespace {

// The writer of a copy beside a file: the number after ".new", when the name is one.
std::optional<pid_t> besideWriter(const std::string& entry, const std::string& prefix) {
  if (entry.size() <= prefix.size() || entry.size() > prefix.size() + 9) return std::nullopt;
  const auto same = [](char a, char b) {
    return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
  };
  if (!std::equal(prefix.begin(), prefix.end(), entry.begin(), same)) return std::nullopt;
  const std::string digits = entry.substr(prefix.size());
  if (digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  return static_cast<pid_t>(std::stol(digits));
}

bool processRuns(pid_t process) {
  return process == ::getpid() || ::kill(process, 0) == 0 || errno != ESRCH;
}

}  // namespace

void removeAbandonedCopies(std::string_view name) {
  const auto path = resolved(name);
  if (!path) return;
  const std::string prefix = besideName(*path).filename().string();
  const std::string withoutWriter = prefix.substr(0, prefix.rfind(".new") + 4);
  std::error_code failed;
  for (auto it = fs::directory_iterator(path->parent_path(), failed);
       !failed && it != fs::directory_iterator(); it.increment(failed)) {
    const auto writer = besideWriter(it->path().filename().string(), withoutWriter);
    if (writer && !processRuns(*writer) && it->is_regular_file(failed)) ::unlink(it->path().c_str());
  }
}

namespace {

// The writer of any copy beside a file: a hidden name ".NAME.new" and the writer's number.
std::optional<pid_t> anyBesideWriter(const std::string& entry) {
  const auto at = entry.rfind(".new");
  if (entry.size() < 2 || entry[0] != '.' || at == std::string::npos || at < 2) return std::nullopt;
  return besideWriter(entry, entry.substr(0, at + 4));
}

// What the system says of a process: whether it has ended and waits only to be counted (a
// killed program whose parent went too), and when it started, in seconds since 1970.
struct ProcessRecord {
  bool ended = false;
  long long started = 0;
};

std::optional<ProcessRecord> processRecord(pid_t process) {
  std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return std::nullopt;
  const auto afterName = line.rfind(')');
  if (afterName == std::string::npos) return std::nullopt;
  std::istringstream fields(line.substr(afterName + 1));
  // The state is the third field and the start time, in clock ticks after the boot, the 22nd.
  std::string state, field;
  fields >> state;
  for (int number = 4; number <= 22 && fields >> field; ++number) {
  }
  std::ifstream system("/proc/stat");
  long long boot = -1;
  for (std::string key; system >> key;)
    if (key == "btime" && system >> boot) break;
  const long ticks = ::sysconf(_SC_CLK_TCK);
  if (!fields || state.empty() || boot < 0 || ticks <= 0 ||
      field.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  return ProcessRecord{state == "Z" || state == "X", boot + std::stoll(field) / ticks};
}

// A program that runs under the writer's number may be another one, above all in a container,
// where each start counts its programs from 1: one that started after the copy was written or
// renamed (its change time) cannot have made it.
bool writerRuns(pid_t writer, const fs::path& copy) {
  if (writer == ::getpid() || !processRuns(writer)) return false;
  struct stat made {};
  const auto record = processRecord(writer);
  if (!record || ::stat(copy.c_str(), &made) != 0) return true;
  return !record->ended && record->started <= static_cast<long long>(made.st_ctime);
}

}  // namespace

std::vector<std::string> removeAbandonedCopiesIn(std::string_view folder, bool andBelow) {
  std::vector<std::string> copiesOf;
  const std::string inside = std::string(folder) + (folder.ends_with('\\') ? "." : "\\.");
  const auto path = resolved(inside);
  if (!path) return copiesOf;
  const std::string prefix = std::string(folder) + (folder.ends_with('\\') ? "" : "\\");
  std::error_code failed;
  const auto options = fs::directory_options::skip_permission_denied;
  for (auto it = fs::recursive_directory_iterator(*path, options, failed);
       !failed && it != fs::recursive_directory_iterator(); it.increment(failed)) {
    if (!andBelow) it.disable_recursion_pending();
    const std::string entry = it->path().filename().string();
    const auto writer = anyBesideWriter(entry);
    if (!writer || writerRuns(*writer, it->path()) || !it->is_regular_file(failed) || it->is_symlink(failed))
      continue;
    if (::unlink(it->path().c_str()) != 0) continue;
    std::string below = it->path().parent_path().lexically_relative(*path).string();
    below = below == "." ? std::string() : below + "/";
    std::replace(below.begin(), below.end(), '/', '\\');
    copiesOf.push_back(prefix + below + entry.substr(1, entry.rfind(".new") - 1));
  }
  return copiesOf;
}

Result<std::string> hiddenBeside(std::string_view name) {
  auto path = resolved(name);
  if (!path) return path.error();
  // A link or a device is written through where it stands: a new file would take its place.
  struct stat info {};
  if (::lstat(path->c_str(), &info) == 0 && !S_ISREG(info.st_mode))
    return errorOn(name, EEXIST, "is written where it stands");
  return toDosPath(besideName(*path));
}

Status renameOver(std::string_view from, std::string_view to) {
  auto source = resolved(from);
  if (!source) return source.error();
  auto target = resolved(to);
  if (!target) return target.error();
  if (Status free = mayChange(from, *source); !free) return free;
  struct stat info {};
  if (::lstat(target->c_str(), &info) == 0) {
    if (Status free = mayChange(to, *target); !free) return free;
    if (::chmod(source->c_str(), info.st_mode & 07777) != 0) return errorOn(to, errno, "cannot be replaced");
  }
  if (::rename(source->c_str(), target->c_str()) != 0) return errorOn(to, errno, "cannot be replaced");
  folder_names::removed(*source);
  folder_names::added(*target);
  return {};
}

Status setReadOnly(std::string_view name, bool readOnly) {
  auto path = resolved(name);
  if (!path) return path.error();
  struct stat info {};
  if (::stat(path->c_str(), &info) != 0) return errorOn(name, errno, "cannot be found");
  const mode_t mode = readOnly ? info.st_mode & ~mode_t{0222} : info.st_mode | S_IWUSR;
  if (::chmod(path->c_str(), mode & 07777) != 0) return errorOn(name, errno, "cannot change its attributes");
  return {};
}

Status setModified(std::string_view name, std::int64_t seconds) {
  auto path = resolved(name);
  if (!path) return path.error();
  const timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(seconds), 0}};
  if (::utimensat(AT_FDCWD, path->c_str(), times, 0) != 0) return errorOn(name, errno, "cannot set the time");
  return {};
}

Result<Space> driveSpace(std::string_view path) {
  auto linux = resolved(path);
  if (!linux) return linux.error();
  const auto drive = Drives::instance().holding(*linux);
  if (drive && drive->removable && drive->capacity > 0) {
    const std::uint64_t used = usedBelow(drive->root, drive->clusterSize);
    return Space{drive->capacity > used ? drive->capacity - used : 0, drive->capacity, drive->clusterSize};
  }
  fs::path probe = *linux;
  std::error_code error;
  while (!probe.empty() && !fs::exists(probe, error)) probe = probe.parent_path();
  struct statvfs info {};
  if (::statvfs(probe.c_str(), &info) != 0) return errorOn(path, errno, "cannot tell the free space");
  return Space{static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize,
               static_cast<std::uint64_t>(info.f_blocks) * info.f_frsize, info.f_bsize};
}

}  // namespace tolbrix::platform
