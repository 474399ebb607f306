// The benchmark's jobs, each a run of keys from the main menu back to it, timed from its last
// confirming key to its result. Every job works on the genealogy that the import made.
#pragma once

#include <span>
#include <string_view>

#include "jobs/session.h"

namespace tolbrix::bench {

using JobRun = bool (*)(Session&, Measure&);

struct Job {
  std::string_view name;
  JobRun run;
};

// In the order they run when no --jobs are named.
std::span<const Job> allJobs();
const Job* findJob(std::string_view name);

// From the main menu to the menu of the exchange modules.
bool openExchange(Session& session);

bool importJob(Session& session, Measure& measure);
bool exportJob(Session& session, Measure& measure);
bool openJob(Session& session, Measure& measure);
bool sortJob(Session& session, Measure& measure);
bool browseJob(Session& session, Measure& measure);
bool listJob(Session& session, Measure& measure);
bool selectJob(Session& session, Measure& measure);
bool surnamesJob(Session& session, Measure& measure);
bool personListJob(Session& session, Measure& measure);
bool columnsJob(Session& session, Measure& measure);
bool checkJob(Session& session, Measure& measure);
bool backupJob(Session& session, Measure& measure);
bool restoreJob(Session& session, Measure& measure);
bool searchJob(Session& session, Measure& measure);
bool programJob(Session& session, Measure& measure);
bool asciiExportJob(Session& session, Measure& measure);
bool asciiImportJob(Session& session, Measure& measure);
bool convertJob(Session& session, Measure& measure);
bool ancestorsJob(Session& session, Measure& measure);
bool descendantsJob(Session& session, Measure& measure);
bool chartJob(Session& session, Measure& measure);
bool fanJob(Session& session, Measure& measure);
bool mergeJob(Session& session, Measure& measure);
bool siteJob(Session& session, Measure& measure);

}  // namespace tolbrix::bench
