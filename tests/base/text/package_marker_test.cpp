#include "base/text/package_marker.h"

#include <gtest/gtest.h>

namespace tolbrix::base {
namespace {

TEST(PackageMarker, HidesAPackageRefusedForALanguageFromThatLanguageAlone) {
  const std::string descriptor = "[Package]\r\nName=Spring\r\n[Tolbrix]\r\nLanguage=NL GB\r\n";
  const struct {
    std::string marker;
    const char* language;
    bool hides;
  } cases[] = {
      {descriptor, "F", true},
      {descriptor, "GB", true},
      {descriptor + refusalNote("F"), "F ", true},  // the language as the settings pad it
      {descriptor + refusalNote("F"), "f", true},
      {descriptor + refusalNote("F"), "GB", false},
      {descriptor + refusalNote("F"), "NL", false},
      {"", "NL", true},
  };
  for (const auto& [marker, language, hides] : cases)
    EXPECT_EQ(markerHidesPackage(marker, language), hides) << language << "\n" << marker;
}

}  // namespace
}  // namespace tolbrix::base
