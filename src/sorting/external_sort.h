// The external sort: any number of keys ordered with a fixed amount of memory. Runs of at most
// 10000 keys are sorted in memory and written to run files in the temp folder, then merged
// through a tournament, as many runs at once as file numbers allow; more runs than that are merged
// in groups into new runs first. A sort whose keys fit into one run writes no file.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/fields/display_state.h"
#include "engine/progress.h"
#include "platform/result.h"

namespace tolbrix::sorting {

inline constexpr std::size_t kRunKeys = 10000;

// Keys compare as unsigned bytes, a prefix before the longer key. A key handed to a sink is
// good until the sink returns.
using KeySink = std::function<void(std::string_view key)>;

// What the sort is doing, for a status line: a run sorted in memory, a run written to its file
// (first is its number), a merge of runs first to last (the final one, or one into a new run),
// and Idle when the step is over.
enum class SortStage { SortingRun, WritingRun, FinalMerge, IntermediateMerge, Idle };
using StageObserver = std::function<void(SortStage stage, int first, int last)>;

class ExternalKeySort {
 public:
  explicit ExternalKeySort(std::size_t runKeys = kRunKeys) : runKeys_(runKeys) {}
  ~ExternalKeySort();  // deletes the run files that are left
  ExternalKeySort(const ExternalKeySort&) = delete;
  ExternalKeySort& operator=(const ExternalKeySort&) = delete;

  [[nodiscard]] platform::Status add(std::string_view key);
  // Every key, in order, to the sink; the run files are gone afterwards. maxOpenRuns bounds
  // the runs merged at once (besides the file numbers).
  [[nodiscard]] platform::Status finish(const KeySink& sink,
                                        int maxOpenRuns = std::numeric_limits<int>::max());
  void observe(StageObserver observer) { observer_ = std::move(observer); }
  int runsWritten() const { return runs_; }
  bool spilled() const { return runs_ > 0; }

 private:
  [[nodiscard]] platform::Status spill();
  std::size_t runKeys_;
  void tell(SortStage stage, int first = 0, int last = 0) const {
    if (observer_) observer_(stage, first, last);
  }
  // The keys of the run being gathered, end to end, and where each lies.
  struct KeySpan {
    std::uint32_t at = 0, length = 0;
  };
  std::vector<std::string_view> sortedRun() const;
  void clearRun();
  std::string pendingBytes_;
  std::vector<KeySpan> pending_;
  int runs_ = 0;
  StageObserver observer_;
};

// Merges run files 1 to runCount into the sink, in passes of groups as wide as the file
// numbers (and maxOpenRuns) allow. Every run file and the merge buffer are gone afterwards.
[[nodiscard]] platform::Status mergeRuns(int runCount, const KeySink& sink,
                                         int maxOpenRuns = std::numeric_limits<int>::max(),
                                         const StageObserver& observer = {});
// Deletes run files 1 to runCount and the merge buffer, those that exist.
void removeRunFiles(int runCount);

// The file number of the open key work file "TQ-INDEX.TMP"; its owner closes it.
inline int INDEXPRINTDEV = 0;

// The mode word of SorteerIndexMaak.
enum SortMode : std::int16_t {
  kIntoIndexNine = 1,          // a fresh sort index 9 receives the result
  kKeyFileSort = 2,            // sort the key work file instead of a table
  kEvaluatorVariant = 0x4000,  // passed on to the evaluation of the keys
};

// Rebuilds the table's current sort index in the order of the definition, each record keeping
// its mark; or, with kKeyFileSort, sorts the key work file in place. The definition becomes
// "" when it does not compile or the user stopped the sort with Esc.
void SorteerIndexMaak(std::int32_t entryCount, int table, std::string& definition, std::int16_t& mode);
// While one lives, each record that a sort of its table reads for the keys is shown to `look`
// as it lies in the buffer, before its key is made: a job that needs the same records after the
// sort takes from them what it wants in the same walk instead of reading the file again.
class RecordsReadForKeys {
 public:
  using Look = std::function<void(std::int32_t record)>;
  RecordsReadForKeys(int table, Look look);
  ~RecordsReadForKeys();
  RecordsReadForKeys(const RecordsReadForKeys&) = delete;
  RecordsReadForKeys& operator=(const RecordsReadForKeys&) = delete;

 private:
  Look look_;
};

// While one lives, a sort of its table is told that the key reads the record's own fields alone,
// no privacy function: while nothing is hidden the records are read for the keys without working
// out their privacy levels, which only a hidden field or such a function would look at.
struct KeyOfOwnFields : engine::ScopedGlobal<int> {
  explicit KeyOfOwnFields(int table);
};

// The key-file sort, with the caller's progress.
[[nodiscard]] platform::Status sortKeyWorkFile(engine::Progress& progress);

}  // namespace tolbrix::sorting
