#include "engine/tables/index_information.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/text/letter_case.h"
#include "base/text/numbers.h"
#include "engine/engine_screen.h"
#include "engine/model.h"
#include "engine/sortindex/sort_index.h"
#include "platform/files/folder.h"
#include "texts/tqrun.h"

namespace tolbrix::engine {
namespace {

constexpr int kRecordLength = 4096;
constexpr std::string_view kIndexFormat = "3";
// Format 2 coded a surname's prefix words into its sound-alike code: only the indexes that
// select or sort by such a code must go.
constexpr std::string_view kSoundCodedFormat = "2";

int tableCount() {
  return std::clamp(BESTAND.AANTALTABELLEN, 0, kTableCount);
}

// An index number from the file; one that no table can have counts as none.
std::int32_t indexNumber(std::string_view value) {
  const std::int32_t number = base::IVAL(value);
  return number >= 0 && number <= kMaxSortIndexes ? number : 0;
}

// Keys from prefix + "1" to prefix + "9", compared as texts as the file has always been read:
// the digit after the prefix is the index, so "SEL_10" is index 1.
int keyIndex(std::string_view key, std::string_view prefix) {
  const std::string first = std::string(prefix) + "1";
  const std::string last = std::string(prefix) + "9";
  if (key < first || key > last) return 0;
  return key[prefix.size()] - '0';
}

struct Reader {
  int table = 0;  // the table whose section is being read; 0 outside one
  std::string section;

  void heading(std::string_view line) {
    section = fieldText(base::UPCASE(line));
    table = 0;
    constexpr std::string_view kTablePrefix = "[TABLE_";
    if (section.rfind(kTablePrefix, 0) != 0) return;
    const auto close = section.find(']');
    const std::int32_t number = base::LVAL(section.substr(kTablePrefix.size(), close - kTablePrefix.size()));
    // Nothing may be stored outside the tables of the genealogy.
    if (number >= 1 && number <= tableCount()) table = number;
  }

  void tableKey(const std::string& key, std::string_view value) {
    TabelType& tabel = TABEL[table];
    Genealogy& g = CURRENT_GENEALOGY;
    if (key == "DELETED_RECORDS") {
      tabel.AANTALGEWIST = base::LVAL(value);
    } else if (key == "CURRENT_RECORD") {
      tabel.HUIDIGRECORD = base::LVAL(value);
    } else if (key == "LISTFILE") {
      g.listFile[table] = value;
    } else if (key == "CURRENT_INDEX") {
      tabel.HUIDIGEINDEX = indexNumber(value);
    } else if (key == "INDEXES") {
      tabel.AANTALINDEXEN = indexNumber(value);
    } else if (const int i = keyIndex(key, "SEL_")) {
      g.selection[table][i] = value;
    } else if (const int j = keyIndex(key, "SORT_")) {
      g.sort[table][j] = value;
    } else if (const int k = keyIndex(key, "MARK_")) {
      g.mark[table][k] = value;
    } else if (const int m = keyIndex(key, "MARKED_")) {
      g.markCount[table][m] = base::LVAL(value);
    }
  }
};

}  // namespace

void clearIndexInformation() {
  Genealogy& g = CURRENT_GENEALOGY;
  for (int t = 1; t <= tableCount(); ++t) {
    TabelType& tabel = TABEL[t];
    tabel.HUIDIGRECORD = 0;
    tabel.HUIDIGEINDEX = 0;
    tabel.AANTALINDEXEN = 0;
    tabel.SORTFILENUMMER = 0;
    g.listFile[t].clear();
    for (int i = 1; i <= kMaxSortIndexes; ++i) {
      g.selection[t][i].clear();
      g.sort[t][i].clear();
      g.mark[t][i].clear();
      g.markCount[t][i] = 0;
    }
  }
}

IndexFormat applyIndexInformation(const std::vector<std::string>& lines) {
  Reader reader;
  IndexFormat format = IndexFormat::Usable;
  for (const std::string& line : lines) {
    if (fieldText(line).empty()) continue;
    if (line.front() == '[') {
      reader.heading(line);
      continue;
    }
    const auto equals = line.find('=');
    const std::string key = base::UPCASE(line.substr(0, equals));
    const std::string_view value =
        equals == std::string::npos ? std::string_view() : std::string_view(line).substr(equals + 1);
    if (reader.section == "[TOLBRIX]") {
      if (key == "INDEXFORMAT" && value == kSoundCodedFormat)
        format = IndexFormat::SoundCodesOutdated;
      else if (key == "INDEXFORMAT" && value != kIndexFormat)
        return IndexFormat::Outdated;
    } else if (reader.table != 0) {
      reader.tableKey(key, value);
    }
  }
  return format;
}

bool usesSoundCodes(int table, int index) {
  const Genealogy& g = CURRENT_GENEALOGY;
  const auto t = static_cast<std::size_t>(table);
  const auto i = static_cast<std::size_t>(index);
  for (const std::string* text : {&g.selection[t][i], &g.sort[t][i], &g.mark[t][i]})
    if (base::UPCASE(*text).find("SOUNDEX") != std::string::npos) return true;
  return false;
}

std::vector<std::string> indexInformationLines(
    const std::function<bool(int table, int index)>& indexFileExists) {
  const Genealogy& g = CURRENT_GENEALOGY;
  std::vector<std::string> lines{"[TOLBRIX]", "version=3.51" + fieldText(base::SYSINFO.VERSIELETTER),
                                 "type=ixi", "indexformat=" + std::string(kIndexFormat)};
  for (int t = 1; t <= tableCount(); ++t) {
    const TabelType& tabel = TABEL[t];
    lines.emplace_back();
    lines.push_back("[Table_" + std::to_string(t) + "]");
    lines.push_back("current_record=" + std::to_string(tabel.HUIDIGRECORD));
    const std::string listFile = fieldText(g.listFile[t]);
    if (!listFile.empty()) lines.push_back("listfile=" + listFile);
    lines.push_back("current_index=" + std::to_string(tabel.HUIDIGEINDEX));
    lines.push_back("indexes=" + std::to_string(tabel.AANTALINDEXEN));
    for (int i = 1; i <= std::min(tabel.AANTALINDEXEN, kMaxSortIndexes); ++i) {
      if (!indexFileExists(t, i)) continue;
      const std::string n = std::to_string(i);
      lines.push_back("sel_" + n + "=" + g.selection[t][i]);
      lines.push_back("sort_" + n + "=" + g.sort[t][i]);
      lines.push_back("mark_" + n + "=" + g.mark[t][i]);
      lines.push_back("marked_" + n + "=" + std::to_string(g.markCount[t][i]));
    }
  }
  return lines;
}

namespace {

bool writable(const std::string& name) {
  return base::BestandToegang(name, 2);
}

// The file that this opening reads: in the temporary folder when the genealogy's own cannot be
// written. Sort files that an earlier read-only opening left in the temporary folder go.
std::string fileToRead() {
  std::string name = SortIndexNaam(0, 0);
  if (!writable(name)) {
    BESTAND.IXISTATUS |= kIndexInformationInTempFolder;
    const std::string other = SortIndexNaam(0, 0);
    if (base::BestandBestaat(other)) name = other;
  } else if ((BESTAND.IXISTATUS & kIndexInformationInTempFolder) == 0) {
    BESTAND.IXISTATUS |= kIndexInformationInTempFolder;
    const std::string leftOver = SortIndexNaam(0, 0);
    if (leftOver != name && base::BestandBestaat(leftOver) && writable(leftOver)) {
      base::WissenBestand(leftOver);
      SortIndexWissen(0, 0);
    }
    BESTAND.IXISTATUS &= ~kIndexInformationInTempFolder;
  }
  return name;
}

// The file vouches for the sort indexes only while the genealogy is closed, so it must not be
// found while the genealogy is open: a program that ends without closing it leaves the indexes
// to be rebuilt. It is kept aside under a hidden name rather than deleted, so that its room on
// the disk stays for the new file that the closing writes. A kept file that a killed program
// left is taken away by the next start, with the other hidden copies of ended programs.
std::string keptAside;

void keepAside(const std::string& name) {
  const auto hidden = platform::hiddenBeside(name + "~");
  if (hidden && base::BestandHernoem(name, *hidden)) {
    keptAside = *hidden;
  } else {
    base::WissenBestand(name);
  }
}

// True when a file kept aside gave back its room.
bool dropKeptAside() {
  const std::string kept = std::exchange(keptAside, {});
  return !kept.empty() && base::WissenBestand(kept) == 0;
}

// The whole file or none: a part would vouch for indexes that it does not describe.
bool writeInformation(const std::string& name, const std::vector<std::string>& lines) {
  const int file = base::OpenenBestand(name, "O", "W", "RW", kRecordLength);
  if (file <= 0) return false;
  bool written = true;
  for (std::size_t n = 0; written && n < lines.size(); ++n) written = base::writeLine(file, lines[n]).ok();
  if (written) written = base::finishOutput(file).ok();
  base::SluitenBestand(file);
  if (!written) base::WissenBestand(name);
  return written;
}

std::vector<std::string> readLines(int file) {
  std::vector<std::string> lines;
  while (!base::atEnd(file)) {
    auto line = base::readLine(file);
    if (!line) break;
    lines.push_back(std::move(*line));
  }
  return lines;
}

}  // namespace

void IXIlezen(bool onlyRead) {
  BESTAND.IXISTATUS = 0;
  clearIndexInformation();
  const std::string name = fileToRead();
  const int file = base::OpenenBestand(name, "I", "R", "W", kRecordLength);
  if (file <= 0) {
    SortIndexWissen(0, 0);
    if (!onlyRead) BESTAND.IXISTATUS |= kIndexInformationToWrite;
    return;
  }
  std::vector<std::string> lines = readLines(file);
  base::SluitenBestand(file);
  const IndexFormat format = applyIndexInformation(lines);
  if (format == IndexFormat::Outdated) {
    SortIndexWissen(0, 0);
    clearIndexInformation();
    BESTAND.IXISTATUS |= kIndexInformationRead | kIndexInformationToWrite;
  } else if (format == IndexFormat::SoundCodesOutdated) {
    for (int t = 1; t <= tableCount(); ++t)
      for (int i = 1; i <= kMaxSortIndexes; ++i)
        if (usesSoundCodes(t, i)) SortIndexWissen(t, i);
  }
  if (onlyRead || !writable(name)) {
    BESTAND.IXISTATUS |= kIndexInformationRead;
    return;
  }
  if (!base::debugFlag(base::kDebugKeepIndexInformation)) keepAside(name);
  BESTAND.IXISTATUS |= kIndexInformationRead | kIndexInformationToWrite;
}

void IXIschrijven() {
  const std::string name = SortIndexNaam(0, 0);
  if (name.empty() || (BESTAND.IXISTATUS & (kIndexInformationToWrite | kIndexInformationInTempFolder)) == 0)
    return;
  const auto lines =
      indexInformationLines([](int t, int i) { return base::BestandBestaat(SortIndexNaam(t, i)); });
  bool written = writeInformation(name, lines);
  // On a full disk the room of the old file, kept aside since the opening, makes room for the new.
  if (dropKeptAside() && !written) written = writeInformation(name, lines);
  // Without the file the next opening rebuilds the sort indexes and their lists and marks.
  if (!written) engineScreen().fileProblem(base::ProgTekst(txt::kIndexInformationNotSaved), name);
  // A genealogy is closed more than once on the way out. Once written, the file stands for the
  // indexes until the next opening, and writing it again would only risk it on a full disk,
  // where the room of the copy put aside is spent; once told that it could not be written, the
  // user hears it once.
  BESTAND.IXISTATUS &= ~kIndexInformationToWrite;
}

}  // namespace tolbrix::engine
