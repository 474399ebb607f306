// The jobs of the benchmark, driven by keys in a fresh English installation as a user would:
// the import of a GEDCOM file into a new genealogy, the export of everyone, and the utilities'
// surname list, person list and column export of the imported genealogy.
// Each job's time runs from its last confirming key to its result, less the time that the
// program waits for an answer on the way. It prints "name seconds units peak_MiB" per job.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/installed_command.h"
#include "support/journey.h"

namespace fs = std::filesystem;
using tolbrix::testing::Journey;
using Clock = std::chrono::steady_clock;

namespace {

constexpr auto kJobLimit = std::chrono::seconds(600);

struct Options {
  fs::path file;
  std::optional<fs::path> keep;
  std::vector<std::string> jobs{"import", "export", "surnames", "person-list", "columns", "convert", "merge"};
};

struct Measure {
  std::string name;
  double seconds = 0;
  double peakMiB = 0;
  bool ok = false;
};

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The main program of this installation, found by its name and its home.
std::optional<fs::path> programProcess(const fs::path& home) {
  const std::string wanted = "TOLBRIX_HOME=" + home.string();
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string comm = readFile(entry.path() / "comm");
    if (comm.rfind("TOLBRIX-32", 0) != 0) continue;
    const std::string environment = readFile(entry.path() / "environ");
    if (environment.find(wanted + '\0') != std::string::npos || environment.ends_with(wanted))
      return entry.path();
  }
  return std::nullopt;
}

// The peak resident size since the last reset, in MiB.
double peakMiB(const fs::path& process) {
  std::istringstream status(readFile(process / "status"));
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

void resetPeak(const fs::path& process) {
  std::ofstream(process / "clear_refs") << "5";
}

double gzipSeconds(const fs::path& file) {
  const auto start = Clock::now();
  const std::string command = "gzip -6 -c '" + file.string() + "' > /dev/null";
  if (std::system(command.c_str()) != 0) return 0;
  return secondsSince(start);
}

class Bench {
 public:
  explicit Bench(const Options& options)
      : options_(options), journey_({tolbrix::testing::installedCommand(), {"/PATH=GB"}, {}, 25, 80}) {}

  std::vector<Measure> run() {
    std::vector<Measure> measures;
    if (!journey_.waitFor("Main menu", std::chrono::seconds(60))) return measures;
    process_ = programProcess(journey_.home());
    for (const auto& job : options_.jobs) {
      Measure measure{job};
      if (process_) resetPeak(*process_);
      if (job == "import") measure.ok = importJob(measure);
      if (job == "export") measure.ok = exportJob(measure);
      if (job == "surnames") measure.ok = surnamesJob(measure);
      if (job == "person-list") measure.ok = personListJob(measure);
      if (job == "columns") measure.ok = columnsJob(measure);
      if (job == "convert") measure.ok = convertJob(measure);
      if (job == "merge") measure.ok = mergeJob(measure);
      if (process_) measure.peakMiB = peakMiB(*process_);
      measures.push_back(measure);
      if (!measure.ok) {
        std::cerr << job << " failed; the screen shows:\n" << journey_.screen() << "\n";
        break;
      }
    }
    journey_.press("l");
    (void)journey_.waitForExit(std::chrono::seconds(60));
    return measures;
  }

 private:
  bool waitFor(std::string_view text) { return static_cast<bool>(journey_.waitFor(text, kJobLimit)); }

  bool openExchange() {
    if (!waitFor("Utilities")) return false;
    journey_.press("u");
    if (!waitFor("Exchange (GEDCOM")) return false;
    journey_.press("e");
    return waitFor("GEDCOM import");
  }

  void typeFile(const std::string& path) {
    for (int i = 0; i < 100; ++i) journey_.press("Backspace");
    journey_.type(path);
    journey_.press("Enter");
  }

  bool importJob(Measure& measure) {
    if (!openExchange()) return false;
    journey_.press("i");
    if (!waitFor("Which GEDCOM file do you want to import?")) return false;
    typeFile(fs::absolute(options_.file).string());
    if (!waitFor("Into which genealogy?")) return false;
    journey_.press("Enter");
    if (!waitFor("Name the new genealogy")) return false;
    journey_.type("BENCH");
    journey_.press("Enter");
    journey_.press("Enter");
    journey_.press("Enter");
    if (!waitFor("STANDARD.DEF")) return false;
    journey_.press("Enter");
    if (!waitFor("Settings")) return false;
    journey_.press("Enter");
    if (!waitFor("The import starts now")) return false;
    auto start = Clock::now();
    journey_.press("Enter");
    // Either the question whether to link comes, or the end of the run.
    const auto asked = [this] {
      const std::string screen = journey_.screen();
      return screen.find("link the fields") != std::string::npos ||
             screen.find("Press a key to continue") != std::string::npos ||
             screen.find("work with this genealogy now") != std::string::npos;
    };
    if (!journey_.waitUntil(asked, "the import's question or its end", kJobLimit)) return false;
    if (journey_.screen().find("link the fields") != std::string::npos) {
      measure.seconds += secondsSince(start);
      journey_.press("n");
      start = Clock::now();
      journey_.press("Enter");
      const auto ended = [this] {
        const std::string screen = journey_.screen();
        return screen.find("Press a key to continue") != std::string::npos ||
               screen.find("work with this genealogy now") != std::string::npos;
      };
      if (!journey_.waitUntil(ended, "the end of the import", kJobLimit)) return false;
    }
    measure.seconds += secondsSince(start);
    if (journey_.screen().find("Press a key to continue") != std::string::npos) {
      keep(journey_.home() / "TOLBRIX" / "GB" / "DATA" / "BENCH.REM", "import.txt");
      journey_.press("Enter");
    }
    if (!waitFor("work with this genealogy now")) return false;
    journey_.press("Enter");
    return waitFor("Main menu");
  }

  bool exportJob(Measure& measure) {
    if (!openExchange()) return false;
    journey_.press("g");
    if (!waitFor("Which file do you want to export to?")) return false;
    const fs::path output = journey_.home() / "export.ged";
    typeFile(output.string());
    if (!waitFor("Your details as submitter")) return false;
    journey_.press("Enter");
    if (!waitFor("Go on")) return false;
    journey_.press("g");
    if (!waitFor("Privacy of the output")) return false;
    journey_.press("End");
    journey_.press("Enter");
    if (!waitFor("Character set")) return false;
    journey_.press("Enter");
    if (!waitFor("The export starts now")) return false;
    const auto start = Clock::now();
    journey_.press("Enter");
    const bool done = static_cast<bool>(journey_.waitUntil(
        [&] { return journey_.row(1).find("Main menu") != std::string::npos && fs::exists(output); },
        "the main menu after the export", kJobLimit));
    measure.seconds = secondsSince(start);
    keep(output, "export.ged");
    return done;
  }

  bool openLists(std::string_view key, std::string_view shown) {
    if (!waitFor("Utilities")) return false;
    journey_.press("u");
    if (!waitFor("Surname index and lists")) return false;
    journey_.press("s");
    if (!waitFor("Column export")) return false;
    journey_.press(key);
    return waitFor(shown);
  }

  // From the confirming key to the editor window with the list, then the writing of the file.
  bool reviewedList(Measure& measure, std::string_view prompt, const std::string& name) {
    auto start = Clock::now();
    journey_.press("Enter");
    if (!waitFor("Done")) return false;
    measure.seconds = secondsSince(start);
    journey_.press("d");
    if (!waitFor(prompt)) return false;
    journey_.type(name);
    start = Clock::now();
    journey_.press("Enter");
    if (!waitFor("view or print it now")) return false;
    measure.seconds += secondsSince(start);
    journey_.press("Enter");
    keep(journey_.home() / "TOLBRIX" / "TEXT" / name, name);
    return waitFor("Main menu");
  }

  bool surnamesJob(Measure& measure) {
    if (!openLists("s", "Make a new list")) return false;
    journey_.press("Enter");
    if (!waitFor("The sender's details")) return false;
    journey_.type("Bench");
    for (int line = 1; line <= 9; ++line) journey_.press("Enter");
    if (!waitFor("Make the surname list now")) return false;
    return reviewedList(measure, "Which file should receive the surname list?", "SURNAMES.TXT");
  }

  bool personListJob(Measure& measure) {
    if (!openLists("p", "Make a new list")) return false;
    journey_.press("Enter");
    if (!waitFor("Your code")) return false;
    journey_.type("b");
    journey_.press("Enter");
    journey_.press("Enter");
    if (!waitFor("Make the person list now")) return false;
    return reviewedList(measure, "Which file should receive the person list?", "PERSONS.TXT");
  }

  bool columnsJob(Measure& measure) {
    if (!openLists("c", "Your submitter code")) return false;
    journey_.type("b");
    journey_.press("Enter");
    journey_.press("Enter");
    if (!waitFor("Export all persons to columns")) return false;
    auto start = Clock::now();
    journey_.press("Enter");
    if (!waitFor("Which file should receive the columns?")) return false;
    measure.seconds = secondsSince(start);
    start = Clock::now();
    journey_.press("Enter");
    const fs::path output = journey_.home() / "TOLBRIX" / "TEXT" / "BLST.TXT";
    const bool done = static_cast<bool>(journey_.waitUntil(
        [&] { return journey_.row(1).find("Main menu") != std::string::npos && fs::exists(output); },
        "the main menu after the column export", kJobLimit));
    measure.seconds += secondsSince(start);
    keep(output, "columns.txt");
    return done;
  }

  void keep(const fs::path& file, const std::string& name) const {
    if (!options_.keep || !fs::exists(file)) return;
    fs::create_directories(*options_.keep);
    fs::copy_file(file, *options_.keep / name, fs::copy_options::overwrite_existing);
  }

  bool openTransfers() {
    if (!waitFor("Utilities")) return false;
    journey_.press("u");
    if (!waitFor("Transfer between genealogies")) return false;
    journey_.press("t");
    return waitFor("Take over another installation");
  }

  fs::path data() const { return journey_.home() / "TOLBRIX" / "GB" / "DATA"; }

  // The imported genealogy exported into a new one of the older definition, through the links.
  bool convertJob(Measure& measure) {
    std::ofstream(journey_.home() / "TOLBRIX" / "GB" / "DEFFILES.CAT", std::ios::app | std::ios::binary)
        << "BASIC.DEF,Older definition\r\n";
    if (!openTransfers()) return false;
    journey_.press("e");
    if (!waitFor("Description")) return false;
    journey_.type("CONVERT");
    journey_.press("Enter");
    journey_.press("Enter");
    journey_.press("Enter");
    if (!waitFor("BASIC.DEF")) return false;
    journey_.press("End");
    journey_.press("Enter");
    if (!waitFor("Keep the record numbers?")) return false;
    journey_.press("Enter");
    if (!waitFor("Press a key to link the fields")) return false;
    journey_.press("Enter");
    if (!waitFor("Link the fields of persons")) return false;
    journey_.press("F1");
    if (!waitFor("Link the fields of marriages")) return false;
    journey_.press("F1");
    if (!waitFor("Export the records now?")) return false;
    const auto start = Clock::now();
    journey_.press("Enter");
    const bool done = waitFor("Make that genealogy the current one?");
    measure.seconds = secondsSince(start);
    journey_.press("n");
    journey_.press("Enter");
    return done && waitFor("Main menu");
  }

  // A copy of the imported genealogy merged back into it, every person looked up by its key.
  bool mergeJob(Measure& measure) {
    for (const auto& entry : fs::directory_iterator(data())) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("BENCH.", 0) == 0) fs::copy_file(entry.path(), data() / ("MERGE" + name.substr(5)));
    }
    if (!openTransfers()) return false;
    journey_.press("i");
    if (!waitFor("Genealogy to import from")) return false;
    journey_.press("End");
    journey_.type("MERGE");
    journey_.press("Enter");
    for (const char* question :
         {"Merge persons", "Ask at each difference", "List the values", "Also look for"}) {
      if (!waitFor(question)) return false;
      if (std::string_view(question) == "Ask at each difference") journey_.press("n");
      journey_.press("Enter");
    }
    if (!waitFor("Fields that identify a person")) return false;
    journey_.press("Enter");
    if (!waitFor("Link the fields yourself?")) return false;
    auto start = Clock::now();
    journey_.press("Enter");
    const auto summary = [this] {
      const std::string screen = journey_.screen();
      return screen.find("Import the records now?") != std::string::npos ||
             screen.find("There is nothing new") != std::string::npos;
    };
    if (!journey_.waitUntil(summary, "the import's summary", kJobLimit)) return false;
    measure.seconds = secondsSince(start);
    if (journey_.screen().find("Import the records now?") != std::string::npos) {
      start = Clock::now();
      journey_.press("Enter");
      const auto ended = [this] {
        const std::string screen = journey_.screen();
        return screen.find("Show the list") != std::string::npos ||
               screen.find("Main menu") != std::string::npos;
      };
      if (!journey_.waitUntil(ended, "the end of the merge", kJobLimit)) return false;
      measure.seconds += secondsSince(start);
      if (journey_.screen().find("Show the list") != std::string::npos) {
        journey_.press("n");
        journey_.press("Enter");
      }
    } else {
      journey_.press("Enter");
    }
    return waitFor("Main menu");
  }

  Options options_;
  Journey journey_;
  std::optional<fs::path> process_;
};

std::optional<Options> parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--keep" && i + 1 < argc) {
      options.keep = argv[++i];
    } else if (argument == "--jobs" && i + 1 < argc) {
      options.jobs.clear();
      std::stringstream list(argv[++i]);
      for (std::string job; std::getline(list, job, ',');) options.jobs.push_back(job);
    } else if (options.file.empty()) {
      options.file = argument;
    } else {
      return std::nullopt;
    }
  }
  if (options.file.empty() || !fs::exists(options.file)) return std::nullopt;
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = parse(argc, argv);
  if (!options) {
    std::cerr << "usage: bench/run [--keep DIR] [--jobs "
                 "import,export,surnames,person-list,columns,convert,merge] FILE.ged\n";
    return 2;
  }
  const double unit = gzipSeconds(options->file);
  const std::vector<Measure> measures = Bench(*options).run();
  bool failed = measures.size() != options->jobs.size();
  for (const auto& m : measures) {
    std::printf("%s %.2f %.2f %.0f\n", m.name.c_str(), m.seconds, unit > 0 ? m.seconds / unit : 0.0,
                m.peakMiB);
    failed = failed || !m.ok;
  }
  return failed ? 1 : 0;
}
