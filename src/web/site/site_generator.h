// The web-site generator: from the output of a list or report, a whole site (record pages, pages
// from the driver's templates with the alphabetic index, gendex.txt and the site information
// file); or, given a template, that template expanded into the open output.
#pragma once

#include <string>

namespace tolbrix::web::site {

// An empty name builds the site of the output just closed; a name expands that template.
void HTMLsiteMaak(const std::string& templateName);

}  // namespace tolbrix::web::site
