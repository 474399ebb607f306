// GdImport: a GD file set into a new or an emptied genealogy. Every live person and relation
// becomes a record, numbered as in the files or anew; children reach their parents through
// their parents' relation. Problems go to a report that is offered at the end; a stop removes
// what the run made of the target, but never a file being read.
#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/text/letter_case.h"
#include "base/ui/key.h"
#include "base/ui/keyboard.h"
#include "base/ui/messages.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "base/ui/title_line.h"
#include "engine/fields/display_forms.h"
#include "engine/fields/field_access.h"
#include "engine/model.h"
#include "engine/program_state.h"
#include "engine/records/record_file.h"
#include "engine/tables/table_files.h"
#include "exchange/answer_field.h"
#include "exchange/gd/gd_import_choice.h"
#include "exchange/gd/gd_import_fields.h"
#include "exchange/gd/gd_module.h"
#include "exchange/gd/gd_screens.h"
#include "exchange/import_report.h"
#include "texts/tq_gd.h"
#include "texts/tqrun.h"

namespace tolbrix::exchange::gd {
namespace {

constexpr std::string_view kGenealogies = "TOLBRIX.CAT";
constexpr std::string_view kMemoEnd = "\x1B\x1A";
constexpr std::size_t kLabelWidth = 5;
constexpr int kTypeMemoLines = 46, kTypeMemoOneLine = 47;

struct Stopped {};  // the user stopped the import, or it failed after its message

// The report line of each finding about the files as a whole.
constexpr std::pair<Finding, int> kFileFindingTexts[] = {
    {Finding::PlaceFileMissing, txt::kGdPlaceFileMissing},
    {Finding::PlaceCountDisagrees, txt::kGdPlaceCountDisagrees},
    {Finding::RemarkFileMissing, txt::kGdRemarkFileMissing},
    {Finding::RemarkCountDisagrees, txt::kGdRemarkCountDisagrees},
    {Finding::PersonCountLowered, txt::kGdPersonCountLowered},
    {Finding::RelationCountLowered, txt::kGdRelationCountLowered},
};

// A number between two texts and a third, as the report's reference lines read.
std::string referenceLine(int first, std::int32_t a, std::int32_t b) {
  return base::ProgTekst(first) + std::to_string(a) + base::ProgTekst(first + 1) + std::to_string(b) +
         base::ProgTekst(first + 2);
}

class ImportRun {
 public:
  ImportRun() : target_(gdTargetTexts(), {}) {}

  void run() {
    base::VOORTGANGTELLER = 0;
    base::Kleur(base::kPairScreen);
    base::StatusRegel(base::ProgTekst(txt::kGdImportTitle), 1);
    writeKeyRow(txt::kGdImportKeys);
    if (!catalogueWritable()) return;
    if (!GdBestandenKiezen(target_, choice_)) return;
    report_ = importReportFile(engine::STAMFILE, kGdReportExtension, kTemporaryGdReport);
    if (!report_.usable) {
      tellFailure(txt::kGdFileNotWritable, report_.path);
      return;
    }
    try {
      openTarget();
      openFiles();
      numberRecords();
      convertRecords();
      finish();
    } catch (const Stopped&) {
      abandon();
    }
  }

 private:
  bool catalogueWritable() const {
    const std::string catalogue = base::CATPATH + std::string(kGenealogies);
    if (base::BestandToegang(catalogue, 2)) return true;
    (void)base::showMessage(
        {base::ProgTekst(txt::kGdFileNotWritable) + catalogue,
         base::ProgTekst(txt::kGdFileNotWritableWhy),
         base::ProgTekst(txt::kGdFileNotWritableHow),
         base::ProgTekst(txt::kGdCatalogueNeededFor) + base::ProgTekst(txt::kGdImportTitle) +
             base::ProgTekst(txt::kGdCatalogueNeededEnd),
         {},
         base::ProgTekst(txt::kPressAKey)},
        base::kMessageBeep | base::kMessageCentred);
    return false;
  }

  void openTarget() {
    engine::PROGRAMMASTATUS &= ~engine::kGenealogiesReadOnly;
    if (target_.refusedAsOpenElsewhere()) throw Stopped{};
    if (!target_.begin() || engine::TabelOpenen(engine::STAMFILE, 0, 0) != engine::kTablesOpen) {
      tellFailure(txt::kGdTargetNotOpened, engine::STAMFILE);
      throw Stopped{};
    }
    for (const int table : {engine::kPersons, engine::kRelations})
      engine::TABEL[static_cast<std::size_t>(table)].AANTALRECORDS = 0;
    drawRunWindow(txt::kGdNumberingTitle, txt::kGdNumberingKeys, base::kFrameSingle);
  }

  void openFiles() {
    if (const auto failed = files_.open(choice_.files)) {
      tellFailure(txt::kGdFileNotOpened, *failed);
      throw Stopped{};
    }
    base::VOORTGANGLOG = report_.path;
    queueHeading();
    for (int text = txt::kGdReportFilesBlank; text <= txt::kGdReportFileChecksRule; ++text)
      base::VoortgangVenster(base::ProgTekst(text), base::kProgressQueue);
    for (const FindingLine& line : files_.fileFindings())
      for (const auto& [finding, text] : kFileFindingTexts)
        if (finding == line.finding) base::VoortgangVenster(base::ProgTekst(text));
    bars_.draw();
    context_.place = [this](std::int32_t n) { return files_.place(n); };
    context_.remark = [this](std::int32_t start, std::int16_t kind) { return files_.remark(start, kind); };
    context_.dateWords = importDateWords();
    context_.qualifiersAsWords = choice_.qualifiersAsWords;
    context_.layout = engine::fileDateLayout();
    context_.male = engine::BESTAND.KARAKTERMAN;
    context_.female = engine::BESTAND.KARAKTERVROUW;
  }

  void queueHeading() const {
    base::VoortgangVenster(base::ProgTekst(txt::kGdImportReportTitle),
                           base::kProgressQueue | base::kProgressReset);
    base::VoortgangVenster(base::ProgTekst(txt::kGdImportReportRule), base::kProgressQueue);
    const std::string& persons = choice_.files.persons;
    base::VoortgangVenster(base::ProgTekst(txt::kGdImportReportFiles) +
                               persons.substr(0, persons.size() >= 4 ? persons.size() - 4 : 0),
                           base::kProgressQueue);
    base::VoortgangVenster(base::ProgTekst(txt::kGdImportReportTarget) + engine::STAMFILE,
                           base::kProgressQueue);
    base::VoortgangVenster(base::ProgTekst(txt::kGdImportReportDate) + importDay(), base::kProgressQueue);
  }

  void queuePhase(int first) const {
    if (base::VOORTGANGTELLER == 0) {
      queueHeading();
    } else {
      base::VoortgangVenster({}, base::kProgressReset);
    }
    for (int text = first; text < first + 3; ++text)
      base::VoortgangVenster(base::ProgTekst(text), base::kProgressQueue);
  }

  void pollStop() const {
    if (stopConfirmed(txt::kGdImportStopQuestion)) throw Stopped{};
  }

  void numberRecords() {
    const auto live = [this](auto read, std::int32_t count) {
      return [this, read, count](std::int32_t i) {
        pollStop();
        base::Voortgangsbalk(0, 0, 0, i - 1, count, 0, i);
        return read(i);
      };
    };
    numbers_.persons = NumberMap(
        files_.personCount(),
        live([this](std::int32_t i) { return !isMarkedDeleted(files_.person(i)); }, files_.personCount()),
        choice_.keepNumbers);
    bars_.start(engine::kRelations);
    numbers_.relations = NumberMap(
        files_.relationCount(),
        live([this](std::int32_t i) { return !isMarkedDeleted(files_.relation(i)); }, files_.relationCount()),
        choice_.keepNumbers);
  }

  void report(const std::string& line) {
    base::VoortgangVenster(label_ + " " + line);
    label_.assign(label_.size(), ' ');
  }

  void reportBrokenChains(const std::vector<std::int32_t>& brokenAt) {
    for (const std::int32_t record : brokenAt)
      report(base::ProgTekst(txt::kGdRemarkBroken) + "(" + std::to_string(record) + ")" +
             base::ProgTekst(txt::kGdRemarkBroken2));
  }

  void putField(int table, int field, const std::string& value) {
    const int type = engine::fieldsOf(table)[static_cast<std::size_t>(field)].VELDTYPE;
    const bool memo = type == kTypeMemoLines || type == kTypeMemoOneLine;
    const auto written =
        memo ? engine::VeldInhoudPut(table, field, value + std::string(kMemoEnd), engine::kWriteMemoText)
             : engine::VeldInhoudPut(table, field, value);
    if (!written.ok() && !written.failure.empty()) report(written.failure);
  }

  template <typename Fill>
  void fillFields(int table, const TargetLinks& links, Fill fill) {
    for (std::size_t t = 0; t < links.fields.size() && t < links.items.size(); ++t) {
      if (links.items[t].empty()) continue;
      const int field = links.fields[t];
      const int type = engine::fieldsOf(table)[static_cast<std::size_t>(field)].VELDTYPE;
      const auto current = [table, field] {
        return engine::VeldInhoudGet(table, field, engine::kReadMemoText | engine::kWithoutMemoEnd).text;
      };
      const FilledField filled = fill(links.items[t], joinOfFieldType(type), current);
      reportBrokenChains(filled.brokenAt);
      if (filled.value) putField(table, field, *filled.value);
    }
  }

  void stamp(int table) {
    const auto& t = engine::TABEL[static_cast<std::size_t>(table)];
    if (t.VELDWIJZIGDATUM != 0) (void)engine::VeldInhoudPut(table, t.VELDWIJZIGDATUM, importDay());
  }

  void store(int table, std::int32_t number) {
    if (engine::RecordSchrijf(table, number).outcome != engine::WriteOutcome::Written) {
      report(base::ProgTekst(txt::kGdRecordNotWritten));
      return;
    }
    auto& t = engine::TABEL[static_cast<std::size_t>(table)];
    t.AANTALRECORDS = std::max(t.AANTALRECORDS, number);
  }

  void putPerson(int field, const PersonReference& reference, std::int32_t relation, std::int32_t gdNumber,
                 int texts) {
    if (reference.outsideFile) report(referenceLine(texts, relation, gdNumber));
    (void)engine::VeldInhoudPut(engine::kPersons, field, std::to_string(reference.number));
  }

  void convertRecords() {
    drawRunWindow(txt::kGdConvertingTitle, txt::kGdConvertingKeys, base::kFrameSingle);
    bars_.draw();
    convertPass(engine::kPersons, txt::kGdReportPersonsBlank, files_.personCount(), numbers_.persons,
                [this](std::int32_t i, std::int32_t number) { convertPerson(i, number); });
    convertPass(engine::kRelations, txt::kGdReportRelationsBlank, files_.relationCount(), numbers_.relations,
                [this](std::int32_t i, std::int32_t number) { convertRelation(i, number); });
  }

  // One pass over the records 2 to count + 1 of a file, converting those that the map takes.
  template <typename Convert>
  void convertPass(int table, int section, std::int32_t count, const NumberMap& map, Convert convert) {
    queuePhase(section);
    bars_.start(table);
    for (std::int32_t i = 2; i <= count + 1; ++i) {
      pollStop();
      const std::int32_t number = map[i];
      base::Voortgangsbalk(0, 0, 0, i - 1, count, 0, number);
      if (number > 0) convert(i, number);
    }
  }

  void convertPerson(std::int32_t i, std::int32_t number) {
    label_ = recordLabel(number, kLabelWidth);
    engine::RecordLees(engine::kPersons, 0);
    const PersonRecord gd = files_.person(i);
    fillFields(engine::kPersons, choice_.persons,
               [&](const std::string& links, FieldJoin join, const auto& current) {
                 return fillPersonField(gd, links, join, current, context_);
               });
    const std::int32_t v = gd.number(PersonField::ParentsRelation);
    const Parents parents = parentsOf(v, numbers_.relations, numbers_.persons,
                                      [this](std::int32_t r) { return files_.relation(r); });
    if (parents.relationOutsideFile) report(referenceLine(txt::kGdParentsOutside, i, v));
    if (parents.father || parents.mother) {
      const RelationRecord couple = files_.relation(v);
      const auto& b = engine::BESTAND;
      putPerson(b.VELDVADER, *parents.father, v, couple.number(RelationField::Husband),
                txt::kGdHusbandOutside);
      putPerson(b.VELDMOEDER, *parents.mother, v, couple.number(RelationField::Wife), txt::kGdWifeOutside);
    }
    stamp(engine::kPersons);
    store(engine::kPersons, number);
  }

  void convertRelation(std::int32_t i, std::int32_t number) {
    label_ = recordLabel(number, kLabelWidth);
    engine::RecordLees(engine::kRelations, 0);
    const RelationRecord gd = files_.relation(i);
    fillFields(engine::kRelations, choice_.relations,
               [&](const std::string& links, FieldJoin join, const auto& current) {
                 return fillRelationField(gd, links, join, current, context_);
               });
    const auto& b = engine::BESTAND;
    const std::pair<int, RelationField> partners[] = {{txt::kGdHusbandOutside, RelationField::Husband},
                                                      {txt::kGdWifeOutside, RelationField::Wife}};
    for (const auto& [texts, role] : partners) {
      const std::int32_t h = gd.number(role);
      const PersonReference reference = personReference(h, numbers_.persons);
      if (reference.outsideFile) report(referenceLine(texts, i, h));
      const int field = -(role == RelationField::Husband ? b.VELDMAN : b.VELDVROUW);
      (void)engine::VeldInhoudPut(engine::kRelations, field, std::to_string(reference.number));
    }
    stamp(engine::kRelations);
    store(engine::kRelations, number);
  }

  void closeEverything() {
    files_.close();
    base::VoortgangVenster({}, base::kProgressCloseLog);
    base::VOORTGANGLOG.clear();
    engine::TabelSluiten(0);
    engine::FILESOPEN = engine::kTableNotOpened;
  }

  void abandon() {
    closeEverything();
    target_.abandon();
    deleteTemporaryReport(report_);
  }

  void finish() {
    const bool messages = base::VOORTGANGTELLER > 0;
    if (messages) {
      base::VoortgangVenster({}, base::kProgressReset);
      base::VoortgangVenster(base::ProgTekst(txt::kGdReportEnd));
    }
    closeEverything();
    target_.finished();
    if (messages) {
      writeKeyRow(txt::kPressAKey);
      (void)base::ToetsLees();
    }
    base::Kleur(base::kPairScreen);
    base::KaderTeken(2, 2, 23, 79, base::kFrameSingle);
    base::PrintAt(9, 1, std::string(1, static_cast<char>(179)));
    base::PrintAt(9, 80, std::string(1, static_cast<char>(179)));
    clearWorkArea();
    writeKeyRow(txt::kGdImportDoneKeys);
    offerAsCurrent();
    if (messages && reportCanBeShown(report_) &&
        answeredYes({base::ProgTekst(txt::kGdShowReport), base::ProgTekst(txt::kGdShowReportAsk)}, 0,
                    Preset::Yes)) {
      base::KaderTeken(1, 1, base::terminal().rows(), base::kScreenColumns, base::kFrameClear);
      showReport(report_);
    }
    deleteTemporaryReport(report_);
  }

  void offerAsCurrent() const {
    if (!answeredYes({base::ProgTekst(txt::kGdMakeCurrent), base::ProgTekst(txt::kGdMakeCurrentAsk)}, 0,
                     Preset::Yes))
      return;
    std::string name = engine::STAMFILE;
    if (!base::RUNPATH.empty() && base::UPCASE(name).starts_with(base::UPCASE(base::RUNPATH)))
      name.erase(0, base::RUNPATH.size());
    base::SYSINFO.STAMBOOMNAAM = name;
  }

  ImportTarget target_;
  ImportChoice choice_;
  GdFileSet files_;
  ImportNumbers numbers_;
  ImportContext context_;
  ReportFile report_;
  TableBars bars_;
  std::string label_;
};

}  // namespace

void GdImport() {
  ImportRun().run();
}

}  // namespace tolbrix::exchange::gd
