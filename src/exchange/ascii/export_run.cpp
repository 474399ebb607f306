#include "exchange/ascii/export_run.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/settings.h"
#include "base/io/texts.h"
#include "base/io/whole_file.h"
#include "base/text/line_split.h"
#include "base/ui/key.h"
#include "base/ui/keyboard.h"
#include "base/ui/menus.h"
#include "base/ui/messages.h"
#include "base/ui/screen.h"
#include "base/ui/title_line.h"
#include "engine/fields/display_state.h"
#include "engine/fields/field_access.h"
#include "engine/fields/privacy.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "engine/sortindex/sort_index.h"
#include "engine/tables/table_files.h"
#include "exchange/answer_field.h"
#include "output/dialogs/privacy_choice.h"
#include "sorting/index_order.h"
#include "texts/tqascii.h"
#include "texts/tqrun.h"

namespace tolbrix::exchange::ascii {
namespace {

constexpr int kKeyRow = 25, kWindowTop = 3, kWindowBottom = 7, kBarEnd = 77, kNameColumn = 5;
constexpr int kMemoWidth = 31999;
// The bar is redrawn, and the keyboard looked at, every tenth record.
constexpr int kBarEvery = 10;
constexpr std::string_view kSpillStem = "TQ-ASE";  // the later windows' lines: TQ-ASE1.TMP and on
constexpr char kEscape = 27, kMemoEndCode = 26;
constexpr int kTypeShort = 41, kTypeLong = 42, kTypeSingle = 43, kTypeMemoLines = 46, kTypeMemoOneLine = 47;

enum class Ending { Written, Stopped, Failed };

struct Bar {
  int row = 0, column = 0;
};

bool isNumberType(int type) {
  return type == kTypeShort || type == kTypeLong || type == kTypeSingle;
}

bool isMemoType(int type) {
  return type == kTypeMemoLines || type == kTypeMemoOneLine;
}

// The signed role number of field f of the table, as BESTAND names roles.
int roleOf(int table, int field) {
  return table == engine::kRelations ? -field : field;
}

bool isRecordNumberRole(int role) {
  return role != 0 &&
         (role == engine::BESTAND.VELDPERSOONRECORD || role == engine::BESTAND.VELDRELATIERECORD);
}

bool isReferenceRole(int role) {
  const auto& b = engine::BESTAND;
  return role != 0 &&
         (role == b.VELDVADER || role == b.VELDMOEDER || role == b.VELDMAN || role == b.VELDVROUW);
}

// How a column's values are written.
enum class ColumnKind { RecordNumber, Reference, Number, Memo, Text };

struct Column {
  int field = 0;
  ColumnKind kind = ColumnKind::Text;
};

ColumnKind kindOf(int table, int field) {
  const int role = roleOf(table, field);
  const int type = engine::fieldsOf(table)[static_cast<std::size_t>(field)].VELDTYPE;
  if (isRecordNumberRole(role)) return ColumnKind::RecordNumber;
  if (isReferenceRole(role)) return ColumnKind::Reference;
  if (isNumberType(type)) return ColumnKind::Number;
  if (isMemoType(type)) return ColumnKind::Memo;
  return ColumnKind::Text;
}

// The columns chosen for the table, settled once for all its records.
std::vector<Column> columnsOf(int table, const std::vector<int>& fields) {
  std::vector<Column> columns;
  for (const int field : fields)
    if (field > 0) columns.push_back({field, kindOf(table, field)});
  return columns;
}

// The records that the table's open sort index lists, by record number.
std::vector<bool> recordsListed(int table) {
  const std::int32_t records = engine::TABEL[static_cast<std::size_t>(table)].AANTALRECORDS;
  std::vector<bool> listed(static_cast<std::size_t>(std::max(records, 0)) + 1);
  for (std::int32_t n = 1; n <= engine::TABEL[static_cast<std::size_t>(table)].SORTAANTAL; ++n) {
    const std::int32_t record = engine::TQsortIndexGet(table, n);
    if (record >= 1 && record <= records) listed[static_cast<std::size_t>(record)] = true;
  }
  return listed;
}

void showNotWritten(const std::string& name) {
  (void)base::showMessage({base::ProgTekst(txt::kAsciiOutputNotOpened) + name,
                           base::ProgTekst(txt::kAsciiOutputNotOpenedWhy),
                           base::ProgTekst(txt::kAsciiOutputNotOpenedEnd)});
}

class ExportRun {
 public:
  explicit ExportRun(const ExportSettings& settings) : settings_(settings) {}

  // True when every file is written.
  bool run() {
    base::Kleur(base::kPairScreen);
    base::VensterTeken(kWindowTop, 3, kWindowBottom, 78, -1, base::ProgTekst(txt::kAsciiExportWindowTitle),
                       base::kTitleInverse | base::kTitlePadded);
    for (int table = 1; table <= tables(); ++table) prepare(table);
    // A limit that hides something works out each record's privacy level from the persons
    // around it, at random places: those are kept in memory for the whole run.
    std::optional<engine::WideRecordKeeping> wideKeeping;
    if (hidesSomething() && writesMostPersons()) wideKeeping.emplace(true);
    for (int table = 1; table <= tables(); ++table) {
      const Ending ending = writeTable(table);
      if (ending != Ending::Written) {
        abort();
        return false;
      }
    }
    for (int table = 1; table <= tables(); ++table) engine::SortIndexKopSchrijf(table);
    return filesNamed();
  }

  // The records of the table that the privacy limit hid.
  std::int32_t hidden(int table) const { return hidden_[static_cast<std::size_t>(table)]; }

 private:
  static int tables() { return engine::BESTAND.AANTALTABELLEN; }

  const std::string& fileOf(int table) const {
    static const std::string none;
    return static_cast<std::size_t>(table) < settings_.files.size()
               ? settings_.files[static_cast<std::size_t>(table)]
               : none;
  }

  void prepare(int table) {
    auto& t = engine::TABEL[static_cast<std::size_t>(table)];
    engine::SortIndexOpenen(table, t.HUIDIGEINDEX);
    if (!fileOf(table).empty() && t.SORTAANTAL > 0) {
      const std::string name = engine::TabelNaam(table, 2, engine::kNamePadded) + " ";
      base::PrintAt(table + 4, kNameColumn, name);
      bars_[static_cast<std::size_t>(table)] = {table + 4, kNameColumn + static_cast<int>(name.size())};
      drawBar(table, 0, 1, base::kBarStart);
    }
    if (table == engine::BESTAND.TABELPERSONEN) personsListed_ = recordsListed(table);
  }

  static bool hidesSomething() { return engine::PRIVACYGRENS < engine::kPrivacyShowAll; }

  bool writesMostPersons() const {
    return !fileOf(engine::kPersons).empty() &&
           engine::coversMostOf(engine::kPersons, engine::TABEL[engine::kPersons].SORTAANTAL);
  }

  bool listed(std::int32_t person) const {
    return person > 0 && static_cast<std::size_t>(person) < personsListed_.size() &&
           personsListed_[static_cast<std::size_t>(person)];
  }

  void drawBar(int table, long done, long total, int flags, long number = 0) const {
    const Bar& bar = bars_[static_cast<std::size_t>(table)];
    if (bar.row == 0) return;
    base::Voortgangsbalk(bar.row, bar.column, kBarEnd - bar.column, done, total, flags, number);
  }

  bool stopAsked() const { return exchange::stopConfirmed(txt::kAsciiExportStopQuestion); }

  Ending writeTable(int table) {
    const int fields =
        table == engine::kPersons || table == engine::kRelations ? engine::layoutOf(table).fieldCount : 0;
    const std::string& name = fileOf(table);
    if (name.empty() || fields == 0) return Ending::Written;
    // Each file is written beside the one it replaces, and every one takes its name only once
    // they are all whole: an export that stops or fails leaves the old files as they were.
    base::FileWrittenWhole& written = written_.emplace_back(name);
    file_ = written.number();
    if (!written.opened()) {
      showNotWritten(name);
      return Ending::Failed;
    }
    // The file is not flushed: the system writes it to the disk in its own time. Asked for
    // early, its blocks would hold up the next flush of the genealogy's files.
    base::leaveWritebackToSystem(file_);
    const auto& columns = settings_.columns[static_cast<std::size_t>(table)];
    drawBar(table, 0, 1, base::kBarStart);
    bool ok = true;
    if (settings_.header) {
      std::vector<std::string> names;
      for (const int field : columns)
        if (field > 0)
          names.push_back(
              engine::fieldText(engine::fieldsOf(table)[static_cast<std::size_t>(field)].VELDNAAM));
      if (!names.empty())
        ok = static_cast<bool>(base::writeLine(file_, headerLine(names, settings_.separator())));
    }
    std::string failedFile = name;
    if (ok) {
      const Walk records = writeRecords(table, columnsOf(table, columns));
      if (records.ending == Ending::Stopped) return Ending::Stopped;
      ok = records.ending == Ending::Written;
      if (!records.failedFile.empty()) failedFile = records.failedFile;
    }
    file_ = 0;
    if (!written.close(false) || !ok) {
      showNotWritten(failedFile);
      return Ending::Failed;
    }
    drawBar(table, 100, 100, 0);
    return Ending::Written;
  }

  // How the walk over a table's records ended, with the work file that failed, if one did.
  struct Walk {
    Ending ending = Ending::Written;
    std::string failedFile;
  };

  // The records in the order of the sort index. A walk in that order through a genealogy larger
  // than the records kept in memory would read the file for nearly every record, so the records
  // are read once in the order of the file, passing, and their lines put in the index's order a
  // window at a time, the later windows waiting in work files.
  Walk writeRecords(int table, const std::vector<Column>& columns) {
    const std::int32_t count = engine::TABEL[static_cast<std::size_t>(table)].SORTAANTAL;
    std::int32_t done = 0;
    sorting::SpilledWindows lines(table, sorting::kWindowPlaces, base::TEMPPATH + std::string(kSpillStem));
    const bool gathered = lines.gather([&](std::int32_t record) -> std::optional<std::string_view> {
      if (++done % kBarEvery == 0) {
        if (stopAsked()) return std::nullopt;
        drawBar(table, done, count, 0, record);
      }
      engine::readUnderPrivacyLimit(table, record, engine::kReadPassing);
      if (!engine::letOut(table)) ++hidden_[static_cast<std::size_t>(table)];
      return recordLine(table, record, columns);
    });
    if (!gathered) return {lines.failedFile().empty() ? Ending::Stopped : Ending::Failed, lines.failedFile()};
    for (std::int32_t window = 0; window < lines.windows() && !columns.empty(); ++window) {
      if (!lines.take(window)) return {Ending::Failed, lines.failedFile()};
      for (std::int32_t place = 0; place < lines.places(window); ++place)
        if (!base::writeLine(file_, lines.at(place))) return {Ending::Failed, {}};
    }
    return {};
  }

  const std::string& recordLine(int table, std::int32_t record, const std::vector<Column>& columns) {
    line_.clear();
    for (const Column& column : columns) {
      if (&column != &columns.front()) line_.push_back(settings_.separator());
      appendValueOf(table, column, record);
    }
    return line_;
  }

  void appendValueOf(int table, const Column& column, std::int32_t record) {
    const auto append = [this](std::string_view text, ValueKind kind) {
      appendValue(line_, text, kind, settings_.quotes, settings_.separator());
    };
    switch (column.kind) {
      case ColumnKind::RecordNumber:
        append(std::to_string(record), ValueKind::Number);
        break;
      case ColumnKind::Reference: {
        const std::optional<std::int32_t> stored = engine::storedWholeNumber(table, column.field);
        const std::int32_t person = stored ? *stored : engine::readFieldInto(table, column.field, value_);
        append(listed(person) ? std::to_string(person) : "0", ValueKind::Number);
        break;
      }
      case ColumnKind::Number:
        (void)engine::readFieldInto(table, column.field, value_);
        append(value_, ValueKind::Number);
        break;
      case ColumnKind::Memo:
        (void)engine::readFieldInto(table, column.field, value_, engine::kReadMemoText);
        line_ += memoValue(value_);
        break;
      case ColumnKind::Text:
        (void)engine::readFieldInto(table, column.field, value_);
        append(value_, ValueKind::Text);
        break;
    }
  }

  // A memo's lines: a CR (alone or after ESC) ends a line, SUB ends the memo. Each line loses
  // its display codes; TekstAfbreken changes the width it is given, so each call gets it afresh.
  std::string memoValue(const std::string& memo) const {
    std::vector<std::string> lines;
    std::string line;
    const auto endLine = [&] {
      std::string plain;
      for (int position = 1; position > 0 && !line.empty();) {
        const base::TextPiece piece = base::TekstAfbreken(line, position, kMemoWidth, base::kSplitPlain);
        plain += piece.text;
        position = piece.next;
      }
      lines.push_back(std::move(plain));
      line.clear();
    };
    for (const char c : memo) {
      if (c == kMemoEndCode) break;
      if (c == '\r') {
        endLine();
      } else if (c != kEscape && c != '\n') {
        line.push_back(c);
      }
    }
    if (!line.empty()) endLine();
    if (lines.empty() && settings_.quotes == QuoteMode::None) return {};
    return formatMemo(lines, settings_.quotes, settings_.separator());
  }

  // Gives every file written its own name; false, with a message, when one cannot take it.
  bool filesNamed() {
    for (base::FileWrittenWhole& file : written_) {
      if (file.takeName()) continue;
      showNotWritten(file.name());
      return false;
    }
    return true;
  }

  void abort() {
    file_ = 0;
    written_.clear();
    for (int table = 1; table <= tables(); ++table)
      if (engine::TABEL[static_cast<std::size_t>(table)].SORTFILENUMMER != 0)
        engine::SortIndexKopSchrijf(table);
    engine::TabelSluiten(0);
  }

  const ExportSettings& settings_;
  std::array<Bar, engine::kTableCount + 1> bars_{};
  std::vector<bool> personsListed_;  // a reference to a person not listed is written as 0
  std::array<std::int32_t, engine::kTableCount + 1> hidden_{};
  std::vector<base::FileWrittenWhole> written_;  // the files of the tables written so far
  int file_ = 0;                                 // the one being written
  std::string line_;                             // the record being made, kept for its room
  std::string value_;                            // the field being read, kept for its room
};

}  // namespace

void AsciiExport() {
  base::Kleur(base::kPairScreen);
  base::StatusRegel(base::ProgTekst(txt::kAsciiExportTitle), 1);
  base::Positie(kKeyRow, 2);
  base::TekstSneltoets(base::ProgTekst(txt::kAsciiExportKeys));
  ExportSettings settings;
  {
    const base::ScreenGuard keyRow(kKeyRow, 1, kKeyRow, base::kScreenColumns);
    if (!AsciiExportOpties(settings)) return;
  }
  const engine::ScopedPrivacyLimit levelInForce(base::PRIVACYINSTELLING);
  ExportRun run(settings);
  if (!run.run()) return;
  output::tellPrivacyApplied(run.hidden(engine::kPersons), run.hidden(engine::kRelations));
}

}  // namespace tolbrix::exchange::ascii
