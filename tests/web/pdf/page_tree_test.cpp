#include "web/pdf/page_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdf_fixture.h"
#include "web/pdf/painter.h"

namespace tolbrix::web::pdf {
namespace {

class LinksInMemory : public LinkRecords {
 public:
  explicit LinksInMemory(std::vector<LinkArea> links) : links_(std::move(links)) {}
  std::int64_t count() const override { return static_cast<std::int64_t>(links_.size()); }
  LinkArea read(std::int64_t record) const override { return links_[static_cast<std::size_t>(record - 1)]; }

 private:
  std::vector<LinkArea> links_;
};

LinkArea around(std::int32_t sheet, Point at, std::int32_t target) {
  return {sheet, at.x - 10, at.x + 10, at.y + 10, at.y - 10, target};
}

class PageTree : public PdfFile {
 protected:
  // Sheets as empty streams after the fixed objects, then the pass.
  std::string chart(int sheets, const std::vector<LinkArea>& links,
                    std::optional<std::int32_t> background = {}) {
    writer.startDocument();
    DocumentPages pages;
    pages.fixed = writeFixedObjects(writer, {"Smit", "Fan", ""});
    pages.width = 841.8897637795275;
    pages.height = 595.275590551181;
    pages.background = background;
    for (int sheet = 1; sheet <= sheets; ++sheet) {
      pages.contents.push_back(*writer.PDFobject(ObjectKind::StreamStart, "1 J"));
      writer.PDFobject(ObjectKind::StreamEnd);
    }
    writePageTree(writer, pages, LinksInMemory(links));
    EXPECT_TRUE(writer.status());
    return bytes();
  }
};

TEST_F(PageTree, OneSheetWithoutLinks) {
  const std::string all = chart(1, {});
  // Objects 1 to 7 fixed, 8 the stream, 9 the tree, 10 the page, 11 the catalog.
  EXPECT_NE(all.find("9 0 obj\r\n<<\r\n/Type /Pages\r\n/Count 1\r\n/Kids [ 10 0 R ]\r\n>>\r\nendobj"),
            std::string::npos);
  EXPECT_NE(all.find("/MediaBox [0 0 841.8897637795275 595.275590551181]"), std::string::npos);
  EXPECT_NE(all.find("/Resources << /Font << /F1 3 0 R /F2 4 0 R /F3 5 0 R /F4 6 0 R /F5 7 0 R >> "
                     "/ProcSet [/PDF /Text] >>\r\n/Contents 8 0 R\r\n>>"),
            std::string::npos);
  EXPECT_EQ(all.find("/Annots"), std::string::npos);
  EXPECT_NE(all.find("11 0 obj\r\n<<\r\n/Type /Catalog\r\n/Pages 9 0 R\r\n>>"), std::string::npos);
  EXPECT_NE(all.find("/Size 12\r\n/Info 1 0 R\r\n/Root 11 0 R"), std::string::npos);
}

TEST_F(PageTree, ListsEachSheetsLinksOnItsPage) {
  const std::string all = chart(3, {around(1, {300, 400}, 2), around(1, {500, 100}, 3),
                                    around(2, {421, 150}, 1), around(3, {421, 150}, 1)});
  // Streams 8 to 10, tree 11, pages 12 to 14, annotations 15 to 18, catalog 19.
  EXPECT_NE(all.find("/Contents 8 0 R\r\n/Annots [ 15 0 R 16 0 R ]\r\n>>"), std::string::npos);
  EXPECT_NE(all.find("/Contents 9 0 R\r\n/Annots [ 17 0 R ]\r\n>>"), std::string::npos);
  EXPECT_NE(all.find("/Contents 10 0 R\r\n/Annots [ 18 0 R ]\r\n>>"), std::string::npos);
  EXPECT_NE(all.find("15 0 obj\r\n<<\r\n/Type /Annot\r\n/Subtype /Link\r\n/Rect [290 390 310 410]\r\n"
                     "/Dest [13 0 R /FitB]\r\n/Border [0 0 0]\r\n/H /I\r\n>>"),
            std::string::npos);
  EXPECT_NE(all.find("19 0 obj\r\n<<\r\n/Type /Catalog"), std::string::npos);
}

TEST_F(PageTree, SpreadsManyPagesOverLinesOfAtMostEightyCharacters) {
  const std::string all = chart(40, {});
  const std::size_t kids = all.find("/Kids [");
  const std::string tree = all.substr(kids, all.find(">>\r\nendobj", kids) - kids);
  std::size_t lineCount = 0;
  for (std::size_t start = 0; start < tree.size(); ++lineCount) {
    const std::size_t end = tree.find("\r\n", start);
    const std::string line = tree.substr(start, end - start);
    EXPECT_LE(line.size(), 87U) << line;  // written once it has grown past 80
    EXPECT_TRUE(lineCount == 0 || line.starts_with(" ")) << line;
    start = end + 2;
  }
  EXPECT_GT(lineCount, 3U);
  EXPECT_NE(tree.find(" 88 0 R ]"), std::string::npos);  // tree 48, the last page 48 + 40
}

TEST_F(PageTree, NamesTheBackgroundImageOnlyWhenThereIsOne) {
  const std::string all = chart(1, {}, 8);
  EXPECT_NE(all.find("/ProcSet [/PDF /Text /ImageB] /XObject <</im1 8 0 R >> >>"), std::string::npos);
}

}  // namespace
}  // namespace tolbrix::web::pdf
