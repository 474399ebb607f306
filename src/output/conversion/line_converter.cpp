#include "output/conversion/line_converter.h"

#include <optional>
#include <utility>

#include "base/text/display_codes.h"
#include "base/text/letter_case.h"
#include "output/conversion/document_type.h"

namespace tolbrix::output {

namespace {

constexpr unsigned char kPlaceIndex = 28;
constexpr unsigned char kBoldOn = 64, kUnderlineOn = 65, kItalicOn = 66;
constexpr unsigned char kBoldOff = 96, kUnderlineOff = 97, kItalicOff = 98;
constexpr unsigned char kFirstDriverStyleOn = 67, kLastDriverStyleOn = 95;
constexpr unsigned char kFirstDriverStyleOff = 99, kLastDriverStyleOff = 127;
constexpr unsigned char kRawData = base::code::kRawData, kIndexEntry = 129, kHangingIndent = 130;
constexpr int kIndexEntryHeader = 8;
constexpr int kRtfIndent = 720;  // twips per tab level

std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (const int v : values) out += static_cast<char>(v);
  return out;
}

int word(std::string_view s, std::size_t at) {
  if (at + 1 >= s.size()) return 0;
  return static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8;
}

std::int32_t longWord(std::string_view s, std::size_t at) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(word(s, at)) |
                                   static_cast<std::uint32_t>(word(s, at + 2)) << 16);
}

std::string withoutLeadingBlanks(std::string s) {
  return s.erase(0, std::min(s.size(), s.find_first_not_of(' ')));
}

// The tab step that a type repeats for each level above the previous one.
std::string_view tabStep(DocumentType type) {
  switch (type) {
    case DocumentType::WP42:
      return {"\xCC\x00\x00\xCC", 4};
    case DocumentType::WP50:
    case DocumentType::WP50WP9:
    case DocumentType::WP50Fix:
      return {"\xC2\x00\x00\x00\x00\x00\x00\x00\x00\x00\xC2", 11};
    case DocumentType::Ventura:
      return "<T>";
    case DocumentType::TaggedText:
      return "#INDENT#";
    default:
      return {};
  }
}

bool tabStepTranslated(DocumentType type) {
  return type == DocumentType::Ventura || type == DocumentType::TaggedText;
}

std::string_view placeIndex(DocumentType type) {
  static const std::string wp42 = bytes({0xE9, 0x10, 0x04, 0, 0, 0, 0, 0xE9});
  static const std::string wp50 = bytes({0xD7, 0x02, 0x0A, 0, 0x10, 0x04, 0, 0, 0, 0, 0x0A, 0, 0x02, 0xD7});
  static const std::string rtf =
      std::string("{\\field{\\*\\fldinst index \\\\e \"\t\" \\\\a \\\\h \"A\" \\\\c \"2\"") +
      " \\\\l \", \" \\\\g \"-\" }{\\fldrslt\\par }}";
  if (type == DocumentType::WP42) return wp42;
  if (isWordPerfect50(type)) return wp50;
  if (type == DocumentType::Rtf) return rtf;
  return {};
}

std::string indexEntry(DocumentType type, std::string main, const std::string& sub) {
  const auto wpLength = [&](int extra) {
    const int n = static_cast<int>(main.size() + sub.size()) + extra;
    return bytes({n & 0xFF, (n >> 8) & 0xFF});
  };
  switch (type) {
    case DocumentType::WP42:
      return "\xEA" + main + '\0' + sub + "\xEA";
    case DocumentType::WP50:
    case DocumentType::WP50Fix:
    case DocumentType::WP50WP9: {
      if (main.empty()) main = " ";
      const bool wp9 = type == DocumentType::WP50WP9;
      const std::string length = wpLength(wp9 ? 6 : 5);
      return bytes({0xD7, 0x03}) + length + main + '\0' + sub + (wp9 ? std::string(1, '\0') : "") + length +
             bytes({0x03, 0xD7});
    }
    case DocumentType::Rtf:
      if (main.empty()) main = "_";
      return "{\\v {\\xe {" + main + (sub.empty() ? "" : "\\:" + sub) + "}}}";
    case DocumentType::Tex:
      if (main.empty()) main = "_";
      return "\\TQindex{" + main + "}{" + sub + "}";
    case DocumentType::Ventura:
      return "<$I" + main + (sub.empty() ? "" : ";" + sub) + ">";
    case DocumentType::TaggedText:
      return "#MARK#" + main + (sub.empty() ? "" : "/" + sub) + "#mark#";
    default:
      return {};
  }
}

// A sub text that begins with the given names loses what follows them from the first " ("
// that opens a year or date range.
std::string shortenedSub(std::string_view sub, std::string_view givenNames) {
  if (givenNames.empty() || sub.substr(0, givenNames.size()) != givenNames) return std::string(sub);
  for (auto at = sub.find(" ("); at != std::string_view::npos; at = sub.find(" (", at + 1)) {
    if (at + 2 >= sub.size() - 1) break;
    const char next = sub[at + 2];
    if ((next >= '0' && next <= '9') || next == static_cast<char>(241) || next == '<' || next == '>' ||
        next == '-')
      return std::string(sub.substr(0, at));
  }
  return std::string(sub);
}

void bigEndian(std::string& out, std::int32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out += static_cast<char>((static_cast<std::uint32_t>(value) >> shift) & 0xFF);
}

class Converter {
 public:
  Converter(LineTarget& target, int flags)
      : t_(target),
        flags_(flags),
        type_(target.type ? *target.type : documentType(target.device.TEKENSET)),
        screen_(target.sink.isScreen()),
        lent_(screen_ ? nullptr : target.sink.gatheredText()),
        gathered_(lent_ ? *lent_ : gatheredLine()),
        lineFrom_(lent_ ? gathered_.size() : 0) {}

  // A line for a file or a printer is gathered whole and handed to the sink at once, converted
  // onto the end of what the sink gathers where it lends that; the screen takes its text between
  // its highlights. A line whose conversion fails is not written.
  bool run(std::string_view text) {
    if (!lent_) gathered_.clear();
    if (!convert(text)) {
      gathered_.resize(lineFrom_);
      return false;
    }
    if (lent_) return t_.sink.takeGathered();
    return gathered_.empty() || t_.sink.write(gathered_);
  }

 private:
  // One buffer for every line: it keeps the room the longest line took, so a line costs no
  // allocation. A sink never converts a line of its own while it writes one.
  static std::string& gatheredLine() {
    thread_local std::string line;
    return line;
  }

  bool convert(std::string_view text) {
    codeAlone_ = text.size() == 2;
    if (!frame()) return false;
    std::size_t at = 0;
    while (true) {
      const auto found = base::findCode(text, at);
      if (!piece(text.substr(at, found ? found->at - at : std::string_view::npos))) return false;
      if (!found || found->code.code == base::code::kEndOfText) return lineEnd();
      if (!handle(text.substr(found->at, static_cast<std::size_t>(found->code.length)), found->code))
        return false;
      at = found->end();
    }
  }

  bool written() const { return screen_ || t_.pageWritten; }
  bool write(std::string_view s) {
    if (!written() || s.empty()) return true;
    if (screen_) return t_.sink.write(s);
    gathered_.append(s);
    return true;
  }
  bool writeTranslated(std::string_view s) {
    if (!written() || s.empty()) return true;
    if (!screen_) {
      appendTranslated(gathered_, s, t_.table, t_.device);
      return true;
    }
    if (!translates(s, t_.table, t_.device)) return write(s);
    std::string translated(s);
    TekenVertaling(translated, t_.table, t_.device);
    return write(translated);
  }
  const Font* font() const { return t_.device.chosenFont(); }
  std::string fontSize() const { return std::to_string(font() ? font()->REGELHOOGTE : 24); }

  bool frame() {
    if (screen_) t_.sink.beginLine();
    if (!screen_ && !(flags_ & kNoLineStart) && !write(DriverCode(t_.device.REGELSTART))) return false;
    if (flags_ & kPiece || t_.leftMargin <= 0) return true;
    return write(std::string(static_cast<std::size_t>(t_.leftMargin), ' '));
  }

  bool piece(std::string_view raw) {
    column_ += static_cast<int>(raw.size());
    return writeTranslated(raw);
  }

  bool lineEnd() {
    if (screen_) {
      t_.sink.endLine();
      return true;
    }
    if (flags_ & kPiece) return true;
    if (t_.device.STIJLSTAND & kLinesEndInCrLf) return write("\r\n");
    return write(DriverCode(t_.device.REGELEINDE));
  }

  bool fontAround(std::string_view code) {
    const Font* f = font();
    const bool wrap = f && (f->FONTOPTIES & kFontAroundAttributes);
    if (!wrap) return write(code);
    return write(DriverCode(f->UITCODE)) && write(code) && write(DriverCode(f->AANCODE));
  }

  bool handle(std::string_view code, const base::DisplayCode& c) {
    const unsigned char n = c.code;
    if (n <= base::code::kLastTab) return tab(n);
    if (n == base::code::kLiteralEsc) {
      column_ += 1;
      return write(std::string(1, base::kCodeEsc));
    }
    if (n == kPlaceIndex) return write(placeIndex(type_));
    if (n >= kBoldOn && n <= kItalicOn) return attribute(n, true);
    if (n >= kBoldOff && n <= kItalicOff) return attribute(n, false);
    if (n >= kFirstDriverStyleOn && n <= kLastDriverStyleOn) return style(n - kFirstDriverStyleOn + 1, true);
    if (n >= kFirstDriverStyleOff && n <= kLastDriverStyleOff)
      return style(n - kFirstDriverStyleOff + 1, false);
    if (n == kRawData) return raw(code);
    if (n == kIndexEntry) return index(code);
    if (n == kHangingIndent) return hangingIndent(code);
    return true;
  }

  bool tab(int level) {
    const int previous = level_;
    level_ = level;
    switch (type_) {
      case DocumentType::Rtf:
        if (hanging_) return tabsAfterHanging_++ == 0 || write("\\tab ");
        return write("\\s" + std::to_string(2 * level + 50) + "\\li" + std::to_string(kRtfIndent * level) +
                     "\\fs" + fontSize() + " ");
      case DocumentType::Html:
      case DocumentType::Css:
        if (codeAlone_) return write("&nbsp;");
        return level > previous ? write(" ") : true;
      case DocumentType::Plain:
      case DocumentType::Tex: {
        const int blanks = base::INDENTPOSITIE[level] - column_ - 1;
        if (blanks <= 0) return true;
        column_ += blanks;
        return writeTranslated(std::string(static_cast<std::size_t>(blanks), ' '));
      }
      default: {
        std::string steps;
        for (int step = previous + 1; step <= level; ++step) steps += tabStep(type_);
        return tabStepTranslated(type_) ? writeTranslated(steps) : write(steps);
      }
    }
  }

  bool attribute(unsigned char n, bool on) {
    if (screen_) {
      t_.sink.highlight(on);
      return true;
    }
    const DeviceRecord& d = t_.device;
    const CodePosition codes[] = {d.VETAAN, d.ONDERSTREEPAAN, d.CURSIEFAAN,
                                  d.VETUIT, d.ONDERSTREEPUIT, d.CURSIEFUIT};
    const int which = on ? n - kBoldOn : 3 + n - kBoldOff;
    return !written() || fontAround(DriverCode(codes[which]));
  }

  bool style(int n, bool on) {
    if (screen_) {
      if (n == 1 || n == 2 || n == 16) t_.sink.highlight(on);
      return true;
    }
    const Style* s = t_.device.style(n);
    if (!s) return true;
    if (s->VERTAALVANCODE != 0) {
      const auto entries = unpack(DriverCode(s->VERTAALVANCODE), DriverCode(s->VERTAALINDEXCODE),
                                  DriverCode(s->VERTAALNAARCODE));
      if (on)
        t_.table.push(entries);
      else
        t_.table.drop(entries.size());
    }
    if (s->STIJLOPTIES & kLinesEndInCrLf) {
      if (on)
        t_.device.STIJLSTAND |= kLinesEndInCrLf;
      else
        t_.device.STIJLSTAND &= ~kLinesEndInCrLf;
    }
    return !written() || fontAround(DriverCode(on ? s->AANCODE : s->UITCODE));
  }

  bool raw(std::string_view code) {
    if (screen_) return true;
    const std::string_view content =
        code.substr(std::min<std::size_t>(code.size(), base::code::kRawDataHeader));
    if (content.find("\x1B\x1B") == std::string_view::npos) return write(content);
    std::string data(content);
    for (auto at = data.find("\x1B\x1B"); at != std::string::npos; at = data.find("\x1B\x1B", at + 1))
      data.erase(at, 1);
    return write(data);
  }

  bool hangingIndent(std::string_view code) {
    if (type_ != DocumentType::Rtf || code.size() < 8) return true;
    const int a = static_cast<unsigned char>(code[6]);
    const int b = static_cast<unsigned char>(code[7]);
    hanging_ = true;
    tabsAfterHanging_ = 0;
    std::string out;
    if (b - a == 1) out += "\\s" + std::to_string(2 * b + 49);
    out += "\\fi-" + std::to_string(kRtfIndent * (b - a)) + "\\li" + std::to_string(kRtfIndent * b) + "\\fs" +
           fontSize() + " ";
    return write(out);
  }

  bool index(std::string_view code) {
    const std::size_t mainLength = static_cast<std::size_t>(word(code, 6));
    if (code.size() < kIndexEntryHeader + mainLength + 2) return true;
    const std::string mainRaw(code.substr(kIndexEntryHeader, mainLength));
    const std::size_t subAt = kIndexEntryHeader + mainLength + 2;
    const std::size_t subLength = static_cast<std::size_t>(word(code, kIndexEntryHeader + mainLength));
    if (code.size() < subAt + subLength + 8) return true;
    const std::string subRaw(code.substr(subAt, subLength));
    const std::int32_t record = longWord(code, subAt + subLength);
    const std::int32_t page = longWord(code, subAt + subLength + 4);

    std::string main = mainRaw, sub = subRaw;
    TekenVertaling(main, t_.table, t_.device);
    TekenVertaling(sub, t_.table, t_.device);
    main = withoutLeadingBlanks(std::move(main));
    sub = withoutLeadingBlanks(std::move(sub));
    if (main.empty() && sub.empty()) return true;
    if (isHtml(type_)) return indexToFile(mainRaw, subRaw, record, page);
    return write(indexEntry(type_, main, sub));
  }

  bool indexToFile(const std::string& main, const std::string& sub, std::int32_t record, std::int32_t page) {
    const IndexOutput* out = t_.index;
    if (!out || !out->sink || (!main.empty() && main[0] == '[')) return true;
    const IndexPerson person = out->person ? out->person(record) : IndexPerson{};
    return out->sink->write(indexRecord(main, sub, record, page, person));
  }

  LineTarget& t_;
  int flags_;
  DocumentType type_;
  bool screen_;
  int level_ = 0;
  int column_ = 0;          // characters of the line so far, without codes, with the blanks of tabs
  bool codeAlone_ = false;  // the line is one code and nothing else
  bool hanging_ = false;
  int tabsAfterHanging_ = 0;
  std::string* lent_;      // what the sink gathers, when it lends it
  std::string& gathered_;  // the converted line, for any sink but the screen, at its end
  std::size_t lineFrom_;   // where the line starts in gathered_
};

}  // namespace

std::string indexRecord(std::string_view main, std::string_view sub, std::int32_t record, std::int32_t page,
                        const IndexPerson& person) {
  const std::string_view mainText = main.empty() ? std::string_view("_") : main;
  const std::string shortSub = shortenedSub(sub, person.givenNames);
  const std::string search = base::SCASE(mainText);
  // Built in one text, the 16-bit length in front filled in at the end.
  std::string out(2, '\0');
  out.reserve(32 + 3 * mainText.size() + 2 * shortSub.size() + sub.size() + person.birth.size() +
              person.death.size());
  out += search.empty() || search[0] == ' ' ? '_' : search[0];
  out.append(search) += '\0';
  out.append(base::UPCASE(mainText)) += '\0';
  out.append(base::SCASE(shortSub)) += '\0';
  out.append(base::UPCASE(shortSub)) += '\1';
  out.append(person.birth) += '-';
  out.append(person.death) += '\0';
  out.append(mainText) += '\0';
  out.append(sub) += '\0';
  bigEndian(out, record);
  bigEndian(out, page);
  const std::size_t n = out.size() - 2;
  out[0] = static_cast<char>(n & 0xFF);
  out[1] = static_cast<char>((n >> 8) & 0xFF);
  return out;
}

bool DocumentTypeConversie(std::string_view text, int flags, LineTarget& target) {
  return Converter(target, flags).run(text);
}

}  // namespace tolbrix::output
