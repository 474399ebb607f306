#include "gedcom/module/wizard_steps.h"

#include <gtest/gtest.h>

namespace tolbrix::gedcom {
namespace {

// An export proposes a file of the open genealogy's name, so that the file that an import read
// last is never offered to be written over.
TEST(WizardSteps, AnExportProposesAFileOfTheGenealogysName) {
  const struct {
    const char* last;
    const char* genealogy;
    const char* proposed;
  } cases[] = {
      {"H:\\family\\royal92.ged", "C:\\TOLBRIX\\GB\\DATA\\EXAMPLE", "H:\\family\\EXAMPLE.GED"},
      {"H:\\family\\royal92.ged", "C:\\TOLBRIX\\GB\\DATA\\ROYAL", "H:\\family\\ROYAL.GED"},
      {"H:\\family\\Example.ged", "C:\\TOLBRIX\\GB\\DATA\\EXAMPLE", "H:\\family\\Example.ged"},
      {"H:\\out\\example", "C:\\DATA\\EXAMPLE", "H:\\out\\example"},
      {"royal92.ged", "C:\\DATA\\EXAMPLE", "EXAMPLE.GED"},
      {"H:\\family\\royal92.ged", "", "H:\\family\\royal92.ged"},
  };
  for (const auto& [last, genealogy, proposed] : cases)
    EXPECT_EQ(proposedExportName(last, genealogy), proposed) << last << " " << genealogy;
}

}  // namespace
}  // namespace tolbrix::gedcom
