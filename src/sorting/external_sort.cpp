#include "sorting/external_sort.h"

#include <algorithm>
#include <memory>

#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "sorting/run_files.h"

namespace tolbrix::sorting {
namespace {

int openWorkFile(const std::string& name) {
  return base::OpenenBestand(name, "B", "RW", "RW");
}

// A run being merged: its file and the key at its front.
struct OpenRun {
  int number = 0;
  std::unique_ptr<base::FileNumberGuard> file;
  std::unique_ptr<KeyReader> reader;
};

// The runs' front keys stand by run; a heap of run numbers gives the smallest key first, the
// lower run first on equal keys. The run that gave it reads its next key into the same place,
// so that no key is copied on its way through the merge.
void mergeGroup(std::vector<OpenRun>& group, const KeySink& sink) {
  std::vector<std::string> fronts(group.size());
  std::vector<std::size_t> heap;
  heap.reserve(group.size());
  for (std::size_t run = 0; run < group.size(); ++run)
    if (group[run].reader->next(fronts[run])) heap.push_back(run);
  const auto later = [&fronts](std::size_t a, std::size_t b) {
    const int order = fronts[a].compare(fronts[b]);
    return order != 0 ? order > 0 : a > b;
  };
  std::make_heap(heap.begin(), heap.end(), later);
  while (!heap.empty()) {
    std::pop_heap(heap.begin(), heap.end(), later);
    const std::size_t run = heap.back();
    sink(fronts[run]);
    if (group[run].reader->next(fronts[run])) {
      std::push_heap(heap.begin(), heap.end(), later);
    } else {
      heap.pop_back();
    }
  }
}

// Opens run files from first upward, as many as file numbers and the limit allow.
std::vector<OpenRun> openGroup(int first, int last, int limit) {
  std::vector<OpenRun> group;
  for (int run = first; run <= last && static_cast<int>(group.size()) < limit; ++run) {
    const int file = openWorkFile(runFileName(run));
    if (file == 0) break;
    OpenRun open{run, std::make_unique<base::FileNumberGuard>(file), nullptr};
    open.reader = std::make_unique<KeyReader>(file);
    group.push_back(std::move(open));
  }
  return group;
}

void closeAndRemove(std::vector<OpenRun>& group) {
  for (OpenRun& run : group) {
    run.reader.reset();
    run.file.reset();
    (void)base::WissenBestand(runFileName(run.number));
  }
  group.clear();
}

// A key's place in a run being sorted: its first eight bytes as one number, most significant
// first and zeros beyond its end, which orders two keys as their bytes do wherever the two
// numbers differ. Only keys that share them are compared byte by byte.
struct KeyPlace {
  std::uint64_t head = 0;
  std::uint32_t index = 0;
};

std::uint64_t headOf(std::string_view key) {
  constexpr std::size_t kHeadBytes = 8;
  std::uint64_t head = 0;
  for (std::size_t i = 0; i < kHeadBytes; ++i)
    head = head << 8 | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0U);
  return head;
}

void sortKeys(std::vector<std::string>& keys) {
  std::vector<KeyPlace> places(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) places[i] = {headOf(keys[i]), static_cast<std::uint32_t>(i)};
  std::sort(places.begin(), places.end(), [&keys](const KeyPlace& a, const KeyPlace& b) {
    if (a.head != b.head) return a.head < b.head;
    return keys[a.index] < keys[b.index];
  });
  std::vector<std::string> sorted;
  sorted.reserve(keys.size());
  for (const KeyPlace& place : places) sorted.push_back(std::move(keys[place.index]));
  keys.swap(sorted);
}

platform::Error noRoom(const std::string& name) {
  return platform::Error{0, "cannot open " + name};
}

}  // namespace

ExternalKeySort::~ExternalKeySort() {
  removeRunFiles(runs_);
}

platform::Status ExternalKeySort::add(std::string key) {
  if (keys_.size() == runKeys_) {
    if (auto spilled = spill(); !spilled.ok()) return spilled;
  }
  keys_.push_back(std::move(key));
  return {};
}

platform::Status ExternalKeySort::spill() {
  tell(SortStage::SortingRun);
  sortKeys(keys_);
  tell(SortStage::Idle);
  tell(SortStage::WritingRun, runs_ + 1);
  const std::string name = runFileName(runs_ + 1);
  (void)base::WissenBestand(name);
  const base::FileNumberGuard file(openWorkFile(name));
  if (!file) return noRoom(name);
  ++runs_;
  KeyWriter writer(file.get());
  for (const std::string& key : keys_) {
    if (auto written = writer.add(key); !written.ok()) return written;
  }
  keys_.clear();
  auto finished = writer.finish(true);
  tell(SortStage::Idle);
  return finished;
}

platform::Status ExternalKeySort::finish(const KeySink& sink, int maxOpenRuns) {
  if (runs_ == 0) {
    sortKeys(keys_);
    for (const std::string& key : keys_) sink(key);
    keys_.clear();
    return {};
  }
  if (!keys_.empty()) {
    if (auto spilled = spill(); !spilled.ok()) return spilled;
  }
  const int runs = runs_;
  runs_ = 0;
  return mergeRuns(runs, sink, maxOpenRuns, observer_);
}

platform::Status mergeRuns(int runCount, const KeySink& sink, int maxOpenRuns,
                           const StageObserver& observer) {
  const auto tell = [&](SortStage stage, int first, int last) {
    if (observer) observer(stage, first, last);
  };
  const int limit = std::max(maxOpenRuns, 2);
  int first = 1;
  int merged = 0;
  while (runCount > 0) {
    (void)base::WissenBestand(mergeBufferName());
    auto buffer = std::make_unique<base::FileNumberGuard>(openWorkFile(mergeBufferName()));
    std::vector<OpenRun> group = openGroup(first, runCount, limit);
    if (!*buffer || group.empty() || (group.size() < 2 && runCount > 1)) {
      group.clear();
      buffer.reset();
      removeRunFiles(runCount);
      return noRoom(runFileName(first));
    }
    const int last = group.back().number;
    if (first == 1 && last == runCount) {
      tell(SortStage::FinalMerge, first, last);
      mergeGroup(group, sink);
      closeAndRemove(group);
      buffer.reset();
      (void)base::WissenBestand(mergeBufferName());
      return {};
    }
    tell(SortStage::IntermediateMerge, first, last);
    KeyWriter writer(buffer->get());
    platform::Status status;
    mergeGroup(group, [&](const std::string& key) {
      if (status.ok()) status = writer.add(key);
    });
    if (status.ok()) status = writer.finish(true);
    closeAndRemove(group);
    buffer.reset();
    ++merged;
    if (!status.ok() || !base::BestandHernoem(mergeBufferName(), runFileName(merged))) {
      removeRunFiles(std::max(runCount, merged));
      return status.ok() ? noRoom(runFileName(merged)) : status;
    }
    if (last == runCount) {
      runCount = merged;
      merged = 0;
      first = 1;
    } else {
      first = last + 1;
    }
  }
  return {};
}

void removeRunFiles(int runCount) {
  for (int run = 1; run <= runCount; ++run) {
    if (base::BestandBestaat(runFileName(run))) (void)base::WissenBestand(runFileName(run));
  }
  if (base::BestandBestaat(mergeBufferName())) (void)base::WissenBestand(mergeBufferName());
}

}  // namespace tolbrix::sorting
