// A small program that runs one output program over no genealogy, for the journeys of the input
// form: it compiles the given source, runs it once on the real terminal and then shows what its
// first text and number variables hold. A configuration block keeps its INI file beside the
// source.
//
//   form-demo INSTALLATION LANGUAGE SOURCE
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "base/io/fatal.h"
#include "base/io/file_services.h"
#include "base/io/texts.h"
#include "base/text/fixed_point.h"
#include "base/ui/console_services.h"
#include "base/ui/keyboard.h"
#include "base/ui/messages.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "platform/files/drive_path.h"
#include "vtx/compiler/compile.h"
#include "vtx/program/open_program.h"
#include "vtx/run/record_run.h"

namespace tolbrix::vtx {
namespace {

constexpr char kMainSource[] = "C:\\DEMO.VTX";
constexpr int kShownVariables = 3;

class OneSource final : public CompileHost {
 public:
  explicit OneSource(std::string text) : text_(std::move(text)) {}
  std::optional<SourceText> read(std::string_view name) override {
    if (name != kMainSource) return std::nullopt;
    return SourceText{text_, 0.0};
  }
  bool exists(std::string_view name) override { return name == kMainSource; }

 private:
  std::string text_;
};

bool load(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  OneSource source(text.str());
  const CompileOutcome outcome = compileProgram(CompileRequest{kMainSource, "GB", 0}, source);
  if (outcome.status != CompileStatus::kCompiled) {
    std::fprintf(stderr, "form-demo: %s in line %d\n", outcome.error.message.c_str(), outcome.error.line);
    return false;
  }
  PROGRAM = OpenProgram{};
  PROGRAM.BLOKBUFFER = outcome.code.commandBlock;
  PROGRAM.BlokBegin = 1;
  PROGRAM.LcommandoBlok = static_cast<std::int32_t>(outcome.code.commandBlock.size());
  PROGRAM.fileCount = 1;
  PROGRAM.INCFILENAMEN[1] = kMainSource;
  PROGRAM.INCFILESTART[1] = outcome.code.starts[0];
  PROGRAM.BRONMAP = base::PadDirectory(platform::fromUserPath(path));
  return true;
}

std::string variables() {
  std::string shown;
  for (int n = 1; n <= kShownVariables; ++n)
    shown += "#" + std::to_string(n) + "$=[" + VTXJOB.VTXTEKST[static_cast<std::size_t>(n)] + "] ";
  for (int n = 1; n <= kShownVariables; ++n)
    shown += "#" + std::to_string(n) + "=[" +
             base::FixNaarTekst(VTXJOB.VTXGETAL[static_cast<std::size_t>(n)].value) + "] ";
  return shown;
}

int run(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: form-demo INSTALLATION LANGUAGE SOURCE\n");
    return 1;
  }
  const std::string installation = platform::fromUserPath(std::string(argv[1]) + "/");
  const std::string language = argv[2];
  base::ProgTekstenLaden(installation + language + "\\TQRUN.TXT", base::kIntoFirstStore);
  base::ProgTekstenLaden(installation + language + "\\TQ-PRINT.TXT",
                         base::kIntoFirstStore | base::kAppendToStore);
  base::JA = std::string(1, base::yesLetter());
  base::NEE = std::string(1, base::noLetter());
  if (!load(argv[3])) return 1;
  if (const auto opened = base::WindowsInit(); !opened) {
    std::fprintf(stderr, "form-demo: %s\n", opened.error().message.c_str());
    return 1;
  }
  base::installFatalPresenter();
  base::KleurenLaden(installation + language + "\\TQ-EGA.COL");
  base::Kleur(base::kPairScreen);
  base::KaderTeken(1, 1, base::terminal().rows(), base::kScreenColumns, base::kFrameClear);
  base::PrintAt(1, 1, "Form demo");
  VTXrunInit(0);
  std::string line;
  std::int32_t flags = kPersonRecord | kFirstRecord | kLastRecord;
  const std::int32_t result = VTXrecordRun(1, 1, flags, 1, 1, line);
  base::PrintAt(23, 1, result == 0 ? "Stopped" : "Finished");
  base::PrintAt(24, 1, variables());
  (void)base::ToetsLees();
  return 0;
}

}  // namespace
}  // namespace tolbrix::vtx

int main(int argc, char** argv) {
  try {
    return tolbrix::vtx::run(argc, argv);
  } catch (const tolbrix::base::TerminalGone&) {
    return 0;
  }
}
