// A web site is made in place: the old one goes first, then the new pages are written one by
// one. Before anything of the old site goes, a mark beside the catalogue names the site's
// folder, held open while the site is made and deleted when the making has ended, whichever
// way. A program killed meanwhile leaves it, and the next start says that the site in that
// folder is not complete. docs/formats/site-mark.md.
#pragma once

#include <string>
#include <vector>

namespace tolbrix::web::site {

class SiteMark {
 public:
  explicit SiteMark(const std::string& folder);
  ~SiteMark();
  SiteMark(const SiteMark&) = delete;
  SiteMark& operator=(const SiteMark&) = delete;

  // False when the mark could not be written (a full disk): the old site must then stay.
  bool held() const { return held_ > 0; }

 private:
  std::string name_;
  int held_ = 0;
};

// The folders of the sites whose making a killed program broke off, their marks gone; a mark
// that a running program holds stays.
std::vector<std::string> takeUpBrokenOffSites();

}  // namespace tolbrix::web::site
