#include "installer/tqit/files.h"

#include <ctime>

#include "installer/tqit/dos_paths.h"
#include "platform/files/drive_path.h"
#include "platform/files/folder.h"

namespace tolbrix::tqit {

bool RealFileOperations::makeFolder(const std::string& folder) {
  return platform::makeFolder(folder).ok();
}

bool RealFileOperations::removeFolder(const std::string& folder) {
  const auto linux = platform::toLinuxPath(folder);
  std::error_code error;
  return linux && std::filesystem::remove(*linux, error) && !error;
}

bool RealFileOperations::append(FileSource& source, const std::string& destination) {
  return source.appendTo(destination);
}

bool RealFileOperations::copy(FileSource& source, const std::string& destination) {
  return source.copyTo(destination);
}

bool RealFileOperations::remove(const std::string& file) {
  return platform::removeFile(file).ok();
}

bool RealFileOperations::rename(const std::string& from, const std::string& to) {
  return platform::renameFile(from, to).ok();
}

bool RealFileOperations::clearReadOnly(const std::string& file) {
  return platform::setReadOnly(file, false).ok();
}

bool RealFileOperations::setTime(const std::string& file, std::uint32_t dosTime) {
  return platform::setModified(file, unixOf(dosTime)).ok();
}

bool RealFileOperations::rewrite(const std::string& file, const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return platform::replaceWhole(file, text).ok();
}

std::optional<std::vector<std::string>> readLines(const std::string& file) {
  auto opened = platform::File::open(file, {});
  if (!opened) return std::nullopt;
  std::string text;
  std::string block(4096, '\0');
  for (;;) {
    auto got = opened->read(std::as_writable_bytes(std::span<char>(block.data(), block.size())));
    if (!got) return std::nullopt;
    text.append(block.data(), *got);
    if (*got < block.size()) break;
  }
  (void)opened->close();
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    auto end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    at = end + 1;
  }
  return lines;
}

// Trace: each change becomes the command line that would make it, and succeeds.
class Files::Trace : public FileOperations {
 public:
  explicit Trace(Files& files) : files_(files) {}
  bool makeFolder(const std::string& folder) override { return say("mkdir " + show(folder)); }
  bool removeFolder(const std::string& folder) override { return say("rmdir " + show(folder)); }
  bool append(FileSource& source, const std::string& to) override {
    return say("copy " + show(source.fullName()) + " >> " + show(to));
  }
  bool copy(FileSource& source, const std::string& to) override {
    return say("copy " + show(source.fullName()) + " " + show(to));
  }
  bool remove(const std::string& file) override { return say("del " + show(file)); }
  bool rename(const std::string& from, const std::string& to) override {
    return say("rename " + show(from) + " " + show(to));
  }
  bool clearReadOnly(const std::string& file) override { return say("attrib " + show(file) + " -R"); }
  bool setTime(const std::string& file, std::uint32_t dosTime) override {
    return say("touch " + show(file) + " " + std::to_string(dosTime));
  }
  bool rewrite(const std::string&, const std::vector<std::string>&) override { return true; }

 private:
  std::string show(const std::string& path) const { return files_.relativeToCurrent(path); }
  bool say(const std::string& command) {
    files_.traceLine(command);
    return true;
  }
  Files& files_;
};

Files::Files(Log& log, Sources& sources, FileOperations& real, std::string current)
    : log_(log),
      sources_(sources),
      real_(real),
      current_(std::move(current)),
      traceOperations_(std::make_unique<Trace>(*this)) {}

Files::~Files() = default;

FileOperations& Files::ops() {
  return trace_ ? *traceOperations_ : real_;
}

std::string Files::absolute(std::string_view name) const {
  return absolutePath(name, current_);
}

std::string Files::relativeToCurrent(const std::string& path) const {
  return relativeTo(path, current_);
}

bool Files::folderMissing(const std::string& path) {
  const std::string folder = folderOf(absolute(path));
  const bool missing = !platform::isFolder(folder);
  if (debug_) log_.line("DChecking directory " + folder + (missing ? " : does not exist" : " : exists"));
  return missing;
}

bool Files::folderUsable(const std::string& path) {
  const std::string folder = folderOf(absolute(path));
  if (platform::isFolder(folder)) return true;
  log_.report({Problem::FolderNotWritable, {folder}});
  return false;
}

bool Files::exists(const std::string& name) {
  if (name.find('>') != std::string::npos) return sources_.find(name) != nullptr;
  return platform::describe(absolute(name)).has_value();
}

bool Files::readOnly(const std::string& name) {
  const auto entry = platform::describe(absolute(name));
  return entry && entry->readOnly;
}

FileStatus Files::status(const std::string& name) {
  FileStatus status = FileStatus::Missing;
  if (FileSource* source = sources_.find(name); source != nullptr && dynamic_cast<ArchiveFile*>(source)) {
    status = source->size().value_or(0) > 0 ? FileStatus::Present : FileStatus::Empty;
  } else if (name.find('>') != std::string::npos) {
  } else if (const auto entry = platform::describe(absolute(name)); entry && !entry->folder) {
    status = entry->size > 0 ? FileStatus::Present : FileStatus::Empty;
  }
  if (debug_) {
    constexpr const char* kTexts[] = {"exists", "is empty", "does not exist"};
    log_.line("DChecking file " + name + " : " + kTexts[static_cast<int>(status)]);
  }
  return status;
}

Comparison Files::compare(const std::string& a, const std::string& b) {
  std::string why;
  auto sumsOf = [&](const std::string& name) -> std::optional<Sums> {
    FileSource* source = sources_.resolve(name, current_);
    if (source == nullptr || !source->size()) {
      if (why.empty()) why = "File " + name + " not found";
      return std::nullopt;
    }
    auto sums = source->sums();
    if (!sums && why.empty()) why = "CRC calculation of file " + name + " failed";
    return sums;
  };
  const auto first = sumsOf(a);
  const auto second = sumsOf(b);
  const Comparison result = !first || !second
                                ? Comparison::Unknown
                                : (*first == *second ? Comparison::Equal : Comparison::Different);
  if (debug_) {
    constexpr const char* kTexts[] = {"equal", "different", "?"};
    log_.line("DComparing files " + a + " and " + b + " : " + kTexts[static_cast<int>(result)] + why);
  }
  return result;
}

std::uint32_t Files::time(const std::string& name) {
  FileSource* source = sources_.resolve(name, current_);
  return source == nullptr ? 0 : source->time();
}

bool Files::makeFolder(const std::string& folder) {
  if (platform::isFolder(folder)) return true;
  if (!trace_) log_.line("PCreate directory " + folder);
  if (ops().makeFolder(folder)) return true;
  log_.report({Problem::FolderNotCreated, {folder}});
  return false;
}

bool Files::removeFolder(const std::string& folder) {
  if (!platform::isFolder(folder)) return true;
  if (!trace_) log_.line("PDelete directory " + folder);
  if (ops().removeFolder(folder)) return true;
  log_.report({Problem::FolderNotDeleted, {folder}});
  return false;
}

bool Files::changeFolder(const std::string& folder) {
  const std::string target = absolute(folder.empty() || endsWith(folder, "\\") ? folder : folder + "\\");
  if (target == current_) return true;
  if (!platform::isFolder(target)) return false;
  if (trace_) {
    traceLine("cd " + relativeToCurrent(target));
  } else {
    log_.line("PChange directory to " + target);
  }
  current_ = target;
  return true;
}

bool Files::clearReadOnly(const std::string& file) {
  if (!readOnly(file)) return true;
  if (ops().clearReadOnly(file)) return true;
  log_.report({Problem::ReadOnlyKept, {file}});
  return false;
}

bool Files::append(const std::string& source, const std::string& destination) {
  FileSource* from = sources_.resolve(source, current_);
  if (!trace_) log_.line("PAppend file " + source + " to " + destination);
  if (from != nullptr && clearReadOnly(destination) && ops().append(*from, destination)) return true;
  log_.report({Problem::AppendFailed, {source, destination}});
  return false;
}

bool Files::copy(const std::string& source, const std::string& destination) {
  FileSource* from = sources_.resolve(source, current_);
  if (!trace_) log_.line("PCopy file " + source + " to " + destination);
  if (from != nullptr && clearReadOnly(destination) && ops().copy(*from, destination)) return true;
  log_.report({Problem::CopyFailed, {source, destination}});
  return false;
}

// Only a file that is not there counts as gone: one that cannot be removed is a failure.
bool Files::remove(const std::string& file) {
  if (!platform::describe(file)) return true;
  if (!trace_) log_.line("PDelete file " + file);
  if (clearReadOnly(file) && ops().remove(file)) return true;
  log_.report({Problem::DeleteFailed, {file}});
  return false;
}

bool Files::removeForReal(const std::string& file) {
  const bool wasTrace = trace_;
  trace_ = false;
  const bool removed = remove(file);
  trace_ = wasTrace;
  return removed;
}

bool Files::rename(const std::string& from, const std::string& to) {
  if (!trace_) log_.line("PRename file " + from + " to " + to);
  if (platform::describe(from) && !platform::describe(to) && clearReadOnly(from) && ops().rename(from, to))
    return true;
  log_.report({Problem::RenameFailed, {from, to}});
  return false;
}

bool Files::setTime(const std::string& file, std::uint32_t dosTime) {
  const bool done = ops().setTime(file, dosTime);
  if (!trace_) {
    const std::time_t seconds = static_cast<std::time_t>(unixOf(dosTime));
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[20];
    std::strftime(text, sizeof text, "%Y%m%d %H%M%S", &local);
    log_.line("PSet date/time of " + file + " to " + text + (done ? "" : " failed"));
  }
  return done;
}

bool Files::rewrite(const std::string& file, const std::vector<std::string>& lines) {
  return ops().rewrite(file, lines);
}

}  // namespace tolbrix::tqit
