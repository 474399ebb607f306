#include "web/site/index_pages.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <utility>

#include "base/io/file_numbers.h"
#include "base/text/bytes.h"
#include "base/text/calendar.h"
#include "base/text/code_page.h"
#include "base/text/letter_case.h"
#include "base/ui/screen.h"
#include "base/ui/title_line.h"
#include "engine/fields/display_state.h"
#include "engine/fields/field_access.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "engine/tag_lookup.h"
#include "output/driver/translation.h"
#include "output/writer/output_state.h"
#include "web/site/page_names.h"
#include "web/site/template_expansion.h"

namespace tolbrix::web::site {
namespace {

constexpr int kIndexRow = 17, kKeysRow = 16, kLabelColumn = 7, kBarWidth = 65;
constexpr char kTab = '\t';
constexpr unsigned kReadFlags = engine::kReadMemoText | engine::kWithoutMemoEnd;
constexpr std::uint16_t kEntryOptionsOn = engine::kPersonReplacements | engine::kRelationReplacements;
constexpr std::uint16_t kEntryOptionsOff = engine::kSurnameUpperCase | engine::kFirstGivenNameOnly |
                                           engine::kGivenNameInitials | engine::kDatesAsText;

// The header of the site information file, up to its index section.
constexpr std::string_view kSiteInfoHead[] = {
    "[TOLBRIX]",         "=version=#VERSION$!", "type=htx",         "format=1",   "", "[userdata]",
    "usernr=",           "=username=",          "=email=",          "=homepage=", "", "[metadata]",
    "=datafile=#FILE$!", "=title=#TITLE!",      "-created=#DATE$!",
};

std::string_view cut(std::string_view& rest) {
  const auto nul = rest.find('\0');
  const std::string_view field = rest.substr(0, nul);
  rest = nul == std::string_view::npos ? std::string_view() : rest.substr(nul + 1);
  return field;
}

std::int32_t bigEndian(std::string_view bytes) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i)
    value = (value << 8) | (i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0U);
  return static_cast<std::int32_t>(value);
}

// The sorted key file, read from a place on in blocks and its records taken in place. Its
// length is asked once, as nothing writes to it while it is read.
class KeyReader {
 public:
  // position counts from 1, as the file's byte positions do.
  KeyReader(int file, std::uint64_t position)
      : file_(file), length_(base::fileLength(file)), start_(position > 0 ? position - 1 : 0) {}

  // Where the next record begins, counted from 1.
  std::uint64_t position() const { return start_ + taken_ + 1; }

  // The next record, good until the next call; nothing at the end of the file. A record of
  // length 0 or less comes back empty.
  std::optional<std::string_view> next() {
    if (position() > length_) return std::nullopt;
    const std::string_view prefix = take(2);
    if (prefix.size() < 2) return std::nullopt;
    const int length = base::CVIMID(prefix, 1);
    if (length <= 0) return std::string_view();
    return take(static_cast<std::size_t>(length));
  }

 private:
  static constexpr std::size_t kBlock = 64 * 1024;

  // Up to count bytes from the place reached; fewer at the end of the file.
  std::string_view take(std::size_t count) {
    if (buffer_.size() - taken_ < count) fill(count);
    const std::size_t got = std::min(count, buffer_.size() - taken_);
    const std::string_view bytes(buffer_.data() + taken_, got);
    taken_ += got;
    return bytes;
  }

  void fill(std::size_t count) {
    start_ += taken_;
    buffer_.erase(0, taken_);
    taken_ = 0;
    while (!ended_ && buffer_.size() < count) {
      const std::size_t kept = buffer_.size();
      buffer_.resize(kept + std::max(kBlock, count - kept));
      const auto got = base::readInto(file_, std::as_writable_bytes(std::span(buffer_).subspan(kept)));
      buffer_.resize(kept + (got ? *got : 0));
      ended_ = !got || *got == 0;
    }
  }

  int file_;
  std::uint64_t length_;
  std::uint64_t start_;  // the file's place of the buffer's first byte, from 0
  std::string buffer_;
  std::size_t taken_ = 0;
  bool ended_ = false;
};

std::string translated(std::string text) {
  output::TekenVertaling(text);
  return text;
}

// Both take the line as their own, so that its line end is added in place.
[[nodiscard]] bool writeLine(std::string line) {
  line += "\r\n";
  return output::UitvoerRegelPrint(line);
}

void writeFileLine(int file, std::string line) {
  if (file == 0) return;
  line += "\r\n";
  (void)base::writeText(file, line);
}

// A field of the person read into text, whose room is used again, without its trailing blanks.
const std::string& readInto(std::string& text, int number) {
  if (number == 0) {
    text.clear();
    return text;
  }
  (void)engine::readFieldInto(engine::BESTAND.TABELPERSONEN, number, text, kReadFlags);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

base::DateLayout dateLayout() {
  const auto& b = engine::BESTAND;
  return {b.DATUMFORMAAT, b.POSDD, b.POSMM, b.POSYYYY};
}

// A date field as the index files give it: the year of a valid date, otherwise the text itself
// (the site information file) or nothing (gendex.txt).
struct YearOf {
  std::string shown;
  bool valid = false;
  std::string orNothing() const { return valid ? shown : std::string(); }
};

void readYear(YearOf& year, int number, const base::DateLayout& layout) {
  readInto(year.shown, number);
  year.valid = false;
  const std::int32_t date = base::DatumGeldig(year.shown, layout);
  if (date != 0) year = {std::to_string(date / 10000), true};
}

// The person field of a tag path, looked up once per build.
std::int32_t fieldOfPath(SiteBuild& build, std::string_view tagPath) {
  auto found = build.tagFields.find(std::string(tagPath));
  if (found == build.tagFields.end())
    found = build.tagFields.emplace(tagPath, engine::KolomZoek(tagPath)).first;
  return found->second;
}

void readWithOptions(std::string& text, int number, std::uint16_t on, std::uint16_t off) {
  const auto saved = engine::WEERGAVEOPTIES;
  engine::WEERGAVEOPTIES = static_cast<std::int16_t>((static_cast<std::uint16_t>(saved) | on) & ~off);
  readInto(text, number);
  engine::WEERGAVEOPTIES = saved;
}

// The texts of one index entry's lines in the two files, kept from entry to entry so that
// their room is used again.
struct EntryTexts {
  std::int32_t birthPlaceField = 0, deathPlaceField = 0;
  std::string given, sex, surname, stored, place, name, line;
  YearOf born, died;
};

std::string_view placeText(EntryTexts& texts, std::int32_t number) {
  return number > 0 ? std::string_view(readInto(texts.place, number)) : std::string_view();
}

// A separator inside a field would open a column of its own: in the field it becomes the
// broken bar (Windows code page) or a blank.
constexpr char kBrokenBar = '\xA6';

void closeField(std::string& line, std::size_t start, char separator) {
  std::replace(line.begin() + static_cast<std::ptrdiff_t>(start), line.end(), separator,
               separator == '|' ? kBrokenBar : ' ');
  line += separator;
}

void addPiece(std::string& line, std::string_view piece, char separator) {
  const std::size_t start = line.size();
  line += piece;
  closeField(line, start, separator);
}

void addConverted(std::string& line, std::string_view piece, char separator) {
  const std::size_t start = line.size();
  base::appendOEMnaarANSI(line, piece, base::Capitals::Restored);
  closeField(line, start, separator);
}

// The link to a person's anchor, written over link: his record page, or the output's page.
void linkTarget(std::string& link, const SiteBuild& build, std::int32_t record) {
  const std::int32_t page = build.anchors.pageOfPerson(record);
  link.assign(page > 0 ? recordPageName(build, page) : base::LOCASE(build.outputName));
  link += "#BM";
  link += std::to_string(record);
}

// An entry's line of the index page, written over line.
void entryLine(std::string& line, const SiteBuild& build, const std::string& link, std::string_view entryText,
               std::string& label) {
  const bool labelled = !entryText.empty();
  label.assign(labelled ? entryText : std::string_view("?"));
  if (labelled) output::TekenVertaling(label);
  line.assign(build.indent);
  if (build.css) {
    line.append("<a href=\"").append(link).append("\" class='TQindex2'>").append(label).append("</a><br />");
  } else if (labelled) {
    line.append("<span style='white-space:nowrap'><a href=\"").append(link).append("\">");
    line.append(label).append("</a></span><br>");
  } else {
    line.append("<a href=\"").append(link).append("\">?</a><br>");
  }
  line += "\r\n";
}

void openIndexFiles(SiteBuild& build) {
  closeIndexFiles(build);
  build.siteInfoPath = build.folder + base::LOCASE(SITEPREFIX + ".HTX");
  build.siteInfoFile = base::OpenenBestand(build.siteInfoPath, "O", "W", "RW");
  build.siteInfoStarted = false;
  build.gendexFile = base::OpenenBestand(build.folder + "gendex.txt", "O", "W", "RW");
}

void writeSiteInfoHead(SiteBuild& build) {
  for (const std::string_view line : kSiteInfoHead) {
    if (line.starts_with('=')) {
      writeFileLine(build.siteInfoFile,
                    base::OEMnaarANSI(HTXtekstUitwerken(build, line.substr(1)), base::Capitals::Restored));
    } else if (line.starts_with('-')) {
      writeFileLine(build.siteInfoFile, HTXtekstUitwerken(build, line.substr(1)));
    } else {
      writeFileLine(build.siteInfoFile, std::string(line));
    }
  }
  writeFileLine(build.siteInfoFile, base::OEMnaarANSI("htmfile=" + base::LOCASE(build.homePage)));
  writeFileLine(build.siteInfoFile, "dateformat=" + engine::BESTAND.DATUMFORMAAT);
  writeFileLine(build.siteInfoFile, "");
  writeFileLine(build.siteInfoFile, "[indexdata]");
}

void writeSiteInfoLine(SiteBuild& build, const IndexKey& key, const std::string& link, EntryTexts& texts) {
  if (!build.siteInfoStarted) writeSiteInfoHead(build);
  build.siteInfoStarted = true;
  std::string& line = texts.line;
  line.clear();
  addPiece(line, std::string_view(&key.letter, 1), kTab);
  addConverted(line, key.headingText, kTab);
  addConverted(line, shortenedEntry(key.entryText, texts.given), kTab);
  addPiece(line, readInto(texts.sex, engine::BESTAND.VELDGESLACHT), kTab);
  addPiece(line, texts.born.shown, kTab);
  addPiece(line, texts.died.shown, kTab);
  addPiece(line, std::to_string(key.record), kTab);
  line += link;
  line += "\r\n";
  (void)base::writeText(build.siteInfoFile, line);
}

void writeGendexLine(const SiteBuild& build, const std::string& link, EntryTexts& texts) {
  const auto& b = engine::BESTAND;
  readWithOptions(texts.surname, b.VELDACHTERNAAM, engine::kSurnameUpperCase, engine::kSurnameBeforePrefix);
  readWithOptions(texts.stored, b.VELDACHTERNAAM, 0,
                  engine::kSurnameBeforePrefix | engine::kSurnameUpperCase);
  texts.name.assign(texts.given).append("/").append(texts.stored).append("/");
  std::string& line = texts.line;
  line.clear();
  addPiece(line, link, '|');
  addConverted(line, texts.surname, '|');
  addConverted(line, texts.name, '|');
  addPiece(line, texts.born.orNothing(), '|');
  addConverted(line, placeText(texts, texts.birthPlaceField), '|');
  addPiece(line, texts.died.orNothing(), '|');
  addConverted(line, placeText(texts, texts.deathPlaceField), '|');
  line += "\r\n";
  (void)base::writeText(build.gendexFile, line);
}

void writeEntryFiles(SiteBuild& build, const IndexKey& key, const std::string& link, EntryTexts& texts) {
  const auto& b = engine::BESTAND;
  const auto saved = engine::WEERGAVEOPTIES;
  engine::WEERGAVEOPTIES =
      static_cast<std::int16_t>((static_cast<std::uint16_t>(saved) | kEntryOptionsOn) & ~kEntryOptionsOff);
  engine::RecordLees(b.TABELPERSONEN, key.record);
  // Both files give these; each is read once.
  readInto(texts.given, b.VELDVOORNAAM);
  const base::DateLayout layout = dateLayout();
  readYear(texts.born, b.VELDGEBOORTEDATUM, layout);
  readYear(texts.died, b.VELDOVERLIJDENSDATUM, layout);
  if (build.siteInfoFile != 0) writeSiteInfoLine(build, key, link, texts);
  if (build.gendexFile != 0) writeGendexLine(build, link, texts);
  engine::WEERGAVEOPTIES = saved;
}

// Where in the index pass the records stand: the letter, heading and entry handled last.
struct IndexPass {
  int groupLetter = 0;
  std::string letter, heading, entry;
  std::int32_t record = 0;
};

bool onThisPage(const SiteBuild& build, const IndexPass& pass) {
  return !build.perLetter || build.indexLetter == pass.groupLetter;
}

void progressBar(int row) {
  base::Kleur(base::kPairMessage);
  base::PrintAt(row, kLabelColumn, std::string(1, static_cast<char>('0' + row - 11)) + " ");
  base::Voortgangsbalk(row, kLabelColumn + 2, kBarWidth, 0, 0, base::kBarStart);
}

}  // namespace

IndexKey parseIndexKey(std::string_view bytes) {
  IndexKey key;
  if (bytes.empty()) return key;
  key.letter = bytes[0];
  std::string_view rest = bytes.substr(1);
  key.headingSort = cut(rest);
  key.heading = cut(rest);
  key.entrySort = cut(rest);
  key.entry = cut(rest);
  key.headingText = cut(rest);
  const auto nul = rest.find('\0');
  key.entryText = rest.substr(0, nul);
  if (nul != std::string_view::npos) key.record = bigEndian(rest.substr(nul + 1, 4));
  return key;
}

std::int32_t BladwijzerPagina(const SiteBuild& build, const std::string& anchor) {
  return build.anchors.pageOf(anchor);
}

std::string shortenedEntry(std::string_view entry, std::string_view givenName) {
  if (givenName.empty() || !entry.starts_with(givenName)) return std::string(entry);
  constexpr std::string_view kOpeners = "0123456789\xF1<>-";
  for (auto at = entry.find(" ("); at != std::string_view::npos; at = entry.find(" (", at + 1)) {
    if (at + 3 >= entry.size()) break;
    if (kOpeners.find(entry[at + 2]) != std::string_view::npos) return std::string(entry.substr(0, at));
  }
  return std::string(entry);
}

bool IndexDataSchrijven(SiteBuild& build) {
  const int file = build.indexFile;
  if (file == 0) return true;
  if (build.indexPosition == 1) {
    progressBar(kIndexRow);
    openIndexFiles(build);
  }
  if (!base::seekByte(file, build.indexPosition).ok()) return true;
  const std::uint64_t length = base::fileLength(file);
  KeyReader keys(file, build.indexPosition);
  EntryTexts texts;
  texts.birthPlaceField = fieldOfPath(build, "INDI BIRT PLAC");
  texts.deathPlaceField = fieldOfPath(build, "INDI DEAT PLAC");
  IndexPass pass;
  std::string link, line, label;  // an entry's, their room used again
  PassBar bar;
  for (;;) {
    const std::uint64_t position = keys.position();
    bar.step(position, length);
    const auto bytes = keys.next();
    if (!bytes) break;
    if (bytes->empty()) continue;
    const IndexKey key = parseIndexKey(*bytes);
    const std::string letter(1, key.letter);
    if (key.heading != pass.heading || pass.letter.empty()) {
      if (letter != pass.letter) {
        const int code = static_cast<unsigned char>(key.letter);
        if (build.perLetter && code > build.indexLetter) {
          build.indexLetter = code;
          build.indexPosition = position;
          return true;
        }
        pass.groupLetter = code;
        if (onThisPage(build, pass) && !writeLine("<a name=\"BM_" + letter + "\"></a>")) return false;
        pass.letter = letter;
      }
      const std::string heading = translated(std::string(key.headingText == "_" ? "?" : key.headingText));
      if (onThisPage(build, pass) &&
          !writeLine(build.css ? "<span class='TQindex1'>" + heading + "</span><br />"
                               : "<b>" + heading + "</b><br>"))
        return false;
      pass.heading = key.heading;
      pass.entry.clear();
    }
    bool linked = false;
    if (key.entry != pass.entry || key.record != pass.record) {
      if (onThisPage(build, pass)) {
        linkTarget(link, build, key.record);
        entryLine(line, build, link, key.entryText, label);
        if (!output::UitvoerRegelPrint(line)) return false;
        linked = true;
      }
      pass.entry = key.entry;
      pass.record = key.record;
    }
    if (linked) writeEntryFiles(build, key, link, texts);
  }
  base::Voortgangsbalk(0, 0, 0, 100, 100, 0);
  build.indexLetter = 0;
  return true;
}

bool IndexSleutels(SiteBuild& build) {
  const int file = build.indexFile;
  if (file == 0) return true;
  progressBar(kKeysRow);
  if (!base::seekByte(file, 1).ok()) return true;
  const std::uint64_t length = base::fileLength(file);
  KeyReader keys(file, 1);
  PassBar bar;
  std::string lastHeading, lastLetter;
  bool first = true;
  while (const auto bytes = keys.next()) {
    bar.step(keys.position(), length);
    if (bytes->empty()) continue;
    const IndexKey key = parseIndexKey(*bytes);
    if (!first && key.heading == lastHeading) continue;
    first = false;
    const std::string letter(1, key.letter);
    if (letter != lastLetter) {
      std::string target;
      if (!build.keyTargetStem.empty())
        target = build.keyTargetStem +
                 base::LOCASE((build.perLetter ? "-" + letter : std::string()) + build.keyTargetExtension);
      const std::string text = key.letter == '_' ? std::string("?") : translated(letter);
      if (!writeLine(" <a href=\"" + target + "#BM_" + letter + "\"" +
                     (build.css ? " class='TQkeys'>" : ">") + text + "</a>"))
        return false;
      lastLetter = letter;
    }
    lastHeading = key.heading;
  }
  base::Voortgangsbalk(0, 0, 0, 100, 100, 0);
  return true;
}

void closeIndexFiles(SiteBuild& build) {
  if (build.siteInfoFile != 0) base::SluitenBestand(build.siteInfoFile);
  if (build.gendexFile != 0) base::SluitenBestand(build.gendexFile);
  build.siteInfoFile = 0;
  build.gendexFile = 0;
}

}  // namespace tolbrix::web::site
