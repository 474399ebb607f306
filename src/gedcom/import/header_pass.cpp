#include "gedcom/import/header_pass.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "base/io/texts.h"
#include "base/text/letter_case.h"
#include "gedcom/import/blanks.h"
#include "gedcom/import/line_reading.h"
#include "gedcom/import/tag_path_walk.h"
#include "gedcom/import/tag_table.h"
#include "texts/tqgedcom.h"

namespace tolbrix::gedcom {
namespace {

// HEAD SOUR: the program's name, with its version when a number follows it.
void readSource(std::string_view value, SourceProgram& source) {
  const std::string whole = base::UPCASE(trimmed(value));
  const auto blank = whole.find(' ');
  const std::string rest = blank == std::string::npos ? std::string{} : trimmed(whole.substr(blank + 1));
  if (!rest.empty() && std::lround(std::atof(rest.c_str())) > 0) {
    source.name = whole.substr(0, blank);
    source.version = rest;
  } else {
    source.name = whole;
    source.version.clear();
  }
}

class Numbering {
 public:
  Numbering(const NumberingRule& rule, HeaderPassResult& result) : rule_(rule), result_(result) {}

  // Gives the record its number; false when the genealogy cannot give it one. A record that
  // repeats the identifier of an earlier one of its kind, whose number is therefore taken,
  // waits for a number above all that the file gives.
  bool number(RecordKind kind, const std::string& id, std::size_t position) {
    const Counter& counter = counterOf(kind);
    const std::int32_t n = rule_.inFileOrder ? counter.last + 1 : EersteGetal(id);
    if (const auto owner = counter.owner(n); owner && result_.references.at(*owner).id == id) {
      repeats_.push_back({id, kind, 0, position});
      return true;
    }
    return give(kind, id, position, n);
  }

  // Numbers the records that wait, in file order; false when the genealogy cannot hold one.
  bool numberRepeats() {
    for (const CrossReference& r : repeats_) {
      if (give(r.kind, r.id, r.position, highestOf(r.kind) + 1)) continue;
      result_.refusedId = r.id;
      return false;
    }
    return true;
  }

 private:
  // The numbers given in one table, each with the reference that took it. Two identifiers that
  // carry one number would share a record.
  struct Counter {
    std::int32_t last = 0;
    std::vector<std::uint32_t> owners;  // by number: the reference's place plus one; 0 when free
    std::optional<std::size_t> owner(std::int32_t n) const {
      if (n <= 0 || static_cast<std::size_t>(n) >= owners.size() || owners[n] == 0) return std::nullopt;
      return owners[n] - 1U;
    }
    void take(std::int32_t n, std::size_t reference) {
      const auto at = static_cast<std::size_t>(n);
      if (at >= owners.size()) owners.resize(at + at / 2 + 1);
      owners[at] = static_cast<std::uint32_t>(reference + 1);
      last = n;
    }
  };

  bool give(RecordKind kind, const std::string& id, std::size_t position, std::int32_t n) {
    Counter& counter = counterOf(kind);
    const std::int32_t limit = rule_.longPointers ? kRecordLimit : kShortPointerLimit;
    if (n <= 0 || n > limit || counter.owner(n)) return false;
    counter.take(n, result_.references.size());
    result_.references.add({id, kind, n, position});
    std::int32_t& highest = highestOf(kind);
    if (n > highest) highest = n;
    return true;
  }
  Counter& counterOf(RecordKind kind) { return kind == RecordKind::Person ? persons_ : relations_; }
  std::int32_t& highestOf(RecordKind kind) {
    return kind == RecordKind::Person ? result_.highestPerson : result_.highestRelation;
  }

  const NumberingRule& rule_;
  HeaderPassResult& result_;
  Counter persons_;
  Counter relations_;
  std::vector<CrossReference> repeats_;
};

bool isNumberedRecord(std::string_view keyword) {
  return keyword == "INDI" || keyword == "FAM" || keyword == "FAMI";
}

void readHeaderLine(std::string_view path, const GedcomLine& line, HeaderFacts& facts) {
  if (path == "HEAD CHAR" || path == "SUBM CHAR") {
    if (const auto set = characterSetNamed(withoutTrailingBlanks(line.value))) {
      facts.characterSet = *set;
      facts.characterSetKnown = true;
    }
  } else if (path == "HEAD SOUR") {
    readSource(line.value, facts.source);
  } else if (path == "HEAD SOUR VERS") {
    facts.source.version = base::UPCASE(trimmed(line.value));
  } else if (path == "HEAD GEDC VERS") {
    facts.gedcomVersion = base::UPCASE(trimmed(line.value));
  }
}

}  // namespace

HeaderPassResult readHeaderAndNumber(InputLines& input, const NumberingRule& rule, ImportObserver& observer) {
  HeaderPassResult result;
  HeaderFacts& facts = result.facts;
  Numbering numbering(rule, result);
  const TagPathTable noEntries;
  TagPathWalk walk(noEntries);
  std::string keyword;
  std::string recordId;
  ReadLine read;
  input.seek(0);
  while (!input.atEnd()) {
    if (observer.stopRequested()) {
      result.outcome = HeaderPassOutcome::Stopped;
      return result;
    }
    // Of a person or a family only the level-0 line counts, so the lines below it are not split.
    const bool inNumberedRecord = isNumberedRecord(keyword);
    if (inNumberedRecord) {
      if (!takeLineUnlessBelowLevelZero(input, observer, read)) continue;
    } else {
      takeLine(input, observer, read);
    }
    if (read.hadByteOrderMark && !facts.characterSetKnown) {
      facts.characterSet = CharacterSet::Utf8;
      facts.characterSetKnown = true;
    }
    if (inNumberedRecord && splitsBelowLevelZero(read.text)) continue;
    splitLine(read, facts.source);
    GedcomLine& line = read.line;
    if (!line.splits()) {
      if (read.text.find_first_not_of(' ') != std::string::npos)
        observer.log("(" + recordId + ") " + base::ProgTekst(txt::kLineNotReadable) + "(" + read.text + ")" +
                     base::ProgTekst(txt::kLineSkipped));
      continue;
    }
    if (line.level == 0) keyword = std::string(recordWord(trimmed(line.tag)));
    const bool numbered = isNumberedRecord(keyword);
    if (keyword == "HEAD" || keyword == "SUBM") {
      walk.move(line.level, line.tag);
      readHeaderLine(walk.path(), line, facts);
    } else if (numbered) {
      if (line.level != 0 || line.xref.empty()) continue;
      recordId = line.xref;
      const RecordKind kind = keyword == "INDI" ? RecordKind::Person : RecordKind::Family;
      if (!numbering.number(kind, line.xref, read.position)) {
        result.outcome = HeaderPassOutcome::NumberNotAllowed;
        result.refusedId = line.xref;
        return result;
      }
      observer.progress(read.position, input.size(),
                        kind == RecordKind::Person ? result.highestPerson : result.highestRelation);
    } else if (keyword == "TRLR" || keyword == "EOF") {
      if (line.level == 0) break;
    } else {
      if (!line.xref.empty()) result.references.add({line.xref, RecordKind::Other, 0, read.position});
      if (line.level == 0) observer.progress(read.position, input.size(), 0);
    }
  }
  if (!numbering.numberRepeats()) {
    result.outcome = HeaderPassOutcome::NumberNotAllowed;
    return result;
  }
  observer.progress(input.size(), input.size(), 0);
  result.references.finish();
  return result;
}

bool characterSetToChoose(const HeaderFacts& facts, bool alwaysAsk) {
  return !facts.characterSetKnown || alwaysAsk;
}

int firstOfferedCharacterSet(CharacterSet current) {
  switch (current) {
    case CharacterSet::Ansel:
      return 1;
    case CharacterSet::Utf8:
      return 4;
    default:
      return 3;
  }
}

}  // namespace tolbrix::gedcom
