// The compiled program that the interpreter runs: finding or making the compiled file of a source
// (VTXmake), checking and opening one compiled file (BINprogrammaOpen), and the state that a
// successful open leaves for the interpreter.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "vtx/commands.h"
#include "vtx/compiler/compile.h"

namespace tolbrix::vtx {

// Per source file of the open program, by file number 1 to 60 (0 names no file).
template <typename T>
using PerFile = std::array<T, kMaxSourceFiles + 1>;

constexpr std::int64_t kNoWindow = -100000;

struct OpenProgram {
  int BINFILENR = 0;
  bool BINSCHRIJFBAAR = false;  // open for reading and writing
  double BINDATUM = 0;          // the compiled file's own time, local date serial
  std::int32_t LcommandoBlok = 0;
  int fileCount = 0;
  PerFile<std::string> INCFILENAMEN{};
  PerFile<std::int32_t> INCFILESTART{};
  PerFile<std::int32_t> INCFILEAANROEPER{};  // the interpreter's caller and return place per file
  PerFile<std::int32_t> INCFILETERUG{};
  UsedCommands GEBRUIKTECOMMANDOS{};
  std::int64_t BlokBegin = kNoWindow;
  std::string BLOKBUFFER;
  std::string BRONMAP;  // the folder of the source, with its final "\"
};
inline OpenProgram PROGRAM;

// The results of VTXmake.
enum MakeResult : int {
  kProgramReady = -1,
  kProgramUnavailable = 0,
  kCompiledUnusableEsc = 1,  // a compiled file named directly cannot be used; left with Esc
  kCompiledUnusableKey = 2,  // the same, left with another key
};

[[nodiscard]] int VTXmake(std::string_view source);
// Whether the last VTXmake compiled and the user left that compile, or its fault report, with Esc.
inline bool COMPILELEFTWITHESC = false;
[[nodiscard]] bool BINprogrammaOpen(std::string_view compiled, std::string_view source);
// Closes the open compiled file, if any.
void BINprogrammaSluit();
// Whether the open program uses GENERATE INDEX: its output then needs the index output beside
// it, from which a web site makes its alphabetic index.
[[nodiscard]] bool generatesIndex(const OpenProgram& program = PROGRAM);

// Fields of both tables of the open genealogy, the length of a FIELDSMENU field map.
int fieldStarCount();

// The three places where the compiled file of a source may lie; "" for a place not in use.
struct CompiledPlaces {
  std::string place[4];  // 1 beside the source (or in its output-language folder), 2 local, 3 temp
  bool inLanguageFolder = false;
};
CompiledPlaces compiledPlaces(std::string_view source);

}  // namespace tolbrix::vtx
