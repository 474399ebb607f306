#include "exchange/import_target.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/texts.h"
#include "base/text/letter_case.h"
#include "base/ui/key.h"
#include "base/ui/menus.h"
#include "base/ui/messages.h"
#include "base/ui/screen.h"
#include "engine/catalogue/catalogue.h"
#include "engine/definition/definition_reader.h"
#include "engine/model.h"
#include "engine/tables/genealogy_data.h"
#include "engine/tables/record_counts.h"
#include "engine/tables/table_files.h"
#include "exchange/answer_field.h"
#include "exchange/field_line.h"
#include "exchange/module_entry.h"
#include "pickers/file_name_form.h"
#include "platform/files/drive_path.h"
#include "platform/files/folder.h"
#include "texts/tqrun.h"

namespace tolbrix::exchange {
namespace {

constexpr std::string_view kGenealogies = "TOLBRIX.CAT";
constexpr std::string_view kDefinitions = "DEFFILES.CAT";
constexpr std::string_view kReferenceMark = "\\0";
constexpr std::int32_t kGenealogyPick = engine::kCallDefinitionFiles;
constexpr std::int32_t kDefinitionPick = engine::kCallEnterNeedsFile | engine::kCallFileUnique |
                                         engine::kCallFileUpperCase | engine::kCallFileMustExist;
constexpr int kKindRow = 11, kKindColumn = 40, kKindMenuFlags = 87;
constexpr int kTitleColumn = 5, kNewTitleRow = 6, kListTitleRow = 4;
constexpr std::string_view kDefaultDataExtensions[] = {".PER", ".REL"};
constexpr std::string_view kMarkExtension = ".NEW";
// What an import was doing to its target when it left its mark, by the mark's first line.
constexpr std::pair<MarkKind, std::string_view> kMarkSignatures[] = {
    {MarkKind::New, "[TOLBRIX unfinished import]"},
    {MarkKind::Existing, "[TOLBRIX unfinished import into an existing genealogy]"},
    {MarkKind::Emptying, "[TOLBRIX unfinished emptying of an existing genealogy]"},
    {MarkKind::TakeOver, "[TOLBRIX unfinished take-over of a genealogy]"},
};
// A genealogy taken over from another installation is made in this folder of the language
// folder, whether or not the catalogue lists it yet.
constexpr std::string_view kTakeOverFolder = "DATA\\";

std::string trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  text.erase(0, text.find_first_not_of(' ') == std::string::npos ? text.size() : text.find_first_not_of(' '));
  return text;
}

std::string definitionFileOf(std::string_view target) {
  return std::string(target) + ".DEF";
}

std::vector<std::string> filesOf(std::string_view stem) {
  const auto listed = platform::listFolder(std::string(stem) + ".*");
  std::vector<std::string> names;
  if (!listed) return names;
  const std::string folder = base::PadDirectory(stem);
  for (const auto& entry : *listed) names.push_back(folder + entry.name);
  return names;
}

// Two names of one file: the same drive path, or two drives' paths that reach one file (the
// root drive and drive C both hold the installation, for one).
bool samePath(std::string_view a, std::string_view b) {
  if (base::UPCASE(a) == base::UPCASE(b)) return true;
  const auto linuxA = platform::toLinuxPath(a);
  const auto linuxB = platform::toLinuxPath(b);
  std::error_code failed;
  return linuxA && linuxB && std::filesystem::equivalent(*linuxA, *linuxB, failed);
}

std::string_view signatureOf(MarkKind kind) {
  for (const auto& [known, signature] : kMarkSignatures)
    if (known == kind) return signature;
  return {};
}

struct Mark {
  MarkKind kind = MarkKind::New;
  // New and Existing: the files of the target's name from before the run, and the input, which
  // stay; Emptying: the files of the genealogy's data that go.
  std::vector<std::string> files;
};

// Nothing when the file is not a mark.
std::optional<Mark> readMark(int file) {
  const auto first = base::readLine(file);
  if (!first) return std::nullopt;
  const auto known =
      std::ranges::find_if(kMarkSignatures, [&](const auto& entry) { return entry.second == *first; });
  if (known == std::end(kMarkSignatures)) return std::nullopt;
  Mark mark{known->first, {}};
  while (const auto line = base::readLine(file))
    if (!line->empty()) mark.files.push_back(*line);
  return mark;
}

std::string markOf(std::string_view stem) {
  return std::string(stem) + std::string(kMarkExtension);
}

// The mark written whole and opened under its lock: the file number, -1 when it lies there but
// could not be held, 0 when it could not be written.
int writeHeldMark(const std::string& name, MarkKind kind, const std::vector<std::string>& files) {
  std::string text = std::string(signatureOf(kind)) + "\r\n";
  for (const auto& file : files) text += file + "\r\n";
  if (!platform::replaceWhole(name, text).ok()) return 0;
  const int held = base::OpenenBestand(name, "I", "R", "RW");
  return held > 0 ? held : -1;
}

}  // namespace

void deleteFilesOf(std::string_view stem, const std::function<bool(const std::string& path)>& keep) {
  for (const auto& path : filesOf(stem))
    if (!keep(path) && base::BestandToegang(path, 3)) (void)base::WissenBestand(path);
}

void deleteFilesOf(const std::vector<std::string>& files) {
  for (const auto& path : files)
    if (base::BestandBestaat(path) && base::BestandToegang(path, 3)) (void)base::WissenBestand(path);
}

ImportTarget::ImportTarget(const TargetTexts& texts, std::string spared)
    : texts_(texts), spared_{std::move(spared)} {
  engine::STAMFILE.clear();
}

ImportTarget::~ImportTarget() {
  dropMark();
}

void ImportTarget::setSpared(std::string spared) {
  spared_ = {std::move(spared)};
  if (!marked_.empty()) mark();
}

void ImportTarget::spare(std::string file) {
  spared_.push_back(std::move(file));
  if (!marked_.empty()) mark();
}

void ImportTarget::mark() {
  std::vector<std::string> kept(before_.begin(), before_.end());
  for (const auto& file : spared_)
    if (!file.empty()) kept.push_back(base::UPCASE(file));
  mark(existing_ ? MarkKind::Existing : MarkKind::New, kept);
}

// Written whole over the old one and then held: a kill finds the old mark or the whole new one.
void ImportTarget::mark(MarkKind kind, const std::vector<std::string>& files) {
  const std::string name = markOf(engine::STAMFILE);
  if (!marked_.empty() && !samePath(marked_, name)) dropMark();
  const int held = writeHeldMark(name, kind, files);
  if (held == 0) return;
  if (markFile_ > 0) base::SluitenBestand(markFile_);
  marked_ = name;
  markFile_ = std::max(held, 0);
}

ExistingGenealogyMark::ExistingGenealogyMark(std::string genealogy, const std::vector<std::string>& inputs)
    : file_(markOf(genealogy)) {
  std::vector<std::string> kept;
  for (const std::string& input : inputs) kept.push_back(base::UPCASE(input));
  held_ = writeHeldMark(file_, MarkKind::Existing, kept);
}

ExistingGenealogyMark::~ExistingGenealogyMark() {
  if (held_ > 0) base::SluitenBestand(held_);
  if (held_ != 0 && !kept_) (void)base::WissenBestand(file_);
}

NewGenealogyMark::NewGenealogyMark(std::string genealogy)
    : genealogy_(std::move(genealogy)), file_(markOf(genealogy_)) {
  for (const std::string& file : filesOf(genealogy_)) before_.push_back(base::UPCASE(file));
  held_ = writeHeldMark(file_, MarkKind::TakeOver, before_);
}

NewGenealogyMark::~NewGenealogyMark() {
  if (held_ > 0) base::SluitenBestand(held_);
  if (held_ != 0) (void)base::WissenBestand(file_);
}

void NewGenealogyMark::takeAway() {
  if (held_ == 0) return;
  deleteFilesOf(genealogy_, [&](const std::string& path) {
    return samePath(path, file_) ||
           std::ranges::any_of(before_, [&](const std::string& keep) { return samePath(path, keep); });
  });
  engine::CatalogueChoice entry{genealogy_, {}};
  (void)engine::CatalogusKeuze(kGenealogies, entry, engine::kCallDelete);
}

void ImportTarget::dropMark() {
  if (markFile_ > 0) base::SluitenBestand(markFile_);
  markFile_ = 0;
  if (!marked_.empty()) (void)base::WissenBestand(marked_);
  marked_.clear();
}

void ImportTarget::finished() {
  dropMark();
}

const std::string& ImportTarget::path() const {
  return engine::STAMFILE;
}

TargetKind ImportTarget::chooseKind() {
  base::Kleur(base::kPairMessage);
  const std::vector<std::string> items = {base::ProgTekst(texts_.kindNew),
                                          base::ProgTekst(texts_.kindExisting)};
  base::Key key;
  int choice = 1;
  base::KeuzeMenu(kKindRow, kKindColumn, items, 0, key, choice, base::ProgTekst(texts_.kindTitle),
                  kKindMenuFlags);
  base::Kleur(base::kPairScreen);
  if (!base::isChar(key, base::kEnter)) return TargetKind::None;
  return choice == 1 ? TargetKind::New : choice == 2 ? TargetKind::Existing : TargetKind::None;
}

void ImportTarget::dropCatalogueEntry() const {
  if (engine::STAMFILE.empty()) return;
  engine::CatalogueChoice entry{engine::STAMFILE, {}};
  (void)engine::CatalogusKeuze(kGenealogies, entry, engine::kCallDelete);
}

bool genealogyHoldsRecords() {
  std::vector<std::string> extensions(std::begin(kDefaultDataExtensions), std::end(kDefaultDataExtensions));
  std::string definition = definitionFileOf(engine::STAMFILE);
  if (base::BestandBestaat(definition)) {
    engine::LeesDefinitieFile(definition);
    if (!definition.empty())
      for (int table = 1; table <= engine::kTableCount; ++table)
        if (!engine::TABEL[static_cast<std::size_t>(table)].FILEEXT.empty())
          extensions.push_back(engine::fieldText(engine::TABEL[static_cast<std::size_t>(table)].FILEEXT));
  }
  for (const auto& extension : extensions) {
    const auto entry = platform::describe(engine::STAMFILE + extension);
    if (entry && !entry->folder && entry->size > 0) return true;
  }
  return false;
}

TargetStep ImportTarget::chooseNew() {
  base::Kleur(base::kPairScreen);
  base::PrintAt(kNewTitleRow, kTitleColumn, base::ProgTekst(texts_.newTitle));
  letGo();
  const auto name = pickers::GenealogieKeuze(false);
  engine::STAMFILE.clear();
  if (!name) return TargetStep::Back;
  engine::STAMFILE = base::PadCompleet(base::RUNPATH, *name);
  if (genealogyHoldsRecords()) {
    (void)base::showMessage({base::ProgTekst(texts_.filesHoldRecords[0]) + engine::STAMFILE,
                             base::ProgTekst(texts_.filesHoldRecords[1]),
                             base::ProgTekst(texts_.filesHoldRecords[2])});
    dropCatalogueEntry();
    engine::STAMFILE.clear();
    return TargetStep::Back;
  }
  rememberFilesBefore();
  mark();
  return TargetStep::Chosen;
}

TargetStep ImportTarget::chooseExisting() {
  engine::CatalogueChoice choice{engine::STAMFILE, {}};
  letGo();
  base::Kleur(base::kPairScreen);
  base::PrintAt(kListTitleRow, kTitleColumn, base::ProgTekst(texts_.existingTitle));
  base::Kleur(base::kPairMessage);
  const bool picked =
      engine::CatalogusKeuze(kGenealogies, choice, kGenealogyPick) == engine::CatalogueOutcome::Done;
  engine::STAMFILE = picked ? trimmed(engine::fieldText(choice.file)) : std::string();
  if (engine::STAMFILE.empty()) return TargetStep::Back;
  engine::STAMFILE = base::PadCompleet(base::RUNPATH, engine::STAMFILE);
  clearWorkArea(2);
  std::vector<std::string> lines;
  for (const int text : texts_.emptyWarning) lines.push_back(base::ProgTekst(text));
  lines.front() += engine::STAMFILE;
  if (!answeredYes(lines, base::kMessageBeep | base::kMessageCentred, Preset::No)) {
    engine::STAMFILE.clear();
    return TargetStep::Back;
  }
  existing_ = true;
  emptyOnBegin_ = emptiesExisting_;
  return TargetStep::Chosen;
}

DefinitionStep ImportTarget::readDefinition() {
  const std::string own = definitionFileOf(engine::STAMFILE);
  if ((emptyOnBegin_ || !base::BestandBestaat(own)) && base::PadBruikbaar(own)) {
    base::Kleur(base::kPairScreen);
    base::PrintAt(kListTitleRow, kTitleColumn, base::ProgTekst(texts_.definitionTitle));
    base::Kleur(base::kPairMessage);
    engine::CatalogueChoice choice{definition_, {}};
    const bool picked =
        engine::CatalogusKeuze(kDefinitions, choice, kDefinitionPick) == engine::CatalogueOutcome::Done;
    clearWorkArea(3);
    const std::string chosen = picked ? trimmed(engine::fieldText(choice.file)) : std::string();
    if (chosen.empty()) return DefinitionStep::NoneChosen;
    definition_ = base::PadCompleet(base::RUNPATH, chosen);
    if (!emptyOnBegin_ && base::BestandBestaat(definition_)) {
      definitionWritten_ = true;
      (void)writeReference(own);
    }
  }
  std::string name = emptyOnBegin_ ? definition_ : own;
  engine::LeesDefinitieFile(name);
  if (!name.empty()) return DefinitionStep::Read;
  const base::Key key = base::showMessage({base::ProgTekst(texts_.definitionUnreadable[0]) + engine::STAMFILE,
                                           base::ProgTekst(texts_.definitionUnreadable[1]),
                                           base::ProgTekst(texts_.definitionUnreadable[2])});
  cleanUp();
  if (!base::isChar(key, base::kEsc)) return DefinitionStep::Unreadable;
  return DefinitionStep::Left;
}

// Written beside itself and renamed, so that a kill leaves the old definition or the new one.
bool ImportTarget::writeReference(const std::string& own) const {
  return platform::replaceWhole(own, std::string(kReferenceMark) + "\r\n" + definition_ + "\r\n").ok();
}

bool ImportTarget::refusedAsOpenElsewhere() const {
  if (engine::STAMFILE.empty()) return false;
  const auto held = engine::dataFileInUse(engine::STAMFILE);
  if (!held) return false;
  (void)base::showMessage({base::ProgTekst(txt::kImportTargetOpenElsewhere),
                           "  " + *held,
                           base::ProgTekst(txt::kImportTargetUntouched),
                           {},
                           base::ProgTekst(txt::kPressAKey)},
                          base::kMessageBeep | base::kMessageCentred);
  return true;
}

bool ImportTarget::begin() {
  if (engine::STAMFILE.empty()) return false;
  // A genealogy that another program has open is refused while it is still untouched.
  if (engine::dataFileInUse(engine::STAMFILE)) return false;
  begun_ = true;
  if (!existing_) return true;
  if (!emptyOnBegin_) {
    mark();
    return true;
  }
  emptyOnBegin_ = false;
  empty();
  definitionWritten_ = true;
  const std::string own = definitionFileOf(engine::STAMFILE);
  if (!writeReference(own)) return false;
  mark();
  std::string name = own;
  engine::LeesDefinitieFile(name);
  return !name.empty();
}

// The files that hold the genealogy's data by its old definition or by the one it is given; its
// documents, lists, notes and archives are no data of it and stay. The definition file stays too,
// to be replaced whole.
std::vector<std::string> ImportTarget::dataFiles() const {
  const std::string own = definitionFileOf(engine::STAMFILE);
  std::vector<std::string> data;
  for (const auto& file : engine::genealogyDataFiles(engine::STAMFILE, {own, definition_}))
    if (!spared(file) && !samePath(file, own) && !samePath(file, markOf(engine::STAMFILE)))
      data.push_back(file);
  return data;
}

// The mark names the files first, so that a start after a kill part-way empties the rest: the
// genealogy is found whole or empty, never with the marriages of persons that went.
void ImportTarget::empty() {
  const std::vector<std::string> data = dataFiles();
  mark(MarkKind::Emptying, data);
  deleteFilesOf(data);
}

bool ImportTarget::spared(const std::string& file) const {
  for (const auto& input : spared_)
    if (samePath(file, input)) return true;
  return false;
}

void ImportTarget::rememberFilesBefore() {
  before_.clear();
  for (const auto& file : filesOf(engine::STAMFILE)) before_.insert(base::UPCASE(file));
}

void ImportTarget::cleanUp() {
  const std::string own = definitionFileOf(engine::STAMFILE);
  if (!engine::STAMFILE.empty() && definitionWritten_ && base::BestandBestaat(own))
    (void)base::WissenBestand(own);
  definitionWritten_ = false;
}

void ImportTarget::letGo() {
  cleanUp();
  dropMark();
  if (!existing_) dropCatalogueEntry();
  existing_ = false;
  emptyOnBegin_ = false;
  begun_ = false;
  before_.clear();
  engine::STAMFILE.clear();
}

void ImportTarget::forget() {
  dropMark();
  if (!existing_) dropCatalogueEntry();
}

void ImportTarget::abandon() {
  if (engine::STAMFILE.empty() || (existing_ && !begun_)) return;
  dropMark();
  if (existing_) {
    tellWhatStays();
    return;
  }
  deleteFilesOf(engine::STAMFILE, [this](const std::string& file) {
    return spared(file) || before_.count(base::UPCASE(file)) > 0;
  });
  dropCatalogueEntry();
}

// The user agreed to empty the genealogy, not to lose it: it keeps what the run wrote into it,
// counted in the whole records its files hold, which may be fewer than the run wrote on a full disk.
void ImportTarget::tellWhatStays() const {
  (void)base::showMessage({base::ProgTekst(txt::kImportStoppedBeforeEnd),
                           base::ProgTekst(txt::kStoppedGenealogyKept),
                           "  " + engine::STAMFILE,
                           base::ProgTekst(txt::kStoppedGenealogyHolds),
                           "  " + engine::recordCountsOnDisk(engine::STAMFILE),
                           base::ProgTekst(txt::kStoppedImportAgain),
                           {},
                           base::ProgTekst(txt::kPressAKey)},
                          base::kMessageBeep | base::kMessageCentred);
}

namespace {

// The genealogies of the catalogue with a mark that no running import holds, and what the mark
// says. Sweeping, the half-written copies that a kill left of a mark or a definition go first.
void forEachUnfinishedImport(
    bool sweep,
    const std::function<void(const engine::CatalogueEntry&, const std::string&, const Mark&)>& take) {
  std::vector<engine::CatalogueEntry> entries;
  if (auto loaded = engine::loadCatalogue(kGenealogies, "")) entries = std::move(loaded->catalogue.entries);
  for (const std::string& mark : filesOf(base::RUNPATH + std::string(kTakeOverFolder) + "*")) {
    if (!base::UPCASE(mark).ends_with(kMarkExtension)) continue;
    const std::string stem = mark.substr(0, mark.size() - kMarkExtension.size());
    if (std::ranges::none_of(entries, [&](const engine::CatalogueEntry& entry) {
          return samePath(base::PadCompleet(base::RUNPATH, trimmed(entry.file)), stem);
        }))
      entries.push_back({stem, {}});
  }
  for (const auto& entry : entries) {
    const std::string stem = base::PadCompleet(base::RUNPATH, trimmed(entry.file));
    if (stem.empty()) continue;
    const std::string name = markOf(stem);
    if (sweep) platform::removeAbandonedCopies(name);
    if (!base::BestandBestaat(name)) continue;
    std::optional<Mark> mark;
    {
      const base::FileNumberGuard file(base::OpenenBestand(name, "I", "R", "RW"));
      if (!file) continue;  // an import that still runs holds its mark
      mark = readMark(file.get());
    }
    // A half-written definition of a genealogy without a mark is no import's: the start names it
    // with the other half-written copies.
    if (sweep) platform::removeAbandonedCopies(definitionFileOf(stem));
    if (mark) take(entry, stem, *mark);
  }
}

}  // namespace

UnfinishedImports takeUpUnfinishedImports() {
  UnfinishedImports found;
  forEachUnfinishedImport(true, [&](const engine::CatalogueEntry& entry, const std::string& stem,
                                    const Mark& mark) {
    if (mark.kind == MarkKind::Emptying) deleteFilesOf(mark.files);
    if (mark.kind == MarkKind::Existing || mark.kind == MarkKind::Emptying) {
      found.existing.push_back(stem);
      return;
    }
    deleteFilesOf(stem, [&](const std::string& path) {
      return std::ranges::any_of(mark.files, [&](const std::string& keep) { return samePath(path, keep); });
    });
    engine::CatalogueChoice choice{entry.file, {}};
    (void)engine::CatalogusKeuze(kGenealogies, choice, engine::kCallDelete);
    // The other installation's genealogy of the same name was read through work copies of its
    // sort files in the temp folder, which the take-over would have deleted at its end.
    if (mark.kind == MarkKind::TakeOver) TempFilesWissen(stem);
    (mark.kind == MarkKind::TakeOver ? found.takenOver : found.halfMade).push_back(stem);
  });
  return found;
}

UnfinishedImports unfinishedImports() {
  UnfinishedImports found;
  forEachUnfinishedImport(false,
                          [&](const engine::CatalogueEntry&, const std::string& stem, const Mark& mark) {
                            (mark.kind == MarkKind::New        ? found.halfMade
                             : mark.kind == MarkKind::TakeOver ? found.takenOver
                                                               : found.existing)
                                .push_back(stem);
                          });
  return found;
}

void dropUnfinishedMark(const std::string& genealogy) {
  (void)base::WissenBestand(markOf(genealogy));
}

}  // namespace tolbrix::exchange
