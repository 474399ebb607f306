#include "web/site/page_names.h"

#include "base/io/texts.h"
#include "base/text/letter_case.h"
#include "output/driver/translation.h"
#include "output/writer/output_state.h"
#include "output/writer/site_files.h"
#include "texts/lng.h"

namespace tolbrix::web::site {
namespace {

constexpr std::string_view kBadCharacters = "/*?\"<>|";
constexpr std::string_view kPathCharacters = ":\\";
constexpr std::string_view kFiller = "&nbsp;&nbsp;&nbsp;";

// The plain pages lay the bar out with style attributes, which HTML5 keeps, in place of the
// width, align, border and size attributes that it no longer has.
constexpr std::string_view kPlainTable = "<table style='width:100%'><tr>";
constexpr std::string_view kPlainLeftCell = "<td style='width:33%;text-align:left'>";
constexpr std::string_view kPlainMiddleCell = "<td style='width:33%;text-align:center'>";
constexpr std::string_view kPlainRule = "<hr>";

std::string translated(std::string text) {
  output::TekenVertaling(text);
  return text;
}

[[nodiscard]] bool writeLine(const std::string& line) {
  return output::UitvoerRegelPrint(line + "\r\n");
}

struct NavigationLink {
  std::string_view cssOpening, plainOpening, cssClass;
  int label;
  std::string_view closing;
};

constexpr NavigationLink kFirst{
    "<td class='TQnavTD1'><a href=", "<td style='width:33%;text-align:left'><a href=", " class='TQnavFirst'>",
    txt::kSiteFirstPage, "</a>&nbsp;&nbsp;&nbsp;"};
constexpr NavigationLink kPrevious{"<a href=", "<a href=", " class='TQnavPrev'>", txt::kSitePreviousPage,
                                   "</a>&nbsp;&nbsp;&nbsp;</td>"};
constexpr NavigationLink kNext{
    "<td class='TQnavTD3'><a href=", "<td style='width:33%;text-align:right'><a href=", " class='TQnavNext'>",
    txt::kSiteNextPage, "</a>&nbsp;&nbsp;&nbsp;"};
constexpr NavigationLink kLast{"<a href=", "<a href=", " class='TQnavLast'>", txt::kSiteLastPage,
                               "</a></td>"};

[[nodiscard]] bool writeLink(const SiteBuild& build, const NavigationLink& link, std::int32_t target) {
  std::string line(build.css ? link.cssOpening : link.plainOpening);
  line += "\"" + recordPageName(build, target) + "\"";
  line += build.css ? std::string(link.cssClass) : std::string(">");
  return writeLine(line + translated(base::ProgTekst(link.label)) + std::string(link.closing));
}

std::string pagePhrase(const SiteBuild& build) {
  return translated(base::ProgTekst(txt::kSitePageBefore) + " " + std::to_string(build.page) + " " +
                    base::ProgTekst(txt::kSitePageBetween) + " " + std::to_string(build.pageCount) + " " +
                    base::ProgTekst(txt::kSitePageAfter));
}

}  // namespace

std::string rightTrimmed(std::string_view s) {
  const auto last = s.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string{} : std::string(s.substr(0, last + 1));
}

std::string trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string{} : rightTrimmed(s.substr(first));
}

namespace {

std::string pageNameOf(const SiteBuild& build, std::int32_t page) {
  return base::LOCASE(PAGINASTAM + output::VoorloopNullen(page, build.numberWidth) + "." + build.extension);
}

}  // namespace

std::string recordPageName(const SiteBuild& build, std::int32_t page) {
  if (page >= 1 && static_cast<std::size_t>(page) <= build.pageNames.size())
    return build.pageNames[static_cast<std::size_t>(page) - 1];
  return pageNameOf(build, page);
}

void nameRecordPages(SiteBuild& build) {
  build.pageNames.clear();
  for (std::int32_t page = 1; page <= build.pageCount; ++page)
    build.pageNames.push_back(pageNameOf(build, page));
}

SplitPath UitvoerPadSplitsen(std::string_view path) {
  if (const auto slash = path.rfind('\\'); slash != std::string_view::npos)
    return {std::string(path.substr(0, slash + 1)), std::string(path.substr(slash + 1))};
  if (const auto colon = path.rfind(':'); colon != std::string_view::npos)
    return {std::string(path.substr(0, colon + 1)) + "\\", std::string(path.substr(colon + 1))};
  return {{}, std::string(path)};
}

std::string GeldigeBestandsnaamWeb(std::string_view name, bool keepPath) {
  std::string clean(name);
  for (char& c : clean) {
    const bool bad = kBadCharacters.find(c) != std::string_view::npos ||
                     (!keepPath && kPathCharacters.find(c) != std::string_view::npos);
    if (bad) c = '_';
  }
  return clean;
}

std::pair<std::string, std::string> stemAndRest(std::string_view name) {
  const auto dot = name.find('.');
  if (dot == std::string_view::npos) return {std::string(name), {}};
  return {std::string(name.substr(0, dot)), std::string(name.substr(dot + 1))};
}

std::string letterPageName(std::string_view pageName, int letter) {
  const auto [stem, rest] = stemAndRest(pageName);
  const std::string letterText = rightTrimmed(std::string(1, static_cast<char>(letter)));
  return base::LOCASE(rightTrimmed(stem) + "-" + letterText + "." + rest);
}

bool NavigatieTabel(const SiteBuild& build) {
  bool ok = writeLine(build.css ? "<table class='TQnavTABLE " + build.navClass + "'><tr class='TQnavTR'>"
                                : std::string(kPlainTable));
  const std::string filler(kFiller);
  if (build.page <= 1)
    ok = ok && writeLine((build.css ? std::string("<td class='TQnavTD1'>") : std::string(kPlainLeftCell)) +
                         filler + "</td>");
  else
    ok = ok && writeLink(build, kFirst, 1) && writeLink(build, kPrevious, build.page - 1);
  ok = ok && writeLine((build.css ? std::string("<td class='TQnavTD2'>") : std::string(kPlainMiddleCell)) +
                       pagePhrase(build) + "</td>");
  if (build.page >= build.pageCount)
    ok = ok && writeLine((build.css ? std::string("<td class='TQnavTD3'>") : std::string(kPlainLeftCell)) +
                         filler + "</td>");
  else
    ok = ok && writeLink(build, kNext, build.page + 1) && writeLink(build, kLast, build.pageCount);
  return ok && writeLine("</tr></table>");
}

bool NavigatieLijn(const SiteBuild& build) {
  return writeLine(build.css ? "<hr class='TQnavHR " + build.navClass + "' />" : std::string(kPlainRule));
}

}  // namespace tolbrix::web::site
