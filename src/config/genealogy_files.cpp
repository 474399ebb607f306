#include "config/genealogy_files.h"

#include "base/io/file_services.h"
#include "platform/files/folder.h"

namespace tolbrix::config {

std::string genealogyExtension(std::string_view fileName) {
  const auto dot = fileName.find('.');
  return dot == std::string_view::npos ? std::string(".") : std::string(fileName.substr(dot));
}

GenealogyFiles genealogyFiles(std::string_view stem) {
  GenealogyFiles files;
  files.stem = std::string(stem);
  const auto slash = files.stem.rfind('\\');
  files.folder = slash == std::string::npos ? std::string() : files.stem.substr(0, slash + 1);
  files.name = slash == std::string::npos ? files.stem : files.stem.substr(slash + 1);
  if (auto listed = platform::listFolder(files.stem + ".*"))
    for (const auto& entry : *listed)
      if (!entry.folder && !entry.hidden) files.names.push_back(entry.name);
  return files;
}

bool allWritable(const GenealogyFiles& files) {
  for (const auto& name : files.names)
    if (!base::BestandToegang(files.folder + name, 2)) return false;
  return true;
}

std::vector<std::string> renameClashes(const GenealogyFiles& files, std::string_view newName) {
  std::vector<std::string> clashes;
  for (const auto& name : files.names) {
    const std::string extension = genealogyExtension(name);
    if (base::BestandBestaat(files.folder + std::string(newName) + extension)) clashes.push_back(extension);
  }
  return clashes;
}

bool renameGenealogy(const GenealogyFiles& files, std::string_view newName) {
  const std::string newStem = files.folder + std::string(newName);
  std::vector<std::string> moved;
  for (const auto& name : files.names) {
    const std::string extension = genealogyExtension(name);
    if (!base::BestandHernoem(files.stem + extension, newStem + extension)) {
      for (const auto& back : moved) (void)base::BestandHernoem(newStem + back, files.stem + back);
      return false;
    }
    moved.push_back(extension);
  }
  return true;
}

bool deleteGenealogy(const GenealogyFiles& files) {
  bool all = true;
  for (const auto& name : files.names)
    if (base::WissenBestand(files.folder + name) != 0) all = false;
  return all;
}

}  // namespace tolbrix::config
