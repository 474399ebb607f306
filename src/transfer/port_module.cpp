#include "transfer/port_module.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "backup/archive_writer.h"
#include "backup/backup_module.h"
#include "backup/making_backup.h"
#include "backup/update/installation_update.h"
#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/service_routines.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/text/letter_case.h"
#include "base/ui/key.h"
#include "base/ui/keyboard.h"
#include "base/ui/modules.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "engine/definition/definition_reader.h"
#include "engine/fields/display_state.h"
#include "engine/model.h"
#include "engine/program_state.h"
#include "engine/tables/genealogy_data.h"
#include "engine/tables/table_files.h"
#include "exchange/field_line.h"
#include "exchange/import_target.h"
#include "exchange/module_entry.h"
#include "platform/files/drive_path.h"
#include "texts/tq_port.h"
#include "texts/tqrun.h"
#include "transfer/definitions.h"
#include "transfer/genealogy_replacement.h"
#include "transfer/port_screens.h"
#include "transfer/side.h"
#include "transfer/trimming.h"

namespace tolbrix::transfer {

namespace {

constexpr std::string_view kBackupModule = "TQBACKUP";
constexpr std::string_view kPrintModule = "TQ-PRINT";
constexpr std::int32_t kShowDocument = 100;
constexpr int kTextColumn = 7;
constexpr int kBackupRetests = 10;

// A genealogy name as the settings keep it: relative to the language folder when it lies there.
std::string storedName(const std::string& stem) {
  if (!base::RUNPATH.empty() && base::UPCASE(stem).starts_with(base::UPCASE(base::RUNPATH)))
    return stem.substr(base::RUNPATH.size());
  return stem;
}

void loadTexts() {
  base::PROGRAMMAINFO.MODULENAAM = std::string(kPortModule);
  base::PROGRAMMAINFO.MODULENUMMER = kPortModuleNumber;
  base::loadModuleTexts(kPortModule);
}

void clearScreen() {
  base::Kleur(base::kPairScreen);
  base::KaderTeken(1, 1, base::terminal().rows(), base::kScreenColumns, base::kFrameClear);
}

bool catalogueWritable(std::string& tested) {
  for (const char* name : {"TOLBRIX.CA!", "TOLBRIX.CAT"}) {
    tested = base::CATPATH + name;
    if (base::BestandToegang(tested, 2)) return true;
  }
  return false;
}

void catalogueError(const std::string& tested, std::int32_t mode) {
  const int modeName = mode == kExportMode              ? txt::kPortExportTitle
                       : mode == kImportMode            ? txt::kPortImportTitle
                       : mode == kTakeOverGenealogyMode ? txt::kPortTakeOverTitle
                                                        : 0;
  base::Kleur(base::kPairMessage);
  base::KaderTeken(9, 5, 16, 75, base::kFrameDouble);
  base::PrintAt(10, kTextColumn, base::ProgTekst(txt::kPortCatalogueNotWritable) + tested);
  printLines(11, kTextColumn, {txt::kPortCatalogueFolder, txt::kPortCatalogueEntry});
  base::PrintAt(13, kTextColumn,
                base::ProgTekst(txt::kPortCannotRunBefore) +
                    (modeName != 0 ? base::ProgTekst(modeName) : tested) +
                    base::ProgTekst(txt::kPortCannotRunAfter));
  base::PrintAt(15, kTextColumn, base::ProgTekst(txt::kPressAKey));
  beepIfEnabled();
  (void)base::ToetsLees();
}

GenealogyPutInOrder putInOrder = nullptr;

// The records copied before the copy stopped stay; the genealogy is put in order at once and the
// user hears what it holds, else the mark stays for the next start, which does both.
std::vector<std::string> leftHalfDone() {
  const std::string genealogy = engine::STAMFILE;
  const std::optional<std::string> holds = putInOrder ? putInOrder(genealogy) : std::nullopt;
  if (!holds) return {base::ProgTekst(txt::kPortNotWhole), base::ProgTekst(txt::kPortPutInOrderAtStart)};
  exchange::dropUnfinishedMark(genealogy);
  return {base::ProgTekst(txt::kPortNotWhole), base::ProgTekst(txt::kPortHoldsNow), "  " + *holds};
}

// What stopped a run: a genealogy that another program holds, untouched, or the file that failed.
void reportFailure(const RunOutcome& outcome) {
  if (!outcome.inUse.empty()) {
    (void)tell({base::ProgTekst(txt::kPortGenealogyInUse), outcome.inUse,
                base::ProgTekst(txt::kPortNothingChanged), "", base::ProgTekst(txt::kPressAKey)});
    return;
  }
  if (outcome.failure.empty()) return;
  std::vector<std::string> lines{base::ProgTekst(txt::kPortCopyFailed), outcome.failure, ""};
  if (outcome.takenAway) {
    lines.insert(lines.end(), {base::ProgTekst(txt::kPortTakeOverTakenAway),
                               base::ProgTekst(txt::kPortTakeOverNothingElse), ""});
  }
  if (outcome.leftHalfDone) {
    std::ranges::copy(leftHalfDone(), std::back_inserter(lines));
    lines.emplace_back();
  }
  lines.push_back(base::ProgTekst(txt::kPressAKey));
  (void)tell(lines);
}

// The question after an export and the import list's offer: a framed question on the screen.
bool askAfterwards(int first, int second) {
  clearScreen();
  return ask(textLines({first, second}), exchange::Preset::Yes) == exchange::Reply::Yes;
}

// BackupNodig reads the genealogy's definition; the open genealogy is kept aside meanwhile.
bool changedSinceBackup(const std::string& stem) {
  Side open;
  takeCurrent(open);
  const bool changed = backup::BackupNodig(stem);
  engine::CURRENT_GENEALOGY = engine::Genealogy();
  giveBack(open);
  return changed;
}

void reopen(const std::string& stem) {
  engine::CURRENT_GENEALOGY = engine::Genealogy();
  if (readDefinition(stem + ".DEF")) (void)engine::TabelOpenen(stem, 0, 0);
}

void makeCurrent(const std::string& stem) {
  engine::STAMFILE = storedName(stem);
  base::SYSINFO.STAMBOOMNAAM = engine::STAMFILE;
}

class Conversion {
 public:
  explicit Conversion(std::string ownStem) : ownStem_(std::move(ownStem)) {}

  // The genealogy whose temporary copies go afterwards, and whether they lay there before.
  const std::string& work() const { return work_; }
  bool keepTempFiles() const { return keep_; }

  void run() {
    base::Kleur(base::kPairMessage);
    base::VensterTeken(5, 5, 20, 75, base::kFrameDouble, base::ProgTekst(txt::kPortConvertTitle), 3);
    const base::PathParts parts = base::PadSplitsen(rightTrimmed(engine::fieldText(engine::BESTAND.DEFFILE)));
    const std::string definition = base::UPCASE(parts.name + ".DEF");
    const std::string standard = rightTrimmed(base::ProgTekst(txt::kPortStandardDefinition));
    const std::string older = rightTrimmed(base::ProgTekst(txt::kPortOlderDefinitions));
    row_ = 7;
    if (definition == base::UPCASE(standard)) {
      lines({txt::kPortAlreadyStandard1, txt::kPortAlreadyStandard2, 0, txt::kPortAlreadyStandardKey});
      (void)base::ToetsLees();
      return;
    }
    if ((" " + older + " ").find(" " + parts.name + ".DEF ") == std::string::npos &&
        (" " + older + " ").find(" " + definition + " ") == std::string::npos) {
      notConvertible(definition, older);
      return;
    }
    line(base::ProgTekst(txt::kPortConvertFrom) + " " + definition);
    line(base::ProgTekst(txt::kPortConvertTo) + " " + standard + base::ProgTekst(txt::kPortConvertToEnd));
    lines({txt::kPortConvertReplaces});
    if (!offerBackup()) return;
    if (!confirmed()) return;
    convert();
  }

 private:
  void line(const std::string& text) {
    base::Kleur(base::kPairMessage);
    base::PrintAt(row_++, kTextColumn, text);
  }
  void lines(std::initializer_list<int> texts) {
    for (const int text : texts) line(text == 0 ? std::string() : base::ProgTekst(text));
  }

  void notConvertible(const std::string& definition, const std::string& older) {
    line(base::ProgTekst(txt::kPortNotConvertible) + " " + definition);
    lines({txt::kPortNotConvertible2, txt::kPortNotConvertible3});
    std::string names;
    for (std::size_t from = 0; from < older.size();) {
      const std::size_t end = std::min(older.find(' ', from), older.size());
      std::string name = older.substr(from, end - from);
      from = end + 1;
      if (name.empty()) continue;
      name = base::PadSplitsen(name).name;
      if (9 + names.size() + name.size() > 71) {
        line("  " + names);
        names.clear();
      }
      names += name + " ";
    }
    if (!names.empty()) line("  " + names);
    lines({txt::kPortNotConvertibleOther, txt::kPortNotConvertibleKey});
    (void)base::ToetsLees();
  }

  // The backup offer; false after Esc.
  bool offerBackup() {
    const bool backedUp = backup::backupSetFound(ownStem_);
    if (backedUp && !changedSinceBackup(ownStem_)) {
      lines({txt::kPortBackupCurrent});
      question_ = txt::kPortConvertNowToo;
      return true;
    }
    lines({backedUp ? txt::kPortChangedSinceBackup : txt::kPortNoBackupFound});
    const exchange::Reply reply = ask(textLines({txt::kPortBackupFirstQuestion}), exchange::Preset::Yes);
    if (reply == exchange::Reply::Esc) return false;
    if (reply != exchange::Reply::Yes) {
      lines({txt::kPortNoBackup});
      question_ = txt::kPortConvertWithoutBackup;
      return true;
    }
    makeBackup();
    const bool stillChanged = backupStillNeeded();
    lines({stillChanged ? txt::kPortStillChanged : txt::kPortBackupMade});
    question_ = stillChanged ? txt::kPortConvertAnyway : txt::kPortConvertNow;
    return true;
  }

  void makeBackup() {
    (void)tell(textLines({txt::kPortStartBackup}));
    const base::SavedScreen screen = base::SchermBewaar(1, 1, base::terminal().rows(), base::kScreenColumns);
    engine::TabelSluiten(0);
    base::CHAINSTATUS = backup::kJobCurrent;
    base::ModuleStart(kBackupModule);
    base::CHAINSTATUS = kConvertMode;
    loadTexts();
    reopen(ownStem_);
    base::SchermHerstel(1, 1, screen);
  }

  bool backupStillNeeded() {
    bool needed = true;
    for (int attempt = 0; attempt < kBackupRetests && needed; ++attempt) {
      base::Wacht(100);
      needed = changedSinceBackup(ownStem_);
    }
    return needed;
  }

  bool confirmed() { return ask(textLines({question_}), exchange::Preset::Yes) == exchange::Reply::Yes; }

  // The genealogy is closed here first, so that only another program can still hold it.
  bool heldElsewhere() {
    engine::TabelSluiten(0);
    const auto held = engine::dataFileInUse(ownStem_);
    if (!held) return false;
    ++row_;
    lines({txt::kPortGenealogyInUse});
    line(*held);
    lines({txt::kPortNothingChanged, txt::kPortNotConvertedKey});
    (void)base::ToetsLees();
    return true;
  }

  // The conversion and the replacement run under the conversion's mark, which goes only once the
  // genealogy is whole in one form and nothing of the converted copy is left beside it.
  Replacement convertUnderMark() {
    const base::SavedScreen screen = base::SchermBewaar(1, 1, base::terminal().rows(), base::kScreenColumns);
    ConversionMark mark(ownStem_);
    const RunOutcome outcome = PortImport(kConvertMode, &mark);
    work_ = outcome.work;
    keep_ = outcome.keepTempFiles;
    engine::TabelSluiten(0);
    base::SchermHerstel(1, 1, screen);
    Replacement replaced{false, outcome.failure};
    if (outcome.completed) replaced = replaceGenealogy(ownStem_, outcome.other, mark);
    if (!replaced.done && !outcome.other.empty()) base::BestandenWissen(outcome.other, "");
    return replaced;
  }

  void convert() {
    if (heldElsewhere()) return;
    const std::string ownName = rightTrimmed(base::SYSINFO.STAMBOOMNAAM);
    const Replacement replaced = convertUnderMark();
    base::SYSINFO.STAMBOOMNAAM = ownName;
    engine::STAMFILE = ownStem_;
    engine::BESTAND.FILENAAM.clear();
    engine::BESTAND.PAD.clear();
    ++row_;
    if (replaced.done) {
      lines({txt::kPortConverted, txt::kPortConvertedKey});
      (void)base::ToetsLees();
      return;
    }
    lines({txt::kPortNotConverted});
    if (!replaced.failure.empty()) line(replaced.failure);
    lines({txt::kPortNotConvertedKey});
    (void)base::ToetsLees();
  }

  std::string work_;
  bool keep_ = false;
  std::string ownStem_;
  int row_ = 7;
  int question_ = txt::kPortConvertNow;
};

// What the take-over brought, before the program starts again with it.
void tellTakenOver(const std::string& folder, const backup::UpdateSummary& summary) {
  std::vector<std::string> shown{
      base::ProgTekst(txt::kPortTakenOverFrom) + folder,
      "",
      base::ProgTekst(txt::kPortCataloguesMerged) + std::to_string(summary.cataloguesMerged),
      base::ProgTekst(txt::kPortFilesCopied) + std::to_string(summary.filesCopied),
  };
  if (summary.filesNotCopied > 0)
    shown.push_back(base::ProgTekst(txt::kPortFilesNotCopied) + std::to_string(summary.filesNotCopied));
  shown.insert(shown.end(), {"", base::ProgTekst(txt::kPortStartsAgain), base::ProgTekst(txt::kPressAKey)});
  clearScreen();
  (void)tell(shown);
}

void takeOverInstallation() {
  const OtherInstallation other = InstallatieKeuze();
  if (other.folder.empty()) return;
  std::string here = platform::Drives::instance().currentFolder();
  if (here.ends_with('\\')) here.pop_back();
  const backup::UpdateSummary summary =
      backup::InstallatieBijwerken(backup::UpdateMode::TakeOver, other.version, other.folder, here,
                                   rightTrimmed(base::SYSINFO.TAAL), rightTrimmed(base::TEMPPATH));
  tellTakenOver(other.folder, summary);
  base::RestartMarkeren();
  base::CHAINSTATUS = backup::kSaveSettingsAndLeave;
  base::ModuleStart(kBackupModule);
}

}  // namespace

void setGenealogyPutInOrder(GenealogyPutInOrder given) {
  putInOrder = given;
}

void PortModule() {
  loadTexts();
  const std::int32_t mode = base::CHAINSTATUS;
  const std::int32_t programState = engine::PROGRAMMASTATUS;
  const engine::ScopedDisplayOptions plainNames(0);
  engine::STAMFILE = exchange::openGenealogyStem();
  const std::string ownStem = engine::STAMFILE;
  clearScreen();
  std::string tested;
  RunOutcome outcome;
  if (!catalogueWritable(tested)) {
    catalogueError(tested, mode);
  } else {
    switch (mode) {
      case kExportMode:
        outcome = PortExport();
        engine::STAMFILE = ownStem;
        reportFailure(outcome);
        if (outcome.completed) {
          base::CHAINSTATUS = 0;
          if (askAfterwards(txt::kPortExportDone, txt::kPortMakeTargetCurrent)) makeCurrent(outcome.other);
        }
        break;
      case kImportMode:
        outcome = PortImport(kImportMode);
        engine::STAMFILE = ownStem;
        reportFailure(outcome);
        if (outcome.completed) base::CHAINSTATUS = 0;
        if (base::BestandBestaat(ownStem + ".IMP") &&
            askAfterwards(txt::kPortDroppedValues, txt::kPortShowDroppedQuestion)) {
          base::CHAINSTATUS = kShowDocument;
          base::CHAINFILE = ownStem + ".IMP";
        }
        break;
      case kTakeOverGenealogyMode:
        outcome = PortImport(kTakeOverGenealogyMode);
        reportFailure(outcome);
        if (outcome.completed) {
          base::CHAINSTATUS = 0;
          makeCurrent(outcome.other);
        } else {
          engine::STAMFILE = ownStem;
        }
        break;
      case kTakeOverInstallationMode:
        takeOverInstallation();
        break;
      case kConvertMode: {
        Conversion conversion(ownStem);
        conversion.run();
        outcome.work = conversion.work();
        outcome.keepTempFiles = conversion.keepTempFiles();
        break;
      }
      default:
        break;
    }
    if (!outcome.keepTempFiles && !outcome.work.empty()) exchange::TempFilesWissen(outcome.work);
    if (!outcome.other.empty() && base::BestandBestaat(outcome.other + ".TMP") &&
        base::BestandToegang(outcome.other + ".TMP", 2))
      (void)base::WissenBestand(outcome.other + ".TMP");
  }
  engine::PROGRAMMASTATUS = programState;
  exchange::GenealogieSluiten();
  clearScreen();
  if (base::CHAINSTATUS == kShowDocument) base::ModuleStart(kPrintModule);
}

}  // namespace tolbrix::transfer
