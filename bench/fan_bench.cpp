// Draws the fan chart of one person of the example genealogy over twelve generations into
// fan.pdf and prints how long it took. Asserts nothing.
//
//   bench_fan INSTALLATION [RECORD] [OUTPUT]     INSTALLATION is the shipped TOLBRIX folder
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "base/io/file_numbers.h"
#include "base/io/folders.h"
#include "base/io/settings.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "engine/definition/definition_reader.h"
#include "engine/fields/display_state.h"
#include "engine/model.h"
#include "engine/tables/table_files.h"
#include "platform/files/drive_path.h"
#include "web/fan/fan_entry.h"

namespace base = tolbrix::base;
namespace engine = tolbrix::engine;
namespace fan = tolbrix::web::fan;
namespace fs = std::filesystem;

namespace {

constexpr std::int32_t kGenerations = 12;
constexpr std::int32_t kShippedOptions = static_cast<std::int16_t>(0xB7DE);

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_fan INSTALLATION [RECORD] [OUTPUT]\n");
    return 2;
  }
  const fs::path work =
      fs::temp_directory_path() /
      ("bench-fan-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  fs::create_directories(work / "TEMP");
  for (const char* extension : {".DEF", ".PER", ".IXP", ".REL", ".IXR", ".MEM", ".IXI", ".X11", ".X21"})
    fs::copy_file(fs::path(argv[1]) / "GB" / "DATA" / (std::string("EXAMPLE") + extension),
                  work / (std::string("EXAMPLE") + extension));
  auto& drives = tolbrix::platform::Drives::instance();
  drives.set({'S', fs::path(argv[1]), false, 0, 0});
  drives.set({'T', work, false, 0, 0});
  base::RUNPATH = "S:\\GB\\";
  base::TEMPPATH = "T:\\TEMP\\";
  base::CATPATH = base::LOCALPATH = "T:\\";
  base::SYSINFO.TAAL = "GB";
  base::ProgTekstenLaden("S:\\GB\\TQRUN.TXT", base::kIntoFirstStore);
  base::ProgTekstenLaden("S:\\GB\\TQ-PRINT.TXT", base::kIntoFirstStore | base::kAppendToStore);
  std::string definition = "T:\\EXAMPLE.DEF";
  engine::LeesDefinitieFile(definition);
  engine::PRIVACYGRENS = engine::kPrivacyShowAll;
  if (engine::TabelOpenen("T:\\EXAMPLE", 0, 0) != engine::kTablesOpen) {
    std::fprintf(stderr, "the example genealogy does not open\n");
    return 1;
  }
  const fan::RecordNumber root = argc > 2 ? std::stoi(argv[2]) : 1;
  const std::string output = argc > 3 ? argv[3] : "fan.pdf";
  drives.set({'O', fs::absolute(output).parent_path(), false, 0, 0});
  int number = base::OpenenBestand("O:\\" + fs::path(output).filename().string(), "O", "W", "");
  std::string paper = "A4", footer, background;
  const auto start = std::chrono::steady_clock::now();
  fan::PDFkwartierstaat(number, paper, root, 1, 6, kGenerations, fan::kDefaultColourModel, kShippedOptions, 0,
                        footer, background);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  base::SluitenBestand(number);
  engine::TabelSluiten(0);
  fs::remove_all(work);
  std::printf("fan chart of record %d, %d generations: %.3f s%s\n", root, kGenerations, seconds,
              number == 0 ? " (not finished)" : "");
  return number == 0 ? 1 : 0;
}
