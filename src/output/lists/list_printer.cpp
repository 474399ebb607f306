#include "output/lists/list_printer.h"

#include <algorithm>
#include <optional>

#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/text/bytes.h"
#include "base/text/calendar.h"
#include "base/text/display_codes.h"
#include "base/text/fixed_point.h"
#include "base/text/letter_case.h"
#include "base/ui/key.h"
#include "base/ui/keyboard.h"
#include "base/ui/line_editor.h"
#include "base/ui/messages.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "base/ui/title_line.h"
#include "engine/fields/display_forms.h"
#include "engine/fields/display_state.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "engine/sortindex/sort_index.h"
#include "engine/tables/table_files.h"
#include "expr/code.h"
#include "expr/compiler.h"
#include "expr/eval/evaluation.h"
#include "output/conversion/document_type.h"
#include "output/driver/device_record.h"
#include "output/writer/output_state.h"
#include "output/writer/paged_writer.h"
#include "sorting/index_order.h"
#include "texts/tq_print.h"
#include "texts/tqrun.h"

namespace tolbrix::output {

namespace {

constexpr std::int32_t kRawPieceFlags = kLinePiece | kWithoutLineStart;
constexpr std::int32_t kEndlessRecordLines = 2147483647;
constexpr int kProgressEvery = 10;
const std::string kUnderlineOn =
                      "\x1B"
                      "A",
                  kBoldOn = "\x1B@", kBoldOff = "\x1B`",
                  kUnderlineOff =
                      "\x1B"
                      "a";

void beepIfAsked() {
  if (base::optionSet(base::kOptionBeep)) base::terminal().beep();
}

std::string rightTrimmed(std::string_view text) {
  const auto end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

std::string leftTrimmed(std::string_view text) {
  const auto start = text.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string() : std::string(text.substr(start));
}

std::string blanks(int n) {
  return std::string(static_cast<std::size_t>(std::max(n, 0)), ' ');
}

// A framed window of message lines in the message colours, with the screen under it kept.
struct MessageFrame {
  MessageFrame(int top, int bottom, int left, int right) : saved(top, left, bottom, right) {
    base::Kleur(base::kPairMessage);
    base::KaderTeken(top, left, bottom, right, base::kFrameDouble);
  }
  ~MessageFrame() { base::Kleur(base::kPairScreen); }
  base::ScreenGuard saved;
};

// A yes/no answer edited at the cursor, starting as no; true for anything but the no letter.
bool answeredYes() {
  std::string answer(1, base::noLetter());
  int flags = base::kEditCapitals;
  int length = 1;
  base::Key keys;  // Enter and Esc end the editing
  base::InvoerRegel(answer, flags, length, keys, base::yesNoRanges());
  return answer.empty() || base::upperCase(static_cast<unsigned char>(answer[0])) != base::noLetter();
}

bool widthWarningAccepted(int listWidth, int pageWidth) {
  beepIfAsked();
  const MessageFrame frame(4, 12, 3, 78);
  base::PrintAt(5, 5, base::ProgTekst(txt::kListWiderThanPage) + std::to_string(listWidth));
  base::PrintAt(6, 5, base::ProgTekst(txt::kListPageWidth) + std::to_string(pageWidth));
  const int texts[] = {txt::kListWiderWhy, txt::kListWiderHint, txt::kListWiderHint2,
                       txt::kListWiderQuestion};
  for (int i = 0; i < 4; ++i) base::PrintAt(8 + i, 5, base::ProgTekst(texts[i]));
  return answeredYes();
}

void showColumnBroken() {
  const MessageFrame frame(10, 15, 5, 75);
  base::PrintAt(11, 7, base::ProgTekst(txt::kListColumnBroken));
  base::PrintAt(12, 7, base::ProgTekst(txt::kListColumnBrokenWhy));
  base::PrintAt(14, 7, base::ProgTekst(txt::kPressAKey));
  (void)base::ToetsLees();
}

bool unknownFieldsAccepted() {
  const MessageFrame frame(10, 15, 5, 75);
  const int texts[] = {txt::kListUnknownFields, txt::kListUnknownFieldsWhy, txt::kListUnknownFieldsBlank,
                       txt::kListUnknownFieldsQuestion};
  for (int i = 0; i < 4; ++i) base::PrintAt(11 + i, 7, base::ProgTekst(texts[i]));
  return answeredYes();
}

// The column compiled as a number (quietly), as a text with numbers, or as a number with the
// messages of the names it does not know.
bool compileColumn(PrintColumn& column) {
  struct Attempt {
    std::uint32_t kind;
    ValueKind result;
  };
  constexpr std::uint32_t kNumber = static_cast<std::uint32_t>(expr::ExpressionKind::kNumber);
  constexpr std::uint32_t kText = static_cast<std::uint32_t>(expr::ExpressionKind::kText);
  const Attempt attempts[] = {{kNumber | expr::kSilent, ValueKind::Number},
                              {kText | expr::kNumbersInText, ValueKind::Text},
                              {kNumber, ValueKind::Number}};
  for (const Attempt& attempt : attempts) {
    std::string code;
    if (!expr::ExpressieCompileer(column.source, code, attempt.kind)) continue;
    column.kind = attempt.result;
    column.code = std::move(code);
    return true;
  }
  return false;
}

std::string columnValue(const PrintColumn& column, int table) {
  const expr::EvalFlags context =
      table == engine::BESTAND.TABELHUWELIJKEN ? expr::kRelationContext : expr::kPersonContext;
  std::optional<engine::ScopedDisplayOptions> plain;
  if (column.plainDates)
    plain.emplace(static_cast<std::int16_t>(engine::WEERGAVEOPTIES & ~std::int16_t{engine::kDatesAsText}));
  expr::CodeReader reader(column.code);
  const expr::ExpressionKind kind =
      column.kind == ValueKind::Text ? expr::ExpressionKind::kText : expr::ExpressionKind::kNumber;
  const expr::Envelope envelope = reader.envelope(kind);
  if (reader.broken()) return {};
  if (column.kind == ValueKind::Text)
    return envelope.constant ? std::string(envelope.body) : expr::TextBer(envelope.body, context);
  if (envelope.constant)
    return std::to_string(envelope.body.empty() ? 0 : static_cast<unsigned char>(envelope.body[0]));
  return base::FixNaarTekst(expr::GetalBer(envelope.body, context));
}

void keepDatesWhole(ColumnLayout& layout) {
  if (!engine::displayOption(engine::kDatesAsText)) return;
  const int widest = engine::widestDateText();
  for (PrintColumn& column : layout.columns) column.plainDates = column.width < widest;
}

// The record's line: each value, with leading blanks dropped while it is too wide, cut to its
// column and put into the template.
std::string recordLine(const ColumnLayout& layout, int table, int pageWidth) {
  std::string line = layout.lineTemplate;
  for (const PrintColumn& column : layout.columns) {
    std::string value = columnValue(column, table);
    while (base::ZichtbareLengte(value) > column.width && !value.empty() && value[0] == ' ')
      value.erase(0, 1);
    value = base::CodeTekstLeft(value, column.width);
    base::CodeTekstMidZet(line, column.start, base::ZichtbareLengte(value), value);
  }
  return base::CodeTekstLeft(line, pageWidth);
}

struct ListPage {
  int table = 0;
  const ListDefinition* definition = nullptr;
  const ColumnLayout* layout = nullptr;
  int pageWidth = 0;
  std::string selection, sort;
};

std::vector<std::string> headerBlock(const ListPage& page) {
  const ListDefinition& d = *page.definition;
  const int w = std::min(page.layout->width, page.pageWidth);
  std::vector<std::string> lines;
  if (const int kind = d.headerOptions & kHeaderTitleBits; kind != kNoTitleLine) {
    const std::string text = base::CodeTekstLeft(
        titleText(kind, d.title, page.layout->width, w, base::ProgTekst(txt::kListPageLabel), PAGINANUMMER),
        page.pageWidth);
    lines.push_back(kUnderlineOn + kBoldOn + text + kBoldOff + kUnderlineOff);
  }
  if (d.headerOptions & kHeaderFileAndDate) {
    std::string format;
    const std::string today = base::DatumNorm(format, engine::fileDateLayout(), base::localDateToday());
    lines.push_back(kBoldOn + base::ProgTekst(txt::kListFileLabel) + kBoldOff +
                    rightTrimmed(engine::STAMFILE));
    lines.push_back(kBoldOn + base::ProgTekst(txt::kListDateLabel) + kBoldOff + today);
  }
  if ((d.headerOptions & kHeaderSelection) && !page.selection.empty())
    for (auto& line : wrappedLines(base::ProgTekst(txt::kListSelectionLabel), page.selection, "&|", w))
      lines.push_back(std::move(line));
  if ((d.headerOptions & kHeaderSort) && !page.sort.empty())
    for (auto& line : wrappedLines(base::ProgTekst(txt::kListSortLabel), page.sort, "+", w))
      lines.push_back(std::move(line));
  if (d.headerOptions & (kHeaderTitleBits | kHeaderSelection | kHeaderSort)) lines.emplace_back();
  if (d.headerOptions & kHeaderColumnHeads) {
    lines.push_back(base::CodeTekstLeft(page.layout->head1, page.pageWidth));
    lines.push_back(base::CodeTekstLeft(page.layout->head2, page.pageWidth));
  }
  return lines;
}

void showProgress(std::int32_t position, std::int32_t count, std::int32_t record) {
  if (APPARAAT.NAARSCHERM || position % kProgressEvery != 0) return;
  if (REGELTELLER < 0 && PAGINANUMMER <= 1) return;
  base::Kleur(base::kPairMessage);
  base::Voortgangsbalk(0, 0, 0, position, count, 0, record);
  base::Kleur(base::kPairScreen);
}

// Writes the record lines under their header blocks; false when a write failed.
bool printRecords(const ListPage& page) {
  const auto& tabel = engine::TABEL[static_cast<std::size_t>(page.table)];
  const std::int32_t count = tabel.SORTAANTAL;
  const bool pageBreaks = (page.definition->headerOptions & kHeaderPageBreaks) != 0 || APPARAAT.NAARSCHERM;
  // A list without page breaks runs on in a file, but paper comes in sheets: on a printer its
  // records go on to the next sheet, and only the header block stays at the top of the first.
  const bool recordsEndPages = pageBreaks || APPARAAT.SOORT == DeviceKind::Printer;
  sorting::WindowLines lines;
  const std::int32_t window = sorting::windowPlacesFor(
      static_cast<std::size_t>(std::max(std::min(page.layout->width, page.pageWidth), 0)));
  std::int32_t done = 0;
  for (std::int32_t first = 0; first < count; first += window) {
    const std::int32_t places = std::min(window, count - first);
    (void)sorting::gatherWindow(page.table, first, places, lines, [&](std::int32_t listed) {
      const std::int32_t record = std::abs(listed);
      showProgress(++done, count, record);
      engine::RecordLeesVlag(page.table, record, engine::kReadPassing);
      return std::optional(recordLine(*page.layout, page.table, page.pageWidth));
    });
    for (std::int32_t place = 0; place < places; ++place) {
      if (first + place == 0 || (pageBreaks && !(UITVOERVLAGGEN & kPageOpen)))
        for (const std::string& line : headerBlock(page))
          if (!UitvoerRegel(line, REGELTELLER, kWithoutLineStart)) return false;
      const std::int32_t pageLines = APPARAAT.REGELS;
      if (!recordsEndPages) APPARAAT.REGELS = kEndlessRecordLines;
      const bool written = UitvoerRegel(lines.at(place), REGELTELLER, kWithoutLineStart);
      APPARAAT.REGELS = pageLines;
      if (!written) return false;
    }
  }
  return true;
}

std::string selectionOf(int table, bool sort) {
  const auto& texts = sort ? engine::CURRENT_GENEALOGY.sort : engine::CURRENT_GENEALOGY.selection;
  const auto& tabel = engine::TABEL[static_cast<std::size_t>(table)];
  if (tabel.HUIDIGEINDEX < 0 || tabel.HUIDIGEINDEX > engine::kMaxSortIndexes) return {};
  return rightTrimmed(texts[static_cast<std::size_t>(table)][static_cast<std::size_t>(tabel.HUIDIGEINDEX)]);
}

}  // namespace

int spareShare(int fullWidth, int spare, int sum) {
  if (sum <= 0) return 0;
  const long long product = static_cast<long long>(fullWidth) * spare;
  long long share = product / sum;
  const long long twiceRest = 2 * (product % sum);
  if (twiceRest > sum || (twiceRest == sum && share % 2 != 0)) ++share;
  return static_cast<int>(share);
}

std::string widenedHead1(std::string_view part, int share) {
  if (share == 0 || part.empty()) return std::string(part) + blanks(share);
  return std::string(part.substr(0, part.size() - 1)) + blanks(share) + part.back();
}

std::string widenedHead2(std::string_view part, int share) {
  if (share == 0 || part.empty()) return std::string(part) + blanks(share);
  const char filler = part.size() >= 2 ? part[part.size() - 2] : part.back();
  return std::string(part.substr(0, part.size() - 1)) + std::string(static_cast<std::size_t>(share), filler) +
         part.back();
}

ColumnLayout layOutColumns(const ListDefinition& definition, int available) {
  ColumnLayout layout;
  layout.width = definition.width;
  int spare = 0, sum = 0;
  if (definition.width < available && available < 32000) {
    spare = available - definition.width;
    for (const auto& column : definition.columns)
      if (column.options & kTakesSpareWidth) sum += column.fullWidth();
  }
  for (const auto& column : definition.columns) {
    int share = 0;
    if ((column.options & kTakesSpareWidth) && spare != 0) {
      share = spareShare(column.fullWidth(), spare, sum);
      sum -= column.fullWidth();
      spare -= share;
      layout.width += share;
    }
    PrintColumn entry;
    entry.options = column.options;
    layout.lineTemplate += column.prefix;
    entry.start = static_cast<int>(layout.lineTemplate.size()) + 1;
    entry.width = column.width + share;
    layout.lineTemplate += blanks(entry.width) + column.suffix;
    layout.head1 += widenedHead1(column.header1, share);
    layout.head2 += widenedHead2(column.header2, share);
    entry.source = std::string(alignmentFunction(column.alignment())) + column.expression + "," +
                   std::to_string(entry.width) + ")";
    layout.columns.push_back(std::move(entry));
  }
  return layout;
}

std::string titleText(int kind, std::string_view title, int listWidth, int pageWidth,
                      std::string_view pageLabel, std::int32_t page) {
  const std::string number = std::string("   " + std::to_string(page)).substr(std::to_string(page).size());
  const int labelled = pageWidth - 3 - static_cast<int>(pageLabel.size());
  switch (kind) {
    case kTitleOnly:
      return base::CodeTekstLeft(std::string(title) + blanks(listWidth), pageWidth);
    case kPageNumberOnly:
      return blanks(labelled) + std::string(pageLabel) + number;
    case kTitleAndPageNumber:
      return base::CodeTekstLeft(std::string(title) + blanks(pageWidth), labelled) + std::string(pageLabel) +
             number;
    default:
      return {};
  }
}

std::vector<std::string> wrappedLines(std::string_view label, std::string_view text,
                                      std::string_view separators, int width) {
  std::vector<std::string> lines;
  const int indent = static_cast<int>(label.size()) + 1;
  std::string line = kBoldOn + std::string(label) + kBoldOff;
  int column = indent;
  bool fresh = true;  // the line holds only the label or the indent
  const auto newLine = [&] {
    lines.push_back(line);
    line = blanks(indent - 1);
    column = indent;
    fresh = true;
  };
  const auto place = [&](const std::string& piece) {
    line += " " + piece;
    column += static_cast<int>(piece.size()) + 1;
    fresh = false;
  };
  std::string rest = rightTrimmed(text);
  while (!leftTrimmed(rest).empty()) {
    rest = leftTrimmed(rest);
    const auto at = rest.find_first_of(separators);
    std::string part;
    if (at == std::string::npos) {
      part = rest;
      rest.clear();
    } else {
      part = rightTrimmed(rest.substr(0, at)) + " " + rest[at];
      rest = rest.substr(at + 1);
    }
    if (column + static_cast<int>(part.size()) <= width) {
      place(part);
      continue;
    }
    if (fresh) {
      while (!part.empty()) {
        const auto blank = part.find(' ');
        const std::string word = part.substr(0, blank);
        if (column + static_cast<int>(word.size()) > width) break;
        place(word);
        part = blank == std::string::npos ? std::string() : leftTrimmed(part.substr(blank + 1));
      }
      if (fresh) {
        // A word wider than the room after the label stands alone, cut at the width.
        const auto blank = part.find(' ');
        line = base::CodeTekstLeft(line + " " + part.substr(0, blank), width);
        fresh = false;
        part = blank == std::string::npos ? std::string() : leftTrimmed(part.substr(blank + 1));
      }
    }
    if (!part.empty()) rest = rightTrimmed(part + " " + rest);
    newLine();
  }
  if (!fresh || lines.empty()) lines.push_back(line);
  return lines;
}

std::string rawPiece(std::string_view text) {
  return std::string{base::kCodeEsc, static_cast<char>(base::code::kFirstBlock)} +
         base::MKL4(static_cast<std::int32_t>(text.size() + 8)) + std::string(2, '\0') + std::string(text);
}

bool DocumentFrame::open() {
  const DocumentType type = documentType(APPARAAT.TEKENSET);
  std::string opening;
  if (isHtml(type)) {
    opening = "<pre>";
    closing_ = "</pre>";
    html_ = true;
  } else if (type == DocumentType::Rtf) {
    const Font* font = APPARAAT.chosenFont();
    opening = "{\\f11\\fs" + std::to_string(font ? font->REGELHOOGTE : 0) + " ";
    closing_ = "}";
  } else {
    return true;
  }
  if (!UitvoerRegel(rawPiece(opening), REGELTELLER, kRawPieceFlags)) return false;
  opened_ = PAGINAUITVOEREN;
  if (html_) {
    // Inside the preformatted block each line ends in CR LF, whatever the driver's line end is.
    keptLineEnd_ = APPARAAT.REGELEINDE;
    APPARAAT.REGELEINDE = DRIVERCODES(APPARAAT.SOORT).append("\r\n");
  }
  return true;
}

bool DocumentFrame::close() {
  if (html_) {
    APPARAAT.REGELEINDE = keptLineEnd_;
    html_ = false;
  }
  if (!opened_) return true;
  opened_ = false;
  return UitvoerRegelPrint(closing_);
}

DocumentFrame::~DocumentFrame() {
  if (html_) APPARAAT.REGELEINDE = keptLineEnd_;
}

void PrintLijst(int table, std::string& listText, std::int32_t mode) {
  const ListDefinition definition = parseListDefinition(listText);
  const bool testOnly = (mode & kListTestOnly) != 0;
  if (definition.table != table || table < 1 || table > engine::kTableCount) {
    listText.clear();
    beepIfAsked();
    return;
  }
  if (definition.width == 0) {
    listText.clear();
    return;
  }
  const int pageWidth = APPARAAT.KOLOMMEN - PAGINAINDELING.LINKERMARGE;
  if (!testOnly && pageWidth < definition.width && !widthWarningAccepted(definition.width, pageWidth)) return;
  // More columns than the column table holds: the definition is refused like a broken one.
  if (static_cast<int>(definition.columns.size()) > kMostListColumns) {
    listText.clear();
    showColumnBroken();
    return;
  }
  ColumnLayout layout = layOutColumns(definition, pageWidth);
  keepDatesWhole(layout);
  expr::AFWEZIGEVELDEN.clear();
  for (PrintColumn& column : layout.columns) {
    if (compileColumn(column)) continue;
    listText.clear();
    showColumnBroken();
    return;
  }
  if (testOnly) {
    if (!expr::AFWEZIGEVELDEN.empty() && !unknownFieldsAccepted()) listText.clear();
    return;
  }
  UITVOERVLAGGEN = 0;
  PAGINANUMMER = 1;
  REGELTELLER = 1;
  const ListPage page{
      table, &definition, &layout, pageWidth, selectionOf(table, false), selectionOf(table, true)};
  DocumentFrame frame;
  if (!frame.open()) return;
  (void)printRecords(page);
  (void)frame.close();
}

}  // namespace tolbrix::output
