// The report INI file beside an output program, as a user may have edited it: its sections are
// listed, each loaded into a run as a CONFIGURATION block that sets everything would load it,
// and the file rewritten. A rewrite that changes nothing must list the same sections again and
// carry every line beyond the twentieth section through.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "family.h"
#include "vtx/run/report_ini.h"
#include "vtx/run/run_state.h"

namespace {

using namespace tolbrix;

// The END CONFIGURATION record of a block that sets every variable, setting and field switch.
struct WholeBlock {
  std::string marks = std::string(vtx::kVariableMapLength, '*');
  vtx::ConfigurationRecord record{marks, marks, 0x1F, 3};
};

bool sameSections(const vtx::ConfigList& a, const vtx::ConfigList& b) {
  if (a.count() != b.count() || a.beyond != b.beyond) return false;
  for (int i = 0; i < a.count(); ++i) {
    const auto& x = a.listed[static_cast<std::size_t>(i)];
    const auto& y = b.listed[static_cast<std::size_t>(i)];
    if (vtx::sectionHeaderName(x.entry) != vtx::sectionHeaderName(y.entry) || x.body != y.body) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto family = std::make_unique<fuzzing::Family>();
  static const WholeBlock block;
  const vtx::ConfigList list =
      vtx::parseReportIni(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const vtx::ConfigSection& section : list.listed) vtx::ConfigIniLees(section.body, block.record);
  const vtx::Rewritten unchanged = vtx::rewriteReportIni(list, "", block.record);
  if (!sameSections(vtx::parseReportIni(unchanged.text), list)) std::abort();
  (void)vtx::rewriteReportIni(list, "Fuzzed", block.record);
  vtx::VTXJOB = vtx::JobState{};
  return 0;
}
