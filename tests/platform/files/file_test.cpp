#include "platform/files/file.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "drive_fixture.h"
#include "platform/files/folder.h"

namespace tolbrix::platform {
namespace {

using Files = DriveT;

const OpenOptions kReadWrite{Access::ReadWrite, Existing::Keep, false, false};
const OpenOptions kLockedRewrite{Access::ReadWrite, Existing::Truncate, false, true};

TEST_F(Files, FindsNamesWhateverTheirCase) {
  folder.write("Data/Tree.Per", "x");
  const auto path = toLinuxPath(dos("DATA\\TREE.PER"));
  ASSERT_TRUE(path);
  EXPECT_EQ(*path, folder / "Data/Tree.Per");
  EXPECT_EQ(*toLinuxPath(dos("data\\new.TXT")), folder / "Data/new.TXT");  // a new name keeps its case
  auto opened = File::open(dos("data\\tree.PER"), {});
  EXPECT_TRUE(opened);
}

TEST_F(Files, RefusesNamesThatLeaveTheirFolder) {
  EXPECT_FALSE(toLinuxPath(dos("..\\x")));
  EXPECT_FALSE(toLinuxPath(dos("a/../../x")));
  EXPECT_EQ(*toLinuxPath(dos("A\\..\\x")), folder / "x");
  EXPECT_EQ(*toLinuxPath("T:NUL"), std::filesystem::path("/dev/null"));
  EXPECT_EQ(toDosPath(folder / "Sub" / "caf\xc3\xa9.txt"), "T:\\Sub\\caf\xe9.txt");
}

TEST_F(Files, OneHandleLockKeepsOthersOutAndItsContents) {
  folder.write("a.dat", "precious");
  auto first = File::open(dos("a.dat"), {Access::ReadWrite, Existing::Keep, false, true});
  ASSERT_TRUE(first);
  auto second = File::open(dos("A.DAT"), kLockedRewrite);
  EXPECT_FALSE(second);
  auto unlockedRewrite = File::open(dos("a.dat"), {Access::Write, Existing::Truncate, false, false});
  EXPECT_FALSE(unlockedRewrite);
  auto reader = File::open(dos("a.dat"), {});
  ASSERT_TRUE(reader);
  std::byte head[4];
  EXPECT_FALSE(reader->read(head));  // the head is locked by another handle
  EXPECT_FALSE(removeFile(dos("a.dat")));
  EXPECT_TRUE(first->close());
  EXPECT_EQ(folder.read("a.dat"), "precious");
  EXPECT_TRUE(File::open(dos("a.dat"), kLockedRewrite));
  EXPECT_EQ(folder.read("a.dat"), "");
}

TEST_F(Files, SharedLocksLetReadersTogetherAndKeepAnExclusiveHolderOut) {
  folder.write("c.dat", "shared");
  const OpenOptions sharedRead{.access = Access::Read, .existing = Existing::MustExist, .shareHead = true};
  auto first = File::open(dos("c.dat"), sharedRead);
  auto second = File::open(dos("c.dat"), sharedRead);
  ASSERT_TRUE(first && second);
  std::byte head[6];
  EXPECT_TRUE(first->read(head));  // its own shared lock does not stand in its way
  EXPECT_TRUE(second->read(head));
  EXPECT_FALSE(File::open(dos("c.dat"), kLockedRewrite));
  EXPECT_TRUE(first->close() && second->close());
  auto held = File::open(dos("c.dat"), {Access::ReadWrite, Existing::Keep, false, true});
  ASSERT_TRUE(held);
  EXPECT_FALSE(File::open(dos("c.dat"), sharedRead));
}

TEST_F(Files, ALockHoldsAgainstAnotherProcess) {
  folder.write("b.dat", "x");
  auto held = File::open(dos("b.dat"), {Access::ReadWrite, Existing::Keep, false, true});
  ASSERT_TRUE(held);
  const pid_t child = ::fork();
  if (child == 0) {
    auto other = File::open(dos("b.dat"), kLockedRewrite);
    ::_exit(other ? 1 : 0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(folder.read("b.dat"), "x");
}

TEST_F(Files, ANewLockedFileIsLockedWhenItAppears) {
  auto created = File::open(dos("print.tmp"), {Access::Write, Existing::Truncate, false, true});
  ASSERT_TRUE(created);
  EXPECT_TRUE(created->locked());
  EXPECT_TRUE(std::filesystem::exists(folder / "print.tmp"));
  EXPECT_FALSE(File::open(dos("PRINT.TMP"), kLockedRewrite));
}

TEST_F(Files, ReadOnlyBindsRootToo) {
  folder.write("ro.dat", "keep");
  ASSERT_TRUE(setReadOnly(dos("ro.dat"), true));
  EXPECT_FALSE(File::open(dos("ro.dat"), kReadWrite));
  EXPECT_FALSE(removeFile(dos("ro.dat")));
  EXPECT_FALSE(replaceWhole(dos("ro.dat"), "new"));
  EXPECT_TRUE(File::open(dos("ro.dat"), {}));
  EXPECT_EQ(folder.read("ro.dat"), "keep");
}

TEST_F(Files, AFullDiskReachesTheCaller) {
  std::filesystem::create_symlink("/dev/full", folder / "full.dat");
  auto file = File::open(dos("FULL.DAT"), kReadWrite);
  ASSERT_TRUE(file);
  EXPECT_TRUE(file->write("short"));  // still in the buffer
  const Status closed = file->close();
  EXPECT_FALSE(closed);
  EXPECT_EQ(closed.error().code, ENOSPC);
}

// A file handed over and closed is flushed to the disk later through a handle of its own, as a
// web site's pages are once they are all written; a write that cannot be made still fails at once.
TEST_F(Files, AHandedOverFileIsWholeForALaterFlushAndAFullDiskStillReachesTheCaller) {
  auto page = File::open(dos("page.htm"), kReadWrite);
  ASSERT_TRUE(page);
  EXPECT_TRUE(page->write("<p>one</p>"));
  EXPECT_TRUE(page->handOver());
  EXPECT_EQ(folder.read("page.htm"), "<p>one</p>") << "the buffer reaches the file before the close";
  EXPECT_TRUE(page->close());
  auto later = File::open(dos("page.htm"), {});
  ASSERT_TRUE(later);
  EXPECT_TRUE(later->flush());
  EXPECT_TRUE(later->close());
  EXPECT_EQ(folder.read("page.htm"), "<p>one</p>");

  std::filesystem::create_symlink("/dev/full", folder / "full.htm");
  for (const bool scratch : {false, true}) {
    auto full = File::open(dos("FULL.HTM"), kReadWrite);
    ASSERT_TRUE(full);
    if (scratch) full->leaveWritebackToSystem();
    EXPECT_TRUE(full->write("short"));
    const Status handed = full->handOver();
    EXPECT_FALSE(handed) << "scratch " << scratch;
    if (!handed) {
      EXPECT_EQ(handed.error().code, ENOSPC);
    }
  }
}

TEST_F(Files, WritesReadsAndSeeksAtAnyOffset) {
  auto file = File::open(dos("r.dat"), kReadWrite);
  ASSERT_TRUE(file);
  EXPECT_TRUE(file->write("0123456789"));
  EXPECT_TRUE(file->seek(3));
  EXPECT_TRUE(file->write("abc"));
  EXPECT_TRUE(file->seek(1));
  std::byte got[4];
  ASSERT_EQ(*file->read(got), 4u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(got), 4), "12ab");
  EXPECT_EQ(*file->size(), 10u);
  EXPECT_TRUE(file->setModified(1'000'000'000));
  EXPECT_EQ(*file->modified(), 1'000'000'000);
  EXPECT_TRUE(file->close());
  EXPECT_EQ(folder.read("r.dat"), "012abc6789");
}

TEST_F(Files, ASeekKeepsWhatWaitsInTheBuffer) {
  auto file = File::open(dos("s.dat"), kReadWrite);
  ASSERT_TRUE(file);
  // Record-like writes, each after a seek: in order, back over them, and beyond the end.
  const struct {
    std::uint64_t at;
    const char* bytes;
  } writes[] = {{0, "aaa"}, {3, "bbb"}, {6, "ccc"}, {3, "BB"}, {12, "dd"}, {9, "x"}};
  for (const auto& [at, bytes] : writes) {
    EXPECT_TRUE(file->seek(at));
    EXPECT_TRUE(file->write(bytes));
  }
  EXPECT_EQ(*file->size(), 14u);
  EXPECT_TRUE(file->seek(2));
  std::byte got[6];
  ASSERT_EQ(*file->read(got), 6u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(got), 6), "aBBbcc");
  // A read straight from the system sees a write still waiting in the buffer.
  EXPECT_TRUE(file->seek(7));
  EXPECT_TRUE(file->write("CC"));
  EXPECT_TRUE(file->seek(6));
  ASSERT_EQ(*file->readStraight(got), 6u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(got), 6), std::string("cCCx\0\0", 6));
  EXPECT_EQ(file->position(), 12u);
  EXPECT_TRUE(file->close());
  EXPECT_EQ(folder.read("s.dat"), std::string("aaaBBbcCCx\0\0dd", 14));
}

TEST_F(Files, ReadsOfAnySizeAnywhereGiveTheFilesBytes) {
  std::string contents(200'000, '\0');
  for (std::size_t i = 0; i < contents.size(); ++i) contents[i] = static_cast<char>('a' + i * 7 % 23);
  folder.write("big.dat", contents);
  auto file = File::open(dos("big.dat"), {});
  ASSERT_TRUE(file);
  // Small and page-sized reads, jumps and runs, into and past what was read before, and the end.
  const struct {
    std::uint64_t at;
    std::size_t length;
  } reads[] = {{0, 100},       {100, 5000},     {5100, 70'000}, {90'000, 4096},  {90'000, 30},
               {94'096, 8192}, {50, 9000},      {120'000, 600}, {120'300, 9000}, {199'000, 4096},
               {199'990, 20},  {200'000, 4096}, {3, 4095}};
  // Each through the read buffer and then straight, which leaves the buffer as it was.
  for (const auto& [at, length] : reads) {
    for (const bool straight : {false, true}) {
      ASSERT_TRUE(file->seek(at));
      std::vector<std::byte> got(length);
      const auto count = straight ? file->readStraight(got) : file->read(got);
      ASSERT_TRUE(count) << at;
      const std::string expected = contents.substr(std::min<std::size_t>(at, contents.size()), length);
      ASSERT_EQ(*count, expected.size()) << at;
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(got.data()), *count), expected)
          << at << " " << length << " " << straight;
      EXPECT_EQ(file->position(), at + *count) << at;
    }
  }
}

TEST_F(Files, AFileWrittenAtLengthReadsBackWholeAfterItsFlush) {
  // Long enough to be started on its way to the disk twice before the flush.
  std::string piece(64 * 1024 + 7, '\0');
  for (std::size_t i = 0; i < piece.size(); ++i) piece[i] = static_cast<char>('a' + i % 26);
  auto file = File::open(dos("long.dat"), kReadWrite);
  ASSERT_TRUE(file);
  std::string whole;
  while (whole.size() < 17 * 1024 * 1024) {
    ASSERT_TRUE(file->write(piece));
    whole += piece;
  }
  EXPECT_TRUE(file->flush());
  EXPECT_TRUE(file->write("end"));
  EXPECT_TRUE(file->close());
  EXPECT_EQ(folder.read("long.dat"), whole + "end");
}

// The request to the disk goes on beside the writer; the handle may be moved, written on and
// closed meanwhile, and other files written at length beside it, without losing a byte.
TEST_F(Files, FilesWrittenAtLengthKeepEveryByteWhenMovedAndClosedAtOnce) {
  const std::string piece(1024 * 1024, 'x');
  std::vector<std::string> names;
  for (int n = 0; n < 3; ++n) {
    const std::string name = "long" + std::to_string(n) + ".dat";
    auto first = File::open(dos(name), kReadWrite);
    ASSERT_TRUE(first);
    for (int mib = 0; mib < 9 + n; ++mib) ASSERT_TRUE(first->write(piece));
    File moved = std::move(*first);
    EXPECT_TRUE(moved.write("tail" + std::to_string(n)));
    EXPECT_TRUE(moved.close());
    names.push_back(name);
  }
  for (int n = 0; n < 3; ++n) {
    std::string expected;
    for (int mib = 0; mib < 9 + n; ++mib) expected += piece;
    EXPECT_EQ(folder.read(names[static_cast<std::size_t>(n)]), expected + "tail" + std::to_string(n)) << n;
  }
}

}  // namespace
}  // namespace tolbrix::platform
