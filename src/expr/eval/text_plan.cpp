// Text bodies decoded into steps (decoded_code.h): literals, plain fields, FILLED$, TRIM$ and IF$
// with their arguments decoded in turn, and every other item kept as its code and read as
// before. The steps write straight onto the text being worked out and set the flags as the
// items do.
#include <memory>
#include <vector>

#include "engine/model.h"
#include "expr/eval/decoded_code.h"
#include "expr/eval/evaluator.h"

namespace tolbrix::expr::eval {
namespace {

enum class StepKind : std::uint8_t { kLiteral, kField, kFilled, kTrimmed, kChosen, kItem };

// A text argument: a literal given in its envelope, or a body decoded as a plan of its own.
struct TextArgument {
  bool constant = false;
  std::string_view literal;
  std::uint32_t plan = 0;
};

struct Step {
  StepKind kind = StepKind::kItem;
  int table = 0;
  int field = 0;
  std::string_view bytes;  // a literal's characters, an item's code onwards, or IF$'s condition
  TextArgument first;      // the argument of FILLED$ and TRIM$, the text of IF$ when it holds
  TextArgument second;     // the text of IF$ when it does not
};

using Plan = std::vector<Step>;

// The plans of one body and of the bodies of its arguments; plan 0 is the body's own. The views
// of the steps point into the kept copy of the code.
struct DecodedText {
  std::string code;
  std::vector<Plan> plans;
};

class Decoder {
 public:
  explicit Decoder(DecodedText& decoded) : decoded_(decoded) {}

  // The plan of a body, added to the decoded text; nothing when an item is not well-formed.
  std::optional<std::uint32_t> body(std::string_view code) {
    Plan plan;
    CodeReader reader(code);
    while (true) {
      const std::optional<Step> step = item(reader);
      if (!step) return std::nullopt;
      plan.push_back(*step);
      if (reader.atEnd()) break;
      if (reader.byte() != kJoinTexts) return std::nullopt;
    }
    decoded_.plans.push_back(std::move(plan));
    return static_cast<std::uint32_t>(decoded_.plans.size() - 1);
  }

 private:
  std::optional<Step> item(CodeReader& reader) {
    const CodeReader start = reader;
    Step step;
    step.bytes = reader.rest();
    const std::uint8_t code = reader.byte();
    switch (code) {
      case op::kLiteral: {
        const std::int16_t length = reader.int16();
        if (length < 0) return std::nullopt;
        step.kind = StepKind::kLiteral;
        step.bytes = reader.bytes(static_cast<std::size_t>(length));
        break;
      }
      case op::kPersonFieldText:
      case op::kRelationFieldText:
        step.kind = StepKind::kField;
        step.table = code == op::kPersonFieldText ? engine::kPersons : engine::kRelations;
        step.field = reader.byte();
        break;
      case op::kFilled:
      case op::kTrimmed:
        step.kind = code == op::kFilled ? StepKind::kFilled : StepKind::kTrimmed;
        if (!argument(reader, step.first)) return std::nullopt;
        break;
      case op::kChosenText: {
        step.kind = StepKind::kChosen;
        step.bytes = reader.envelope(ExpressionKind::kLogical).body;
        if (reader.broken() || !argument(reader, step.first) || !argument(reader, step.second))
          return std::nullopt;
        break;
      }
      default:
        reader = start;
        if (!skipTextItem(reader)) return std::nullopt;
        break;
    }
    if (reader.broken()) return std::nullopt;
    return step;
  }

  bool argument(CodeReader& reader, TextArgument& argument) {
    const Envelope envelope = reader.envelope(ExpressionKind::kText);
    if (reader.broken()) return false;
    argument.constant = envelope.constant;
    argument.literal = envelope.body;
    if (envelope.constant) return true;
    const std::optional<std::uint32_t> plan = body(envelope.body);
    if (plan) argument.plan = *plan;
    return plan.has_value();
  }

  DecodedText& decoded_;
};

std::unique_ptr<DecodedText> decoded(std::string_view code) {
  const std::optional<std::string> envelope = plainEnvelope(code);
  if (!envelope || !isWellFormed(*envelope, ExpressionKind::kText)) return nullptr;
  auto text = std::make_unique<DecodedText>();
  text->code = code;
  // The plan of the body itself must be plan 0, so room is made for it first.
  text->plans.emplace_back();
  Decoder decoder(*text);
  const std::optional<std::uint32_t> plan = decoder.body(text->code);
  if (!plan) return nullptr;
  std::swap(text->plans.front(), text->plans[*plan]);
  text->plans.pop_back();
  return text;
}

// Works out the plans of one decoded text, as appendText and the item functions do.
class PlanRun {
 public:
  explicit PlanRun(const DecodedText& decoded) : decoded_(decoded) {}

  void body(std::uint32_t plan, std::string& out, EvalFlags flags) const {
    EXPRFOUT = false;
    const Nesting nesting;
    if (nesting.tooDeep()) return;
    const std::size_t before = out.size();
    HeldRelative held;
    for (const Step& step : decoded_.plans[plan]) {
      this->step(step, out, flags, held);
      if (failed()) {
        out.resize(before);
        return;
      }
    }
  }

 private:
  void step(const Step& step, std::string& out, EvalFlags flags, HeldRelative& held) const {
    if (step.kind == StepKind::kLiteral) {
      out += step.bytes;
      return;
    }
    if (step.kind == StepKind::kItem) return item(step, out, flags, held);
    // Every other step names no relative and moves the buffer, as an item that is no literal.
    held.release();
    switch (step.kind) {
      case StepKind::kField:
        return field(step, out);
      case StepKind::kFilled:
        return filled(step, out, flags);
      case StepKind::kTrimmed: {
        const std::size_t start = out.size();
        argument(step.first, out, flags);
        return trimInPlace(out, start);
      }
      case StepKind::kChosen:
        return chosen(step, out, flags);
      case StepKind::kLiteral:
      case StepKind::kItem:
        return;
    }
  }

  void argument(const TextArgument& argument, std::string& out, EvalFlags flags) const {
    if (argument.constant)
      out += argument.literal;
    else
      body(argument.plan, out, subFlags(flags));
  }

  static void field(const Step& step, std::string& out) { appendFieldText(step.table, step.field, out); }

  void filled(const Step& step, std::string& out, EvalFlags flags) const {
    const bool filledAtStart = VELDGEVULD;
    const std::size_t start = out.size();
    VELDGEVULD = false;
    argument(step.first, out, flags);
    if (failed() || VELDGEVULD) return;
    out.resize(start);
    VELDGEVULD = filledAtStart;
  }

  void chosen(const Step& step, std::string& out, EvalFlags flags) const {
    const bool holds = Expressie(step.bytes, subFlags(flags));
    if (failed()) return;
    argument(holds ? step.first : step.second, out, flags);
  }

  static void item(const Step& step, std::string& out, EvalFlags flags, HeldRelative& held) {
    CodeReader reader(step.bytes);
    TextItem item(reader, flags, VELDGEVULD, out);
    if (!appendItem(item, flags, held) || reader.broken()) fail();
    if (failed()) return;
    if (out.empty())
      out.swap(item.text);
    else if (!item.text.empty())
      out += item.text;
  }

  const DecodedText& decoded_;
};

// Looked up for every text worked out, so kept where no guard of a local static is asked first.
DecodedCode<DecodedText> gDecodedTexts;

DecodedCode<DecodedText>& decodedTexts() {
  return gDecodedTexts;
}

}  // namespace

void forgetDecodedCode() {
  decodedTexts().forget();
  forgetDecodedConditions();
}

}  // namespace tolbrix::expr::eval

namespace tolbrix::expr {

TrustedCodeBlock::TrustedCodeBlock(const std::string& block) : outer_(eval::gCodeMarks.block()) {
  eval::gCodeMarks.setBlock(&block);
}

TrustedCodeBlock::~TrustedCodeBlock() {
  eval::gCodeMarks.setBlock(outer_);
}

void codeBlockWritten() {
  eval::gCodeMarks.blockWritten();
}

}  // namespace tolbrix::expr

namespace tolbrix::expr::eval {

bool appendDecodedText(std::string& out, std::string_view code, EvalFlags flags) {
  if ((flags & kSortKeyMode) != 0 || code.empty()) return false;
  auto* slot = decodedTexts().find(code, decoded);
  if (slot == nullptr) return false;
  const DecodedCode<DecodedText>::InUse inUse(*slot);
  PlanRun(*slot->decoded).body(0, out, flags);
  return true;
}

}  // namespace tolbrix::expr::eval
