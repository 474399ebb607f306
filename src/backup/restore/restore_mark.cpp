#include "backup/restore/restore_mark.h"

#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "platform/files/folder.h"

namespace tolbrix::backup {
namespace {

constexpr std::string_view kMarkName = kRestoreMarkName;
constexpr std::string_view kSignature = "[TOLBRIX unfinished restore]";

constexpr std::pair<RestoreStep, std::string_view> kStepNames[] = {{RestoreStep::Unpacking, "unpacking"},
                                                                   {RestoreStep::Copying, "copying"},
                                                                   {RestoreStep::Placing, "placing"}};

std::string_view nameOf(RestoreStep step) {
  return stepName(kStepNames, step);
}

std::optional<RestoreStep> stepNamed(std::string_view name) {
  return namedStep(kStepNames, name);
}

MarkValues valuesOf(const MarkedRestore& job) {
  MarkValues values;
  values.add("step", std::string(nameOf(job.step)));
  values.add("set", job.set);
  values.add("temp", job.places.temp);
  values.add("archiveextension", job.places.archiveExtension);
  values.add("target", job.placement.target);
  if (job.step == RestoreStep::Unpacking) return values;
  values.add("genealogy", job.info.genealogy);
  values.add("existed", job.placement.existed);
  values.add("replace", job.placement.replace);
  values.add("hasdescription", job.info.description.has_value());
  values.add("description", job.info.description.value_or(""));
  values.add("definition", job.info.definitionFile);
  values.add("definitiondescription", job.info.definitionDescription);
  values.add("definitioninset", job.info.definitionInArchive);
  for (const ListFile& list : job.info.lists) {
    values.add("list", list.name);
    values.add("listdescription", list.description);
  }
  for (const std::string& file : job.placement.files) values.add("file", file);
  return values;
}

// A mark whose names are not what a restore writes is left alone.
std::optional<MarkedRestore> jobOf(const MarkValues& values) {
  MarkedRestore job;
  const auto step = stepNamed(values.get("step"));
  if (!step) return std::nullopt;
  job.step = *step;
  job.set = values.get("set");
  job.places = {values.get("temp"), values.get("archiveextension")};
  job.placement.target = values.get("target");
  job.placement.unpacked = job.places.unpackFolder();
  job.placement.archiveCopy = job.places.archiveCopy();
  if (job.places.temp.empty() || job.placement.target.empty()) return std::nullopt;
  if (job.step == RestoreStep::Unpacking) return job;
  job.info.genealogy = values.get("genealogy");
  if (!isPlainName(job.info.genealogy)) return std::nullopt;
  job.placement.existed = values.flag("existed");
  job.placement.replace = values.flag("replace");
  if (values.flag("hasdescription")) job.info.description = values.get("description");
  job.info.definitionFile = values.get("definition");
  job.info.definitionDescription = values.get("definitiondescription");
  job.info.definitionInArchive = values.get("definitioninset");
  const auto lists = values.all("list"), descriptions = values.all("listdescription");
  for (std::size_t n = 0; n < lists.size(); ++n)
    job.info.lists.push_back({lists[n], n < descriptions.size() ? descriptions[n] : std::string()});
  job.placement.files = values.all("file");
  for (const std::string& file : job.placement.files)
    if (!isPlainName(file)) return std::nullopt;
  return job;
}

std::optional<MarkedRestore> markedJob() {
  const auto values = freeMark(markFile(kMarkName), kSignature);
  return values ? jobOf(*values) : std::nullopt;
}

BrokenOffRestore reportOf(const MarkedRestore& job) {
  // Before the set is read, its own name stands for the genealogy's.
  const std::string name =
      job.step == RestoreStep::Unpacking ? base::PadSplitsen(job.set).name : job.info.genealogy;
  return {job.step, job.set, job.placement.target + name, job.placement.existed, true};
}

// The hidden copies that a program killed while it copied a work file left beside it.
void removeAbandonedWorkCopies(const MarkedRestore& job) {
  for (const std::string& name :
       {job.places.archiveCopy(), job.places.responseFile(), job.places.resultFile()})
    platform::removeAbandonedCopies(name);
  for (const std::string& file : job.placement.files)
    platform::removeAbandonedCopies(stagedFileName(job.placement, job.info.genealogy, file));
}

}  // namespace

RestoreMark::RestoreMark() : mark_(markFile(kMarkName), std::string(kSignature)) {}

bool RestoreMark::write() {
  return mark_.write(valuesOf(job_));
}

bool RestoreMark::begin(const std::string& set, const RestorePlaces& places, const std::string& target) {
  job_ = {};
  job_.set = set;
  job_.places = places;
  job_.placement.target = target;
  return write();
}

bool RestoreMark::copying(const Placement& placement, const BackupInformation& info) {
  job_.step = RestoreStep::Copying;
  job_.placement = placement;
  job_.info = info;
  return write();
}

bool RestoreMark::placing() {
  job_.step = RestoreStep::Placing;
  return write();
}

std::optional<BrokenOffRestore> brokenOffRestore() {
  const auto job = markedJob();
  if (!job) return std::nullopt;
  return reportOf(*job);
}

std::optional<BrokenOffRestore> takeUpBrokenOffRestore() {
  auto job = markedJob();
  if (!job) return std::nullopt;
  BrokenOffRestore report = reportOf(*job);
  if (job->step == RestoreStep::Copying) removeStagedFiles(job->placement);
  if (job->step == RestoreStep::Placing) report.finished = finishPlacement(job->placement, job->info);
  if (!report.finished) return report;  // the unpack folder stays for the next try
  cleanUp(job->places);
  removeAbandonedWorkCopies(*job);
  dropMark(markFile(kMarkName));
  return report;
}

}  // namespace tolbrix::backup
