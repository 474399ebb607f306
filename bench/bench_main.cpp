// The benchmark: bench/run [--keep DIR] [--jobs a,b] FILE.ged. It imports FILE into a new
// genealogy of a fresh English installation, runs the jobs on it by keys as a user would, and
// prints "name seconds units peak_MiB processor_seconds" per job, a unit being the time of gzip -6
// over FILE.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "jobs/jobs.h"

namespace fs = std::filesystem;
using namespace tolbrix::bench;

namespace {

struct Options {
  fs::path file;
  std::optional<fs::path> keep;
  std::vector<const Job*> jobs;
};

std::optional<Options> parse(int argc, char** argv) {
  Options options;
  bool named = false;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--keep" && i + 1 < argc) {
      options.keep = argv[++i];
    } else if (argument == "--jobs" && i + 1 < argc) {
      named = true;
      std::stringstream list(argv[++i]);
      for (std::string name; std::getline(list, name, ',');) {
        const Job* job = findJob(name);
        if (!job) {
          std::cerr << "bench/run: there is no job named \"" << name << "\"\n";
          return std::nullopt;
        }
        options.jobs.push_back(job);
      }
    } else if (options.file.empty()) {
      options.file = argument;
    } else {
      return std::nullopt;
    }
  }
  if (options.file.empty()) return std::nullopt;
  if (!named)
    for (const Job& job : allJobs()) options.jobs.push_back(&job);
  return options;
}

std::string jobNames() {
  std::string names;
  for (const Job& job : allJobs()) names += (names.empty() ? "" : ",") + std::string(job.name);
  return names;
}

// The file name in single quotes, each quote in it closed, escaped and opened again, so that
// the shell takes any name as it stands.
std::string quoted(const std::string& name) {
  std::string out = "'";
  for (const char c : name) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

double gzipSeconds(const fs::path& file) {
  const auto start = Clock::now();
  const std::string command = "gzip -6 -c " + quoted(file.string()) + " > /dev/null";
  if (std::system(command.c_str()) != 0) return 0;
  return secondsSince(start);
}

Measure run(Session& session, const Job& job) {
  Measure measure{std::string(job.name)};
  session.resetPeak();
  const tolbrix::testing::Journey* journey = &session.journey();
  const double processorBefore = journey->processorSeconds();
  measure.ok = job.run(session, measure);
  // A job that starts the program again counts the new program from its start.
  measure.processorSeconds =
      session.journey().processorSeconds() - (journey == &session.journey() ? processorBefore : 0.0);
  // A job run by another program gives that program's peak.
  if (measure.peakMiB == 0) measure.peakMiB = session.peakMiB();
  if (!measure.ok)
    std::cerr << job.name << " failed; the screen shows:\n" << session.journey().screen() << "\n";
  return measure;
}

// A job that works on what another job writes, which runs first, unmeasured, when it has not
// run before it.
constexpr struct {
  const char* job;
  const char* needs;
} kPrerequisites[] = {{"ascii-import", "ascii-export"}, {"restore", "backup"}};

bool runPrerequisite(Session& session, const Job& job, const std::vector<const Job*>& ran) {
  for (const auto& [name, needs] : kPrerequisites) {
    const Job* needed = findJob(needs);
    if (job.name != std::string_view(name) || std::find(ran.begin(), ran.end(), needed) != ran.end())
      continue;
    Measure unasked;
    if (!needed->run(session, unasked)) {
      std::cerr << needs << ", which " << name << " needs, failed; the screen shows:\n"
                << session.journey().screen() << "\n";
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  auto options = parse(argc, argv);
  if (!options) {
    std::cerr << "usage: bench/run [--keep DIR] [--jobs " << jobNames() << "] FILE.ged\n";
    return 2;
  }
  std::error_code error;
  if (!fs::is_regular_file(options->file, error)) {
    std::cerr << "bench/run: there is no file " << options->file.string() << "\n";
    return 2;
  }
  const double unit = gzipSeconds(options->file);
  Session session(options->file, options->keep);
  // Every job works on the imported genealogy, so the import runs first: asked for anywhere in
  // the list, it is measured before the rest; not asked for, it runs unmeasured.
  const Job* import = findJob("import");
  auto& jobs = options->jobs;
  const auto asked = std::find(jobs.begin(), jobs.end(), import);
  if (asked != jobs.end()) {
    std::rotate(jobs.begin(), asked, asked + 1);
  } else {
    Measure unasked;
    if (!import->run(session, unasked)) {
      std::cerr << "the import failed; the screen shows:\n" << session.journey().screen() << "\n";
      return 1;
    }
  }
  // Each line as soon as its job ends: a run over a million persons takes a while.
  std::size_t done = 0;
  std::vector<const Job*> ran;
  for (const Job* job : options->jobs) {
    if (!runPrerequisite(session, *job, ran)) return 1;
    ran.push_back(job);
    const Measure m = run(session, *job);
    if (m.skipped) {
      std::printf("%s skipped: its person has no such relatives\n", m.name.c_str());
      ++done;
      continue;
    }
    std::printf("%s %.2f %.2f %.0f %.2f\n", m.name.c_str(), m.seconds, unit > 0 ? m.seconds / unit : 0.0,
                m.peakMiB, m.processorSeconds);
    std::fflush(stdout);
    if (!m.ok) break;
    ++done;
  }
  return done == options->jobs.size() ? 0 : 1;
}
