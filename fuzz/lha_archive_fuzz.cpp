// An archive file as it comes from a disk or a download, read by the rules of the installer and
// of the archiver: every header listed, every entry decoded into memory. The sink must hear Start
// once, then data, then one end, and never more data than the entry says it holds. Unpacked into
// a folder, the archive leaves only whole files, and only in that folder itself.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "archiver/lha/reader.h"
#include "archiver/lha/unpack.h"
#include "support/temp_folder.h"

namespace {

using namespace tolbrix::archiver;

// Larger entries are listed but not decoded, so that one input stays quick.
constexpr std::int64_t kLargestDecoded = 1 << 22;

const std::filesystem::path& workFolder() {
  static const tolbrix::testing::TempFolder folder;
  return folder.path();
}

const std::filesystem::path& archiveFile() {
  static const std::filesystem::path file = workFolder() / "archive.lzh";
  return file;
}

// Unpacks whatever is whole, then checks and empties the folder again.
void unpackAll() {
  LhaReader reader;
  if (reader.Open(archiveFile()) != OpenResult::Opened) return;
  const auto folder = workFolder() / "unpacked";
  std::filesystem::create_directories(folder);
  const UnpackReport report = unpackInto(reader, folder);
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.path().parent_path() != folder || !entry.is_regular_file()) std::abort();
    if (entry.path().extension() == ".part") std::abort();  // a file left half written
    ++files;
  }
  if (files > report.unpacked.size()) std::abort();
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    std::filesystem::remove_all(entry.path());
}

void extractCurrent(LhaReader& reader) {
  const std::int64_t size = reader.UnpackedSize();
  const bool stored = reader.Current().method == Method::Stored;
  if (size > kLargestDecoded || (stored && reader.Current().compressedSize > kLargestDecoded)) return;
  int starts = 0, ends = 0;
  std::int64_t produced = 0;
  const ExtractResult result = reader.Extract([&](ExtractEvent event, std::string_view data) {
    if (ends > 0) std::abort();  // nothing after the end
    switch (event) {
      case ExtractEvent::Start:
        if (++starts > 1) std::abort();
        break;
      case ExtractEvent::Data:
        if (starts != 1) std::abort();
        produced += static_cast<std::int64_t>(data.size());
        break;
      case ExtractEvent::Failed:
      case ExtractEvent::Finished:
        ++ends;
        break;
    }
  });
  if (result == ExtractResult::Done && (ends != 1 || (!stored && produced != size))) std::abort();
  if (!stored && produced > size) std::abort();
}

void readAll(ReaderRules rules) {
  LhaReader reader(rules);
  if (reader.Open(archiveFile()) != OpenResult::Opened) {
    (void)reader.TakeError();
    return;
  }
  for (reader.First(); !reader.AtEnd(); reader.Next()) {
    if (reader.HasEntry()) extractCurrent(reader);
    if (reader.HasError()) (void)reader.TakeError();
  }
  for (std::size_t i = 0; i < reader.EntryCount(); ++i) reader.ReadHeader(i);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream out(archiveFile(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  readAll(ReaderRules::installer());
  readAll(ReaderRules::archiver());
  unpackAll();
  return 0;
}
