#include "engine/tables/file_survey.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <span>

#include "base/io/file_services.h"
#include "base/text/bytes.h"
#include "engine/fields/field_access.h"
#include "engine/memo/memo_file.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "platform/files/file.h"

namespace tolbrix::engine {
namespace {

constexpr std::uint64_t kLongPair = 8, kShortPair = 4;

std::string rightTrimmed(std::string_view text) {
  const auto end = text.find_last_not_of(std::string_view(" \0", 2));
  return std::string(end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1));
}

// The length of a file, or nothing when there is none of that name.
std::optional<std::uint64_t> lengthOf(const std::string& name) {
  if (!base::BestandBestaat(name)) return std::nullopt;
  auto file = platform::File::open(name, {});
  if (!file) return std::nullopt;
  auto size = file->size();
  return size ? std::optional<std::uint64_t>(*size) : std::nullopt;
}

bool hasMemoFields(int table) {
  return std::ranges::any_of(fieldsOf(table), [](const MenuItemType& field) {
    return field.VELDTYPE == kMemoLines || field.VELDTYPE == kMemoLine;
  });
}

DataFileSurvey surveyTable(std::string_view baseName, int table) {
  const TabelType& tabel = TABEL[static_cast<std::size_t>(table)];
  DataFileSurvey survey;
  survey.table = table;
  survey.file = std::string(baseName) + rightTrimmed(tabel.FILEEXT);
  survey.recordLength = tabel.RECORDLENGTE > 0 ? static_cast<std::uint64_t>(tabel.RECORDLENGTE) : 0;
  const std::optional<std::uint64_t> size = lengthOf(survey.file);
  survey.missing = !size;
  if (size && survey.recordLength > 0) {
    survey.wholeRecords = static_cast<std::int64_t>(*size / survey.recordLength);
    survey.partBytes = *size % survey.recordLength;
  }
  const std::optional<std::uint64_t> index = lengthOf(std::string(baseName) + rightTrimmed(tabel.INDEXEXT));
  survey.pairsListed = indexPairsHeld(index.value_or(0), BESTAND.LONGPOINTERS);
  return survey;
}

// Copies the bytes from `from` to the end of `source` into a new file beside it, then cuts the
// source back to `from` bytes.
platform::Status keepTailAside(const std::string& source, std::uint64_t from, const std::string& aside) {
  auto input = platform::File::open(source, {.access = platform::Access::ReadWrite});
  if (!input) return input.error();
  const auto size = input->size();
  if (!size) return size.error();
  std::string tail(static_cast<std::size_t>(*size - std::min(from, *size)), '\0');
  if (auto moved = input->seek(from); !moved) return moved;
  auto read = input->read(std::as_writable_bytes(std::span(tail)));
  if (!read) return read.error();
  {
    auto output = platform::File::open(
        aside, {.access = platform::Access::Write, .existing = platform::Existing::Truncate});
    if (!output) return output.error();
    if (auto written = output->write(std::string_view(tail).substr(0, *read)); !written) return written;
    if (auto flushed = output->flush(); !flushed) return flushed;
    if (auto closed = output->close(); !closed) return closed;
  }
  if (auto cut = input->truncate(from); !cut) return cut;
  if (auto flushed = input->flush(); !flushed) return flushed;
  return input->close();
}

// The link of the last whole block of a memo file of that many blocks; nothing when it has none.
std::optional<std::int32_t> lastLinkOf(const std::string& memoFile, std::int64_t blocks) {
  if (blocks < 1) return std::nullopt;
  auto file = platform::File::open(memoFile, {});
  if (!file) return std::nullopt;
  if (!file->seek(static_cast<std::uint64_t>(blocks - 1) * static_cast<std::uint64_t>(kMemoBlockSize)))
    return std::nullopt;
  std::string link(4, '\0');
  const auto read = file->read(std::as_writable_bytes(std::span(link)));
  if (!read || *read != link.size()) return std::nullopt;
  return base::CVL4(link);
}

std::vector<int> memoFields(int table) {
  std::vector<int> fields;
  const std::vector<MenuItemType>& all = fieldsOf(table);
  for (std::size_t f = 1; f < all.size(); ++f)
    if (all[f].VELDTYPE == kMemoLines || all[f].VELDTYPE == kMemoLine) fields.push_back(static_cast<int>(f));
  return fields;
}

// Grows the memo file, cut back to its whole blocks, by empty blocks up to block `reach`. A
// reach beyond what any memo file holds comes of a damaged record, not of a note, and is not
// followed so far.
platform::Status endNotesCut(const MemoFileSurvey& memo, std::int64_t reach) {
  constexpr std::int64_t kMostBlocksAdded = std::int64_t{1} << 21, kBlocksAtOnce = 4096;
  const std::int64_t last = std::min(reach, memo.wholeBlocks + kMostBlocksAdded);
  if (memo.missing || last <= memo.wholeBlocks) return {};
  auto file = platform::File::open(memo.file, {.access = platform::Access::ReadWrite});
  if (!file) return file.error();
  const auto end = static_cast<std::uint64_t>(memo.wholeBlocks) * static_cast<std::uint64_t>(kMemoBlockSize);
  if (auto moved = file->seek(end); !moved) return moved;
  std::string blocks;
  for (std::int64_t block = memo.wholeBlocks + 1; block <= last; ++block) {
    blocks += emptyMemoBlock();
    if (block % kBlocksAtOnce != 0 && block != last) continue;
    if (auto written = file->write(blocks); !written) return written;
    blocks.clear();
  }
  if (auto flushed = file->flush(); !flushed) return flushed;
  return file->close();
}

}  // namespace

NotesFollowed followNotes(int table) {
  NotesFollowed followed;
  const std::vector<int> fields = memoFields(table);
  if (fields.empty() || table < 1 || table > kTableCount) return followed;
  const RecordGuard keepBuffer(table);
  const std::int32_t total = TABEL[static_cast<std::size_t>(table)].AANTALRECORDS;
  for (std::int32_t record = 1; record <= total; ++record) {
    RecordLeesVlag(table, record, kSkipPrivacyLevel);
    if (RecordGewist(table)) continue;
    bool broken = false;
    for (const int field : fields) {
      const std::string start = VeldInhoudGet(table, field, kUnmasked).text;
      std::int32_t block = 0;
      (void)std::from_chars(start.data(), start.data() + start.size(), block);
      broken = memoBrokenOff(BESTAND.MEMOFILENUMMER, block) || broken;
      followed.furthestBlock = std::max(followed.furthestBlock, memoReach(BESTAND.MEMOFILENUMMER, block));
    }
    if (broken) followed.cut.push_back(record);
  }
  return followed;
}

std::int64_t indexPairsHeld(std::uint64_t length, bool longPointers) {
  if (longPointers) return static_cast<std::int64_t>(length / kLongPair);
  const std::uint64_t whole = length / kShortPair, rest = length % kShortPair;
  const bool up = rest > kShortPair / 2 || (rest == kShortPair / 2 && whole % 2 == 1);
  return static_cast<std::int64_t>(whole + (up ? 1 : 0));
}

bool FileSurvey::recordsLost() const {
  return std::ranges::any_of(tables, &DataFileSurvey::recordsLost);
}

bool FileSurvey::dataCutShort() const {
  return std::ranges::any_of(tables, &DataFileSurvey::cutShort);
}

bool FileSurvey::dataFileMissing() const {
  const auto missing = [](const DataFileSurvey& table) { return table.missing; };
  return std::ranges::any_of(tables, missing) && !std::ranges::all_of(tables, missing);
}

bool FileSurvey::notesLost() const {
  return memo.missing && std::ranges::any_of(tables, [](const DataFileSurvey& table) {
           return std::max(table.wholeRecords, table.pairsListed) > 0 && hasMemoFields(table.table);
         });
}

bool FileSurvey::memoEmpty() const {
  return !memo.missing && memo.wholeBlocks == 0 && memo.partBytes == 0 &&
         std::ranges::any_of(tables, [](const DataFileSurvey& table) {
           return table.wholeRecords > 0 && hasMemoFields(table.table);
         });
}

FileSurvey surveyFiles(std::string_view baseName) {
  FileSurvey survey;
  for (int t = 1; t <= std::clamp(BESTAND.AANTALTABELLEN, 0, kTableCount); ++t)
    survey.tables.push_back(surveyTable(baseName, t));
  survey.memo.file = std::string(baseName) + rightTrimmed(BESTAND.MEMOFILEEXT);
  const std::optional<std::uint64_t> memo = lengthOf(survey.memo.file);
  survey.memo.missing = !memo;
  const auto block = static_cast<std::uint64_t>(kMemoBlockSize);
  survey.memo.wholeBlocks = static_cast<std::int64_t>(memo.value_or(0) / block);
  survey.memo.partBytes = memo.value_or(0) % block;
  const std::optional<std::int32_t> link = lastLinkOf(survey.memo.file, survey.memo.wholeBlocks);
  survey.memo.chainRunsOn = link && *link > survey.memo.wholeBlocks;
  return survey;
}

PartsAside setPartRecordsAside(const FileSurvey& survey, std::int64_t notesReach) {
  struct Cut {
    std::string file;
    std::uint64_t keep;
  };
  std::vector<Cut> cuts;
  for (const DataFileSurvey& table : survey.tables)
    if (table.cutShort())
      cuts.push_back({table.file, static_cast<std::uint64_t>(table.wholeRecords) * table.recordLength});
  if (survey.memo.partBytes > 0)
    cuts.push_back({survey.memo.file, static_cast<std::uint64_t>(survey.memo.wholeBlocks) *
                                          static_cast<std::uint64_t>(kMemoBlockSize)});
  PartsAside result;
  for (const Cut& cut : cuts) {
    const std::string aside =
        unusedNameBeside(cut.file, [](const std::string& name) { return base::BestandBestaat(name); });
    result.status = aside.empty() ? platform::Status(platform::Error{0, "no free name beside " + cut.file})
                                  : keepTailAside(cut.file, cut.keep, aside);
    if (!result.status) {
      result.failedFile = cut.file;
      return result;
    }
    result.keptIn.push_back(aside);
  }
  result.status = endNotesCut(survey.memo, notesReach);
  if (!result.status) {
    result.failedFile = survey.memo.file;
    result.notesNotEnded = true;
  }
  return result;
}

std::string unusedNameBeside(std::string_view path, const std::function<bool(const std::string&)>& exists) {
  const auto dot = path.rfind('.');
  const auto slash = path.rfind('\\');
  const std::string stem(dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)
                             ? path.substr(0, dot)
                             : path);
  const char letter = dot != std::string_view::npos && dot + 1 < path.size() ? path[dot + 1] : 'D';
  for (int n = 0; n < 100; ++n) {
    char extension[5];
    std::snprintf(extension, sizeof extension, ".%c%02d", letter, n);
    const std::string name = stem + extension;
    if (!exists(name)) return name;
  }
  return {};
}

}  // namespace tolbrix::engine
