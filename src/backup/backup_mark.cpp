#include "backup/backup_mark.h"

#include "backup/archive_writer.h"
#include "backup/file_utilities.h"
#include "base/io/file_services.h"
#include "base/io/whole_file.h"
#include "platform/files/folder.h"

namespace tolbrix::backup {
namespace {

constexpr std::string_view kMarkName = kBackupMarkName;
constexpr std::string_view kSignature = "[TOLBRIX unfinished backup]";
constexpr std::string_view kOlderCopy = ".BAK";

constexpr std::pair<BackupStep, std::string_view> kStepNames[] = {{BackupStep::Packing, "packing"},
                                                                  {BackupStep::Writing, "writing"},
                                                                  {BackupStep::Volumes, "volumes"},
                                                                  {BackupStep::Placing, "placing"}};

std::string_view nameOf(BackupStep step) {
  return stepName(kStepNames, step);
}

std::optional<BackupStep> stepNamed(std::string_view name) {
  return namedStep(kStepNames, name);
}

MarkValues valuesOf(const MarkedBackup& job) {
  MarkValues values;
  values.add("step", std::string(nameOf(job.step)));
  values.add("genealogy", job.genealogy);
  values.add("staging", job.work.staging);
  values.add("archive", job.work.archive);
  values.add("response", job.work.response);
  values.add("result", job.work.result);
  values.add("target", job.targetStem);
  values.add("extension", job.extension);
  values.add("length", std::to_string(job.length));
  return values;
}

std::optional<MarkedBackup> jobOf(const MarkValues& values) {
  const auto step = stepNamed(values.get("step"));
  if (!step) return std::nullopt;
  MarkedBackup job{
      *step,
      values.get("genealogy"),
      {values.get("staging"), values.get("archive"), values.get("response"), values.get("result")},
      values.get("target"),
      values.get("extension"),
      std::strtoll(values.get("length").c_str(), nullptr, 10)};
  // The staging folder is emptied: it must be the temp folder's, never another.
  if (!job.work.staging.ends_with("\\BACKUP\\") || job.genealogy.empty()) return std::nullopt;
  if (job.step != BackupStep::Packing && (job.targetStem.empty() || job.extension.size() < 2))
    return std::nullopt;
  return job;
}

std::optional<MarkedBackup> markedJob() {
  const auto values = freeMark(markFile(kMarkName), kSignature);
  return values ? jobOf(*values) : std::nullopt;
}

void removeWorkFiles(const WorkFiles& work) {
  for (const std::string& name : {work.archive, work.result, work.response}) {
    (void)base::WissenBestand(name);
    platform::removeAbandonedCopies(name);
  }
  DirectoryWissen(work.staging);
}

std::vector<std::string> wholeBackups(const MarkedBackup& job) {
  std::vector<std::string> kept;
  for (const std::string& name : {job.targetStem + job.extension, job.targetStem + std::string(kOlderCopy)})
    if (base::BestandBestaat(name)) kept.push_back(name);
  return kept;
}

// The new archive took its place already when the mark could not say so: the current archive
// is the packed one, byte for byte, and no work copy is left.
bool placedAlready(const MarkedBackup& job) {
  const std::string work = workArchiveName(job.targetStem, job.extension);
  if (base::BestandBestaat(work)) return false;
  const auto placed = base::readWholeFile(job.targetStem + job.extension);
  return placed && placed == base::readWholeFile(job.work.archive);
}

// The packed archive, when it is still whole in the temp folder, is copied to the target again.
bool copiedAgain(const MarkedBackup& job) {
  const auto packed = platform::describe(job.work.archive);
  if (!packed || packed->folder || static_cast<std::int64_t>(packed->size) != job.length || job.length <= 0)
    return false;
  if (placedAlready(job)) return true;
  const std::string work = workArchiveName(job.targetStem, job.extension);
  if (BestandDeelKopieren(job.work.archive, work, 0, 0).good()) return true;
  (void)base::WissenBestand(work);
  return false;
}

BrokenOffBackup reportOf(const MarkedBackup& job) {
  return {job.step, job.genealogy, job.targetStem + job.extension, false, {}, {}};
}

}  // namespace

BackupMark::BackupMark() : mark_(markFile(kMarkName), std::string(kSignature)) {}

bool BackupMark::write() {
  return mark_.write(valuesOf(job_));
}

bool BackupMark::begin(const std::string& genealogy, const WorkFiles& work) {
  job_ = {BackupStep::Packing, genealogy, work, "", "", 0};
  return write();
}

bool BackupMark::writing(const std::string& targetStem, const std::string& extension, std::int64_t length) {
  job_.step = BackupStep::Writing;
  job_.targetStem = targetStem;
  job_.extension = extension;
  job_.length = length;
  return write();
}

void BackupMark::step(BackupStep step) {
  job_.step = step;
  (void)write();
}

std::optional<BrokenOffBackup> brokenOffBackup() {
  const auto job = markedJob();
  if (!job) return std::nullopt;
  BrokenOffBackup report = reportOf(*job);
  if (job->step != BackupStep::Packing) report.kept = wholeBackups(*job);
  return report;
}

std::optional<BrokenOffBackup> takeUpBrokenOffBackup() {
  const auto job = markedJob();
  if (!job) return std::nullopt;
  BrokenOffBackup report = reportOf(*job);
  if (job->step == BackupStep::Writing || job->step == BackupStep::Placing) {
    const bool whole = job->step == BackupStep::Placing || copiedAgain(*job);
    report.finished = whole && placeNewArchive(job->targetStem, job->extension);
    if (report.finished) (void)DefDatumZetten(job->genealogy + ".DEF");
    if (const std::string work = workArchiveName(job->targetStem, job->extension);
        !whole && base::BestandBestaat(work)) {
      (void)base::WissenBestand(work);
      report.cutCopy = work;
    }
    if (whole && !report.finished) return report;  // the mark stays for the next try
  }
  if (job->step != BackupStep::Packing) report.kept = wholeBackups(*job);
  removeWorkFiles(job->work);
  dropMark(markFile(kMarkName));
  return report;
}

}  // namespace tolbrix::backup
