// The block-chart definition: what a block looks like, how large it is, where its lines attach,
// which characters draw the lines and which values it shows. The file form (a stream of
// comma-separated tokens) is described in docs/formats/block-chart-definition.md. The charts of
// both reports read it, and the block-settings editor writes it back through the same codec.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tolbrix::reports {

// SCHEMASOORT: 3 and 4 lay the generations side by side, 5 and 6 one below the other.
enum class ChartKind : std::int32_t { Across = 3, AcrossToo = 4, Down = 5, DownToo = 6 };
constexpr bool isAcross(std::int32_t kind) {
  return kind == 3 || kind == 4;
}
constexpr bool isKnownKind(std::int32_t kind) {
  return kind >= 3 && kind <= 6;
}

// LIJNOPTIES bits, handed on to GridLijnTeken.
enum LineOption : std::int32_t {
  kPassFromStart = 1,  // a line from the left or top edge passes over occupied cells
  kPassFromEnd = 2,    // likewise from the right or bottom edge
  kJoinFromStart = 4,  // a line from the left or top edge joins into what it meets
  kJoinFromEnd = 8,
  kLaterFamily = 256,  // the later-family characters, never joined (added by the charts)
};

// Positions (1-based) in LIJNTEKENS, named by the directions a piece joins in a chart whose
// generations run left to right.
enum LinePiece : int {
  kVertical = 1,
  kUpDownLeft = 2,
  kDownLeft = 3,
  kUpRight = 4,
  kUpLeftRight = 5,
  kDownLeftRight = 6,
  kUpDownRight = 7,
  kHorizontal = 8,
  kCross = 9,
  kUpLeft = 10,
  kDownRight = 11,
  kLaterVertical = 12,
  kLaterHorizontal = 13,
};
constexpr int kLinePieces = 13;

inline constexpr int kMostBlockLines = 20;
inline constexpr std::size_t kExpressionLength = 150;

enum class ValueKind : std::int32_t { Text = 1, Number = 2 };

// BLOKREGEL: one value written into a block.
struct BlokRegel {
  std::int32_t POSRIJ = 1;
  std::int32_t POSKOLOM = 1;
  std::int32_t WAARDEBREEDTE = 0;  // 0: as long as the value, up to the block's right edge
  std::string EXPRESSIE;           // as written, at most 150 characters
  ValueKind EXPRESSIESOORT = ValueKind::Text;
  std::string code;  // the compiled expression, its length word first
};

// BLOKVARIANT.
struct BlokVariant {
  std::vector<std::string> SJABLOON;  // BLOKHOOGTE lines of exactly BLOKBREEDTE characters
  std::vector<BlokRegel> BLOKREGELS;  // REGELAANTAL is their count
};

// BLOKVORM.
struct BlokVorm {
  std::int32_t BLOKHOOGTE = 0, BLOKBREEDTE = 0;
  std::int32_t HRIJ = 0, HLINKS = 0, HRECHTS = 0;
  std::int32_t VKOLOM = 0, VBOVEN = 0, VONDER = 0;
  std::array<BlokVariant, 2> VARIANTEN;
};

// BLOKSCHEMA.
struct BlokSchema {
  std::int32_t SCHEMASOORT = 3;
  std::int32_t LIJNOPTIES = 0;
  std::string LIJNTEKENS = std::string(kLinePieces, ' ');
  BlokVorm PERSOONBLOK, RELATIEBLOK;

  // The line character at a position 1..13.
  char piece(int position) const { return LIJNTEKENS[static_cast<std::size_t>(position - 1)]; }
};

// The settings of the chart being drawn.
inline BlokSchema BLOKSCHEMA;

// Why a definition cannot be drawn.
enum class DefinitionFault {
  None,
  Expression,      // a block line compiles in no way
  Kind,            // a kind outside 3..6
  BlockSize,       // a block under 1 line or 1 character
  TooManyLines,    // more than 20 block lines in a variant
  OutsideItsBlock  // a connection point or a block line that lies outside its block
};

struct ParsedDefinition {
  BlokSchema schema;
  DefinitionFault fault = DefinitionFault::None;
  std::string missingFields;  // names that are no fields, as the compiler collects them
};

// Reads the token stream; compiles each block line's expression for the open genealogy.
ParsedDefinition parseDefinition(std::string_view text);

// DefinitieRecord: the token stream of a definition, which reads back into the same settings.
std::string DefinitieRecord(const BlokSchema& schema);

// BlokDefinitieLees: reads text into BLOKSCHEMA and tells the user what is wrong with it. A
// rejected text is emptied; the caller draws nothing then.
void BlokDefinitieLees(std::string& text);

// Reads a .BLK file and its definition into BLOKSCHEMA; false when there is none to draw.
[[nodiscard]] bool readChartDefinition(std::string_view dosPath);

}  // namespace tolbrix::reports
