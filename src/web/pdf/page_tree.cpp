#include "web/pdf/page_tree.h"

#include <string>

#include "web/pdf/pdf_numbers.h"

namespace tolbrix::web::pdf {
namespace {

constexpr std::size_t kLongestKidsLine = 80;

// The numbers that the pass hands out, fixed before anything is written, since the tree lists
// the pages and each page lists its annotations.
struct Numbers {
  std::int32_t tree;
  std::int32_t sheets;
  std::int32_t page(std::int64_t sheet) const { return tree + static_cast<std::int32_t>(sheet); }
  std::int32_t annotation(std::int64_t record) const {
    return tree + sheets + static_cast<std::int32_t>(record);
  }
};

void writeTree(PdfWriter& writer, const Numbers& numbers) {
  writer.PDFobject(ObjectKind::DictionaryStart,
                   dictionaryLines({"/Type /Pages", "/Count " + std::to_string(numbers.sheets)}));
  std::string kids = "/Kids [";
  for (std::int32_t sheet = 1; sheet <= numbers.sheets; ++sheet) {
    kids += " " + PDFref(numbers.page(sheet));
    if (sheet == numbers.sheets) kids += " ]";
    if (kids.size() > kLongestKidsLine) {
      writer.line(kids);
      kids.clear();
    }
  }
  writer.PDFobject(ObjectKind::DictionaryEnd, kids);
}

std::string resources(const DocumentPages& pages) {
  std::string text = "/Resources << /Font <<";
  for (std::size_t font = 0; font < pages.fixed.fonts.size(); ++font)
    text += " /F" + std::to_string(font + 1) + " " + PDFref(pages.fixed.fonts[font]);
  if (!pages.background) return text + " >> /ProcSet [/PDF /Text] >>";
  return text + " >> /ProcSet [/PDF /Text /ImageB] /XObject <</im1 " + PDFref(*pages.background) + " >> >>";
}

// The annotations of one sheet: the records from the cursor on that lie on it.
std::string annotationsOf(std::int32_t sheet, const Numbers& numbers, const LinkRecords& links,
                          std::int64_t& cursor) {
  std::string list;
  for (; cursor <= links.count() && links.read(cursor).sheet == sheet; ++cursor)
    list += " " + PDFref(numbers.annotation(cursor));
  return list.empty() ? list : "/Annots [" + list + " ]";
}

void writePages(PdfWriter& writer, const DocumentPages& pages, const Numbers& numbers,
                const LinkRecords& links) {
  const std::string mediaBox =
      "/MediaBox [0 0 " + decimal16(pages.width) + " " + decimal16(pages.height) + "]";
  const std::string shared = resources(pages);
  std::int64_t cursor = 1;
  for (std::int32_t sheet = 1; sheet <= numbers.sheets; ++sheet) {
    writer.PDFobject(
        ObjectKind::Dictionary,
        dictionaryLines({"/Type /Page", "/Parent " + PDFref(numbers.tree), mediaBox, shared,
                         "/Contents " + PDFref(pages.contents[static_cast<std::size_t>(sheet - 1)]),
                         annotationsOf(sheet, numbers, links, cursor)}));
  }
}

void writeAnnotations(PdfWriter& writer, const Numbers& numbers, const LinkRecords& links) {
  for (std::int64_t record = 1; record <= links.count(); ++record) {
    const LinkArea link = links.read(record);
    const std::string rect = std::to_string(link.left) + " " + std::to_string(link.bottom) + " " +
                             std::to_string(link.right) + " " + std::to_string(link.top);
    writer.PDFobject(ObjectKind::Dictionary,
                     dictionaryLines({"/Type /Annot", "/Subtype /Link", "/Rect [" + rect + "]",
                                      "/Dest [" + PDFref(numbers.page(link.targetSheet)) + " /FitB]",
                                      "/Border [0 0 0]", "/H /I"}));
  }
}

}  // namespace

void writePageTree(PdfWriter& writer, const DocumentPages& pages, const LinkRecords& links) {
  const Numbers numbers{writer.lastObject() + 1, static_cast<std::int32_t>(pages.contents.size())};
  writeTree(writer, numbers);
  writePages(writer, pages, numbers, links);
  writeAnnotations(writer, numbers, links);
  const auto catalog = writer.PDFobject(
      ObjectKind::Dictionary, dictionaryLines({"/Type /Catalog", "/Pages " + PDFref(numbers.tree)}));
  writer.endDocument(pages.fixed.info, *catalog);
}

}  // namespace tolbrix::web::pdf
