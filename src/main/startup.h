// The whole life of the main program: the start-up sequence, the main menu's module and the
// way out. The program's entry calls OpstartCode once.
#pragma once

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

namespace tolbrix::main {

// Thrown to end the program with this exit code once the terminal is restored; the lines are
// printed after that, so that they stay readable.
struct ProgramEnds {
  int exitCode = 0;
  std::vector<std::string> lines;
};

// Runs the program; returns the exit code.
int OpstartCode();

// When the logo was drawn, for its waits; they measure elapsed time.
using Clock = std::chrono::steady_clock;
extern Clock::time_point LOGOSTART;
// Waits until `limit` has passed since the logo was drawn or a key is pressed (and consumed).
void waitForLogo(std::chrono::milliseconds limit);

void LogoScherm();

// The tab stops of displayed texts back at every eighth column.
void resetTabStops();

}  // namespace tolbrix::main
