#include "gedcom/import/record_load.h"

#include <algorithm>

#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/text/letter_case.h"
#include "engine/fields/field_access.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "gedcom/import/blanks.h"
#include "gedcom/import/record_loader.h"
#include "texts/tqgedcom.h"

namespace tolbrix::gedcom {
std::string recordLabel(int text, std::int32_t number) {
  std::string digits = std::to_string(number);
  if (digits.size() > 6) digits = digits.substr(digits.size() - 6);
  return base::ProgTekst(text) + std::string(6 - digits.size(), ' ') + digits;
}

namespace {

std::string writeFailure(const engine::RecordWrite& written) {
  return written.error.message.empty() ? engine::fieldText(engine::BESTAND.FILENAAM) : written.error.message;
}

// The import writes every record once and reads back only the children, in record order, to give
// them their parents: keeping what it wrote in memory would only cost the keeping.
constexpr engine::Keeping kImportKeeping = engine::Keeping::NotKept;

bool isRecordStart(std::uint8_t kind) {
  return kind == kPersonRecord || kind == kFamilyRecord || kind == kFamilyRecordAlias;
}

// The records that the load reads of its own accord; any other is read where something points to it.
constexpr std::string_view kRecordsRead[] = {"HEAD", "SUBM", "SUBN", "INDI", "FAM", "FAMI", "TRLR", "EOF"};

// The persons and families named as the first to hold characters that the genealogy lacks.
constexpr std::size_t kFirstChangedNamed = 5;

// How close a family is to a child by the PEDI word of the child's FAMC line: the birth family
// (or one that says nothing) comes before an adoptive one, and that before a step or foster one.
int pedigreeRank(std::string_view pedigree) {
  const std::string word = trimmed(pedigree);
  if (word.empty() || base::UPCASE(word) == "BIRTH") return 0;
  if (base::UPCASE(word) == "ADOPTED") return 1;
  return 2;
}

}  // namespace

LoadResult loadRecords(InputLines& input, const HeaderPassResult& header, const TagPathTable& paths,
                       const LoadSettings& settings, ImportObserver& observer) {
  return RecordLoader(input, header, paths, settings, observer).run();
}

RecordLoader::RecordLoader(InputLines& input, const HeaderPassResult& header, const TagPathTable& paths,
                           const LoadSettings& settings, ImportObserver& observer)
    : input_(input),
      header_(header),
      paths_(paths),
      settings_(settings),
      observer_(observer),
      dateTail_(" " + base::ProgTekst(txt::kGedcomDateTag)),
      placeTail_(" " + base::ProgTekst(txt::kGedcomPlaceTag)),
      walk_(paths) {}

LoadResult RecordLoader::run() {
  input_.seek(0);
  engine::RecordNieuw(engine::kPersons);
  engine::RecordNieuw(engine::kRelations);
  while (!ended_ && !failed()) {
    if (observer_.stopRequested()) {
      result_.outcome = LoadOutcome::Stopped;
      keepOneFamilyEach();
      linkChildren();
      return result_;
    }
    if (!nextLine()) break;
    handle(current_);
  }
  // However the input ends, the record still being built is written with its links.
  if (!failed()) writePending();
  keepOneFamilyEach();
  linkChildren();
  if (!failed()) summariseParents();
  if (!failed()) countUnreferenced();
  noteRepeatedIdentifiers();
  if (!failed()) nameSummaryRecords();
  if (failed()) result_.outcome = LoadOutcome::Failed;
  observer_.progress(input_.size(), input_.size(), 0);
  return result_;
}

bool RecordLoader::nextLine() {
  if (waiting_) {
    waiting_ = false;
    return true;
  }
  for (;;) {
    if (input_.atEnd()) {
      if (frames_.size() == 1) return false;
      returnFromRecord();
      continue;
    }
    readLine(input_, header_.facts.source, observer_, current_);
    Frame& frame = frames_.back();
    if (frames_.size() > 1 && startsRecord(current_.line) && !frame.entering) {
      returnFromRecord();
      continue;
    }
    frame.entering = false;
    return true;
  }
}

void RecordLoader::returnFromRecord() {
  input_.seek(frames_.back().returnPosition);
  frames_.pop_back();
}

// A path of an event with a kind whose events without that kind are taken: "INDI BIRT(NORMAL)".
bool RecordLoader::isTakenWithoutKinds(const std::string& path) const {
  return hasKind(path) && isTaken(withoutKinds(path));
}

bool RecordLoader::isTaken(const std::string& path) const {
  const std::optional<EntryIndex> found = paths_.lookup(path);
  if (!found) return false;
  const TagEntry& entry = paths_[*found];
  const bool fieldKind = entry.kind == kPersonField || entry.kind == kRelationField ||
                         entry.kind == kFoundPersonPath || entry.kind == kFoundRelationPath;
  return fieldKind && entry.field != 0;
}

// A value of a path that no field takes, counted under the first path on the way to it that no
// field takes either: all of an unlinked source or event is one line of the summary.
// Continuation lines belong to the value they continue.
void RecordLoader::countNotTaken(const GedcomLine& line) {
  const std::string& path = walk_.path();
  if (path.empty() || line.tag == "CONT" || line.tag == "CONC" || trimmed(line.value).empty()) return;
  if (line.pointer) referenced_.insert(trimmed(line.value));
  std::size_t end = path.find(' ');
  while (end != std::string::npos) {
    end = path.find(' ', end + 1);
    const std::string branch = path.substr(0, end);
    if (!isTaken(branch) && !isTakenWithoutKinds(branch)) {
      ++result_.summary.notTaken[branch];
      return;
    }
  }
  ++result_.summary.notTaken[path];
}

// The kind that a merged TYPE line gave an event stays out when only the event's fields without
// a kind take its values.
void RecordLoader::noteKind(std::optional<EntryIndex> found) {
  if (found && (paths_[*found].kind == kPersonField || paths_[*found].kind == kRelationField)) return;
  const std::string& path = walk_.path();
  if (isTakenWithoutKinds(path)) ++result_.summary.kindsLeftOut[path];
}

// A PEDI line under a person's FAMC says how the person belongs to that family.
bool RecordLoader::takePedigree(const GedcomLine& line) {
  if (childOf_.empty() || line.tag != "PEDI" || pending_ != Pending::Person || frames_.size() != 1 ||
      walk_.path() != "INDI FAMC PEDI")
    return false;
  childOf_.back().pedigree = trimmed(line.value);
  return true;
}

void RecordLoader::noteRecordStart(const GedcomLine& line) {
  if (line.xref.empty() || line.tag == "INDI" || line.tag == "FAM") return;
  if (std::find(std::begin(kRecordsRead), std::end(kRecordsRead), line.tag) != std::end(kRecordsRead)) return;
  otherRecords_.emplace_back(line.xref, line.tag);
}

void RecordLoader::noteChangedCharacters(int changed) {
  LoadSummary& summary = result_.summary;
  summary.changedCharacters += changed;
  if (pending_ == Pending::None || summary.firstChanged.size() >= kFirstChangedNamed) return;
  if (!summary.firstChanged.empty() && summary.firstChanged.back().id == pendingId_) return;
  const bool person = pending_ == Pending::Person;
  summary.firstChanged.push_back({person, person ? personNumber_ : relationNumber_, pendingId_, {}});
}

// A value as the genealogy holds it. A writer may cut a long value inside a letter, so the bytes
// that begin one at the end of a value wait for the continuation line and are decoded with it.
Converted RecordLoader::decodedValue(const GedcomLine& line) {
  const CharacterSet set = settings_.characterSet;
  std::string_view value = line.value;
  std::string joined;
  if (!heldLetter_.empty()) {
    joined = std::move(heldLetter_) + line.value;
    heldLetter_.clear();
    value = joined;
  }
  const std::size_t unfinished = line.trailingBlanks == 0 ? unfinishedLetter(set, value) : 0;
  heldLetter_.assign(value.substr(value.size() - unfinished));
  return convertedIn(set, value.substr(0, value.size() - unfinished));
}

// The letter begun at the end of the last value stays unfinished unless the next line continues it.
void RecordLoader::dropHeldLetter(const GedcomLine* next) {
  if (heldLetter_.empty() || (next && (next->tag == "CONC" || next->tag == "CONT"))) return;
  heldLetter_.clear();
  noteChangedCharacters(1);
}

void RecordLoader::handle(const ReadLine& read) {
  if (!read.line.splits()) return;
  dropHeldLetter(&read.line);
  int level = read.line.level + frames_.back().levelOffset;
  walk_.move(level, read.line.tag);
  if (walk_.jumped()) return reportLevelJump(read);
  if (level == 0 && frames_.size() == 1) noteRecordStart(read.line);
  const std::optional<EntryIndex> found = walk_.entry();
  if (tagHasKind(read.line.tag)) noteKind(found);
  // The import reads the PEDI word itself; a field linked to it takes it as well.
  if (takePedigree(read.line) && (!found || paths_[*found].field == 0)) return;
  if (!found) return countNotTaken(read.line);
  const TagEntry& entry = paths_[*found];
  if (isRecordStart(entry.kind) && frames_.size() == 1) {
    if (entry.kind == kPersonRecord)
      startPerson(read);
    else
      startFamily(read);
    return;
  }
  switch (entry.kind) {
    case kPersonField:
    case kFoundPersonPath:
    case kRelationField:
    case kFoundRelationPath: {
      Converted value = decodedValue(read.line);
      if (value.changed > 0) noteChangedCharacters(value.changed);
      LineValue v{read,
                  level,
                  std::move(value.text),
                  *found,
                  entry.field,
                  entry.kind,
                  entry.prefix,
                  (entry.kind & ~kFoundInFile) == kPersonField ? engine::kPersons : engine::kRelations};
      store(v);
      return;
    }
    case kHeaderRecord:
    case kSubmitterRecord:
    case kSubmissionRecord:
      skipHeaderRecord();
      return;
    case kTrailerRecord:
    case kEndOfFileRecord:
      ended_ = true;
      return;
    case kUnlinked:
      return countNotTaken(read.line);
    case kFoundOtherPath:
      if (frames_.size() == 1) showProgress(0);
      return;
    default:
      observer_.log(takePrefix() + base::ProgTekst(txt::kLineNotImported) + read.text);
      if (base::optionSet(base::kOptionBeep)) observer_.beep();
  }
}

// The lines after a jump of level are read on; the jumping line and what hangs under it are lost.
void RecordLoader::reportLevelJump(const ReadLine& read) {
  observer_.log(takePrefix() + base::ProgTekst(txt::kLevelJump) + "(" + read.text + ")" +
                base::ProgTekst(txt::kLevelJumpEnd));
  if (base::optionSet(base::kOptionBeep)) observer_.beep();
}

void RecordLoader::skipHeaderRecord() {
  while (!input_.atEnd()) {
    readLine(input_, header_.facts.source, observer_, current_, RefnRule::Skip);
    if (current_.line.level == 0) {
      waiting_ = true;
      return;
    }
  }
}

void RecordLoader::showProgress(std::int32_t count) {
  if (frames_.size() == 1) observer_.progress(input_.position(), input_.size(), count);
}

bool RecordLoader::onStack(std::size_t recordPosition) const {
  return std::any_of(frames_.begin() + 1, frames_.end(),
                     [&](const Frame& f) { return f.recordPosition == recordPosition; });
}

bool RecordLoader::followPointer(LineValue& v) {
  const std::string id = trimmed(v.value);
  if (id.size() < 2 || id.front() != '@' || id.back() != '@' || (v.value.size() > 1 && v.value[1] == '#'))
    return false;
  const std::optional<CrossReference> record = header_.references.findAny(id);
  if (!record) return false;
  switch (record->kind) {
    case RecordKind::Other:
      referenced_.insert(id);
      // A record that is being read already is not entered again: it would be read for ever.
      if (onStack(record->position)) return false;
      frames_.push_back({input_.position(), v.level, true, record->position});
      input_.seek(record->position);
      return true;
    case RecordKind::Person:
      if (auto name = nameOfPerson(record->position)) v.value = std::move(*name);
      return false;
    case RecordKind::Family:
      // A family is no value of a field; the person's families come from the families' records.
      observer_.log(takePrefix() + base::ProgTekst(txt::kFamilyLinkOf) + "(" + pendingId_ + ")" +
                    base::ProgTekst(txt::kFamilyLinkTo) + id + " (" + walk_.path() + ")" +
                    base::ProgTekst(txt::kFamilyLinkEnd));
      if (base::optionSet(base::kOptionBeep)) observer_.beep();
      return true;
  }
  return false;
}

// The given names and surname of the NAME line of the person whose record starts there; nothing
// when that record holds none.
std::optional<std::string> RecordLoader::nameOfPerson(std::size_t recordPosition) {
  const std::size_t back = input_.position();
  input_.seek(recordPosition);
  TagPathWalk walk(paths_);
  std::optional<std::string> name;
  bool first = true;
  ReadLine& read = lookAhead_;
  while (!name && !input_.atEnd()) {
    readLineQuietly(input_, header_.facts.source, read);
    if (!first && startsRecord(read.line)) break;
    first = false;
    int level = read.line.level;
    walk.move(level, read.line.tag);
    const std::optional<EntryIndex> found = walk.entry();
    if (!found || paths_[*found].kind != kPersonField ||
        paths_[*found].field != engine::BESTAND.VELDACHTERNAAM)
      continue;
    std::string value = read.line.value;
    std::replace(value.begin(), value.end(), '_', ' ');
    const auto slash = value.find('/');
    const std::string given = value.substr(0, slash);
    std::string surname;
    if (slash != std::string::npos) surname = value.substr(slash + 1, value.find('/', slash + 1) - slash - 1);
    name = fromCharacterSet(settings_.characterSet, given + " " + surname);
  }
  input_.seek(back);
  return name;
}

// The number of the record whose level-0 line was just read: found by its place in the input,
// else by its identifier.
std::optional<std::int32_t> RecordLoader::recordNumber(const ReadLine& read, RecordKind kind) const {
  if (const auto number = header_.references.numberAt(read.position, kind)) return number;
  return header_.references.numberOf(read.line.xref, kind);
}

void RecordLoader::startPerson(const ReadLine& read) {
  const GedcomLine& line = read.line;
  writePending();
  pending_ = Pending::Person;
  pendingId_ = line.xref;
  const std::optional<std::int32_t> found = recordNumber(read, RecordKind::Person);
  personNumber_ = found.value_or(0);
  if (!found) observer_.log(line.xref + base::ProgTekst(txt::kPersonNotNumbered));
  engine::RecordLees(engine::kPersons, personNumber_);
  if (personNumber_ == 0 || engine::RecordGewist(engine::kPersons)) engine::RecordNieuw(engine::kPersons);
  prefix_ = recordLabel(txt::kPersonLabel, personNumber_);
  showProgress(personNumber_);
}

void RecordLoader::startFamily(const ReadLine& read) {
  const GedcomLine& line = read.line;
  writePending();
  pending_ = Pending::Family;
  pendingId_ = line.xref;
  const std::optional<std::int32_t> found = recordNumber(read, RecordKind::Family);
  relationNumber_ = found.value_or(0);
  if (!found) observer_.log(line.xref + base::ProgTekst(txt::kRelationNotNumbered));
  engine::RecordNieuw(engine::kRelations);
  prefix_ = recordLabel(txt::kRelationLabel, relationNumber_);
  showProgress(relationNumber_);
}

void RecordLoader::writePending() {
  dropHeldLetter(nullptr);
  if (pending_ == Pending::Person) writePerson();
  if (pending_ == Pending::Family) writeFamily();
  pending_ = Pending::None;
  pendingId_.clear();
  childOf_.clear();
  memos_.clear();
  fullMemos_.clear();
  heldBlanks_.clear();
}

void RecordLoader::write(int table, std::int32_t record) {
  flushMemos(table);
  const std::int32_t changeField = engine::TABEL[table].VELDWIJZIGDATUM;
  if (changeField > 0 && trimmed(engine::VeldInhoudGet(table, changeField).text).empty())
    put(table, changeField, settings_.today);
  if (failed()) return;
  const engine::RecordWrite written = engine::RecordSchrijf(table, record, kImportKeeping);
  if (!written) result_.failure = writeFailure(written);
}

void RecordLoader::writePerson() {
  if (personNumber_ <= 0) return;
  showProgress(personNumber_);
  write(engine::kPersons, personNumber_);
  if (!failed()) ++result_.persons;
  if (childOf_.size() > 1 || (childOf_.size() == 1 && !childOf_.front().pedigree.empty()))
    childOfByPerson_[personNumber_] = std::move(childOf_);
}

void RecordLoader::writeFamily() {
  if (relationNumber_ > 0) {
    showProgress(relationNumber_);
    if (husband_ <= 0 && wife_ <= 0 && !children_.empty()) {
      FamilyWithoutPartners family{{false, relationNumber_, pendingId_, {}}, {}};
      for (const std::int32_t child : children_)
        if (child > 0) family.children.push_back({true, child, {}, {}});
      result_.summary.withoutPartners.push_back(std::move(family));
    }
    for (const std::int32_t child : children_) {
      if (child <= 0 || failed()) continue;
      // A partner who is his own family's child would become his own parent.
      if (child == husband_ || child == wife_) {
        result_.summary.ownChildren.push_back({{true, child, {}, {}}, "CHIL", pendingId_});
        continue;
      }
      noteParentFamily(child);
    }
    if (!failed()) write(engine::kRelations, relationNumber_);
    if (!failed()) ++result_.relations;
  }
  husband_ = wife_ = 0;
  children_.clear();
}

void RecordLoader::noteParentFamily(std::int32_t child) {
  const auto at = static_cast<std::size_t>(child);
  // Every child is one of the input's records, so the table is made for them all at once.
  if (at >= childParents_.size())
    childParents_.resize(std::max({at + 1, childParents_.size() * 2, header_.references.size() + 1}));
  ChildParents& parents = childParents_[at];
  parents.named = true;
  if (husband_ <= 0 && wife_ <= 0) return;
  if (parentFamilies_.empty() || parentFamilies_.back() != pendingId_) parentFamilies_.push_back(pendingId_);
  const auto family = static_cast<std::int32_t>(parentFamilies_.size());
  if (parents.fatherFamily != 0 || parents.motherFamily != 0) {
    moreFamilies_[child].push_back({family, husband_, wife_});
    return;
  }
  if (husband_ > 0) parents.father = husband_, parents.fatherFamily = family;
  if (wife_ > 0) parents.mother = wife_, parents.motherFamily = family;
}

void RecordLoader::keepOneFamilyEach() {
  for (const auto& [child, more] : moreFamilies_) keepOneFamily(child, more);
  moreFamilies_.clear();
}

// Of the families that give a child parents, the child keeps the closest by the PEDI words, and
// of equally close ones the first that the child's record names, else the first in the file. A
// parent that this family lacks comes from an equally close family that has that parent alone.
void RecordLoader::keepOneFamily(std::int32_t child, const std::vector<FamilyCandidate>& more) {
  ChildParents& parents = childParents_[static_cast<std::size_t>(child)];
  std::vector<FamilyCandidate> families{
      {std::max(parents.fatherFamily, parents.motherFamily), parents.father, parents.mother}};
  families.insert(families.end(), more.begin(), more.end());
  const auto found = childOfByPerson_.find(child);
  const std::vector<ChildOf> none;
  const std::vector<ChildOf>& childOf = found == childOfByPerson_.end() ? none : found->second;
  const auto idOf = [&](const FamilyCandidate& f) -> const std::string& {
    return parentFamilies_[static_cast<std::size_t>(f.family - 1)];
  };
  const auto entryOf = [&](const FamilyCandidate& f) {
    return std::find_if(childOf.begin(), childOf.end(),
                        [&](const ChildOf& c) { return c.family == idOf(f); });
  };
  const auto pedigreeOf = [&](const FamilyCandidate& f) {
    const auto entry = entryOf(f);
    return entry == childOf.end() ? std::string{} : entry->pedigree;
  };
  const auto order = [&](const FamilyCandidate& f) {
    return std::pair{pedigreeRank(pedigreeOf(f)), entryOf(f) - childOf.begin()};
  };
  std::stable_sort(families.begin(), families.end(),
                   [&](const FamilyCandidate& a, const FamilyCandidate& b) { return order(a) < order(b); });
  const FamilyCandidate& kept = families.front();
  parents.father = kept.father;
  parents.mother = kept.mother;
  parents.fatherFamily = parents.motherFamily = kept.family;
  const int rank = order(kept).first;
  for (std::size_t i = 1; i < families.size(); ++i) {
    const FamilyCandidate& other = families[i];
    const bool sameRank = pedigreeRank(pedigreeOf(other)) == rank;
    if (sameRank && parents.father == 0 && other.father > 0 && other.mother == 0) {
      parents.father = other.father, parents.fatherFamily = other.family;
      continue;
    }
    if (sameRank && parents.mother == 0 && other.mother > 0 && other.father == 0) {
      parents.mother = other.mother, parents.motherFamily = other.family;
      continue;
    }
    result_.summary.familiesLeftOut.push_back(
        {{true, child, {}, {}}, idOf(kept), idOf(other), pedigreeOf(other)});
  }
}

void RecordLoader::linkChildren() {
  for (std::size_t at = 1; at < childParents_.size() && !failed(); ++at) {
    const ChildParents& parents = childParents_[at];
    if (!parents.named) continue;
    const auto child = static_cast<std::int32_t>(at);
    // The import shows everything, so the child's privacy level is not worked out. The children
    // come in record order, so their records are read ahead in long reads rather than a few at a
    // time, each of which would also hand the writes before it to the system.
    engine::RecordLeesVlag(engine::kPersons, child, engine::kSkipPrivacyLevel | engine::kReadPassing);
    if (engine::RecordGewist(engine::kPersons)) engine::RecordNieuw(engine::kPersons);
    if (parents.father > 0) put(engine::kPersons, engine::BESTAND.VELDVADER, std::to_string(parents.father));
    if (parents.mother > 0) put(engine::kPersons, engine::BESTAND.VELDMOEDER, std::to_string(parents.mother));
    if (failed()) break;
    const engine::RecordWrite written = engine::RecordSchrijf(engine::kPersons, child, kImportKeeping);
    if (!written) result_.failure = writeFailure(written);
  }
}

NamedRecord RecordLoader::pendingRecord() const {
  const bool person = pending_ == Pending::Person;
  return {person, person ? personNumber_ : relationNumber_, pendingId_, {}};
}

// A link whose person or family the file lacks is left out, and the summary names it.
void RecordLoader::noteMissing(const LineValue& v, RecordKind kind) {
  const std::string id = trimmed(v.value);
  if (id.empty() || pending_ == Pending::None || header_.references.numberOf(id, kind)) return;
  result_.summary.linksToMissing.push_back({pendingRecord(), v.read.line.tag, id});
}

void RecordLoader::setSpouse(const LineValue& v, std::int32_t type) {
  const std::optional<std::int32_t> found = header_.references.numberOf(trimmed(v.value), RecordKind::Person);
  if (!found) return noteMissing(v, RecordKind::Person);
  (type == engine::kHusbandPointer ? husband_ : wife_) = *found;
  put(engine::kRelations, v.field, std::to_string(*found));
}

void RecordLoader::addChild(const LineValue& v) {
  if (!v.read.line.pointer) return;
  if (const auto found = header_.references.numberOf(trimmed(v.value), RecordKind::Person))
    children_.push_back(*found);
  else
    noteMissing(v, RecordKind::Person);
}

void RecordLoader::addChildOf(const LineValue& v) {
  childOf_.push_back({trimmed(v.value), {}});
  if (v.read.line.pointer) noteMissing(v, RecordKind::Family);
}

void RecordLoader::summariseParents() {
  const engine::BestandType& b = engine::BESTAND;
  std::vector<std::string_view> personIds;  // made when the first child with mixed parents is met
  for (std::size_t child = 1; child < childParents_.size(); ++child) {
    const std::int32_t father = childParents_[child].fatherFamily, mother = childParents_[child].motherFamily;
    if (father == 0 || mother == 0) continue;
    const std::string& fatherFamily = parentFamilies_[static_cast<std::size_t>(father - 1)];
    const std::string& motherFamily = parentFamilies_[static_cast<std::size_t>(mother - 1)];
    if (fatherFamily == motherFamily) continue;
    const auto number = static_cast<std::int32_t>(child);
    engine::RecordLeesVlag(engine::kPersons, number, engine::kSkipPrivacyLevel);
    const std::string name = trimmed(engine::VeldInhoudGet(engine::kPersons, b.VELDVOORNAAM).text) + " " +
                             trimmed(engine::VeldInhoudGet(engine::kPersons, b.VELDACHTERNAAM).text);
    if (personIds.empty()) personIds = header_.references.idsByNumber(RecordKind::Person);
    const std::string id(child < personIds.size() ? personIds[child] : std::string_view{});
    result_.summary.mixedParents.push_back({number, id, trimmed(name), fatherFamily, motherFamily});
  }
}

void RecordLoader::noteRepeatedIdentifiers() {
  for (const RepeatedIdentifier& r : header_.references.repeated())
    result_.summary.repeated.push_back({{r.kind == RecordKind::Person, r.number, r.id, {}}, r.first});
}

void RecordLoader::countUnreferenced() {
  for (const auto& [id, tag] : otherRecords_)
    if (!referenced_.contains(id)) ++result_.summary.unreferenced[tag];
}

// The names of the persons that the summary names, read back once the load is done.
void RecordLoader::nameSummaryRecords() {
  LoadSummary& summary = result_.summary;
  std::vector<NamedRecord*> persons;
  for (NamedRecord& r : summary.firstChanged)
    if (r.person) persons.push_back(&r);
  for (FamilyLeftOut& f : summary.familiesLeftOut) persons.push_back(&f.child);
  for (FamilyWithoutPartners& f : summary.withoutPartners)
    for (NamedRecord& child : f.children) persons.push_back(&child);
  for (RepeatedRecord& r : summary.repeated)
    if (r.record.person) persons.push_back(&r.record);
  for (DroppedLink& link : summary.linksToMissing)
    if (link.from.person) persons.push_back(&link.from);
  for (DroppedLink& link : summary.ownChildren) persons.push_back(&link.from);
  if (persons.empty()) return;
  const engine::BestandType& b = engine::BESTAND;
  const std::vector<std::string_view> ids = header_.references.idsByNumber(RecordKind::Person);
  for (NamedRecord* person : persons) {
    const auto number = static_cast<std::size_t>(person->number);
    if (person->id.empty() && number < ids.size()) person->id = std::string(ids[number]);
    engine::RecordLeesVlag(engine::kPersons, person->number, engine::kSkipPrivacyLevel);
    person->name = trimmed(trimmed(engine::VeldInhoudGet(engine::kPersons, b.VELDVOORNAAM).text) + " " +
                           trimmed(engine::VeldInhoudGet(engine::kPersons, b.VELDACHTERNAAM).text));
  }
}

}  // namespace tolbrix::gedcom
