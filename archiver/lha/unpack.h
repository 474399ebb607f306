// Unpacks the entries of an archive into one folder, flat: every entry lands in that folder
// under its plain name, so no name in an archive can reach a file elsewhere. A file is
// written beside itself and takes its name only once its checksum has proved it whole.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "archiver/lha/reader.h"

namespace tolbrix::archiver {

struct UnpackReport {
  std::vector<std::string> unpacked;  // names, in archive order
  std::vector<std::string> failures;  // one message per entry that could not be written or was damaged
  bool damaged = false;               // at least one entry failed its checksum or decoding
};

// Entries whose name matches one of the masks (DOS masks, "*.*" for all; case-blind).
UnpackReport unpackInto(LhaReader& reader, const std::filesystem::path& folder,
                        const std::vector<std::string>& masks = {"*.*"});

// A DOS mask as the backup writes them: "*" and "?", and "*.*" also matching a name without a dot.
bool matchesMask(std::string_view name, std::string_view mask);

}  // namespace tolbrix::archiver
