#include "platform/process/printers.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace tolbrix::platform {
namespace {

TEST(Ports, KnowsThePortNames) {
  for (const char* port : {"PRN", "LPT1", "lpt3:", "COM4:", " COM1 "}) EXPECT_TRUE(isPortName(port)) << port;
  for (const char* name : {"LPT4", "COM5", "SCRN:", "C:\\A.TXT", "NUL", ""})
    EXPECT_FALSE(isPortName(name)) << name;
}

TEST(Ports, GoToTheDefaultQueueOrTheSerialPortUnlessDevicesIniSaysOtherwise) {
  std::vector<std::string> problems;
  const PortTable table = readPortSection(
      "[drives]\r\nLPT2 = file C:\\ignored\r\n[Ports]\r\n; comment\r\nlpt2 = file H:\\lpt2.prn\r\n"
      "LPT3: = queue Office Laser\r\nCOM2 = device /dev/ttyUSB0\r\nCOM3 = paper\r\nLPT9 = queue X\r\nCOM4 = "
      "file\r\n",
      &problems);
  const struct {
    const char* port;
    PortKind kind;
    const char* target;
  } cases[] = {
      {"LPT1", PortKind::Queue, ""},
      {"PRN:", PortKind::Queue, ""},
      {"LPT2", PortKind::File, "H:\\lpt2.prn"},
      {"LPT3", PortKind::Queue, "Office Laser"},
      {"COM1", PortKind::Device, "/dev/ttyS0"},
      {"COM2:", PortKind::Device, "/dev/ttyUSB0"},
      {"COM3", PortKind::Device, "/dev/ttyS2"},
      {"COM4", PortKind::Device, "/dev/ttyS3"},
  };
  for (const auto& [port, kind, target] : cases) {
    const PortRoute route = routeOf(port, table);
    EXPECT_EQ(route.kind, kind) << port;
    EXPECT_EQ(route.target, target) << port;
  }
  EXPECT_EQ(problems, (std::vector<std::string>{"COM3 = paper", "LPT9 = queue X", "COM4 = file"}));
}

TEST(Ports, ReadTheDefaultQueueFromCups) {
  EXPECT_EQ(defaultQueueFrom("system default destination: Office_Laser\n"), "Office_Laser");
  EXPECT_FALSE(defaultQueueFrom("no system default destination\n"));
  EXPECT_FALSE(defaultQueueFrom(""));
}

TEST(Ports, AFileRouteCollectsEveryJob) {
  tolbrix::testing::TempFolder folder;
  for (const char* job : {"first\f", "second\f"}) {
    auto port = PortOutput::open("LPT2", {PortKind::File, "C:\\LPT2.PRN"}, folder / "LPT2.PRN");
    ASSERT_TRUE(port) << port.error().message;
    ASSERT_TRUE(port->write(job).ok());
    ASSERT_TRUE(port->close().ok());
  }
  EXPECT_EQ(folder.read("LPT2.PRN"), "first\fsecond\f");
}

TEST(Ports, AMissingDeviceIsReportedByName) {
  auto port = PortOutput::open("COM3", {PortKind::Device, "/dev/no-such-serial"});
  ASSERT_FALSE(port);
  EXPECT_NE(port.error().message.find("COM3"), std::string::npos);
}

// The PDF printer writes a file under a hidden name until it is whole: that name keeps its number
// taken, so that the next job neither writes over it nor is told of it.
TEST(PdfPrinter, AFileStillBeingWrittenKeepsItsNumber) {
  tolbrix::testing::TempFolder folder;
  std::string dos = "R:" + folder.path().string() + "/";
  for (char& c : dos) c = c == '/' ? '\\' : c;
  EXPECT_EQ(nextPdfFile(dos), dos + "PRINT001.PDF");
  EXPECT_EQ(unfinishedPdfFile(dos + "PRINT001.PDF"), dos + ".PRINT001.PDF");
  folder.write(".PRINT001.PDF", "%PDF-1.4 half");
  EXPECT_EQ(nextPdfFile(dos), dos + "PRINT002.PDF");
  folder.write("PRINT002.PDF", "%PDF-1.4 whole %%EOF");
  EXPECT_EQ(nextPdfFile(dos), dos + "PRINT003.PDF");
}

}  // namespace
}  // namespace tolbrix::platform
