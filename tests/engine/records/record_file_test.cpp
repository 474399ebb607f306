#include "engine/records/record_file.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "base/io/fatal.h"
#include "base/io/file_numbers.h"
#include "base/io/settings.h"
#include "engine/fields/display_state.h"
#include "engine/fields/privacy.h"
#include "engine/records/field_source.h"
#include "engine/records/genealogy_fixture.h"
#include "engine/records/pointer_bytes.h"
#include "engine/relations/index_file.h"
#include "engine/relations/relative_search.h"

namespace tolbrix::engine {
namespace {

// A pointer as stored: little-endian in w bytes.
std::string le(std::int32_t value, int w) {
  std::string bytes;
  for (int i = 0; i < w; ++i)
    bytes += static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
  return bytes;
}

// A surname for each record number, which a test can tell from the others: N and a number.
std::string numberedSurname(RecordNumber record) {
  return "N" + std::to_string(record * 7919 % 100000);
}

// The word that begins with `mark` in the table's buffer; empty for none.
std::string bufferedWord(int table, char mark) {
  const std::string& bytes = TABELRECORD[static_cast<std::size_t>(table)];
  const std::size_t at = bytes.find(mark);
  return at == std::string::npos ? std::string() : bytes.substr(at, bytes.find(' ', at) - at);
}

// The surname in the persons' buffer, of the tests whose surnames start with N.
std::string bufferedSurname() {
  return bufferedWord(kPersons, 'N');
}

std::string pad(std::string text, std::size_t length) {
  text.resize(length, ' ');
  return text;
}

class RecordBytes : public GenealogyTest, public ::testing::WithParamInterface<bool> {
 protected:
  RecordBytes() : GenealogyTest(GetParam()) {}

  std::string personBytes(PointerPair parents, const std::string& surname, const std::string& sex,
                          const std::string& birth) const {
    return le(parents.first, width()) + le(parents.second, width()) + pad(surname, 12) + sex +
           pad(birth, 10) + pad("", 10) + std::string(2, '\0');
  }
  std::string pair(std::int32_t first, std::int32_t second) const {
    return le(first, width()) + le(second, width());
  }
};

// An empty record is made again whenever a field's type or place changes, in either pointer width.
TEST_P(RecordBytes, AnEmptyRecordFollowsTheDefinitionAsItChanges) {
  const std::string pointers = pair(0, 0);
  const std::string blanks(20, ' ');
  MenuItemType& surname = fieldsOf(kPersons)[kSurname];
  MenuItemType& number = fieldsOf(kPersons)[kNumber];
  const std::int32_t numberPlace = number.RECORDPOSITIE;
  const std::string asDefined = personBytes({0, 0}, "", " ", "");
  const auto emptyRecord = [] {
    RecordNieuw(kPersons);
    return TABELRECORD[kPersons];
  };

  EXPECT_EQ(emptyRecord(), asDefined);
  surname.VELDTYPE = kInteger32;
  EXPECT_EQ(emptyRecord(),
            pointers + std::string(4, '\0') + pad("", 8) + " " + blanks + std::string(2, '\0'));
  surname.VELDTYPE = kText;
  number.RECORDPOSITIE = surname.RECORDPOSITIE;
  EXPECT_EQ(emptyRecord(), pointers + std::string(2, '\0') + pad("", 10) + " " + blanks + "  ");
  number.RECORDPOSITIE = numberPlace;
  EXPECT_EQ(emptyRecord(), asDefined);
}

TEST_P(RecordBytes, WritesRecordsGapsDeletionsAndPairsAsTheFormatSays) {
  ASSERT_TRUE(writePerson(1, {{0, 0}, "Jansen", "M", "01-02-1850", ""}));
  ASSERT_TRUE(writePerson(2, {{0, 0}, "Pieters", "V", "", ""}));
  ASSERT_TRUE(writePerson(3, {{1, 2}, "Jansen", "M", "", ""}));
  ASSERT_TRUE(writePerson(6, {{1, 2}, "Jansen", "V", "", ""}));  // past the end: 4 and 5 come deleted
  ASSERT_TRUE(RecordWissen(kPersons, 2));
  ASSERT_TRUE(writeMarriage(1, {{1, 2}, "10-05-1849", "", ""}));

  const std::size_t length = static_cast<std::size_t>(TABEL[kPersons].RECORDLENGTE);
  const std::string deleted(length, '\xFF');
  EXPECT_EQ(bytesOf("FAM.PER"), personBytes({0, 0}, "Jansen", "M", "01-02-1850") + deleted +
                                    personBytes({1, 2}, "Jansen", "M", "") + deleted + deleted +
                                    personBytes({1, 2}, "Jansen", "V", ""));
  EXPECT_EQ(bytesOf("FAM.IXP"),
            pair(0, 0) + pair(-1, -1) + pair(1, 2) + pair(-1, -1) + pair(-1, -1) + pair(1, 2));
  EXPECT_EQ(bytesOf("FAM.REL"), pair(1, 2) + "10-05-1849" + pad("", 20));
  EXPECT_EQ(bytesOf("FAM.IXR"), pair(1, 2));
  EXPECT_EQ(TABEL[kPersons].AANTALRECORDS, 6);

  const FreeRecords free = VrijRecordZoek(kPersons);
  EXPECT_EQ(free.first, 2);
  EXPECT_EQ(free.count, 3);

  // Reopened, the same pairs come back from the file.
  closeFiles();
  openFiles();
  EXPECT_EQ(IndexFileGet(kPersons, 6), (PointerPair{1, 2}));
  EXPECT_EQ(IndexFileGet(kPersons, 7), (PointerPair{0, 0}));
  RecordLees(kPersons, 4);
  EXPECT_TRUE(RecordGewist(kPersons));
}

// A pointer beyond the last person reads as nobody in the buffer while the file keeps it; a
// pointer whose bytes would cross the record's end, or that the definition does not name, reads
// as nobody and leaves the buffer as stored.
TEST_P(RecordBytes, PointersToNobodyReadAsZero) {
  ASSERT_TRUE(writePerson(1, {{0, 0}, "Jansen", "M", "", ""}));
  ASSERT_TRUE(writePerson(2, {{9, 1}, "Pieters", "V", "", ""}));
  ASSERT_TRUE(writePerson(3, {{1, 2}, "Bakker", "M", "", ""}));
  const std::string file = bytesOf("FAM.PER");
  const auto length = static_cast<std::int32_t>(TABEL[kPersons].RECORDLENGTE);
  MenuItemType& mother = fieldsOf(kPersons)[static_cast<std::size_t>(BESTAND.VELDMOEDER)];
  const std::int32_t motherPlace = mother.RECORDPOSITIE, motherField = BESTAND.VELDMOEDER;
  const struct {
    const char* what;
    std::int32_t place, field;
    RecordNumber record;
    PointerPair pointers;
    std::string buffer;
  } cases[] = {
      {"beyond the persons", motherPlace, motherField, 2, {0, 1}, personBytes({0, 1}, "Pieters", "V", "")},
      {"as stored", motherPlace, motherField, 3, {1, 2}, personBytes({1, 2}, "Bakker", "M", "")},
      {"across the end",
       length - width() + 2,
       motherField,
       3,
       {1, 0},
       personBytes({1, 2}, "Bakker", "M", "")},
      {"not named", motherPlace, 0, 3, {1, 0}, personBytes({1, 2}, "Bakker", "M", "")},
  };
  for (const auto& [what, place, field, record, pointers, buffer] : cases) {
    mother.RECORDPOSITIE = place;
    BESTAND.VELDMOEDER = field;
    RecordLees(kPersons, record);
    EXPECT_EQ(bufferPointers(kPersons), pointers) << what;
    EXPECT_EQ(TABELRECORD[kPersons], buffer) << what;
    mother.RECORDPOSITIE = motherPlace;
    BESTAND.VELDMOEDER = motherField;
  }
  EXPECT_EQ(bytesOf("FAM.PER"), file);
}

INSTANTIATE_TEST_SUITE_P(PointerWidths, RecordBytes, ::testing::Values(false, true), widthName);

class Records : public GenealogyTest {
 protected:
  // Persons 1 to count, each with its numbered surname.
  void writeNumberedPersons(RecordNumber count) {
    for (RecordNumber record = 1; record <= count; ++record)
      ASSERT_TRUE(writePerson(record, {{0, 0}, numberedSurname(record), "M", "", ""}));
  }
};

TEST_F(Records, OutOfRangeReadsGiveAnEmptyRecord) {
  ASSERT_TRUE(writePerson(1, {{0, 0}, "Jansen", "M", "", ""}));
  const std::string empty = std::string(8, '\0') + pad("", 33) + std::string(2, '\0');
  for (const RecordNumber record : {0, 2, -5}) {
    RecordLees(kPersons, 1);
    RecordLees(kPersons, record);
    EXPECT_EQ(TABELRECORD[kPersons], empty) << record;
    EXPECT_EQ(TABEL[kPersons].RECORDNUMMER, 0) << record;
  }
}

// Records kept in memory never hide what the file holds: a rewrite, a deletion, a gap filled
// up to a record past the end, and another file opened in the table's place.
TEST_F(Records, ReadsGiveWhatWasLastWritten) {
  // The surname as the record read holds it, or "<deleted>".
  const auto surname = [](RecordNumber record) {
    RecordLees(kPersons, record);
    if (RecordGewist(kPersons)) return std::string("<deleted>");
    const std::string& bytes = TABELRECORD[kPersons];
    const std::size_t at = bytes.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    return at == std::string::npos ? std::string() : bytes.substr(at, bytes.find(' ', at) - at);
  };
  ASSERT_TRUE(writePerson(1, {{0, 0}, "Jansen", "M", "", ""}));
  ASSERT_TRUE(writePerson(40, {{0, 0}, "Pieters", "V", "", ""}));
  EXPECT_EQ(surname(1), "Jansen");
  EXPECT_EQ(surname(39), "<deleted>");
  ASSERT_TRUE(writePerson(1, {{0, 0}, "Bakker", "M", "", ""}));
  ASSERT_TRUE(writePerson(39, {{0, 0}, "Smit", "V", "", ""}));
  ASSERT_TRUE(RecordWissen(kPersons, 40));
  EXPECT_EQ(surname(1), "Bakker");
  EXPECT_EQ(surname(39), "Smit");
  EXPECT_EQ(surname(40), "<deleted>");
  std::string file = bytesOf("FAM.PER");
  file.replace(file.find("Bakker"), 6, "Visser");
  replaceFile("FAM.PER", file);
  EXPECT_EQ(surname(1), "Visser");
}

// The records kept in memory grow with the table: what was read or written before it grew is
// still right after, in whatever order the records are read again.
TEST_F(Records, ReadsStayRightWhileTheTableGrows) {
  const auto surnameOf = [](RecordNumber record) { return "N" + std::to_string(record * 7919 % 100000); };
  const auto stored = [](RecordNumber record) {
    RecordLees(kPersons, record);
    const std::string& bytes = TABELRECORD[kPersons];
    const std::size_t at = bytes.find('N');
    return at == std::string::npos ? std::string() : bytes.substr(at, bytes.find(' ', at) - at);
  };
  constexpr RecordNumber kCount = 3000;
  for (RecordNumber record = 1; record <= kCount; ++record) {
    ASSERT_TRUE(writePerson(record, {{0, 0}, surnameOf(record), "M", "", ""}));
    if (record % 500 == 0) {
      EXPECT_EQ(stored(record / 3), surnameOf(record / 3)) << record;
    }
  }
  for (const RecordNumber step : {1, 37, 1031}) {
    for (RecordNumber i = 0; i < kCount; ++i) {
      const RecordNumber record = i * step % kCount + 1;
      ASSERT_EQ(stored(record), surnameOf(record)) << record;
    }
  }
}

// Records read from the file, not kept from their writes, in the orders jobs take them: a walk
// with jumps between its steps, jumps that never use the neighbours read with them, jumps to a
// record and the one after it, and the last records, whose group or block the file ends in. A
// file that fits in memory is read by whole blocks; one larger than that (records padded far
// beyond their fields) by the few records a jump needs.
TEST_F(Records, ReadsFromTheFileGiveItsRecordsInEveryOrder) {
  const auto surnameOf = [](RecordNumber record) { return "N" + std::to_string(record * 7919 % 100000); };
  const auto checkOrders = [&](RecordNumber count) {
    for (RecordNumber record = 1; record <= count; ++record)
      ASSERT_TRUE(writePerson(record, {{0, 0}, surnameOf(record), "M", "", ""}));
    const auto jump = [&](RecordNumber i, RecordNumber step) { return i * step % count + 1; };
    std::vector<std::vector<RecordNumber>> orders(4);
    for (RecordNumber i = 0; i < count; ++i) {
      orders[0].insert(orders[0].end(), {i + 1, jump(i, 7919)});
      orders[1].push_back(jump(i, 1031));
      orders[2].insert(orders[2].end(), {jump(i, 613), std::min(jump(i, 613) + 1, count)});
    }
    orders[3] = {count, count - 2, 1, count - 1, count - 31, count - 33, count, 2};
    for (std::size_t order = 0; order < orders.size(); ++order) {
      forgetCachedRecords(kPersons);
      for (const RecordNumber record : orders[order]) {
        RecordLees(kPersons, record);
        const std::string& bytes = TABELRECORD[kPersons];
        const std::size_t at = bytes.find('N');
        ASSERT_NE(at, std::string::npos) << count << " " << order << " " << record;
        ASSERT_EQ(bytes.substr(at, bytes.find(' ', at) - at), surnameOf(record))
            << count << " " << order << " " << record;
      }
    }
  };
  checkOrders(3001);
  // 1,201 records of 60 kB: 72 MB, beyond what is kept of the persons.
  TABEL[kPersons].RECORDLENGTE += 60000;
  checkOrders(1201);
}

// A job that reads the file once from end to end takes its records in long reads while it goes
// forward: a walk in record order, one that passes over records, one that goes back and jumps
// between its steps, and records written ahead of the walk and behind it, and the record just
// read written back, which read as written.
TEST_F(Records, PassingReadsGiveWhatTheFileHolds) {
  constexpr RecordNumber kCount = 3001;
  const auto surnameOf = numberedSurname;
  ASSERT_NO_FATAL_FAILURE(writeNumberedPersons(kCount));
  const auto surnameRead = [](RecordNumber record) {
    RecordLeesVlag(kPersons, record, kReadPassing);
    return bufferedSurname();
  };
  std::vector<std::vector<RecordNumber>> walks(3);
  for (RecordNumber record = 1; record <= kCount; ++record) {
    walks[0].push_back(record);
    if (record % 3 != 0) walks[1].push_back(record);
    walks[2].push_back(record % 50 == 0 ? kCount + 1 - record : record);
  }
  for (std::size_t walk = 0; walk < walks.size(); ++walk) {
    forgetCachedRecords(kPersons);
    for (const RecordNumber record : walks[walk])
      ASSERT_EQ(surnameRead(record), surnameOf(record)) << walk << " " << record;
  }
  forgetCachedRecords(kPersons);
  std::vector<std::string> expected(kCount + 1);
  for (RecordNumber record = 1; record <= kCount; ++record) expected[record] = surnameOf(record);
  for (RecordNumber record = 1; record <= kCount; ++record) {
    ASSERT_EQ(surnameRead(record), expected[record]) << record;
    if (record % 40 == 0) {
      expected[record] = "NY" + std::to_string(record);
      ASSERT_TRUE(writePerson(record, {{0, 0}, expected[record], "M", "", ""}, Keeping::NotKept));
    }
    for (const RecordNumber changed : {record + 7, record - 3}) {
      if (record % 10 != 0 || changed < 1 || changed > kCount) continue;
      expected[changed] = "NX" + std::to_string(record);
      ASSERT_TRUE(writePerson(changed, {{0, 0}, expected[changed], "M", "", ""}));
    }
    if (record % 40 == 0) {
      ASSERT_EQ(surnameRead(record), expected[record]) << "written back " << record;
    }
  }
  for (RecordNumber record = 1; record <= kCount; ++record)
    ASSERT_EQ(surnameRead(record), expected[record]) << "again " << record;
}

// A record written without keeping it in memory reads as written, in an ordinary read and in a
// walk: one rewritten over a kept copy, and new ones beyond the end, with the gap before them.
TEST_F(Records, RecordsWrittenWithoutKeepingReadAsWritten) {
  constexpr RecordNumber kCount = 500, kLast = kCount + 40;
  ASSERT_NO_FATAL_FAILURE(writeNumberedPersons(kCount));
  std::vector<std::string> expected(kLast + 1);
  for (RecordNumber record = 1; record <= kLast; ++record)
    expected[record] = record <= kCount ? numberedSurname(record) : std::string();
  for (RecordNumber record = 1; record <= kCount; ++record) {
    RecordLees(kPersons, record);
    if (record % 7 != 0) continue;
    expected[record] = "NX" + std::to_string(record);
    ASSERT_TRUE(writePerson(record, {{0, 0}, expected[record], "M", "", ""}, Keeping::NotKept));
  }
  for (RecordNumber record = kCount + 30; record <= kLast; ++record) {
    expected[record] = numberedSurname(record);
    ASSERT_TRUE(writePerson(record, {{0, 0}, expected[record], "M", "", ""}, Keeping::NotKept));
  }
  for (const unsigned flags : {unsigned{kReadWithPrivacy}, unsigned{kReadPassing}}) {
    for (RecordNumber record = 1; record <= kLast; ++record) {
      RecordLeesVlag(kPersons, record, flags);
      ASSERT_EQ(RecordGewist(kPersons) ? std::string() : bufferedSurname(), expected[record])
          << flags << " " << record;
    }
  }
}

// Reads that keep nothing go through the file in long runs: in record order, with gaps, back and
// forth, over the short last run and past the end, and after a write into a run already read,
// each gives what the file holds.
TEST_F(Records, PassingReadsGiveWhatTheFileHoldsInEveryOrder) {
  constexpr RecordNumber kCount = 5000;
  const auto surnameOf = [](RecordNumber record) { return "N" + std::to_string(record * 7919 % 100000); };
  for (RecordNumber record = 1; record <= kCount; ++record)
    ASSERT_TRUE(writePerson(record, {{0, 0}, surnameOf(record), "M", "", ""}));
  const std::string changed = "NChanged";
  const auto surnameRead = [](RecordNumber record) {
    RecordLeesVlag(kPersons, record, kReadPassing | kSkipPrivacyLevel);
    EXPECT_EQ(TABEL[kPersons].RECORDNUMMER, record);
    const std::string& bytes = TABELRECORD[kPersons];
    const std::size_t at = bytes.find('N');
    return at == std::string::npos ? std::string() : bytes.substr(at, bytes.find(' ', at) - at);
  };
  std::vector<RecordNumber> order;
  for (RecordNumber record = 1; record <= kCount; record += record % 3 == 0 ? 5 : 1) order.push_back(record);
  for (RecordNumber i = 0; i < 200; ++i) order.push_back(i * 1031 % kCount + 1);
  order.insert(order.end(), {kCount, 1, 2, 2049, 2048, 4097, kCount - 1, kCount});
  forgetCachedRecords(kPersons);
  for (const RecordNumber record : order) ASSERT_EQ(surnameRead(record), surnameOf(record)) << record;
  ASSERT_EQ(surnameRead(1), surnameOf(1));
  ASSERT_TRUE(writePerson(3, {{0, 0}, changed, "M", "", ""}));
  EXPECT_EQ(surnameRead(3), changed);
  EXPECT_EQ(surnameRead(4), surnameOf(4));
  RecordLeesVlag(kPersons, kCount + 1, kReadPassing);
  EXPECT_EQ(TABEL[kPersons].RECORDNUMMER, 0);
}

// A job over most persons has them read ahead in long reads, the last one short; what it reads
// and writes meanwhile, and after it, is what the file holds.
TEST_F(Records, PersonsReadAheadGiveTheirOwnRecordsDuringAndAfterTheJob) {
  constexpr RecordNumber kCount = 5000;
  const auto surnameOf = numberedSurname;
  ASSERT_NO_FATAL_FAILURE(writeNumberedPersons(kCount));
  const auto surnameRead = [](RecordNumber record) {
    RecordLees(kPersons, record);
    return bufferedSurname();
  };
  const auto everyoneReads = [&](const char* when) {
    for (RecordNumber i = 0; i < kCount; ++i) {
      const RecordNumber record = i * 1031 % kCount + 1;
      ASSERT_EQ(surnameRead(record), record == 4097 ? "NChanged" : surnameOf(record))
          << when << " " << record;
    }
  };
  forgetCachedRecords(kPersons);
  {
    const WideRecordKeeping job(true);
    const WideRecordKeeping nested(false);
    ASSERT_EQ(surnameRead(4097), surnameOf(4097));
    ASSERT_TRUE(writePerson(4097, {{0, 0}, "NChanged", "M", "", ""}));
    everyoneReads("during");
  }
  everyoneReads("after");
}

// An output program has the marriages read ahead with the persons: a marriage read during the
// job, also after one was written meanwhile, and after it, is what the file holds.
TEST_F(Records, MarriagesReadAheadGiveTheirOwnRecordsDuringAndAfterTheJob) {
  constexpr RecordNumber kCount = 3000;
  const auto civilOf = [](RecordNumber record) { return "M" + std::to_string(record * 7919 % 100000); };
  ASSERT_TRUE(writePerson(1, {{0, 0}, "Jansen", "M", "", ""}));
  for (RecordNumber record = 1; record <= kCount; ++record)
    ASSERT_TRUE(writeMarriage(record, {{1, 0}, civilOf(record), "", ""}));
  const auto civilRead = [](RecordNumber record) {
    RecordLees(kRelations, record);
    return bufferedWord(kRelations, 'M');
  };
  const auto everyMarriageReads = [&](const char* when) {
    for (RecordNumber i = 0; i < kCount; ++i) {
      const RecordNumber record = i * 1031 % kCount + 1;
      ASSERT_EQ(civilRead(record), record == 2048 ? "MChanged" : civilOf(record)) << when << " " << record;
    }
  };
  forgetCachedRecords(kRelations);
  {
    const WideRecordKeeping job(true, WideRecordKeeping::Tables::MarriagesToo);
    ASSERT_EQ(civilRead(2048), civilOf(2048));
    ASSERT_TRUE(writeMarriage(2048, {{1, 0}, "MChanged", "", ""}));
    everyMarriageReads("during");
  }
  everyMarriageReads("after");
}

// A walk passing through the file in record order, with jumps to other records between its
// steps as a list's columns may make, reads what the file holds: records not kept come in long
// reads of their own (a few records each where they are padded far beyond their fields), the
// last one short, and a write to a record that such a read brought, or to one beyond it, is
// what the walk reads.
TEST_F(Records, AWalkReadPassingGivesWhatTheFileHolds) {
  const auto surnameOf = numberedSurname;
  const auto walk = [&](RecordNumber count) {
    for (RecordNumber record = 1; record <= count; ++record)
      ASSERT_TRUE(writePerson(record, {{0, 0}, surnameOf(record), "M", "", ""}));
    const std::set<RecordNumber> changed = {101, count / 2, count};
    const auto expected = [&](RecordNumber record, RecordNumber walked) {
      return walked >= 100 && changed.contains(record) ? "NChanged" : surnameOf(record);
    };
    forgetCachedRecords(kPersons);
    for (RecordNumber record = 1; record <= count; ++record) {
      RecordLeesVlag(kPersons, record, kReadPassing);
      ASSERT_EQ(bufferedSurname(), expected(record, record)) << count << " " << record;
      ASSERT_EQ(TABEL[kPersons].RECORDNUMMER, record);
      if (record == 100) {
        for (const RecordNumber write : changed)
          ASSERT_TRUE(writePerson(write, {{0, 0}, "NChanged", "M", "", ""}));
      }
      if (record % 97 == 0) {
        const RecordNumber jump = record * 31 % count + 1;
        RecordLees(kPersons, jump);
        ASSERT_EQ(bufferedSurname(), expected(jump, record)) << count << " " << jump;
      }
    }
    RecordLeesVlag(kPersons, count + 1, kReadPassing);
    EXPECT_EQ(TABEL[kPersons].RECORDNUMMER, 0);
  };
  walk(5000);
  TABEL[kPersons].RECORDLENGTE += 60000;
  walk(1500);
}

// During an output program the partners of a marriage read are asked for ahead, and the lists
// of children and marriages before their reads: pointers to nobody or beyond the persons,
// deleted persons, numbers outside the table and a table without a file read as before, and
// nothing is written.
TEST_F(Records, RecordsAskedForAheadReadAsBefore) {
  ASSERT_TRUE(writePerson(1, {{0, 0}, "Jansen", "M", "", ""}));
  ASSERT_TRUE(writePerson(2, {{1, 9}, "Pieters", "V", "", ""}));
  ASSERT_TRUE(writePerson(4, {{2, 3}, "Bakker", "M", "", ""}));
  ASSERT_TRUE(writeMarriage(1, {{4, 40}, "", "", ""}));
  const std::string persons = bytesOf("FAM.PER");
  const WideRecordKeeping job(false);
  const std::vector<RecordNumber> list = {-3, 0, 1, 3, 4, 5, 1 << 30};
  prefetchRecords(kPersons, list);
  prefetchRecords(kRelations, list);
  prefetchRecords(0, list);
  const struct {
    int table;
    RecordNumber record;
    PointerPair pointers;
  } cases[] = {{kPersons, 4, {2, 3}},
               {kRelations, 1, {4, 0}},
               {kPersons, 2, {1, 0}},
               {kPersons, 3, {-1, -1}},
               {kPersons, 5, {0, 0}}};
  for (const auto& [table, record, pointers] : cases) {
    RecordLees(table, record);
    EXPECT_EQ(bufferPointers(table), pointers) << table << " " << record;
  }
  EXPECT_EQ(bytesOf("FAM.PER"), persons);
}

// Two genealogies open at once, as a merge has them, with records of other lengths under the
// same numbers: each reads what its own file holds, also after a third file took its place in
// memory, and a write to one leaves the other's records alone.
TEST_F(Records, GenealogiesOpenAtOnceEachReadTheirOwnRecords) {
  const auto surname = [](RecordNumber record) {
    RecordLees(kPersons, record);
    const std::string& bytes = TABELRECORD[kPersons];
    const std::size_t at = bytes.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    return at == std::string::npos ? std::string() : bytes.substr(at, bytes.find(' ', at) - at);
  };
  // Another genealogy of the same definition with longer records, on files of its own.
  const auto another = [&](const std::string& stem, int longer) {
    Genealogy other = CURRENT_GENEALOGY;
    TabelType& persons = other.tabel[kPersons];
    persons.FILENUMMER = base::OpenenBestand("T:\\" + stem + ".PER", "B", "RW", "RW");
    persons.INDEXFILENUMMER = base::OpenenBestand("T:\\" + stem + ".IXP", "B", "RW", "RW");
    persons.RECORDLENGTE += longer;
    persons.AANTALRECORDS = 0;
    other.pointers = {};
    return other;
  };
  Genealogy second = another("SECOND", 8), third = another("THIRD", 16);
  const auto within = [](Genealogy& genealogy, const auto& work) {
    std::swap(CURRENT_GENEALOGY, genealogy);
    work();
    std::swap(CURRENT_GENEALOGY, genealogy);
  };
  const std::vector<std::string> own = {"Jansen", "Bakker", "Visser"};
  const std::vector<std::string> others = {"Smit", "Mulder", "Bos"};
  for (RecordNumber r = 1; r <= 3; ++r)
    ASSERT_TRUE(writePerson(r, {{0, 0}, own[static_cast<std::size_t>(r - 1)], "M", "", ""}));
  within(second, [&] {
    for (RecordNumber r = 1; r <= 3; ++r)
      ASSERT_TRUE(writePerson(r, {{0, 0}, others[static_cast<std::size_t>(r - 1)], "V", "", ""}));
  });
  for (int round = 0; round < 2; ++round) {
    for (RecordNumber r = 1; r <= 3; ++r) {
      EXPECT_EQ(surname(r), own[static_cast<std::size_t>(r - 1)]) << round << " " << r;
      within(second,
             [&] { EXPECT_EQ(surname(r), others[static_cast<std::size_t>(r - 1)]) << round << " " << r; });
    }
    within(third, [&] { ASSERT_TRUE(writePerson(2, {{0, 0}, "Dekker", "M", "", ""})); });
  }
  within(third, [&] { EXPECT_EQ(surname(2), "Dekker"); });
  within(second, [&] { ASSERT_TRUE(writePerson(2, {{0, 0}, "Meijer", "V", "", ""})); });
  EXPECT_EQ(surname(2), "Bakker");
  within(second, [&] { EXPECT_EQ(surname(2), "Meijer"); });
  for (Genealogy* genealogy : {&second, &third}) {
    within(*genealogy, [&] {
      forgetCachedRecords(kPersons);
      base::SluitenBestand(TABEL[kPersons].FILENUMMER);
      base::SluitenBestand(TABEL[kPersons].INDEXFILENUMMER);
    });
  }
}

TEST_F(Records, APointerBeyondThePersonsReadsAsNobodyAndTheFileStays) {
  ASSERT_TRUE(writePerson(1, {{0, 0}, "Jansen", "M", "", ""}));
  ASSERT_TRUE(writePerson(2, {{1, 9}, "Jansen", "V", "", ""}));
  ASSERT_TRUE(writeMarriage(1, {{1, 40}, "", "", ""}));
  const std::string before = bytesOf("FAM.PER");
  RecordLees(kPersons, 2);
  EXPECT_EQ(bufferPointers(kPersons), (PointerPair{1, 0}));
  RecordLees(kRelations, 1);
  EXPECT_EQ(bufferPointers(kRelations), (PointerPair{1, 0}));
  EXPECT_EQ(bytesOf("FAM.PER"), before);
}

// The privacy levels kept between reads are those that working them out afresh would give:
// after a person is written, under another age limit, and for a partner changed in the buffer.
TEST_F(Records, KeptPrivacyLevelsFollowWritesSettingsAndTheBuffer) {
  const std::int32_t today = DATUMVANDAAG, ageLimit = base::PRIVACYLEEFTIJD;
  DATUMVANDAAG = 20250601;
  base::PRIVACYLEEFTIJD = 100;
  useFieldAccess();
  ASSERT_TRUE(writePerson(1, {{0, 0}, "Jansen", "M", "01-06-1995", ""}));
  ASSERT_TRUE(writePerson(2, {{0, 0}, "Pieters", "V", "01-06-1990", ""}));
  ASSERT_TRUE(writeMarriage(1, {{1, 2}, "10-05-2015", "", ""}));
  const auto levelOf = [](int table, RecordNumber record) {
    RecordLees(table, record);
    return TABEL[table].PRIVACYNIVEAU;
  };
  EXPECT_EQ(levelOf(kPersons, 1), kPrivacyProbablyAlive);
  EXPECT_EQ(levelOf(kRelations, 1), kPrivacyProbablyAlive);

  ASSERT_TRUE(writePerson(1, {{0, 0}, "Jansen", "M", "01-06-1995", "02-02-2020"}));
  EXPECT_EQ(levelOf(kPersons, 1), kPrivacyDead);
  EXPECT_EQ(levelOf(kRelations, 1), kPrivacyProbablyAlive) << "the wife is still living";

  base::PRIVACYLEEFTIJD = 20;
  EXPECT_EQ(levelOf(kRelations, 1), kPrivacyProbablyDead);
  EXPECT_EQ(levelOf(kPersons, 2), kPrivacyProbablyDead);

  setText(kPersons, kBirth, "");  // the wife as changed in the buffer, not yet saved
  EXPECT_EQ(levelOf(kRelations, 1), kPrivacyUnknown);
  RecordLees(kPersons, 1);
  EXPECT_EQ(levelOf(kRelations, 1), kPrivacyProbablyDead) << "her record in the file";

  useFieldSource(nullptr);
  DATUMVANDAAG = today;
  base::PRIVACYLEEFTIJD = ageLimit;
}

// The options that shape names count for a level only when the level reads a name: here the
// publication field is the given names, of which the first alone answers yes.
TEST_F(Records, KeptPrivacyLevelsFollowTheFormOfANameTheyRead) {
  const std::int32_t today = DATUMVANDAAG, ageLimit = base::PRIVACYLEEFTIJD;
  const std::int16_t display = WEERGAVEOPTIES;
  DATUMVANDAAG = 20250601;
  base::PRIVACYLEEFTIJD = 100;
  BESTAND.VELDPUBLICATIE = kSurname;
  BESTAND.VELDVOORNAAM = kSurname;
  BESTAND.KARAKTERWAAR = 'J';
  useFieldAccess();
  ASSERT_TRUE(writePerson(1, {{0, 0}, "J Pieter", "M", "01-06-1995", ""}));
  const struct {
    std::int16_t options;
    std::int32_t level;
  } cases[] = {{0, kPrivacyProbablyAlive},
               {kFirstGivenNameOnly, kPrivacyAllowed},
               {kSurnameUpperCase, kPrivacyProbablyAlive},
               {kFirstGivenNameOnly | kSurnameUpperCase, kPrivacyAllowed}};
  for (const auto& [options, level] : cases) {
    WEERGAVEOPTIES = options;
    RecordLees(kPersons, 1);
    EXPECT_EQ(TABEL[kPersons].PRIVACYNIVEAU, level) << options;
  }
  useFieldSource(nullptr);
  WEERGAVEOPTIES = display;
  DATUMVANDAAG = today;
  base::PRIVACYLEEFTIJD = ageLimit;
}

TEST_F(Records, SavedBufferComesBackWhole) {
  ASSERT_TRUE(writePerson(1, {{0, 0}, "Jansen", "M", "", ""}));
  ASSERT_TRUE(writePerson(2, {{1, 0}, "Pieters", "V", "", ""}));
  RecordNieuw(kPersons);
  setText(kPersons, kSurname, "Unsaved");
  TABEL[kPersons].HUIDIGRECORD = 7;
  TABEL[kPersons].PRIVACYNIVEAU = 60;
  const std::string unsaved = TABELRECORD[kPersons];

  SavedRecord saved;
  RecordBewaar(kPersons, SaveMode::Save, saved);
  RecordLees(kPersons, 2);
  RecordBewaar(kPersons, SaveMode::RestoreAndClear, saved);
  EXPECT_EQ(TABELRECORD[kPersons], unsaved);
  EXPECT_EQ(TABEL[kPersons].RECORDNUMMER, 0);
  EXPECT_EQ(TABEL[kPersons].HUIDIGRECORD, 7);
  EXPECT_EQ(TABEL[kPersons].PRIVACYNIVEAU, 60);
  EXPECT_TRUE(saved.bytes.empty());
  {
    const RecordGuard keep(kPersons);
    RecordLees(kPersons, 1);
  }
  EXPECT_EQ(TABELRECORD[kPersons], unsaved);
}

TEST_F(Records, NumbersBelowOneAreProgrammingErrors) {
  EXPECT_THROW(IndexFileGet(kPersons, 0), base::FatalError);
  EXPECT_THROW((void)IndexFilePut(kPersons, -1, {}), base::FatalError);
  EXPECT_THROW((void)RecordSchrijf(kPersons, 0), base::FatalError);
}

// With 2-byte pointers a person beyond 32767 could never be named by a pointer.
class ShortPointers : public GenealogyTest {
 protected:
  ShortPointers() : GenealogyTest(false) {}
};

TEST_F(ShortPointers, RefusesPersonsBeyond32767AndKeepsTheOnesThere) {
  ASSERT_TRUE(writePerson(kHighestShortPointer, {{0, 0}, "Last", "M", "", ""}));
  const std::string data = bytesOf("FAM.PER");
  const std::string index = bytesOf("FAM.IXP");

  for (const RecordNumber record : {32768, 40000, 65535}) {
    const RecordWrite refused = writePerson(record, {{kHighestShortPointer, 0}, "Beyond", "M", "", ""});
    EXPECT_EQ(refused.outcome, WriteOutcome::BeyondShortPointers) << record;
  }
  EXPECT_EQ(bytesOf("FAM.PER"), data);
  EXPECT_EQ(bytesOf("FAM.IXP"), index);
  EXPECT_EQ(TABEL[kPersons].AANTALRECORDS, kHighestShortPointer);

  EXPECT_TRUE(writePerson(kHighestShortPointer, {{1, 2}, "NChanged", "M", "", ""}));
  EXPECT_TRUE(RecordWissen(kPersons, kHighestShortPointer));
  EXPECT_TRUE(writeMarriage(40000, {{1, 2}, "", "", ""}));  // relations are not pointed to
}

TEST_F(ShortPointers, NumbersThatDoNotFitFindNobody) {
  ASSERT_TRUE(writePerson(1, {{0, 0}, "A", "M", "", ""}));
  ASSERT_TRUE(RecordWissen(kPersons, 1));
  EXPECT_EQ(IndexFileGet(kPersons, 1), kDeletedPair);
  // 65535 has the bits of -1, the deleted pair.
  EXPECT_TRUE(RelatieZoek(kPersons, 65535, 0, kEitherPointer).records.empty());
  EXPECT_TRUE(RelatieZoek(kPersons, 65535, 65535, kExactPair).records.empty());
}

TEST_F(Records, LongPointersTakePersonsBeyond32767) {
  EXPECT_TRUE(writePerson(32768, {{0, 0}, "Beyond", "M", "", ""}));
  EXPECT_TRUE(writePerson(32769, {{32768, 0}, "Child", "M", "", ""}));
  EXPECT_EQ(RelatieZoek(kPersons, 32768, 0, kEitherPointer).records, std::vector<RecordNumber>{32769});
}

}  // namespace
}  // namespace tolbrix::engine
