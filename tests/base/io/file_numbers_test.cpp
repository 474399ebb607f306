#include "base/io/file_numbers.h"

#include <gtest/gtest.h>

#include "base/io/fatal.h"
#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "platform/files/drive_path.h"
#include "platform/files/folder.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace tolbrix::base {
namespace {

class FileNumbers : public ::testing::Test {
 protected:
  FileNumbers() { platform::Drives::instance().set(platform::Drive{'T', folder.path(), false, 0, 0}); }
  ~FileNumbers() override {
    for (int number = 1; number <= kMaxFileNumber; ++number) SluitenBestand(number);
    platform::Drives::instance().reload();
    SYSINFO.DEBUG = 0;
  }
  testing::TempFolder folder;
};

TEST_F(FileNumbers, APrinterPortGoesWhereDevicesIniSendsIt) {
  platform::Drives::instance().set(platform::Drive{'C', folder.path(), false, 0, 0});
  folder.write("devices.ini", "[ports]\nLPT2 = file T:\\PORT.PRN\n");
  for (const char* port : {"LPT2:", "lpt2"}) {
    const int number = OpenenBestand(port, "O", "", "");
    ASSERT_NE(number, 0) << port;
    EXPECT_TRUE(writeText(number, std::string(port) + "\r\n").ok());
    EXPECT_TRUE(finishOutput(number).ok());
    SluitenBestand(number);
  }
  EXPECT_EQ(testing::bytesOf(folder.path() / "PORT.PRN"), "LPT2:\r\nlpt2\r\n") << "every job is appended";
  EXPECT_FALSE(platform::describe("LPT2")) << "no file named after the port";
  // A port sent to a path that is on no drive cannot be opened, and says why.
  folder.write("devices.ini", "[ports]\nLPT3 = file Q:\\NOWHERE.PRN\n");
  const platform::Result<int> refused = openPortOutput("LPT3");
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.error().message.find("LPT3"), std::string::npos) << refused.error().message;
}

TEST_F(FileNumbers, OpenByLetters) {
  folder.write("old.dat", "contents");
  const struct {
    const char* mode;
    const char* access;
    bool opens;
    const char* afterwards;
  } cases[] = {
      {"B", "W", true, ""},        {"O", "", true, ""},          {"b", "RW", true, "contents"},
      {"B", "", true, "contents"}, {"A", "W", true, "contents"}, {"I", "R", true, "contents"},
  };
  for (const auto& [mode, access, opens, afterwards] : cases) {
    folder.write("old.dat", "contents");
    const int number = OpenenBestand("T:\\OLD.DAT", mode, access, "RW", 0);
    EXPECT_EQ(number != 0, opens) << mode << access;
    SluitenBestand(number);
    EXPECT_EQ(folder.read("old.dat"), afterwards) << mode << access;
  }
  EXPECT_EQ(OpenenBestand("T:\\missing.dat", "B", "R", "", 0), 0);
  EXPECT_FALSE(BestandBestaat("T:\\missing.dat"));
  EXPECT_THROW((void)OpenenBestand("T:\\x", "B", "w", "", 0), FatalError);
  EXPECT_THROW((void)OpenenBestand("T:\\x", "I", "W", "", 0), FatalError);
}

TEST_F(FileNumbers, TheLowestFreeNumberAndTheLock) {
  folder.write("a.dat", "x");
  const int first = OpenenBestand("T:\\a.dat", "B", "RW", "RW", 0);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(OpenenBestand("T:\\a.dat", "B", "RW", "RW", 0), 0);
  const int input = OpenenBestand("T:\\a.dat", "I", "R", "", 0);
  EXPECT_EQ(input, 2);
  EXPECT_EQ(recordLength(input), 4096);
  EXPECT_EQ(OpenBestandenLijst().list, "1+2");
  SluitenBestand(first);
  EXPECT_EQ(OpenenBestand("T:\\a.dat", "B", "RW", "RW", 0), 1);
}

TEST_F(FileNumbers, ReadersThatOnlyDenyWritingShareAFile) {
  folder.write("shared.ini", "line\r\n");
  const int first = OpenenBestand("T:\\shared.ini", "I", "R", "W", 0);
  const int second = OpenenBestand("T:\\shared.ini", "I", "R", "W", 0);
  ASSERT_NE(first, 0);
  ASSERT_NE(second, 0);
  EXPECT_EQ(readLine(first).value_or(""), "line");
  EXPECT_EQ(readLine(second).value_or(""), "line");
  EXPECT_EQ(OpenenBestand("T:\\shared.ini", "B", "RW", "W", 0), 0);
  SluitenBestand(first);
  SluitenBestand(second);
  EXPECT_NE(OpenenBestand("T:\\shared.ini", "B", "RW", "W", 0), 0);
}

TEST_F(FileNumbers, ReadOnlyRefusesWriteAccess) {
  folder.write("ro.dat", "keep");
  ASSERT_TRUE(platform::setReadOnly("T:\\ro.dat", true));
  EXPECT_EQ(OpenenBestand("T:\\ro.dat", "B", "RW", "", 0), 0);
  EXPECT_EQ(OpenenBestand("T:\\ro.dat", "B", "W", "RW", 0), 0);
  EXPECT_EQ(OpenBestandenLijst().count, 0);
  EXPECT_NE(OpenenBestand("T:\\ro.dat", "B", "", "", 0), 0);
  EXPECT_EQ(folder.read("ro.dat"), "keep");
  EXPECT_NE(WissenBestand("T:\\ro.dat"), 0);
}

TEST_F(FileNumbers, CopyingAFileOntoItselfKeepsIt) {
  folder.write("tree.per", "records");
  EXPECT_FALSE(KopierenBestand("T:\\tree.per", "T:\\TREE.PER"));
  EXPECT_EQ(folder.read("tree.per"), "records");
  folder.write("big.dat", std::string(8192, 'b') + "tail");
  EXPECT_TRUE(KopierenBestand("T:\\big.dat", "T:\\copy.dat"));
  EXPECT_EQ(folder.read("copy.dat"), std::string(8192, 'b') + "tail");
}

TEST_F(FileNumbers, TextLinesEndInCrLfAndReadEitherWay) {
  folder.write("mixed.txt", "one\r\ntwo\nthree");
  const FileNumberGuard in(OpenenBestand("T:\\mixed.txt", "I", "R", "", 0));
  std::vector<std::string> lines;
  while (auto line = readLine(in.get())) lines.push_back(*line);
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three"}));
  {
    const FileNumberGuard out(OpenenBestand("T:\\out.txt", "O", "W", "RW", 0));
    EXPECT_TRUE(writeLine(out.get(), "a"));
    EXPECT_TRUE(writeLine(out.get(), "b"));
  }
  EXPECT_EQ(folder.read("out.txt"), "a\r\nb\r\n");
}

TEST_F(FileNumbers, LinesComeWholeWhereverTheReadAheadEnds) {
  // Lines shorter and longer than a read ahead, ending on and across its edges, the last one
  // without a line end.
  const std::size_t lengths[] = {0, 1, 4094, 4095, 4096, 4097, 9000, 3, 0, 8191, 5, 12};
  std::string text;
  std::vector<std::string> expected;
  char letter = 'a';
  for (const std::size_t length : lengths) {
    expected.push_back(std::string(length, letter++));
    text += expected.back() + (letter % 2 == 0 ? "\r\n" : "\n");
  }
  text.pop_back();
  if (text.back() == '\r') text.pop_back();
  folder.write("long.txt", text);
  const FileNumberGuard in(OpenenBestand("T:\\long.txt", "I", "R", "", 0));
  std::vector<std::string> lines;
  while (!atEnd(in.get()))
    if (auto line = readLine(in.get())) lines.push_back(*line);
  EXPECT_EQ(lines, expected);
  EXPECT_FALSE(readLine(in.get()));
}

TEST_F(FileNumbers, LinesAfterAMoveComeFromTheNewPlace) {
  // Back to the start after the last line, which has no line end, and into the middle of a
  // file whose lines were read ahead.
  folder.write("moved.txt", "first\nsecond\r\nthird\nlast");
  const FileNumberGuard in(OpenenBestand("T:\\moved.txt", "I", "R", "", 0));
  const auto allLines = [&] {
    std::vector<std::string> lines;
    while (auto line = readLine(in.get())) lines.push_back(*line);
    return lines;
  };
  const std::vector<std::string> expected{"first", "second", "third", "last"};
  EXPECT_EQ(allLines(), expected);
  ASSERT_TRUE(seekByte(in.get(), 1));
  EXPECT_EQ(allLines(), expected);
  ASSERT_TRUE(seekByte(in.get(), 1));
  EXPECT_EQ(readLine(in.get()), "first");
  ASSERT_TRUE(seekByte(in.get(), std::string_view("first\nsecond\r\n").size() + 1));
  EXPECT_EQ(readLine(in.get()), "third");
  EXPECT_EQ(readLine(in.get()), "last");
  EXPECT_FALSE(readLine(in.get()));
}

TEST_F(FileNumbers, RandomRecordsByNumber) {
  const FileNumberGuard file(OpenenBestand("T:\\rec.dat", "R", "RW", "", 4));
  EXPECT_TRUE(writeRecord(file.get(), 2, "ab"));
  EXPECT_TRUE(writeRecord(file.get(), 1, "123456"));
  EXPECT_EQ(*readRecord(file.get(), 2), "ab  ");
  EXPECT_EQ(*readRecord(file.get(), 3), std::string(4, '\0'));
  EXPECT_EQ(fileLength(file.get()), 8u);
  EXPECT_TRUE(seekByte(file.get(), 2));
  EXPECT_EQ(*readBytes(file.get(), 2), "23");
}

TEST_F(FileNumbers, TheFileLogHasOneLinePerOpenAndClose) {
  TEMPPATH = "T:\\";
  SYSINFO.STARTTIJD = 50403;
  folder.write("a.txt", "x");
  const int one = OpenenBestand("T:\\a.txt", "B", "RW", "", 0);
  SYSINFO.DEBUG = kDebugFileLog;
  const int three = OpenenBestand("T:\\a.txt", "I", "R", "W", 0);
  ASSERT_EQ(one, 1);
  ASSERT_EQ(three, 2);
  SluitenBestand(three);
  const std::string log = folder.read("FILEIO-50403.TMP");
  EXPECT_EQ(log.substr(8), " OPEN  2  I  R  W   -  2 (1+2) T:\\a.txt\r\n" + log.substr(0, 8) +
                               " CLOSE 2            -  1 (1)\r\n");
  EXPECT_THROW(SluitenBestand(0), FatalError);
}

}  // namespace
}  // namespace tolbrix::base
