#include "jobs/jobs.h"

namespace tolbrix::bench {
namespace {

// The selection comes last, since the jobs before it cover the whole list.
constexpr Job kJobs[] = {
    {"import", importJob},
    {"export", exportJob},
    {"open", openJob},
    {"sort", sortJob},
    {"browse", browseJob},
    {"list", listJob},
    {"surnames", surnamesJob},
    {"person-list", personListJob},
    {"columns", columnsJob},
    {"check", checkJob},
    {"ascii-export", asciiExportJob},
    {"ascii-import", asciiImportJob},
    {"backup", backupJob},
    {"restore", restoreJob},
    {"convert", convertJob},
    {"merge", mergeJob},
    {"ancestors", ancestorsJob},
    {"descendants", descendantsJob},
    {"chart", chartJob},
    {"fan", fanJob},
    {"program", programJob},
    {"site", siteJob},
    {"search", searchJob},
    {"select", selectJob},
};

}  // namespace

std::span<const Job> allJobs() {
  return kJobs;
}

const Job* findJob(std::string_view name) {
  for (const Job& job : kJobs)
    if (job.name == name) return &job;
  return nullptr;
}

}  // namespace tolbrix::bench
