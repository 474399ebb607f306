// The benchmark's jobs, each a run of keys from the main menu back to it, timed from its last
// confirming key to its result. Every job works on the genealogy that the import made.
#pragma once

#include <span>
#include <string>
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

// The print dialog keeps what the last output chose, so the jobs that print choose each step by
// its place in its list. From the main menu to the dialog with the form at `position` of the
// forms, which is shown with `name`.
bool choosePrintForm(Session& session, int position, std::string_view name);
// From the main menu through the dialog with the output program at `position` of the list of
// programs, shown with `name`, to the choice of the output's destination.
bool chooseOutputProgram(Session& session, int position, std::string_view name);
// From the choice of the destination through the list of file formats to plain text in UTF-8,
// the first of them, whatever format the last output to a file chose.
bool pickPlainText(Session& session);
// The same, and back at the choice of the destination once the format is chosen.
bool choosePlainText(Session& session);
// From the choice of the destination to an output as plain text into `file`, which it starts.
bool toPlainTextFile(Session& session, const std::string& file);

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
