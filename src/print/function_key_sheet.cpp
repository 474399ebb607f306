#include "print/function_key_sheet.h"

#include <vector>

#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/texts.h"
#include "base/text/letter_case.h"
#include "base/ui/key.h"
#include "base/ui/line_editor.h"
#include "base/ui/menus.h"
#include "base/ui/screen.h"
#include "base/ui/title_line.h"
#include "output/destination/viewer_launch.h"
#include "texts/tq_print.h"
#include "web/pdf/fixed_objects.h"
#include "web/pdf/page_tree.h"
#include "web/pdf/pdf_numbers.h"
#include "web/pdf/pdf_writer.h"
#include "web/pdf/text_metrics.h"
#include "web/pdf/text_painter.h"

namespace tolbrix::print {

namespace {

constexpr std::size_t kLongestText = 40;
constexpr std::size_t kCutText = 35;
constexpr int kKeysPerGroup = 12;
constexpr std::string_view kGroups[] = {"", "Shift-", "Ctrl-", "Alt-"};
constexpr int kFirstFormText = 3501, kLastFormText = 3520;

// The card's layout, in points on an A4 page in landscape.
constexpr double kPageWidth = 842, kPageHeight = 595;
constexpr int kLeft = 36, kTitleBaseline = 555, kFirstRowTop = 530;
constexpr int kColumnWidth = 194, kRowHeight = 38, kLabelWidth = 50, kBoxGap = 8, kBoxHeight = 26;
constexpr int kTitleSize = 16, kLabelSize = 9, kTextSize = 9, kTextInset = 3;
constexpr std::string_view kRegularFont = "/F1", kBoldFont = "/F2";

// The cards on offer: each text is a card's title. A text of an earlier version names the form
// file that it filled, and a comma, before the title.
std::string cardTitle(const std::string& text) {
  const auto comma = text.find(',');
  if (comma == std::string::npos || !base::UPCASE(text.substr(0, comma)).ends_with(".PDF")) return text;
  return text.substr(comma + 1);
}

std::vector<std::string> cardTitles() {
  std::vector<std::string> titles;
  for (int number = kFirstFormText; number <= kLastFormText; ++number) {
    const std::string title = cardTitle(base::ProgTekst(number));
    if (!title.empty()) titles.push_back(title);
  }
  return titles;
}

// A text shown at a place, in the charts' Helvetica with our code page's glyphs.
std::string placedText(std::string_view font, int size, double x, double y, std::string_view text) {
  return "BT " + std::string(font) + " " + std::to_string(size) + " Tf " + web::pdf::PDFgetal(x) + " " +
         web::pdf::PDFgetal(y) + " Td (" + web::pdf::pdfStringContents(web::pdf::inFontCodes(text)) +
         ") Tj ET";
}

// The drawing of one key: its name, the box beside it and the text in the box.
std::vector<std::string> keyLines(int key, std::string_view text) {
  const int column = (key - 1) / kKeysPerGroup, row = (key - 1) % kKeysPerGroup;
  const int x = kLeft + column * kColumnWidth, top = kFirstRowTop - row * kRowHeight;
  const int boxLeft = x + kLabelWidth, boxWidth = kColumnWidth - kLabelWidth - kBoxGap;
  const int bottom = top - kBoxHeight, baseline = bottom + (kBoxHeight - kTextSize) / 2 + 2;
  std::vector<std::string> lines{placedText(kBoldFont, kLabelSize, x, baseline, functionKeyName(key)),
                                 std::to_string(boxLeft) + " " + std::to_string(bottom) + " " +
                                     std::to_string(boxWidth) + " " + std::to_string(kBoxHeight) + " re S"};
  if (text.empty()) return lines;
  const std::string shown = sheetText(text);
  const float room = static_cast<float>(boxWidth - 2 * kTextInset);
  const std::int32_t size = web::pdf::PDFfontGrootteFit(shown, kTextSize, room, 0);
  lines.push_back(placedText(kRegularFont, size, boxLeft + kTextInset, baseline, shown));
  return lines;
}

class NoLinks : public web::pdf::LinkRecords {
 public:
  std::int64_t count() const override { return 0; }
  web::pdf::LinkArea read(std::int64_t) const override { return {}; }
};

}  // namespace

std::string functionKeyName(int i) {
  return std::string(kGroups[(i - 1) / kKeysPerGroup]) + "F" + std::to_string((i - 1) % kKeysPerGroup + 1);
}

std::string sheetText(std::string_view text) {
  if (text.size() <= kLongestText) return std::string(text);
  return std::string(text.substr(0, kCutText)) + ".....";
}

platform::Status writeFunctionKeyCard(int fileNumber, const std::array<std::string, 49>& keys,
                                      std::string_view title) {
  using web::pdf::ObjectKind;
  web::pdf::PdfWriter writer(fileNumber);
  writer.startDocument();
  const web::pdf::FixedObjects fixed = web::pdf::writeFixedObjects(writer, {std::string(title), "", ""});
  const auto content = writer.PDFobject(ObjectKind::StreamStart, "0.5 G 0.75 w");
  writer.line(placedText(kBoldFont, kTitleSize, kLeft, kTitleBaseline, "TOLBRIX  " + std::string(title)));
  for (int key = 1; key <= 48; ++key)
    for (const std::string& line : keyLines(key, keys[static_cast<std::size_t>(key)])) writer.line(line);
  (void)writer.PDFobject(ObjectKind::StreamEnd);
  const web::pdf::DocumentPages pages{{content.value_or(0)}, kPageWidth, kPageHeight, fixed, std::nullopt};
  web::pdf::writePageTree(writer, pages, NoLinks{});
  return writer.status();
}

void functionKeySheetJob() {
  base::Kleur(base::kPairScreen);
  base::KaderTeken(1, 1, 25, 80, base::kFrameClear);
  base::StatusRegel("F-keys", base::kTitleFrameSingle);
  const std::vector<std::string> titles = cardTitles();
  if (titles.empty()) return;
  base::Key keys;
  int choice = 1;
  base::Kleur(base::kPairMessage);
  base::KeuzeMenu(13, 41, titles, 0, keys, choice, base::ProgTekst(txt::kKeySheetTitle),
                  base::kMenuAutoWidth | base::kMenuCentreColumn | base::kMenuCentreRow |
                      base::kMenuSaveScreen | base::kMenuTitleInverse | base::kMenuEmptyRows);
  base::Kleur(base::kPairScreen);
  if (base::isChar(keys, base::kEsc) || choice < 1 || choice > static_cast<int>(titles.size())) return;
  const std::string& title = titles[static_cast<std::size_t>(choice - 1)];
  const std::string cardName = base::PadCompleet(base::TEMPPATH, "f-key.pdf");
  std::array<std::string, 49> texts;
  for (int i = 1; i <= 48; ++i) texts[static_cast<std::size_t>(i)] = base::FKEY[static_cast<std::size_t>(i)];
  {
    const base::FileNumberGuard file(base::OpenenBestand(cardName, "O", "W", ""));
    // A card that cannot be written is not shown: the viewer would show an older one.
    if (!file || !writeFunctionKeyCard(file.get(), texts, title)) return;
  }
  (void)output::ViewerOpen(cardName);
}

}  // namespace tolbrix::print
