#include "support/installed_command.h"

#include "support/temp_folder.h"

namespace tolbrix::testing {

namespace fs = std::filesystem;

fs::path installedCommand(const std::string& programsFromBin, const std::string& shippedFromBin) {
  static const TempFolder prefix;
  static const fs::path command = [&] {
    const fs::path bin = prefix / "bin";
    fs::create_directories(bin);
    fs::copy_file(buildFolder() / "commands" / "tolbrix", bin / "tolbrix");
    for (const auto& [link, target] :
         {std::pair{bin / programsFromBin, buildFolder() / "bin"},
          std::pair{bin / shippedFromBin, buildFolder() / "share" / "tolbrix"}}) {
      const fs::path place = link.lexically_normal();
      fs::create_directories(place.parent_path());
      fs::create_directory_symlink(target, place.has_filename() ? place : place.parent_path());
    }
    return bin / "tolbrix";
  }();
  return command;
}

}  // namespace tolbrix::testing
