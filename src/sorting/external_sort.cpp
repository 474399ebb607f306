#include "sorting/external_sort.h"

#include <algorithm>
#include <memory>
#include <queue>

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

struct Front {
  std::string key;
  std::size_t run;  // index among the group's runs; the lower goes first on equal keys
};
struct FrontIsLater {
  bool operator()(const Front& a, const Front& b) const {
    if (a.key != b.key) return a.key > b.key;
    return a.run > b.run;
  }
};

void mergeGroup(std::vector<OpenRun>& group, const KeySink& sink) {
  std::priority_queue<Front, std::vector<Front>, FrontIsLater> heap;
  for (std::size_t i = 0; i < group.size(); ++i) {
    if (auto key = group[i].reader->next()) heap.push({std::move(*key), i});
  }
  while (!heap.empty()) {
    Front front = heap.top();
    heap.pop();
    sink(front.key);
    if (auto key = group[front.run].reader->next()) heap.push({std::move(*key), front.run});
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
  std::sort(keys_.begin(), keys_.end());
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
    std::sort(keys_.begin(), keys_.end());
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
