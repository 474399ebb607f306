#include "vtx/program/open_program.h"

#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/service_routines.h"
#include "base/io/sysinfo.h"
#include "base/io/texts.h"
#include "base/text/letter_case.h"
#include "base/text/numbers.h"
#include "base/ui/key.h"
#include "base/ui/keyboard.h"
#include "base/ui/modules.h"
#include "base/ui/screen.h"
#include "engine/model.h"
#include "texts/tq_print.h"
#include "vtx/compiler/source_form.h"
#include "vtx/program/compile_driver.h"
#include "vtx/program/compiled_file.h"

namespace tolbrix::vtx {
namespace {

constexpr std::int32_t kCompileAllJob = 999;
constexpr std::string_view kDutchFolder = "\\NL\\";
constexpr int kRecordListTypes = 4;  // a first line "1," to "4," is a list or chart definition

std::optional<std::string> firstLine(std::string_view name) {
  const int number = base::OpenenBestand(name, "I", "R", "W");
  if (number == 0) return std::nullopt;
  auto line = base::readLine(number);
  base::SluitenBestand(number);
  return line.value_or(std::string{});
}

// A first line that the compiler writes, of any version, build or output language.
bool looksCompiled(std::string_view line) {
  const std::string own = BINheaderGet(HeaderType::kProgram);
  return line.size() >= 30 && line.substr(0, 10) == std::string_view(own).substr(0, 10) &&
         line.substr(20, 10) == std::string_view(own).substr(20, 10);
}

bool isOtherDefinition(std::string_view line) {
  if (line == BINheaderGet(HeaderType::kList) || line == BINheaderGet(HeaderType::kBlock)) return true;
  const int kind = base::IVAL(line.substr(0, line.find(',')));
  return kind >= 1 && kind <= kRecordListTypes;
}

bool sameFile(std::string_view a, std::string_view b) {
  return base::UPCASE(a) == base::UPCASE(b);
}

void resetProgram() {
  PROGRAM = OpenProgram{};
}

std::string completedDefinition() {
  return base::PadCompleet(base::RUNPATH, engine::fieldText(engine::BESTAND.DEFFILE));
}

// The message of a compiled file that cannot be used: Esc gives 1, another key 2.
int unusableCompiledFile(std::string_view name) {
  base::Kleur(4);
  base::KaderTeken(9, 5, 15, 75, 2);
  base::PrintAt(10, 7, base::ProgTekst(txt::kCompiledUnusable) + std::string(name));
  const int lines[] = {txt::kCompiledUnusable1, txt::kCompiledUnusable2, txt::kCompiledUnusable3,
                       txt::kCompiledUnusable4};
  for (int i = 0; i < 4; ++i) base::PrintAt(11 + i, 7, base::ProgTekst(lines[i]));
  const base::Key key = base::ToetsLees();
  return key == base::charKey(base::kEsc) ? kCompiledUnusableEsc : kCompiledUnusableKey;
}

// Puts the colour and the bottom line back however VTXmake ends.
class BottomLineKept {
 public:
  BottomLineKept() : saved_(base::SchermBewaar(base::SYSINFO.INITREGELS, 1, base::SYSINFO.INITREGELS, 80)) {}
  ~BottomLineKept() {
    base::Kleur(1);
    base::SchermHerstel(0, 0, saved_);
  }
  BottomLineKept(const BottomLineKept&) = delete;
  BottomLineKept& operator=(const BottomLineKept&) = delete;

 private:
  base::SavedScreen saved_;
};

}  // namespace

int fieldStarCount() {
  return std::max(engine::layoutOf(engine::kPersons).fieldCount, 0) +
         std::max(engine::layoutOf(engine::kRelations).fieldCount, 0);
}

void BINprogrammaSluit() {
  base::SluitenBestand(PROGRAM.BINFILENR);
  PROGRAM.BINFILENR = 0;
}

CompiledPlaces compiledPlaces(std::string_view source) {
  CompiledPlaces places;
  std::string first(source.substr(0, source.rfind('.') + 1));
  first += "BIN";
  const std::string name = fileName(first);
  const std::string language = engine::fieldText(base::SYSINFO.UITVOERTAAL);
  if (!language.empty() && base::BestandBestaat(base::PadDirectory(first) + language + ".INC")) {
    first = base::PadDirectory(first) + language + "\\" + name;
    places.inLanguageFolder = true;
  }
  places.place[1] = first;
  if (base::LOCALPATH != base::RUNPATH) places.place[2] = base::LOCALPATH + name;
  if (base::TEMPPATH != base::RUNPATH) places.place[3] = base::TEMPPATH + name;
  return places;
}

bool BINprogrammaOpen(std::string_view compiled, std::string_view source) {
  resetProgram();
  PROGRAM.BRONMAP = base::PadDirectory(source.empty() ? compiled : source);
  const auto line = firstLine(compiled);
  if (!line || *line != BINheaderGet(HeaderType::kProgram)) return false;
  int number = base::OpenenBestand(compiled, "B", "RW", "RW");
  PROGRAM.BINSCHRIJFBAAR = number != 0;
  if (number == 0) number = base::OpenenBestand(compiled, "B", "R", "W");
  if (number == 0) return false;
  const auto refuse = [&] {
    base::SluitenBestand(number);
    resetProgram();
    return false;
  };
  PROGRAM.BINDATUM = base::BestandNrDatumGet(number, true);
  if (!base::seekByte(number, 1)) return refuse();
  auto bytes = base::readBytes(number, static_cast<std::size_t>(base::fileLength(number)));
  if (!bytes) return refuse();
  const auto file = readCompiledFile(*bytes, fieldStarCount());
  if (!file) return refuse();
  for (std::size_t i = 0; i < file->table.files.size(); ++i) {
    const std::string name = base::PadCompleet(PROGRAM.BRONMAP, file->table.files[i]);
    if (!base::BestandNietNieuwer(name, PROGRAM.BINDATUM)) return refuse();
    PROGRAM.INCFILENAMEN[i + 1] = name;
    PROGRAM.INCFILESTART[i + 1] = file->table.starts[i];
  }
  const std::string definition = completedDefinition();
  if (base::PadCompleet(base::RUNPATH, file->table.definition) != definition ||
      !base::BestandNietNieuwer(definition, PROGRAM.BINDATUM))
    return refuse();
  PROGRAM.fileCount = static_cast<int>(file->table.files.size());
  PROGRAM.LcommandoBlok = static_cast<std::int32_t>(file->block.size());
  // The command block is held whole: block position p is byte p - 1 of the window.
  PROGRAM.BLOKBUFFER = std::move(file->block);
  PROGRAM.BlokBegin = 1;
  PROGRAM.GEBRUIKTECOMMANDOS = file->used;
  PROGRAM.BINFILENR = number;
  return true;
}

int VTXmake(std::string_view requested) {
  BINprogrammaSluit();
  COMPILELEFTWITHESC = false;
  std::string source(requested);
  if (!base::BestandBestaat(source)) {
    const std::string language = "\\" + engine::fieldText(base::SYSINFO.TAAL) + "\\";
    const auto at = source.find(language);
    if (at == std::string::npos) return kProgramUnavailable;
    source.replace(at, language.size(), kDutchFolder);
    if (!base::BestandBestaat(source)) return kProgramUnavailable;
  }
  const auto line = firstLine(source);
  if (!line) return kProgramUnavailable;
  const bool compiledNamed = looksCompiled(*line);
  CompiledPlaces places;
  if (compiledNamed) {
    places.place[1] = source;
  } else {
    if (isOtherDefinition(*line) || requested.find('.') == std::string_view::npos) return kProgramUnavailable;
    places = compiledPlaces(requested);
    if (places.inLanguageFolder && !base::PadBruikbaar(places.place[1]) &&
        base::MKDIRstil(base::PadDirectory(places.place[1])) && !base::PadBruikbaar(places.place[1]))
      places.place[1].clear();
  }
  const BottomLineKept keepBottomLine;
  const std::string_view sourceFile = compiledNamed ? std::string_view{} : std::string_view(source);
  if (base::CHAINSTATUS != kCompileAllJob) {
    for (int i = 3; i >= 1; --i) {
      const std::string& place = places.place[i];
      if (!place.empty() && base::BestandBestaat(place) && BINprogrammaOpen(place, sourceFile))
        return kProgramReady;
    }
  }
  if (compiledNamed) return unusableCompiledFile(source);
  for (int i = 1; i <= 3; ++i) {
    const std::string& place = places.place[i];
    // A source is never compiled onto itself, whatever its name.
    if (place.empty() || sameFile(place, source) || !base::BestandToegang(place, 2)) continue;
    const int compiled = VTXcompileFile(source, place);
    COMPILELEFTWITHESC = compiled == kCompileAbandoned;
    if (compiled != kCompileComplete) return kProgramUnavailable;
    return BINprogrammaOpen(place, source) ? kProgramReady : kProgramUnavailable;
  }
  return kProgramUnavailable;
}

bool generatesIndex(const OpenProgram& program) {
  constexpr auto code = static_cast<std::size_t>(Opcode::kGenerateIndex) - 1;
  return (program.GEBRUIKTECOMMANDOS[code / 8] & (1U << (code % 8))) != 0;
}

}  // namespace tolbrix::vtx
