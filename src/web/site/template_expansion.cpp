#include "web/site/template_expansion.h"

#include <algorithm>

#include "base/text/bytes.h"
#include "base/text/display_codes.h"
#include "base/text/letter_case.h"
#include "expr/compiler.h"
#include "expr/eval/evaluation.h"
#include "output/driver/device_record.h"
#include "output/driver/translation.h"
#include "output/writer/output_state.h"
#include "output/writer/paged_writer.h"
#include "web/site/index_pages.h"
#include "web/site/page_names.h"

namespace tolbrix::web::site {
namespace {

constexpr std::uint32_t kPlaceholderKind = 0xC0000001;
constexpr expr::EvalFlags kSiteEvaluation = 1;
// A value may hold a further placeholder; one inside an inserted value is expanded again at
// most this deep, so that a value that names itself cannot expand for ever.
constexpr int kMostNestedExpansions = 8;

enum class Placeholder {
  FontHeight,
  Title,
  Prefix,
  OutputFile,
  TemplateFile,
  IndexData,
  IndexKeys,
  Expression
};

struct Rule {
  std::string_view first, last;  // a range in byte order of the upper-cased text
  Placeholder kind;
};
constexpr Rule kRules[] = {
    {"#FONTHEIGHT!", "#FONTHEIGHT!", Placeholder::FontHeight},
    {"#TITLE!", "#TITLE!", Placeholder::Title},
    {"#PREFIX!", "#PREFIX!", Placeholder::Prefix},
    {"#FILEDATA!", "#FILEDATA!", Placeholder::OutputFile},
    {"#FILE0!", "#FILE0!", Placeholder::OutputFile},
    {"#FILE1!", "#FILE9!", Placeholder::TemplateFile},
    {"#INDEXDATA!", "#INDEXDATA!", Placeholder::IndexData},
    {"#INDEXKEY0!", "#INDEXKEY9!", Placeholder::IndexKeys},
};

Placeholder kindOf(const std::string& upper) {
  for (const Rule& rule : kRules)
    if (upper >= rule.first && upper <= rule.last) return rule.kind;
  return Placeholder::Expression;
}

std::string translatedIf(bool toOutput, std::string value) {
  if (toOutput) output::TekenVertaling(value);
  return value;
}

std::string fontHeight() {
  const output::Font* font = output::APPARAAT.chosenFont();
  return std::to_string(font ? font->REGELHOOGTE : 0);
}

std::string templatePage(const SiteBuild& build, int n) {
  if (n < 1 || n > static_cast<int>(build.templates.size())) return {};
  const SiteTemplate& chosen = build.templates[static_cast<std::size_t>(n - 1)];
  if (build.perLetter && (chosen.kinds & kHoldsIndexData))
    return letterPageName(chosen.pageName, build.firstLetter);
  return base::LOCASE(rightTrimmed(chosen.pageName));
}

void setKeyTarget(SiteBuild& build, int n) {
  build.keyTargetStem.clear();
  build.keyTargetExtension.clear();
  if (n < 1 || n > static_cast<int>(build.templates.size())) return;
  const auto [stem, rest] = stemAndRest(build.templates[static_cast<std::size_t>(n - 1)].pageName);
  build.keyTargetStem = base::LOCASE(rightTrimmed(stem));
  build.keyTargetExtension = "." + rest;
}

const std::optional<std::string>& compiledPlaceholder(SiteBuild& build, const std::string& source) {
  auto found = build.compiled.find(source);
  if (found != build.compiled.end()) return found->second;
  expr::AFWEZIGEVELDEN.clear();
  std::string code;
  std::optional<std::string> result;
  if (expr::ExpressieCompileer(source, code, kPlaceholderKind)) result = code;
  return build.compiled.emplace(source, std::move(result)).first->second;
}

// The expansion of one line: the line is consumed from the left into out.
class LineExpansion {
 public:
  LineExpansion(SiteBuild& build, std::string_view line, bool toOutput)
      : build_(build), rest_(line), toOutput_(toOutput) {}

  ExpandedLine run() {
    std::size_t from = 0;
    for (;;) {
      const auto hash = rest_.find('#', from);
      const auto bang = hash == std::string::npos ? std::string::npos : rest_.find('!', hash + 1);
      if (bang == std::string::npos) break;
      const auto next = handle(hash, bang);
      if (dropped_) return {out_, true};
      from = next;
    }
    appendTemplateText(rest_);
    return {out_, false};
  }

 private:
  // Handles the placeholder from hash to bang; the position from which the search goes on.
  std::size_t handle(std::size_t hash, std::size_t bang) {
    const std::string text = rest_.substr(hash, bang - hash + 1);
    const std::string upper = base::UPCASE(text);
    switch (kindOf(upper)) {
      case Placeholder::FontHeight:
        return replace(hash, bang, fontHeight(), true);
      case Placeholder::Title:
        // The title holds a person's name: it is never searched again.
        return replace(hash, bang, translatedIf(toOutput_, build_.title), false);
      case Placeholder::Prefix:
        return replace(hash, bang, base::LOCASE(SITEPREFIX), true);
      case Placeholder::OutputFile:
        return replace(hash, bang, translatedIf(toOutput_, base::LOCASE(build_.outputName)), true);
      case Placeholder::TemplateFile:
        if (!build_.wholeSite) return hash + 1;
        return replace(hash, bang, templatePage(build_, upper[5] - '0'), true);
      case Placeholder::IndexData:
        if (!build_.wholeSite) return hash + 1;
        if (!IndexDataSchrijven(build_)) build_.stopped = true;
        dropped_ = true;
        return 0;
      case Placeholder::IndexKeys:
        if (!build_.wholeSite) return hash + 1;
        setKeyTarget(build_, upper[9] - '0');
        if (!IndexSleutels(build_)) build_.stopped = true;
        dropped_ = true;
        return 0;
      case Placeholder::Expression:
        return expression(hash, bang, text.substr(1, text.size() - 2));
    }
    return hash + 1;
  }

  std::size_t expression(std::size_t hash, std::size_t bang, const std::string& source) {
    const auto& code = compiledPlaceholder(build_, source);
    if (!code || code->size() < 2) return hash + 1;
    if (base::CVIMID(*code, 1) == 0) {
      const auto length = static_cast<std::size_t>(std::max<int>(0, base::CVIMID(*code, 3)));
      return replace(hash, bang, translatedIf(toOutput_, code->substr(4, length)), true);
    }
    appendTemplateText(rest_.substr(0, hash));
    out_ += expr::TextBer(std::string_view(*code).substr(2), kSiteEvaluation);
    rest_.erase(0, bang + 1);
    insertedEnd_ = 0;
    depth_ = 0;
    return 0;
  }

  // Puts the value in place of the placeholder; searchAgain lets a placeholder inside the
  // value be expanded, to a fixed depth.
  std::size_t replace(std::size_t hash, std::size_t bang, const std::string& value, bool searchAgain) {
    const bool insideValue = hash < insertedEnd_;
    depth_ = insideValue ? depth_ + 1 : 0;
    rest_.replace(hash, bang - hash + 1, value);
    const std::size_t valueEnd = hash + value.size();
    insertedEnd_ =
        insideValue ? std::max(insertedEnd_ - (bang - hash + 1) + value.size(), valueEnd) : valueEnd;
    if (!searchAgain || depth_ >= kMostNestedExpansions) return valueEnd;
    return hash + 1;
  }

  void appendTemplateText(std::string_view text) { out_ += toOutput_ ? rawBlock(text) : std::string(text); }

  SiteBuild& build_;
  std::string rest_;
  bool toOutput_;
  std::string out_;
  bool dropped_ = false;
  std::size_t insertedEnd_ = 0;
  int depth_ = 0;
};

}  // namespace

std::string rawBlock(std::string_view text) {
  std::string doubled;
  doubled.reserve(text.size());
  for (const char c : text) {
    doubled += c;
    if (c == base::kCodeEsc) doubled += c;
  }
  std::string block{base::kCodeEsc, static_cast<char>(base::code::kRawData)};
  block += base::MKL4(static_cast<std::int32_t>(doubled.size() + base::code::kRawDataHeader));
  block += std::string(2, '\0');
  return block + doubled;
}

ExpandedLine HTXregelInvullen(SiteBuild& build, std::string_view line, bool toOutput) {
  return LineExpansion(build, line, toOutput).run();
}

std::string HTXtekstUitwerken(SiteBuild& build, std::string_view text) {
  std::string expanded = HTXregelInvullen(build, text, false).text;
  base::CodesVerwijderen(expanded);
  return expanded;
}

bool HTXbestandSchrijven(SiteBuild& build, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    const ExpandedLine expanded = HTXregelInvullen(build, line, true);
    if (build.stopped) return false;
    if (expanded.dropped) continue;
    if (!output::UitvoerRegel(expanded.text, output::REGELTELLER,
                              output::kLinePiece | output::kWithoutLineStart))
      return false;
    if (!output::UitvoerRegelPrint("\r\n")) return false;
  }
  return true;
}

}  // namespace tolbrix::web::site
