#include "output/driver/driver_reader.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/text/letter_case.h"
#include "base/text/numbers.h"
#include "base/ui/key.h"
#include "base/ui/messages.h"
#include "output/driver/translation.h"
#include "platform/files/folder.h"
#include "texts/tq_print.h"

namespace tolbrix::output {

namespace {

// The codes of the definition format; docs/formats/drivers.md tells what each does.
enum Code : int {
  kDescription = 1,
  kJobStart = 2,
  kJobEnd = 3,
  kOldFont = 4,
  kExtension = 5,
  kOldLineHeight = 6,
  kOldCharacterWidth = 7,
  kOldSecondFont = 8,
  kOldFontOff = 9,
  kOldLineHeightToo = 10,
  kLineStart = 11,
  kLineEnd = 12,
  kBoldOn = 13,
  kBoldOff = 14,
  kUnderlineOn = 15,
  kUnderlineOff = 16,
  kItalicOn = 17,
  kItalicOff = 18,
  kCharacterSet = 19,
  kTranslation = 20,
  kEncoding = 21,
  kOptions = 40,
  kStyleName = 50,
  kStyleOn = 51,
  kStyleOff = 52,
  kStyleValue1 = 53,
  kStyleValue2 = 54,
  kStyleOptions = 55,
  kStyleTranslation = 56,
  kFormName = 60,
  kFormStart = 61,
  kFormEnd = 62,
  kFormHeight = 63,
  kFormWidth = 64,
  kFormOptions = 65,
  kFormSiteList = 66,
  kFormSiteFiles = 67,
  kFontName = 80,
  kFontOn = 81,
  kFontOff = 82,
  kFontLineHeight = 83,
  kFontCharacterWidth = 84,
  kFontOptions = 85,
  kFontForms = 86,
  kFontSiteList = 87,
  kFontSiteFiles = 88,
  kEndOfDefinition = 10000,
};

bool isGroupCode(int code) {
  return code == kFormSiteList || code == kFormSiteFiles || code == kFontSiteList || code == kFontSiteFiles;
}

std::string trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(' ');
  return std::string(s.substr(first, last - first + 1));
}

std::string cut(std::string_view s, std::size_t width) {
  return std::string(s.substr(0, std::min(s.size(), width)));
}

// A code-20 or code-56 value: the character before the first "," and its replacement.
std::optional<std::pair<char, std::string>> translationEntry(std::string_view value) {
  const auto comma = value.find(',');
  const std::string from = base::ToetsCodes(value.substr(0, comma));
  const std::string to =
      comma == std::string_view::npos ? std::string() : base::ToetsCodes(value.substr(comma + 1));
  if (from.empty() || from[0] == '\0') return std::nullopt;
  return std::pair{from[0], to};
}

// Starts entry `count + 1`, or renames and resets the last one at the limit.
template <typename Entry, std::size_t N>
Entry& startEntry(std::array<Entry, N>& entries, std::int32_t& count) {
  if (count < static_cast<std::int32_t>(N)) ++count;
  entries[count - 1] = Entry{};
  return entries[count - 1];
}

void reset(DeviceRecord& record) {
  DRIVERCODES(record.SOORT).clear();
  DeviceRecord fresh;
  fresh.SOORT = record.SOORT;
  fresh.NAARSCHERM = record.NAARSCHERM;
  fresh.GELADEN = record.GELADEN;
  fresh.STIJLSTAND = record.STIJLSTAND;
  fresh.FORMKEUZE = record.FORMKEUZE;
  fresh.FONTKEUZE = record.FONTKEUZE;
  record = fresh;
  VERTAALTABEL = TranslationTable::standard();
}

// The output of a missing driver: the screen's plain text, in the record's own kind and codes.
void becomeScreenCopy(DeviceRecord& record) {
  const DeviceKind kind = record.SOORT;
  if (kind != SCHERMAPPARAAT.SOORT) DRIVERCODES(kind) = DRIVERCODES(SCHERMAPPARAAT.SOORT);
  record = SCHERMAPPARAAT;
  record.SOORT = kind;
  record.GELADEN = true;
}

// "X\PRINTER\NAME.PRN" -> the companion pattern "X\WEBSITE\NAME*.PR2"; empty for no companions.
std::string companionPattern(std::string_view path) {
  const std::string upper = base::UPCASE(path);
  const auto folder = upper.rfind("\\PRINTER\\");
  if (folder == std::string::npos) return {};
  std::string changed(path);
  changed.replace(folder, 9, "\\WEBSITE\\");
  const base::PathParts parts = base::PadSplitsen(changed);
  if (base::UPCASE(parts.extension) != ".PRN") return {};
  const std::string suffix = parts.name.size() < 8 ? "*.PR2" : ".PR2";
  return parts.drive + parts.directory + parts.name + suffix;
}

bool readInto(DriverReader& reader, std::string_view path) {
  const int file = base::OpenenBestand(path, "I", "R", "W");
  if (file == 0) return false;
  const base::FileNumberGuard closing(file);
  reader.readFile(file);
  return true;
}

}  // namespace

DriverLine parseDriverLine(std::string_view line) {
  const auto colon = line.find(':');
  const std::string_view codePart = line.substr(0, colon);
  DriverLine parsed;
  parsed.code = base::IVAL(codePart.substr(0, codePart.find(' ')));
  if (!codePart.empty() && codePart[0] == ' ') parsed.code = 0;
  if (colon != std::string_view::npos) parsed.value = trimmed(line.substr(colon + 1));
  return parsed;
}

DriverReader::DriverReader(DeviceRecord& record) : record_(record) {}

void DriverReader::readFile(int fileNumber) {
  while (!base::atEnd(fileNumber)) {
    const auto text = base::readLine(fileNumber);
    if (!text || !feed(*text)) return;
  }
  endOfFile();
}

void DriverReader::read(std::string_view definition) {
  std::size_t at = 0;
  while (at < definition.size()) {
    auto end = definition.find('\n', at);
    if (end == std::string_view::npos) end = definition.size();
    std::string_view text = definition.substr(at, end - at);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    at = end + 1;
    if (!feed(text)) return;
  }
  endOfFile();
}

bool DriverReader::feed(std::string_view text) {
  const DriverLine parsed = parseDriverLine(text);
  if (parsed.code != previous_) closeGroup();
  if (parsed.code == kEndOfDefinition) {
    closeStyleTable();
    return false;
  }
  line(parsed);
  previous_ = parsed.code;
  return true;
}

void DriverReader::endOfFile() {
  closeGroup();
  closeStyleTable();
}

void DriverReader::finish() {
  endOfFile();
  const auto limit = [](std::int32_t& chosen, std::int32_t count) { chosen = std::min(chosen, count); };
  limit(record_.FORMKEUZE, record_.FORMAANTAL);
  limit(record_.FONTKEUZE, record_.FONTAANTAL);
  record_.GELADEN = true;
  if (trimmed(record_.CODERING).empty()) record_.CODERING = record_.TEKENSET;
}

void DriverReader::closeGroup() {
  if (previous_ > 0 && isGroupCode(previous_) && !group_.empty()) {
    const CodePosition position = DRIVERCODES(record_.SOORT).append(group_);
    Form* form = record_.FORMAANTAL > 0 ? &record_.FORM[record_.FORMAANTAL - 1] : nullptr;
    Font* font = record_.FONTAANTAL > 0 ? &record_.FONT[record_.FONTAANTAL - 1] : nullptr;
    if (previous_ == kFormSiteList && form) form->SITELIJSTCODE = position;
    if (previous_ == kFormSiteFiles && form) form->SITEBESTANDENCODE = position;
    if (previous_ == kFontSiteList && font) font->SITELIJSTCODE = position;
    if (previous_ == kFontSiteFiles && font) font->SITEBESTANDENCODE = position;
  }
  group_.clear();
}

void DriverReader::closeStyleTable() {
  if (styleTable_.empty()) return;
  if (record_.STIJLAANTAL > 0) {
    std::vector<Translation> entries;
    for (auto& [from, to] : styleTable_) entries.push_back({from, to});
    const PackedTranslations packed = pack(entries);
    CodeString& codes = DRIVERCODES(record_.SOORT);
    Style& style = record_.STIJL[record_.STIJLAANTAL - 1];
    style.VERTAALVANCODE = codes.append(packed.characters);
    style.VERTAALINDEXCODE = codes.append(packed.index);
    style.VERTAALNAARCODE = codes.append(packed.replacements);
  }
  styleTable_.clear();
}

namespace {

// What one definition line works on.
struct LineContext {
  DeviceRecord& r;
  CodeString& codes;
  const std::string& value;
  const std::string decoded;
  std::vector<std::pair<char, std::string>>& styleTable;
  std::function<void()> closeStyleTable;

  Style* style() { return r.STIJLAANTAL > 0 ? &r.STIJL[r.STIJLAANTAL - 1] : nullptr; }
  Form* form() { return r.FORMAANTAL > 0 ? &r.FORM[r.FORMAANTAL - 1] : nullptr; }
  Font* font() { return r.FONTAANTAL > 0 ? &r.FONT[r.FONTAANTAL - 1] : nullptr; }
  void store(CodePosition& position) {
    if (!decoded.empty()) position = codes.append(decoded);
  }
  void olderFont(int nameText) {
    Font& made = startEntry(r.FONT, r.FONTAANTAL);
    made.NAAMCODE = codes.append(base::ProgTekst(nameText));
    made.AANCODE = decoded.empty() ? 0 : codes.append(decoded);
    made.FORMULIEREN = ~0u;
  }
};

using LineAction = void (*)(LineContext&);

// A code of the record itself, of the style, form or font last named.
template <CodePosition DeviceRecord::*member>
void recordCode(LineContext& c) {
  c.store(c.r.*member);
}
template <CodePosition Style::*member>
void styleCode(LineContext& c) {
  if (Style* style = c.style()) c.store(style->*member);
}
template <std::int32_t Style::*member>
void styleNumber(LineContext& c) {
  if (Style* style = c.style()) style->*member = base::IVAL(c.value);
}
template <CodePosition Form::*member>
void formCode(LineContext& c) {
  if (Form* form = c.form()) c.store(form->*member);
}
template <std::int32_t Form::*member, bool wide>
void formNumber(LineContext& c) {
  if (Form* form = c.form()) form->*member = wide ? base::LVAL(c.value) : base::IVAL(c.value);
}
template <CodePosition Font::*member>
void fontCode(LineContext& c) {
  if (Font* font = c.font()) c.store(font->*member);
}
template <std::int32_t Font::*member, bool wide>
void fontNumber(LineContext& c) {
  if (Font* font = c.font()) font->*member = wide ? base::LVAL(c.value) : base::IVAL(c.value);
}

void description(LineContext& c) {
  c.r.NAAM = cut(c.value, kNameWidth);
  if (!c.value.empty()) c.r.NAAMCODE = c.codes.append(c.value);
}
void extension(LineContext& c) {
  c.r.EXTENSIE = cut(c.decoded, kExtensionWidth);
}
void characterSet(LineContext& c) {
  c.r.TEKENSET = cut(c.value, kCharacterSetWidth);
}
void encoding(LineContext& c) {
  c.r.CODERING = cut(c.value, kCharacterSetWidth);
}
void options(LineContext& c) {
  c.r.UITVOEROPTIES = base::IVAL(c.value);
}
void translation(LineContext& c) {
  if (auto entry = translationEntry(c.value)) VERTAALTABEL.add(entry->first, entry->second);
}
void styleTranslation(LineContext& c) {
  if (auto entry = translationEntry(c.value)) c.styleTable.push_back(*entry);
}
void styleName(LineContext& c) {
  c.closeStyleTable();
  if (!c.value.empty()) startEntry(c.r.STIJL, c.r.STIJLAANTAL).NAAMCODE = c.codes.append(c.value);
}
void formName(LineContext& c) {
  if (!c.value.empty()) startEntry(c.r.FORM, c.r.FORMAANTAL).NAAMCODE = c.codes.append(c.value);
}
void fontName(LineContext& c) {
  if (!c.value.empty()) startEntry(c.r.FONT, c.r.FONTAANTAL).NAAMCODE = c.codes.append(c.value);
}
void oldFont(LineContext& c) {
  c.olderFont(txt::kFirstPrinterFont);
}
void oldSecondFont(LineContext& c) {
  c.olderFont(txt::kSecondPrinterFont);
}
void fontForms(LineContext& c) {
  Font* font = c.font();
  if (!font) return;
  std::string_view rest = c.value;
  while (!rest.empty()) {
    const auto comma = rest.find(',');
    const int n = base::IVAL(rest.substr(0, comma));
    if (n >= 1 && n <= 32) font->FORMULIEREN |= 1u << (n - 1);
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
  }
}

struct CodeAction {
  int code;
  LineAction action;
};

constexpr CodeAction kActions[] = {
    {kDescription, description},
    {kJobStart, recordCode<&DeviceRecord::JOBSTART>},
    {kJobEnd, recordCode<&DeviceRecord::JOBEINDE>},
    {kOldFont, oldFont},
    {kExtension, extension},
    {kOldLineHeight, fontNumber<&Font::REGELHOOGTE, true>},
    {kOldCharacterWidth, fontNumber<&Font::TEKENBREEDTE, true>},
    {kOldSecondFont, oldSecondFont},
    {kOldFontOff, fontCode<&Font::UITCODE>},
    {kOldLineHeightToo, fontNumber<&Font::REGELHOOGTE, true>},
    {kLineStart, recordCode<&DeviceRecord::REGELSTART>},
    {kLineEnd, recordCode<&DeviceRecord::REGELEINDE>},
    {kBoldOn, recordCode<&DeviceRecord::VETAAN>},
    {kBoldOff, recordCode<&DeviceRecord::VETUIT>},
    {kUnderlineOn, recordCode<&DeviceRecord::ONDERSTREEPAAN>},
    {kUnderlineOff, recordCode<&DeviceRecord::ONDERSTREEPUIT>},
    {kItalicOn, recordCode<&DeviceRecord::CURSIEFAAN>},
    {kItalicOff, recordCode<&DeviceRecord::CURSIEFUIT>},
    {kCharacterSet, characterSet},
    {kTranslation, translation},
    {kEncoding, encoding},
    {kOptions, options},
    {kStyleName, styleName},
    {kStyleOn, styleCode<&Style::AANCODE>},
    {kStyleOff, styleCode<&Style::UITCODE>},
    {kStyleValue1, styleNumber<&Style::WAARDE1>},
    {kStyleValue2, styleNumber<&Style::WAARDE2>},
    {kStyleOptions, styleNumber<&Style::STIJLOPTIES>},
    {kStyleTranslation, styleTranslation},
    {kFormName, formName},
    {kFormStart, formCode<&Form::STARTCODE>},
    {kFormEnd, formCode<&Form::EINDCODE>},
    {kFormHeight, formNumber<&Form::HOOGTE, true>},
    {kFormWidth, formNumber<&Form::BREEDTE, true>},
    {kFormOptions, formNumber<&Form::FORMOPTIES, false>},
    {kFontName, fontName},
    {kFontOn, fontCode<&Font::AANCODE>},
    {kFontOff, fontCode<&Font::UITCODE>},
    {kFontLineHeight, fontNumber<&Font::REGELHOOGTE, true>},
    {kFontCharacterWidth, fontNumber<&Font::TEKENBREEDTE, true>},
    {kFontOptions, fontNumber<&Font::FONTOPTIES, false>},
    {kFontForms, fontForms},
};

}  // namespace

void DriverReader::line(const DriverLine& parsed) {
  LineContext context{record_,     DRIVERCODES(record_.SOORT),   parsed.value, base::ToetsCodes(parsed.value),
                      styleTable_, [this] { closeStyleTable(); }};
  for (const auto& [code, action] : kActions) {
    if (code != parsed.code) continue;
    action(context);
    return;
  }
  if (isGroupCode(parsed.code) && !context.decoded.empty()) {
    if (!group_.empty()) group_ += '|';
    group_ += context.decoded;
  }
}

DriverLoad loadDriver(std::string_view path, DeviceRecord& record) {
  if (!base::BestandBestaat(path)) {
    becomeScreenCopy(record);
    return DriverLoad::Missing;
  }
  reset(record);
  DriverReader reader(record);
  if (!readInto(reader, path)) return DriverLoad::Unreadable;
  if (const std::string pattern = companionPattern(path); !pattern.empty()) {
    const auto listed = platform::listFolder(pattern);
    if (listed.ok()) {
      const std::string folder = base::PadDirectory(pattern);
      for (const auto& entry : listed.value()) (void)readInto(reader, folder + entry.name);
    }
  }
  if (record.SOORT == DeviceKind::Printer) {
    record.FORMKEUZE = base::SYSINFO.PRINTERFORM;
    record.FONTKEUZE = base::SYSINFO.PRINTERFONT;
  } else if (record.SOORT == DeviceKind::Disk) {
    record.FORMKEUZE = base::SYSINFO.SCHIJFFORM;
    record.FONTKEUZE = base::SYSINFO.SCHIJFFONT;
  }
  reader.finish();
  return DriverLoad::Loaded;
}

void DriverLaad(std::string_view path, DeviceRecord& record) {
  if (loadDriver(path, record) != DriverLoad::Missing) return;
  (void)base::showMessage(
      {base::ProgTekst(txt::kDriverMissing) + std::string(path), base::ProgTekst(txt::kDriverMissingWhy),
       base::ProgTekst(txt::kDriverMissingPlainText), base::ProgTekst(txt::kDriverMissingChooseAnother)});
}

}  // namespace tolbrix::output
