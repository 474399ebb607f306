// The end of a site build: the site information file handed to the site wizard through the
// registry, the closing screen, and opening the home page or starting the wizard.
#pragma once

#include "web/site/site_build.h"

namespace tolbrix::web::site {

void wizardHandOver(SiteBuild& build, std::string& wizard);
void closingScreen(SiteBuild& build, const std::string& wizard);
void endActions(const SiteBuild& build, const std::string& wizard);

}  // namespace tolbrix::web::site
