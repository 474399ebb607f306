#include "backup/making_backup.h"

#include <algorithm>
#include <vector>

#include "backup/archive_writer.h"
#include "backup/archiver_handover.h"
#include "backup/backup_set.h"
#include "backup/backup_target.h"
#include "backup/file_utilities.h"
#include "backup/pick_list.h"
#include "backup/search_files.h"
#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/text/letter_case.h"
#include "base/ui/keyboard.h"
#include "base/ui/line_editor.h"
#include "base/ui/menus.h"
#include "base/ui/messages.h"
#include "base/ui/modules.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "base/ui/title_line.h"
#include "engine/catalogue/catalogue.h"
#include "engine/definition/definition_reader.h"
#include "engine/model.h"
#include "engine/tables/table_files.h"
#include "platform/files/drive_path.h"
#include "platform/files/folder.h"
#include "texts/tqbackup.h"
#include "texts/tqrun.h"

namespace tolbrix::backup {
namespace {

constexpr std::string_view kGenealogies = "TOLBRIX.CAT";
constexpr int kListQuestionFlags =
    base::kEditCapitals | base::kEditPadded | base::kEditInverse | base::kEditNoHistory;
constexpr int kQuestionEditFlags = base::kEditCapitals | base::kEditPadded | base::kEditInverse;
constexpr int kWorkTop = 8, kWorkLeft = 5, kWorkRight = 76, kTextColumn = 7, kLastTextColumn = 75;

struct Candidate {
  std::string path;  // completed with RUNPATH, no extension
  std::string description;
  bool chosen = true;
};

enum class Outcome { Next, StopAll };

bool hasFiles(const std::string& genealogy) {
  auto listed = platform::listFolder(genealogy + ".*");
  return listed && !listed->empty();
}

bool backupPossible(const std::string& genealogy) {
  return base::BestandBestaat(genealogy + engine::BESTAND.MEMOFILEEXT) ||
                 base::BestandBestaat(genealogy + ".MEM")
             ? hasFiles(genealogy)
             : false;
}

// The texts of the question before one genealogy is backed up: for one never backed up, one
// changed since its backup, and one unchanged.
struct QuestionTexts {
  int none, changed, changedHint, unchanged, unchangedHint;
};
constexpr QuestionTexts kCurrentQuestion = {txt::kBackupCurrentNone, txt::kBackupCurrentChanged,
                                            txt::kBackupCurrentHint, txt::kBackupCurrentUnchanged,
                                            txt::kBackupAnyway};
constexpr QuestionTexts kChosenQuestion = {txt::kBackupChosenNone, txt::kBackupChosenChanged,
                                           txt::kBackupChosenHint, txt::kBackupChosenUnchanged,
                                           txt::kBackupChosenAnyway};

std::vector<std::string> questionFor(const std::string& genealogy, const QuestionTexts& texts) {
  if (!backupSetFound(genealogy)) return {base::ProgTekst(texts.none), base::ProgTekst(texts.changedHint)};
  if (BackupNodig(genealogy)) return {base::ProgTekst(texts.changed), base::ProgTekst(texts.changedHint)};
  return {base::ProgTekst(texts.unchanged), base::ProgTekst(texts.unchangedHint)};
}

void clearWorkArea() {
  base::Kleur(base::kPairScreen);
  base::KaderTeken(2, 2, 23, 79, base::kFrameClear);
}

void blankRow(int row) {
  base::PrintAt(row, kTextColumn, std::string(kLastTextColumn - kTextColumn + 1, ' '));
}

// The screen of a backup, or of the search files when only those are made.
void screenHeading(bool searchFiles) {
  base::Kleur(base::kPairScreen);
  base::StatusRegel(base::ProgTekst(searchFiles ? txt::kSearchFilesTitle : txt::kBackupTitle), 1);
  base::PrintAt(25, 2, "");
  base::TekstSneltoets(base::ProgTekst(txt::kBackupFooter));
}

std::string fileNameOf(std::string_view path) {
  return base::PadSplitsen(path).name;
}

std::string descriptionOf(std::string_view genealogy) {
  engine::CatalogueChoice choice{std::string(genealogy), ""};
  (void)engine::CatalogusKeuze(kGenealogies, choice, engine::kCallLookUp);
  return choice.description;
}

// The archiver's complaint as a question: true when the user wants to stop.
bool archiverStops(ArchiverResult result, base::Key& answerKey) {
  const auto texts = [&]() -> std::pair<int, int> {
    switch (result) {
      case ArchiverResult::FileUnreadable:
        return {txt::kArchiveFileUnreadable, txt::kArchiveFileUnreadableHint};
      case ArchiverResult::Damaged:
        return {txt::kArchiveDamaged, txt::kArchiveDamagedHint};
      default:  // no archive, or a line that names no known failure
        return {txt::kArchiveNotMade, txt::kArchiveNotMadeHint};
    }
  }();
  const Reply reply = askLetter({base::ProgTekst(texts.first), base::ProgTekst(texts.second)}, false,
                                kQuestionBeeps | kQuestionCentred, kQuestionEditFlags);
  answerKey = base::charKey(reply == Reply::Esc ? base::kEsc : base::kEnter);
  return reply != Reply::No;
}

// How many search files a run wrote, and where the search tool finds them.
// The count of the files written; when some could not be, the user hears that they are missing
// rather than where to find them.
void reportSearchFiles(int files, bool someFailed) {
  std::string folder = platform::Drives::instance().currentFolder();
  if (!folder.ends_with('\\')) folder += '\\';
  const std::string where = someFailed ? base::ProgTekst(txt::kSearchFilesMissing)
                                       : base::ProgTekst(txt::kSearchFilesFolder) + folder + "TQZOEK";
  (void)base::showMessage({base::ProgTekst(txt::kSearchFilesWritten) + std::to_string(files), where, "",
                           base::ProgTekst(txt::kPressAKey)},
                          base::kMessageCentred);
}

class BackupRun {
 public:
  BackupRun(std::int32_t job, base::Key& answerKey) : job_(job), answerKey_(answerKey) {}

  void run() {
    if (!archiverPresent()) return;
    switch (job_) {
      case kJobChangedAtLeaving:
      case kJobFromList:
      case kJobSearchFilesFromList:
        if (scanCatalogue() && askForList() && chooseFromList()) work();
        break;
      case kJobCurrent:
      case kJobSearchFilesCurrent:
        if (takeCurrent()) work();
        break;
      case kJobOneAtATime:
        while (takeOneFromCatalogue() && work()) {
        }
        break;
      default:
        break;
    }
  }

 private:
  bool searchOnly() const { return job_ == kJobSearchFilesFromList || job_ == kJobSearchFilesCurrent; }

  // The genealogies of the catalogue that have a memo file, and at leaving only the changed ones.
  bool scanCatalogue() {
    screenHeading(searchOnly());
    base::Kleur(base::kPairMessage);
    base::KaderTeken(kWorkTop, kWorkLeft, 13, kWorkRight, base::kFrameDouble);
    const auto catalogue = engine::readCatalogue(engine::cataloguePath(kGenealogies));
    if (!catalogue) return false;
    for (const engine::CatalogueEntry& entry : catalogue->entries) {
      const std::string name = base::PadCompleet(base::RUNPATH, engine::withoutTrailingBlanks(entry.file));
      if (engine::withoutTrailingBlanks(entry.file).empty()) continue;
      std::string shown = base::ProgTekst(txt::kLookingAt) + " " + name;
      shown.resize(kLastTextColumn - kTextColumn + 1, ' ');
      base::PrintAt(10, kTextColumn, shown);
      base::PrintAt(11, kTextColumn, base::ProgTekst(txt::kLookingForChanges));
      if (!backupPossible(name)) continue;
      if (job_ == kJobChangedAtLeaving && !BackupNodig(name)) continue;
      candidates_.push_back({name, entry.description, true});
    }
    return !candidates_.empty();
  }

  bool ask(const std::vector<std::string>& lines, bool yesByDefault, int editFlags) {
    const Reply reply = askLetter(lines, yesByDefault, kQuestionBeeps | kQuestionCentred, editFlags);
    answerKey_ = base::charKey(reply == Reply::Esc ? base::kEsc : base::kEnter);
    return reply == Reply::Yes;
  }

  bool askForList() {
    if (searchOnly()) return true;
    clearWorkArea();
    const bool yes = job_ == kJobFromList || base::optionSet(base::kOptionBackupAfterMerge);
    return ask({base::ProgTekst(txt::kBackupChangedQuestion), base::ProgTekst(txt::kBackupChangedHint)}, yes,
               kListQuestionFlags);
  }

  bool chooseFromList() {
    clearWorkArea();  // the window of the catalogue's scan goes
    base::Kleur(base::kPairScreen);
    base::PrintAt(3, 5,
                  base::ProgTekst(searchOnly() ? txt::kChooseSearchGenealogies : txt::kChooseGenealogies));
    std::vector<std::string> paths;
    std::vector<bool> marks;
    for (const Candidate& candidate : candidates_) {
      paths.push_back(candidate.path);
      marks.push_back(candidate.chosen);
    }
    BestandenKiezen(paths, marks);
    for (std::size_t i = 0; i < candidates_.size(); ++i) candidates_[i].chosen = marks[i];
    return true;
  }

  bool takeCurrent() {
    screenHeading(searchOnly());
    candidates_ = {{engine::STAMFILE, descriptionOf(engine::STAMFILE), true}};
    if (job_ == kJobSearchFilesCurrent) return true;
    return ask(questionFor(engine::STAMFILE, kCurrentQuestion), true, kQuestionEditFlags);
  }

  bool takeOneFromCatalogue() {
    candidates_.clear();
    screenHeading(searchOnly());
    base::Kleur(base::kPairScreen);
    base::PrintAt(3, 5, base::ProgTekst(txt::kChooseGenealogy));
    base::Kleur(base::kPairMessage);
    engine::CatalogueChoice choice;
    (void)engine::CatalogusKeuze(kGenealogies, choice, engine::kCallDefinitionFiles);
    clearWorkArea();
    if (choice.file.empty()) return false;
    const std::string name = base::PadCompleet(base::RUNPATH, choice.file);
    if (!backupPossible(name)) {
      if (base::optionSet(base::kOptionBeep)) base::terminal().beep();
      return false;
    }
    candidates_ = {{name, descriptionOf(choice.file), true}};
    return ask(questionFor(name, kChosenQuestion), true, kQuestionEditFlags);
  }

  bool chooseTarget() {
    std::string drive = base::SYSINFO.BACKUPDRIVE, folder = base::SYSINFO.BACKUPDIRECTORY;
    std::string target = BackupDoelKiezen(drive, folder, TargetUse::Backup);
    base::SYSINFO.BACKUPDRIVE = drive;
    base::SYSINFO.BACKUPDIRECTORY = folder;
    if (target.empty()) return false;
    if (target.size() == 1 && base::UPCASE(target)[0] >= 'A' && base::UPCASE(target)[0] <= 'Z') target += ":";
    if (!target.ends_with('\\')) target += '\\';
    return base::UPCASE(target) != base::UPCASE(workFiles().staging);
  }

  // Every chosen genealogy in turn; false when the run was stopped.
  bool work() {
    clearWorkArea();
    const bool anyChosen =
        std::any_of(candidates_.begin(), candidates_.end(), [](const auto& c) { return c.chosen; });
    if (!anyChosen) return false;
    if (!searchOnly() && !chooseTarget()) return false;
    int searchFiles = 0;
    bool searchFilesFailed = false;
    for (const Candidate& candidate : candidates_) {
      if (base::InkeyAlt() == base::charKey(base::kEsc)) {
        clearWorkArea();
        if (StoppenVraag()) {
          cleanUp();
          return false;
        }
      }
      if (!candidate.chosen) continue;
      engine::STAMFILE = base::PadCompleet(base::RUNPATH, candidate.path);
      engine::FILESOPEN = engine::kTableNotOpened;
      if (!hasFiles(engine::STAMFILE)) continue;
      if (job_ == kJobChangedAtLeaving && base::optionSet(base::kOptionSearchFilesOnLeaving))
        (void)writeSearchFiles(engine::STAMFILE, candidate.description);
      if (searchOnly()) {
        const SearchFilesMade made = writeSearchFiles(engine::STAMFILE, candidate.description);
        searchFiles += made.files;
        searchFilesFailed = searchFilesFailed || made.failed;
        if (made.stopped) break;
        continue;
      }
      if (backUp(candidate) == Outcome::StopAll) return false;
    }
    if (searchOnly()) reportSearchFiles(searchFiles, searchFilesFailed);
    return true;
  }

  Outcome backUp(const Candidate& candidate) {
    const WorkFiles files = workFiles();
    base::Kleur(base::kPairMessage);
    base::KaderTeken(kWorkTop, kWorkLeft, 15, kWorkRight, base::kFrameDouble);
    base::PrintAt(10, kTextColumn, base::ProgTekst(txt::kBackingUp) + " " + candidate.path);
    for (;;) {
      base::PrintAt(11, kTextColumn, base::ProgTekst(txt::kPacking));
      base::Positie(13, kTextColumn);
      if (platform::isFolder(files.staging)) DirectoryWissen(files.staging);
      MaakDirectory(files.staging);
      const SetSources sources = setSources(candidate.path, candidate.description);
      writeInformationFile(sources, files.staging);
      if (copySet(sources, files.staging) > 0) {
        reportCopyFailure();
        cleanUp();
        return Outcome::Next;
      }
      (void)base::WissenBestand(files.archive);
      const ArchiverResult result = runArchiver(ArchiverJob::Pack);
      base::Kleur(base::kPairMessage);
      blankRow(11);
      if (result == ArchiverResult::Success && base::BestandBestaat(files.archive)) {
        const WriteOutcome written = ArchiefNaarDoel(files.archive, fileNameOf(candidate.path),
                                                     archiveExtension(), candidate.description);
        if (written.written) (void)DefDatumZetten(candidate.path + ".DEF");
        blankRow(11);
        cleanUp();
        return written.status == kStatusStopped ? Outcome::StopAll : Outcome::Next;
      }
      if (archiverStops(result, answerKey_)) {
        cleanUp();
        return Outcome::StopAll;
      }
    }
  }

  void reportCopyFailure() {
    for (int row = 11; row <= 14; ++row) blankRow(row);
    const int texts[] = {txt::kSetNotCopied1, txt::kSetNotCopied2, txt::kSetNotCopied3, txt::kSetNotCopied4};
    for (int i = 0; i < 4; ++i) base::PrintAt(11 + i, kTextColumn, base::ProgTekst(texts[i]));
    (void)base::ToetsLees();
  }

  void cleanUp() {
    const WorkFiles files = workFiles();
    for (const std::string& name : {files.archive, files.result, files.response})
      (void)base::WissenBestand(name);
    DirectoryWissen(files.staging);
  }

  std::int32_t job_;
  base::Key& answerKey_;
  std::vector<Candidate> candidates_;
};

}  // namespace

bool BackupNodig(std::string_view genealogy) {
  const std::string stem(genealogy);
  const std::string ownDefinition = stem + ".DEF";
  if (!base::BestandBestaat(ownDefinition)) return false;
  std::string definition = ownDefinition;
  engine::LeesDefinitieFile(definition);
  const double stamp = base::BestandDatumGet(ownDefinition, true);
  for (int table = 1; table <= engine::BESTAND.AANTALTABELLEN && table <= engine::kTableCount; ++table) {
    const std::string data = stem + engine::fieldText(engine::TABEL[static_cast<std::size_t>(table)].FILEEXT);
    if (!base::BestandNietNieuwer(data, stamp)) return true;
  }
  if (!base::BestandNietNieuwer(stem + engine::fieldText(engine::BESTAND.MEMOFILEEXT), stamp)) return true;
  return base::DatumNietVerstreken(stamp);
}

void BackupMaken(base::Key& answerKey) {
  BackupRun(base::CHAINSTATUS, answerKey).run();
}

}  // namespace tolbrix::backup
