#include "engine/tables/table_files.h"

#include <algorithm>
#include <utility>

#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/text/letter_case.h"
#include "engine/engine_screen.h"
#include "engine/memo/memo_file.h"
#include "engine/model.h"
#include "engine/program_state.h"
#include "engine/records/record_file.h"
#include "engine/relations/index_file.h"
#include "engine/sortindex/sort_index.h"
#include "engine/tables/index_information.h"
#include "texts/tqrun.h"

namespace tolbrix::engine {
namespace {

int tableCount() {
  return std::clamp(BESTAND.AANTALTABELLEN, 0, kTableCount);
}

bool validTable(int table) {
  return table >= 1 && table <= kTableCount;
}

struct Access {
  const char* access;
  const char* lock;
};
constexpr Access kReadOnly{"R", "W"};
constexpr Access kReadWrite{"RW", "RW"};

// The data file stays read-only under the read-only switch alone; the index and memo files
// follow only the read-only state and the caller's request.
Access dataFileAccess(int flags) {
  const bool readOnly =
      programState(kGenealogiesReadOnly) || programState(kReadOnlySwitch) || (flags & kOpenReadOnly) != 0;
  return readOnly ? kReadOnly : kReadWrite;
}
Access indexFileAccess(int flags) {
  const bool readOnly = programState(kGenealogiesReadOnly) || (flags & kOpenReadOnly) != 0;
  return readOnly ? kReadOnly : kReadWrite;
}

int openFile(std::string_view name, std::string_view extension, Access access) {
  return base::OpenenBestand(std::string(name) + fieldText(extension), "B", access.access, access.lock);
}

TableOpenResult openOneTable(std::string_view name, int table, int flags) {
  TabelType& tabel = TABEL[table];
  tabel.FILENUMMER = openFile(name, tabel.FILEEXT, dataFileAccess(flags));
  forgetCachedRecords(table);
  if (tabel.FILENUMMER <= 0) {
    tabel.FILENUMMER = 0;
    tabel.INDEXFILENUMMER = 0;
    return kTableNotOpened;
  }
  tabel.INDEXFILENUMMER = openFile(name, tabel.INDEXEXT, indexFileAccess(flags));
  if (tabel.INDEXFILENUMMER <= 0) {
    tabel.INDEXFILENUMMER = 0;
    TabelSluiten(table);
    return kTableNotOpened;
  }
  if (BESTAND.MEMOFILENUMMER == 0) {
    BESTAND.MEMOFILENUMMER = std::max(0, openFile(name, BESTAND.MEMOFILEEXT, indexFileAccess(flags)));
    if (BESTAND.MEMOFILENUMMER == 0) {
      TabelSluiten(table);
      return kTableNotOpened;
    }
  }
  const std::uint64_t size = base::fileLength(tabel.FILENUMMER);
  const std::uint64_t length = tabel.RECORDLENGTE > 0 ? static_cast<std::uint64_t>(tabel.RECORDLENGTE) : 0;
  const std::uint64_t records = length > 0 ? size / length : 0;
  // A count beyond what a record number can hold is no whole number of records either.
  const bool countable = records <= static_cast<std::uint64_t>(INT32_MAX);
  tabel.AANTALRECORDS = countable ? static_cast<std::int32_t>(records) : 0;
  const bool cutShort = records * length != size && (flags & kWholeRecordsOnly) == 0;
  if (cutShort || !countable) {
    TabelSluiten(0);
    return kDataFileWrongLength;
  }
  if (const platform::Status loaded = IndexFileLaden(table); !loaded.ok()) {
    engineScreen().fileProblem(loaded.error().message, std::string(name) + fieldText(tabel.INDEXEXT));
  }
  tabel.AANTALGEWIST = VrijRecordZoek(table).count;
  return kTablesOpen;
}

void splitName(std::string_view name) {
  const auto slash = name.rfind('\\');
  BESTAND.PAD = slash == std::string_view::npos ? "" : std::string(name.substr(0, slash + 1));
  BESTAND.FILENAAM = std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

// The sort files beside the genealogy, copied to where this opening keeps them unless a copy
// is there already.
void bringSortFilesIntoPlace() {
  const std::string beside =
      base::PadCompleet(base::RUNPATH, fieldText(BESTAND.PAD) + fieldText(BESTAND.FILENAAM));
  const auto copyWhenMissing = [](const std::string& target, const std::string& source) {
    if (!target.empty() && target != source && !base::BestandBestaat(target) &&
        base::BestandBestaat(source)) {
      base::KopierenBestand(source, target);
    }
  };
  copyWhenMissing(SortIndexNaam(0, 0), beside + ".IXI");
  for (int t = 1; t <= tableCount(); ++t) {
    for (int i = 1; i <= kMaxSortIndexes; ++i) {
      copyWhenMissing(SortIndexNaam(t, i), beside + ".X" + std::to_string(t) + std::to_string(i));
    }
  }
}

TableOpenResult openGenealogy(std::string_view name, int flags) {
  for (int t = 1; t <= tableCount(); ++t) {
    const TableOpenResult result = openOneTable(name, t, flags);
    if (result != kTablesOpen) {
      TabelSluiten(0);
      return result;
    }
  }
  splitName(name);
  if ((flags & (kOpenReadOnly | kSortFilesInTemp)) != 0) {
    BESTAND.STATUS |= kSortFilesInTempFolder;
    bringSortFilesIntoPlace();
    IXIlezen(true);
  } else {
    BESTAND.STATUS &= ~kSortFilesInTempFolder;
    IXIlezen(false);
  }
  for (int t = 1; t <= tableCount(); ++t) SortIndexOpenen(t, TABEL[t].HUIDIGEINDEX);
  return kTablesOpen;
}

void closeNumber(std::int32_t& number) {
  if (number > 0) base::SluitenBestand(number);
  number = 0;
}

// Each file of the table is passed even when one fails, so that none keeps bytes that the
// caller believes lost.
platform::Status passFilesOf(int table, platform::Status (platform::File::*pass)()) {
  platform::Status first;
  for (const int number : {TABEL[table].FILENUMMER, TABEL[table].INDEXFILENUMMER, BESTAND.MEMOFILENUMMER}) {
    platform::File* file = number > 0 ? base::OSHandle(number) : nullptr;
    if (!file) continue;
    platform::Status passed = (file->*pass)();
    if (first.ok() && !passed.ok()) first = std::move(passed);
  }
  return first;
}

}  // namespace

TableOpenResult TabelOpenen(std::string_view name, int table, int flags) {
  if (table == 0) return openGenealogy(name, flags);
  if (!validTable(table)) return kTableNotOpened;
  return openOneTable(name, table, flags);
}

void TabelSluiten(int table) {
  if (table == 0) {
    for (int t = 1; t <= tableCount(); ++t) TabelSluiten(t);
    // The sort indexes go to disk before the index-information file, which vouches for them.
    SortIndexKopSchrijf(0);
    IXIschrijven();
    FILESOPEN = kTableNotOpened;
    return;
  }
  if (!validTable(table)) return;
  TabelType& tabel = TABEL[table];
  IndexFileVergeten(table);
  forgetCachedRecords(table);
  closeNumber(tabel.FILENUMMER);
  closeNumber(tabel.INDEXFILENUMMER);
  const bool anyOpen =
      std::any_of(TABEL.begin() + 1, TABEL.begin() + 1 + tableCount(),
                  [](const TabelType& t) { return t.FILENUMMER > 0 || t.INDEXFILENUMMER > 0; });
  if (!anyOpen) closeMemoFile();  // also empties the memo read cache
}

platform::Status TabelFlush(int table) {
  if (!validTable(table) || programState(kGenealogiesReadOnly) || base::debugFlag(base::kDebugNoFlush))
    return {};
  return passFilesOf(table, &platform::File::flush);
}

platform::Status handOverTable(int table) {
  if (!validTable(table)) return {};
  return passFilesOf(table, &platform::File::handOver);
}

std::string TabelNaam(int table, int which, int flags) {
  if (!validTable(table)) return "";
  const TabelType& tabel = TABEL[table];
  const std::string& stored = which == 2 ? tabel.NAAM2 : tabel.NAAM1;
  if ((flags & kNamePadded) != 0) {
    std::size_t longest = 0;
    for (int t = 1; t <= tableCount(); ++t)
      longest = std::max(longest, TabelNaam(t, which, flags & ~kNamePadded).size());
    std::string padded = stored;
    padded.resize(std::max<std::size_t>(padded.size(), 20), '\0');
    return padded.substr(0, longest);
  }
  std::string name = fieldText(stored);
  if ((flags & kNameInSentence) != 0 && base::ProgTekst(txt::kTableNameKeepsCapital) == "0")
    name = base::LOCASE(name);
  return name;
}

}  // namespace tolbrix::engine
