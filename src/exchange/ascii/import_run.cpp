// AsciiImport: one delimited file per table into a new genealogy or as an update of an existing
// one. The columns are linked to fields (by the header's names, then on the linking screen),
// each record is read into its place, and problems go to a report that is offered at the end.
// Stopping removes a new genealogy again, but never an input file.
#include <array>
#include <memory>
#include <optional>

#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/swap_array.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/text/calendar.h"
#include "base/text/letter_case.h"
#include "base/ui/key.h"
#include "base/ui/keyboard.h"
#include "base/ui/menus.h"
#include "base/ui/messages.h"
#include "base/ui/screen.h"
#include "base/ui/title_line.h"
#include "engine/fields/display_forms.h"
#include "engine/fields/display_state.h"
#include "engine/fields/field_access.h"
#include "engine/model.h"
#include "engine/program_state.h"
#include "engine/records/record_file.h"
#include "engine/sortindex/sort_index.h"
#include "engine/tables/table_files.h"
#include "exchange/answer_field.h"
#include "exchange/ascii/ascii_module.h"
#include "exchange/ascii/delimited_file.h"
#include "exchange/ascii/import_choice.h"
#include "exchange/ascii/import_gathering.h"
#include "exchange/ascii/import_values.h"
#include "exchange/field_line.h"
#include "exchange/import_report.h"
#include "exchange/linking_screen.h"
#include "exchange/module_entry.h"
#include "texts/tqascii.h"
#include "texts/tqrun.h"

namespace tolbrix::exchange::ascii {
namespace {

constexpr std::string_view kGenealogies = "TOLBRIX.CAT";
constexpr std::string_view kReportExtension = ".REM";
constexpr int kKeyRow = 25, kBarEnd = 77, kNameColumn = 5;
constexpr int kMenuRow = 7, kMenuColumn = 20, kMenuFlags = 127;
constexpr int kTypeMemoLines = 46, kTypeMemoOneLine = 47;
constexpr int kLinkingOptions = kExtraKeyEnds | kRightTextAlways;
// The memory that persons arriving out of record order are gathered in before they are written.
constexpr std::size_t kGatheringBound = std::size_t{128} << 20;
constexpr std::string_view kGatheringFiles = "TQ-ASC";
constexpr std::int64_t kRecordsBetweenKeyLooks = 1024;

enum class ChangeDate { Linked, WhenChanged, Always };

struct Stopped {};  // the user stopped the import, or it failed after its message

void tellFailure(int first, std::string_view what) {
  exchange::tellFailure(first, what, txt::kPressAKey);
}

int roleOf(int table, int field) {
  return table == engine::kRelations ? -field : field;
}

int fieldCount(int table) {
  return engine::layoutOf(table).fieldCount;
}

const engine::MenuItemType& definitionOf(int table, int field) {
  return engine::fieldsOf(table)[static_cast<std::size_t>(field)];
}

// The field of the table with that name, in any letter case; 0 for none.
int fieldNamed(int table, const std::string& name) {
  const std::string wanted = base::UPCASE(engine::fieldText(name));
  for (int k = 1; k <= fieldCount(table); ++k)
    if (base::UPCASE(engine::fieldText(definitionOf(table, k).VELDNAAM)) == wanted) return k;
  return 0;
}

int recordNumberRole(int table) {
  return table == engine::kPersons ? engine::BESTAND.VELDPERSOONRECORD : engine::BESTAND.VELDRELATIERECORD;
}

// One input file while it is read: the file number and the reader over it.
class InputFile {
 public:
  explicit InputFile(const std::string& name) : number_(base::OpenenBestand(name, "B", "R", "W")) {}
  ~InputFile() { base::SluitenBestand(number_); }
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  bool open() const { return number_ > 0; }
  ByteSource source() const {
    return {base::fileLength(number_), [number = number_](std::uint64_t offset, std::size_t count) {
              if (!base::seekByte(number, offset + 1)) return std::string();
              auto bytes = base::readBytes(number, count);
              return bytes ? *bytes : std::string();
            }};
  }

 private:
  int number_;
};

// Where a field of the genealogy takes its value from: the columns linked to it, and its fixed
// value when that holds more than blanks.
struct FieldPlan {
  std::vector<int> sources;
  std::string fixed;
};

// What one table brings: its columns and their links, the fixed values, the way its change date
// is kept.
struct TableImport {
  int table = 0;
  std::string file;
  SourceFields sources;
  LinkList left, right;
  FieldLinks links{0, 0, kLinkingOptions};
  int recordNumberSource = 0;
  ChangeDate changeDate = ChangeDate::Linked;
  std::vector<FieldPlan> plans;  // per field from 1, settled once the links are
  int count() const { return static_cast<int>(sources.names.size()); }
};

class ImportRun {
 public:
  ImportRun() : target_(asciiTargetTexts(), {}) {}
  ~ImportRun() { base::ArraySluiten(map_); }
  ImportRun(const ImportRun&) = delete;
  ImportRun& operator=(const ImportRun&) = delete;

  void run() {
    base::Kleur(base::kPairScreen);
    base::StatusRegel(base::ProgTekst(txt::kAsciiImportTitle), 1);
    writeKeyRow(txt::kAsciiImportKeys);
    if (!DefFileKiezen(target_, choice_)) return;
    for (const auto& file : choice_.files)
      if (!file.empty()) target_.spare(file);
    if (choice_.newGenealogy && !catalogueWritable()) {
      cancel();
      return;
    }
    try {
      prepare();
      importTables();
      finish();
    } catch (const Stopped&) {
      cancel();
    }
  }

 private:
  static int tables() { return engine::BESTAND.AANTALTABELLEN; }

  bool catalogueWritable() const {
    const std::string catalogue = base::CATPATH + std::string(kGenealogies);
    if (base::BestandToegang(catalogue, 2)) return true;
    (void)base::showMessage(
        {base::ProgTekst(txt::kAsciiFileNotWritable) + catalogue,
         base::ProgTekst(txt::kAsciiFileNotWritableWhy),
         base::ProgTekst(txt::kAsciiFileNotWritableHow),
         base::ProgTekst(txt::kAsciiCatalogueNeededFor) + base::ProgTekst(txt::kAsciiImportTitle) +
             base::ProgTekst(txt::kAsciiCatalogueNeededEnd),
         {},
         base::ProgTekst(txt::kPressAKey)},
        base::kMessageBeep | base::kMessageCentred);
    return false;
  }

  void prepare() {
    engine::PROGRAMMASTATUS &= ~engine::kGenealogiesReadOnly;
    if (engine::TabelOpenen(engine::STAMFILE, 0, 0) != engine::kTablesOpen) {
      tellFailure(txt::kAsciiTargetNotOpened, engine::STAMFILE);
      throw Stopped{};
    }
    for (int table = 1; table <= tables(); ++table) {
      auto& t = engine::TABEL[static_cast<std::size_t>(table)];
      engine::SortIndexOpenen(table, t.HUIDIGEINDEX);
    }
    startReport();
    map_ = base::ArrayOpenen(base::ArrayKind::Int32);
    for (const int table : {engine::kPersons, engine::kRelations}) readSources(table);
    if (imports_[1].count() + imports_[2].count() > 0) linkFields();
    settleNumbers();
    if (!answeredYes({base::ProgTekst(txt::kAsciiImportConfirm)}, 0, Preset::Yes)) throw Stopped{};
    if (target_.refusedAsOpenElsewhere() || !target_.begin()) throw Stopped{};
    drawProgressWindow();
  }

  void startReport() {
    report_ = importReportFile(engine::STAMFILE, kReportExtension);
    if (!report_.usable) {
      tellFailure(txt::kAsciiFileNotWritable, report_.path);
      throw Stopped{};
    }
    base::VOORTGANGTELLER = 0;
    base::VOORTGANGLOG = report_.path;
    queueHeading();
    for (const int text : {txt::kAsciiReportBlank, txt::kAsciiReportMessages, txt::kAsciiReportMessagesRule})
      base::VoortgangVenster(base::ProgTekst(text), base::kProgressQueue);
  }

  void queueHeading() const {
    base::VoortgangVenster(base::ProgTekst(txt::kAsciiReportTitle),
                           base::kProgressQueue | base::kProgressReset);
    base::VoortgangVenster(base::ProgTekst(txt::kAsciiReportRule), base::kProgressQueue);
    const int files[] = {0, txt::kAsciiReportPersonFile, txt::kAsciiReportRelationFile};
    for (int table = 1; table <= std::min(tables(), engine::kTableCount); ++table)
      base::VoortgangVenster(base::ProgTekst(files[table]) + choice_.files[static_cast<std::size_t>(table)],
                             base::kProgressQueue);
    base::VoortgangVenster(base::ProgTekst(txt::kAsciiReportTarget) + engine::STAMFILE, base::kProgressQueue);
    base::VoortgangVenster(base::ProgTekst(txt::kAsciiReportDate) + importDay(), base::kProgressQueue);
  }

  void readSources(int table) {
    TableImport& in = imports_[static_cast<std::size_t>(table)];
    in.table = table;
    if (table > tables() || static_cast<std::size_t>(table) >= choice_.files.size()) return;
    in.file = choice_.files[static_cast<std::size_t>(table)];
    if (in.file.empty() || fieldCount(table) == 0) return;
    const InputFile file(in.file);
    if (!file.open()) {
      tellFailure(txt::kAsciiInputNotOpened, in.file);
      throw Stopped{};
    }
    const ByteSource source = file.source();
    if (source.length == 0) return;
    if (separator_ == 0) separator_ = detectSeparator(source.read(0, 1024));
    RecordReader reader(source, separator_);
    std::vector<std::string> first;
    if (reader.next())
      for (int k = 1; k <= reader.fieldCount(); ++k) first.push_back(reader.field(k).value);
    in.sources = sourceFieldsOf(first);
    const std::vector<int> found =
        headerLinks(in.sources, [table](const std::string& name) { return fieldNamed(table, name); });
    in.links = FieldLinks(in.count(), fieldCount(table), kLinkingOptions);
    for (int k = 1; k <= in.count(); ++k)
      if (const int field = found[static_cast<std::size_t>(k - 1)]; field > 0)
        (void)in.links.link(Side::Left, k, field);
    in.left.path = in.file;
    in.left.title = base::ProgTekst(txt::kAsciiSourceFieldsTitle);
    for (int k = 1; k <= in.count(); ++k)
      in.left.lines.push_back(sourceLine(k, in.sources.names[static_cast<std::size_t>(k - 1)]));
    in.right.path = engine::STAMFILE;
    in.right.title = base::ProgTekst(txt::kTargetFieldsHeading);
    for (int k = 1; k <= fieldCount(table); ++k)
      in.right.lines.push_back(VeldTypeRegel(k, definitionOf(table, k)));
  }

  bool everyColumnLinked() const {
    for (const auto& in : imports_)
      for (int k = 1; k <= in.count(); ++k)
        if (in.links.linkCount(Side::Left, k) == 0) return false;
    return true;
  }

  void linkFields() {
    if (everyColumnLinked()) {
      const Reply reply =
          askReply({base::ProgTekst(txt::kAsciiAllLinked), base::ProgTekst(txt::kAsciiAllLinked2),
                    base::ProgTekst(txt::kAsciiAllLinked3), base::ProgTekst(txt::kAsciiAllLinkedAsk)},
                   0, Preset::No);
      if (reply == Reply::Esc) stopQuestion();
      if (reply != Reply::Yes) return;
    }
    for (auto& in : imports_)
      if (in.count() > 0) linkingScreen(in);
  }

  void linkingScreen(TableImport& in) {
    for (;;) {
      LinkingResult result;
      {
        const base::ScreenGuard keyRow(kKeyRow, 1, kKeyRow, base::kScreenColumns);
        clearWorkArea();
        base::PrintAt(3, 3,
                      base::ProgTekst(in.table == engine::kPersons ? txt::kAsciiLinkPersonFields
                                                                   : txt::kAsciiLinkRelationFields));
        base::PrintAt(4, 3, base::ProgTekst(txt::kAsciiLinkHelp1));
        base::PrintAt(5, 3, base::ProgTekst(txt::kAsciiLinkHelp2));
        writeKeyRow(txt::kAsciiLinkKeys);
        result = KoppelScherm(in.left, in.right, in.links);
        clearWorkArea();
      }
      if (result == LinkingResult::Accepted) return;
      if (result == LinkingResult::Left) stopQuestion();
      if (result == LinkingResult::ExtraKey && exchangeServices().viewTextFile) {
        const base::ScreenGuard whole(1, 1, base::terminal().rows(), base::kScreenColumns);
        exchangeServices().viewTextFile(in.file);
      }
    }
  }

  void stopQuestion() const {
    if (answeredYes({base::ProgTekst(txt::kAsciiImportStopQuestion)}, base::kMessageCentred, Preset::Yes))
      throw Stopped{};
  }

  const std::string& fixedValue(const TableImport& in, int field) const {
    return in.links.side(Side::Right).texts.at(static_cast<std::size_t>(field));
  }

  bool fieldLinked(const TableImport& in, int field) const {
    return field > 0 && field <= in.links.count(Side::Right) &&
           (in.links.linkCount(Side::Right, field) > 0 || !trimmedText(fixedValue(in, field)).empty());
  }

  static std::string trimmedText(const std::string& text) { return engine::fieldText(text); }

  void settleNumbers() {
    bool asks = false;
    for (auto& in : imports_) {
      if (in.count() == 0) continue;
      const int role = recordNumberRole(in.table);
      const int own = in.table == engine::kRelations ? -role : role;
      for (int k = 1; k <= in.count() && in.recordNumberSource == 0 && own > 0; ++k)
        if (in.links.linksOf(Side::Left, k) == std::vector<int>{own}) in.recordNumberSource = k;
      const auto& t = engine::TABEL[static_cast<std::size_t>(in.table)];
      if (t.VELDWIJZIGDATUM != 0 && t.SORTAANTAL > 0 && !fieldLinked(in, t.VELDWIJZIGDATUM)) {
        in.changeDate = ChangeDate::WhenChanged;
        asks = true;
      }
    }
    if (asks) askChangeDate();
    mapInUse_ = imports_[1].count() > 0 && imports_[1].recordNumberSource != 0;
    for (const auto& in : imports_) {
      if (in.count() == 0 || in.recordNumberSource != 0) continue;
      if (!choice_.newGenealogy) {
        (void)base::showMessage({base::ProgTekst(txt::kAsciiNoRecordNumber),
                                 base::ProgTekst(txt::kAsciiNoRecordNumber2),
                                 base::ProgTekst(txt::kAsciiNoRecordNumber3),
                                 base::ProgTekst(txt::kAsciiNoRecordNumber4),
                                 base::ProgTekst(txt::kAsciiNoRecordNumber5),
                                 {},
                                 base::ProgTekst(txt::kPressAKey)},
                                base::kMessageBeep | base::kMessageCentred);
        throw Stopped{};
      }
      if (choice_.keepNumbers) {
        base::VoortgangVenster(base::ProgTekst(txt::kAsciiRenumberedLine));
        choice_.keepNumbers = false;
      }
    }
  }

  void askChangeDate() {
    clearWorkArea();
    base::Kleur(base::kPairMessage);
    const std::vector<std::string> items = {base::ProgTekst(txt::kAsciiChangeDateWhenChanged),
                                            base::ProgTekst(txt::kAsciiChangeDateAlways)};
    int item = 1;
    base::Key key;
    base::KeuzeMenu(kMenuRow, kMenuColumn, items, 0, key, item, base::ProgTekst(txt::kAsciiChangeDateTitle),
                    kMenuFlags);
    clearWorkArea();
    if (base::isChar(key, base::kEsc)) throw Stopped{};
    for (auto& in : imports_)
      if (in.changeDate == ChangeDate::WhenChanged && item == 2) in.changeDate = ChangeDate::Always;
  }

  void drawProgressWindow() {
    base::Kleur(base::kPairScreen);
    base::VensterTeken(3, 3, tables() + 5, 78, base::kFrameSingle,
                       base::ProgTekst(txt::kAsciiImportWindowTitle),
                       base::kTitleInverse | base::kTitlePadded);
    for (auto& in : imports_) {
      if (in.count() == 0) continue;
      const std::string name = engine::TabelNaam(in.table, 2, engine::kNamePadded) + " ";
      base::PrintAt(in.table + 4, kNameColumn, name);
      bars_[static_cast<std::size_t>(in.table)] = kNameColumn + static_cast<int>(name.size());
      startBar(in.table);
    }
  }

  void startBar(int table) const {
    const int column = bars_[static_cast<std::size_t>(table)];
    if (column > 0) base::Voortgangsbalk(table + 4, column, kBarEnd - column, 0, 0, base::kBarStart);
  }

  // The number that a record of the file takes in the genealogy; 0 when it is not placed.
  std::int64_t placeOf(std::int64_t counter, std::int64_t number) const {
    return choice_.newGenealogy && !choice_.keepNumbers ? counter : number;
  }

  bool fits(int table, std::int64_t number) const {
    if (number > kLargestRecordNumber) return false;
    return table != engine::kPersons || number <= engine::largestPointer();
  }

  void buildMap(const TableImport& in, RecordReader& reader) {
    std::int64_t counter = 0, lines = 0;
    for (bool first = true; reader.next(); first = false) {
      lookForStop(lines++);
      if (first && in.sources.header) continue;
      const std::int64_t n = numberOf(reader.field(in.recordNumberSource).value);
      ++counter;
      const std::int64_t place = placeOf(counter, n);
      if (n <= 0 || n > kLargestRecordNumber || !fits(engine::kPersons, place)) continue;
      placesMet_.add(n, place);
      base::ArraySet(map_, n, place);
    }
    identityUpTo_ = placesMet_.identityUpTo();
    reader.rewind();
  }

  bool escPressed() { return base::isChar(base::InkeyAlt(), base::kEsc); }

  // The keyboard is looked at for Esc at the first of every kRecordsBetweenKeyLooks records.
  void lookForStop(std::int64_t records) {
    if (records % kRecordsBetweenKeyLooks == 0 && escPressed()) stopQuestion();
  }

  void importTables() {
    today_ = importDay();
    for (auto& in : imports_) {
      if (in.count() == 0) continue;
      in.plans = fieldPlans(in);
      if (base::VOORTGANGTELLER == 0) {
        queueHeading();
      } else {
        base::VoortgangVenster({}, base::kProgressReset);
      }
      const bool persons = in.table == engine::kPersons;
      for (const int text : {persons ? txt::kAsciiReportPersonsBlank : txt::kAsciiReportRelationsBlank,
                             persons ? txt::kAsciiReportPersons : txt::kAsciiReportRelations,
                             persons ? txt::kAsciiReportPersonsRule : txt::kAsciiReportRelationsRule})
        base::VoortgangVenster(base::ProgTekst(text), base::kProgressQueue);
      startBar(in.table);
      const InputFile file(in.file);
      if (!file.open()) {
        tellFailure(txt::kAsciiInputNotOpened, in.file);
        throw Stopped{};
      }
      RecordReader reader(file.source(), separator_);
      if (persons && mapInUse_) buildMap(in, reader);
      importRecords(in, reader);
    }
  }

  void importRecords(const TableImport& in, RecordReader& reader) {
    const auto& t = engine::TABEL[static_cast<std::size_t>(in.table)];
    const std::int32_t stored = t.AANTALRECORDS;
    std::int64_t counter = 0, lines = 0;
    const std::unique_ptr<GatheredRecords> gathered = gatheringFor(in.table);
    for (bool first = true; reader.next(); first = false) {
      lookForStop(lines++);
      if (first && in.sources.header) continue;
      ++counter;
      const std::int64_t number =
          in.recordNumberSource == 0 ? 0 : numberOf(reader.field(in.recordNumberSource).value);
      const std::int64_t place = placeOf(counter, number);
      RecordLabel label(place);
      base::Voortgangsbalk(0, 0, 0, static_cast<long>(reader.position()), static_cast<long>(reader.length()),
                           0, static_cast<long>(place));
      if (place <= 0) continue;
      if (!fits(in.table, place)) {
        report(label, base::ProgTekst(txt::kAsciiRecordNumberTooLarge));
        continue;
      }
      const auto r = static_cast<std::int32_t>(place);
      bool fresh = r > stored;
      if (!fresh) {
        engine::RecordLees(in.table, r);
        fresh = engine::RecordGewist(in.table);
      }
      if (fresh) {
        engine::RecordLees(in.table, 0);
        if (t.VELDWIJZIGDATUM != 0) (void)engine::VeldInhoudPut(in.table, t.VELDWIJZIGDATUM, today_);
      }
      bool changed = false;
      for (int field = 1; field <= fieldCount(in.table); ++field)
        importField(in, reader, field, label, changed);
      if (t.VELDWIJZIGDATUM != 0 &&
          (in.changeDate == ChangeDate::Always || (in.changeDate == ChangeDate::WhenChanged && changed)))
        (void)engine::VeldInhoudPut(in.table, t.VELDWIJZIGDATUM, today_);
      if (gathered) {
        stopOnFailure(gatherBuffer(*gathered, in.table, r), txt::kAsciiFileNotWritable);
        continue;
      }
      if (!engine::RecordSchrijf(in.table, r)) {
        report(label, base::ProgTekst(txt::kAsciiRecordNumberTooLarge));
        continue;
      }
      if (r > engine::TABEL[static_cast<std::size_t>(in.table)].AANTALRECORDS)
        engine::TABEL[static_cast<std::size_t>(in.table)].AANTALRECORDS = r;
    }
    if (gathered) writeGathered(*gathered, in.table);
    base::Voortgangsbalk(0, 0, 0, 1, 1, 0);
  }

  // Persons that keep the file's numbers in another order (as after a sort) would each be written
  // at a random place. Into a new genealogy, which reads no person back meanwhile, they are
  // gathered and written in record order; a number given twice keeps its last record.
  std::unique_ptr<GatheredRecords> gatheringFor(int table) const {
    if (table != engine::kPersons || !choice_.newGenealogy || !choice_.keepNumbers || !mapInUse_ ||
        placesMet_.rising() || placesMet_.highestPlace() <= 0)
      return nullptr;
    return GatheredRecords::open(recordLengthOf(table), static_cast<std::int32_t>(placesMet_.highestPlace()),
                                 kGatheringBound, base::TEMPPATH + std::string(kGatheringFiles));
  }

  static void stopOnFailure(const platform::Status& status, int text) {
    if (status) return;
    tellFailure(text, status.error().message);
    throw Stopped{};
  }

  void writeGathered(GatheredRecords& gathered, int table) {
    std::int64_t count = 0;
    const auto done = [&](std::int32_t place, bool written) {
      lookForStop(++count);
      RecordLabel label(place);
      if (!written) report(label, base::ProgTekst(txt::kAsciiRecordNumberTooLarge));
    };
    stopOnFailure(writeInRecordOrder(gathered, table, done), txt::kAsciiInputNotOpened);
  }

  static void report(RecordLabel& label, const std::string& line) {
    base::VoortgangVenster(label.next() + line);
  }

  // A reference of the file as the genealogy's person number: through the map, or as it stands.
  std::int32_t personOf(int table, std::int64_t n) const {
    if (n <= 0) return 0;
    if (mapInUse_ && n <= kLargestRecordNumber) {
      const std::int64_t mapped = identityUpTo_ ? (n <= *identityUpTo_ ? n : 0) : base::ARRAYget(map_, n);
      if (mapped > 0) return static_cast<std::int32_t>(mapped);
      if (!choice_.newGenealogy) return livePerson(n) ? static_cast<std::int32_t>(n) : 0;
      return 0;
    }
    if (mapInUse_ || table == engine::kPersons) return 0;
    return fits(engine::kPersons, n) ? static_cast<std::int32_t>(n) : 0;
  }

  static bool livePerson(std::int64_t n) {
    if (n > engine::TABEL[engine::kPersons].AANTALRECORDS || n > engine::largestPointer()) return false;
    const engine::RecordGuard keep(engine::kPersons);
    engine::RecordLees(engine::kPersons, static_cast<std::int32_t>(n));
    return !engine::RecordGewist(engine::kPersons);
  }

  bool isReference(int role) const {
    const auto& b = engine::BESTAND;
    return role != 0 &&
           (role == b.VELDVADER || role == b.VELDMOEDER || role == b.VELDMAN || role == b.VELDVROUW);
  }

  void importField(const TableImport& in, RecordReader& reader, int field, RecordLabel& label,
                   bool& changed) const {
    const FieldPlan& plan = in.plans[static_cast<std::size_t>(field)];
    if (plan.sources.empty() && plan.fixed.empty()) return;
    const FieldRead read = linkedValue(plan, reader);
    if (!read.present) return;
    const int role = roleOf(in.table, field);
    if (role == recordNumberRole(in.table)) return;
    const bool testChange = in.changeDate == ChangeDate::WhenChanged && !changed;
    const auto& definition = definitionOf(in.table, field);
    if (isReference(role)) {
      const std::int32_t person = personOf(in.table, numberOf(read.value));
      if (testChange) changed = engine::VeldInhoudGet(in.table, field, engine::kUnmasked).number != person;
      (void)engine::VeldInhoudPut(in.table, field, std::to_string(person));
      return;
    }
    if (definition.VELDTYPE == kTypeMemoLines || definition.VELDTYPE == kTypeMemoOneLine) {
      const MemoKind kind = definition.VELDTYPE == kTypeMemoLines ? MemoKind::Lines : MemoKind::OneLine;
      const bool prefixed = read.prefix != MemoPrefix::None && kind == MemoKind::Lines;
      std::string stored;
      if (testChange || prefixed)
        stored = storedMemo(
            engine::VeldInhoudGet(in.table, field, engine::kReadMemoText | engine::kUnmasked).text);
      const std::string memo =
          memoToStore(read.value, kind, prefixed ? read.prefix : MemoPrefix::None, stored);
      if (testChange) changed = prefixed || memo != stored;
      if (const auto written = engine::VeldInhoudPut(in.table, field, memo, engine::kWriteMemoText);
          !written.ok())
        report(label, written.failure);
      return;
    }
    const std::string value = textToStore(read.value);
    const int length = definition.VELDLENGTE & 0xFF;
    if (static_cast<int>(value.size()) > length)
      report(label, base::ProgTekst(txt::kAsciiValueTooLong) + engine::fieldText(definition.VELDNAAM) +
                        base::ProgTekst(txt::kAsciiValueTooLong2) + "(" + value + ")" +
                        base::ProgTekst(txt::kAsciiValueTooLong3));
    if (testChange) changed = engine::VeldInhoudGet(in.table, field, engine::kUnmasked).text != value;
    (void)engine::VeldInhoudPut(in.table, field, value);
  }

  std::vector<FieldPlan> fieldPlans(const TableImport& in) const {
    std::vector<FieldPlan> plans(static_cast<std::size_t>(fieldCount(in.table)) + 1);
    for (int field = 1; field <= fieldCount(in.table); ++field) {
      FieldPlan& plan = plans[static_cast<std::size_t>(field)];
      plan.sources = in.links.linksOf(Side::Right, field);
      if (!trimmedText(fixedValue(in, field)).empty()) plan.fixed = fixedValue(in, field);
    }
    return plans;
  }

  // A field's value from its columns; a single column without a fixed value gives its own.
  static FieldRead linkedValue(const FieldPlan& plan, const RecordReader& reader) {
    if (plan.sources.size() == 1 && plan.fixed.empty()) return reader.field(plan.sources.front());
    std::vector<FieldRead> parts;
    for (const int k : plan.sources) parts.push_back(reader.field(k));
    return joinedValue(parts, plan.fixed);
  }

  void closeEverything() {
    base::ArraySluiten(map_);
    base::VoortgangVenster({}, base::kProgressCloseLog);
    base::VOORTGANGLOG.clear();
    engine::TabelSluiten(0);
    engine::FILESOPEN = engine::kTableNotOpened;
  }

  void removeSortIndexes() const {
    if (choice_.newGenealogy) return;
    (void)engine::TabelOpenen(engine::STAMFILE, 0, 0);
    engine::SortIndexKopSchrijf(0);  // an open index cannot be deleted
    engine::SortIndexWissen(0, 0);
    engine::TabelSluiten(0);
    engine::FILESOPEN = engine::kTableNotOpened;
  }

  void cancel() {
    closeEverything();
    target_.abandon();
    removeSortIndexes();
    deleteTemporaryReport(report_);
  }

  void finish() {
    const bool messages = base::VOORTGANGTELLER > 0;
    if (messages) {
      base::VoortgangVenster({}, base::kProgressReset);
      base::VoortgangVenster(base::ProgTekst(txt::kAsciiReportEnd));
    }
    closeEverything();
    target_.finished();
    if (messages) {
      const base::ScreenGuard keyRow(kKeyRow, 1, kKeyRow, base::kScreenColumns);
      base::Kleur(base::kPairScreen);
      base::PrintAt(kKeyRow, 2, base::ProgTekst(txt::kPressAKey));
      (void)base::ToetsLees();
    }
    clearWorkArea();
    offerAsCurrent();
    if (messages && reportCanBeShown(report_) &&
        answeredYes({base::ProgTekst(txt::kAsciiShowReport), base::ProgTekst(txt::kAsciiShowReportAsk)}, 0,
                    Preset::Yes)) {
      base::KaderTeken(1, 1, base::terminal().rows(), base::kScreenColumns, base::kFrameClear);
      showReport(report_);
    }
    removeSortIndexes();
    deleteTemporaryReport(report_);
  }

  void offerAsCurrent() const {
    std::string name = engine::STAMFILE;
    if (!base::RUNPATH.empty() && base::UPCASE(name).starts_with(base::UPCASE(base::RUNPATH)))
      name.erase(0, base::RUNPATH.size());
    if (base::UPCASE(name) == base::UPCASE(engine::fieldText(base::SYSINFO.STAMBOOMNAAM))) return;
    const bool fresh = choice_.newGenealogy;
    if (answeredYes(
            {base::ProgTekst(fresh ? txt::kAsciiMakeNewCurrent : txt::kAsciiMakeUpdatedCurrent),
             base::ProgTekst(fresh ? txt::kAsciiMakeNewCurrentAsk : txt::kAsciiMakeUpdatedCurrentAsk)},
            0, Preset::Yes))
      base::SYSINFO.STAMBOOMNAAM = name;
    clearWorkArea();
  }

  ImportTarget target_;
  ImportChoice choice_;
  std::array<TableImport, engine::kTableCount + 1> imports_;
  std::array<int, engine::kTableCount + 1> bars_{};
  ReportFile report_;
  base::ArrayHandle map_ = base::kNoArray;
  bool mapInUse_ = false;
  // Set when the map sends each of 1 to this number to itself and holds nothing else, as when
  // the file's numbers are kept: a reference then needs no look at a random place of the map
  // for every parent and partner, which at a million persons waits for memory.
  std::optional<std::int64_t> identityUpTo_;
  PlacesMet placesMet_;
  char separator_ = 0;
  std::string today_;
};

}  // namespace

void AsciiImport() {
  ImportRun().run();
}

}  // namespace tolbrix::exchange::ascii
