#include "sorting/external_sort.h"

#include <algorithm>
#include <bit>
#include <compare>
#include <cstring>
#include <memory>

#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "sorting/run_files.h"

namespace tolbrix::sorting {
namespace {

// Run files and the merge buffer are deleted again within the sort: never worth the disk's time.
int openWorkFile(const std::string& name) {
  const int number = base::OpenenBestand(name, "B", "RW", "RW");
  base::leaveWritebackToSystem(number);
  return number;
}

// A run being merged: its file and its reader.
struct OpenRun {
  int number = 0;
  std::unique_ptr<base::FileNumberGuard> file;
  std::unique_ptr<KeyReader> reader;
};

// A key's first sixteen bytes as two numbers, most significant first and zeros beyond its end,
// which order two keys as their bytes do wherever the heads differ. Only keys that share them
// are compared byte by byte.
struct Head {
  std::uint64_t high = 0, low = 0;
  auto operator<=>(const Head&) const = default;
};
constexpr std::size_t kHeadBytes = 16;

std::uint64_t bigEndianWord(std::string_view key, std::size_t from) {
  std::uint64_t word = 0;
  if (key.size() >= from + sizeof word) {
    std::memcpy(&word, key.data() + from, sizeof word);
    return std::endian::native == std::endian::little ? __builtin_bswap64(word) : word;
  }
  for (std::size_t i = from; i < from + sizeof word; ++i)
    word = word << 8 | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0U);
  return word;
}

Head headOf(std::string_view key) {
  return {bigEndianWord(key, 0), bigEndianWord(key, 8)};
}

// The order of two keys whose heads agree. Keys of sixteen bytes or more then agree in those
// bytes; a shorter one may end in zeros that its head cannot tell from its end.
int compareAfterHeads(std::string_view a, std::string_view b) {
  const std::size_t from = a.size() >= kHeadBytes && b.size() >= kHeadBytes ? kHeadBytes : 0;
  const std::size_t common = std::min(a.size(), b.size()) - from;
  if (const int order = std::memcmp(a.data() + from, b.data() + from, common); order != 0) return order;
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// The merge of a group of runs as a tournament: each inner node keeps the run that lost the
// match played there, so the winner's next key plays one match a level on its way back to the
// top, where a heap would play two. A front key lies in its reader's buffer and keeps its head
// beside it, so that most matches compare numbers. Equal keys leave the lower run first.
class Tournament {
 public:
  explicit Tournament(std::vector<OpenRun>& group) : group_(group), fronts_(group.size()) {
    for (std::size_t run = 0; run < fronts_.size(); ++run) readFront(run);
    playAll();
  }

  bool ended() const { return fronts_[losers_[0]].ended; }
  std::string_view smallest() const { return fronts_[losers_[0]].key; }

  // The run of the smallest key moves on to its next key.
  void next() {
    std::size_t winner = losers_[0];
    readFront(winner);
    for (std::size_t node = (fronts_.size() + winner) / 2; node >= 1; node /= 2)
      if (before(losers_[node], winner)) std::swap(losers_[node], winner);
    losers_[0] = winner;
  }

 private:
  struct Front {
    std::string_view key;
    Head head;
    bool ended = false;
  };

  void readFront(std::size_t run) {
    Front& front = fronts_[run];
    front.ended = !group_[run].reader->next(front.key);
    front.head = front.ended ? Head{} : headOf(front.key);
  }

  bool before(std::size_t a, std::size_t b) const {
    const Front& x = fronts_[a];
    const Front& y = fronts_[b];
    if (x.ended || y.ended) return x.ended == y.ended ? a < b : y.ended;
    if (x.head != y.head) return x.head < y.head;
    const int order = compareAfterHeads(x.key, y.key);
    return order != 0 ? order < 0 : a < b;
  }

  // The runs are the leaves after the inner nodes, as in a heap: node n plays the winners of
  // nodes 2n and 2n + 1, and node 0 keeps the overall winner.
  void playAll() {
    const std::size_t runs = fronts_.size();
    std::vector<std::size_t> winners(2 * runs);
    for (std::size_t run = 0; run < runs; ++run) winners[runs + run] = run;
    losers_.assign(runs, 0);
    for (std::size_t node = runs - 1; node >= 1; --node) {
      const std::size_t left = winners[2 * node], right = winners[2 * node + 1];
      const bool leftWins = before(left, right);
      winners[node] = leftWins ? left : right;
      losers_[node] = leftWins ? right : left;
    }
    losers_[0] = winners[1];
  }

  std::vector<OpenRun>& group_;
  std::vector<Front> fronts_;
  std::vector<std::size_t> losers_;
};

void mergeGroup(std::vector<OpenRun>& group, const KeySink& sink) {
  if (group.empty()) return;
  for (Tournament tournament(group); !tournament.ended(); tournament.next()) sink(tournament.smallest());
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

// A key of the run being sorted: its head, and where it lies among the run's bytes.
struct KeyPlace {
  Head head;
  std::uint32_t at = 0, length = 0;
};

}  // namespace

std::vector<std::string_view> ExternalKeySort::sortedRun() const {
  std::vector<KeyPlace> places;
  places.reserve(pending_.size());
  for (const KeySpan& span : pending_)
    places.push_back(
        {headOf(std::string_view(pendingBytes_).substr(span.at, span.length)), span.at, span.length});
  const auto keyOf = [this](const KeyPlace& place) {
    return std::string_view(pendingBytes_.data() + place.at, place.length);
  };
  std::sort(places.begin(), places.end(), [&keyOf](const KeyPlace& a, const KeyPlace& b) {
    if (a.head != b.head) return a.head < b.head;
    return compareAfterHeads(keyOf(a), keyOf(b)) < 0;
  });
  std::vector<std::string_view> sorted;
  sorted.reserve(places.size());
  for (const KeyPlace& place : places) sorted.push_back(keyOf(place));
  return sorted;
}

void ExternalKeySort::clearRun() {
  pending_.clear();
  pendingBytes_.clear();
}

namespace {

platform::Error noRoom(const std::string& name) {
  return platform::Error{0, "cannot open " + name};
}

}  // namespace

ExternalKeySort::~ExternalKeySort() {
  removeRunFiles(runs_);
}

platform::Status ExternalKeySort::add(std::string_view key) {
  if (pending_.size() == runKeys_) {
    if (auto spilled = spill(); !spilled.ok()) return spilled;
  }
  pending_.push_back(
      {static_cast<std::uint32_t>(pendingBytes_.size()), static_cast<std::uint32_t>(key.size())});
  pendingBytes_.append(key);
  return {};
}

platform::Status ExternalKeySort::spill() {
  tell(SortStage::SortingRun);
  const std::vector<std::string_view> sorted = sortedRun();
  tell(SortStage::Idle);
  tell(SortStage::WritingRun, runs_ + 1);
  const std::string name = runFileName(runs_ + 1);
  (void)base::WissenBestand(name);
  const base::FileNumberGuard file(openWorkFile(name));
  if (!file) return noRoom(name);
  ++runs_;
  KeyWriter writer(file.get());
  for (const std::string_view key : sorted) {
    if (auto written = writer.add(key); !written.ok()) return written;
  }
  clearRun();
  auto finished = writer.finish(true);
  tell(SortStage::Idle);
  return finished;
}

platform::Status ExternalKeySort::finish(const KeySink& sink, int maxOpenRuns) {
  if (runs_ == 0) {
    for (const std::string_view key : sortedRun()) sink(key);
    clearRun();
    return {};
  }
  if (!pending_.empty()) {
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
    mergeGroup(group, [&](std::string_view key) {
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
