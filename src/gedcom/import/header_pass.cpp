#include "gedcom/import/header_pass.h"

#include <cmath>
#include <cstdlib>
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

  // Gives the record its number; false when the genealogy cannot give it one.
  bool number(RecordKind kind, const std::string& id, std::size_t position) {
    Counter& counter = kind == RecordKind::Person ? persons_ : relations_;
    const std::int32_t limit = rule_.longPointers ? kRecordLimit : kShortPointerLimit;
    const std::int32_t n = rule_.inFileOrder ? counter.last + 1 : EersteGetal(id);
    if (n <= 0 || n > limit || counter.taken(n)) return false;
    counter.take(n);
    result_.references.add({id, kind, n, position});
    auto& highest = kind == RecordKind::Person ? result_.highestPerson : result_.highestRelation;
    if (n > highest) highest = n;
    return true;
  }

 private:
  // The numbers given in one table. Two identifiers that carry one number would share a record.
  struct Counter {
    std::int32_t last = 0;
    std::vector<bool> given;
    bool taken(std::int32_t n) const { return static_cast<std::size_t>(n) < given.size() && given[n]; }
    void take(std::int32_t n) {
      if (static_cast<std::size_t>(n) >= given.size()) given.resize(static_cast<std::size_t>(n) * 2 + 1);
      given[n] = true;
      last = n;
    }
  };

  const NumberingRule& rule_;
  HeaderPassResult& result_;
  Counter persons_;
  Counter relations_;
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
