// The keywords that give a text: work on texts, display codes and byte forms, dates, the
// output being produced, and facts of the open genealogy and the program.
#include <cmath>
#include <cstdio>
#include <ctime>

#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/settings.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/text/bytes.h"
#include "base/text/calendar.h"
#include "base/text/display_codes.h"
#include "base/text/letter_case.h"
#include "base/text/line_split.h"
#include "base/text/numbers.h"
#include "base/text/replace.h"
#include "base/text/soundex.h"
#include "engine/fields/display_forms.h"
#include "engine/fields/display_state.h"
#include "engine/model.h"
#include "engine/program_state.h"
#include "engine/tables/table_files.h"
#include "expr/compiler.h"
#include "expr/eval/evaluator.h"
#include "expr/eval/host.h"

namespace tolbrix::expr::eval {
namespace {

using engine::ScopedDisplayOptions;
using engine::WEERGAVEOPTIES;

constexpr char kEsc = '\x1B';
constexpr std::string_view kEndMark{"\x1B\x1A", 2};

std::int16_t withOptions(unsigned add, unsigned clear = 0) {
  return static_cast<std::int16_t>((static_cast<std::uint16_t>(WEERGAVEOPTIES) | add) & ~clear);
}

void sortable(TextItem& item, std::string text) {
  item.text = std::move(text);
  item.sortForm = true;
}

int visible(std::string_view text) {
  return base::ZichtbareLengte(text);
}

std::string padded(std::string text, int width) {
  const int have = visible(text);
  if (have < width) text.append(static_cast<std::size_t>(width - have), ' ');
  return text;
}

// Every ESC doubled, so that the bytes are not read as display codes.
std::string escaped(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) {
    out += c;
    if (c == kEsc) out += kEsc;
  }
  return out;
}

// ---- plain text work

void character(TextItem& item) {
  const std::int32_t n = integerArgument(item);
  if (failed()) return;
  if (n < 0 || n > 255) return fail();
  item.text = n == kEsc ? std::string(2, kEsc) : std::string(1, static_cast<char>(n));
}

void repeated(TextItem& item) {
  const std::int32_t n = integerArgument(item);
  if (failed()) return;
  const std::int32_t c = integerArgument(item);
  if (failed()) return;
  if (n < 0 || c < 0 || c > 255) return fail();
  sortable(item, std::string(static_cast<std::size_t>(c == kEsc ? 2 * n : n), static_cast<char>(c)));
}

void middle(TextItem& item) {
  const std::string text = textArgument(item);
  if (failed()) return;
  const std::int32_t from = integerArgument(item);
  if (failed()) return;
  const std::int32_t count = integerArgument(item);
  if (failed()) return;
  if (from < 1) return fail();
  if (count < 0) {
    const int length = visible(text);
    return sortable(item, from > length ? std::string() : base::CodeTekstMid(text, from, length - from + 1));
  }
  if (count == 0) return sortable(item, {});
  sortable(item, base::CodeTekstMid(padded(text, from + count - 1), from, count));
}

void wrappedLine(TextItem& item) {
  const std::string text = textArgument(item);
  if (failed()) return;
  const std::int32_t wanted = integerArgument(item);
  if (failed()) return;
  const std::int32_t width = integerArgument(item);
  if (failed()) return;
  if (wanted < 1 || width < 1) return fail();
  item.restoreFilled();
  const std::string ended = text + std::string(kEndMark);
  std::string found;
  int at = 1;
  for (int line = 1; at > 0 && line <= wanted; ++line) {
    const base::TextPiece piece = base::TekstAfbreken(ended, at, width);
    if (line == wanted) found = piece.text;
    at = piece.next;
  }
  if (found.find_first_not_of(' ') != std::string::npos) VELDGEVULD = true;
  sortable(item, std::move(found));
}

std::string decimalText(FixedPoint x, std::int32_t decimals) {
  long double scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  const long double value = static_cast<long double>(x) / base::kFixedOne;
  const long double limit = 2147483647.0L / scale;
  if (decimals < 0 || !(value > -limit && value < limit)) return base::FixNaarTekst(x);
  const auto rounded = static_cast<std::int64_t>(std::nearbyint(value * scale));
  std::string digits = std::to_string(rounded < 0 ? -rounded : rounded);
  if (decimals > 0) {
    if (digits.size() <= static_cast<std::size_t>(decimals))
      digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    digits.insert(digits.size() - static_cast<std::size_t>(decimals), 1, '.');
  }
  return (rounded < 0 ? "-" : "") + digits;
}

void numberText(TextItem& item) {
  const FixedPoint x = numberArgument(item);
  if (failed()) return;
  const std::int32_t decimals = integerArgument(item);
  if (failed()) return;
  std::string text = decimalText(x, decimals);
  if (text.starts_with('.')) text.insert(0, "0");
  if (text.starts_with("-.")) text.insert(1, "0");
  sortable(item, std::move(text));
}

void trimmedText(TextItem& item) {
  appendTextArgument(item, item.out);
  trimInPlace(item.out, item.start);
  item.sortForm = true;
}

enum class Placing { kCentre, kLeft, kRight };

// Text, width and fill character, read again with shorter given names while the text is too wide.
struct Fitted {
  std::string text;
  std::int32_t width = 0;
  char fill = ' ';
  int length = 0;
};

std::optional<Fitted> readFitted(TextItem& item) {
  Fitted fitted;
  fitted.text = textArgument(item);
  if (failed()) return std::nullopt;
  fitted.width = integerArgument(item);
  if (failed()) return std::nullopt;
  const std::int32_t fill = integerArgument(item);
  if (failed()) return std::nullopt;
  if (fill < 0 || fill > 255) {
    fail();
    return std::nullopt;
  }
  fitted.fill = static_cast<char>(fill);
  fitted.length = visible(fitted.text);
  return fitted;
}

std::optional<Fitted> fitted(TextItem& item) {
  const CodeReader start = item.code;
  std::optional<Fitted> result = readFitted(item);
  constexpr unsigned kShortNames = engine::kFirstGivenNameOnly | engine::kGivenNameInitials;
  const auto options = static_cast<std::uint16_t>(WEERGAVEOPTIES);
  for (const unsigned added : {kShortNames, unsigned{engine::kGivenNameInitials}}) {
    if (!result || result->length <= result->width) break;
    if (added == kShortNames && (options & kShortNames) == kShortNames) continue;
    if (added == engine::kGivenNameInitials && (options & engine::kGivenNameInitials) != 0) break;
    const ScopedDisplayOptions shorter(withOptions(added));
    item.code = start;
    result = readFitted(item);
  }
  return result;
}

void placed(TextItem& item, Placing placing) {
  const std::optional<Fitted> f = fitted(item);
  if (!f) return;
  if (f->length < f->width) {
    const auto room = static_cast<std::size_t>(f->width - f->length);
    const std::size_t before = placing == Placing::kCentre ? room / 2 : placing == Placing::kRight ? room : 0;
    return sortable(item, std::string(before, f->fill) + f->text + std::string(room - before, f->fill));
  }
  if (f->width < 0) return placing == Placing::kCentre ? sortable(item, {}) : fail();
  sortable(item, placing == Placing::kRight ? base::CodeTekstRight(f->text, f->width)
                                            : base::CodeTekstLeft(f->text, f->width));
}

void centred(TextItem& item) {
  placed(item, Placing::kCentre);
}
void leftSet(TextItem& item) {
  placed(item, Placing::kLeft);
}
void rightSet(TextItem& item) {
  placed(item, Placing::kRight);
}

void leftPart(TextItem& item) {
  const std::string text = textArgument(item);
  if (failed()) return;
  const std::int32_t n = integerArgument(item);
  if (failed() || n < 1) return;
  item.text = n < visible(text) ? base::CodeTekstLeft(text, n) : padded(text, n);
}

void rightPart(TextItem& item) {
  const std::string text = textArgument(item);
  if (failed()) return;
  const std::int32_t n = integerArgument(item);
  if (failed() || n < 1) return;
  const int length = visible(text);
  item.text = n < length ? base::CodeTekstRight(text, n)
                         : std::string(static_cast<std::size_t>(n - length), ' ') + text;
}

void inserted(TextItem& item) {
  std::string text = textArgument(item);
  if (failed()) return;
  const std::int32_t at = integerArgument(item);
  if (failed()) return;
  const std::string insert = textArgument(item);
  if (failed()) return;
  if (at < 1) return fail();
  const int length = visible(insert);
  text = padded(std::move(text), at + length - 1);
  base::CodeTekstMidZet(text, at, length, insert);
  sortable(item, std::move(text));
}

// The letters of a text mapped one by one, its display codes left as they are.
std::string mappedVisible(std::string_view text, unsigned char (*map)(unsigned char)) {
  std::string out(text);
  std::size_t at = 0;
  while (at < out.size()) {
    const std::size_t code = base::nextCode(out, at);
    for (; at < code; ++at) out[at] = static_cast<char>(map(static_cast<unsigned char>(out[at])));
    if (code >= out.size()) break;
    const auto found = base::codeAt(out, code);
    at = code + static_cast<std::size_t>(found ? std::max(found->length, 1) : 1);
  }
  return out;
}

void upperCased(TextItem& item) {
  sortable(item, mappedVisible(textArgument(item), base::upperCase));
}

void lowerCased(TextItem& item) {
  sortable(item, mappedVisible(textArgument(item), base::lowerCase));
}

void filtered(TextItem& item) {
  item.text = textArgument(item);
  if (!failed()) expressionHost().translateCharacters(item.text);
}

void roman(TextItem& item) {
  const std::int32_t n = integerArgument(item);
  if (!failed()) sortable(item, n > 0 ? base::RomeinsGetal(n) : std::string());
}

// A surname is coded without its prefix words, so that "van der Berg" sounds like "Berg"; read
// with its prefix behind it, the prefix's letters would end up in the code.
void soundex(TextItem& item) {
  const ScopedDisplayOptions options(withOptions(0, engine::kSurnameBeforePrefix));
  std::string name = textArgument(item);
  if (failed()) return;
  engine::NaamNormaal(name, engine::SurnamePart::WithoutPrefix);
  const std::int32_t mode = integerArgument(item);
  if (!failed()) sortable(item, base::SoundexCode(name, 4, static_cast<unsigned>(mode)));
}

void arrangedName(TextItem& item) {
  const ScopedDisplayOptions options(
      withOptions(0, engine::kSurnameBeforePrefix | engine::kSurnameUpperCase));
  std::string name = textArgument(item);
  if (failed()) return;
  const std::int32_t part = integerArgument(item);
  if (failed()) return;
  engine::NaamNormaal(name, static_cast<engine::SurnamePart>(std::clamp(part, 0, 2)));
  sortable(item, std::move(name));
  item.field = engine::BESTAND.VELDACHTERNAAM;
  item.type = kPlainText;
}

void languageText(TextItem& item) {
  const std::int32_t n = integerArgument(item);
  if (!failed()) sortable(item, base::TekstVervangKopie(base::ProgTekst(n), "\xDB", ""));
}

void filled(TextItem& item) {
  VELDGEVULD = false;
  appendTextArgument(item, item.out);
  if (failed() || VELDGEVULD) return;
  item.out.resize(item.start);
  item.restoreFilled();
}

void chosenText(TextItem& item) {
  const bool condition = logicalArgument(item);
  if (failed()) return;
  if (!condition) skipArgument(item, ExpressionKind::kText);
  appendTextArgument(item, item.out);
  if (condition && !failed()) skipArgument(item, ExpressionKind::kText);
  item.sortForm = true;
}

void evaluatedText(TextItem& item) {
  const std::string source = textArgument(item);
  if (failed()) return;
  std::string code;
  if (!ExpressieCompileer(source, code, static_cast<std::uint32_t>(ExpressionKind::kText))) return;
  CodeReader reader(code);
  Operand inner{reader, item.flags, item.filledAtStart};
  sortable(item, textArgument(inner));
}

// ---- display codes and byte forms

void styled(TextItem& item, char on, char off) {
  const std::string text = textArgument(item);
  if (!failed()) item.text = std::string{kEsc, on} + text + std::string{kEsc, off};
}

void bold(TextItem& item) {
  styled(item, '\x40', '\x60');
}
void underlined(TextItem& item) {
  styled(item, 'A', 'a');
}
void italic(TextItem& item) {
  styled(item, 'B', 'b');
}

void style(TextItem& item) {
  const std::int32_t n = integerArgument(item);
  if (failed()) return;
  if (n < 1 || n > 29) return fail();
  styled(item, static_cast<char>(66 + n), static_cast<char>(98 + n));
}

void newLine(TextItem& item) {
  item.text = {kEsc, '\r'};
}

// The header goes first and its length is filled in once the data behind it is worked out.
void byteBlock(TextItem& item) {
  constexpr std::size_t kLengthAt = 2;  // after the code's two bytes
  constexpr std::size_t kHeader = 8;    // the code's two bytes, the length and two zero bytes
  std::string& block = item.out;
  block += kEsc;
  block += '\x80';
  block.append(kHeader - kLengthAt, '\0');
  appendTextArgument(item, block);
  if (failed()) return;
  const std::string length = base::MKL4(static_cast<std::int32_t>(block.size() - item.start));
  block.replace(item.start + kLengthAt, length.size(), length);
}

void packed16(TextItem& item) {
  const std::int32_t n = integerArgument(item);
  if (failed()) return;
  if (n < -32768 || n > 32767) return fail();
  item.text = escaped(base::MKI2(static_cast<std::int16_t>(n)));
}

void packed32(TextItem& item) {
  const std::int32_t n = integerArgument(item);
  if (!failed()) item.text = escaped(base::MKL4(n));
}

void sortableNumber(TextItem& item) {
  const FixedPoint x = numberArgument(item);
  if (failed()) return;
  std::string bytes(1, x < 0 ? '\0' : '\x01');
  const auto raw = static_cast<std::uint64_t>(x);
  for (int shift = 56; shift >= 0; shift -= 8) bytes += static_cast<char>((raw >> shift) & 0xFF);
  item.text = escaped(bytes);
}

// ---- dates

// A text argument read as a stored date, with extra display options.
std::string dateArgument(TextItem& item, unsigned add = 0) {
  const ScopedDisplayOptions options(withOptions(add, engine::kDatesAsText));
  return textArgument(item);
}

void ageBetween(TextItem& item) {
  const std::int32_t n = integerArgument(item);
  if (failed()) return;
  const unsigned replacements =
      (n & 2) != 0 ? engine::kPersonReplacements | engine::kRelationReplacements : 0;
  const std::string first = dateArgument(item, replacements);
  if (failed()) return;
  const std::string second = dateArgument(item, replacements);
  if (failed()) return;
  const auto valueOf = [n](const std::string& d) {
    return (n & 5) != 0 ? base::wellFormedDateValue(d, engine::fileDateLayout()) : dateValue(d);
  };
  std::int32_t x = valueOf(first);
  std::int32_t y = valueOf(second);
  std::string text;
  if (x >= 1 && y >= 1 && y >= x) {
    const std::int32_t years = (y - x) / 10000;
    if ((n & 4) == 0) {
      text = integerText(years);
    } else {
      if (x % 10000 == 229)
        y -= years * 10000;
      else
        x += years * 10000;
      const base::DayNumber from = base::DatumDagnummer(x % 100, x / 100 % 100, x / 10000);
      const base::DayNumber to = base::DatumDagnummer(y % 100, y / 100 % 100, y / 10000);
      if (from.day != 0 && to.day != 0) text = integerText(to.day - from.day);
    }
  }
  if (text.empty()) item.restoreFilled();
  if ((item.flags & kSortKeyMode) != 0) {
    item.text = text.empty() ? std::string("\xFF\x01")
                             : std::string(4 - std::min<std::size_t>(4, text.size()), '0') + text + '\x01';
    return;
  }
  item.text = std::move(text);
}

// DAY$ and MONTH$: the date written out under one of three date options.
void datePart(TextItem& item, const std::array<std::string_view, 3>& forms) {
  const std::string date = dateArgument(item);
  if (failed()) return;
  const std::int32_t n = integerArgument(item);
  if (failed()) return;
  std::string text;
  if (n >= 0 && n <= 2 && isWellFormedDate(date)) {
    const engine::ScopedGlobal<std::string> dateOptions(base::DATUMOPTIES,
                                                        std::string(forms[static_cast<std::size_t>(n)]));
    const ScopedDisplayOptions options(engine::kDatesAsText);
    text = date;
    engine::DatumTekst(text);
    if (text == date) text.clear();
  }
  if (text.empty()) item.restoreFilled();
  sortable(item, std::move(text));
}

void dayOf(TextItem& item) {
  datePart(item, {"4", "5", "01"});
}

void monthOf(TextItem& item) {
  datePart(item, {"6", "7", "02"});
}

constexpr int kAboutText = 32251, kBeforeText = 32252, kAfterText = 32253, kBetweenText = 32254;

void yearOf(TextItem& item) {
  const std::string date = dateArgument(item);
  if (failed()) return;
  const std::int32_t n = integerArgument(item);
  if (failed()) return;
  const std::int32_t y = dateValue(date) / 10000;
  if (y == 0) {
    item.restoreFilled();
    return sortable(item, {});
  }
  std::string text = integerText(y);
  if ((n & 1) != 0) {
    const std::string plain = leftTrimmed(date);
    const auto begins = [&plain](int number) {
      const std::string word = base::ProgTekst(number);
      return !word.empty() && plain.starts_with(word);
    };
    if (begins(kAboutText))
      text.insert(0, "\xF1");
    else if (begins(kBeforeText))
      text.insert(0, "<");
    else if (begins(kAfterText))
      text.insert(0, ">");
    else if (!begins(kBetweenText) && plain == integerText(base::LVAL(plain)) + "-" + text)
      text.insert(0, "\xF3");
  }
  sortable(item, std::move(text));
}

void dateText(TextItem& item) {
  const std::string date = dateArgument(item);
  if (failed()) return;
  const std::string form = dateArgument(item);
  if (failed()) return;
  if (date.empty() && form == "*") {
    std::string format;
    std::string today = base::DatumNorm(format, engine::fileDateLayout(), engine::DATUMVANDAAG);
    if (engine::displayOption(engine::kDatesAsText)) engine::DatumTekst(today);
    sortable(item, std::move(today));
    item.type = engine::kDate;
    return;
  }
  std::string text = date;
  if (!form.empty()) {
    const engine::ScopedGlobal<std::string> dateOptions(base::DATUMOPTIES, form);
    engine::DatumTekst(text);
  } else if (engine::displayOption(engine::kDatesAsText)) {
    engine::DatumTekst(text);
  }
  item.text = std::move(text);
}

void timeOfDay(TextItem& item) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
  item.text = text;
}

void dateOptions(TextItem& item) {
  item.text = base::DATUMOPTIES;
}

// ---- the output being produced

void printer(TextItem& item) {
  const OutputState& output = expressionHost().output();
  const bool printUtility =
      engine::programState(engine::kStartedByPrintUtility) && output.kind == OutputKind::kPrinter;
  item.text = printUtility ? "LPT1" : trimmed(output.device);
}

void printerDriver(TextItem& item) {
  const OutputKind kind = expressionHost().output().kind;
  if (expressionHost().program().moduleNumber != kPrintModule) return;
  const std::string* driver = kind == OutputKind::kPrinter    ? &base::SYSINFO.PRINTERDRIVER
                              : kind == OutputKind::kDiskFile ? &base::SYSINFO.SCHIJFDRIVER
                                                              : nullptr;
  if (driver != nullptr) item.text = base::PadCompleet(base::RUNPATH, rightTrimmed(*driver));
}

void characterSet(TextItem& item) {
  item.text = trimmed(expressionHost().output().characterSet);
}

void encoding(TextItem& item) {
  item.text = trimmed(expressionHost().output().encoding);
}

void lastCharacter(TextItem& item) {
  item.text = expressionHost().lastCharacter();
}

// ---- the open genealogy and the program

void fileName(TextItem& item) {
  const std::string& stem = engine::STAMFILE;
  item.text = rightTrimmed(stem.substr(stem.rfind('\\') == std::string::npos ? 0 : stem.rfind('\\') + 1));
}

void folderName(TextItem& item) {
  const auto at = engine::STAMFILE.rfind('\\');
  if (at != std::string::npos) item.text = engine::STAMFILE.substr(0, at);
}

// The text kept for the current sort index of the context table.
void ofCurrentIndex(TextItem& item, const engine::Genealogy::PerIndex& texts) {
  const int table = (item.flags & kRelationContext) != 0 ? engine::kRelations
                    : (item.flags & kPersonContext) != 0 ? engine::kPersons
                                                         : 0;
  if (table == 0) return;
  const std::int32_t index = engine::TABEL[static_cast<std::size_t>(table)].HUIDIGEINDEX;
  if (index < 1 || index > engine::kMaxSortIndexes) return;
  item.text = leftTrimmed(texts[static_cast<std::size_t>(table)][static_cast<std::size_t>(index)]);
}

void sortDefinition(TextItem& item) {
  ofCurrentIndex(item, engine::CURRENT_GENEALOGY.sort);
}
void selection(TextItem& item) {
  ofCurrentIndex(item, engine::CURRENT_GENEALOGY.selection);
}
void markSet(TextItem& item) {
  ofCurrentIndex(item, engine::CURRENT_GENEALOGY.mark);
}

void version(TextItem& item) {
  item.text = "3.51" + rightTrimmed(base::SYSINFO.VERSIELETTER);
}
void outputLanguage(TextItem& item) {
  item.text = rightTrimmed(base::SYSINFO.UITVOERTAAL);
}
void email(TextItem& item) {
  item.text = rightTrimmed(base::SYSINFO.EMAIL);
}
void homePage(TextItem& item) {
  item.text = rightTrimmed(base::SYSINFO.HOMEPAGE);
}

}  // namespace

void addTextFunctions(TextFunctions& table) {
  const struct {
    std::uint8_t code;
    TextFunction function;
  } entries[] = {
      {38, printer},         {44, sortDefinition}, {45, selection},   {46, fileName},
      {47, character},       {48, repeated},       {49, middle},      {50, wrappedLine},
      {51, numberText},      {52, trimmedText},    {57, centred},     {58, ageBetween},
      {59, dayOf},           {60, soundex},        {66, dateOptions}, {68, roman},
      {70, characterSet},    {71, filtered},       {72, upperCased},  {73, lowerCased},
      {75, dateText},        {76, timeOfDay},      {77, monthOf},     {78, arrangedName},
      {79, markSet},         {82, printerDriver},  {87, packed16},    {89, inserted},
      {90, lastCharacter},   {95, filled},         {96, leftSet},     {97, rightSet},
      {99, folderName},      {101, languageText},  {103, newLine},    {105, version},
      {107, outputLanguage}, {109, packed32},      {111, bold},       {112, underlined},
      {113, italic},         {114, style},         {115, byteBlock},  {116, yearOf},
      {121, email},          {122, homePage},      {128, leftPart},   {129, rightPart},
      {131, chosenText},     {133, evaluatedText}, {134, encoding},   {201, sortableNumber},
  };
  for (const auto& [code, function] : entries) table[code] = function;
}

}  // namespace tolbrix::expr::eval
