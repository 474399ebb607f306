// IF, ELSE, FOR, NEXT, END and LET steer the command loop and hold the program's data; HEADER
// registers the page header; INCLUDE, the END of an include file, DO, LOOP, EXIT DO, STOP,
// RESTART, FORMFEED, PAGEBREAK and CLEAR HEADER move between files, loops and pages.
#include <cstdlib>

#include "base/text/display_codes.h"
#include "engine/fields/field_access.h"
#include "engine/model.h"
#include "engine/program_state.h"
#include "engine/records/record_file.h"
#include "engine/relations/index_file.h"
#include "engine/tables/table_files.h"
#include "output/driver/device_record.h"
#include "output/writer/output_state.h"
#include "output/writer/paged_writer.h"
#include "vtx/program/open_program.h"
#include "vtx/run/line_writer.h"
#include "vtx/run/record_run.h"

namespace tolbrix::vtx {
namespace {

NumberVariable& numberVariable(RecordRun& run) {
  return VTXJOB.VTXGETAL[static_cast<std::size_t>(run.byte())];
}

void ifThen(RecordRun& run) {
  if (run.condition()) {
    run.skipWord();
  } else {
    run.jump();
  }
}

void elseJump(RecordRun& run) {
  run.jump();
}

void end(RecordRun& run) {
  if ((run.flags() & kLastRecord) != 0 && !flushLine(run)) return;
  run.end(RunEnd::Record);
}

void endHeader(RecordRun& run) {
  run.end(RunEnd::Record);
}

// The loop compares whole numbers, in the direction of the step.
bool loopDone(const NumberVariable& v) {
  const std::int64_t sign = v.step > 0 ? 1 : v.step < 0 ? -1 : 0;
  return base::FixNaarInt64(v.value) * sign > base::FixNaarInt64(v.limit) * sign;
}

void forLoop(RecordRun& run) {
  NumberVariable& v = numberVariable(run);
  const base::FixedPoint from = run.number();
  const base::FixedPoint to = run.number();
  const std::int32_t step = run.integer();
  if (run.failed()) return;
  v.value = from;
  v.limit = to;
  v.step = step;
  if (loopDone(v)) {
    run.jump();
  } else {
    run.skipWord();
  }
}

void next(RecordRun& run) {
  NumberVariable& v = numberVariable(run);
  v.value = base::Int64NaarFix(base::FixNaarInt64(v.value) + v.step);
  if (loopDone(v)) {
    run.skipWord();
  } else {
    run.jump();
  }
}

// The table that a field assignment writes to; 0 when the genealogy has none such.
int fieldTable(bool person) {
  return person ? engine::BESTAND.TABELPERSONEN : engine::BESTAND.TABELHUWELIJKEN;
}

bool fieldExists(int table, int field) {
  return table > 0 && field >= 1 && field <= engine::layoutOf(table).fieldCount;
}

// Index pointers follow a change of the parent or partner fields.
void updatePointers(int table, std::int32_t record, int field, const std::string& text) {
  const bool person = table == engine::BESTAND.TABELPERSONEN;
  const int first = std::abs(person ? engine::BESTAND.VELDVADER : engine::BESTAND.VELDMAN);
  const int second = std::abs(person ? engine::BESTAND.VELDMOEDER : engine::BESTAND.VELDVROUW);
  if (field != first && field != second) return;
  engine::PointerPair pair{engine::VeldInhoudGet(table, first).number,
                           engine::VeldInhoudGet(table, second).number};
  const std::int32_t value = std::atoi(text.c_str());
  (field == first ? pair.first : pair.second) = value;
  (void)engine::IndexFilePut(table, record, pair);
}

void storeField(RecordRun& run, int table, int field, const std::string& text) {
  if (!fieldExists(table, field)) {
    run.fail();
    return;
  }
  const std::int32_t record = engine::TABEL[static_cast<std::size_t>(table)].RECORDNUMMER;
  if (record < 1) return;
  if (!engine::VeldInhoudPut(table, field, text).ok()) {
    run.fail();
    return;
  }
  if (engine::programState(engine::kGenealogiesReadOnly)) return;
  if (!engine::RecordSchrijf(table, record)) {
    run.fail();
    return;
  }
  updatePointers(table, record, field, text);
  if (!engine::TabelFlush(table)) run.fail();
}

void let(RecordRun& run) {
  const int kind = run.byte();
  const int target = run.byte();
  // Every operand is read before anything is stored, so that a failed one stores nothing.
  switch (kind) {
    case tag::kText: {
      std::string value = run.text();
      if (!run.failed()) VTXJOB.VTXTEKST[static_cast<std::size_t>(target)] = std::move(value);
      return;
    }
    case tag::kNumber: {
      const base::FixedPoint value = run.number();
      if (!run.failed()) VTXJOB.VTXGETAL[static_cast<std::size_t>(target)].value = value;
      return;
    }
    case tag::kPersonNumber:
    case tag::kRelationNumber: {
      const std::string value = base::FixNaarTekst(run.number());
      if (!run.failed()) storeField(run, fieldTable(kind == tag::kPersonNumber), target, value);
      return;
    }
    case tag::kPersonText:
    case tag::kRelationText: {
      const std::string value = run.text();
      if (!run.failed()) storeField(run, fieldTable(kind == tag::kPersonText), target, value);
      return;
    }
    case tag::kSlice: {
      const std::int32_t from = run.integer();
      const std::int32_t length = run.integer();
      const std::string value = run.text();
      if (run.failed()) return;
      std::string& variable = VTXJOB.VTXTEKST[static_cast<std::size_t>(target)];
      if (from < 1 || length < 1 || from > base::ZichtbareLengte(variable)) {
        run.fail();
        return;
      }
      base::CodeTekstMidZet(variable, from, length, value);
      return;
    }
    case tag::kFieldOfTable: {
      const std::int32_t field = run.integer();
      const std::int32_t which = run.integer();
      const std::string value = run.text();
      if (run.failed()) return;
      if (which != engine::kPersons && which != engine::kRelations) {
        run.fail();
        return;
      }
      storeField(run, fieldTable(which == engine::kPersons), field, value);
      return;
    }
    default:
      run.fail();
  }
}

void header(RecordRun& run) {
  HeaderRegistration& header = VTXJOB.header;
  if (header.HEADERPOSITIE != 0) {
    // Each HEADER is stepped over by its own jump, not by the registered one's length.
    run.jump();
    return;
  }
  const std::int32_t at = run.position();
  const int length = run.word();
  run.setPosition(at);
  run.jump();
  if (run.failed()) return;
  header.HEADERLENGTE = length;
  header.HEADERPOSITIE = at + 2;
  header.HEADERINCFILE = run.file();
  if (header.HEADERRECORD == 0) header.HEADERRECORD = run.record();
}

void clearHeader(RecordRun&) {
  VTXJOB.header = HeaderRegistration{};
}

// Whether file is the running file or one that includes it: the compiler refuses such an
// include, and a damaged compiled file that has one would otherwise run for ever.
bool includesItself(int file, int running) {
  for (int depth = 0; running >= 1 && running <= kMaxSourceFiles && depth <= kMaxSourceFiles; ++depth) {
    if (running == file) return true;
    running = PROGRAM.INCFILEAANROEPER[static_cast<std::size_t>(running)];
  }
  return false;
}

void include(RecordRun& run) {
  const int file = run.byte();
  if (run.failed()) return;
  if (includesItself(file, run.file())) {
    run.fail();
    return;
  }
  PROGRAM.INCFILEAANROEPER[static_cast<std::size_t>(file)] = run.file();
  PROGRAM.INCFILETERUG[static_cast<std::size_t>(file)] = run.position();
  run.setFile(file);
  run.setPosition(PROGRAM.INCFILESTART[static_cast<std::size_t>(file)]);
}

void endInclude(RecordRun& run) {
  const auto file = static_cast<std::size_t>(run.file());
  const int caller = PROGRAM.INCFILEAANROEPER[file];
  if (caller < 1 || caller > PROGRAM.fileCount) {
    run.fail();
    return;
  }
  run.setPosition(PROGRAM.INCFILETERUG[file]);
  run.setFile(caller);
}

void doLoop(RecordRun& run) {
  run.skipWord();
}

void loop(RecordRun& run) {
  const std::int32_t at = run.position();
  const std::int32_t bodyStart = at - run.word() + 2;
  if (run.failed() || bodyStart < 1 || bodyStart > PROGRAM.LcommandoBlok) {
    run.fail();
    return;
  }
  run.setPosition(bodyStart);
  // LOOP goes back, so it is where an endless loop can be stopped.
  if (runHost().escWaiting()) run.end(RunEnd::Stop);
}

void exitDo(RecordRun& run) {
  const std::int32_t at = run.position();
  const std::int32_t doWord = at - run.word();
  if (doWord < 1 || doWord + 2 > PROGRAM.LcommandoBlok) {
    run.fail();
    return;
  }
  const auto& block = PROGRAM.BLOKBUFFER;
  const auto low = static_cast<unsigned char>(block[static_cast<std::size_t>(doWord - 1)]);
  const auto high = static_cast<unsigned char>(block[static_cast<std::size_t>(doWord)]);
  const int length = static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
  const std::int32_t after = doWord + length + 2;
  // The loop ends after its LOOP, so the way out always leads forward; a damaged length that
  // leads back would repeat the EXIT DO for ever.
  if (after <= at || after > PROGRAM.LcommandoBlok) {
    run.fail();
    return;
  }
  run.setPosition(after);
}

void stop(RecordRun& run) {
  run.end(RunEnd::Stop);
}

void restart(RecordRun& run) {
  run.flags() = kRestartSelection;
  run.end(RunEnd::Record);
}

bool endPage(RecordRun& run) {
  if (!output::UitvoerRegel("", output::REGELTELLER, output::kPageBreak)) {
    run.end(RunEnd::Stop);
    return false;
  }
  VTXJOB.LASTCHAR.clear();
  return true;
}

void formFeed(RecordRun& run) {
  closePassageAfterPrint(run.line, run.passage);
  const auto last = run.line.find_last_not_of(' ');
  if (last != std::string::npos && last + 1 > 2) {
    if (!headerBeforeLine(run)) return;
    const int flags = run.passage.reopen ? kPassageLineEnd : output::kBodyLine;
    if (!writeLine(run, run.line, static_cast<int>(run.line.size()) + 1, "", flags)) return;
  }
  if (endPage(run)) reopenPassage(run.line, run.passage);
}

void pageBreak(RecordRun& run) {
  const std::int64_t a = run.integer();
  const std::int64_t b = run.integer();
  const std::int64_t c = run.integer();
  if (run.failed()) return;
  const std::int64_t left = static_cast<std::int64_t>(output::APPARAAT.REGELS) - output::REGELTELLER;
  const bool written = (output::UITVOERVLAGGEN & output::kWrittenOnPage) != 0;
  const bool closing = (output::UITVOERVLAGGEN & output::kFooterDue) != 0;
  if (a * b + c > left && written && !closing) (void)endPage(run);
}

}  // namespace

void addControlCommands(HandlerTable& table) {
  const HandlerEntry entries[] = {
      {Opcode::kIf, ifThen},       {Opcode::kJump, elseJump},         {Opcode::kEnd, end},
      {Opcode::kLet, let},         {Opcode::kFor, forLoop},           {Opcode::kNext, next},
      {Opcode::kHeader, header},   {Opcode::kEndHeader, endHeader},   {Opcode::kClearHeader, clearHeader},
      {Opcode::kInclude, include}, {Opcode::kEndInclude, endInclude}, {Opcode::kDo, doLoop},
      {Opcode::kLoop, loop},       {Opcode::kExitDo, exitDo},         {Opcode::kStop, stop},
      {Opcode::kRestart, restart}, {Opcode::kFormFeed, formFeed},     {Opcode::kPageBreak, pageBreak},
  };
  addHandlers(table, entries);
}

}  // namespace tolbrix::vtx
