// Running programs compiled from memory over the family genealogy of the expression tests,
// with the output in memory: each output line ends in "|".
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "../expr/eval/family_fixture.h"
#include "compiler_support.h"
#include "output/destination/destination.h"
#include "output/destination/output_sink.h"
#include "output/driver/driver_reader.h"
#include "output/writer/output_state.h"
#include "output/writer/paged_writer.h"
#include "vtx/program/open_program.h"
#include "vtx/run/record_run.h"

namespace tolbrix::vtx::testing {

struct MemoryOutput final : output::OutputSink {
  std::string bytes;
  bool write(std::string_view b) override {
    bytes += b;
    return true;
  }
};

struct QuietWriter final : output::WriterObserver {
  output::PolledKey pollKey() override { return output::PolledKey::None; }
  void startOutput(bool, bool, bool) override {}
  void progress(bool, std::int32_t, std::int32_t, std::int32_t) override {}
  output::PauseAnswer screenPause(bool) override { return output::PauseAnswer::Enter; }
  bool sheetFeed() override { return true; }
  std::string evaluate(std::string_view text) override { return std::string(text); }
};

// The keyboard as a queue; "E" stands for Esc. Errors are noted instead of shown.
struct ScriptedHost final : RunHost {
  std::deque<char> keys;
  std::vector<std::string> reports;
  bool takeKeyIsEsc() override {
    if (keys.empty()) return false;
    const char key = keys.front();
    keys.pop_front();
    return key == 'E';
  }
  bool escWaiting() override {
    const auto esc = std::find(keys.begin(), keys.end(), 'E');
    if (esc == keys.end()) return false;
    keys.erase(esc);
    return true;
  }
  void reportError(const std::string&, int line, bool missing) override {
    reports.push_back(missing ? "no record" : "error in line " + std::to_string(line));
  }
  void unknownCommand(int opcode) override { reports.push_back("Unknown command " + std::to_string(opcode)); }
  void progress(int index, int, std::int32_t) override {
    if (beforeRecord) beforeRecord(index);
  }
  // Called before the runs whose progress a job shows, with the record's place.
  std::function<void(int)> beforeRecord;
};

class ProgramRun : public expr::testing::FamilyGenealogy {
 protected:
  ProgramRun() {
    RUNHOST = &host;
    base::PRINTWEERGAVEOPTIES = engine::WEERGAVEOPTIES;
  }
  ~ProgramRun() override {
    RUNHOST = nullptr;
    output::UITVOER = output::OpenOutput{};
    output::WRITEROBSERVER = nullptr;
    PROGRAM = OpenProgram{};
  }

  // Compiles the main source (with any include files given) into the open program; the
  // compiler's message when it refuses.
  std::string load(std::string_view source, const std::map<std::string, std::string>& includes = {}) {
    MemorySources sources;
    sources.files[std::string(kMain)] = std::string(source);
    for (const auto& [name, text] : includes) sources.files["C:\\P\\OUTPUT\\NL\\" + name] = text;
    return load(sources);
  }
  std::string load(MemorySources& sources, std::string_view language = "GB") {
    const CompileOutcome outcome = compileSources(sources, fieldStarCount(), language);
    if (outcome.status != CompileStatus::kCompiled) return outcome.error.message;
    PROGRAM = OpenProgram{};
    PROGRAM.BLOKBUFFER = outcome.code.commandBlock;
    PROGRAM.BlokBegin = 1;
    PROGRAM.LcommandoBlok = static_cast<std::int32_t>(outcome.code.commandBlock.size());
    PROGRAM.fileCount = static_cast<int>(outcome.code.files.size());
    for (std::size_t i = 0; i < outcome.code.files.size(); ++i) {
      PROGRAM.INCFILENAMEN[i + 1] = outcome.code.files[i];
      PROGRAM.INCFILESTART[i + 1] = outcome.code.starts[i];
    }
    return "";
  }

  // Sets up an output of the given width and page length and runs the program over the records,
  // with the record flags that a report gives them (none when not given).
  std::int32_t runOver(const std::vector<std::int32_t>& records, int table = engine::kPersons, int width = 40,
                       int pageLines = 1000, const std::vector<std::int32_t>& recordFlags = {}) {
    output::APPARAAT = output::DeviceRecord{};
    output::APPARAAT.SOORT = output::DeviceKind::Disk;
    output::DRIVERCODES(output::APPARAAT.SOORT).clear();
    output::VERTAALTABEL = output::TranslationTable::standard();
    output::DriverReader reader(output::APPARAAT);
    reader.read("12 : |");
    reader.finish();
    output::APPARAAT.KOLOMMEN = width;
    output::APPARAAT.NAAM = deviceName;
    output::APPARAAT.REGELS = pageLines;
    output::PAGINAINDELING = output::PageLayout{};
    output::UITVOERAPPARAAT = output::Destination::Disk;
    output::UITVOER = output::OpenOutput{&sink, {}};
    output::WRITEROBSERVER = &writer;
    VTXrunInit(0);
    struct List final : SelectionSource {
      const std::vector<std::int32_t>& records;
      const std::vector<std::int32_t>& recordFlags;
      List(const std::vector<std::int32_t>& r, const std::vector<std::int32_t>& f)
          : records(r), recordFlags(f) {}
      std::int32_t record(std::int32_t i) override { return records[static_cast<std::size_t>(i - 1)]; }
      std::int32_t flags(std::int32_t i) override {
        const auto at = static_cast<std::size_t>(i - 1);
        return at < recordFlags.size() ? recordFlags[at] : 0;
      }
    } list(records, recordFlags);
    const auto count = static_cast<std::int32_t>(records.size());
    std::int32_t result = VTXselectieRun(list, table, count, 0);
    for (int pass = 0; result == kRestartSelection && pass < 3; ++pass)
      result = VTXselectieRun(list, table, count, kMarkSecondPass);
    (void)output::UitvoerAfronden(false);
    return result;
  }

  // The output of a program over the records, or the compiler's message.
  std::string output(std::string_view source, const std::vector<std::int32_t>& records, int width = 40) {
    const std::string refused = load(source);
    if (!refused.empty()) return "<" + refused + ">";
    sink.bytes.clear();
    runOver(records, engine::kPersons, width);
    return sink.bytes;
  }

  std::string deviceName;  // the file the output is said to go to
  MemoryOutput sink;
  QuietWriter writer;
  ScriptedHost host;
};

}  // namespace tolbrix::vtx::testing
