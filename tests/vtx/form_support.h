// Running programs with input forms and configuration blocks: the program's compiled file on
// disk (so that a run can write into it), the screen and keyboard of a memory terminal, and the
// texts of the print module.
#pragma once

#include <filesystem>
#include <fstream>

#include "base/io/file_numbers.h"
#include "base/io/texts.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "run_support.h"
#include "support/file_bytes.h"
#include "vtx/program/compiled_file.h"

namespace tolbrix::vtx::testing {

class FormRun : public ProgramRun {
 protected:
  FormRun() {
    base::ProgTekstenLaden("S:\\GB\\TQ-PRINT.TXT", base::kIntoFirstStore | base::kAppendToStore);
    base::JA = "Y";
    base::NEE = "N";
    base::setTerminal(&screen);
  }
  ~FormRun() override {
    BINprogrammaSluit();
    base::setTerminal(nullptr);
  }

  // Compiles the source and opens its compiled file T:\X.BIN, dated an hour ago.
  void openCompiled(std::string_view source, bool writable = true) {
    ASSERT_EQ(load(source), "");
    const std::string bytes =
        compiledFileBytes(BINheaderGet(HeaderType::kProgram), PROGRAM.GEBRUIKTECOMMANDOS, PROGRAM.BLOKBUFFER,
                          IncludeTable{"FAM.DEF", {"X.VTX"}, {1}});
    std::ofstream(binPath(), std::ios::binary) << bytes;
    // Files keep whole seconds.
    const auto hourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    std::filesystem::last_write_time(binPath(), std::chrono::floor<std::chrono::seconds>(hourAgo));
    if (!writable)
      std::filesystem::permissions(binPath(), std::filesystem::perms::owner_write,
                                   std::filesystem::perm_options::remove);
    reopen();
  }
  // Opens the compiled file again, as the next job would.
  void reopen() {
    BINprogrammaSluit();
    const std::string block = PROGRAM.BLOKBUFFER;
    PROGRAM.BINFILENR = base::OpenenBestand("T:\\X.BIN", "B", "RW", "RW");
    PROGRAM.BINSCHRIJFBAAR = PROGRAM.BINFILENR != 0;
    if (PROGRAM.BINFILENR == 0) PROGRAM.BINFILENR = base::OpenenBestand("T:\\X.BIN", "B", "R", "W");
    PROGRAM.BRONMAP = "T:\\";
    const std::string bytes = tolbrix::testing::bytesOf(binPath());
    PROGRAM.BLOKBUFFER = bytes.substr(kBlockAt, block.size());
  }
  // One job over Jan's record; the output lines.
  std::string runJob() {
    sink.bytes.clear();
    runOver({1});
    return sink.bytes;
  }

  std::filesystem::path binPath() const { return folder / "X.BIN"; }
  std::filesystem::path iniPath() const { return folder / "X.INI"; }
  std::filesystem::file_time_type binTime() const { return std::filesystem::last_write_time(binPath()); }
  std::string ini() const {
    return std::filesystem::exists(iniPath()) ? tolbrix::testing::bytesOf(iniPath()) : "<none>";
  }
  // The block byte p as the file holds it.
  std::string fileBytes(std::size_t position, std::size_t count) const {
    return tolbrix::testing::bytesOf(binPath()).substr(kBlockAt + position - 1, count);
  }

  // Empties the field being edited (its cursor stands at the start) and types the text.
  void typeLine(std::string_view text) {
    for (int i = 0; i < 12; ++i) screen.press(platform::scan::kDelete);
    screen.type(text);
  }

  base::MemoryTerminal screen;
};

}  // namespace tolbrix::vtx::testing
