#include "archiver/lha/writer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

#include "archiver/command/command.h"
#include "archiver/lha/reader.h"
#include "archiver/lha/unpack.h"
#include "archiver/lha_fixture.h"
#include "support/temp_folder.h"

namespace tolbrix::archiver {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::time_t modified(const fs::path& file) {
  return std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(fs::last_write_time(file)));
}

void setModified(const fs::path& file, std::time_t seconds) {
  fs::last_write_time(file,
                      std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(seconds)));
}

// Contents that exercise literals, short and far matches, and both storing and packing.
std::map<std::string, std::string> sampleFiles() {
  std::mt19937 random(11);
  std::string noise(70000, '\0');
  for (auto& c : noise) c = static_cast<char>(random());
  std::string text;
  for (int i = 0; text.size() < 200000; ++i)
    text += "Person " + std::to_string(i % 977) + " van Dam, born in Delft\r\n";
  std::string far = noise.substr(0, 6000) + std::string(300, 'z') + noise.substr(0, 6000);
  return {{"Family tree of the Van Dam line.PER", text},
          {"noise.bin", noise},
          {"empty", ""},
          {"one", "x"},
          {"far.bin", far},
          {"run.txt", std::string(100000, 'a')}};
}

constexpr std::time_t kOldTime = 981173106;  // 3 February 2001, 04:05:06 UTC
constexpr std::size_t kLargeArchiveSize = 794137;
constexpr std::uint64_t kLargeArchiveDigest = 15439674979030464582ull;

fs::path packSamples(const tolbrix::testing::TempFolder& folder) {
  fs::create_directories(folder / "in");
  for (const auto& [name, data] : sampleFiles()) setModified(folder.write("in/" + name, data), kOldTime);
  LhaWriter writer(folder / "set.lzh");
  EXPECT_TRUE(writer.open().ok());
  for (const auto& [name, data] : sampleFiles())
    EXPECT_TRUE(writer.addFile(folder / "in" / name).ok()) << name;
  EXPECT_TRUE(writer.finish().ok());
  return folder / "set.lzh";
}

void expectSamplesIn(const fs::path& out) {
  for (const auto& [name, data] : sampleFiles()) {
    EXPECT_EQ(readFile(out / name), data) << name;
    EXPECT_EQ(modified(out / name), kOldTime) << name;
  }
}

TEST(LhaWriter, ItsArchivesUnpackWithOurReader) {
  const tolbrix::testing::TempFolder folder;
  LhaReader reader;
  ASSERT_EQ(reader.Open(packSamples(folder)), OpenResult::Opened);
  fs::create_directories(folder / "out");
  const auto report = unpackInto(reader, folder / "out");
  EXPECT_TRUE(report.failures.empty());
  expectSamplesIn(folder / "out");
  EXPECT_FALSE(fs::exists(folder / "set.lzh.part"));
}

TEST(LhaWriter, ItsArchivesUnpackWithOtherProgramsByteForByte) {
  const struct {
    const char* program;
    const char* command;
  } tools[] = {{"lhasa", "lhasa -xq ../set.lzh"}, {"bsdtar", "bsdtar -xf ../set.lzh"}};
  for (const auto& [program, command] : tools) {
    if (std::system((std::string("command -v ") + program + " >/dev/null").c_str()) != 0) {
      ADD_FAILURE() << program << " is not installed (scripts/packages.txt)";
      continue;
    }
    const tolbrix::testing::TempFolder folder;
    packSamples(folder);
    fs::create_directories(folder / "out");
    const std::string run = "cd '" + (folder / "out").string() + "' && " + command + " >/dev/null";
    ASSERT_EQ(std::system(run.c_str()), 0) << program;
    expectSamplesIn(folder / "out");
  }
}

// Entries larger than what the writer reads at a time: text whose matches reach across the
// reading blocks, noise whose packing gives up after some output and is stored instead, and a
// small entry after it that must start where the stored one ends.
std::vector<std::pair<std::string, std::string>> largeFiles() {
  std::mt19937 random(5);
  std::string text;
  while (text.size() < 3500000)
    text += "Person " + std::to_string(random() % 50000) + " van Dam, born in Delft " +
            std::to_string(1600 + random() % 400) + "\r\n";
  std::string noise(300000, '\0');
  for (auto& c : noise) c = static_cast<char>(random());
  return {{"LONG.TXT", text}, {"NOISE.BIN", noise}, {"AFTER.TXT", "the end\r\n"}};
}

std::uint64_t fnv1a(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return hash;
}

TEST(LhaWriter, PacksLargeEntriesAsTheyAreReadInTheSameBytes) {
  const tolbrix::testing::TempFolder folder;
  LhaWriter writer(folder / "large.lzh");
  ASSERT_TRUE(writer.open().ok());
  for (const auto& [name, data] : largeFiles()) {
    setModified(folder.write(name, data), kOldTime);
    ASSERT_TRUE(writer.addFile(folder / name).ok()) << name;
  }
  ASSERT_TRUE(writer.finish().ok());

  // The digest of the archive that packing each file whole in memory gave.
  const std::string archive = readFile(folder / "large.lzh");
  EXPECT_EQ(archive.size(), kLargeArchiveSize);
  EXPECT_EQ(fnv1a(archive), kLargeArchiveDigest);

  LhaReader reader;
  ASSERT_EQ(reader.Open(folder / "large.lzh"), OpenResult::Opened);
  ASSERT_EQ(reader.EntryCount(), 3u);
  reader.ReadHeader(1);
  EXPECT_EQ(reader.Current().method, Method::Stored);
  EXPECT_EQ(reader.Current().compressedSize, 300000);
  fs::create_directories(folder / "out");
  EXPECT_TRUE(unpackInto(reader, folder / "out").failures.empty());
  for (const auto& [name, data] : largeFiles()) EXPECT_EQ(readFile(folder / "out" / name), data) << name;
}

TEST(Unpack, StaysFlatInsideItsFolderAndKeepsNoDamagedFile) {
  const tolbrix::testing::TempFolder folder;
  std::string bytes;
  for (const char* name : {"..\\..\\evil.txt", "sub/inner.txt", "Plain.txt", "Broken.txt"}) {
    testing::StoredEntry entry;
    entry.name = name;
    entry.data = name;
    std::string one = testing::entryBytes(entry);
    if (std::string(name) == "Broken.txt") one.back() = '#';
    bytes += one;
  }
  fs::create_directories(folder / "a" / "b");
  LhaReader reader;
  ASSERT_EQ(reader.Open(folder.write("x.lzh", bytes + '\0')), OpenResult::Opened);
  const auto report = unpackInto(reader, folder / "a" / "b");
  EXPECT_EQ(report.unpacked, (std::vector<std::string>{"evil.txt", "inner.txt", "Plain.txt"}));
  EXPECT_TRUE(report.damaged);
  EXPECT_EQ(readFile(folder / "a" / "b" / "evil.txt"), "..\\..\\evil.txt");
  EXPECT_FALSE(fs::exists(folder / "evil.txt"));
  EXPECT_FALSE(fs::exists(folder / "a" / "b" / "Broken.txt"));
  EXPECT_FALSE(fs::exists(folder / "a" / "b" / "Broken.txt.part"));

  testing::StoredEntry climbing;
  climbing.name = "..";
  EXPECT_EQ(reader.Open(folder.write("y.lzh", testing::entryBytes(climbing) + '\0')),
            OpenResult::BadFirstHeader);
}

TEST(Unpack, MatchesDosMasks) {
  const struct {
    const char* name;
    const char* mask;
    bool matches;
  } cases[] = {{"TREE.PER", "*.*", true},      {"TREE", "*.*", true},       {"TREE", "TREE.*", true},
               {"tree.per", "TREE.P?R", true}, {"TREE.PB1", "*.PB", false}, {"TREE.IXP", "*.PER", false}};
  for (const auto& [name, mask, matches] : cases)
    EXPECT_EQ(matchesMask(name, mask), matches) << name << " " << mask;
}

struct CommandRun {
  int code;
  std::string out;
};

CommandRun runCommand(const std::vector<std::string>& words) {
  std::ostringstream out, err;
  const int code = runArchiverCommand(words, out, err);
  return {code, out.str()};
}

// The backup's response files: "a", options, the archive and a mask; "e", options, the
// archive, the folder and a mask; paths in DOS form relative to the current folder.
TEST(ArchiverCommand, PacksAndUnpacksThroughResponseFiles) {
  const tolbrix::testing::TempFolder folder;
  const auto before = fs::current_path();
  fs::current_path(folder.path());
  folder.write("TEMP/BACKUP/TREE.PER", "persons");
  folder.write("TEMP/BACKUP/TREE.REL", std::string(5000, 'r'));
  folder.write("pack.txt", "a\r\n/n2\r\n-wTEMP\\\r\nTEMP\\TQ{TMP}.LZH\r\nTEMP\\BACKUP\\*.*\r\n");
  EXPECT_EQ(runCommand({"@pack.txt"}).code, 0);
  fs::remove_all(folder / "TEMP/BACKUP");
  fs::create_directories(folder / "TEMP/BACKUP");
  folder.write("unpack.txt", "e\r\n/n2\r\n-wTEMP\\\r\nTEMP\\TQ{TMP}.LZH\r\nTEMP\\BACKUP\\\r\n*.*\r\n");
  EXPECT_EQ(runCommand({"@unpack.txt"}).code, 0);
  EXPECT_EQ(folder.read("TEMP/BACKUP/TREE.PER"), "persons");
  EXPECT_EQ(folder.read("TEMP/BACKUP/TREE.REL"), std::string(5000, 'r'));

  std::string damaged = folder.read("TEMP/TQ{TMP}.LZH");
  damaged[damaged.size() - 3] = static_cast<char>(damaged[damaged.size() - 3] ^ 1);
  folder.write("bad.lzh", damaged);
  const struct {
    std::vector<std::string> words;
    int code;
  } failures[] = {{{"e", "missing.lzh", "TEMP"}, 1},
                  {{"a", "new.lzh", "TEMP/BACKUP/*.XYZ"}, 2},
                  {{"e", "bad.lzh", "TEMP"}, 3},
                  {{"t", "bad.lzh"}, 3}};
  for (const auto& [words, code] : failures) {
    const auto run = runCommand(words);
    EXPECT_EQ(run.code, code) << words[1];
    EXPECT_EQ(run.out, "ERR" + std::to_string(code) + "\r\n");
  }
  fs::current_path(before);
}

// An archive cut anywhere after its first entry, even at the very start of a header, is damaged:
// unpacking gives every entry before the cut, whole, and still reports the damage.
TEST(ArchiverCommand, UnpacksWhatLiesBeforeACutAndReportsTheCut) {
  const tolbrix::testing::TempFolder folder;
  const fs::path whole = folder / "whole.lzh";
  {
    LhaWriter writer(whole);
    ASSERT_TRUE(writer.open().ok());
    for (const char* name : {"TREE.DEF", "TREE.PER", "TREE.X11"})
      ASSERT_TRUE(writer.addBytes(name, std::string(300, name[5]), 1700000000).ok());
    ASSERT_TRUE(writer.finish().ok());
  }
  const std::string bytes = folder.read("whole.lzh");
  LhaReader reader;
  ASSERT_EQ(reader.Open(whole), OpenResult::Opened);
  reader.ReadHeader(2);
  const auto thirdHeader = static_cast<std::size_t>(reader.Current().position);
  reader.Close();
  const struct {
    std::size_t keep;
    bool thirdWhole;
    const char* why;
  } cuts[] = {{thirdHeader, false, "at the header"},
              {thirdHeader + 2, false, "two bytes into the header"},
              {thirdHeader + 12, false, "inside the header"},
              {bytes.size() - 1, true, "without the end mark"}};
  for (const auto& [keep, thirdWhole, why] : cuts) {
    folder.write("cut.lzh", bytes.substr(0, keep));
    fs::remove_all(folder / "out");
    fs::create_directories(folder / "out");
    const auto run = runCommand({"e", (folder / "cut.lzh").string(), (folder / "out").string()});
    EXPECT_EQ(run.code, 3) << why;
    EXPECT_EQ(folder.read("out/TREE.DEF"), std::string(300, 'D')) << why;
    EXPECT_EQ(folder.read("out/TREE.PER"), std::string(300, 'P')) << why;
    EXPECT_EQ(fs::exists(folder / "out" / "TREE.X11"), thirdWhole) << why;
    EXPECT_EQ(runCommand({"t", (folder / "cut.lzh").string()}).code, 3) << why;
  }
  EXPECT_EQ(runCommand({"t", whole.string()}).code, 0);
}

// Every bit of every header of a backup of the example genealogy, flipped, fails the archive's
// test: sizes, time, name and the links between the extension headers alike. Unpacked, such an
// archive gives what lies before the damaged header, as a cut one does.
TEST(ArchiverCommand, NoFlippedBitInAnyHeaderOfABackupPassesItsTest) {
  const tolbrix::testing::TempFolder folder;
  const fs::path backup = folder / "EXAMPLE.LZH";
  {
    LhaWriter writer(backup);
    ASSERT_TRUE(writer.open().ok());
    const fs::path data = tolbrix::testing::buildFolder() / "share/tolbrix/TOLBRIX/GB/DATA";
    for (const char* extension : {".DEF", ".IXI", ".IXP", ".IXR", ".MEM", ".PER", ".REL", ".X11", ".X21"})
      ASSERT_TRUE(writer.addFile(data / (std::string("EXAMPLE") + extension)).ok()) << extension;
    ASSERT_TRUE(writer.addBytes("TOLBRIX.PBI", "[TOLBRIX]\r\nversion=3.51\r\n", 1700000000).ok());
    ASSERT_TRUE(writer.finish().ok());
  }
  struct Header {
    std::string name;
    std::size_t position, size;
  };
  std::vector<Header> headers;
  {
    LhaReader reader;
    ASSERT_EQ(reader.Open(backup), OpenResult::Opened);
    for (std::size_t index = 0; index < reader.EntryCount(); ++index) {
      reader.ReadHeader(index);
      const Entry& entry = reader.Current();
      headers.push_back(
          {entry.name, static_cast<std::size_t>(entry.position), static_cast<std::size_t>(entry.dataOffset)});
    }
  }
  ASSERT_EQ(headers.size(), 10u);
  const std::string whole = readFile(backup);
  const std::string flipped = (folder / "flipped.lzh").string();
  std::vector<std::string> passed;
  for (const auto& [name, position, size] : headers) {
    for (std::size_t at = position; at < position + size; ++at) {
      for (int bit = 0; bit < 8; ++bit) {
        std::string bytes = whole;
        bytes[at] = static_cast<char>(bytes[at] ^ (1 << bit));
        folder.write("flipped.lzh", bytes);
        if (runCommand({"t", flipped}).code != 3)
          passed.push_back(name + " byte " + std::to_string(at - position) + " bit " + std::to_string(bit));
      }
    }
  }
  EXPECT_TRUE(passed.empty()) << passed.size() << " flips pass, the first " << passed.front();

  const Header& relations = headers[6];
  ASSERT_EQ(relations.name, "EXAMPLE.REL");
  std::string bytes = whole;
  bytes[relations.position + 8] = static_cast<char>(bytes[relations.position + 8] ^ 0x01);  // its packed size
  folder.write("flipped.lzh", bytes);
  fs::create_directories(folder / "out");
  EXPECT_EQ(runCommand({"e", flipped, (folder / "out").string()}).code, 3);
  EXPECT_TRUE(fs::exists(folder / "out/EXAMPLE.PER"));
  for (const char* lost : {"EXAMPLE.REL", "EXAMPLE.X11", "EXAMPLE.X21", "TOLBRIX.PBI"})
    EXPECT_FALSE(fs::exists(folder / "out" / lost)) << lost;
}

// Linux paths may be given as they stand, an archive that does not exist yet among them.
TEST(ArchiverCommand, PacksAndUnpacksAtAbsoluteLinuxPaths) {
  const tolbrix::testing::TempFolder folder;
  folder.write("source/TREE.PER", "persons");
  fs::create_directories(folder / "unpacked");
  const std::string archive = (folder / "x.LZH").string();
  EXPECT_EQ(runCommand({"a", archive, (folder / "source/TREE.PER").string()}).code, 0);
  EXPECT_EQ(runCommand({"e", "/n2", archive, (folder / "unpacked").string() + "/"}).code, 0);
  EXPECT_EQ(folder.read("unpacked/TREE.PER"), "persons");
}

}  // namespace
}  // namespace tolbrix::archiver
