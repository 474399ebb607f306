// Services on named files and folders: what a name is, listings by DOS pattern, renaming,
// deleting, copying, replacing a file whole, and the free space of a drive. Every name is a
// DOS path (drive_path.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace tolbrix::platform {

struct Entry {
  std::string name;  // as stored, code page 1252
  bool folder = false;
  bool hidden = false;    // a dot file
  bool readOnly = false;  // the owner's write bit is off
  std::uint64_t size = 0;
  std::int64_t modified = 0;  // seconds since 1970, UTC
};

// What the name is; empty when nothing by that name exists.
std::optional<Entry> describe(std::string_view name);
bool isFolder(std::string_view name);

// The entries matching the last component of a pattern ("C:\TOLBRIX\GB\*.CAT"), sorted by
// name without case. Hidden entries come only when asked for; "." and ".." never do.
struct ListOptions {
  bool files = true;
  bool folders = false;
  bool hidden = false;
};
Result<std::vector<Entry>> listFolder(std::string_view pattern, const ListOptions& options = {});

Status makeFolder(std::string_view name);

// Fails when the new name exists already, and for a read-only, open or locked file.
Status renameFile(std::string_view from, std::string_view to);

// Fails for a missing, read-only, open or locked file. A link is removed, never what it names.
Status removeFile(std::string_view name);

// A lasting copy is on the disk before it takes its name. A scratch copy, which its maker deletes
// again soon, stays in the system's cache as long as the system lets it: it never waits for the disk.
enum class CopyKind { Lasting, Scratch };

// Copies bytes and time; an existing target is replaced in one step, never left half-written.
// Fails when source and target are one file, or the target is read-only, open or locked.
Status copyFile(std::string_view source, std::string_view target, CopyKind kind = CopyKind::Lasting);

// Gives a regular file a second name on the same volume: the same bytes and time, nothing
// copied. Fails across volumes and where the file system has no such names, when the target
// exists, and for a file that could not be removed by name (read-only, open or locked), so that
// removing the new name later never has to change the file or wait for whoever holds it.
Status linkFile(std::string_view source, std::string_view target);

// Writes a file whole: beside itself first, flushed, then renamed over the old one, whose
// permissions it keeps. A reader sees the old file or the new, never a part.
Status replaceWhole(std::string_view name, std::string_view bytes);

// Removes the hidden copies that a program killed while it replaced the file left beside it
// (case aside, the name the copies are made under); a copy of a program still running stays.
void removeAbandonedCopies(std::string_view name);
// The same for every file in a folder, and in the folders below it when asked: what a program
// killed while it wrote a settings file, a catalogue, an export or a page left anywhere there.
// It is called before this program writes a copy of its own, so a copy under this program's
// number is that of an ended namesake, as is one under the number of a program that started
// after the copy was written: in a container each start counts its programs anew. The drive
// paths of the files whose copies went.
std::vector<std::string> removeAbandonedCopiesIn(std::string_view folder, bool andBelow);
// The hidden name beside a file under which a new one is written before it takes the file's name.
// None for a link or a device, which is written through where it stands.
Result<std::string> hiddenBeside(std::string_view name);
// Gives a finished file the name of the one it replaces, with that file's permissions, in one
// step: a reader finds the old file or the new, never a part. Fails for a target that is
// read-only, open or locked; a target that does not exist is simply made.
Status renameOver(std::string_view from, std::string_view to);

Status setReadOnly(std::string_view name, bool readOnly);
Status setModified(std::string_view name, std::int64_t seconds);

struct Space {
  std::uint64_t free = 0;   // bytes the caller may still use
  std::uint64_t total = 0;  // bytes of the volume or of the declared removable drive
  std::uint64_t cluster = 0;
};
// The space of the drive that holds a path; a removable drive of devices.ini counts its capacity
// less its files, each rounded up to whole clusters.
Result<Space> driveSpace(std::string_view path);

}  // namespace tolbrix::platform
