// A package's installation descriptor, read and checked as the installer does before it asks
// the user anything. Nothing is installed: the check only reads.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "installer/tqit/descriptor.h"
#include "installer/tqit/files.h"
#include "installer/tqit/log.h"
#include "installer/tqit/sources.h"

namespace {

using namespace tolbrix::tqit;

class QuietScreen : public LogScreen {
 public:
  void writeText(std::string_view) override {}
  void bringToFront(int) override {}
  void clear() override {}
};

// The lines as the installer splits the extracted file.
std::vector<std::string> linesOf(std::string_view text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(at, end - at));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    at = end + 1;
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QuietScreen screen;
  Log log(screen);
  Sources sources;
  RealFileOperations operations;
  Files files(log, sources, operations, "C:\\TOLBRIX\\SUPP\\");
  files.setTrace(true);
  Descriptor descriptor;
  const auto lines = linesOf(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!readIni(lines, descriptor, log)) return 0;
  if (!descriptor.validate(files)) return 0;
  for (int language = 0; language < 4; ++language) {
    (void)descriptor.fitsLanguage(language);
    (void)descriptor.comment(language);
  }
  (void)descriptor.fitsVersion(3, 0);
  return 0;
}
