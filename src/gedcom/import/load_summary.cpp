// The summary at the end of an import's report: what the load changed or left out without a
// message of its own, counted by tag path or named record by record.
#include <algorithm>

#include "base/io/texts.h"
#include "gedcom/import/record_loader.h"
#include "texts/tqgedcom.h"

namespace tolbrix::gedcom {

namespace {

constexpr std::size_t kSummaryIndent = 2;
constexpr std::size_t kCountWidth = 7;

std::string countedLine(int count, const std::string& what) {
  const std::string digits = std::to_string(count);
  return std::string(kSummaryIndent + std::max<std::size_t>(kCountWidth, digits.size()) - digits.size(),
                     ' ') +
         digits + "  " + what;
}

void addCounts(std::vector<std::string>& lines, int title, const std::map<std::string, int>& counts) {
  if (counts.empty()) return;
  lines.push_back(base::ProgTekst(title));
  for (const auto& [what, count] : counts) lines.push_back(countedLine(count, what));
}

std::string named(const NamedRecord& r) {
  std::string text = recordLabel(r.person ? txt::kPersonLabel : txt::kRelationLabel, r.number) + " " + r.id;
  if (!r.name.empty()) text += " " + r.name;
  return text;
}

void addLinks(std::vector<std::string>& lines, int title, const std::vector<DroppedLink>& links) {
  if (links.empty()) return;
  lines.push_back(base::ProgTekst(title));
  for (const DroppedLink& link : links)
    lines.push_back(std::string(kSummaryIndent, ' ') + named(link.from) + ": " + link.tag + " " + link.to);
}

}  // namespace

std::vector<std::string> summaryLines(const LoadSummary& summary) {
  if (summary.empty()) return {};
  const std::string indent(kSummaryIndent, ' ');
  std::vector<std::string> lines{base::ProgTekst(txt::kReportBlank), base::ProgTekst(txt::kSummaryTitle),
                                 base::ProgTekst(txt::kSummaryRule)};
  addCounts(lines, txt::kSummaryNotTaken, summary.notTaken);
  addCounts(lines, txt::kSummaryKindsLeftOut, summary.kindsLeftOut);
  addCounts(lines, txt::kSummaryUnreferenced, summary.unreferenced);
  if (summary.placesCut > 0)
    lines.push_back(base::ProgTekst(txt::kSummaryPlacesCut) + std::to_string(summary.placesCut));
  if (summary.memosCut > 0)
    lines.push_back(base::ProgTekst(txt::kSummaryMemosCut) + std::to_string(summary.memosCut));
  if (summary.changedCharacters > 0) {
    lines.push_back(base::ProgTekst(txt::kSummaryUnknownCharacters) +
                    std::to_string(summary.changedCharacters));
    if (!summary.firstChanged.empty()) lines.push_back(base::ProgTekst(txt::kSummaryFirstChanged));
    for (const NamedRecord& r : summary.firstChanged) lines.push_back(indent + named(r));
  }
  if (!summary.mixedParents.empty()) {
    lines.push_back(base::ProgTekst(txt::kSummaryMixedParents));
    for (const MixedParents& p : summary.mixedParents)
      lines.push_back(indent + recordLabel(txt::kPersonLabel, p.person) + " " + p.id + " " + p.name + ": " +
                      base::ProgTekst(txt::kSummaryFatherFrom) + p.fatherFamily +
                      base::ProgTekst(txt::kSummaryMotherFrom) + p.motherFamily);
  }
  if (!summary.familiesLeftOut.empty()) {
    lines.push_back(base::ProgTekst(txt::kSummaryFamiliesLeftOut));
    for (const FamilyLeftOut& f : summary.familiesLeftOut)
      lines.push_back(indent + named(f.child) + ": " + base::ProgTekst(txt::kSummaryParentsFrom) + f.kept +
                      base::ProgTekst(txt::kSummaryNotFrom) + f.leftOut +
                      (f.pedigree.empty() ? std::string{} : " (" + f.pedigree + ")"));
  }
  if (!summary.repeated.empty()) {
    lines.push_back(base::ProgTekst(txt::kSummaryRepeatedIds));
    for (const RepeatedRecord& r : summary.repeated)
      lines.push_back(indent + named(r.record) + ": " + base::ProgTekst(txt::kSummaryLinksLeadTo) +
                      recordLabel(r.record.person ? txt::kPersonLabel : txt::kRelationLabel, r.first));
  }
  addLinks(lines, txt::kSummaryLinksToMissing, summary.linksToMissing);
  addLinks(lines, txt::kSummaryOwnChildren, summary.ownChildren);
  if (!summary.withoutPartners.empty()) {
    lines.push_back(base::ProgTekst(txt::kSummaryWithoutPartners));
    for (const FamilyWithoutPartners& f : summary.withoutPartners) {
      lines.push_back(indent + named(f.family) + ":");
      for (const NamedRecord& child : f.children) lines.push_back(indent + indent + named(child));
    }
  }
  return lines;
}

}  // namespace tolbrix::gedcom
