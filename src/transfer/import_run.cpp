// PortImport: the run that copies another genealogy's records into a target, for the import into
// the open genealogy, the take-over from another installation and the conversion to the
// standard definition.
#include <algorithm>
#include <optional>
#include <unordered_map>

#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/text/letter_case.h"
#include "base/ui/key.h"
#include "base/ui/keyboard.h"
#include "base/ui/line_editor.h"
#include "base/ui/menus.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "base/ui/title_line.h"
#include "engine/catalogue/catalogue.h"
#include "engine/definition/definition_reader.h"
#include "engine/program_state.h"
#include "engine/records/record_file.h"
#include "engine/relations/index_file.h"
#include "engine/relations/reverse_at_search.h"
#include "engine/sortindex/sort_index.h"
#include "engine/tables/genealogy_data.h"
#include "engine/tables/table_files.h"
#include "exchange/field_line.h"
#include "exchange/import_target.h"
#include "platform/files/drive_path.h"
#include "texts/tq_port.h"
#include "texts/tqrun.h"
#include "transfer/copy_screen.h"
#include "transfer/definitions.h"
#include "transfer/duplicate_keys.h"
#include "transfer/genealogy_replacement.h"
#include "transfer/import_options.h"
#include "transfer/linking_step.h"
#include "transfer/port_runs.h"
#include "transfer/port_screens.h"
#include "transfer/record_maps.h"
#include "transfer/transfer_run.h"
#include "transfer/trimming.h"

namespace tolbrix::transfer {

namespace {

constexpr std::int32_t kShortPointerLimit = 30000;
constexpr int kNameLength = 50;
constexpr std::string_view kGenealogies = "TOLBRIX.CAT";
constexpr std::string_view kDefinitions = "DEFFILES.CAT";

std::string fileNameOf(std::string_view path) {
  const auto slash = path.find_last_of('\\');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string stemOf(const engine::BestandType& b) {
  return rightTrimmed(engine::fieldText(b.PAD)) + rightTrimmed(engine::fieldText(b.FILENAAM));
}

// The definition cannot be worked with: said over the work area, which is cleared after the key.
void showUnusable(const std::string& title) {
  showUnusableDefinition(5, title);
  clearWorkArea();
}

enum class Step { Ahead, Again, End };

// The run reads each side's persons in number order, once for their keys and names and once
// more for the comparisons of those with candidates. Kept in memory, a side's records would be
// pushed out long before the next pass came back to them in a large genealogy (a side beside
// another keeps a sixth of a million town persons), so a forward pass takes them in long reads
// and keeps none; a record kept before is still taken from memory.
void readPerson(engine::RecordNumber person) {
  engine::RecordLeesVlag(engine::kPersons, person, engine::kReadWithPrivacy | engine::kReadPassing);
}

class ImportRun {
 public:
  ImportRun(PortMode mode, ConversionMark* conversionMark) : mode_(mode), conversionMark_(conversionMark) {}

  RunOutcome run() {
    start();
    if (targetInUse()) return finish();
    for (;;) {
      const Step setUp = mode_ == kImportMode    ? chooseSource()
                         : mode_ == kConvertMode ? setUpConversion()
                                                 : setUpTakeOver();
      if (setUp == Step::End) return finish();
      if (setUp == Step::Again) continue;
      if (exceedsCapacity()) {
        capacityMessage();
        return finish();
      }
      buildLinks();
      if (!VeldenKoppelen(run_, mode_ == kImportMode ? LinkingMode::Import : LinkingMode::Silent)) {
        if (mode_ == kImportMode) {
          dropSource();
          continue;
        }
        return finish();
      }
      break;
    }
    if (!buildMaps()) return finish();
    if (!confirmed() || targetInUse()) return finish();
    copy();
    return finish();
  }

 private:
  void start() {
    if (mode_ == kImportMode) {
      Side& target = run_.target;
      target.stem = stemOf(engine::BESTAND);
      target.definition = rightTrimmed(engine::fieldText(engine::BESTAND.DEFFILE));
      deletedTargetPersons_ = engine::VrijRecordZoek(engine::kPersons).count;
      engine::TabelSluiten(0);
      takeCurrent(target);
      targetPersons_ = target.records(engine::kPersons);
      targetRelations_ = target.records(engine::kRelations);
      outcome_.other = target.stem;
    } else {
      engine::TabelSluiten(0);
      engine::FILESOPEN = engine::kTableNotOpened;
    }
  }

  // The open genealogy may be open in another program too: asked at the start and before the copy.
  bool targetInUse() {
    if (mode_ == kImportMode) outcome_.inUse = engine::dataFileInUse(run_.target.stem).value_or("");
    return !outcome_.inUse.empty();
  }

  // The user's choice of the genealogy to import from, and the options.
  Step chooseSource() {
    base::StatusRegel(base::ProgTekst(txt::kPortImportTitle));
    clearWorkArea();
    base::Positie(base::terminal().rows(), 2);
    base::TekstSneltoets(base::ProgTekst(txt::kPortImportKeys));
    base::PrintAt(3, 3, base::ProgTekst(txt::kPortImportInto) + run_.target.stem);
    if (engine::programState(engine::kGenealogiesReadOnly)) {
      base::Kleur(base::kPairMessage);
      base::KaderTeken(10, 5, 15, 75, base::kFrameDouble);
      printLines(11, 7, {txt::kPortTargetReadOnly, txt::kPortNoImportReadOnly});
      base::PrintAt(14, 7, base::ProgTekst(txt::kPressAKey));
      beepIfEnabled();
      (void)base::ToetsLees();
      return Step::End;
    }
    printLines(5, 3, {txt::kPortImportHelp1, txt::kPortImportHelp2, txt::kPortImportHelp3});
    if (sourceName_.empty()) sourceName_ = base::RUNPATH + "DATA\\";
    if (!editSourceName()) return Step::End;
    outcome_.work = sourceName_;
    outcome_.keepTempFiles = exchange::TempFilesAanwezig(sourceName_);
    if (!base::BestandBestaat(sourceName_ + ".DEF")) {
      beepIfEnabled();
      base::VensterTeken(5, 3, 11, 78, base::kFrameDouble, "", 3);
      base::PrintAt(7, 5, base::ProgTekst(txt::kPortSourceMissing) + sourceName_);
      base::PrintAt(9, 5, base::ProgTekst(txt::kPortSourceMissingKeys));
      const base::Key key = base::ToetsLees();
      return base::isChar(key, base::kEsc) ? Step::End : Step::Again;
    }
    if (!readDefinition(sourceName_ + ".DEF") || !usableDefinition()) {
      showUnusable(sourceName_);
      return Step::End;
    }
    run_.source.stem = sourceName_;
    run_.source.definition = rightTrimmed(engine::fieldText(engine::BESTAND.DEFFILE));
    options_ = {};
    options_.sameDefinition = fileNameOf(run_.source.definition) == fileNameOf(run_.target.definition);
    options_.targetPersons = targetPersons_;
    options_.targetRelations = targetRelations_;
    if (options_.sameDefinition ||
        (engine::isFullGenealogy(engine::BESTAND) && engine::isFullGenealogy(run_.target.bestand()))) {
      const OptionsOutcome asked = ImportOpties(options_, run_.target);
      if (asked == OptionsOutcome::Back) return Step::Again;
      if (asked == OptionsOutcome::Stop) return Step::End;
    }
    run_.merge = options_.merge;
    run_.keepNumbers = options_.keepNumbers;
    return openSource() ? Step::Ahead : Step::End;
  }

  bool editSourceName() {
    for (;;) {
      base::Kleur(base::kPairMessage);
      base::KaderTeken(14, 3, 22, 78, base::kFrameDouble);
      base::PrintAt(15, 5, base::ProgTekst(txt::kPortSourcePrompt));
      base::Positie(16, 5);
      int flags = base::kEditInverse | base::kEditCapitals | base::kEditFileName, length = kNameLength;
      base::Key keys = " " + base::keyTag(base::extendedKey(base::scan::kF1)) + " ";
      base::InvoerRegel(sourceName_, flags, length, keys);
      base::Kleur(base::kPairScreen);
      if (base::isChar(keys, base::kEsc)) return false;
      if (base::isExtended(keys, base::scan::kF1)) {
        engine::CatalogueChoice choice;
        if (engine::CatalogusKeuze(kGenealogies, choice, 0) == engine::CatalogueOutcome::Done &&
            !rightTrimmed(choice.file).empty())
          sourceName_ = base::PadCompleet(base::RUNPATH, rightTrimmed(engine::fieldText(choice.file)));
        continue;
      }
      if (!base::isChar(keys, base::kEnter)) continue;
      sourceName_ = platform::fromUserPath(rightTrimmed(sourceName_));
      if (!sourceName_.empty() && base::PadBruikbaar(sourceName_ + ".DEF")) {
        sourceName_ = base::PadCompleet(base::RUNPATH, sourceName_);
        // A genealogy cannot be read and written at once through the same files.
        if (base::UPCASE(sourceName_) != base::UPCASE(run_.target.stem)) return true;
      }
      beepIfEnabled();
    }
  }

  // The source opens read-only, its work files in the temp folder; its definition becomes the IN set.
  bool openSource() {
    const bool opened =
        engine::TabelOpenen(run_.source.stem, 0, engine::kOpenReadOnly | engine::kSortFilesInTemp) ==
        engine::kTablesOpen;
    engine::TabelSluiten(0);
    engine::FILESOPEN = engine::kTableNotOpened;
    if (!opened) return failed(run_.source.stem);
    takeCurrent(run_.source);
    return true;
  }

  void dropSource() { run_.source.genealogy = engine::Genealogy(); }

  Step setUpConversion() {
    const std::string oldName = rightTrimmed(base::SYSINFO.STAMBOOMNAAM);
    run_.source.stem = base::PadCompleet(base::RUNPATH, oldName);
    run_.source.definition = rightTrimmed(engine::fieldText(engine::BESTAND.DEFFILE));
    const std::string fileName = rightTrimmed(engine::fieldText(engine::BESTAND.FILENAAM));
    takeCurrent(run_.source);
    const std::string renamed = convertedName(oldName, fileName);
    conversion_ = Conversion{oldName, base::PadCompleet(base::RUNPATH, renamed), true};
    base::SYSINFO.STAMBOOMNAAM = renamed;
    engine::STAMFILE = conversion_.newStem;
    run_.target.stem = conversion_.newStem;
    outcome_.other = conversion_.newStem;
    const std::string standard = rightTrimmed(base::ProgTekst(txt::kPortStandardDefinition));
    const std::string named = base::optionSet(base::kOptionCompleteDefinitionPath)
                                  ? base::PadCompleet(base::RUNPATH, standard)
                                  : standard;
    if (conversionMark_ && !conversionMark_->copying(conversion_.newStem))
      return failedStep(conversionMark_->file());
    if (!writeReference(conversion_.newStem, named)) return failedStep(conversion_.newStem + ".DEF");
    if (!takeTargetDefinition(standard)) return Step::End;
    run_.keepNumbers = true;
    return Step::Ahead;
  }

  Step setUpTakeOver() {
    const OtherInstallation other = InstallatieKeuze();
    if (other.folder.empty()) return Step::End;
    const std::string language = other.folder + "\\" + rightTrimmed(base::SYSINFO.TAAL) + "\\";
    base::StatusRegel(base::ProgTekst(txt::kPortTakeOverTitle), 1);
    clearWorkArea();
    base::PrintAt(3, 5, base::ProgTekst(txt::kPortChooseTakeOver));
    engine::CatalogueChoice choice;
    const bool picked = engine::CatalogusKeuze(language + std::string(kGenealogies), choice, 0) ==
                        engine::CatalogueOutcome::Done;
    clearWorkArea();
    const std::string file = picked ? rightTrimmed(engine::fieldText(choice.file)) : std::string();
    if (file.empty()) return Step::End;
    run_.source.stem = base::PadCompleet(language, file);
    description_ = rightTrimmed(choice.description);
    if (!base::BestandBestaat(run_.source.stem + ".DEF")) {
      showUnusable(run_.source.stem);
      return Step::End;
    }
    outcome_.work = run_.source.stem;
    outcome_.keepTempFiles = exchange::TempFilesAanwezig(run_.source.stem);
    {
      const std::string ownRunPath = std::exchange(base::RUNPATH, language);
      const bool read = readDefinition(run_.source.stem + ".DEF");
      base::RUNPATH = ownRunPath;
      if (!read || !usableDefinition()) {
        showUnusable(run_.source.stem);
        return Step::End;
      }
    }
    run_.source.definition = rightTrimmed(engine::fieldText(engine::BESTAND.DEFFILE));
    if (!openSource()) return Step::End;
    // The target is looked at before anything is brought over, so that a refused take-over
    // leaves this installation as it was.
    run_.target.stem = base::RUNPATH + "DATA\\" + fileNameOf(run_.source.stem);
    if (!base::PadBruikbaar(run_.target.stem + ".DEF")) return Step::End;
    if (base::BestandBestaat(run_.target.stem + ".DEF")) {
      refuseExistingTarget();
      return Step::End;
    }
    const std::string definition = takeOverDefinition(language);
    if (definition.empty()) return Step::End;
    if (!takeOverMark_.emplace(run_.target.stem).written()) return failedStep(takeOverMark_->file());
    for (const char* extension : {".LST", ".INF"})
      if (base::BestandBestaat(run_.source.stem + extension) &&
          !base::KopierenBestand(run_.source.stem + extension, run_.target.stem + extension))
        return failedStep(run_.target.stem + extension);
    outcome_.other = run_.target.stem;
    if (!takeTargetDefinition(definition)) return Step::End;
    run_.keepNumbers = true;
    return Step::Ahead;
  }

  // An existing genealogy is never overwritten.
  void refuseExistingTarget() {
    beepIfEnabled();
    base::VensterTeken(5, 3, 11, 78, base::kFrameDouble, run_.target.stem, 3);
    printLines(7, 5,
               {txt::kPortTakeOverExists, txt::kPortTakeOverNotOverwritten, txt::kPortTakeOverExistsKey});
    (void)base::ToetsLees();
    clearWorkArea();
  }

  // The definition that a genealogy taken over gets; empty when the user refused to bring it.
  std::string takeOverDefinition(const std::string& language) {
    const std::string name = fileNameOf(run_.source.definition);
    if ((" " + base::ProgTekst(txt::kPortOlderDefinitions) + " ").find(" " + name + " ") != std::string::npos)
      return rightTrimmed(base::ProgTekst(txt::kPortStandardDefinition));
    if (base::BestandBestaat(base::RUNPATH + name)) return name;
    beepIfEnabled();
    clearWorkArea();
    printLines(3, 3, {txt::kPortBringDefinition1, txt::kPortBringDefinition2});
    const exchange::Reply reply = ask(textLines({txt::kPortBringDefinitionQuestion}), exchange::Preset::Yes);
    clearWorkArea();
    if (reply != exchange::Reply::Yes) return {};
    // A copy cut short by a full disk is no definition to keep.
    if (!base::KopierenBestand(run_.source.definition, base::RUNPATH + name)) {
      (void)base::WissenBestand(base::RUNPATH + name);
      outcome_.failure = base::RUNPATH + name;
      return {};
    }
    if (base::BestandBestaat(language + std::string(kDefinitions))) {
      engine::CatalogueChoice described{run_.source.definition, {}};
      (void)engine::CatalogusKeuze(language + std::string(kDefinitions), described, engine::kCallLookUp);
      engine::CatalogueChoice entry{name, described.description};
      (void)engine::CatalogusKeuze(kDefinitions, entry, engine::kCallAppend | engine::kCallSetDescription);
    }
    return name;
  }

  bool takeTargetDefinition(const std::string& definition) {
    if (!readDefinition(base::PadCompleet(base::RUNPATH, definition)))
      return failed(base::PadCompleet(base::RUNPATH, definition));
    run_.target.definition = rightTrimmed(engine::fieldText(engine::BESTAND.DEFFILE));
    targetDefinition_ = base::PadCompleet(base::RUNPATH, definition);
    takeCurrent(run_.target);
    return true;
  }

  bool exceedsCapacity() const {
    return !run_.target.bestand().LONGPOINTERS &&
           run_.source.records(engine::kPersons) + targetPersons_ > kShortPointerLimit;
  }

  void buildLinks() {
    clearWorkArea();
    for (const int table : {int{engine::kPersons}, int{engine::kRelations}}) {
      if (!run_.source.hasTable(table) || !run_.target.hasTable(table)) continue;
      TableLinks links = VeldKoppelingBouw(table, run_.source, run_.target);
      links.convert = DefinitieVerschil(table, run_.source, run_.target);
      run_.links.at(static_cast<std::size_t>(table)) = std::move(links);
    }
  }

  KeyRule keyRule() const {
    return {options_.sameDefinition, options_.keyFields, run_.source.bestand(), run_.target.bestand()};
  }

  bool buildMaps() {
    clearWorkArea();
    counts_.existing = targetPersons_ - deletedTargetPersons_;
    if (!openSide(run_.source, 0, engine::kOpenReadOnly | engine::kSortFilesInTemp))
      return failed(run_.source.stem);
    const bool mapped = run_.merge ? duplicateMap() : straightMap();
    if (mapped) relationMap();
    closeSide(run_.source);
    if (run_.merge || mapped) closeSide(run_.target);
    clearWorkArea();
    return mapped;
  }

  bool straightMap() {
    std::vector<bool> deleted;
    {
      const Current source(run_.source);
      const std::int32_t persons = engine::TABEL[engine::kPersons].AANTALRECORDS;
      deleted.assign(static_cast<std::size_t>(persons) + 1, false);
      for (std::int32_t k = 1; k <= persons; ++k) {
        readPerson(k);
        deleted[static_cast<std::size_t>(k)] = personDeleted();
      }
    }
    straightPersonMap(run_, deleted, targetPersons_, counts_);
    return openTarget();
  }

  bool openTarget() {
    const std::int32_t saved = engine::PROGRAMMASTATUS;
    engine::PROGRAMMASTATUS &= ~engine::kGenealogiesReadOnly;
    const bool opened = openSide(run_.target, 0, 0);
    engine::PROGRAMMASTATUS = saved;
    return opened || failed(run_.target.stem);
  }

  // A way out on which the user is told which file stopped the run.
  bool failed(const std::string& file) {
    outcome_.failure = file;
    return false;
  }
  Step failedStep(const std::string& file) {
    outcome_.failure = file;
    return Step::End;
  }

  bool duplicateMap() {
    if (!openSide(run_.target, 0, engine::kOpenReadOnly)) return failed(run_.target.stem);
    const KeyRule rule = keyRule();
    progressLine(txt::kPortReadingPersons);
    targetNames_ = {};
    sourceNames_ = {};
    NumberedTexts targetKeys;
    {
      const Current target(run_.target);
      targetNames_.reserve(targetPersons_);
      targetKeys.reserve(static_cast<std::size_t>(targetPersons_), 0);
      for (std::int32_t m = 1; m <= targetPersons_; ++m) {
        readPerson(m);
        targetNames_.addNext(bufferedDisplayName());
        targetKeys.add(personDeleted() ? std::string() : SleutelMaak(rule));
        if (m % 10 == 0) base::Voortgangsbalk(22, barColumn_, 77 - barColumn_, m, targetPersons_, 0);
      }
    }
    NumberedTexts sourceKeys;
    std::vector<bool> sourceDeleted;
    {
      const Current source(run_.source);
      const std::int32_t persons = std::max(engine::TABEL[engine::kPersons].AANTALRECORDS, 0);
      sourceDeleted.assign(static_cast<std::size_t>(persons) + 1, false);
      sourceNames_.reserve(persons);
      sourceKeys.reserve(static_cast<std::size_t>(persons), 0);
      for (std::int32_t k = 1; k <= persons; ++k) {
        readPerson(k);
        sourceNames_.addNext(bufferedDisplayName());
        const bool deleted = personDeleted();
        sourceDeleted[static_cast<std::size_t>(k)] = deleted;
        sourceKeys.add(deleted ? std::string() : SleutelMaak(rule));
      }
    }
    const std::int32_t sourcePersons = sourceKeys.size();
    progressLine(txt::kPortMapping);
    DuplicateSearch search;
    search.alsoWithinSource = options_.alsoWithinSource;
    search.askOnDifference = options_.askOnDifference;
    search.targetPersons = targetPersons_;
    search.targetKey = [&](std::int32_t m) { return targetKeys[m]; };
    search.sourcePerson = [&](std::int32_t k) {
      if (k % 10 == 0) base::Voortgangsbalk(22, barColumn_, 77 - barColumn_, k, sourcePersons, 0);
      return SourcePerson{sourceDeleted[static_cast<std::size_t>(k)], sourceKeys[k]};
    };
    search.sourceComparison = [this](std::int32_t k) { return sourceComparison(k); };
    search.targetComparison = [this](std::int32_t m) { return targetComparison(m); };
    search.prefetch = [this](const std::vector<std::int32_t>& sources,
                             const std::vector<std::int32_t>& targets) { prefetch(sources, targets); };
    search.decide = [this](const DuplicateCandidate& pair) {
      return DubbelVergelijk(pair, run_.source, run_.target);
    };
    search.stopRequested = [] { return escapePressed(); };
    const bool done = duplicatePersonMap(run_, sourcePersons, search, counts_);
    // What the search read is not needed for the copy.
    sourceCache_ = {};
    targetCache_ = {};
    sourceNames_ = {};
    targetNames_ = {};
    closeSide(run_.target);
    return done && openTarget();
  }

  // A source person as the comparison needs it: read while the source is current.
  struct SourceRead {
    ConversionInput input;
    std::vector<std::pair<std::int32_t, std::string>> parents;  // number and name
  };

  SourceRead readSourcePerson(std::int32_t k, NameCache& names) {
    SourceRead read{{engine::kPersons, Purpose::CompareSource, k, 0, {}, {}}, {}};
    readPerson(k);
    read.input.source = bufferValues(engine::kPersons);
    for (const int field : {engine::BESTAND.VELDVADER, engine::BESTAND.VELDMOEDER}) {
      if (field <= 0 || static_cast<std::size_t>(field) >= read.input.source.size()) continue;
      const std::int32_t parent = read.input.source[static_cast<std::size_t>(field)].number;
      if (parent > 0) read.parents.emplace_back(parent, cachedDisplayName(parent, names));
    }
    return read;
  }

  // Converts outside the guards, since the converter reads both definitions from their sides.
  // The read's values move into the conversion.
  std::vector<Comparison> comparisonOfSource(SourceRead read) const {
    Converter converter = run_.converter(engine::kPersons);
    converter.personName = [&read](std::int32_t person) {
      for (const auto& [number, name] : read.parents)
        if (number == person) return name;
      return std::string("?");
    };
    return converter.convert(std::move(read.input)).comparison;
  }

  // The search asks for a batch's values once each, as a rule, so they are handed over rather
  // than copied; one asked for again is worked out afresh.
  std::vector<Comparison> sourceComparison(std::int32_t k) {
    if (auto cached = sourceCache_.extract(k)) return std::move(cached.mapped());
    SourceRead read;
    {
      const Current source(run_.source);
      read = readSourcePerson(k, sourceNames_);
    }
    return comparisonOfSource(std::move(read));
  }

  std::vector<Comparison> targetComparison(std::int32_t m) {
    if (auto cached = targetCache_.extract(m)) return std::move(cached.mapped());
    const Current target(run_.target);
    const engine::RecordGuard keep(engine::kPersons);
    readPerson(m);
    return candidateComparison(m, targetNames_);
  }

  // The comparison values of a batch, read with one change of genealogy per side.
  void prefetch(const std::vector<std::int32_t>& sources, const std::vector<std::int32_t>& targets) {
    sourceCache_.clear();
    targetCache_.clear();
    std::vector<SourceRead> reads;
    reads.reserve(sources.size());
    {
      const Current source(run_.source);
      const engine::RecordGuard keep(engine::kPersons);
      prefetchParentNames(sources, sourceNames_);
      for (const std::int32_t k : sources) reads.push_back(readSourcePerson(k, sourceNames_));
    }
    for (SourceRead& read : reads) {
      const std::int32_t k = read.input.sourceRecord;
      sourceCache_[k] = comparisonOfSource(std::move(read));
    }
    const Current target(run_.target);
    const engine::RecordGuard keep(engine::kPersons);
    prefetchParentNames(targets, targetNames_);
    for (const std::int32_t m : targets) {
      if (targetCache_.count(m) != 0) continue;
      readPerson(m);
      targetCache_[m] = candidateComparison(m, targetNames_);
    }
  }

  void progressLine(int text) {
    base::Kleur(base::kPairMessage);
    base::KaderTeken(21, 3, 23, 78, base::kFrameSingle);
    const std::string line = base::ProgTekst(text) + " ";
    base::PrintAt(22, 5, line);
    barColumn_ = 5 + static_cast<int>(line.size());
    base::Voortgangsbalk(22, barColumn_, 77 - barColumn_, 0, 1, 0);
  }

  static bool escapePressed() {
    const base::Key key = base::InkeyAlt();
    return base::isChar(key, base::kEsc);
  }

  void relationMap() {
    if (run_.tablesToCopy() < engine::kRelations) return;
    std::vector<engine::PointerPair> couples;
    {
      const Current source(run_.source);
      const std::int32_t relations = engine::TABEL[engine::kRelations].AANTALRECORDS;
      couples.reserve(static_cast<std::size_t>(relations));
      for (std::int32_t n = 1; n <= relations; ++n)
        couples.push_back(engine::IndexFileGet(engine::kRelations, n));
    }
    engine::PointerIndex targetCouples;
    {
      const Current target(run_.target);
      targetCouples = engine::pointerIndexOf(engine::kRelations);
    }
    const auto withPair = [&](engine::PointerPair pair) {
      return targetCouples.withPair(pair, targetCouples.size());
    };
    importRelationMap(run_, couples, withPair, options_.alsoWithinSource, targetPersons_, targetRelations_,
                      counts_);
  }

  bool confirmed() {
    if (mode_ != kImportMode) return finishingSteps();
    clearWorkArea();
    int row = 12;
    const auto line = [&](int text, std::int32_t number) {
      std::string shown = base::ProgTekst(text);
      shown.resize(44, ' ');
      const std::string digits = std::to_string(number);
      base::PrintAt(row++, 3, shown + std::string(digits.size() < 7 ? 7 - digits.size() : 0, ' ') + digits);
    };
    if (counts_.identical != 0) line(txt::kPortCountIdentical, counts_.identical);
    if (counts_.merged != 0) line(txt::kPortCountMerged, counts_.merged);
    line(txt::kPortCountExisting, counts_.existing);
    line(txt::kPortCountNew, counts_.added);
    base::PrintAt(row++, 3 + 44, base::ProgTekst(txt::kPortCountRule));
    line(txt::kPortCountAfter, counts_.existing + counts_.added);
    if (counts_.newRelations != 0) line(txt::kPortCountNewRelations, counts_.newRelations);
    if (!counts_.somethingToCopy()) {
      beepIfEnabled();
      base::Kleur(base::kPairMessage);
      base::KaderTeken(20, 3, 23, 78, base::kFrameDouble);
      printLines(21, 5, {txt::kPortNothingToImport, txt::kPortNothingKey});
      (void)base::ToetsLees();
      clearWorkArea();
      return false;
    }
    printLines(3, 3, {txt::kPortConfirmHelp1, txt::kPortConfirmHelp2});
    return ask(textLines({txt::kPortConfirmImport}), exchange::Preset::Yes) == exchange::Reply::Yes;
  }

  bool finishingSteps() {
    base::PrintAt(base::terminal().rows(), 1, std::string(80, ' '));
    if (!writeReference(run_.target.stem, targetDefinition_)) return failed(run_.target.stem + ".DEF");
    if (mode_ == kTakeOverGenealogyMode) {
      engine::CatalogueChoice present{run_.target.stem, {}};
      (void)engine::CatalogusKeuze(kGenealogies, present, engine::kCallPresence);
      if (rightTrimmed(present.file).empty()) {
        engine::CatalogueChoice entry{base::UPCASE(run_.target.stem), description_};
        if (engine::CatalogusKeuze(kGenealogies, entry, engine::kCallAppend | engine::kCallSetDescription) ==
            engine::CatalogueOutcome::NotSaved)
          return failed(base::CATPATH + std::string(kGenealogies));
      }
    }
    return true;
  }

  // Into an existing genealogy under the mark of an unfinished import, kept when the copy stops.
  void copy() {
    std::optional<exchange::ExistingGenealogyMark> mark;
    if (mode_ == kImportMode && !mark.emplace(run_.target.stem, std::vector{run_.source.stem}).written()) {
      outcome_.failure = mark->file();
      return;
    }
    CopyOutcome copied = copyShowingProgress(run_);
    if (options_.listDropped && !writeDroppedList(run_.target.stem, copied.dropped))
      copied.failure = run_.target.stem + ".IMP";
    outcome_.completed = copied.complete;
    outcome_.failure = copied.failure;
    outcome_.leftHalfDone = mark && !copied.complete;
    if (outcome_.leftHalfDone) mark->keep();
  }

  RunOutcome finish() {
    closeSide(run_.source);
    closeSide(run_.target);
    if (mode_ == kConvertMode && conversion_.started && !outcome_.completed) undoConversion();
    if (takeOverMark_ && !outcome_.completed) {
      takeOverMark_->takeAway();
      outcome_.takenAway = true;
    }
    takeOverMark_.reset();
    if (mode_ == kImportMode) giveBack(run_.target);
    engine::FILESOPEN = engine::kTableNotOpened;
    return outcome_;
  }

  // A conversion that did not finish leaves nothing of the new genealogy behind.
  void undoConversion() {
    base::SYSINFO.STAMBOOMNAAM = conversion_.oldName;
    engine::STAMFILE = run_.source.stem;
    base::BestandenWissen(conversion_.newStem, "");
  }

  struct Conversion {
    std::string oldName;
    std::string newStem;
    bool started = false;
  };

  // The run opens each side again for every step; few of those openings search the pointers.
  const engine::ReverseListsAtFirstSearch reverseListsLater_;
  PortMode mode_;
  ConversionMark* conversionMark_;
  TransferRun run_;
  ImportOptions options_;
  ImportCounts counts_;
  RunOutcome outcome_;
  Conversion conversion_;
  // The genealogy that a take-over makes, under its mark from its first file on.
  std::optional<exchange::NewGenealogyMark> takeOverMark_;
  std::unordered_map<std::int32_t, std::vector<Comparison>> sourceCache_, targetCache_;
  // Every person's display name on each side, taken in the first pass over its persons, for the
  // parents that the comparisons show.
  NameCache sourceNames_, targetNames_;
  std::string sourceName_;
  std::string description_;
  std::string targetDefinition_;
  std::int32_t targetPersons_ = 0, targetRelations_ = 0, deletedTargetPersons_ = 0;
  int barColumn_ = 30;
};

}  // namespace

RunOutcome PortImport(PortMode mode, ConversionMark* conversionMark) {
  return ImportRun(mode, conversionMark).run();
}

}  // namespace tolbrix::transfer
