// The web-site generator lies above the report language; a program's TEMPLATE statement and
// its file copies reach it through this interface, which the main program fills in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tolbrix::vtx {

class SiteBuilder {
 public:
  virtual ~SiteBuilder() = default;
  // The name completed with the folder of the site being built, when that file exists there.
  virtual std::optional<std::string> siteFile(std::string_view name) = 0;
  // Expands an HTML template into the site's output.
  virtual void HTMLsiteMaak(const std::string& templateFile) = 0;
};

void setSiteBuilder(SiteBuilder* builder);
SiteBuilder* siteBuilder();

// The file a program copies: in the current site's folder, else in the web-site folder of the
// language folder, else the name as it stands (WebsiteBestandZoek).
std::string WebsiteBestandZoek(const std::string& name);

}  // namespace tolbrix::vtx
