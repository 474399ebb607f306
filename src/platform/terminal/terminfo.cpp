#include "platform/terminal/terminfo.h"

#include <curses.h>
#include <term.h>

#include <string_view>

namespace tolbrix::platform {

namespace {

std::string capability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  return value;
}

void takeCapability(std::string& target, const char* name) {
  if (std::string value = capability(name); !value.empty()) target = std::move(value);
}

// The PC's colours are blue, green, cyan, red ... where the terminal's are red, green, yellow, blue ...
constexpr int kTerminalColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

std::vector<KeyDecoder::Sequence> describedKeys() {
  static constexpr struct {
    const char* name;
    NamedKey key;
    std::uint8_t modifiers;
  } kKeyCapabilities[] = {
      {"kf1", NamedKey::F1, 0},          {"kf2", NamedKey::F2, 0},        {"kf3", NamedKey::F3, 0},
      {"kf4", NamedKey::F4, 0},          {"kf5", NamedKey::F5, 0},        {"kf6", NamedKey::F6, 0},
      {"kf7", NamedKey::F7, 0},          {"kf8", NamedKey::F8, 0},        {"kf9", NamedKey::F9, 0},
      {"kf10", NamedKey::F10, 0},        {"kf11", NamedKey::F11, 0},      {"kf12", NamedKey::F12, 0},
      {"kcuu1", NamedKey::Up, 0},        {"kcud1", NamedKey::Down, 0},    {"kcub1", NamedKey::Left, 0},
      {"kcuf1", NamedKey::Right, 0},     {"khome", NamedKey::Home, 0},    {"kend", NamedKey::End, 0},
      {"kpp", NamedKey::PageUp, 0},      {"knp", NamedKey::PageDown, 0},  {"kich1", NamedKey::Insert, 0},
      {"kdch1", NamedKey::Delete, 0},    {"kcbt", NamedKey::Tab, kShift}, {"kLFT", NamedKey::Left, kShift},
      {"kRIT", NamedKey::Right, kShift}, {"kb2", NamedKey::Centre, 0}};
  std::vector<KeyDecoder::Sequence> keys;
  for (const auto& [name, key, modifiers] : kKeyCapabilities) {
    std::string bytes = capability(name);
    // Only sequences count: a bare character stays the character it is.
    if (bytes.size() > 1 && bytes[0] == '\x1b') keys.push_back({std::move(bytes), key, modifiers});
  }
  return keys;
}

}  // namespace

TerminalCodes TerminalCodes::load(int fd) {
  TerminalCodes codes;
  int error = 0;
  // The console reads the description each time it opens, as after an outside program; the
  // one read before is given back first, or every reopening keeps another copy.
  if (cur_term != nullptr) del_curterm(cur_term);
  if (setupterm(nullptr, fd, &error) != OK) return codes;
  codes.described_ = true;
  takeCapability(codes.enterScreen, "smcup");
  takeCapability(codes.leaveScreen, "rmcup");
  takeCapability(codes.hideCursor, "civis");
  takeCapability(codes.showCursor, "cnorm");
  takeCapability(codes.clear, "clear");
  takeCapability(codes.resetColours, "sgr0");
  codes.colours = tigetnum("colors");
  codes.hasTitle =
      tigetflag("XT") > 0 || !capability("tsl").empty() || std::string_view(termname()).starts_with("xterm");
  codes.keys = describedKeys();
  return codes;
}

std::string TerminalCodes::moveTo(int row, int column) const {
  if (described_) {
    if (const std::string cup = capability("cup"); !cup.empty()) {
      return tiparm(cup.c_str(), row - 1, column - 1);
    }
  }
  return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

std::string TerminalCodes::attribute(std::uint8_t pcAttribute) const {
  const int foreground = kTerminalColour[pcAttribute & 7] + (pcAttribute & 8);
  const int background = kTerminalColour[(pcAttribute >> 4) & 7] + ((pcAttribute >> 4) & 8);
  std::string out = resetColours;
  if (colours >= 16) {
    out += "\x1b[" + std::to_string(foreground < 8 ? 30 + foreground : 90 + foreground - 8) + ";" +
           std::to_string(background < 8 ? 40 + background : 100 + background - 8) + "m";
  } else {
    // eight colours: a bright foreground is bold, a bright background its dark kin
    out += "\x1b[" + std::string(foreground >= 8 ? "1;" : "") + std::to_string(30 + (foreground & 7)) + ";" +
           std::to_string(40 + (background & 7)) + "m";
  }
  return out;
}

}  // namespace tolbrix::platform
