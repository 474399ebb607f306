// TQLHA: the LHA archiver behind LHASTART.BAT.
#include <iostream>
#include <string>
#include <vector>

#include "archiver/command/command.h"

int main(int argc, char** argv) {
  const std::vector<std::string> words(argv + 1, argv + argc);
  return tolbrix::archiver::runArchiverCommand(words, std::cout, std::cerr);
}
