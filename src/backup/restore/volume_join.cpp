#include "backup/restore/volume_join.h"

#include <array>
#include <cstddef>
#include <span>

#include "base/io/file_services.h"
#include "base/io/whole_file.h"
#include "base/text/letter_case.h"
#include "base/text/numbers.h"
#include "platform/files/file.h"
#include "platform/files/folder.h"

namespace tolbrix::backup {
namespace {

constexpr int kLastVolume = 35;
constexpr std::size_t kCopyBlock = 1 << 20;

std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

std::int64_t modifiedTime(std::string_view file) {
  const auto entry = platform::describe(file);
  return entry ? entry->modified : -1;
}

// Appends one piece at the work archive's position and checks that it grew by the piece's
// whole length, measured from where the piece began.
int appendPiece(platform::File& archive, std::string_view piece, std::int64_t total,
                VolumeDialogue& dialogue) {
  auto source = platform::File::open(piece, {});
  if (!source) return kPieceNotOpened;
  const auto length = source->size();
  if (!length) return kPieceNotOpened;
  const std::uint64_t start = archive.position();
  std::string block(kCopyBlock, '\0');
  for (;;) {
    auto got = source->read(std::as_writable_bytes(std::span(block)));
    if (!got) return kPieceNotWhole;
    if (*got == 0) break;
    if (!archive.write(std::string_view(block.data(), *got)).ok()) return kPieceNotWhole;
    dialogue.progress(static_cast<std::int64_t>(archive.position()), total);
  }
  if (!archive.flush().ok()) return kPieceNotWhole;
  return archive.position() - start == *length ? kVolumeRead : kPieceNotWhole;
}

}  // namespace

std::string pieceName(const VolumeSet& set, int volume) {
  if (volume < 1 || volume > kLastVolume) return {};
  const char letter = volume <= 9 ? static_cast<char>('0' + volume) : static_cast<char>(volume + 55);
  return set.folder + set.name + set.extension + letter;
}

std::int64_t VolumeInfoLezen(std::string_view file, std::string_view section, std::string_view key) {
  const auto text = base::readWholeFile(file);
  if (!text) return 0;
  const std::string wantedSection = base::UPCASE(trimmed(section));
  const std::string wantedKey = base::UPCASE(trimmed(key));
  std::int64_t total = 0;
  std::string current;
  std::string_view rest = *text;
  while (!rest.empty()) {
    const auto end = rest.find('\n');
    std::string line = trimmed(rest.substr(0, end));
    if (!line.empty() && line.back() == '\r') line = trimmed(line.substr(0, line.size() - 1));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      current = base::UPCASE(line.substr(1, line.size() - 2));
      continue;
    }
    const auto equals = line.find('=');
    if (current == wantedSection && base::UPCASE(line.substr(0, equals)) == wantedKey &&
        equals != std::string::npos)
      total = base::LVAL(line.substr(equals + 1));
  }
  return total;
}

bool VolumesSamenvoegen(const VolumeSet& set, std::string_view workArchive, std::string_view targetFolder,
                        const VolumeKeys& keys, VolumeDialogue& dialogue) {
  auto opened =
      platform::File::open(workArchive, {platform::Access::Write, platform::Existing::Truncate, false, true});
  if (!opened) return dialogue.retry(kPieceNotOpened, workArchive), false;
  platform::File archive = std::move(*opened);
  const std::string information = set.folder + set.name + set.extension;
  std::int64_t total = 0;
  std::int64_t stamp = -1;
  for (int volume = 1;;) {
    const std::string piece = pieceName(set, volume);
    if (piece.empty()) return (void)archive.close(), false;
    if (volume > 1 && !dialogue.insertVolume(volume, set.folder)) return (void)archive.close(), false;
    int state = kVolumeRead;
    std::string concerned = std::string(targetFolder);
    if (!base::StationBestaat(targetFolder)) state = kDriveNotReady;
    if (state == kVolumeRead && volume == 1) {
      concerned = information;
      if (base::BestandBestaat(information)) {
        total = VolumeInfoLezen(information, keys.section, keys.total);
        stamp = modifiedTime(information);
      } else {
        state = kInformationMissing;
      }
    }
    if (state == kVolumeRead) {
      concerned = piece;
      if (!base::BestandBestaat(piece))
        state = kPieceMissing;
      else if (modifiedTime(piece) != stamp)
        state = kForeignPiece;
    }
    if (state == kVolumeRead) {
      const std::uint64_t start = archive.position();
      state = appendPiece(archive, piece, total, dialogue);
      if (state != kVolumeRead) {
        (void)archive.seek(start);
        (void)archive.truncate(start);
      }
    }
    if (state != kVolumeRead) {
      if (!dialogue.retry(state, concerned)) return (void)archive.close(), false;
      continue;
    }
    ++volume;
    if (static_cast<std::int64_t>(archive.position()) == total) return archive.close().ok();
  }
}

}  // namespace tolbrix::backup
