// One entry of an LHA archive as its header describes it, and the rules by which a header is
// judged. The installer reads its packages by strict rules; the archiver reads by the format's
// own, which allow long names in any case and any system id.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "archiver/lha/method.h"

namespace tolbrix::archiver {

struct ReaderRules {
  bool shortNamesOnly = false;       // names upper-cased and held to 8.3
  bool headerLimits = false;         // header sizes up to 106 (levels 0, 1) and 186 (level 2), names up to 79
  bool msDosOnly = false;            // levels 1 and 2 must carry the system id "M"
  bool knownExtensionsOnly = false;  // only the extension types the installer knows
  std::size_t maxEntries = 0;        // 0: no limit

  static ReaderRules installer();
  static ReaderRules archiver();
};

inline constexpr std::uint8_t kAttributeVolume = 0x08;
inline constexpr std::uint8_t kAttributeDirectory = 0x10;
inline constexpr std::uint8_t kAttributeArchive = 0x20;

struct Entry {
  std::int64_t position = 0;    // of its header in the archive
  std::int64_t dataOffset = 0;  // from the header to the data
  int level = 0;
  std::vector<std::uint8_t> extensionTypes;
  std::string name;       // a plain file name, without folders
  std::string directory;  // as stored; kept, never used for unpacking
  std::int64_t unpackedSize = 0;
  std::int64_t compressedSize = 0;  // data only
  std::optional<Method> method;     // none for a folder entry
  std::uint32_t dosTime = 0;        // MS-DOS date and time
  std::optional<std::time_t> unixTime;
  std::uint16_t attribute = 0;
  std::uint16_t crc = 0;  // CRC-16/ARC of the unpacked data
  char systemId = 'M';

  bool isFolderOrLabel() const {
    return (attribute & (kAttributeDirectory | kAttributeVolume)) != 0 || !method;
  }
  // The modification time, from the Unix time when the header has one.
  std::time_t modified() const;
};

// MS-DOS date and time (local time) and Unix seconds, both ways.
std::uint32_t dosTimeFromUnix(std::time_t seconds);
std::time_t unixFromDosTime(std::uint32_t dosTime);

}  // namespace tolbrix::archiver
