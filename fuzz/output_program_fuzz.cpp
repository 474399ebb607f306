// An output program's source and its include files as a user writes them, compiled from memory.
// What the compiler accepts must read back whole from its compiled file, and is then run over a
// small family when it keeps to records and output. The input holds the main source and up to
// two include files ("A.INC", "B.INC"), separated by NUL bytes; the shipped include files are
// there beside them.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "program_run.h"

namespace {

using namespace tolbrix;

constexpr std::string_view kFolder = "C:\\P\\OUTPUT\\NL\\";
constexpr std::string_view kNames[] = {"X.VTX", "A.INC", "B.INC"};

vtx::testing::MemorySources shippedIncludes() {
  vtx::testing::MemorySources sources;
  const auto folder = tolbrix::testing::buildFolder() / "share" / "tolbrix" / "TOLBRIX" / "GB" / "OUTPUT";
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".INC") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    sources.files[std::string(kFolder) + entry.path().filename().string()] =
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return sources;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto runner = std::make_unique<fuzzing::ProgramRunner>();
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  static const vtx::testing::MemorySources shipped = shippedIncludes();
  vtx::testing::MemorySources sources;
  sources.files = shipped.files;
  for (const std::string_view name : kNames) {
    const std::size_t end = std::min(rest.find('\0'), rest.size());
    sources.files[std::string(kFolder) + std::string(name)] = std::string(rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  const int fieldStars = runner->fieldStars();
  const vtx::CompileOutcome outcome =
      vtx::compileProgram({std::string(kFolder) + "X.VTX", "GB", fieldStars}, sources);
  expr::AFWEZIGEVELDEN.clear();
  if (outcome.status != vtx::CompileStatus::kCompiled) return 0;
  const vtx::CompiledCode& code = outcome.code;
  const vtx::IncludeTable table{"FAM.DEF", code.files, code.starts};
  const std::string bytes =
      vtx::compiledFileBytes(vtx::headerLine(vtx::HeaderType::kProgram, {"", "01-01-2026", "GB"}), code.used,
                             code.commandBlock, table);
  const auto file = vtx::readCompiledFile(bytes, fieldStars);
  if (!file) std::abort();  // the compiler wrote what its own reader refuses
  if (file->block != code.commandBlock) std::abort();
  if (!fuzzing::runsInMemory(file->block, static_cast<int>(file->table.files.size()), fieldStars)) return 0;
  runner->open(*file);
  runner->run();
  return 0;
}
