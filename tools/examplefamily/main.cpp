// examplefamily SOURCE TREE: makes the example genealogy of every language folder of the
// installation TREE from the family source, as TREE/<language>/DATA/<name>.*.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "family_source.h"
#include "family_writer.h"
#include "platform/files/drive_path.h"

namespace {

// The genealogy that the settings open at the first start, per language folder.
struct ExampleName {
  const char* language;
  const char* name;
};
constexpr ExampleName kExamples[] = {
    {"NL", "VOORBLD"}, {"GB", "EXAMPLE"}, {"D", "BEISPIEL"}, {"F", "EXEMPLE"}};

// The drive through which the tool reaches the installation; any letter that the user's
// drives cannot clash with during a build.
constexpr char kTreeDrive = 'X';

// A backup stamps a genealogy's definition file; a data file newer than it counts as changed.
// The example is delivered as just backed up, so that leaving the program does not offer a
// backup of a genealogy that nobody has touched: its definition gets the newest time of its
// files, rounded up to the whole second.
void stampAsBackedUp(const std::filesystem::path& folder, const std::string& name) {
  using Clock = std::filesystem::file_time_type::clock;
  Clock::time_point newest = Clock::time_point::min();
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().stem() == name) newest = std::max(newest, entry.last_write_time());
  }
  const auto whole = std::chrono::ceil<std::chrono::seconds>(newest.time_since_epoch());
  std::error_code ignored;
  std::filesystem::last_write_time(folder / (name + ".DEF"), Clock::time_point(whole), ignored);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tolbrix;
  if (argc != 3) {
    std::cerr << "usage: examplefamily SOURCE TREE\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (!in) {
    std::cerr << argv[1] << ": cannot be read\n";
    return 1;
  }
  const examplefamily::ParsedSource parsed = examplefamily::parseFamilySource(text.str());
  if (!parsed.family) {
    std::cerr << argv[1] << ":" << parsed.error.line << ": " << parsed.error.message << "\n";
    return 1;
  }

  const std::filesystem::path tree = std::filesystem::absolute(argv[2]);
  platform::Drives::instance().set(platform::Drive{kTreeDrive, tree, false, 0, 0});
  const std::string root = std::string(1, kTreeDrive) + ":\\";
  for (const ExampleName& example : kExamples) {
    std::error_code error;
    std::filesystem::create_directories(tree / example.language / "DATA", error);
    const std::string folder = root + example.language + "\\";
    const examplefamily::ExampleTarget target{example.language, folder, root + example.language + ".LNG",
                                              folder + "DATA\\" + example.name};
    if (const std::string failure = examplefamily::writeExample(*parsed.family, target); !failure.empty()) {
      std::cerr << target.stem << ": " << failure << "\n";
      return 1;
    }
    stampAsBackedUp(tree / example.language / "DATA", example.name);
  }
  return 0;
}
