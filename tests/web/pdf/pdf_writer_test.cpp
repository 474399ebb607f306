#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/io/fatal.h"
#include "pdf_fixture.h"
#include "web/pdf/pdf_numbers.h"

namespace tolbrix::web::pdf {
namespace {

using Writer = PdfFile;

TEST_F(Writer, FramesEachKindOfObject) {
  const struct {
    ObjectKind kind;
    const char* text;
    std::vector<std::string> written;
  } cases[] = {
      {ObjectKind::Dictionary, "/Type /Catalog", {"1 0 obj", "<<", "/Type /Catalog", ">>", "endobj"}},
      {ObjectKind::Dictionary, "", {"1 0 obj", "<<", "", ">>", "endobj"}},
      {ObjectKind::Stream, "0 0 m", {"1 0 obj", "<< /Length 5 >>", "stream", "0 0 m", "endstream", "endobj"}},
      {ObjectKind::DictionaryStart, "", {"1 0 obj", "<<"}},
      {ObjectKind::DictionaryStart, "/Type /Pages", {"1 0 obj", "<<", "/Type /Pages"}},
  };
  for (const auto& [kind, text, written] : cases) {
    ASSERT_TRUE(base::seekByte(number, 1));
    ASSERT_TRUE(base::OSHandle(number)->truncate(0));
    writer.startDocument();
    EXPECT_EQ(writer.PDFobject(kind, text), 1);
    std::vector<std::string> expected{"%PDF-1.3"};
    expected.insert(expected.end(), written.begin(), written.end());
    EXPECT_EQ(lines(), expected) << static_cast<int>(kind) << " " << text;
  }
}

TEST_F(Writer, EndsADictionaryWithoutStartingAnObject) {
  writer.startDocument();
  writer.PDFobject(ObjectKind::DictionaryStart);
  EXPECT_EQ(writer.PDFobject(ObjectKind::DictionaryEnd), std::nullopt);
  EXPECT_EQ(writer.lastObject(), 1);
  EXPECT_EQ(bytes(), "%PDF-1.3\r\n1 0 obj\r\n<<\r\n>>\r\nendobj\r\n");
}

// A stream that is object 8 reserves the reference to object 9 for its length.
TEST_F(Writer, PutsAStreamLengthBackInPlaceWhenItFits) {
  const struct {
    std::size_t dataBytes;
    const char* dictionary;
    std::optional<std::int32_t> lengthObject;
  } cases[] = {{1234, "<< /Length 1234   >>", std::nullopt},
               {123456, "<< /Length 123456 >>", std::nullopt},
               {1234567, "<< /Length 9 0 R  >>", 9}};
  for (const auto& [dataBytes, dictionary, lengthObject] : cases) {
    ASSERT_TRUE(base::seekByte(number, 1));
    ASSERT_TRUE(base::OSHandle(number)->truncate(0));
    writer.startDocument();
    for (int object = 1; object <= 7; ++object) writer.PDFobject(ObjectKind::Dictionary);
    EXPECT_EQ(writer.PDFobject(ObjectKind::StreamStart), 8);
    writer.text(std::string(dataBytes - 2, 'x'));
    writer.line("");
    EXPECT_EQ(writer.PDFobject(ObjectKind::StreamEnd), lengthObject);
    EXPECT_EQ(writer.PDFobject(ObjectKind::Dictionary), lengthObject ? 10 : 9);
    const std::string all = bytes();
    const std::size_t frame = all.find("8 0 obj\r\n");
    EXPECT_EQ(all.substr(frame + 9, 20), dictionary) << dataBytes;
    const std::size_t data = all.find("stream\r\n", frame) + 8;
    EXPECT_EQ(all.find("endstream", data) - data, dataBytes);
    if (lengthObject) {
      EXPECT_NE(all.find("9 0 obj\r\n1234567\r\nendobj\r\n"), std::string::npos);
    }
  }
}

TEST_F(Writer, EndsWithACrossReferenceOfTwentyByteEntries) {
  writer.startDocument();
  for (int object = 1; object <= 3; ++object)
    writer.PDFobject(ObjectKind::Dictionary, "/N " + std::to_string(object));
  writer.endDocument(1, 3);
  EXPECT_TRUE(writer.status());
  const std::string all = bytes();
  const std::size_t xref = all.find("xref\r\n");
  EXPECT_EQ(all.substr(xref, 11), "xref\r\n0 4\r\n");
  const std::string table = all.substr(xref + 11, 4 * 20);
  EXPECT_EQ(table.substr(0, 20), "0000000000 65535 f\r\n");
  for (int object = 1; object <= 3; ++object) {
    const std::string entry = table.substr(static_cast<std::size_t>(object) * 20, 20);
    EXPECT_EQ(entry.substr(10), " 00000 n\r\n");
    EXPECT_EQ(all.substr(std::stoul(entry.substr(0, 10)), 8), std::to_string(object) + " 0 obj\r");
  }
  EXPECT_NE(all.find("trailer\r\n<<\r\n/Size 4\r\n/Info 1 0 R\r\n/Root 3 0 R\r\n>>\r\nstartxref\r\n" +
                     std::to_string(xref) + "\r\n%%EOF\r\n"),
            std::string::npos);
  EXPECT_TRUE(all.ends_with("%%EOF\r\n"));
}

// Lines built in place gather in the writer and reach the file in pieces; every offset and
// length must still count the bytes where they land.
TEST_F(Writer, OffsetsAndLengthsHoldWhenLinesReachTheFileInPieces) {
  writer.startDocument();
  std::vector<std::size_t> lengths;
  for (int stream = 0; stream < 4; ++stream) {
    writer.PDFobject(ObjectKind::StreamStart);
    std::size_t length = 0;
    for (int at = 0; at < 9'000 * (stream + 1); ++at) {
      const std::string text = std::to_string(at) + " " + std::to_string(stream) + " l";
      writer.lineStart() += text;
      writer.lineEnd();
      length += text.size() + kLineEnd.size();
    }
    writer.PDFobject(ObjectKind::StreamEnd);
    lengths.push_back(length);
  }
  writer.endDocument(1, 1);
  ASSERT_TRUE(writer.status());
  const std::string all = bytes();
  const std::size_t xref = all.find("xref\r\n");
  ASSERT_NE(xref, std::string::npos);
  for (std::size_t object = 1; object <= 4; ++object) {
    const std::size_t entry = xref + 11 + object * 20;
    const std::size_t offset = std::stoul(all.substr(entry, 10));
    ASSERT_EQ(all.substr(offset, 8), std::to_string(object) + " 0 obj\r") << object;
    const std::size_t length = std::stoul(all.substr(all.find("/Length ", offset) + 8));
    EXPECT_EQ(length, lengths[object - 1]) << object;
    const std::size_t data = all.find("stream\r\n", offset) + 8;
    EXPECT_EQ(all.substr(data + length, 9), "endstream") << object;
  }
}

TEST_F(Writer, CopiesAFileBodyOnlyWhenTheFileExists) {
  writer.startDocument();
  EXPECT_EQ(writer.PDFobject(ObjectKind::FileBody, "T:\\MISSING.OBJ"), std::nullopt);
  EXPECT_EQ(writer.lastObject(), 0);
  const std::string body =
      "<< /Type /XObject >>\r\nstream\r\n" + std::string(3000, 'z') + "\r\nendstream\r\nendobj\r\n";
  folder.write("BACK.OBJ", body);
  EXPECT_EQ(writer.PDFobject(ObjectKind::FileBody, "T:\\BACK.OBJ"), 1);
  EXPECT_EQ(bytes(), "%PDF-1.3\r\n1 0 obj\r\n" + body);
}

TEST_F(Writer, AnUnknownKindIsAnImpossibleState) {
  EXPECT_THROW(writer.PDFobject(static_cast<ObjectKind>(8)), base::FatalError);
}

TEST_F(Writer, AFullDiskReachesTheCaller) {
  std::filesystem::create_symlink("/dev/full", folder / "FULL.PDF");
  const base::FileNumberGuard full(base::OpenenBestand("T:\\FULL.PDF", "B", "RW", ""));
  ASSERT_TRUE(full);
  PdfWriter onFullDisk(full.get());
  onFullDisk.startDocument();
  onFullDisk.PDFobject(ObjectKind::Dictionary, "/Type /Catalog");
  onFullDisk.endDocument(1, 1);
  ASSERT_FALSE(onFullDisk.status());
  EXPECT_EQ(onFullDisk.status().error().code, ENOSPC);
}

}  // namespace
}  // namespace tolbrix::web::pdf
