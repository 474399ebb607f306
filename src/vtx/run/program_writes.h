// A running program remembers the user's latest choices in its own compiled file: the chosen
// configuration, the defaults typed into an input form, the field switches. These writes
// overwrite operand bytes in place, never change the file's length, and put the file's time
// back afterwards, so that a run never makes the compiled file look newer than its sources.
#pragma once

#include <cstdint>
#include <string_view>

namespace tolbrix::vtx {

// Notes the compiled file's time before a write (BinDatumBewaar) and puts it back when it goes
// out of scope (BinDatumHerstel), after flushing what was written.
class CompiledTimeKept {
 public:
  CompiledTimeKept();
  ~CompiledTimeKept();
  CompiledTimeKept(const CompiledTimeKept&) = delete;
  CompiledTimeKept& operator=(const CompiledTimeKept&) = delete;

 private:
  double BinDatumKopie_;
};

// Writes bytes at command-block position p (1-based) of the open compiled file, which is file
// byte 118 + p; nothing past the command block. False when the file is open for reading only
// or the write failed.
[[nodiscard]] bool writeIntoCompiledFile(std::int32_t position, std::string_view bytes);

// Puts the same bytes into the command block held in memory, so that later records of the job
// read them, as far as the block reaches. Every write into the block held in memory comes here,
// as the decoded forms of its code are trusted until a write is told.
void writeIntoCommandBlock(std::int32_t position, std::string_view bytes);

// Stores the chosen configuration in the choice byte of the running CONFIGURATION command, in
// the file (when it may be written) and in the block held in memory.
void ConfigKeuzeBewaar(std::int32_t choicePosition, std::int32_t choice);

}  // namespace tolbrix::vtx
