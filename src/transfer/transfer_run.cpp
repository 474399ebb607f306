#include "transfer/transfer_run.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

#include "base/io/file_numbers.h"
#include "base/memory/prefetch.h"
#include "engine/program_state.h"
#include "engine/records/record_file.h"
#include "engine/tables/table_files.h"

namespace tolbrix::transfer {

namespace {

constexpr unsigned kPlainRead = engine::kReadMemoText | engine::kUnmasked;
// The source's values are read unmasked, so a record's privacy level (for a marriage, that of
// both partners) is never looked at; and a copy walks the source once, in record order.
constexpr unsigned kSourceRead = engine::kSkipPrivacyLevel | engine::kReadPassing;
// A merge reads its target records' values unmasked too and writes them back, so it needs no
// privacy level of theirs either: a marriage's would look up both partners at random places.
constexpr unsigned kTargetRead = engine::kSkipPrivacyLevel;
// New records go in batches small enough for their values to stay in the processor's cache
// from their reading to their writing. A merge has a larger batch, which ends early before a
// record whose target is already in it: each record merged onto one target then starts from
// what the one before it left there, as when the records are merged one after the other.
constexpr std::size_t kCreateBatch = 128, kMergeBatch = 512;
// How many records ahead of its conversion a record's persons are asked of the person map.
constexpr std::size_t kMapAhead = 8;

// The read-only bit of PROGRAMMASTATUS, set or cleared for a while.
class ReadOnlyFor {
 public:
  explicit ReadOnlyFor(bool readOnly) : saved_(engine::PROGRAMMASTATUS) {
    if (readOnly)
      engine::PROGRAMMASTATUS |= engine::kGenealogiesReadOnly;
    else
      engine::PROGRAMMASTATUS &= ~engine::kGenealogiesReadOnly;
  }
  ~ReadOnlyFor() { engine::PROGRAMMASTATUS = saved_; }
  ReadOnlyFor(const ReadOnlyFor&) = delete;
  ReadOnlyFor& operator=(const ReadOnlyFor&) = delete;

 private:
  std::int32_t saved_;
};

std::string writeFailure(const Side& side, const engine::RecordWrite& written) {
  if (written.outcome == engine::WriteOutcome::BeyondShortPointers)
    return side.stem + ": record number too large";
  return written.error.message.empty() ? side.stem : written.error.message;
}

class Copy {
 public:
  Copy(TransferRun& run, const CopyProgress& progress) : run_(run), progress_(progress) {}

  CopyOutcome run() {
    for (int table = 1; table <= run_.tablesToCopy(); ++table) {
      if (!copyTable(table)) {
        closeSide(run_.source);
        closeSide(run_.target);
        return std::move(outcome_);
      }
    }
    outcome_.complete = true;
    return std::move(outcome_);
  }

 private:
  bool copyTable(int table) {
    {
      const ReadOnlyFor readOnly(true);
      if (!openSide(run_.source, table, engine::kOpenReadOnly | engine::kSortFilesInTemp))
        return fail(run_.source.stem);
    }
    {
      const ReadOnlyFor writable(false);
      if (!openSide(run_.target, table, 0)) return fail(run_.target.stem);
    }
    if (!copyRecords(table)) return false;
    closeTable(run_.source, table);
    return closeTarget(table);
  }

  // The last records of a table lie in its files' buffers until they are handed over, which is
  // where a full disk refuses them: the table counts as copied only once that has been done.
  bool closeTarget(int table) {
    const Current current(run_.target);
    platform::Status handedOver = engine::handOverTable(table);
    engine::TabelSluiten(table);
    if (handedOver) return true;
    return fail(handedOver.error().message.empty() ? run_.target.stem : handedOver.error().message);
  }

  static void closeTable(Side& side, int table) {
    const Current current(side);
    engine::TabelSluiten(table);
  }

  bool fail(std::string failure) {
    outcome_.failure = std::move(failure);
    return false;
  }

  // A copy moves records in batches, so that the engine changes between the two genealogies
  // once a batch and not three times a record.
  struct Move {
    std::int32_t from, to;
  };

  bool copyRecords(int table) {
    const std::int32_t oldCount = run_.target.records(table);
    const std::int32_t sourceCount = run_.source.records(table);
    const long total = run_.count.at(static_cast<std::size_t>(table));
    long done = 0;
    const auto pass = [&](Purpose purpose, auto wanted) {
      const std::size_t batchSize = purpose == Purpose::Merge ? kMergeBatch : kCreateBatch;
      std::vector<Move> batch;
      std::unordered_set<std::int32_t> targets;  // of the merge batch
      const auto flush = [&] {
        if (batch.empty()) return true;
        if (!copyBatch(table, batch, purpose)) return false;
        done += static_cast<long>(batch.size());
        if (progress_.step) progress_.step(table, done, total);
        batch.clear();
        targets.clear();
        return true;
      };
      for (std::int32_t j = 1; j <= sourceCount; ++j) {
        const std::int32_t m = run_.element(table, j);
        if (!wanted(m)) continue;
        const Move move{j, m < 0 ? -m : m};
        if (purpose == Purpose::Merge && !targets.insert(move.to).second) {
          if (!flush()) return false;
          targets.insert(move.to);
        }
        batch.push_back(move);
        if (batch.size() == batchSize && !flush()) return false;
      }
      return flush();
    };
    if (!pass(Purpose::Create, [oldCount](std::int32_t m) { return m > oldCount; })) return false;
    if (run_.merge && !pass(Purpose::Merge, [](std::int32_t m) { return m < 0; })) return false;
    if (progress_.step) progress_.step(table, total, total);
    return true;
  }

  // RecordOverzetten for a batch: the source records are read, the targets of a merge read,
  // every record converted, and the results written.
  bool copyBatch(int table, const std::vector<Move>& batch, Purpose purpose) {
    std::vector<ConversionInput> inputs;
    inputs.reserve(batch.size());
    {
      const Current current(run_.source);
      for (const Move& move : batch) {
        engine::RecordLeesVlag(table, move.from, kSourceRead);
        inputs.push_back({table, purpose, move.from, move.to, bufferValues(table), {}});
      }
    }
    if (purpose == Purpose::Merge) {
      const Current current(run_.target);
      for (ConversionInput& input : inputs) {
        engine::RecordLeesVlag(table, input.targetRecord, kTargetRead);
        input.target = bufferValues(table);
      }
    }
    const Converter converter = run_.converter(table);
    std::vector<ConversionResult> results;
    results.reserve(inputs.size());
    // Each record's values move into its conversion and are let go as soon as they are used,
    // while they are still in the cache, rather than all at the batch's end, when a large batch
    // has pushed them out.
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      if (i + kMapAhead < inputs.size()) run_.prefetchPointers(inputs[i + kMapAhead].source);
      results.push_back(converter.convert(std::move(inputs[i])));
    }
    const Current current(run_.target);
    for (std::size_t i = 0; i < batch.size(); ++i) {
      if (!writeRecord(table, batch[i].to, purpose, results[i])) return false;
      results[i] = {};
    }
    return true;
  }

  // Writes one converted record into the target, which is current.
  bool writeRecord(int table, std::int32_t m, Purpose purpose, ConversionResult& converted) {
    if (purpose != Purpose::Merge) {
      engine::RecordNieuw(table);
    } else {
      engine::RecordLeesVlag(table, m, kTargetRead);
    }
    for (std::size_t field = 1; field < converted.stores.size(); ++field) {
      const auto& store = converted.stores[field];
      if (!store) continue;
      const int number = static_cast<int>(field);
      if (store->memo) {
        (void)engine::VeldInhoudPut(table, number, "0");
        const engine::FieldWritten written =
            engine::VeldInhoudPut(table, number, store->text, engine::kWriteMemoText);
        if (!written.ok() && written.outcome == engine::FieldWrite::MemoNotWritten)
          return fail(written.failure);
      } else {
        (void)engine::VeldInhoudPut(table, number, store->text);
      }
    }
    // A conversion fills a genealogy that it does not read back: its records are not kept.
    const engine::Keeping keeping =
        purpose == Purpose::Merge || run_.merge ? engine::Keeping::Kept : engine::Keeping::NotKept;
    const engine::RecordWrite written = engine::RecordSchrijf(table, m, keeping);
    if (!written) return fail(writeFailure(run_.target, written));
    for (auto& dropped : converted.dropped) outcome_.dropped.push_back(std::move(dropped));
    return true;
  }

  TransferRun& run_;
  const CopyProgress& progress_;
  CopyOutcome outcome_;
};

}  // namespace

CopyOutcome TabellenOverzetten(TransferRun& run, const CopyProgress& progress) {
  return Copy(run, progress).run();
}

std::int32_t TransferRun::mappedPerson(std::int32_t record) const {
  return std::abs(element(engine::kPersons, record));
}

void TransferRun::prefetchPointers(const std::vector<engine::FieldValue>& values) const {
  const NumberMap& persons = map[engine::kPersons];
  for (const engine::FieldValue& value : values)
    if (value.number > 0 && static_cast<std::size_t>(value.number) < persons.size())
      base::prefetch(&persons[static_cast<std::size_t>(value.number)]);
}

int TransferRun::tablesToCopy() const {
  return std::min({source.bestand().AANTALTABELLEN, target.bestand().AANTALTABELLEN, engine::kTableCount});
}

Converter TransferRun::converter(int table) const {
  return Converter{source, target, links.at(static_cast<std::size_t>(table)),
                   [this](std::int32_t person) { return mappedPerson(person); },
                   [](std::int32_t) { return std::string("?"); }};
}

std::vector<engine::FieldValue> bufferValues(int table) {
  const int count = engine::layoutOf(table).fieldCount;
  std::vector<engine::FieldValue> values(static_cast<std::size_t>(count) + 1);
  for (int field = 1; field <= count; ++field)
    values[static_cast<std::size_t>(field)] = engine::VeldInhoudGet(table, field, kPlainRead);
  return values;
}

bool openSide(Side& side, int table, int flags) {
  const Current current(side);
  return engine::TabelOpenen(side.stem, table, flags) == engine::kTablesOpen;
}

void closeSide(Side& side) {
  const Current current(side);
  engine::TabelSluiten(0);
  engine::FILESOPEN = engine::kTableNotOpened;
}

bool writeDroppedList(const std::string& stem, const std::vector<DroppedValue>& dropped) {
  if (dropped.empty()) return true;
  const int file = base::OpenenBestand(stem + ".IMP", "O", "W", "RW");
  if (file <= 0) return false;
  std::string text;
  for (const auto& value : dropped) text += ImpRegel(value);
  const bool written = static_cast<bool>(base::writeBytes(file, text));
  base::SluitenBestand(file);
  return written;
}

}  // namespace tolbrix::transfer
