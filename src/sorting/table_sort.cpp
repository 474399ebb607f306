// The table sort and the key-file sort: SorteerIndexMaak's two jobs, with the window that
// shows a table sort's progress.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/ui/keyboard.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "base/ui/title_line.h"
#include "engine/fields/display_state.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "engine/sortindex/sort_index.h"
#include "sorting/external_sort.h"
#include "sorting/run_files.h"
#include "sorting/sort_key.h"
#include "texts/tqrun.h"

namespace tolbrix::sorting {
namespace {

constexpr int kTop = 10, kLeft = 5, kBottom = 15, kRight = 75;
constexpr int kTextColumn = 7;
constexpr int kStatusRow = 14;
constexpr int kBarRow = 13;
constexpr int kBarEnd = 74;
constexpr int kStatusWidth = 67;
constexpr int kWindowColours = 4;
constexpr int kDoubleFrame = 2;
constexpr std::int32_t kStepDivisor = 500;
constexpr std::int32_t kSmallestStep = 5;
constexpr int kKeyFileProgressEvery = 10;

void beepIfWanted() {
  if (base::optionSet(base::kOptionBeep)) base::terminal().beep();
}

void drawFrame() {
  base::Kleur(kWindowColours);
  base::KaderTeken(kTop, kLeft, kBottom, kRight, kDoubleFrame);
}

void showInvalidDefinition() {
  const base::SavedScreen saved = base::SchermBewaar(kTop, kLeft, kBottom, kRight);
  drawFrame();
  base::PrintAt(kTop + 1, kTextColumn, base::ProgTekst(txt::kSortDefinitionInvalid));
  base::PrintAt(kTop + 2, kTextColumn, base::ProgTekst(txt::kSortDefinitionHint));
  base::PrintAt(kTop + 4, kTextColumn, base::ProgTekst(txt::kPressAKey));
  beepIfWanted();
  (void)base::ToetsLees();
  base::SchermHerstel(kTop, kLeft, saved);
  base::Kleur(1);
}

// The window over a table sort, put back when the sort ends.
class SortWindow {
 public:
  SortWindow() : saved_(base::SchermBewaar(kTop, kLeft, kBottom, kRight)) {
    drawFrame();
    base::PrintAt(kTop + 1, kTextColumn, base::ProgTekst(txt::kSortingTheList));
    base::PrintAt(kTop + 2, kTextColumn, base::ProgTekst(txt::kEscStopsTheSort));
    const std::string label = base::ProgTekst(txt::kSortKeysMade);
    base::PrintAt(kBarRow, kTextColumn, label);
    barColumn_ = kTextColumn + static_cast<int>(label.size()) + 1;
    base::Voortgangsbalk(kBarRow, barColumn_, kBarEnd - barColumn_ + 1, 0, 1, base::kBarStart);
  }
  ~SortWindow() {
    base::SchermHerstel(kTop, kLeft, saved_);
    base::Kleur(1);
  }
  SortWindow(const SortWindow&) = delete;
  SortWindow& operator=(const SortWindow&) = delete;

  void advance(long done, long total, long record) {
    base::Voortgangsbalk(kBarRow, barColumn_, kBarEnd - barColumn_ + 1, done, total, 0, record);
  }
  void finish(long total) {
    base::Voortgangsbalk(kBarRow, barColumn_, kBarEnd - barColumn_ + 1, total, total, base::kBarFinish);
  }
  void status(int text, const std::string& after = {}) {
    clearStatus();
    base::PrintAt(kStatusRow, kTextColumn, base::ProgTekst(text) + after);
  }
  void clearStatus() { base::PrintAt(kStatusRow, kTextColumn, std::string(kStatusWidth, ' ')); }

 private:
  base::SavedScreen saved_;
  int barColumn_ = kTextColumn;
};

// The status line follows the sort's stages; with debug flag 64 it names the runs too.
void showStage(SortWindow& window, SortStage stage, int first, int last) {
  const bool numbers = base::debugFlag(base::kDebugRecordNumbersInProgress);
  switch (stage) {
    case SortStage::SortingRun:
      return window.status(txt::kSortingInMemory);
    case SortStage::WritingRun:
      return window.status(txt::kWritingSortRun, numbers ? " " + std::to_string(first) : "");
    case SortStage::FinalMerge:
    case SortStage::IntermediateMerge: {
      const std::string runs = numbers ? " " + std::to_string(first) + " " + base::ProgTekst(txt::kRunsTo) +
                                             " " + std::to_string(last)
                                       : "";
      return window.status(stage == SortStage::FinalMerge ? txt::kFinalMerge : txt::kIntermediateMerge, runs);
    }
    case SortStage::Idle:
      return window.clearStatus();
  }
}

// Which records the index lists, and which of them are marked.
struct ListedRecords {
  std::vector<bool> listed;
  std::vector<bool> marked;
};
ListedRecords listedRecords(int table, std::int32_t recordCount) {
  ListedRecords sets{std::vector<bool>(static_cast<std::size_t>(recordCount) + 1),
                     std::vector<bool>(static_cast<std::size_t>(recordCount) + 1)};
  const std::int32_t count = engine::TABEL.at(static_cast<std::size_t>(table)).SORTAANTAL;
  for (std::int32_t n = 1; n <= count; ++n) {
    const std::int32_t record = engine::TQsortIndexGet(table, n);
    if (record < 1 || record > recordCount) continue;
    sets.listed[static_cast<std::size_t>(record)] = true;
    if (engine::TABEL.at(static_cast<std::size_t>(table)).SORTGEMARKEERD)
      sets.marked[static_cast<std::size_t>(record)] = true;
  }
  return sets;
}

std::int32_t recordOfKey(std::string_view key) {
  if (key.size() < 4) return 0;
  std::uint32_t value = 0;
  for (std::size_t i = key.size() - 4; i < key.size(); ++i)
    value = (value << 8) | static_cast<unsigned char>(key[i]);
  return static_cast<std::int32_t>(value);
}

// How the sort reads the records for their keys. Each is read once, in record order; while all of
// them fit in the records kept in memory (or a job keeps every person under the wider bound),
// they are kept for what follows. A larger genealogy's walk could keep only its last part, each
// record pushing out one that the jobs after it might want, so its records pass through without
// being kept.
struct KeyReadWatch {
  int table = 0;
  const RecordsReadForKeys::Look* look = nullptr;
};
KeyReadWatch keyReadWatch;
int tableOfOwnFieldsKey = 0;

unsigned keyReads(int table) {
  const bool keepsThemAll =
      table != engine::kPersons || engine::personsFitUsualKeeping() || engine::keepingWide();
  const bool levelsUnused = table == tableOfOwnFieldsKey && engine::PRIVACYGRENS >= engine::kPrivacyShowAll;
  return (keepsThemAll ? engine::kReadWithPrivacy : engine::kReadPassing) |
         (levelsUnused ? engine::kSkipPrivacyLevel : engine::kReadWithPrivacy);
}

std::int32_t progressStep(std::int32_t recordCount) {
  const auto step = static_cast<std::int32_t>(std::lround(static_cast<double>(recordCount) / kStepDivisor));
  return std::max(step, kSmallestStep);
}

bool tableSort(std::int32_t entryCount, int table, const KeyExpression& key, std::int16_t mode) {
  KeyEvaluator* evaluator = keyEvaluator();
  const std::int32_t recordCount = engine::TABEL.at(static_cast<std::size_t>(table)).AANTALRECORDS;
  const std::int32_t context = (mode & ~(kIntoIndexNine | kKeyFileSort) & 0xFFFF) | kSortKeyContext | table;
  SortWindow window;
  const ListedRecords sets = listedRecords(table, recordCount);
  const std::int32_t step = progressStep(recordCount);
  ExternalKeySort sorter;
  sorter.observe([&window](SortStage stage, int first, int last) { showStage(window, stage, first, last); });
  const unsigned reads = keyReads(table);
  std::int32_t inRun = 0;
  std::int32_t done = 0;
  for (std::int32_t record = 1; record <= recordCount; ++record) {
    if (!sets.listed[static_cast<std::size_t>(record)]) continue;
    ++inRun;
    ++done;
    engine::RecordLeesVlag(table, record, reads);
    if (keyReadWatch.look != nullptr && keyReadWatch.table == table) (*keyReadWatch.look)(record);
    const std::string value = evaluator ? evaluator->text(key, context) : "";
    if (!sorter.add(textSortKey(value, record)).ok()) return false;
    if (inRun % step == 1) {
      window.advance(done, std::max(entryCount, done), record);
      if (base::escapeTyped()) return false;
    }
    if (static_cast<std::size_t>(inRun) == kRunKeys) inRun = 0;
  }
  window.finish(std::max(entryCount, 1));
  const engine::TabelType& tabel = engine::TABEL.at(static_cast<std::size_t>(table));
  if ((mode & kIntoIndexNine) != 0 && tabel.HUIDIGEINDEX != engine::kMaxSortIndexes)
    engine::SortIndexOpenen(table, -engine::kMaxSortIndexes);
  if (!sorter.spilled()) window.status(txt::kSortingInMemory);
  std::int32_t position = 0;
  const auto status = sorter.finish([&](std::string_view sortKey) {
    const std::int32_t record = recordOfKey(sortKey);
    const bool marked = record >= 1 && record <= recordCount && sets.marked[static_cast<std::size_t>(record)];
    engine::TQsortIndexPut(table, ++position, marked ? -record : record);
  });
  window.clearStatus();
  // A record listed twice, or an entry naming no record, is sorted once or not at all.
  if (status.ok()) engine::truncateSortIndex(table, position);
  return status.ok();
}

}  // namespace

RecordsReadForKeys::RecordsReadForKeys(int table, Look look) : look_(std::move(look)) {
  keyReadWatch = {table, &look_};
}

RecordsReadForKeys::~RecordsReadForKeys() {
  keyReadWatch = {};
}

KeyOfOwnFields::KeyOfOwnFields(int table) : ScopedGlobal(tableOfOwnFieldsKey, table) {}

platform::Status sortKeyWorkFile(engine::Progress& progress) {
  if (INDEXPRINTDEV > 0) base::SluitenBestand(INDEXPRINTDEV);
  INDEXPRINTDEV = base::OpenenBestand(keyWorkFileName(), "B", "RW", "RW");
  if (INDEXPRINTDEV == 0) return platform::Error{0, "cannot open " + keyWorkFileName()};
  base::leaveWritebackToSystem(INDEXPRINTDEV);  // sorted in place, read back and deleted by its maker
  const auto size = static_cast<std::int64_t>(base::fileLength(INDEXPRINTDEV));
  ExternalKeySort sorter;
  {
    KeyReader reader(INDEXPRINTDEV);
    int read = 0;
    for (std::string_view key; reader.next(key);) {
      if (auto added = sorter.add(key); !added.ok()) return added;
      if (++read % kKeyFileProgressEvery == 0)
        progress.advance(static_cast<std::int64_t>(reader.position()), size);
    }
  }
  if (!base::seekByte(INDEXPRINTDEV, 1).ok())
    return platform::Error{0, "cannot rewrite " + keyWorkFileName()};
  KeyWriter writer(INDEXPRINTDEV);
  platform::Status written;
  auto merged = sorter.finish([&](std::string_view key) {
    if (written.ok()) written = writer.add(key);
  });
  if (!merged.ok()) return merged;
  if (!written.ok()) return written;
  return writer.finish(false);
}

void SorteerIndexMaak(std::int32_t entryCount, int table, std::string& definition, std::int16_t& mode) {
  if ((mode & kKeyFileSort) != 0) {
    engine::Progress quiet;
    (void)sortKeyWorkFile(quiet);
    return;
  }
  KeyEvaluator* evaluator = keyEvaluator();
  const std::optional<KeyExpression> key =
      definition.empty() || !evaluator ? std::nullopt : evaluator->compile(table, definition);
  if (!key) {
    showInvalidDefinition();
    definition.clear();
    return;
  }
  const engine::RecordGuard keepBuffer(table);
  if (!tableSort(entryCount, table, *key, mode)) definition.clear();
}

}  // namespace tolbrix::sorting
