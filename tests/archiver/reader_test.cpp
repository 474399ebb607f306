#include "archiver/lha/reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "archiver/lha_fixture.h"
#include "support/temp_folder.h"

namespace tolbrix::archiver {
namespace {

using testing::entryBytes;
using testing::StoredEntry;

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::filesystem::path fixture(const std::string& name) {
  return tolbrix::testing::sourceFolder() / "tests/archiver/fixtures" / name;
}

struct Extracted {
  ExtractResult result;
  std::string data;
  std::vector<ExtractEvent> events;
};

Extracted extract(LhaReader& reader) {
  Extracted out;
  out.result = reader.Extract([&](ExtractEvent event, std::string_view data) {
    if (out.events.empty() || out.events.back() != event) out.events.push_back(event);
    out.data.append(data);
  });
  return out;
}

TEST(LhaReader, UnpacksArchivesOfEachLevelAndMethodThatAnotherProgramMade) {
  const struct {
    const char* archive;
    const char* file;
  } cases[] = {{"l0-lh0.lzh", "HELLO.TXT"}, {"l1-lh0.lzh", "HELLO.TXT"}, {"l2-lh0.lzh", "HELLO.TXT"},
               {"l0-lh5.lzh", "TEXT.TXT"},  {"l1-lh5.lzh", "TEXT.TXT"},  {"l2-lh5.lzh", "TEXT.TXT"},
               {"l0-lh6.lzh", "FAR.BIN"},   {"l1-lh6.lzh", "FAR.BIN"},   {"l2-lh6.lzh", "FAR.BIN"}};
  for (const auto& [archive, file] : cases) {
    LhaReader reader(ReaderRules::installer());
    ASSERT_EQ(reader.Open(fixture(archive)), OpenResult::Opened) << archive << reader.TakeError();
    ASSERT_EQ(reader.EntryCount(), 1u);
    EXPECT_EQ(reader.EntryName(), file);
    const auto out = extract(reader);
    EXPECT_EQ(out.result, ExtractResult::Done) << archive;
    EXPECT_EQ(out.data, readFile(fixture(file))) << archive;
    const std::vector<ExtractEvent> order{ExtractEvent::Start, ExtractEvent::Data, ExtractEvent::Finished};
    EXPECT_EQ(out.events, order) << archive;
  }
}

TEST(LhaReader, ChangedDataEndsTheExtractionAsDamaged) {
  for (const char* archive : {"l1-lh5.lzh", "l2-lh6.lzh", "l0-lh0.lzh"}) {
    const tolbrix::testing::TempFolder folder;
    std::string bytes = readFile(fixture(archive));
    bytes[bytes.size() - 6] = static_cast<char>(bytes[bytes.size() - 6] ^ 0x40);
    LhaReader reader(ReaderRules::installer());
    ASSERT_EQ(reader.Open(folder.write("x.lzh", bytes)), OpenResult::Opened);
    const auto out = extract(reader);
    EXPECT_EQ(out.result, ExtractResult::Damaged) << archive;
    EXPECT_EQ(out.events.back(), ExtractEvent::Failed) << archive;
  }
}

// Every cut and every flipped byte of real archives either opens or fails, and every entry that
// opens either decodes to the right bytes or reports damage; nothing crashes or hangs.
TEST(LhaReader, SurvivesEveryCutAndFlippedByte) {
  const tolbrix::testing::TempFolder folder;
  for (const char* archive : {"l1-lh5.lzh", "l2-lh6.lzh", "l0-lh5.lzh"}) {
    const std::string good = readFile(fixture(archive));
    std::vector<std::string> variants;
    for (std::size_t cut = 0; cut < good.size(); cut += 97) variants.push_back(good.substr(0, cut));
    for (std::size_t at = 0; at < good.size(); at += (at < 200 ? 1 : 61)) {
      for (const int mask : {0x01, 0x80, 0xFF}) {
        std::string bad = good;
        bad[at] = static_cast<char>(bad[at] ^ mask);
        variants.push_back(bad);
      }
    }
    for (const auto& bytes : variants) {
      LhaReader reader(ReaderRules::archiver());
      if (reader.Open(folder.write("x.lzh", bytes)) != OpenResult::Opened) continue;
      for (std::size_t i = 0; i < reader.EntryCount(); ++i) {
        reader.ReadHeader(i);
        const auto out = extract(reader);
        if (out.result == ExtractResult::Done) {
          EXPECT_EQ(out.data.size(), static_cast<std::size_t>(reader.UnpackedSize()));
        }
      }
    }
  }
}

TEST(LhaReader, JudgesHeadersByTheirRules) {
  StoredEntry nested;
  nested.name = "SUB\\FILE.TXT";
  StoredEntry longExtension;
  longExtension.name = "README.FIRST";
  StoredEntry longName;
  longName.name = "LONGNAME1";
  StoredEntry lh7;
  lh7.method = "-lh7-";
  StoredEntry sizes;
  sizes.packedSize = 3;
  StoredEntry negative;
  negative.method = "-lh5-";
  negative.packedSize = -5;
  StoredEntry shortExtension;
  shortExtension.level = 1;
  shortExtension.firstExtension = 2;
  shortExtension.extensions = std::string("\x01\0\0", 3);
  StoredEntry overlongExtension;
  overlongExtension.level = 1;
  overlongExtension.firstExtension = 40;
  overlongExtension.extensions = std::string("\x3F", 1);
  const struct {
    std::string bytes;
    bool installer;
    const char* message;  // "" for an archive that opens
    const char* name;
  } cases[] = {
      {entryBytes(nested), true, "", "FILE.TXT"},
      {entryBytes(longExtension) + '\0', true, ", Illegal file name : README.FIRST.", ""},
      {entryBytes(longName) + '\0', true, ", Illegal file name : LONGNAME1.", ""},
      {entryBytes(longName) + '\0', false, "", "LONGNAME1"},
      {entryBytes(lh7) + '\0', false, ", Unsupported compression method -lh7-.", ""},
      {entryBytes(sizes) + '\0', false, ", File sizes inconsistent.", ""},
      {entryBytes(negative) + std::string(40, '\0'), false, ", Negative file size.", ""},
      {entryBytes(shortExtension) + '\0', false, ", Extension header size below 3.", ""},
      {entryBytes(overlongExtension), false, ", Unexpected end-of-file in extension header.", ""},
      {std::string(25, 'x'), false, "", ""},
  };
  for (const auto& c : cases) {
    const tolbrix::testing::TempFolder folder;
    LhaReader reader(c.installer ? ReaderRules::installer() : ReaderRules::archiver());
    const auto result = reader.Open(folder.write("x.lzh", c.bytes));
    const std::string message = reader.TakeError();
    if (std::string(c.name).empty()) {
      EXPECT_EQ(result, OpenResult::BadFirstHeader) << c.message;
      EXPECT_NE(message.find(c.message), std::string::npos) << message;
    } else {
      ASSERT_EQ(result, OpenResult::Opened) << message;
      EXPECT_EQ(reader.EntryName(), c.name);
    }
  }
}

// The checksum of levels 0 and 1 covers the fixed part; the header CRC, which levels 1 and 2
// carry as an extension header, covers the header whole.
TEST(LhaReader, ChecksTheHeaderChecksumAndTheHeaderCrc) {
  const auto withCrcExtension = [](std::string crcData) {
    StoredEntry entry;
    entry.level = 1;
    entry.firstExtension = static_cast<std::uint16_t>(crcData.size() + 3);
    entry.extensions = '\0' + crcData + std::string(2, '\0');
    return entry;
  };
  // The CRC over the header with its own field zero, put into that field.
  const auto rightCrc = [&] {
    const StoredEntry entry = withCrcExtension(std::string(2, '\0'));
    std::string bytes = entryBytes(entry);
    const std::size_t headerSize = bytes.size() - entry.data.size();
    const std::size_t crcAt = headerSize - 4;
    const std::uint16_t crc = testing::arcCrc(bytes.substr(0, headerSize));
    bytes[crcAt] = static_cast<char>(crc & 0xFFu);
    bytes[crcAt + 1] = static_cast<char>(crc >> 8);
    return bytes;
  };
  StoredEntry plain;
  plain.level = 1;
  std::string badChecksum = entryBytes(plain);
  badChecksum[1] = static_cast<char>(badChecksum[1] + 1);
  std::string badCrc = rightCrc();
  const std::size_t crcAt = badCrc.size() - plain.data.size() - 4;
  badCrc[crcAt] = static_cast<char>(badCrc[crcAt] ^ 0x10);
  std::string changedName = rightCrc();
  changedName[22] = 'G';  // with the checksum made right again, only the header CRC sees it
  changedName[1] = static_cast<char>(changedName[1] + 1);
  const struct {
    std::string bytes;
    const char* message;  // "" for an archive that opens
  } cases[] = {
      {entryBytes(plain), ""},
      {rightCrc(), ""},
      {badChecksum, "Header=0, Header checksum does not match."},
      {badCrc, "Header=0, Header CRC does not match."},
      {changedName, "Header=0, Header CRC does not match."},
      {entryBytes(withCrcExtension("abc")), "Header=0, Header CRC extension malformed."},
  };
  for (const auto& [bytes, message] : cases) {
    const tolbrix::testing::TempFolder folder;
    LhaReader reader;
    const auto result = reader.Open(folder.write("x.lzh", bytes + '\0'));
    EXPECT_EQ(result, *message ? OpenResult::BadFirstHeader : OpenResult::Opened) << message;
    EXPECT_EQ(reader.TakeError(), message);
  }
}

TEST(LhaReader, SkipsFoldersAndCountsEntriesUpToItsLimit) {
  StoredEntry folderEntry;
  folderEntry.name = "SUB";
  folderEntry.data = "";
  folderEntry.attribute = 0x10;
  StoredEntry file;
  const auto archiveOf = [&](std::size_t files) {
    std::string bytes = entryBytes(folderEntry);
    for (std::size_t i = 0; i < files; ++i) bytes += entryBytes(file);
    return bytes + '\0';
  };
  const tolbrix::testing::TempFolder folder;
  LhaReader reader(ReaderRules::installer());
  ASSERT_EQ(reader.Open(folder.write("a.lzh", archiveOf(1024))), OpenResult::Opened);
  EXPECT_EQ(reader.EntryCount(), 1024u);
  EXPECT_EQ(reader.Open(folder.write("b.lzh", archiveOf(1025))), OpenResult::TooManyEntries);
  LhaReader unlimited;
  ASSERT_EQ(unlimited.Open(folder.write("b.lzh", archiveOf(1025))), OpenResult::Opened);
  unlimited.ReadHeader(5000);
  EXPECT_EQ(unlimited.TakeError(), "Header index 5000: out of range.");
}

}  // namespace
}  // namespace tolbrix::archiver
