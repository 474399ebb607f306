#include "reports/charts/chart_definition.h"

#include <algorithm>

#include "base/io/texts.h"
#include "base/io/whole_file.h"
#include "base/text/bytes.h"
#include "base/text/numbers.h"
#include "base/ui/key.h"
#include "base/ui/messages.h"
#include "expr/compiler.h"
#include "texts/tq_print.h"
#include "texts/tqrun.h"

namespace tolbrix::reports {
namespace {

// A block larger than this cannot be drawn on any page; a 16-bit size in a damaged file would
// otherwise make templates of a gigabyte.
constexpr std::int32_t kLargestBlockSide = 255;
// Written as tags, since the first divides tokens and the second ends a text file.
constexpr std::string_view kTaggedCharacters = ",\x1A";
constexpr expr::ExpressionKind kNumberKind = expr::ExpressionKind::kNumber;
constexpr expr::ExpressionKind kTextKind = expr::ExpressionKind::kText;

constexpr std::uint32_t kindBits(expr::ExpressionKind kind) {
  return static_cast<std::uint32_t>(kind);
}

// The tokens of a definition, cut off the front one by one; a missing token reads as "".
class TokenStream {
 public:
  explicit TokenStream(std::string_view text) : rest_(text) {}
  std::string raw() { return base::TokenKnip(rest_, ","); }
  std::int32_t number() { return base::IVAL(raw()); }
  std::string text() { return base::ToetsCodes(raw()); }

 private:
  std::string rest_;
};

// Rounds a half to the even neighbour: 21 gives 10, 23 gives 12.
std::int32_t halfToEven(std::int32_t size) {
  const std::int32_t half = size / 2;
  return size % 2 != 0 && half % 2 != 0 ? half + 1 : half;
}

std::string fitted(std::string line, std::int32_t width) {
  line.resize(static_cast<std::size_t>(width), ' ');
  return line;
}

struct Compiled {
  bool ok = false;
  ValueKind kind = ValueKind::Number;
  std::string code;
};

// A block line's expression: a strict number first, then a text that may hold numbers, then a
// plain number.
Compiled compileValue(const std::string& source) {
  struct Attempt {
    expr::ExpressionKind kind;
    expr::CompileFlags flags;
    ValueKind value;
  };
  constexpr Attempt kAttempts[] = {{kNumberKind, expr::kSilent, ValueKind::Number},
                                   {kTextKind, expr::kNumbersInText, ValueKind::Text},
                                   {kNumberKind, 0, ValueKind::Number}};
  for (const auto& attempt : kAttempts) {
    Compiled compiled;
    if (expr::ExpressieCompileer(source, compiled.code, kindBits(attempt.kind) | attempt.flags)) {
      compiled.ok = true;
      compiled.kind = attempt.value;
      return compiled;
    }
  }
  return {};
}

class DefinitionReader {
 public:
  explicit DefinitionReader(std::string_view text) : tokens_(text) {}

  ParsedDefinition read() {
    BlokSchema& s = parsed_.schema;
    s.SCHEMASOORT = tokens_.number();
    s.LIJNOPTIES = tokens_.number();
    if (!isKnownKind(s.SCHEMASOORT)) return failed(DefinitionFault::Kind);
    across_ = isAcross(s.SCHEMASOORT);
    BlokVorm& person = s.PERSOONBLOK;
    BlokVorm& relation = s.RELATIEBLOK;
    sharedSize(person) = tokens_.number();
    s.LIJNTEKENS = fitted(tokens_.raw().substr(0, kLinePieces), kLinePieces);
    otherSize(person) = tokens_.number();
    if (!sizesUsable(person)) return failed(DefinitionFault::BlockSize);
    readPoints(person);
    expr::AFWEZIGEVELDEN.clear();
    if (!readVariants(person)) return parsed_;
    sharedSize(relation) = sharedSize(person);
    otherSize(relation) = tokens_.number();
    if (!sizesUsable(relation)) return failed(DefinitionFault::BlockSize);
    readPoints(relation);
    if (!readVariants(relation)) return parsed_;
    derivePoints(person);
    derivePoints(relation);
    if (!insideBlock(person, 2) || !insideBlock(relation, 1)) return failed(DefinitionFault::OutsideItsBlock);
    parsed_.missingFields = expr::AFWEZIGEVELDEN;
    return parsed_;
  }

 private:
  // The size that both blocks share (the width across, the height down) and the other one.
  std::int32_t& sharedSize(BlokVorm& b) const { return across_ ? b.BLOKBREEDTE : b.BLOKHOOGTE; }
  std::int32_t& otherSize(BlokVorm& b) const { return across_ ? b.BLOKHOOGTE : b.BLOKBREEDTE; }

  static bool sizesUsable(const BlokVorm& b) {
    const auto usable = [](std::int32_t side) { return side >= 1 && side <= kLargestBlockSide; };
    return usable(b.BLOKHOOGTE) && usable(b.BLOKBREEDTE);
  }

  void readPoints(BlokVorm& b) {
    if (across_) {
      b.HRIJ = tokens_.number();
      b.HLINKS = tokens_.number();
      b.HRECHTS = tokens_.number();
    } else {
      b.VKOLOM = tokens_.number();
      b.VBOVEN = tokens_.number();
      b.VONDER = tokens_.number();
    }
  }

  void derivePoints(BlokVorm& b) const {
    if (across_) {
      b.VKOLOM = halfToEven(b.BLOKBREEDTE);
      b.VBOVEN = 1;
      b.VONDER = b.BLOKHOOGTE;
    } else {
      b.HRIJ = halfToEven(b.BLOKHOOGTE);
      b.HLINKS = 1;
      b.HRECHTS = b.BLOKBREEDTE;
    }
  }

  bool readVariants(BlokVorm& b) {
    for (BlokVariant& variant : b.VARIANTEN) {
      variant.SJABLOON.clear();
      for (std::int32_t line = 0; line < b.BLOKHOOGTE; ++line)
        variant.SJABLOON.push_back(fitted(tokens_.text(), b.BLOKBREEDTE));
      const std::int32_t count = tokens_.number();
      if (count < 0 || count > kMostBlockLines) {
        failed(DefinitionFault::TooManyLines);
        return false;
      }
      for (std::int32_t n = 0; n < count; ++n) variant.BLOKREGELS.push_back(readBlockLine());
    }
    return true;
  }

  BlokRegel readBlockLine() {
    BlokRegel line;
    line.POSRIJ = tokens_.number();
    line.POSKOLOM = tokens_.number();
    line.WAARDEBREEDTE = tokens_.number();
    const std::string source = tokens_.text();
    line.EXPRESSIE = source.substr(0, kExpressionLength);
    Compiled compiled = compileValue(source);
    if (!compiled.ok && parsed_.fault == DefinitionFault::None) parsed_.fault = DefinitionFault::Expression;
    line.EXPRESSIESOORT = compiled.kind;
    line.code = std::move(compiled.code);
    return line;
  }

  // Every connection point, and every block line of the drawn variants, within the block.
  static bool insideBlock(const BlokVorm& b, int drawnVariants) {
    const auto row = [&](std::int32_t r) { return r >= 1 && r <= b.BLOKHOOGTE; };
    const auto column = [&](std::int32_t c) { return c >= 1 && c <= b.BLOKBREEDTE; };
    if (!row(b.HRIJ) || !column(b.HLINKS) || !column(b.HRECHTS)) return false;
    if (!column(b.VKOLOM) || !row(b.VBOVEN) || !row(b.VONDER)) return false;
    for (int v = 0; v < drawnVariants; ++v)
      for (const BlokRegel& line : b.VARIANTEN[static_cast<std::size_t>(v)].BLOKREGELS)
        if (!row(line.POSRIJ) || !column(line.POSKOLOM) || line.WAARDEBREEDTE < 0) return false;
    return true;
  }

  ParsedDefinition failed(DefinitionFault fault) {
    parsed_.fault = fault;
    return parsed_;
  }

  TokenStream tokens_;
  ParsedDefinition parsed_;
  bool across_ = true;
};

// The writer's three forms of a token.
class TokenWriter {
 public:
  void number(std::int32_t n) {
    if (!text_.empty()) text_ += ',';
    text_ += ' ' + std::to_string(n);
  }
  void text(std::string_view t) {
    std::string kept(t);
    kept.erase(kept.find_last_not_of(' ') + 1);
    text_ += ',' + base::TekenCodes(kept, kTaggedCharacters);
  }
  void raw(std::string_view t) { text_ += ',' + std::string(t); }
  std::string result() && { return std::move(text_); }

 private:
  std::string text_;
};

void writeVariant(TokenWriter& w, const BlokVariant& variant, std::int32_t height) {
  for (std::int32_t line = 0; line < height; ++line)
    w.text(static_cast<std::size_t>(line) < variant.SJABLOON.size()
               ? variant.SJABLOON[static_cast<std::size_t>(line)]
               : std::string{});
  w.number(static_cast<std::int32_t>(variant.BLOKREGELS.size()));
  for (const BlokRegel& line : variant.BLOKREGELS) {
    w.number(line.POSRIJ);
    w.number(line.POSKOLOM);
    w.number(line.WAARDEBREEDTE);
    w.text(line.EXPRESSIE);
  }
}

void writePoints(TokenWriter& w, const BlokVorm& b, bool across) {
  if (across) {
    w.number(b.HRIJ);
    w.number(b.HLINKS);
    w.number(b.HRECHTS);
  } else {
    w.number(b.VKOLOM);
    w.number(b.VBOVEN);
    w.number(b.VONDER);
  }
}

std::vector<std::string> faultLines(DefinitionFault fault) {
  const auto text = [](int n) { return base::ProgTekst(n); };
  switch (fault) {
    case DefinitionFault::Expression:
      return {text(txt::kChartDefinitionUnusable), text(txt::kChartExpressionFails)};
    case DefinitionFault::Kind:
      return {text(txt::kChartDefinitionUnusable), text(txt::kChartKindUnknown)};
    case DefinitionFault::BlockSize:
      return {text(txt::kChartDefinitionUnusable), text(txt::kChartBlockSizeWrong)};
    case DefinitionFault::TooManyLines:
      return {text(txt::kChartDefinitionUnusable), text(txt::kChartTooManyBlockLines)};
    case DefinitionFault::OutsideItsBlock:
      return {text(txt::kChartDefinitionUnusable), text(txt::kChartPointOutsideBlock)};
    case DefinitionFault::None:
      break;
  }
  return {};
}

}  // namespace

ParsedDefinition parseDefinition(std::string_view text) {
  return DefinitionReader(text).read();
}

std::string DefinitieRecord(const BlokSchema& s) {
  TokenWriter w;
  w.number(s.SCHEMASOORT);
  w.number(s.LIJNOPTIES);
  if (!isKnownKind(s.SCHEMASOORT)) {
    // Nothing of a block depends on no kind; the stream then holds only the two numbers.
    return std::move(w).result();
  }
  const bool across = isAcross(s.SCHEMASOORT);
  const BlokVorm& person = s.PERSOONBLOK;
  const BlokVorm& relation = s.RELATIEBLOK;
  w.number(across ? person.BLOKBREEDTE : person.BLOKHOOGTE);
  w.raw(s.LIJNTEKENS.substr(0, kLinePieces));
  w.number(across ? person.BLOKHOOGTE : person.BLOKBREEDTE);
  writePoints(w, person, across);
  for (const BlokVariant& v : person.VARIANTEN) writeVariant(w, v, person.BLOKHOOGTE);
  w.number(across ? relation.BLOKHOOGTE : relation.BLOKBREEDTE);
  writePoints(w, relation, across);
  for (const BlokVariant& v : relation.VARIANTEN) writeVariant(w, v, relation.BLOKHOOGTE);
  return std::move(w).result();
}

void BlokDefinitieLees(std::string& text) {
  ParsedDefinition parsed = parseDefinition(text);
  if (parsed.fault != DefinitionFault::None) {
    std::vector<std::string> lines = faultLines(parsed.fault);
    lines.push_back({});
    lines.push_back(base::ProgTekst(txt::kPressAKey));
    (void)base::showMessage(lines, base::kMessageBeep);
    text.clear();
    return;
  }
  if (!parsed.missingFields.empty()) {
    std::string names = parsed.missingFields;
    std::replace(names.begin(), names.end(), '|', ' ');
    const base::Answer keep = base::askYesNo({base::ProgTekst(txt::kChartUnknownFields), names,
                                              base::ProgTekst(txt::kChartUnknownFieldsBlank),
                                              base::ProgTekst(txt::kChartUnknownFieldsQuestion)});
    if (keep != base::Answer::Yes) {
      text.clear();
      return;
    }
  }
  BLOKSCHEMA = std::move(parsed.schema);
}

bool readChartDefinition(std::string_view dosPath) {
  std::string text = base::TekstBestandLees(dosPath);
  if (text.empty()) {
    (void)base::showMessage({base::ProgTekst(txt::kChartFileMissing), std::string(dosPath)});
    return false;
  }
  BlokDefinitieLees(text);
  return !text.empty();
}

}  // namespace tolbrix::reports
