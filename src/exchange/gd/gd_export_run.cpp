// GdExport: the open genealogy as a GD file set. Persons are numbered in the order of the
// current sort index, relations as they are first needed; a child whose parents have no
// relation gets one in the GD files only, since the genealogy's own files are never written.
// Values that had to be cut go to a report; a stop or a failure removes the four files again.
#include <algorithm>
#include <array>
#include <map>
#include <span>
#include <utility>

#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/texts.h"
#include "base/ui/key.h"
#include "base/ui/keyboard.h"
#include "base/ui/messages.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "base/ui/title_line.h"
#include "engine/fields/display_forms.h"
#include "engine/fields/field_access.h"
#include "engine/fields/privacy.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "engine/relations/index_file.h"
#include "engine/relations/relative_search.h"
#include "engine/sortindex/sort_index.h"
#include "engine/tables/table_files.h"
#include "exchange/answer_field.h"
#include "exchange/gd/gd_export_fields.h"
#include "exchange/gd/gd_export_target.h"
#include "exchange/gd/gd_family.h"
#include "exchange/gd/gd_items.h"
#include "exchange/gd/gd_module.h"
#include "exchange/gd/gd_relation_numbers.h"
#include "exchange/gd/gd_remarks.h"
#include "exchange/gd/gd_screens.h"
#include "exchange/import_report.h"
#include "output/dialogs/privacy_choice.h"
#include "texts/tq_gd.h"
#include "texts/tqrun.h"

namespace tolbrix::exchange::gd {
namespace {

constexpr std::int32_t kMostIndexEntries = 30000;
constexpr std::size_t kLabelWidth = 6;
constexpr int kTypeMemoLines = 46, kTypeMemoOneLine = 47;
constexpr std::uint8_t kSurnameItem = 1;

struct Stopped {};           // the user stopped the export
struct Failed {};            // a file failed, after its message
struct NumbersExhausted {};  // a GD number would pass 32767

std::int32_t indexEntries(int table) {
  return engine::TABEL[static_cast<std::size_t>(table)].SORTAANTAL;
}

void refuseSize() {
  base::Kleur(base::kPairMessage);
  base::KaderTeken(10, 5, 17, 76, base::kFrameDouble);
  const int texts[] = {txt::kGdExportTooLarge, txt::kGdExportTooLarge2, txt::kGdExportTooLarge3};
  for (int i = 0; i < 3; ++i) base::PrintAt(12 + i, 7, base::ProgTekst(texts[i]));
  base::PrintAt(16, 7, base::ProgTekst(txt::kPressAKey));
  (void)base::ToetsLees();
  base::Kleur(base::kPairScreen);
}

// GdVeldTekst: the texts of the linked fields of the buffered record, joined by one blank.
std::string linkedText(int table, std::string_view links) {
  std::vector<std::string> texts;
  for (const char c : links) {
    const int field = static_cast<unsigned char>(c);
    const int type = engine::fieldsOf(table)[static_cast<std::size_t>(field)].VELDTYPE;
    if (type == kTypeMemoLines || type == kTypeMemoOneLine) {
      texts.push_back(memoText(engine::VeldInhoudGet(table, field, engine::kReadMemoText).text));
    } else {
      texts.push_back(engine::fieldText(engine::VeldInhoudGet(table, field).text));
    }
  }
  return joinedTexts(texts);
}

class ExportRun {
 public:
  explicit ExportRun(ExportTarget target)
      : target_(std::move(target)),
        places_([this](std::int32_t n, const PlaceRecord& r) { put(placeFile_, n, r); }),
        remarks_([this](std::int32_t n) { return remarkFile_.read<RemarkLayout>(n); },
                 [this](std::int32_t n, const RemarkRecord& r) { put(remarkFile_, n, r); }) {}

  void run() {
    try {
      openFiles();
      prepare();
      personPass();
      relationPass();
      writeHeaders();
      finish();
    } catch (const Stopped&) {
      abandon();
    } catch (const Failed&) {
      abandon();
    } catch (const NumbersExhausted&) {
      refuseSize();
      abandon();
    }
  }

 private:
  template <typename Layout>
  void put(RecordFile& file, std::int32_t n, const Record<Layout>& record) {
    if (n > kLargestRecordNumber) throw NumbersExhausted{};
    if (!file.write(n, record)) {
      tellFailure(txt::kGdFileNotWritable, target_.files.persons);
      throw Failed{};
    }
  }

  void openFiles() {
    const GdFileNames& f = target_.files;
    const std::pair<RecordFile*, const std::string*> files[] = {{&personFile_, &f.persons},
                                                                {&relationFile_, &f.relations},
                                                                {&placeFile_, &f.places},
                                                                {&remarkFile_, &f.remarks}};
    opened_ = true;
    for (const auto& [file, name] : files)
      if (!file->open(*name, FileUse::Export)) {
        tellFailure(txt::kGdFileNotWritable, f.persons);
        throw Failed{};
      }
    const std::string stem = f.persons.substr(0, f.persons.size() - 4);
    report_ = importReportFile(stem, kGdReportExtension, kTemporaryGdReport);
    if (!report_.usable) {
      tellFailure(txt::kGdFileNotWritable, report_.path);
      throw Failed{};
    }
  }

  void prepare() {
    base::VOORTGANGTELLER = 0;
    base::VOORTGANGLOG = report_.path;
    context_ = {exportDateWords(), engine::fileDateLayout(), engine::BESTAND.KARAKTERMAN,
                engine::BESTAND.KARAKTERVROUW};
    relations_.emplace(engine::TABEL[engine::kRelations].AANTALRECORDS, [](Couple couple) {
      return engine::RelatieZoek(engine::kRelations, couple.first, couple.second, engine::kExactPair).records;
    });
    drawRunWindow(txt::kGdExportWindowTitle, txt::kGdExportWindowKeys, -1);
    persons_ = indexEntries(engine::kPersons);
    personMap_.assign(static_cast<std::size_t>(engine::TABEL[engine::kPersons].AANTALRECORDS) + 1, 0);
    for (std::int32_t i = 1; i <= persons_; ++i) {
      const std::int32_t record = std::abs(engine::TQsortIndexGet(engine::kPersons, i));
      if (record > 0 && static_cast<std::size_t>(record) < personMap_.size())
        personMap_[static_cast<std::size_t>(record)] = 1 + i;
    }
    bars_.draw();
    queueHeading();
    queueSection(txt::kGdReportPersonsBlank);
  }

  void queueHeading() const {
    base::VoortgangVenster(base::ProgTekst(txt::kGdExportReportTitle),
                           base::kProgressQueue | base::kProgressReset);
    base::VoortgangVenster(base::ProgTekst(txt::kGdExportReportRule), base::kProgressQueue);
    base::VoortgangVenster(base::ProgTekst(txt::kGdExportReportSource) + engine::STAMFILE,
                           base::kProgressQueue);
    const std::string& persons = target_.files.persons;
    base::VoortgangVenster(base::ProgTekst(txt::kGdExportReportFiles) + persons.substr(0, persons.size() - 4),
                           base::kProgressQueue);
    base::VoortgangVenster(base::ProgTekst(txt::kGdExportReportDate) + importDay(), base::kProgressQueue);
  }

  // The three lines that open a section, from its first text.
  static void queueSection(int first) {
    for (int text = first; text < first + 3; ++text)
      base::VoortgangVenster(base::ProgTekst(text), base::kProgressQueue);
  }

  void pollStop() const {
    if (stopConfirmed(txt::kGdExportStopQuestion)) throw Stopped{};
  }

  void report(const std::string& line) {
    base::VoortgangVenster(label_ + line);
    label_.assign(label_.size(), ' ');
  }

  void reportWarnings(const std::vector<ExportWarning>& warnings, int nameTexts) {
    for (const ExportWarning& w : warnings) {
      const std::string item = base::ProgTekst(nameTexts + w.item);
      const std::string value = "(" + w.value + ")";
      if (w.placeFull) {
        report(base::ProgTekst(txt::kGdPlaceFileFull) + item + base::ProgTekst(txt::kGdValueTooLong2) +
               value + base::ProgTekst(txt::kGdPlaceFileFull2));
      } else {
        report(base::ProgTekst(txt::kGdValueTooLong) + item + base::ProgTekst(txt::kGdValueTooLong2) + value +
               base::ProgTekst(txt::kGdValueTooLong3));
      }
    }
  }

  // A relation's GD number; the run ends when numbers run out.
  std::int32_t numberOf(std::int32_t relation) {
    const auto number = relations_->numberOf(relation);
    if (!number) throw NumbersExhausted{};
    return *number;
  }

  std::int32_t addRelation(Couple couple) {
    const auto relation = relations_->add(couple);
    if (!relation) throw NumbersExhausted{};
    return *relation;
  }

  Couple partnersOf(std::int32_t relation) const {
    if (relations_->isAdded(relation)) return relations_->partnersOfAdded(relation);
    const engine::PointerPair pair = engine::IndexFileGet(engine::kRelations, relation);
    return {pair.first, pair.second};
  }

  std::int32_t gdPerson(std::int32_t record) const {
    return record > 0 && static_cast<std::size_t>(record) < personMap_.size()
               ? personMap_[static_cast<std::size_t>(record)]
               : 0;
  }

  // A record that the privacy chosen protects keeps its place and its links in the files, and
  // nothing of its own but, for a person, the privacy text as its surname.
  static ItemText textsOf(int table, const std::vector<std::string>& links) {
    if (!engine::letOut(table))
      return [table](std::uint8_t item) {
        return table == engine::kPersons && item == kSurnameItem ? engine::privacyTextInForce()
                                                                 : std::string();
      };
    return [table, &links](std::uint8_t item) {
      return item < links.size() ? linkedText(table, links[item]) : std::string();
    };
  }

  static SameLinks sameOf(const std::vector<std::string>& links) {
    return [&links](std::uint8_t a, std::uint8_t b) {
      return a < links.size() && b < links.size() && links[a] == links[b];
    };
  }

  // The remarks of the buffered record, kind by kind; the first record and the bits written.
  std::pair<std::int32_t, std::int32_t> writeRemarks(int table, std::span<const Item> items,
                                                     std::span<const std::int16_t> kinds,
                                                     const std::vector<std::string>& links,
                                                     std::int32_t owner) {
    remarks_.startOwner();
    std::int32_t bits = 0;
    for (const std::int16_t kind : kinds) {
      const auto item = std::find_if(items.begin(), items.end(), [kind](const Item& i) {
        return i.kind == ItemKind::Remark && i.remarkKind == kind;
      });
      if (item == items.end()) continue;
      const auto n = static_cast<std::size_t>(item - items.begin()) + 1;
      const std::int32_t before = remarks_.lastRecord();
      const std::string text =
          n < links.size() && engine::letOut(table) ? linkedText(table, links[n]) : std::string();
      if (remarks_.write(kind, static_cast<std::int16_t>(owner), text) == RemarkWriter::Outcome::Full) {
        report(base::ProgTekst(txt::kGdRemarkFileFull));
        report(base::ProgTekst(txt::kGdRemarkFileFull2));
      }
      if (remarks_.lastRecord() > before) bits |= std::abs(kind);
    }
    return {remarks_.ownerStart(), bits};
  }

  void personPass() {
    for (std::int32_t i = 1; i <= persons_; ++i) {
      pollStop();
      const std::int32_t record = std::abs(engine::TQsortIndexGet(engine::kPersons, i));
      const std::int32_t own = gdPerson(record);
      base::Voortgangsbalk(0, 0, 0, i, persons_, 0, own);
      if (own == 0) continue;
      writePerson(record, own);
    }
    put(personFile_, 1, personHeader(persons_ + continuedPersons_));
  }

  void writePerson(std::int32_t record, std::int32_t own) {
    engine::RecordLees(engine::kPersons, record);
    if (!engine::letOut(engine::kPersons)) ++hiddenPersons_;
    label_ = recordLabel(own, kLabelWidth) + " ";
    PersonRecord gd;
    reportWarnings(fillPersonRecord(gd, textsOf(engine::kPersons, target_.personLinks),
                                    sameOf(target_.personLinks), places_, context_),
                   txt::kGdPersonItem1 - 1);
    std::vector<std::int32_t> relations =
        engine::RelatieZoek(engine::kRelations, record, 0, engine::kEitherPointer | engine::kSortByDate)
            .records;
    const std::vector<std::int32_t> added = relations_->addedWith(record);
    relations.insert(relations.end(), added.begin(), added.end());
    for (const std::int32_t child :
         engine::RelatieZoek(engine::kPersons, record, 0, engine::kEitherPointer).records) {
      const engine::PointerPair parents = engine::IndexFileGet(engine::kPersons, child);
      if (relations_->ofCouple({parents.first, parents.second}).empty())
        relations.push_back(addRelation({parents.first, parents.second}));
    }
    if (relations.size() > kMostRelations) relations.resize(kMostRelations);
    std::vector<std::int32_t> numbers;
    for (const std::int32_t r : relations) numbers.push_back(numberOf(r));
    const std::int32_t continuation = 1 + persons_ + continuedPersons_ + 1;
    if (const auto more = spreadRelations(gd, own, numbers, continuation)) {
      ++continuedPersons_;
      put(personFile_, continuation, *more);
    }
    gd.setNumber(PersonField::ParentsRelation, parentsRelation());
    const auto [first, bits] =
        writeRemarks(engine::kPersons, personItems(), kPersonRemarkKinds, target_.personLinks, own);
    gd.setNumber(PersonField::FirstRemark, first);
    gd.setNumber(PersonField::RemarkFlags, bits);
    put(personFile_, own, gd);
  }

  // The GD number of the buffered person's parents' relation, 0 for none.
  std::int32_t parentsRelation() {
    const auto& b = engine::BESTAND;
    std::int32_t father = engine::VeldInhoudGet(engine::kPersons, b.VELDVADER).number;
    std::int32_t mother = engine::VeldInhoudGet(engine::kPersons, b.VELDMOEDER).number;
    if (father < 1 && mother < 1) return 0;
    if (gdPerson(father) == 0) father = 0;
    if (gdPerson(mother) == 0) mother = 0;
    if (father == 0 && mother == 0) return 0;
    const std::vector<std::int32_t> found = relations_->ofCouple({father, mother});
    if (found.empty()) return numberOf(addRelation({father, mother}));
    std::int32_t last = 0;
    for (const std::int32_t r : found) last = numberOf(r);
    return last;
  }

  void relationPass() {
    bars_.start(engine::kRelations);
    if (base::VOORTGANGTELLER == 0) {
      queueHeading();
    } else {
      base::VoortgangVenster({}, base::kProgressReset);
    }
    queueSection(txt::kGdReportRelationsBlank);
    const std::vector<std::int32_t> order = relations_->order();
    const auto count = static_cast<std::int32_t>(order.size());
    for (std::int32_t i = 1; i <= count; ++i) {
      pollStop();
      base::Voortgangsbalk(0, 0, 0, i, count, 0, 1 + i);
      writeRelation(order[static_cast<std::size_t>(i - 1)], 1 + i, count);
    }
  }

  void writeRelation(std::int32_t relation, std::int32_t own, std::int32_t count) {
    const bool added = relations_->isAdded(relation);  // empty, and none of the genealogy's own
    engine::RecordLees(engine::kRelations, added ? 0 : relation);
    if (!added && !engine::letOut(engine::kRelations)) ++hiddenRelations_;
    label_ = recordLabel(own, kLabelWidth) + " ";
    RelationRecord gd;
    const Couple partners = partnersOf(relation);
    gd.setNumber(RelationField::Husband, partners.first > 0 ? gdPerson(partners.first) : 0);
    gd.setNumber(RelationField::Wife, partners.second > 0 ? gdPerson(partners.second) : 0);
    reportWarnings(fillRelationRecord(gd, textsOf(engine::kRelations, target_.relationLinks),
                                      sameOf(target_.relationLinks), places_, context_),
                   txt::kGdRelationItem1 - 1);
    const std::vector<std::int32_t> children = childrenOf(relation, partners);
    const std::int32_t continuation = 1 + count + continuedRelations_ + 1;
    if (const auto more = spreadChildren(gd, own, children, continuation)) {
      ++continuedRelations_;
      put(relationFile_, continuation, *more);
    }
    const auto [first, bits] =
        writeRemarks(engine::kRelations, relationItems(), kRelationRemarkKinds, target_.relationLinks, own);
    gd.setNumber(RelationField::FirstRemark, first);
    gd.setNumber(RelationField::RemarkFlags, -bits);
    put(relationFile_, own, gd);
  }

  // The GD numbers of the couple's exported children; a child whose parents have several
  // relations stands only under the last of them, elsewhere as 0.
  std::vector<std::int32_t> childrenOf(std::int32_t relation, Couple partners) const {
    std::vector<std::int32_t> numbers;
    if (partners.first < 1 && partners.second < 1) return numbers;
    for (const std::int32_t child :
         engine::RelatieZoek(engine::kPersons, partners.first, partners.second, engine::kSortByDate)
             .records) {
      const std::int32_t number = gdPerson(child);
      if (number == 0) continue;
      if (numbers.size() == kMostChildren) break;
      const engine::PointerPair parents = engine::IndexFileGet(engine::kPersons, child);
      bool elsewhere = false;
      if (parents.first >= 1 || parents.second >= 1) {
        const auto found = relations_->ofCouple({parents.first, parents.second});
        elsewhere = found.size() > 1 && found.back() != relation;
      }
      numbers.push_back(elsewhere ? 0 : number);
    }
    return numbers;
  }

  void writeHeaders() {
    put(relationFile_, 1,
        relationHeader(static_cast<std::int32_t>(relations_->order().size()) + continuedRelations_));
    put(placeFile_, 1, placeHeader(places_.lastRecord() - 1));
    put(remarkFile_, 1, remarkHeader(remarks_.lastRecord()));
  }

  bool closeFiles() {
    bool closed = true;
    for (RecordFile* file : {&personFile_, &relationFile_, &placeFile_, &remarkFile_})
      closed = static_cast<bool>(file->close()) && closed;
    base::VoortgangVenster({}, base::kProgressCloseLog);
    base::VOORTGANGLOG.clear();
    engine::TabelSluiten(0);
    engine::FILESOPEN = engine::kTableNotOpened;
    return closed;
  }

  void abandon() {
    (void)closeFiles();
    if (opened_) {
      const GdFileNames& f = target_.files;
      for (const auto* name : {&f.persons, &f.relations, &f.places, &f.remarks})
        if (base::BestandBestaat(*name)) (void)base::WissenBestand(*name);
    }
    deleteTemporaryReport(report_);
  }

  void finish() {
    const bool messages = base::VOORTGANGTELLER > 0;
    if (messages) {
      base::VoortgangVenster({}, base::kProgressReset);
      base::VoortgangVenster(base::ProgTekst(txt::kGdReportEnd));
    }
    if (!closeFiles()) {
      tellFailure(txt::kGdFileNotWritable, target_.files.persons);
      throw Failed{};
    }
    if (messages) {
      writeKeyRow(txt::kPressAKey);
      (void)base::ToetsLees();
      clearWorkArea();
      base::PrintAt(9, 1, std::string(1, static_cast<char>(179)));
      base::PrintAt(9, 80, std::string(1, static_cast<char>(179)));
      writeKeyRow(txt::kGdExportDoneKeys);
      if (reportCanBeShown(report_) &&
          answeredYes({base::ProgTekst(txt::kGdShowReport), base::ProgTekst(txt::kGdShowReportAsk)}, 0,
                      Preset::Yes)) {
        base::KaderTeken(1, 1, base::terminal().rows(), base::kScreenColumns, base::kFrameClear);
        showReport(report_);
      }
    }
    deleteTemporaryReport(report_);
    output::tellPrivacyApplied(hiddenPersons_, hiddenRelations_);
  }

  ExportTarget target_;
  RecordFile personFile_{PersonLayout::kLength}, relationFile_{RelationLayout::kLength};
  RecordFile placeFile_{PlaceLayout::kLength}, remarkFile_{RemarkLayout::kLength};
  PlaceIndex places_;
  RemarkWriter remarks_;
  ExportContext context_;
  ReportFile report_;
  bool opened_ = false;
  std::int32_t persons_ = 0, continuedPersons_ = 0, continuedRelations_ = 0;
  std::int32_t hiddenPersons_ = 0, hiddenRelations_ = 0;
  std::vector<std::int32_t> personMap_;
  std::optional<RelationNumbers> relations_;
  TableBars bars_;
  std::string label_;
};

}  // namespace

void GdExport() {
  base::Kleur(base::kPairScreen);
  base::StatusRegel(base::ProgTekst(txt::kGdExportTitle), 1);
  writeKeyRow(txt::kGdExportKeys);
  for (const int table : {engine::kPersons, engine::kRelations})
    engine::SortIndexOpenen(table, engine::TABEL[static_cast<std::size_t>(table)].HUIDIGEINDEX);
  if (indexEntries(engine::kPersons) > kMostIndexEntries ||
      indexEntries(engine::kRelations) > kMostIndexEntries) {
    refuseSize();
    return;
  }
  // The files leave the program: the privacy that the dialogue asks for holds while they are written.
  const engine::ScopedPrivacyLimit outputLimit(engine::PRIVACYGRENS);
  ExportTarget target;
  {
    const base::ScreenGuard keyRow(kKeyRow, 1, kKeyRow, base::kScreenColumns);
    if (!GdExportDoel(target)) return;
  }
  ExportRun(std::move(target)).run();
}

}  // namespace tolbrix::exchange::gd
