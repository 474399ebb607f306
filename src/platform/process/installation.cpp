// What ties the process layer to the installation's drive table: kept apart, so that the
// layer's own logic stands without a drive table.
#include <iostream>

#include "platform/files/drive_path.h"
#include "platform/process/batch.h"
#include "platform/process/environment.h"
#include "platform/process/path_translator.h"

namespace tolbrix::platform {

PathTranslator driveTableTranslator() {
  return {[](std::string_view dosPath) { return toLinuxPath(dosPath); },
          [](const std::filesystem::path& linuxPath) { return toDosPath(linuxPath); }};
}

}  // namespace tolbrix::platform

namespace tolbrix::platform {

int runCommand(std::string_view commandLine) {
  const PathTranslator paths = driveTableTranslator();
  std::error_code error;
  const std::string here = paths.toDos(std::filesystem::current_path(error));
  BatchSession session(Environment::fromHost(paths), paths, here, std::cout, std::cerr);
  return session.runLine(commandLine);
}

}  // namespace tolbrix::platform

#include <fstream>

#include "platform/process/printers.h"

namespace tolbrix::platform {

PortTable installedPorts() {
  const auto ini = toLinuxPath("C:\\devices.ini");
  if (!ini) return {};
  std::ifstream file(*ini, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return readPortSection(text);
}

}  // namespace tolbrix::platform
