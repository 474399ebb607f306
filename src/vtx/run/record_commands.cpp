// LOAD and its relatives fill the record buffers; FIND CHILDREN and FIND MARRIAGES make the
// lists that LOAD CHILD and LOAD MARRIAGE read, and SORT CHILDREN and SORT MARRIAGES order
// them by date.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <string_view>

#include "base/text/calendar.h"
#include "base/ui/modules.h"
#include "engine/fields/display_forms.h"
#include "engine/fields/display_state.h"
#include "engine/fields/field_access.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "engine/relations/relative_search.h"
#include "vtx/run/record_run.h"

namespace tolbrix::vtx {
namespace {

constexpr std::int32_t kChildrenFound = 1;
constexpr std::int32_t kMarriagesFound = 2;
constexpr std::int16_t kDateReadingOptions = 96;
constexpr std::int32_t kUndatedFrom = 99999900;

int persons() {
  return engine::BESTAND.TABELPERSONEN;
}
int relations() {
  return engine::BESTAND.TABELHUWELIJKEN;
}

// A pointer of the buffered record, also of one hidden by privacy.
std::int32_t reference(int table, std::int32_t field) {
  if (table <= 0) return 0;
  if (const std::optional<std::int32_t> stored = engine::storedWholeNumber(table, field)) return *stored;
  return engine::VeldInhoudGet(table, field, engine::kUnmasked).number;
}

void read(int table, std::int32_t record) {
  if (table > 0) engine::RecordLees(table, record);
}

void load(RecordRun& run) {
  read(run.table(), run.record());
}

template <bool kFather>
void loadParent(RecordRun&) {
  read(persons(), reference(persons(), kFather ? engine::BESTAND.VELDVADER : engine::BESTAND.VELDMOEDER));
}

template <bool kHusband>
void loadPartner(RecordRun&) {
  if (relations() == 0) return;
  read(persons(), reference(relations(), kHusband ? engine::BESTAND.VELDMAN : engine::BESTAND.VELDVROUW));
}

void loadFromList(RecordRun& run, const std::vector<std::int32_t>& list, int table) {
  const std::int32_t n = run.integer();
  if (run.failed()) return;
  if (n > static_cast<std::int32_t>(list.size())) {
    run.fail();
    return;
  }
  read(table, n < 1 ? 0 : list[static_cast<std::size_t>(n - 1)]);
}

void loadChild(RecordRun& run) {
  loadFromList(run, VTXJOB.KINDLIJST, persons());
}

void loadMarriage(RecordRun& run) {
  loadFromList(run, VTXJOB.HUWLIJST, relations());
}

// A record by number; a deleted one (its first pointer negative) leaves the buffer empty.
void loadByNumber(RecordRun& run, int table, std::int32_t pointerField) {
  const std::int32_t n = run.integer();
  if (run.failed() || table == 0) return;
  if (n < 1 || n > engine::TABEL[static_cast<std::size_t>(table)].AANTALRECORDS) {
    read(table, 0);
    return;
  }
  read(table, n);
  if (std::atoi(engine::VeldInhoudGet(table, pointerField, engine::kUnmasked).text.c_str()) < 0)
    read(table, 0);
}

void loadPerson(RecordRun& run) {
  loadByNumber(run, persons(), engine::BESTAND.VELDVADER);
}

void loadRelation(RecordRun& run) {
  loadByNumber(run, relations(), engine::BESTAND.VELDMAN);
}

struct Of {
  int count = 0;
  std::int32_t a = 0, b = 0;
};

Of readOf(RecordRun& run) {
  Of of;
  of.count = run.byte();
  if (of.count >= 1) of.a = run.integer();
  if (of.count >= 2) of.b = run.integer();
  return of;
}

std::vector<std::int32_t> search(int table, const Of& of, std::int32_t own) {
  using engine::RelatieZoek;
  switch (of.count) {
    case 0:
      return own > 0 ? RelatieZoek(table, own, 0, engine::kEitherPointer).records
                     : std::vector<std::int32_t>{};
    case 1:
      return of.a != 0 ? RelatieZoek(table, of.a, 0, engine::kEitherPointer).records
                       : std::vector<std::int32_t>{};
    default:
      return of.a < 1 && of.b < 1 ? std::vector<std::int32_t>{}
                                  : RelatieZoek(table, of.a, of.b, engine::kExactPair).records;
  }
}

void findMarriages(RecordRun& run) {
  const Of of = readOf(run);
  if (run.failed()) return;
  VTXJOB.HUWLIJST.clear();
  if (relations() > 0) {
    const std::int32_t person = engine::TABEL[static_cast<std::size_t>(persons())].RECORDNUMMER;
    VTXJOB.HUWLIJST = search(relations(), of, person);
    engine::prefetchRecords(relations(), VTXJOB.HUWLIJST);
  }
  base::PROGRAMMAINFO.MODULESTATUS |= kMarriagesFound;
}

void findChildren(RecordRun& run) {
  Of of = readOf(run);
  if (run.failed()) return;
  VTXJOB.KINDLIJST.clear();
  if (of.count == 0 && relations() > 0) {
    of = Of{2, reference(relations(), engine::BESTAND.VELDMAN),
            reference(relations(), engine::BESTAND.VELDVROUW)};
  }
  if (of.count > 0) {
    VTXJOB.KINDLIJST = search(persons(), of, 0);
    engine::prefetchRecords(persons(), VTXJOB.KINDLIJST);
  }
  base::PROGRAMMAINFO.MODULESTATUS |= kChildrenFound;
}

// The key that orders one record of a list: its day as at least eight digits, the list's kind,
// the two pointers in little-endian bytes and the record number in big-endian ones, compared
// byte by byte with the shorter key first where one begins the other. It lives in place, since
// a list of children is sorted for every person.
class DateKey {
 public:
  DateKey(std::int32_t day, char kind, std::int32_t first, std::int32_t second, std::int32_t record)
      : record_(record) {
    char digits[16];
    const auto written = std::to_chars(std::begin(digits), std::end(digits), day).ptr;
    const auto count = static_cast<std::size_t>(written - digits);
    if (count < kLeastDigits) append(std::string_view("00000000", kLeastDigits - count));
    append(std::string_view(digits, count));
    append(std::string_view(&kind, 1));
    appendBytes(first, false);
    appendBytes(second, false);
    appendBytes(record, true);
  }

  std::int32_t record() const { return record_; }

  friend bool operator<(const DateKey& a, const DateKey& b) {
    const int order = std::memcmp(a.bytes_.data(), b.bytes_.data(), std::min(a.size_, b.size_));
    return order != 0 ? order < 0 : a.size_ < b.size_;
  }

 private:
  static constexpr std::size_t kLeastDigits = 8;

  void append(std::string_view part) {
    std::memcpy(bytes_.data() + size_, part.data(), part.size());
    size_ += part.size();
  }

  void appendBytes(std::int32_t n, bool bigEndian) {
    const auto bits = static_cast<std::uint32_t>(n);
    for (int i = 0; i < 4; ++i)
      bytes_[size_++] = static_cast<unsigned char>((bits >> (8 * (bigEndian ? 3 - i : i))) & 0xFF);
  }

  std::array<unsigned char, 32> bytes_{};
  std::size_t size_ = 0;
  std::int32_t record_;
};

// Orders a list by the date field of its records; undated ones follow in their list order, and
// ties go by the two pointers and then by record number.
void sortByDate(std::vector<std::int32_t>& list, int table, std::int32_t dateField, std::int32_t first,
                std::int32_t second, char kind) {
  if (list.empty() || table == 0) return;
  const std::int32_t kept = engine::TABEL[static_cast<std::size_t>(table)].RECORDNUMMER;
  if (list.size() == 1) {
    // Nothing to order; the buffer comes back from the file, as after a sort.
    engine::RecordLees(table, kept);
    return;
  }
  const std::int16_t display = engine::WEERGAVEOPTIES;
  engine::WEERGAVEOPTIES = kDateReadingOptions;
  const base::DateLayout layout = engine::fileDateLayout();
  std::int32_t undated = kUndatedFrom;
  std::vector<DateKey> keys;
  keys.reserve(list.size());
  std::string date;
  for (const std::int32_t record : list) {
    // Only the date is read, under the limit in force; the buffer is read again below.
    engine::readUnderPrivacyLimit(table, record);
    engine::readFieldInto(table, dateField, date);
    std::int32_t day = base::DatumGeldig(date, layout);
    if (day == 0) day = undated++;
    keys.emplace_back(day, kind, reference(table, first), reference(table, second), record);
  }
  engine::RecordLees(table, kept);
  std::sort(keys.begin(), keys.end());
  for (std::size_t i = 0; i < keys.size(); ++i) list[i] = keys[i].record();
  engine::WEERGAVEOPTIES = display;
}

void sortMarriages(RecordRun&) {
  sortByDate(VTXJOB.HUWLIJST, relations(), engine::BESTAND.VELDWETTELIJKDATUM, engine::BESTAND.VELDMAN,
             engine::BESTAND.VELDVROUW, 'H');
}

void sortChildren(RecordRun&) {
  sortByDate(VTXJOB.KINDLIJST, persons(), engine::BESTAND.VELDGEBOORTEDATUM, engine::BESTAND.VELDVADER,
             engine::BESTAND.VELDMOEDER, 'K');
}

}  // namespace

void addRecordCommands(HandlerTable& table) {
  const HandlerEntry entries[] = {
      {Opcode::kLoad, load},
      {Opcode::kLoadFather, loadParent<true>},
      {Opcode::kLoadMother, loadParent<false>},
      {Opcode::kLoadHusband, loadPartner<true>},
      {Opcode::kLoadWife, loadPartner<false>},
      {Opcode::kLoadChild, loadChild},
      {Opcode::kLoadMarriage, loadMarriage},
      {Opcode::kLoadPerson, loadPerson},
      {Opcode::kLoadRelation, loadRelation},
      {Opcode::kFindMarriages, findMarriages},
      {Opcode::kFindChildren, findChildren},
      {Opcode::kSortMarriages, sortMarriages},
      {Opcode::kSortChildren, sortChildren},
  };
  addHandlers(table, entries);
}

}  // namespace tolbrix::vtx
