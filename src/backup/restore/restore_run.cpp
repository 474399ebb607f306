#include "backup/restore/restore_run.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <iterator>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "backup/archive_writer.h"
#include "backup/archiver_handover.h"
#include "backup/backup_target.h"
#include "backup/file_utilities.h"
#include "backup/pick_list.h"
#include "backup/restore/backup_information.h"
#include "backup/restore/choice_list.h"
#include "backup/restore/placement.h"
#include "backup/restore/restore_mark.h"
#include "backup/restore/set_check.h"
#include "backup/restore/set_search.h"
#include "backup/restore/unpacking.h"
#include "backup/restore/volume_join.h"
#include "backup/restore/volume_windows.h"
#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/text/letter_case.h"
#include "base/ui/key.h"
#include "base/ui/keyboard.h"
#include "base/ui/line_editor.h"
#include "base/ui/menus.h"
#include "base/ui/messages.h"
#include "base/ui/modules.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "base/ui/title_line.h"
#include "engine/tables/table_files.h"
#include "platform/files/drive_path.h"
#include "platform/files/folder.h"
#include "texts/tqbackup.h"
#include "texts/tqrun.h"

namespace tolbrix::backup {
namespace {

constexpr int kQuestionEditFlags = base::kEditCapitals | base::kEditPadded | base::kEditInverse;
// The answer field of a question and the field of a typed folder.
constexpr int kAnswerEditFlags =
    base::kEditNoHistory | base::kEditInverse | base::kEditPadded | base::kEditCapitals;
constexpr int kTargetEditFlags = base::kEditCursorAtEnd | base::kEditNoHistory | base::kEditInverse;
constexpr int kTextColumn = 7, kLastColumn = 75;
constexpr int kWorkCopyFolders = 100;
constexpr std::size_t kShortNameWidth = 8;
constexpr int kMostListRows = 15;
constexpr std::size_t kListWidth = 68;  // the file names in a message window
constexpr std::string_view kProbeFile = "TQ{LHA}.TMP";
constexpr std::string_view kOlderArchiveExtension = ".BAK";

void clearWorkArea() {
  base::Kleur(base::kPairScreen);
  base::KaderTeken(2, 2, 23, 79, base::kFrameClear);
}

std::string text(int number) {
  return base::ProgTekst(number);
}

void notice(const std::vector<std::string>& lines) {
  (void)base::showMessage(lines, base::kMessageBeep);
}

std::string withFolderEnd(std::string path) {
  if (path.size() == 1 && base::capitalOf(path[0]) >= 'A' && base::capitalOf(path[0]) <= 'Z') path += ":\\";
  if (!path.ends_with('\\')) path += '\\';
  return path;
}

struct FileTime {
  double serial = base::kNoDate;
  std::string date, time;  // "dd-mm-yyyy" and "hh:mm:ss"
};

FileTime BestandTijdstipTekst(const std::string& file) {
  FileTime stamp;
  stamp.serial = base::BestandDatumGet(file, true);
  const std::time_t seconds = static_cast<std::time_t>(base::secondsFromSerial(stamp.serial, false));
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  char date[40], time[40];
  std::snprintf(date, sizeof date, "%02d-%02d-%04d", parts.tm_mday, parts.tm_mon + 1, parts.tm_year + 1900);
  std::snprintf(time, sizeof time, "%02d:%02d:%02d", parts.tm_hour, parts.tm_min, parts.tm_sec);
  stamp.date = date;
  stamp.time = time;
  return stamp;
}

// The steps of choosing the sets and the target folder.
enum class Step { List, KeepTarget, TypeTarget, Done };

class RestoreRun {
 public:
  RestoreRun(std::int32_t job) : job_(job), places_{base::TEMPPATH, archiveExtension()} {}

  void run() {
    if (!archiverPresent()) return;
    engine::TabelSluiten(0);
    heading();
    if (!findSets()) return;
    buildList();
    if (!chooseSetsAndTarget()) return;
    if (!restoreChosen()) return;
    closingOffer();
  }

 private:
  bool fromFolder() const { return job_ == kJobRestoreFromFolder || job_ == kJobRestoreOneSet; }

  void heading() {
    base::Kleur(base::kPairScreen);
    base::StatusRegel(text(txt::kRestoreTitle), 1);
    base::Positie(25, 2);
    base::TekstSneltoets(text(txt::kRestoreKeys));
  }

  std::optional<std::string> chooseSource() {
    if (fromFolder()) {
      std::string drive = base::SYSINFO.RESTOREDRIVE, folder = base::SYSINFO.RESTOREDIRECTORY;
      const std::string chosen = BackupDoelKiezen(drive, folder, TargetUse::Restore);
      base::SYSINFO.RESTOREDRIVE = drive;
      base::SYSINFO.RESTOREDIRECTORY = folder;
      if (chosen.empty()) return std::nullopt;
      return withFolderEnd(chosen);
    }
    const std::string drive = trimmed(base::SYSINFO.INSTALLATIEDRIVE);
    if (drive.empty()) return std::nullopt;
    return withFolderEnd(drive);
  }

  std::vector<std::string> foldersToSearch(const std::string& path) const {
    if (fromFolder()) return {path};
    if (job_ == kJobRestoreFromInstallation) return {path, path + "TOLBRIX\\", path + "TOLBRX\\"};
    std::vector<std::string> folders;
    for (int n = 0; n < kWorkCopyFolders; ++n) {
      char digits[4];
      std::snprintf(digits, sizeof digits, "%02d", n);
      folders.push_back(path + "TQGG\\WRKBLD" + digits + "\\");
    }
    return folders;
  }

  void search(const std::string& path) {
    {
      base::Kleur(base::kPairMessage);
      base::KaderTeken(10, 5, 14, 76, base::kFrameDouble);
      base::PrintAt(12, kTextColumn, text(txt::kSearchingSets));
      for (const std::string& folder : foldersToSearch(path))
        BackupSetsZoeken(folder, places_.archiveExtension, sets_);
    }
    clearWorkArea();
  }

  // Why nothing was found, and whether the user may choose another source.
  bool reportNothingFound(const std::string& path) {
    std::vector<std::string> lines;
    if (!base::StationBestaat(path)) {
      lines = {text(txt::kDriveMissing) + path, text(txt::kDriveMissing2), text(txt::kDriveMissing3)};
    } else if (fromFolder()) {
      if (holdsVolumePieces(path))
        lines = {text(txt::kNotFirstVolume)};
      else
        lines = {text(txt::kNoSetsIn) + path, text(txt::kNoSets2), text(txt::kNoSets3)};
    } else if (job_ == kJobRestoreFromInstallation) {
      lines = {text(txt::kNoInstallationSets) + path + ", " + path + "TOLBRIX, " + path + "TOLBRX",
               text(txt::kNoInstallationSets2), text(txt::kNoInstallationSets3)};
    } else {
      lines = {text(txt::kNoInstallationSets) + path + "TQGG\\WRKBLDxx   (xx=00-99)",
               text(txt::kNoInstallationSets2), text(txt::kNoInstallationSets3)};
    }
    if (lines.size() > 1) lines.emplace_back();
    lines.push_back(text(txt::kPressAKey));
    notice(lines);
    return fromFolder();
  }

  bool findSets() {
    for (;;) {
      const auto path = chooseSource();
      if (!path) return false;
      if (isUnpackFolder(places_, *path)) {
        refuseFolder(*path);
        if (fromFolder()) continue;
        return false;
      }
      source_ = *path;
      if (base::StationBestaat(source_)) search(source_);
      if (!sets_.empty()) return true;
      if (!reportNothingFound(source_)) return false;
    }
  }

  void buildList() {
    std::stable_sort(sets_.begin(), sets_.end(),
                     [](const FoundSet& a, const FoundSet& b) { return a.name < b.name; });
    for (const FoundSet& set : sets_) {
      std::string shortName = set.name;
      shortName.resize(kShortNameWidth, ' ');
      if (job_ == kJobRestoreFromFolder)
        shown_.push_back(shortName);
      else if (job_ == kJobRestoreOneSet)
        shown_.push_back(" " + shortName);
      else
        shown_.push_back(set.path);
    }
    marks_.assign(sets_.size(), true);
    const auto slash = engine::STAMFILE.rfind('\\');
    target_ = slash == std::string::npos ? base::PadCompleet(base::RUNPATH, "DATA\\")
                                         : engine::STAMFILE.substr(0, slash + 1);
  }

  // The list of sets, then the target; false when the user leaves.
  bool chooseSetsAndTarget() {
    Step step = Step::List;
    while (step != Step::Done) {
      if (step == Step::List) {
        if (!chooseSets()) return false;
        step = Step::KeepTarget;
      } else if (step == Step::KeepTarget) {
        step = refusedTarget(target_) ? Step::TypeTarget : keepTarget();
      } else {
        step = typeTarget();
      }
    }
    clearWorkArea();
    return true;
  }

  bool chooseSets() {
    clearWorkArea();
    if (job_ == kJobRestoreOneSet) {
      base::PrintAt(3, 5, text(txt::kChooseOneSet));
      const int rows = std::min(static_cast<int>(shown_.size()), kMostListRows), half = rows / 2;
      base::Kleur(base::kPairMessage);
      base::KaderTeken(12 - half, 34, rows - half + 13, 47, base::kFrameDouble);
      base::Key key;
      const int chosen = KeuzeLijst(13 - half, 36, shown_, rows, 10, 10, key, 0);
      base::Kleur(base::kPairScreen);
      if (base::isChar(key, base::kEsc)) return false;
      for (std::size_t i = 0; i < marks_.size(); ++i) marks_[i] = static_cast<int>(i) + 1 == chosen;
      return true;
    }
    base::PrintAt(3, 5, text(txt::kChooseSets));
    BestandenKiezen(shown_, marks_);
    return std::ranges::any_of(marks_, [](bool taken) { return taken; });
  }

  Step keepTarget() {
    clearWorkArea();
    for (;;) {
      base::Kleur(base::kPairMessage);
      base::KaderTeken(18, 3, 23, 78, base::kFrameDouble);
      base::PrintAt(19, 5, text(txt::kRestoreInto) + target_);
      base::PrintAt(20, 5, text(txt::kTargetQuestion1));
      base::PrintAt(21, 5, text(txt::kTargetQuestion2));
      base::PrintAt(22, 5, text(txt::kTargetQuestion3));
      std::string answer = base::NEE;
      int flags = kAnswerEditFlags, length = 1;
      base::Key keys;
      base::InvoerRegel(answer, flags, length, keys, base::JA + base::JA + base::NEE + base::NEE);
      if (base::isChar(keys, base::kEsc)) return Step::List;
      if (!base::isChar(keys, base::kEnter)) continue;
      return base::UPCASE(answer) == base::UPCASE(base::JA) ? Step::TypeTarget : Step::Done;
    }
  }

  // A restore writes into the temp folder's unpack folder and the program's own folders never:
  // the user hears why and chooses another.
  bool refusedTarget(const std::string& folder) {
    if (isUnpackFolder(places_, folder)) {
      refuseFolder(folder);
      return true;
    }
    if (meantForGenealogies(folder)) return false;
    notice({text(txt::kNotForGenealogies) + folder,
            text(txt::kGenealogyFolders1),
            text(txt::kGenealogyFolders2),
            {},
            text(txt::kPressAKey)});
    return true;
  }

  Step typeTarget() {
    clearWorkArea();
    base::Kleur(base::kPairMessage);
    base::KaderTeken(8, 5, 13, 76, base::kFrameDouble);
    base::PrintAt(10, kTextColumn, text(txt::kTypeTarget));
    base::Positie(11, kTextColumn);
    std::string typed = target_;
    int flags = kTargetEditFlags, length = kLastColumn - base::terminal().cursorColumn();
    base::Key keys;
    base::InvoerRegelAnsi(typed, flags, length, keys);
    if (base::isChar(keys, base::kEsc)) return Step::List;
    std::string folder = base::PadCompleet(base::RUNPATH, platform::fromUserPath(trimmed(typed)));
    if (!folder.ends_with('\\') && !folder.ends_with(':')) folder += '\\';
    base::PrintAt(11, kTextColumn, folder);
    if (refusedTarget(folder)) return Step::TypeTarget;
    if (!base::PadBruikbaar(folder + std::string(kProbeFile))) {
      notice({text(txt::kTargetUnusable), text(txt::kPressAKey)});
      return Step::TypeTarget;
    }
    target_ = folder;
    return Step::Done;
  }

  // Every chosen set in turn; false when the whole restore ended on the way.
  bool restoreChosen() {
    for (std::size_t i = 0; i < sets_.size(); ++i) {
      if (base::InkeyAlt() == base::charKey(base::kEsc)) {
        clearWorkArea();
        if (StoppenVraag()) {
          stopped_ = true;
          break;
        }
      }
      if (!marks_[i]) continue;
      switch (restoreOne(sets_[i])) {
        case SetEnd::Next:
          break;
        case SetEnd::StopList:
          return true;
        case SetEnd::EndRestore:
          return false;
      }
    }
    return true;
  }

  enum class SetEnd { Next, StopList, EndRestore };

  struct SetFile {
    std::string folder, name, extension;
    std::string path() const { return folder + name + extension; }
  };

  static bool volumeSet(std::string_view extension) {
    const std::string upper = base::UPCASE(extension);
    return upper == kVolumeSet || upper == kOlderVolumeSet;
  }

  // Which generation to restore; false when the set is skipped.
  bool chooseGeneration(SetFile& set) {
    std::string_view olderExtension;
    if (set.extension == places_.archiveExtension) olderExtension = kOlderArchiveExtension;
    if (set.extension == kVolumeSet) olderExtension = kOlderVolumeSet;
    if (olderExtension.empty() || !base::BestandBestaat(set.folder + set.name + std::string(olderExtension)))
      return true;
    const FileTime older = BestandTijdstipTekst(set.folder + set.name + std::string(olderExtension));
    const FileTime current = BestandTijdstipTekst(set.path());
    const bool currentNewest = current.serial >= older.serial;
    std::vector<std::string> lines = {
        text(txt::kGeneration1) + set.name + set.extension + "  " + current.date + " " + current.time,
        text(txt::kGeneration2) + set.name + std::string(olderExtension) + "  " + older.date + " " +
            older.time,
        text(txt::kGeneration3), text(txt::kGeneration4), text(txt::kGeneration5)};
    lines[currentNewest ? 0 : 1] += " *";
    const Reply newest = askLetter(lines, true, kQuestionBeeps | kQuestionCentred, kQuestionEditFlags);
    if (newest == Reply::Esc) return stopped_ = true, false;
    if (newest == Reply::Yes) {
      if (!currentNewest) set.extension = std::string(olderExtension);
      return true;
    }
    if (currentNewest) set.extension = std::string(olderExtension);
    const Reply sure =
        askLetter({text(txt::kOlderChosen) + set.name + set.extension, text(txt::kOlderChosen2),
                   text(txt::kOlderChosen3), text(txt::kOlderChosen4)},
                  false, kQuestionBeeps | kQuestionCentred, kQuestionEditFlags);
    if (sure != Reply::Yes) return stopped_ = true, false;
    return true;
  }

  // The volumes joined before the user gave up hold only the start of the archive: the user may
  // unpack it to save what came out whole, or leave everything as it was.
  bool unpackJoinedPart(const VolumeWindows& windows) {
    const std::vector<std::string> lines = {
        text(txt::kVolumesJoined) + std::to_string(windows.joinedVolumes()),
        text(txt::kBytesJoined) + std::to_string(windows.joined()) + " / " + std::to_string(windows.total()),
        text(txt::kRestOfBackupMissing), text(txt::kUnpackJoinedPart)};
    if (askLetter(lines, false, kQuestionBeeps, kQuestionEditFlags) == Reply::Yes) return true;
    tell({text(txt::kNothingChanged)});
    return false;
  }

  // The set's archive, whole, at the archive copy's name; false when the user gave up joining.
  bool copyArchive(const SetFile& set) {
    (void)base::WissenBestand(places_.archiveCopy());
    volumes_ = volumeSet(set.extension);
    if (volumes_) {
      VolumeWindows windows(target_);
      if (VolumesSamenvoegen({set.folder, set.name, base::UPCASE(set.extension)}, places_.archiveCopy(),
                             target_, {text(txt::kPieceInfoSection), text(txt::kPieceInfoLength)}, windows))
        return true;
      if (windows.joinedVolumes() > 0 && unpackJoinedPart(windows)) return true;
      cleanUp(places_);
      return false;
    }
    const std::string upper = base::UPCASE(set.extension);
    if (upper == places_.archiveExtension || upper == kOlderArchiveExtension) {
      // A copy cut short by a full disk would be taken for a damaged backup.
      if (!base::SysteemKopie(set.path(), places_.archiveCopy())) {
        notice({text(txt::kUnpackErr2), text(txt::kPressAKey)});
        cleanUp(places_);
        return false;
      }
      (void)platform::setReadOnly(places_.archiveCopy(), false);
    }
    return true;
  }

  // The archiver's complaint; true when the restore goes on with what was unpacked.
  bool archiverGoesOn(const std::string& line) {
    if (!line.empty() && volumes_) (void)base::WissenBestand(places_.archiveCopy());
    std::pair<int, int> texts;
    if (line == "ERR1")
      texts = {txt::kUnpackErr1, txt::kUnpackErr1Stop};
    else if (line == "ERR2")
      texts = {txt::kUnpackErr2, txt::kUnpackErr2Stop};
    else if (line == "ERR3")
      texts = {txt::kUnpackErr3, txt::kUnpackErr3Stop};
    else
      return true;
    if (askLetter({text(texts.first), text(texts.second)}, true, kQuestionBeeps, kQuestionEditFlags) ==
        Reply::No)
      return true;
    cleanUp(places_);
    return false;
  }

  enum class Replace { Agreed, NotThere, Skip, StopAll };

  // Any file of the genealogy's name in the target is replaced or, on a yes, deleted: the user
  // is asked first, and told which files they are, whether or not a whole genealogy lies there.
  Replace askToReplace(const std::string& name) {
    if (genealogyFiles(target_, name).empty()) return Replace::NotThere;
    const bool genealogy =
        base::BestandBestaat(target_ + name + ".DEF") || base::BestandBestaat(target_ + name + ".MEM");
    std::vector<std::string> lines;
    if (genealogy)
      lines = {text(txt::kReplaceGenealogy) + target_ + name, text(txt::kReplace2), text(txt::kReplace3)};
    else
      lines = {text(txt::kFilesOfNameExist) + target_ + name};
    lines.push_back(text(txt::kReplacedFiles));
    std::ranges::copy(nameLines(filesReplaced(target_, name), kListWidth), std::back_inserter(lines));
    if (base::GenealogieDatum(places_.unpackFolder() + name, true) <
        base::GenealogieDatum(target_ + name, true)) {
      lines.push_back(text(txt::kTargetIsNewer1));
      lines.push_back(text(txt::kTargetIsNewer2));
    }
    lines.push_back(text(genealogy ? txt::kReplace4 : txt::kReplaceFiles));
    Reply reply;
    {
      const base::ScreenGuard screen(1, 1, 25, base::kScreenColumns);
      clearWorkArea();
      reply = askLetter(lines, false, kQuestionBeeps | kQuestionCentred, kQuestionEditFlags);
    }
    if (reply == Reply::Yes) return Replace::Agreed;
    return reply == Reply::Esc ? Replace::StopAll : Replace::Skip;
  }

  // Says why a set was not restored; the genealogy in the target stays as it was, or the set
  // that holds it does.
  void reportNotRestored(const PlacementResult& result, const std::string& name) {
    std::vector<std::string> lines;
    if (result.nothingUnpacked) {
      lines = {text(txt::kNothingUnpacked), name, text(txt::kNothingChanged)};
    } else if (!result.openElsewhere.empty()) {
      lines = {text(txt::kRestoreTargetOpenElsewhere), "  " + result.openElsewhere,
               text(txt::kRestoreTargetUntouched), text(txt::kBackupKept)};
    } else {
      lines = {text(txt::kCopiesFailed)};
      std::ranges::copy(nameLines(result.failed, kListWidth), std::back_inserter(lines));
      lines.push_back(text(txt::kBackupKept));
    }
    lines.insert(lines.end(), {{}, text(txt::kPressAKey)});
    notice(lines);
  }

  // Where what was unpacked of a set that cannot be restored is kept for the user; "" when it
  // could not be moved there.
  std::string keepUnpacked(const std::string& name) {
    const std::string kept = places_.keptFolder(name);
    DirectoryWissen(kept);
    MaakDirectory(places_.keptFolders());
    std::string from = places_.unpackFolder(), to = kept;
    from.pop_back();
    to.pop_back();
    return platform::renameFile(from, to).ok() ? kept : std::string();
  }

  void tell(std::vector<std::string> lines) {
    lines.emplace_back();
    lines.push_back(text(txt::kPressAKey));
    notice(lines);
  }

  // A set is put in place only when it holds its genealogy whole, its information file fits
  // the definition and it would leave the installation's own files alone. Otherwise the user
  // is told why and nothing in the target changes.
  bool refused(const BackupInformation& info, SetContents& contents) {
    if (const auto foreign = foreignSharedFiles(places_.unpackFolder(), info); !foreign.empty()) {
      std::vector<std::string> lines = {text(txt::kForeignShared1), text(txt::kForeignShared2)};
      std::ranges::copy(nameLines(foreign, kListWidth), std::back_inserter(lines));
      lines.push_back(text(txt::kNothingChanged));
      tell(lines);
      return true;
    }
    const std::vector<std::string> own = installationFilesOfName(target_, info.genealogy);
    if (!own.empty()) {
      std::vector<std::string> lines = {text(txt::kProgramFilesOfName)};
      std::ranges::copy(nameLines(own, kListWidth), std::back_inserter(lines));
      lines.push_back(text(txt::kNothingChanged));
      lines.push_back(text(txt::kChooseAnotherFolder));
      tell(lines);
      return true;
    }
    contents = genealogyContents(places_.unpackFolder(), info);
    if (const auto missing = missingFiles(places_.unpackFolder(), info, contents); !missing.empty()) {
      std::vector<std::string> lines = {text(txt::kSetIncomplete)};
      std::ranges::copy(nameLines(missing, kListWidth), std::back_inserter(lines));
      lines.push_back(text(txt::kGenealogyLeftAsItWas));
      const std::vector<std::string> saved = unpackedFiles(places_);
      const std::string kept = saved.empty() ? std::string() : keepUnpacked(info.genealogy);
      if (kept.empty()) {
        lines.push_back(text(txt::kNothingCameOutWhole));
      } else {
        lines.push_back(text(txt::kUnpackedKeptIn) + kept);
        std::ranges::copy(nameLines(saved, kListWidth), std::back_inserter(lines));
      }
      addBreakOff(lines);
      tell(lines);
      return true;
    }
    if (!tableCountFits(info, contents)) {
      tell({text(txt::kTablesInInformation) + std::to_string(info.tables),
            text(txt::kTablesInDefinition) + std::to_string(contents.tables), text(txt::kNothingChanged)});
      return true;
    }
    return false;
  }

  // Two files of one name, capitals aside, would take one place in the target: the set is not
  // restored.
  bool refusedTwins() {
    // The archiver may have written two such entries as one file, and a damaged archive may
    // not name all it unpacked: both are asked.
    std::vector<std::string> twins = caseTwins(archiveEntries(places_));
    if (twins.empty()) twins = caseTwins(unpackedFiles(places_));
    if (twins.empty()) return false;
    std::vector<std::string> lines = {text(txt::kCaseTwins)};
    std::ranges::copy(nameLines(twins, kListWidth), std::back_inserter(lines));
    lines.push_back(text(txt::kCaseTwins2));
    lines.push_back(text(txt::kNothingChanged));
    tell(lines);
    return true;
  }

  struct SetFiles {
    std::vector<std::string> own, leftOut;  // of the genealogy's name in the unpack folder
  };

  SetFiles sortOut(const std::string& genealogy, const SetContents& contents) const {
    SetFiles files;
    for (std::string& name : genealogyFiles(places_.unpackFolder(), genealogy))
      (isOwnFile(name, genealogy, contents) ? files.own : files.leftOut).push_back(std::move(name));
    return files;
  }

  // The files of the genealogy's name that are none of its own stay in the backup alone.
  void reportLeftOut(const std::vector<std::string>& leftOut) {
    std::vector<std::string> lines = {text(txt::kLeftOut)};
    std::ranges::copy(nameLines(leftOut, kListWidth), std::back_inserter(lines));
    lines.push_back(text(txt::kLeftOutStayInBackup));
    tell(lines);
  }

  // Where a damaged backup breaks off, when it does: nothing after that point could be read.
  void addBreakOff(std::vector<std::string>& lines) const {
    if (!damage_ || !damage_->brokenOff) return;
    const std::string& last = damage_->lastNamed;
    if (last.empty()) return lines.push_back(text(txt::kNothingReadable));
    const bool inLast = std::ranges::find(damage_->lost, last) != damage_->lost.end();
    lines.push_back(text(inLast ? txt::kBrokenOffIn : txt::kBrokenOffAfter) + last +
                    text(txt::kWhatFollowedIsLost));
  }

  // A damaged backup whose genealogy came out whole has been restored: the user learns from
  // which files, into where, and what the backup lost.
  void reportDamagedButRestored(const std::vector<std::string>& placed) {
    std::vector<std::string> lines = {text(txt::kDamagedButWhole), text(txt::kRestoredFilesInto) + target_};
    std::ranges::copy(nameLines(placed, kListWidth), std::back_inserter(lines));
    if (!damage_->lost.empty()) {
      lines.push_back(text(txt::kLostFromBackup));
      std::ranges::copy(nameLines(damage_->lost, kListWidth), std::back_inserter(lines));
    }
    addBreakOff(lines);
    tell(lines);
  }

  void tellMarkUnwritten() {
    tell({text(txt::kMarkUnwritten), text(txt::kMarkUnwrittenWhere), markFile(kRestoreMarkName),
          text(txt::kNothingChanged)});
  }

  // Says how the placement went; true when its mark stays for the next start to finish, which
  // then needs the unpack folder too.
  bool reportPlacement(const PlacementResult& result, const SetFiles& files, const std::string& name) {
    if (result.markUnwritten) {
      stopped_ = true;
      tellMarkUnwritten();
    } else if (!result.restored()) {
      stopped_ = true;
      reportNotRestored(result, name);
    } else if (damage_) {
      stopped_ = true;
      reportDamagedButRestored(files.own);
    }
    if (result.restored() && !files.leftOut.empty()) reportLeftOut(files.leftOut);
    if (!result.notCatalogued) return false;
    stopped_ = true;
    tell({text(txt::kRestoredNotCatalogued), target_ + name, text(txt::kNextStartCatalogues)});
    return true;
  }

  SetEnd restoreOne(const FoundSet& found) {
    const base::PathParts parts = base::PadSplitsen(found.path);
    SetFile set{parts.drive + parts.directory, parts.name, parts.extension};
    if (!chooseGeneration(set)) return SetEnd::Next;
    RestoreMark mark;
    if (mark.pending()) {
      tell({text(txt::kJobPending), text(txt::kJobPendingStartAgain), text(txt::kNothingChanged)});
      return SetEnd::EndRestore;
    }
    if (!mark.begin(set.path(), places_, target_)) {
      tellMarkUnwritten();
      return SetEnd::EndRestore;
    }
    base::Kleur(base::kPairMessage);
    base::KaderTeken(8, 5, 14, 76, base::kFrameDouble);
    base::PrintAt(10, kTextColumn, text(txt::kUnpacking) + target_ + set.name);
    if (!copyArchive(set)) return SetEnd::EndRestore;
    base::PrintAt(11, kTextColumn, text(txt::kUnpackingWait));
    base::Positie(13, kTextColumn);
    if (!freshUnpackFolder(places_)) {
      notice({text(txt::kUnpackErr2), text(txt::kPressAKey)});
      cleanUp(places_);
      return SetEnd::EndRestore;
    }
    std::string line;
    {
      const base::ScreenGuard screen(1, 1, 25, base::kScreenColumns);
      line = unpackArchive(places_);
    }
    line = trimmed(line);
    damage_.reset();
    if (!line.empty()) damage_ = surveyUnpacked(places_);
    if (!archiverGoesOn(line)) return SetEnd::EndRestore;
    if (refusedTwins()) {
      cleanUp(places_);
      stopped_ = true;
      return SetEnd::Next;
    }
    BackupInformation info = PbiLezen(places_.informationFile(), set.name);
    SetContents contents;
    if (refused(info, contents)) {
      cleanUp(places_);
      stopped_ = true;
      return SetEnd::Next;
    }
    const Replace replace = askToReplace(info.genealogy);
    if (replace == Replace::StopAll || replace == Replace::Skip) {
      cleanUp(places_);
      stopped_ = true;
      return replace == Replace::StopAll ? SetEnd::StopList : SetEnd::Next;
    }
    const SetFiles files = sortOut(info.genealogy, contents);
    const PlacementResult result =
        putInPlace({target_, places_.unpackFolder(), places_.archiveCopy(), replace == Replace::Agreed,
                    replace == Replace::Agreed, files.own},
                   info, mark);
    if (reportPlacement(result, files, info.genealogy)) return SetEnd::EndRestore;
    restoredName_ = info.genealogy;
    cleanUp(places_);
    return SetEnd::Next;
  }

  void closingOffer() {
    clearWorkArea();
    const auto chosen = std::ranges::count(marks_, true);
    if (chosen != 1 || stopped_ || restoredName_.empty()) return;
    std::string path = target_ + restoredName_;
    if (path.starts_with(base::RUNPATH)) path = path.substr(base::RUNPATH.size());
    if (base::UPCASE(base::PadCompleet(base::RUNPATH, path)) == base::UPCASE(engine::STAMFILE)) return;
    if (askLetter({text(txt::kMakeCurrent1), text(txt::kMakeCurrent2)}, true, 0, kQuestionEditFlags) !=
        Reply::Yes)
      return;
    engine::STAMFILE = path;
    base::SYSINFO.STAMBOOMNAAM = path;
  }

  std::int32_t job_;
  RestorePlaces places_;
  std::string source_, target_;
  std::vector<FoundSet> sets_;
  std::vector<std::string> shown_;
  std::vector<bool> marks_;
  bool stopped_ = false;
  bool volumes_ = false;
  std::optional<UnpackSurvey> damage_;  // of the set being restored, when the archiver found damage
  std::string restoredName_;
};

}  // namespace

void BackupTerugzetten() {
  RestoreRun(base::CHAINSTATUS).run();
}

}  // namespace tolbrix::backup
