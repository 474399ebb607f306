#include "main/logo.h"

#include <array>
#include <string_view>

#include "base/io/texts.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "base/ui/title_line.h"
#include "main/startup.h"
#include "texts/tolbrix.h"

namespace tolbrix::main {

namespace {

constexpr char kFull = '\xDB', kLowerHalf = '\xDC', kUpperHalf = '\xDF';
constexpr char kLight = '\xB0', kMedium = '\xB1', kDark = '\xB2';
constexpr int kBannerRow = 2, kBannerColumn = 5, kBannerWidth = 72;
constexpr int kNoticeRow = kBannerRow + 9;

// The letters of the name, five rows high; each "#" becomes two full blocks.
constexpr std::array<std::array<std::string_view, 5>, 7> kLetters{{
    {"#####", "  #  ", "  #  ", "  #  ", "  #  "},
    {" ### ", "#   #", "#   #", "#   #", " ### "},
    {"#    ", "#    ", "#    ", "#    ", "#####"},
    {"#### ", "#   #", "#### ", "#   #", "#### "},
    {"#### ", "#   #", "#### ", "#  # ", "#   #"},
    {"###", " # ", " # ", " # ", "###"},
    {"#   #", " # # ", "  #  ", " # # ", "#   #"},
}};

std::string letterRow(std::size_t row) {
  std::string line;
  for (const auto& letter : kLetters) {
    if (!line.empty()) line += ' ';
    for (const char dot : letter[row]) line += dot == '#' ? std::string(2, kFull) : std::string(2, ' ');
  }
  return line;
}

std::string centred(std::string_view text, std::size_t width) {
  const std::size_t left = text.size() < width ? (width - text.size()) / 2 : 0;
  std::string line = std::string(left, ' ') + std::string(text);
  line.resize(width, ' ');
  return line;
}

}  // namespace

const std::vector<std::string>& logoBanner() {
  static const std::vector<std::string> banner = [] {
    std::vector<std::string> lines{std::string(kBannerWidth, kLowerHalf)};
    for (std::size_t row = 0; row < 5; ++row) lines.push_back(letterRow(row));
    lines.emplace_back(kBannerWidth, kUpperHalf);
    const std::string shade{kLight, kMedium, kDark};
    const std::string shadeBack{kDark, kMedium, kLight};
    lines.push_back(centred(shade + "  3.51  " + shadeBack, kBannerWidth));
    return lines;
  }();
  return banner;
}

void LogoScherm() {
  base::setCurrentAttribute(0x07);
  base::Kleur(1);
  base::KaderTeken(1, 1, base::terminal().rows(), base::kScreenColumns, base::kFrameClear);
  base::StatusRegel("", base::kTitleNoCommandLineTitle);
  int row = kBannerRow;
  for (const auto& line : logoBanner()) base::PrintAt(row++, kBannerColumn, line);
  base::inverseColour();
  base::PrintAt(kNoticeRow, 1, centred(base::ProgTekst(txt::kLogoNotice), base::kScreenColumns));
  base::Kleur(1);
}

}  // namespace tolbrix::main
