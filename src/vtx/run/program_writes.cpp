#include "vtx/run/program_writes.h"

#include <algorithm>

#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "expr/eval/evaluation.h"
#include "vtx/program/open_program.h"

namespace tolbrix::vtx {
namespace {

constexpr std::uint64_t kCommandBlockOffset = 118;

bool insideBlock(std::int32_t position, std::size_t length) {
  return position >= 1 && static_cast<std::uint64_t>(position) - 1 + length <= PROGRAM.BLOKBUFFER.size();
}

}  // namespace

CompiledTimeKept::CompiledTimeKept() : BinDatumKopie_(base::BestandNrDatumGet(PROGRAM.BINFILENR, true)) {}

CompiledTimeKept::~CompiledTimeKept() {
  if (PROGRAM.BINFILENR == 0 || !PROGRAM.BINSCHRIJFBAAR || BinDatumKopie_ == base::kNoDate) return;
  (void)base::FileFlush(PROGRAM.BINFILENR);
  (void)base::BestandNrDatumSet(PROGRAM.BINFILENR, BinDatumKopie_, true);
}

bool writeIntoCompiledFile(std::int32_t position, std::string_view bytes) {
  if (PROGRAM.BINFILENR == 0 || !PROGRAM.BINSCHRIJFBAAR || !insideBlock(position, bytes.size())) return false;
  if (!base::seekByte(PROGRAM.BINFILENR, kCommandBlockOffset + static_cast<std::uint64_t>(position)).ok())
    return false;
  return base::writeBytes(PROGRAM.BINFILENR, bytes).ok();
}

void writeIntoCommandBlock(std::int32_t position, std::string_view bytes) {
  if (position < 1) return;
  const auto at = static_cast<std::size_t>(position - 1);
  std::string& block = PROGRAM.BLOKBUFFER;
  if (at >= block.size()) return;
  const std::size_t fitting = std::min(bytes.size(), block.size() - at);
  block.replace(at, fitting, bytes.substr(0, fitting));
  expr::codeBlockWritten();
}

void ConfigKeuzeBewaar(std::int32_t choicePosition, std::int32_t choice) {
  // A file open for reading only keeps its old choice, in the block held in memory as well:
  // the choice then lives only in the running command.
  if (!PROGRAM.BINSCHRIJFBAAR) return;
  const std::string byte(1, static_cast<char>(choice & 0xFF));
  {
    const CompiledTimeKept keepTime;
    (void)writeIntoCompiledFile(choicePosition, byte);
  }
  writeIntoCommandBlock(choicePosition, byte);
}

}  // namespace tolbrix::vtx
