#include "reports/charts/chart_drawing.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>

#include "base/text/display_codes.h"
#include "base/text/fixed_point.h"
#include "engine/fields/display_forms.h"
#include "engine/fields/display_state.h"
#include "expr/code.h"
#include "expr/eval/evaluation.h"

namespace tolbrix::reports {
namespace {

constexpr char kBlank = ' ';

// What a line's end makes of the character it meets, by the line character and its travel.
struct JoinTable {
  unsigned char line;
  Travel travel;
  std::array<unsigned char, 8> found, becomes;
};
constexpr JoinTable kJoins[] = {
    {196,
     Travel::FromLeft,
     {179, 186, 192, 195, 199, 211, 214, 218},
     {180, 182, 193, 197, 215, 208, 210, 194}},
    {196,
     Travel::FromRight,
     {179, 180, 182, 183, 186, 189, 191, 217},
     {195, 197, 215, 210, 199, 208, 194, 193}},
    {205,
     Travel::FromLeft,
     {179, 186, 198, 200, 201, 204, 212, 213},
     {181, 185, 216, 202, 203, 206, 207, 209}},
    {205,
     Travel::FromRight,
     {179, 181, 184, 185, 186, 187, 188, 190},
     {198, 216, 209, 206, 204, 203, 202, 207}},
    {179,
     Travel::FromTop,
     {196, 205, 218, 194, 209, 213, 184, 191},
     {193, 207, 195, 197, 216, 198, 181, 180}},
    {179,
     Travel::FromBottom,
     {196, 193, 207, 190, 205, 212, 217, 192},
     {194, 197, 216, 181, 209, 198, 180, 195}},
    {186,
     Travel::FromTop,
     {196, 205, 210, 201, 187, 203, 214, 183},
     {208, 202, 215, 204, 185, 206, 199, 182}},
    {186,
     Travel::FromBottom,
     {196, 208, 189, 202, 205, 188, 200, 211},
     {210, 215, 182, 206, 203, 185, 204, 199}},
};

std::optional<char> joined(char line, Travel travel, char found) {
  for (const JoinTable& table : kJoins) {
    if (table.line != static_cast<unsigned char>(line) || table.travel != travel) continue;
    const auto at = std::find(table.found.begin(), table.found.end(), static_cast<unsigned char>(found));
    if (at == table.found.end()) return std::nullopt;
    return static_cast<char>(table.becomes[static_cast<std::size_t>(at - table.found.begin())]);
  }
  return std::nullopt;
}

bool hasCodes(const std::string& line) {
  return line.find('\x1B') != std::string::npos;
}

char visibleAt(const std::string& line, int column) {
  if (!hasCodes(line))
    return column <= static_cast<int>(line.size()) ? line[static_cast<std::size_t>(column - 1)] : kBlank;
  const base::CodedSpan span = base::CodeTekstPositie(line, column, 1);
  return span.p == 0 ? kBlank : line[static_cast<std::size_t>(span.p - 1)];
}

void putAt(std::string& line, int column, char c) {
  if (!hasCodes(line) && column <= static_cast<int>(line.size())) {
    line[static_cast<std::size_t>(column - 1)] = c;
    return;
  }
  base::CodeTekstMidZet(line, column, 1, std::string(1, c));
}

// Lines hold exactly width visible characters: a ragged row reads as blanks beyond its end.
void padTo(std::string& line, int width) {
  const int visible = base::ZichtbareLengte(line);
  if (visible < width) line.append(static_cast<std::size_t>(width - visible), kBlank);
}

std::string valueOf(const BlokRegel& line, expr::EvalFlags flags) {
  if (line.EXPRESSIESOORT == ValueKind::Text) return expr::envelopeValue(line.code, flags);
  expr::CodeReader reader(line.code);
  const expr::Envelope envelope = reader.envelope(expr::ExpressionKind::kNumber);
  if (reader.broken()) return {};
  if (envelope.constant)
    return envelope.body.empty() ? std::string{}
                                 : std::to_string(static_cast<unsigned char>(envelope.body.front()));
  return base::FixNaarTekst(expr::GetalBer(envelope.body, flags));
}

// A date written out after the template is cut at the block's edge, and with it the year. A block
// line narrower than the widest date the template can write shows the genealogy's own date form,
// as a list column does; so does a value whose written-out dates leave it too wide for its room.
std::string valueInRoom(const BlokRegel& line, expr::EvalFlags flags, int room) {
  if (!engine::displayOption(engine::kDatesAsText)) return valueOf(line, flags);
  const auto plainDates = [&] {
    const engine::ScopedDisplayOptions plain(
        static_cast<std::int16_t>(engine::WEERGAVEOPTIES & ~std::int16_t{engine::kDatesAsText}));
    return valueOf(line, flags);
  };
  if (room < engine::widestDateText()) return plainDates();
  std::string value = valueOf(line, flags);
  if (base::ZichtbareLengte(value) <= room) return value;
  std::string plain = plainDates();
  return base::ZichtbareLengte(plain) < base::ZichtbareLengte(value) ? plain : value;
}

}  // namespace

void GridLijnTeken(Grid& grid, int rows, int width, int row, int column, Travel travel, std::int32_t options,
                   const std::string& lineCharacters) {
  if (rows < 1 || width < 1 || row < 1 || column < 1 || row > rows || column > width) return;
  if (static_cast<int>(grid.size()) < rows) grid.resize(static_cast<std::size_t>(rows));
  for (int r = 0; r < rows; ++r) padTo(grid[static_cast<std::size_t>(r)], width);
  const bool horizontal = travel == Travel::FromLeft || travel == Travel::FromRight;
  const bool fromStart = travel == Travel::FromLeft || travel == Travel::FromTop;
  const bool laterFamily = (options & kLaterFamily) != 0;
  const int piece =
      laterFamily ? (horizontal ? kLaterHorizontal : kLaterVertical) : (horizontal ? kHorizontal : kVertical);
  const char lineCharacter = lineCharacters.size() >= static_cast<std::size_t>(piece)
                                 ? lineCharacters[static_cast<std::size_t>(piece - 1)]
                                 : kBlank;
  const bool passes = (options & (fromStart ? kPassFromStart : kPassFromEnd)) != 0;
  const bool joins = !laterFamily && (options & (fromStart ? kJoinFromStart : kJoinFromEnd)) != 0;

  int r = horizontal ? row : (fromStart ? 1 : rows);
  int c = horizontal ? (fromStart ? 1 : width) : column;
  const int dr = horizontal ? 0 : (fromStart ? 1 : -1);
  const int dc = horizontal ? (fromStart ? 1 : -1) : 0;
  for (;;) {
    std::string& line = grid[static_cast<std::size_t>(r - 1)];
    const bool target = r == row && c == column;
    const char found = visibleAt(line, c);
    if (found == kBlank) {
      putAt(line, c, lineCharacter);
      if (target) return;
    } else if (!target && passes) {
      // an occupied cell on the way stays as it is
    } else {
      if (joins)
        if (const auto becomes = joined(lineCharacter, travel, found)) putAt(line, c, *becomes);
      return;
    }
    r += dr;
    c += dc;
  }
}

std::string fittedValue(std::string value, int width) {
  int visible = base::ZichtbareLengte(value);
  while (visible > width && !value.empty() && value.front() == kBlank) {
    value.erase(0, 1);
    --visible;
  }
  if (visible > width) return base::CodeTekstLeft(value, width);
  value.append(static_cast<std::size_t>(width - visible), kBlank);
  return value;
}

void BlokRegelsVul(Grid& lines, BlockContext context, int height, int width, const BlokVariant& variant) {
  if (static_cast<int>(lines.size()) < height) lines.resize(static_cast<std::size_t>(height));
  for (int n = 0; n < height; ++n) {
    const auto at = static_cast<std::size_t>(n);
    lines[at] = at < variant.SJABLOON.size() ? variant.SJABLOON[at] : std::string{};
  }
  const int templateWidth = height > 0 ? static_cast<int>(lines[0].size()) : 0;
  const auto flags = static_cast<expr::EvalFlags>(context);
  for (const BlokRegel& blockLine : variant.BLOKREGELS) {
    if (blockLine.POSRIJ < 1 || blockLine.POSRIJ > height || blockLine.POSKOLOM < 1) continue;
    const int room =
        blockLine.WAARDEBREEDTE != 0 ? blockLine.WAARDEBREEDTE : templateWidth - blockLine.POSKOLOM + 1;
    std::string value = valueInRoom(blockLine, flags, room);
    int valueWidth = blockLine.WAARDEBREEDTE;
    if (valueWidth == 0)
      valueWidth = std::min(base::ZichtbareLengte(value), templateWidth - blockLine.POSKOLOM + 1);
    if (valueWidth <= 0) continue;
    base::CodeTekstMidZet(lines[static_cast<std::size_t>(blockLine.POSRIJ - 1)], blockLine.POSKOLOM,
                          valueWidth, fittedValue(std::move(value), valueWidth));
  }
  for (int n = 0; n < height; ++n) {
    std::string& line = lines[static_cast<std::size_t>(n)];
    if (base::ZichtbareLengte(line) > width) line = base::CodeTekstLeft(line, width);
    padTo(line, width);
  }
}

}  // namespace tolbrix::reports
