#include "check/check_run.h"

#include <optional>
#include <vector>

#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/text/letter_case.h"
#include "base/ui/keyboard.h"
#include "base/ui/line_editor.h"
#include "base/ui/messages.h"
#include "base/ui/screen.h"
#include "base/ui/title_line.h"
#include "check/duplicates.h"
#include "check/genealogy_facts.h"
#include "check/marriage_rules.h"
#include "check/person_rules.h"
#include "check/report.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "platform/process/memory.h"
#include "texts/tq_check.h"

namespace tolbrix::check {
namespace {

constexpr int kPersonBarRow = 5, kMarriageBarRow = 6, kBarEnd = 77;
constexpr std::size_t kBarStep = 10;

std::string text(int number) {
  return base::ProgTekst(number);
}

// The run's progress bar on one row, and the Esc key between records.
class Progress {
 public:
  Progress(int row, int column) : row_(row), column_(column) {
    base::Voortgangsbalk(row_, column_, kBarEnd - column_, 0, 0, base::kBarStart);
  }
  void show(std::size_t done, std::size_t total, Record record) const {
    base::Voortgangsbalk(row_, column_, kBarEnd - column_, static_cast<long>(done), static_cast<long>(total),
                         0, record);
  }
  void finish() const { base::Voortgangsbalk(row_, column_, kBarEnd - column_, 100, 100, base::kBarFinish); }

 private:
  int row_, column_;
};

// True when the user pressed Esc and confirmed; any other key is dropped. The keyboard is looked
// at before every kBarStep-th record, which is soon enough for the user and spares a look at the
// terminal for every record.
bool stopAsked(std::size_t done) {
  if (done % kBarStep != 0) return false;
  const base::Key key = base::InkeyAlt();
  if (key != base::charKey(base::kEsc)) return false;
  if (StoppenVraag()) return true;
  base::Kleur(base::kPairScreen);
  return false;
}

void write(const std::string& head, const Findings& findings) {
  for (const Finding& finding : findings) base::VoortgangVenster(findingLine(head, finding));
}

// Keeps the table on the index that the run ends on, however it ends.
class WorkingSetGuard {
 public:
  explicit WorkingSetGuard(int table) : table_(table), set_(workingSet(table)) {}
  ~WorkingSetGuard() { endWorkingSet(table_, set_); }
  WorkingSetGuard(const WorkingSetGuard&) = delete;
  WorkingSetGuard& operator=(const WorkingSetGuard&) = delete;
  const std::vector<std::int32_t>& records() const { return set_.records; }

 private:
  int table_;
  WorkingSet set_;
};

// Once a pass has read a table's records into the check's store, the copies that the record
// layer keeps of them would only take memory that the families and the duplicate table need;
// a record read again later is read from the file. The large tables that come next are taken
// in large pages of their own rather than from the allocator's free room, so that room, which
// the passes before left, is given back to the system first.
void forgetRecordCopies(int table) {
  engine::forgetCachedRecords(table);
  platform::giveBackFreeMemory();
}

// The families filed for the persons' walk, forgotten when it ends. Filing them reads every
// child once, which a working set of a small share of the persons does not repay.
class FamiliesKept {
 public:
  explicit FamiliesKept(const GenealogyFacts& facts) : facts_(facts) {}
  ~FamiliesKept() { facts_.forgetFamilies(); }
  FamiliesKept(const FamiliesKept&) = delete;
  FamiliesKept& operator=(const FamiliesKept&) = delete;
  static bool worthFiling(std::size_t checked) {
    return checked * kFilingShare >= static_cast<std::size_t>(engine::TABEL[engine::kPersons].AANTALRECORDS);
  }

 private:
  static constexpr std::size_t kFilingShare = 4;  // a quarter of the persons or more
  const GenealogyFacts& facts_;
};

// Every record of the working set that may be entered twice, with the records it may be, in
// record order; none when the user stopped. Each record is filed in a table of its kind, the bar
// at the walk's start, and the table is searched once all are in.
template <typename Table, typename File, typename Search>
std::optional<std::vector<typename Table::Pair>> duplicatesAmong(const std::vector<Record>& records,
                                                                 const Progress& progress, const File& file,
                                                                 const Search& search) {
  Table table;
  table.reserve(records.size());
  for (std::size_t p = 0; p < records.size(); ++p) {
    if (stopAsked(p)) return std::nullopt;
    if (p % kBarStep == 0) progress.show(0, records.size(), records[p]);
    file(table, p);
  }
  return search(table);
}

// The persons' duplicates; the table of everyone's names goes before the families take their
// room.
std::optional<std::vector<PersonDuplicates::Pair>> duplicatePersons(const GenealogyFacts& facts,
                                                                    const std::vector<Record>& records,
                                                                    const Progress& progress) {
  const auto file = [&](PersonDuplicates& table, std::size_t p) {
    auto [key, entry] = facts.duplicateEntry(records[p]);
    if (!key.empty()) table.add(key, std::move(entry));
  };
  const auto search = [&facts](PersonDuplicates& table) {
    table.settle();
    return table.allMatches([&facts](Record parent) { return facts.parentName(parent); }, stopAsked);
  };
  return duplicatesAmong<PersonDuplicates>(records, progress, file, search);
}

std::optional<std::vector<MarriageDuplicates::Pair>> duplicateMarriages(const GenealogyFacts& facts,
                                                                        const std::vector<Record>& records,
                                                                        const Progress& progress) {
  const auto file = [&](MarriageDuplicates& table, std::size_t p) {
    facts.foreseeMarriages(records, p + 1);
    auto [key, entry] = facts.duplicateEntryOfMarriage(records[p]);
    table.add(key, entry);
  };
  const auto search = [](const MarriageDuplicates& table) { return table.allMatches(stopAsked); };
  return duplicatesAmong<MarriageDuplicates>(records, progress, file, search);
}

}  // namespace

std::string findingLine(const std::string& head, const Finding& f) {
  if (!f.ownLine.empty()) return f.ownLine;
  return head + text(f.textA) + f.x + text(f.textB) + f.y + text(f.textC);
}

bool StoppenVraag() {
  std::string answer = base::JA;
  int editFlags = base::kEditCapitals;
  int length = 1;
  base::Key keys;
  base::MeldingVenster({text(txt::kCheckStopQuestion)}, base::kMessageCentred, answer, editFlags, length,
                       keys, base::JA + base::JA + base::NEE + base::NEE);
  return keys == base::charKey(base::kEnter) && base::UPCASE(answer) == base::UPCASE(base::JA);
}

RunEnd ControleerPersonen(const GenealogyFacts& facts, const CheckSettings& settings, int barColumn) {
  if (engine::BESTAND.TABELPERSONEN == 0) return RunEnd::Done;
  const Progress progress(kPersonBarRow, barColumn);
  const WorkingSetGuard set(engine::kPersons);
  const auto& records = set.records();
  const Record marriages =
      engine::BESTAND.TABELHUWELIJKEN != 0 ? engine::TABEL[engine::kRelations].AANTALRECORDS : 0;
  for (Record marriage = 1; marriage <= marriages; ++marriage) {
    if (stopAsked(static_cast<std::size_t>(marriage))) return RunEnd::Stopped;
    facts.keepMarriage(marriage);
  }
  forgetRecordCopies(engine::kRelations);
  std::vector<PersonDuplicates::Pair> same;
  if ((settings.options & kCheckDuplicates) != 0) {
    auto found = duplicatePersons(facts, records, progress);
    if (!found) return RunEnd::Stopped;
    same = std::move(*found);
    forgetRecordCopies(engine::kPersons);
  }
  const FamiliesKept families(facts);
  if (families.worthFiling(records.size()) && !facts.keepFamilies(stopAsked)) return RunEnd::Stopped;
  forgetRecordCopies(engine::kPersons);
  const bool withRanges = base::debugFlag(base::kDebugExchange);
  const std::string headBefore = text(txt::kPersonHeadBefore), headAfter = text(txt::kPersonHeadAfter);
  auto pair = same.cbegin();
  for (std::size_t p = 0; p < records.size(); ++p) {
    if (stopAsked(p)) return RunEnd::Stopped;
    const Record record = records[p];
    facts.foreseePersons(records, p + 1);
    if ((p + 1) % kBarStep == 0) progress.show(p + 1, records.size(), record);
    const std::string head = recordHead(headBefore, record, headAfter);
    for (; pair != same.cend() && pair->a.record == record; ++pair) {
      if (withRanges) {
        base::VoortgangVenster(PersonDuplicates::debugLine(pair->a.dates));
        base::VoortgangVenster(PersonDuplicates::debugLine(pair->b.dates));
      }
      base::VoortgangVenster(findingLine(head, PersonDuplicates::finding(pair->a, pair->b, text)));
    }
    write(head, personFindings(facts.person(record), settings));
  }
  progress.finish();
  return RunEnd::Done;
}

RunEnd ControleerHuwelijken(const GenealogyFacts& facts, const CheckSettings& settings, int barColumn) {
  if (engine::BESTAND.TABELHUWELIJKEN == 0) return RunEnd::Done;
  const Progress progress(kMarriageBarRow, barColumn);
  const WorkingSetGuard set(engine::kRelations);
  const auto& records = set.records();
  std::vector<MarriageDuplicates::Pair> same;
  if ((settings.options & kCheckDuplicates) != 0) {
    auto found = duplicateMarriages(facts, records, progress);
    if (!found) return RunEnd::Stopped;
    same = std::move(*found);
  }
  const bool withRanges = base::debugFlag(base::kDebugExchange);
  const std::string headBefore = text(txt::kMarriageHeadBefore), headAfter = text(txt::kMarriageHeadAfter);
  auto pairs = same.cbegin();
  for (std::size_t p = 0; p < records.size(); ++p) {
    if (stopAsked(p)) return RunEnd::Stopped;
    const Record record = records[p];
    facts.foreseeMarriages(records, p + 1);
    if ((p + 1) % kBarStep == 0) progress.show(p + 1, records.size(), record);
    const std::string head = recordHead(headBefore, record, headAfter);
    const auto first = pairs;
    while (pairs != same.cend() && pairs->a.record == record) ++pairs;
    write(head, marriageFindings(facts.marriage(record), settings, {first, pairs}, text, withRanges));
  }
  progress.finish();
  return RunEnd::Done;
}

}  // namespace tolbrix::check
