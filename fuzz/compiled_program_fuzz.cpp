// A compiled program file as it lies on disk, perhaps damaged or made by hand: the reader must
// refuse it or hand over a block whose every command can be walked, what it hands over must come
// back the same when written out and read again, and a program it accepts is run over a small
// family when it keeps to records and output.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "program_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tolbrix;
  static const auto runner = std::make_unique<fuzzing::ProgramRunner>();
  const int fieldStars = runner->fieldStars();
  const auto file =
      vtx::readCompiledFile(std::string_view(reinterpret_cast<const char*>(data), size), fieldStars);
  if (!file) return 0;
  const int fileCount = static_cast<int>(file->table.files.size());
  const vtx::WalkLimits limits{fileCount, fieldStars};
  for (std::size_t at = 0; at < file->block.size();) {
    const auto command = vtx::walkCommand(file->block, at, limits);
    if (!command || command->next <= at) std::abort();  // accepted, yet a command cannot be read
    at = command->next;
  }
  const auto again = vtx::readCompiledFile(
      vtx::compiledFileBytes(file->header, file->used, file->block, file->table), fieldStars);
  if (!again || again->header != file->header || again->used != file->used || again->block != file->block ||
      again->table.definition != file->table.definition || again->table.files != file->table.files ||
      again->table.starts != file->table.starts)
    std::abort();
  if (!fuzzing::runsInMemory(file->block, fileCount, fieldStars)) return 0;
  runner->open(*file);
  runner->run();
  return 0;
}
