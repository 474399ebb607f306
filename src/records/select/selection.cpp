#include "records/select/selection.h"

#include <algorithm>
#include <vector>

#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/text/bytes.h"
#include "base/text/letter_case.h"
#include "base/text/numbers.h"
#include "base/ui/boxes.h"
#include "base/ui/keyboard.h"
#include "base/ui/modules.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "base/ui/title_line.h"
#include "engine/fields/display_state.h"
#include "engine/fields/field_access.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "engine/sortindex/sort_index.h"
#include "engine/sortindex/sort_index_place.h"
#include "expr/eval/evaluation.h"
#include "records/list/list_hooks.h"
#include "records/list/list_lines.h"
#include "records/select/conditions.h"
#include "records/select/family_walks.h"
#include "records/select/select_screens.h"
#include "texts/tq_main.h"
#include "texts/tqrun.h"

namespace tolbrix::records {
namespace {

constexpr int kTextColumn = 7;
constexpr std::string_view kSpinner = "\\|/-";
constexpr std::int32_t kProgramMarkJob = 200, kProgramSelectJob = 210;
constexpr int kFieldTextMode = 5;

bool markMode(std::int32_t flags) {
  return (flags & kMarkMode) != 0;
}

engine::TabelType& tabelOf(int table) {
  return engine::TABEL[static_cast<std::size_t>(table)];
}

int currentIndex(int table) {
  return std::clamp(tabelOf(table).HUIDIGEINDEX, 0, engine::kMaxSortIndexes);
}

std::string& selectionOf(int table, int index) {
  return engine::CURRENT_GENEALOGY
      .selection[static_cast<std::size_t>(table)][static_cast<std::size_t>(index)];
}
std::string& sortOf(int table, int index) {
  return engine::CURRENT_GENEALOGY.sort[static_cast<std::size_t>(table)][static_cast<std::size_t>(index)];
}
std::string& markOf(int table, int index) {
  return engine::CURRENT_GENEALOGY.mark[static_cast<std::size_t>(table)][static_cast<std::size_t>(index)];
}
std::int32_t& markCountOf(int table, int index) {
  return engine::CURRENT_GENEALOGY
      .markCount[static_cast<std::size_t>(table)][static_cast<std::size_t>(index)];
}

// The entries of the open sort index, with their marks.
struct Entry {
  std::int32_t record;
  bool marked;
};
std::vector<Entry> entriesOf(int table) {
  std::vector<Entry> entries;
  for (std::int32_t n = 1; n <= tabelOf(table).SORTAANTAL; ++n) {
    const std::int32_t record = engine::TQsortIndexGet(table, n);
    entries.push_back({record, tabelOf(table).SORTGEMARKEERD});
  }
  return entries;
}

// The spinner window of the walks and the runs over the marks.
class SpinnerWindow {
 public:
  explicit SpinnerWindow(bool marking) : saved_(base::GETCOPYBOX(11, 4, 15, 76)) {
    base::Kleur(base::kPairMessage);
    base::KaderTeken(12, 5, 14, 75, base::kFrameDouble);
    const std::string text = base::ProgTekst(marking ? txt::kMarkingRecords : txt::kSelectingRecords) + "   ";
    base::PrintAt(13, kTextColumn, text);
    column_ = kTextColumn + static_cast<int>(text.size()) - 1;
  }
  ~SpinnerWindow() { base::PUTCOPYBOX(11, 4, saved_); }
  SpinnerWindow(const SpinnerWindow&) = delete;
  SpinnerWindow& operator=(const SpinnerWindow&) = delete;
  void turn() {
    position_ = (position_ + 1) % 4;
    base::PrintAt(13, column_, std::string(1, kSpinner[static_cast<std::size_t>(position_)]));
  }

 private:
  std::string saved_;
  int column_ = 0;
  int position_ = 0;
};

// The progress window of the runs over the selected records.
class ProgressWindow {
 public:
  ProgressWindow(bool marking, std::int32_t total) : total_(total) {
    base::Kleur(base::kPairMessage);
    base::KaderTeken(10, 5, 15, 75, base::kFrameDouble);
    base::PrintAt(11, kTextColumn,
                  base::ProgTekst(marking ? txt::kMarkingByCondition : txt::kSelectingByCondition));
    base::PrintAt(12, kTextColumn, base::ProgTekst(txt::kSelectionPatience));
    const std::string bar = base::ProgTekst(txt::kSelectionProgress);
    base::PrintAt(13, kTextColumn, bar);
    column_ = kTextColumn + static_cast<int>(bar.size());
    base::Voortgangsbalk(13, column_, 74 - column_, 0, total_, base::kBarStart);
  }
  ~ProgressWindow() {
    base::Voortgangsbalk(13, column_, 74 - column_, total_, total_, base::kBarFinish);
    base::Kleur(base::kPairEdit);
  }
  ProgressWindow(const ProgressWindow&) = delete;
  ProgressWindow& operator=(const ProgressWindow&) = delete;
  void visited(std::int32_t count, std::int32_t record) {
    if (count % 10 == 0) base::Voortgangsbalk(13, column_, 74 - column_, count, total_, 0, record);
  }
  void found(std::int32_t count) {
    base::PrintAt(14, kTextColumn, base::ProgTekst(txt::kSelectionFound) + " " + std::to_string(count));
  }

 private:
  std::int32_t total_;
  int column_ = 0;
};

// Why nothing was found: no record met the condition, or the condition could not be worked out
// for any record (a division by zero, say), which is not the same news.
enum class NoneFound { NoneMet, NotWorkedOut };

void nothingFound(NoneFound why = NoneFound::NoneMet) {
  const base::ScreenGuard keep(10, 5, 15, 75);
  base::Kleur(base::kPairMessage);
  beepIfEnabled();
  base::KaderTeken(10, 5, 15, 75, base::kFrameDouble);
  base::PrintAt(
      11, kTextColumn,
      base::ProgTekst(why == NoneFound::NotWorkedOut ? txt::kConditionNotWorkedOut : txt::kNothingFound1));
  base::PrintAt(12, kTextColumn, base::ProgTekst(txt::kNothingFound2));
  base::PrintAt(14, kTextColumn, base::ProgTekst(txt::kPressAKey));
  (void)base::ToetsLees();
}

// The texts that the new index, or the marks, are given.
struct ResultTexts {
  std::string selection, sort, mark;
};

class Selection {
 public:
  Selection(int table, std::int32_t flags)
      : table_(table), flags_(flags | table), start_(tabelOf(table).HUIDIGRECORD) {
    sets_.escPressed = base::escapeTyped;
  }
  void run(std::string_view command, std::string& selectionText, std::string_view code,
           std::string_view caption, std::int32_t& position);

 private:
  ResultTexts currentTexts(const std::string& selection) const {
    return {selection, sortOf(table_, currentIndex(table_)), markOf(table_, currentIndex(table_))};
  }
  void apply(const ResultTexts& texts);
  void applyMarks(const std::string& markText);
  void applySelection(const ResultTexts& texts);
  void finish(std::int32_t found, const ResultTexts& texts) {
    if (found > 0) {
      apply(texts);
    } else {
      nothingFound();
    }
  }
  template <typename Test>
  std::int32_t overSelected(Test test, bool& stopped);
  void condition(std::string& selectionText, std::string_view code);
  void find(std::string_view code, std::int32_t& position);
  void text(std::string& selectionText, std::string_view caption);
  void program(const std::string& selectionText);
  void allRecords();
  void invert();
  void keptIndex();
  void marked(std::string_view command, std::string& selectionText, std::string_view caption);
  void markedWithRelatives(int choice, std::string& selectionText, std::string_view caption);
  void family(int choice, const std::string& selectionText);
  void clearMarks();
  void invertMarks();
  std::vector<std::int32_t> listedPersons() const;

  int table_;
  std::int32_t flags_;
  std::int32_t start_;
  WalkSets sets_;
};

void Selection::apply(const ResultTexts& texts) {
  if (sets_.stopped) return;
  if (markMode(flags_)) {
    applyMarks(texts.selection);
  } else {
    applySelection(texts);
  }
}

void Selection::applyMarks(const std::string& markText) {
  const int index = currentIndex(table_);
  for (std::int32_t n = 1; n <= tabelOf(table_).SORTAANTAL; ++n) {
    const std::int32_t record = engine::TQsortIndexGet(table_, n);
    if (!sets_.result.has(record) || tabelOf(table_).SORTGEMARKEERD) continue;
    engine::TQsortIndexPut(table_, n, -record);
    ++markCountOf(table_, index);
  }
  markOf(table_, index) = markText;
}

// The result becomes sort index n: the current index when a selection is current, else index 2.
void Selection::applySelection(const ResultTexts& texts) {
  const int target = std::max(currentIndex(table_), 2);
  std::vector<std::int32_t> entries;
  for (const auto& entry : entriesOf(table_)) {
    if (!sets_.result.has(entry.record)) continue;
    const bool keepMark = entry.marked && !texts.mark.empty();
    entries.push_back(keepMark ? -entry.record : entry.record);
  }
  (void)engine::placeSortIndex(table_, target, entries, {texts.selection, texts.sort, texts.mark});
}

// Visits the selected records in record-number order; Esc stops with no change.
template <typename Test>
std::int32_t Selection::overSelected(Test test, bool& stopped) {
  engine::SelectionArrays arrays = engine::SelectieArraysVul(table_, false);
  ProgressWindow window(markMode(flags_), tabelOf(table_).SORTAANTAL);
  std::int32_t visited = 0, found = 0;
  stopped = false;
  for (std::int32_t record = 1; record <= tabelOf(table_).AANTALRECORDS && !stopped; ++record) {
    if (base::ARRAYget(arrays.all, record) == 0) continue;
    window.visited(++visited, record);
    engine::RecordLees(table_, record);
    if (base::escapeTyped()) {
      stopped = true;
      break;
    }
    if (!test()) continue;
    (void)sets_.result.add(record);
    window.found(++found);
  }
  base::ArraySluiten(arrays.all);
  return found;
}

void Selection::condition(std::string& selectionText, std::string_view code) {
  bool stopped = false, failed = false;
  const std::int32_t found = overSelected(
      [&] {
        expr::EXPRFOUT = false;
        const bool met = expr::Expressie(code, static_cast<expr::EvalFlags>(flags_ & 0xFFFF));
        failed = failed || expr::EXPRFOUT;
        return met;
      },
      stopped);
  if (stopped) return;
  if (found == 0 && failed) return nothingFound(NoneFound::NotWorkedOut);
  finish(found, currentTexts(selectionText));
}

void Selection::find(std::string_view code, std::int32_t& position) {
  for (std::int32_t n = std::max(position, 1); n <= tabelOf(table_).SORTAANTAL; ++n) {
    engine::RecordLees(table_, engine::TQsortIndexGet(table_, n));
    if (base::escapeTyped()) break;
    expr::EXPRFOUT = false;
    if (expr::Expressie(code, static_cast<expr::EvalFlags>(flags_ & 0xFFFF))) {
      position = n;
      return;
    }
  }
  position = 0;
}

// The search text: "=" asks for a whole field, "~" (or nothing) for a part of one.
struct TextSearch {
  std::string text;
  bool exact = false;
};
TextSearch textSearchOf(std::string_view typed) {
  TextSearch search;
  if (!typed.empty() && (typed.front() == '=' || typed.front() == '~')) {
    search.exact = typed.front() == '=';
    typed.remove_prefix(1);
  }
  for (const char c : typed) search.text += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  return search;
}

bool textMatches(const TextSearch& search, std::string_view field) {
  std::string upper;
  for (const char c : field) upper += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  return search.exact ? upper == search.text : upper.find(search.text) != std::string::npos;
}

void Selection::text(std::string& selectionText, std::string_view caption) {
  const engine::ScopedDisplayOptions plain(0);
  const TextSearch search = textSearchOf(selectionText);
  const bool persons = table_ == engine::BESTAND.TABELPERSONEN;
  const int fieldCount = engine::layoutOf(table_).fieldCount;
  const int sign = persons ? 1 : -1;
  const auto isPointer = [persons](int field) {
    const auto& b = engine::BESTAND;
    return persons ? (field == b.VELDVADER || field == b.VELDMOEDER)
                   : (field == b.VELDMAN || field == b.VELDVROUW);
  };
  bool stopped = false;
  const std::int32_t found = overSelected(
      [&] {
        for (int i = 1; i <= fieldCount; ++i) {
          const int field = sign * i;
          const engine::FieldValue value = engine::VeldInhoudGet(table_, field, kFieldTextMode);
          std::string content = value.text;
          if (isPointer(field)) {
            const std::int32_t person = std::abs(value.number);
            if (person > 0) content = expr::RecordTekst(engine::BESTAND.TABELPERSONEN, person, 255);
          }
          if (trimmed(content).empty()) continue;
          if (textMatches(search, content)) return true;
        }
        return false;
      },
      stopped);
  if (stopped) return;
  selectionText = std::string(caption);
  finish(found, currentTexts(selectionText));
}

void Selection::program(const std::string& selectionText) {
  base::CHAINFILE = base::PadCompleet(base::RUNPATH, selectionText);
  base::CHAINRECORDNUMMER = tabelOf(table_).HUIDIGRECORD;
  base::CHAINSTATUS = (markMode(flags_) ? kProgramMarkJob : kProgramSelectJob) + table_;
  {
    ProgressWindow window(markMode(flags_), tabelOf(table_).SORTAANTAL);
    base::ModuleStart("TQ-PRINT");
  }
  reloadMainTexts();
}

void Selection::allRecords() {
  const int index = currentIndex(table_);
  if (index <= 1) return;
  engine::SortIndexKopSchrijf(table_);
  engine::SortIndexWissen(table_, index);
  markCountOf(table_, index) = 0;
  engine::SortIndexOpenen(table_, index - 1);
}

void Selection::invert() {
  const SpinnerWindow spinner(false);
  const int index = currentIndex(table_);
  engine::SelectionArrays arrays = engine::SelectieArraysVul(table_, false);
  const ResultTexts texts{VoorwaardeOmkeren(selectionOf(table_, index)), sortOf(table_, 1), ""};
  if (index > 1) {
    engine::SortIndexKopSchrijf(table_);
    engine::SortIndexWissen(table_, index);
  }
  engine::SortIndexOpenen(table_, 1);
  for (const auto& entry : entriesOf(table_))
    if (base::ARRAYget(arrays.all, entry.record) == 0) (void)sets_.result.add(entry.record);
  base::ArraySluiten(arrays.all);
  apply(texts);
}

void Selection::keptIndex() {
  int n = currentIndex(table_);
  engine::SortIndexKopSchrijf(table_);
  if (n > 1) {
    engine::SortIndexWissen(table_, n);
  } else {
    n = 2;
  }
  (void)base::KopierenBestand(engine::SortIndexNaam(table_, 9), engine::SortIndexNaam(table_, n));
  selectionOf(table_, n) = selectionOf(table_, 9);
  sortOf(table_, n) = sortOf(table_, 9);
  markOf(table_, n) = markOf(table_, 9);
  markCountOf(table_, n) = markCountOf(table_, 9);
  engine::SortIndexOpenen(table_, n);
}

void Selection::marked(std::string_view command, std::string& selectionText, std::string_view caption) {
  const SpinnerWindow spinner(markMode(flags_));
  const bool withPartners = command == command::kMarkedAndPartners;
  const bool wantMarked = command != command::kUnmarked;
  std::int32_t found = 0;
  for (const auto& entry : entriesOf(table_)) {
    if (entry.marked != wantMarked) continue;
    (void)sets_.result.add(entry.record);
    ++found;
    if (withPartners) walkPartners(engineFamily(), sets_, entry.record);
  }
  selectionText = std::string(caption);
  ResultTexts texts = currentTexts(selectionText);
  if (!withPartners) texts.mark.clear();
  finish(found, texts);
}

std::vector<std::int32_t> Selection::listedPersons() const {
  std::vector<std::int32_t> listed;
  for (const auto& entry : entriesOf(table_)) listed.push_back(entry.record);
  return listed;
}

void Selection::markedWithRelatives(int choice, std::string& selectionText, std::string_view caption) {
  SpinnerWindow spinner(markMode(flags_));
  sets_.step = [&spinner] { spinner.turn(); };
  std::vector<std::int32_t> markedRecords;
  for (const auto& entry : entriesOf(table_))
    if (entry.marked) markedRecords.push_back(entry.record);
  walkMarked(engineFamily(), sets_, markedWalkBits(choice), markedRecords, listedPersons());
  selectionText = std::string(caption);
  finish(static_cast<std::int32_t>(markedRecords.size()), currentTexts(selectionText));
}

void Selection::family(int choice, const std::string& selectionText) {
  {
    SpinnerWindow spinner(markMode(flags_));
    sets_.step = [&spinner] { spinner.turn(); };
    walkFamily(engineFamily(), sets_, choice, start_, listedPersons());
  }
  if (sets_.stopped) return;
  apply(currentTexts(selectionText));
}

void Selection::clearMarks() {
  const SpinnerWindow spinner(markMode(flags_));
  for (std::int32_t n = 1; n <= tabelOf(table_).SORTAANTAL; ++n) {
    const std::int32_t record = engine::TQsortIndexGet(table_, n);
    if (tabelOf(table_).SORTGEMARKEERD) engine::TQsortIndexPut(table_, n, record);
  }
  markOf(table_, currentIndex(table_)).clear();
  markCountOf(table_, currentIndex(table_)) = 0;
}

void Selection::invertMarks() {
  const SpinnerWindow spinner(markMode(flags_));
  const int index = currentIndex(table_);
  for (std::int32_t n = 1; n <= tabelOf(table_).SORTAANTAL; ++n) {
    const std::int32_t record = engine::TQsortIndexGet(table_, n);
    const bool wasMarked = tabelOf(table_).SORTGEMARKEERD;
    engine::TQsortIndexPut(table_, n, wasMarked ? record : -record);
    markCountOf(table_, index) += wasMarked ? -1 : 1;
  }
  std::string& mark = markOf(table_, index);
  if (mark != base::ProgTekst(txt::kMarkedOneByOne)) mark = VoorwaardeOmkeren(mark);
}

// "GEMARKEERD 1" to "GEMARKEERD 99" and "GENEA 1" to "GENEA 99" in text order, and their numbers.
std::optional<int> numberedCommand(std::string_view command, std::string_view word, std::size_t numberFrom) {
  const std::string low = std::string(word) + "1", high = std::string(word) + "99";
  if (command < std::string_view(low) || command > std::string_view(high)) return std::nullopt;
  return base::IVAL(command.substr(std::min(numberFrom, command.size())));
}

void Selection::run(std::string_view command, std::string& selectionText, std::string_view code,
                    std::string_view caption, std::int32_t& position) {
  const std::string plainCaption = base::withoutMarkers(caption);
  if (command == command::kCondition) {
    condition(selectionText, code);
  } else if (command == command::kFind) {
    find(code, position);
  } else if (command == command::kText) {
    text(selectionText, plainCaption);
  } else if (command == command::kProgram) {
    program(selectionText);
  } else if (command == command::kNothingFound) {
    nothingFound();
  } else if (command == command::kAll) {
    allRecords();
  } else if (command == command::kInvert) {
    invert();
  } else if (command == command::kKeptIndex) {
    keptIndex();
  } else if (command == command::kMarked || command == command::kUnmarked ||
             command == command::kMarkedAndPartners) {
    marked(command, selectionText, plainCaption);
  } else if (command == command::kClearMarks) {
    clearMarks();
  } else if (command == command::kInvertMarks) {
    invertMarks();
  } else if (const auto walks = numberedCommand(command, command::kMarkedWithRelatives, command.size() - 2)) {
    markedWithRelatives(*walks, selectionText, plainCaption);
  } else if (const auto choice = numberedCommand(command, command::kFamily, 6)) {
    family(*choice, selectionText);
  }
}

}  // namespace

void SelectieUitvoer(int table, std::string_view command, std::string& selectionText,
                     std::string_view conditionCode, std::string_view caption, std::int32_t& position,
                     std::int32_t flags) {
  if (table != engine::kPersons && table != engine::kRelations) return;
  Selection selection(table, flags);
  selection.run(command, selectionText, conditionCode, caption, position);
}

void removeFromSortIndexes(int table, const std::vector<std::int32_t>& records) {
  if (records.empty()) return;
  RecordSet gone;
  for (const auto record : records) (void)gone.add(record);
  const int current = currentIndex(table);
  const std::string keptIndexFile = engine::SortIndexNaam(table, engine::kMaxSortIndexes);
  if (!keptIndexFile.empty() && base::BestandBestaat(keptIndexFile))
    engine::SortIndexWissen(table, engine::kMaxSortIndexes);
  for (int index = 1; index < engine::kMaxSortIndexes && index <= tabelOf(table).AANTALINDEXEN; ++index) {
    engine::SortIndexOpenen(table, index);
    if (currentIndex(table) != index) continue;
    std::int32_t kept = 0;
    for (const auto& entry : entriesOf(table)) {
      if (gone.has(entry.record)) {
        if (entry.marked) --markCountOf(table, index);
        continue;
      }
      engine::TQsortIndexPut(table, ++kept, entry.marked ? -entry.record : entry.record);
    }
    engine::truncateSortIndex(table, kept);
    if (markCountOf(table, index) <= 0) {
      markCountOf(table, index) = 0;
      markOf(table, index).clear();
    }
  }
  engine::SortIndexOpenen(table, current);
}

std::string VoorwaardeOmkeren(std::string_view condition) {
  constexpr std::size_t kGroupStart = 5;  // after "NOT {"
  if (isNegatedGroup(condition))
    return std::string(condition.substr(kGroupStart, condition.size() - kGroupStart - 1));
  return "NOT {" + std::string(condition) + "}";
}

}  // namespace tolbrix::records
