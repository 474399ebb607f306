// Makes a genealogy of a million persons in families of four generations and measures what a
// user waits for: writing the records, opening the index files, reading one record, finding
// a person's children and relations, and finding a free record.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "base/io/file_numbers.h"
#include "engine/model.h"
#include "engine/records/pointer_bytes.h"
#include "engine/records/record_file.h"
#include "engine/relations/index_file.h"
#include "engine/relations/relative_search.h"
#include "platform/files/drive_path.h"

namespace engine = tolbrix::engine;
namespace base = tolbrix::base;
using Clock = std::chrono::steady_clock;

namespace {

constexpr engine::RecordNumber kPersons = 1'000'000;
constexpr int kLookups = 10'000;

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void define() {
  engine::CURRENT_GENEALOGY = engine::Genealogy();
  engine::BESTAND.LONGPOINTERS = true;
  engine::BESTAND.AANTALTABELLEN = 2;
  engine::BESTAND.TABELPERSONEN = 1;
  engine::BESTAND.TABELHUWELIJKEN = 2;
  engine::BESTAND.VELDVADER = 1;
  engine::BESTAND.VELDMOEDER = 2;
  engine::BESTAND.VELDMAN = -1;
  engine::BESTAND.VELDVROUW = -2;
  const auto define = [](int table, std::int32_t textLength) {
    engine::TableLayout& layout = engine::layoutOf(table);
    const auto field = [&layout](std::size_t number, std::int32_t type, std::int32_t length,
                                 std::int32_t position) {
      layout.fields[number].VELDTYPE = type;
      layout.fields[number].VELDLENGTE = length;
      layout.fields[number].RECORDPOSITIE = position;
    };
    field(1, engine::kFatherPointer, 4, 1);
    field(2, engine::kMotherPointer, 4, 5);
    field(3, engine::kText, textLength, 9);
    layout.fieldCount = 3;
    engine::TABEL[static_cast<std::size_t>(table)].RECORDLENGTE = 8 + textLength;
  };
  define(engine::kPersons, 300);
  define(engine::kRelations, 100);
}

void open(const std::string& folder) {
  for (int table = 1; table <= 2; ++table) {
    engine::TabelType& t = engine::TABEL[static_cast<std::size_t>(table)];
    const std::string base = folder + (table == 1 ? "BIG.PER" : "BIG.REL");
    t.FILENUMMER = base::OpenenBestand(base, "B", "RW", "RW");
    t.INDEXFILENUMMER = base::OpenenBestand(folder + (table == 1 ? "BIG.IXP" : "BIG.IXR"), "B", "RW", "RW");
    t.AANTALRECORDS = static_cast<std::int32_t>(base::fileLength(t.FILENUMMER) /
                                                static_cast<std::uint64_t>(t.RECORDLENGTE));
  }
}

void close() {
  for (int table = 1; table <= 2; ++table) {
    engine::TabelType& t = engine::TABEL[static_cast<std::size_t>(table)];
    base::SluitenBestand(t.FILENUMMER);
    base::SluitenBestand(t.INDEXFILENUMMER);
    t.FILENUMMER = t.INDEXFILENUMMER = 0;
    engine::IndexFileVergeten(table);
  }
}

void writeRecord(int table, engine::RecordNumber record, engine::PointerPair pair) {
  engine::RecordNieuw(table);
  std::string& buffer = engine::TABELRECORD[static_cast<std::size_t>(table)];
  engine::writePointer(buffer, 0, 4, pair.first);
  engine::writePointer(buffer, 4, 4, pair.second);
  if (!engine::RecordSchrijf(table, record)) std::fprintf(stderr, "writing record %d failed\n", record);
}

// Couples of the previous generation get two to three children each; every tenth person dies
// without a trace and leaves a deleted record.
void make() {
  std::mt19937 random(7);
  engine::RecordNumber relations = 0;
  for (engine::RecordNumber record = 1; record <= kPersons; ++record) {
    const engine::RecordNumber father = record > 1000 ? (record - 1000) / 3 * 2 + 1 : 0;
    writeRecord(1, record, {father, father > 0 ? father + 1 : 0});
    if (record % 2 == 0) writeRecord(2, ++relations, {record - 1, record});
  }
  for (engine::RecordNumber record = 10; record <= kPersons; record += 10) {
    if (!engine::RecordWissen(1, record)) std::fprintf(stderr, "deleting record %d failed\n", record);
  }
}

template <typename Work>
void measure(const char* what, int times, Work work) {
  const auto start = Clock::now();
  for (int i = 0; i < times; ++i) work(i);
  const double total = millisecondsSince(start);
  std::printf("%-44s %10.3f ms in all, %9.2f us each\n", what, total, total * 1000.0 / times);
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path folder = argc > 1
                                           ? std::filesystem::path(argv[1])
                                           : std::filesystem::temp_directory_path() / "tolbrix-bench-records";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  tolbrix::platform::Drives::instance().set(tolbrix::platform::Drive{'T', folder, false, 0, 0});

  define();
  open("T:\\");
  measure("writing 1,000,000 persons and 500,000 couples", 1, [](int) { make(); });
  close();

  measure("opening (reading both index files)", 1, [](int) {
    open("T:\\");
    (void)engine::VrijRecordZoek(1);
    (void)engine::VrijRecordZoek(2);
  });
  std::mt19937 random(11);
  std::uniform_int_distribution<engine::RecordNumber> anyone(1, kPersons);
  measure("reading a record", kLookups, [&](int) { engine::RecordLees(1, anyone(random)); });
  std::size_t found = 0;
  measure("finding a person's children", kLookups, [&](int) {
    found += engine::RelatieZoek(1, anyone(random), 0, engine::kEitherPointer).records.size();
  });
  measure("finding a couple's children", kLookups, [&](int) {
    const engine::RecordNumber father = anyone(random) | 1;
    found += engine::RelatieZoek(1, father, father + 1, engine::kExactPair).records.size();
  });
  measure("finding a person's relations", kLookups, [&](int) {
    found += engine::RelatieZoek(2, anyone(random), 0, engine::kEitherPointer).records.size();
  });
  measure("finding a free record and reusing it", 1000, [&](int i) {
    const engine::FreeRecords free = engine::VrijRecordZoek(1);
    writeRecord(1, free.first, {i + 1, i + 2});
  });
  std::printf("(%zu relatives found)\n", found);
  close();
  std::filesystem::remove_all(folder);
}
