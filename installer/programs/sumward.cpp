// SUMWARD: checks one file against its checksums; the batch file reads the exit code.
#include "installer/sumward/sumward.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "archiver/paths.h"

namespace {

using tolbrix::installer::ScreenPiece;

// A terminal is a character device; a pipe or a file is not. (The platform's console will
// answer this once it offers line output.)
bool isTerminal(int descriptor) {
  std::error_code error;
  return std::filesystem::is_character_file("/proc/self/fd/" + std::to_string(descriptor), error);
}

// Colours and the key wait belong to a terminal; redirected output gets plain lines.
void show(const std::vector<ScreenPiece>& screen) {
  const bool terminal = isTerminal(1);
  for (const auto& piece : screen) {
    switch (piece.kind) {
      case ScreenPiece::Kind::Beep:
        if (terminal) std::cout << '\a';
        break;
      case ScreenPiece::Kind::Text:
        if (terminal && piece.bright) {
          std::cout << "\x1b[1;97m" << piece.text << "\x1b[0m";
        } else {
          std::cout << piece.text;
        }
        break;
      case ScreenPiece::Kind::WaitForKey:
        std::cout.flush();
        if (isTerminal(0)) std::cin.get();  // the end of input ends the wait as well
        break;
    }
  }
  std::cout.flush();
}

}  // namespace

int main(int argc, char** argv) {
  const auto request = tolbrix::installer::parseSumward(std::vector<std::string>(argv + 1, argv + argc));
  const auto run = tolbrix::installer::runSumward(request, tolbrix::archiver::localPath(request.fileName));
  show(run.screen);
  return static_cast<int>(run.exit);
}
