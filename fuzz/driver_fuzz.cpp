// An output driver loaded with a companion file in the parallel WEBSITE folder (the input's
// second part), then used as output uses it: every code fetched, the chosen form and font and
// each style looked at, a style's own translation table unpacked and text translated.
#include <cstdint>
#include <string>
#include <string_view>

#include "output/driver/device_record.h"
#include "output/driver/driver_reader.h"
#include "output/driver/translation.h"
#include "setting/shipped_setting.h"

namespace {

using namespace tolbrix::output;

void useStyle(const Style& style) {
  static_cast<void>(DriverCode(style.AANCODE));
  static_cast<void>(DriverCode(style.UITCODE));
  const auto entries = unpack(DriverCode(style.VERTAALVANCODE), DriverCode(style.VERTAALINDEXCODE),
                              DriverCode(style.VERTAALNAARCODE));
  TranslationTable table = VERTAALTABEL;
  table.push(entries);
  std::string text = "Visser \x82\xFA <b>&amp;";
  TekenVertaling(text, table, APPARAAT);
  table.drop(entries.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tolbrix::fuzzing::prepareDrives({"TQRUN", "TQ-PRINT"});
  const auto parts =
      tolbrix::fuzzing::splitParts(std::string_view(reinterpret_cast<const char*>(data), size), 2);
  const std::string path = tolbrix::fuzzing::workFile("PRINTER\\FUZZ.PRN", parts[0]);
  static_cast<void>(tolbrix::fuzzing::workFile("WEBSITE\\FUZZ1.PR2", parts[1]));
  DeviceRecord record;
  record.SOORT = DeviceKind::Printer;
  if (loadDriver(path, record) != DriverLoad::Loaded) return 0;
  APPARAAT = record;
  for (CodePosition position = 0; position <= 64; ++position) static_cast<void>(DriverCode(position));
  static_cast<void>(APPARAAT.chosenForm());
  static_cast<void>(APPARAAT.chosenFont());
  for (int n = 1; n <= kMostStyles; ++n)
    if (const Style* style = APPARAAT.style(n)) useStyle(*style);
  return 0;
}
