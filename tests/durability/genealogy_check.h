// A genealogy's files after the program has gone, looked at through the engine: whether they
// open, whether every index pair is the pair of pointers its record holds, whether a pointer
// names a living person, and the names of the living persons.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace tolbrix::testing {

struct GenealogyState {
  bool opened = false;
  int persons = 0;                    // living records
  int relations = 0;                  // living records
  std::set<std::string> surnames;     // of the living persons, in code page 437
  std::vector<bool> livingPersons;    // by record number
  std::vector<std::string> problems;  // what does not fit, one line each
};

// stem is the genealogy's DOS name below the installation's home, "C:\TOLBRIX\GB\DATA\EXAMPLE".
GenealogyState checkGenealogy(const std::filesystem::path& home, const std::string& stem);

// The problems as lines, for a failed expectation.
std::string describe(const GenealogyState& state);

}  // namespace tolbrix::testing
