// What a run of an output program keeps: the job state that lives from VTXrunInit to the end of
// a selection (variables, tab stops, the header registration, the pending line's column), and
// the host through which a run reaches the keyboard and the screen. The state of one record's
// run lives in its RecordRun, so that a header run nested in it has its own.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/io/swap_array.h"
#include "base/text/display_codes.h"
#include "base/text/fixed_point.h"
#include "vtx/commands.h"

namespace tolbrix::vtx {

constexpr int kVariableSlots = 251;  // 0 to 250; compiled programs use 1 to 249
constexpr int kLastLevel = 10;
constexpr std::int32_t kUnlimitedWidth = 2147483647;

struct NumberVariable {
  base::FixedPoint value = 0;
  base::FixedPoint limit = 0;  // of a FOR loop
  std::int32_t step = 0;       // whole units
};

struct HeaderRegistration {
  std::int32_t HEADERPOSITIE = 0;  // block position of the body; 0 when there is no header
  int HEADERINCFILE = 0;
  std::int32_t HEADERLENGTE = 0;
  std::int32_t HEADERRECORD = 0;
};

struct JobState {
  std::array<NumberVariable, kVariableSlots> VTXGETAL{};
  std::array<std::string, kVariableSlots> VTXTEKST{};
  std::array<base::ArrayHandle, kVariableSlots> VTXMARKHANDLE{};  // a mark set of a text variable
  HeaderRegistration header;
  std::int32_t KOLOM = -1;  // -1 until the first record of the selection
  std::string LASTCHAR;
  std::int32_t REGELBREEDTE = kUnlimitedWidth;  // right edge: left margin plus width
  std::int32_t LINKERMARGE = 0;
  std::vector<std::int32_t> KINDLIJST;  // FIND CHILDREN
  std::vector<std::int32_t> HUWLIJST;   // FIND MARRIAGES
  // Per block position, a bit for each kind of expression code looked at there (low four bits)
  // and one for each kind found well formed (high four). Code is checked once a job, before it
  // is first worked out.
  std::vector<std::uint8_t> checkedCode;
  // Per block position: 1 + the index in walkedCommands of the command that starts there, 0
  // when it has not been walked yet. A record's run meets the same commands again and again.
  std::vector<std::int32_t> walkedAt;
  std::vector<WalkedCommand> walkedCommands;
};
inline JobState VTXJOB;

// The columns of the levels 0 to 10, shared with the line conversion of the output.
inline base::TabStops& TABPOSITIES = base::INDENTPOSITIE;

inline std::int32_t usableWidth() {
  if (VTXJOB.REGELBREEDTE == kUnlimitedWidth) return kUnlimitedWidth;
  return VTXJOB.REGELBREEDTE - VTXJOB.LINKERMARGE;
}

// The keyboard and the screen as a run meets them.
class RunHost {
 public:
  virtual ~RunHost() = default;
  // Takes one waiting key, without waiting; true when it was Esc.
  virtual bool takeKeyIsEsc() = 0;
  // Looks for a waiting Esc and takes only that; other keys stay waiting.
  virtual bool escWaiting() = 0;
  // The error report of a record's run, with its key wait. line is 0 for a missing record.
  virtual void reportError(const std::string& file, int line, bool missingRecord) = 0;
  virtual void unknownCommand(int opcode) = 0;
  virtual void progress(int index, int count, std::int32_t record) = 0;
};

// The terminal's host; tests put their own in its place.
RunHost& terminalRunHost();
inline RunHost* RUNHOST = nullptr;
inline RunHost& runHost() {
  return RUNHOST != nullptr ? *RUNHOST : terminalRunHost();
}

}  // namespace tolbrix::vtx
