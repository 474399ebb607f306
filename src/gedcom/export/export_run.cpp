#include "gedcom/export/export_run.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "base/io/texts.h"
#include "base/io/whole_file.h"
#include "base/text/product.h"
#include "engine/fields/field_access.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "engine/relations/relative_search.h"
#include "engine/sortindex/sort_index.h"
#include "gedcom/export/family_links.h"
#include "gedcom/export/field_order.h"
#include "gedcom/export/tag_lines.h"
#include "texts/tqgedcom.h"
#include "texts/tqrun.h"

namespace tolbrix::gedcom {
namespace {

using engine::BESTAND;
using engine::kPersons;
using engine::kRelations;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kSubmitterId = "@S1@";
constexpr std::string_view kProductTagline = "genealogy for the keyboard";

bool blank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

// Looked at eight letters at a time: a word with any top bit set holds a letter above 7 bits.
bool sevenBit(std::string_view text) {
  constexpr std::uint64_t kTopBits = 0x8080808080808080ULL;
  std::size_t at = 0;
  for (std::uint64_t word = 0; at + sizeof word <= text.size(); at += sizeof word) {
    std::memcpy(&word, text.data() + at, sizeof word);
    if ((word & kTopBits) != 0) return false;
  }
  return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(at), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The line-write step: lines in code page 437 go to the file in its character set, ended by
// CR LF. Every set that the export writes leaves the 7-bit characters as they are, so only a
// line with a letter above them goes through the conversion. Lines are gathered and handed to
// the file a block at a time; the first failed write is kept and every later line is dropped.
class FileSink : public LineSink {
 public:
  FileSink(int number, const std::function<std::string(std::string_view)>& encode)
      : number_(number), encode_(encode) {
    pending_.reserve(kBlockSize + kBlockSize / 4);
  }
  void writeLine(std::string_view cp437) override {
    // A line starts with its level, unless it is blank or copied from the header file.
    if (failed_ || cp437.empty() || (cp437.front() == ' ' && blank(cp437))) return;
    if (!encode_ || sevenBit(cp437))
      pending_ += cp437;
    else
      pending_ += encode_(cp437);
    pending_ += kLineEnd;
    if (pending_.size() >= kBlockSize) handOver();
  }
  void writeBytes(std::string_view bytes) {
    if (failed_) return;
    pending_ += bytes;
    if (pending_.size() >= kBlockSize) handOver();
  }
  // Writes what is gathered; false when any write failed.
  bool finish() {
    handOver();
    return !failed_;
  }
  bool failed() const { return failed_; }

 private:
  static constexpr std::size_t kBlockSize = 64 * 1024;
  static constexpr std::string_view kLineEnd = "\r\n";

  void handOver() {
    if (!failed_ && !pending_.empty()) failed_ = !base::writeText(number_, pending_).ok();
    pending_.clear();
  }

  int number_;
  const std::function<std::string(std::string_view)>& encode_;
  std::string pending_;
  bool failed_ = false;
};

std::string afterLastBackslash(std::string_view name) {
  const auto slash = name.rfind('\\');
  return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

std::string firstPathOf(std::int32_t relationField, std::string_view fallback) {
  const std::int32_t field = relationField < 0 ? -relationField : relationField;
  if (field == 0) return std::string(fallback);
  return exportPath(kRelations, field);
}

// The writing of one run, between opening and closing the output file.
class Pass {
 public:
  Pass(const ExportChoices& choices, ExportObserver& observer, FileSink& sink)
      : choices_(choices),
        observer_(observer),
        sink_(sink),
        lines_(sink, choices.options, choices.lineWidth),
        fields_(lines_),
        paths_{lines_.cut("INDI"), lines_.cut("INDI FAMC"), lines_.cut("INDI FAMS"), lines_.cut("FAM"),
               lines_.cut("FAM CHIL")},
        rules_{lines_, fields_, values_, choices.gedcomDate, persons_, choices.options} {}

  // false when the user stopped the export or a line could not be written.
  bool write() {
    if (choices_.byteOrderMark) sink_.writeBytes(kByteOrderMark);
    writeHeader();
    writeSubmitter();
    return writePersons() && writeFamilies() && trailer();
  }
  bool stopped() const { return stopped_; }
  std::int32_t personCount() const { return persons_.count(); }
  std::int32_t familyCount() const { return familiesWritten_; }

 private:
  bool goOn() {
    if (sink_.failed()) return false;
    if (observer_.stopRequested()) stopped_ = true;
    return !stopped_;
  }

  void writeHeader() {
    lines_.startRecord();
    const std::string date = choices_.gedcomDate ? choices_.gedcomDate(choices_.today).value_or("") : "";
    const std::string product(base::kProductName);
    lines_.bareLine("HEAD");
    lines_.valueLine("HEAD SOUR", product);
    lines_.valueLine("HEAD SOUR VERS", std::string(base::kProductVersion) + choices_.versionSuffix);
    lines_.valueLine("HEAD SOUR CORP", product + " " + std::string(kProductTagline));
    lines_.valueLine("HEAD DEST", headDestination(choices_.options));
    lines_.valueLine("HEAD DATE", date);
    lines_.valueLine("HEAD SUBM", kSubmitterId);
    lines_.valueLine("HEAD FILE", afterLastBackslash(choices_.fileName));
    lines_.valueLine("HEAD GEDC VERS", choices_.version);
    lines_.valueLine("HEAD GEDC FORM", "LINEAGE-LINKED");
    lines_.valueLine("HEAD CHAR", choices_.characterSetName);
    copyHeaderFile();
  }

  // Lines of the user's own that belong in every header, copied as they stand.
  void copyHeaderFile() {
    if (choices_.headerFile.empty()) return;
    const base::FileNumberGuard file(base::OpenenBestand(choices_.headerFile, "I", "R", "W"));
    if (!file) return;
    while (const std::optional<std::string> line = base::readLine(file.get())) {
      lines_.rawLine(*line);
      if (base::atEnd(file.get())) break;
    }
  }

  void writeSubmitter() {
    const Submitter& s = choices_.submitter;
    lines_.startRecord();
    lines_.bareLine("SUBM", kSubmitterId, kXrefBeforeTag);
    const auto optional = [this](std::string_view path, const std::string& value) {
      if (!blank(value)) lines_.valueLine(path, value);
    };
    optional("SUBM NAME", s.givenName + " " + s.surname);
    optional("SUBM ADDR", s.address);
    if (!(s.postcode + s.town).empty()) lines_.valueLine("SUBM ADDR", s.postcode + " " + s.town);
    optional("SUBM EMAIL", doubledAt(s.email));
    optional("SUBM PHON", s.phone);
  }

  void linkLine(const TagPath& path, const std::string& id) {
    const PendingLine pending = lines_.line(path);
    lines_.reopenDeepest();
    lines_.completeLine(pending, std::nullopt, id);
  }

  bool writePersons() {
    if (!engine::sortIndexOpen(kPersons))
      engine::SortIndexOpenen(kPersons, engine::TABEL[kPersons].HUIDIGEINDEX);
    const std::int32_t total = engine::TABEL[kPersons].SORTAANTAL;
    std::vector<RecordNumber> order;
    for (std::int32_t j = 1; j <= total; ++j) {
      const RecordNumber n = engine::TQsortIndexGet(kPersons, j);
      if (n > 0) {
        order.push_back(n);
        persons_.add(n);
      }
    }
    links_.emplace(persons_, engine::TABEL[kRelations].AANTALRECORDS);
    const std::vector<std::int32_t> fields =
        personFieldOrder(orderFieldsOf(kPersons), {BESTAND.VELDACHTERNAAM, BESTAND.VELDGESLACHT});
    observer_.personsStarted(total);
    std::int32_t position = 0;
    for (const RecordNumber n : order) {
      if (!goOn()) return false;
      engine::readUnderPrivacyLimit(kPersons, n, engine::kReadPassing);
      links_->keepBirthOrder(n, engine::birthOrderKey());
      values_.forget();
      lines_.startRecord();
      lines_.bareLine(paths_.person, personId(n), kXrefBeforeTag);
      for (const std::int32_t entry : fields) writePersonEntry(n, entry);
      observer_.personWritten(++position, total);
    }
    return !sink_.failed();
  }

  void writePersonEntry(RecordNumber n, std::int32_t entry) {
    if (entry == kParentLinks) {
      const PointerPair parents{
          engine::VeldInhoudGet(kPersons, BESTAND.VELDVADER, engine::kUnmasked).number,
          engine::VeldInhoudGet(kPersons, BESTAND.VELDMOEDER, engine::kUnmasked).number};
      if (const auto family = links_->parentFamily(n, parents)) linkLine(paths_.parents, familyId(*family));
    } else if (entry == kSpouseLinks) {
      for (const RecordNumber family : links_->partnerFamilies(n))
        linkLine(paths_.partners, familyId(family));
    } else {
      writeFieldEntry(rules_, kPersons, entry);
    }
  }

  void writeChildren(RecordNumber family, PointerPair couple) {
    for (const RecordNumber child : links_->childrenOf(family, couple))
      linkLine(paths_.child, personId(child));
  }

  bool familyStart(RecordNumber family) {
    if (!goOn()) return false;
    lines_.startRecord();
    lines_.bareLine(paths_.family, familyId(family), kXrefBeforeTag);
    return true;
  }

  bool writeFamilies() {
    const RecordSet& families = links_->families();
    observer_.familiesStarted(families.count());
    const std::vector<std::int32_t> fields = familyFieldOrder(orderFieldsOf(kRelations));
    for (RecordNumber i = 1; i <= links_->relationCount(); ++i) {
      if (!families.contains(i)) continue;
      engine::readUnderPrivacyLimit(kRelations, i, engine::kReadPassing);
      values_.forget();
      if (!familyStart(i)) return false;
      for (const std::int32_t entry : fields) {
        if (entry != kParentLinks) {
          writeFieldEntry(rules_, kRelations, entry);
          continue;
        }
        const PointerPair couple{
            engine::VeldInhoudGet(kRelations, BESTAND.VELDMAN, engine::kUnmasked).number,
            engine::VeldInhoudGet(kRelations, BESTAND.VELDVROUW, engine::kUnmasked).number};
        if (persons_.contains(couple.first) || persons_.contains(couple.second)) writeChildren(i, couple);
      }
      observer_.familyWritten(++familiesWritten_, families.count());
    }
    return writeNewFamilies();
  }

  bool writeNewFamilies() {
    const TagPath husbandPath = lines_.cut(firstPathOf(BESTAND.VELDMAN, "FAM HUSB"));
    const TagPath wifePath = lines_.cut(firstPathOf(BESTAND.VELDVROUW, "FAM WIFE"));
    for (RecordNumber i = links_->relationCount() + 1; i <= links_->lastFamily(); ++i) {
      if (!familyStart(i)) return false;
      const PointerPair couple = links_->partnersOf(i);
      if (persons_.contains(couple.first)) lines_.valueLine(husbandPath, personId(couple.first));
      if (persons_.contains(couple.second)) lines_.valueLine(wifePath, personId(couple.second));
      writeChildren(i, couple);
      observer_.familyWritten(++familiesWritten_, links_->families().count());
    }
    return !sink_.failed();
  }

  bool trailer() {
    lines_.startRecord();
    lines_.bareLine("TRLR");
    return !sink_.failed();
  }

  const ExportChoices& choices_;
  ExportObserver& observer_;
  FileSink& sink_;
  ExportLineWriter lines_;
  ExportFields fields_;
  // The paths of every record's first line and of its links.
  struct RecordPaths {
    TagPath person, parents, partners, family, child;
  } paths_;
  BufferedValues values_;
  RecordSet persons_;
  FieldValueRules rules_;
  std::optional<FamilyLinks> links_;
  std::int32_t familiesWritten_ = 0;
  bool stopped_ = false;
};

}  // namespace

std::vector<std::string> outputFailureMessage(std::string_view fileName) {
  return {base::ProgTekst(txt::kExportFileFailed) + std::string(fileName),
          base::ProgTekst(txt::kExportFileFailedWhy), base::ProgTekst(txt::kExportFileFailedHow), "",
          base::ProgTekst(txt::kPressAKey)};
}

ExportResult GedcomExport::run() {
  const engine::RecordGuard keepPerson(kPersons);
  const engine::RecordGuard keepRelation(kRelations);
  // Written beside the old file, which stays as it was unless the export completes.
  base::FileWrittenWhole output(choices_.fileName);
  if (!output.opened()) {
    observer_.failed(outputFailureMessage(choices_.fileName));
    return {ExportOutcome::Failed};
  }
  FileSink sink(output.number(), choices_.encodeLine);
  Pass pass(choices_, observer_, sink);
  const bool complete = pass.write() && sink.finish();
  const ExportResult counts{ExportOutcome::Written, pass.personCount(), pass.familyCount()};
  if (pass.stopped()) return {ExportOutcome::Stopped, counts.persons, counts.families};
  if (!complete || !output.close(true) || !output.takeName()) {
    observer_.failed(outputFailureMessage(choices_.fileName));
    return {ExportOutcome::Failed, counts.persons, counts.families};
  }
  return counts;
}

}  // namespace tolbrix::gedcom
