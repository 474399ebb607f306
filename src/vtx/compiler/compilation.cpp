#include "vtx/compiler/compilation.h"

#include <algorithm>

#include "engine/model.h"
#include "expr/compiler.h"
#include "vtx/compiler/source_form.h"

namespace tolbrix::vtx {
namespace detail {
namespace {

constexpr std::string_view kEndOfFile = "END";

// The closers that may end the main source, and what each means there.
struct TopLevelCloser {
  std::string_view keyword;
  std::string_view message;  // "" when the program is complete
};
constexpr TopLevelCloser kTopLevelClosers[] = {
    {"END", ""},
    {"NEXT", "NEXT without FOR"},
    {"ELSE", "ELSE without IF"},
    {"END IF", "END IF without IF"},
    {"END HEADER", "END HEADER without HEADER"},
    {"END MENU", "END MENU without MENU"},
    {"END CONFIGURATION", "END CONFIGURATION without CONFIGURATION"},
};

std::string_view topLevelMessage(std::string_view closing) {
  for (const auto& [keyword, message] : kTopLevelClosers)
    if (keyword == closing) return message;
  return "Syntax error";  // LOOP or END SELECT without its opener
}

// ALIAS adds names to the field-name index for one compilation only.
class FieldNamesKept {
 public:
  FieldNamesKept() : kept_(engine::VELDNAAMINDEX) {}
  ~FieldNamesKept() { engine::VELDNAAMINDEX = kept_; }
  FieldNamesKept(const FieldNamesKept&) = delete;
  FieldNamesKept& operator=(const FieldNamesKept&) = delete;

 private:
  std::string kept_;
};

}  // namespace

void Assignments::merge(const Assignments& other) {
  for (std::size_t i = 0; i < kVariableMapLength; ++i) {
    if (other.textVariables[i] == '*') textVariables[i] = '*';
    if (other.numberVariables[i] == '*') numberVariables[i] = '*';
  }
  settings |= other.settings;
  fields |= other.fields;
}

CompileOutcome Compilation::run() {
  const FieldNamesKept keepFieldNames;
  expr::AFWEZIGEVELDEN.clear();
  CompileOutcome outcome;
  auto main = host_.read(request_.mainSource);
  if (!main) {
    outcome.status = CompileStatus::kUnreadable;
    return outcome;
  }
  sources_.reserve(kMaxSourceFiles + 2);
  names_.push_back(request_.mainSource);
  sources_.push_back(std::move(*main));
  records_.emplace_back();
  starts_.push_back(0);
  chain_ = std::string(1, '\x01');
  try {
    SourceCursor cursor{1, sources_[1].bytes};
    int depth = 1;
    std::uint32_t flags = 0;
    std::string code;
    const std::string closing = compileFile(cursor, depth, flags, code);
    if (const std::string_view message = topLevelMessage(closing); !message.empty()) fail(message);
    starts_[1] = static_cast<std::int32_t>(block_.size() + 1);
    block_ += code;
    outcome.status = CompileStatus::kCompiled;
    outcome.code = CompiledCode{std::move(block_),
                                std::vector<std::string>(names_.begin() + 1, names_.end()),
                                std::vector<std::int32_t>(starts_.begin() + 1, starts_.end()),
                                used_,
                                newest_,
                                expr::AFWEZIGEVELDEN};
  } catch (const CompileFailure& failure) {
    outcome.status = CompileStatus::kFailed;
    outcome.error =
        CompileError{failure.message, names_[static_cast<std::size_t>(file_)], line_, trimmed(lineText_)};
  } catch (const CompileStopped&) {
    outcome.status = CompileStatus::kStopped;
  }
  expr::AFWEZIGEVELDEN.clear();
  return outcome;
}

std::string Compilation::compileFile(SourceCursor& cursor, int& depth, std::uint32_t& flags,
                                     std::string& code) {
  struct Kept {
    SourceCursor* cursor;
    int* depth;
    std::uint32_t* flags;
    std::string* code;
    int menuItems;
    bool lastLine;
    std::string lineText;
  } kept{cursor_, depth_, flags_, code_, menuItems_, lastLine_, lineText_};
  cursor_ = &cursor;
  depth_ = &depth;
  flags_ = &flags;
  code_ = &code;
  lastLine_ = false;
  newest_ = std::max(newest_, sources_[static_cast<std::size_t>(cursor.file)].time);
  code.clear();
  std::string closing = statementLoop();
  cursor_ = kept.cursor;
  depth_ = kept.depth;
  flags_ = kept.flags;
  code_ = kept.code;
  menuItems_ = kept.menuItems;
  lastLine_ = kept.lastLine;
  lineText_ = kept.lineText;
  return closing;
}

std::string Compilation::statementLoop() {
  if ((*flags_ & kInMenu) != 0) menuItems_ = 0;
  for (;;) {
    Statement statement = readStatement();
    const std::string& keyword = statement.keyword;
    if ((*flags_ & kInMenu) != 0 && !keyword.empty() && keyword != "DEFITEM" &&
        !(keyword == "END" && statement.arguments == "MENU"))
      fail("Only DEFITEM allowed in menublock");
    if ((*flags_ & kBeforeFirstCase) != 0 && keyword != "CASE")
      fail("CASE expected after SELECT CASE command");
    if (keyword.empty()) continue;
    const Keyword* found = findKeyword(keyword);
    if (found == nullptr) fail("Unknown command " + keyword);
    statement.opcode = found->opcode;
    (this->*(found->handler))(statement);
    if (!closing_.empty()) {
      std::string closing;
      closing.swap(closing_);
      return closing;
    }
  }
}

std::string Compilation::runBlock(std::uint32_t bit, bool placeholder) {
  if (placeholder) appendWord(0);
  int& depth = *depth_;
  if (depth > kMaxDepth) fail("Blocks nested too deeply");
  const auto at = static_cast<std::size_t>(depth);
  blockStart_[at] = code_->size();
  blockFlags_[at] = *flags_;
  *flags_ |= bit;
  ++depth;
  std::string closing = statementLoop();
  --depth;
  *flags_ = blockFlags_[at];
  return closing;
}

void Compilation::fillJump(std::size_t blockStart, std::size_t value) {
  if (value > 32767) fail("Block too long");
  (*code_)[blockStart - 2] = static_cast<char>(value & 0xFF);
  (*code_)[blockStart - 1] = static_cast<char>((value >> 8) & 0xFF);
}

Statement Compilation::readStatement() {
  if (host_.stopRequested()) throw CompileStopped{};
  std::string line = readLine();
  ++total_;
  ++line_;
  host_.linesRead(total_);
  std::replace(line.begin(), line.end(), '\t', ' ');
  line = trimmedLeft(line);
  lineText_ = line;
  if (line.empty() || line.front() == '\'') return {};
  replaceConstants(line);
  lineText_ = line;
  Statement statement;
  statement.keyword = plainSplit(line, " ");
  statement.arguments = trimmedLeft(line);
  if (!removeComment(statement.arguments)) fail("Syntax Error");
  return statement;
}

std::string Compilation::readLine() {
  SourceCursor& cursor = *cursor_;
  if (cursor.atEnd()) {
    lastLine_ = true;
    return std::string(kEndOfFile);
  }
  lineStart_ = cursor.position;
  const auto end = cursor.text.find('\n', cursor.position);
  const std::size_t stop = end == std::string_view::npos ? cursor.text.size() : end;
  std::string line(cursor.text.substr(cursor.position, stop - cursor.position));
  cursor.position = end == std::string_view::npos ? cursor.text.size() : end + 1;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

void Compilation::replaceConstants(std::string& line) {
  std::size_t scan = 0;
  if (startsWith(line, "CONST")) {
    const auto bang = line.find('!');
    scan = bang == std::string::npos ? 0 : bang + 1;
  }
  for (;;) {
    const auto bang = line.find('!', scan);
    if (bang == std::string::npos) return;
    const auto hash = line.rfind('#', bang);
    const auto found =
        hash == std::string::npos ? constants_.end() : constants_.find(line.substr(hash, bang - hash + 1));
    if (found == constants_.end()) {
      scan = bang + 1;
      continue;
    }
    const std::string value = constantValue(found->second);
    line.replace(hash, bang - hash + 1, value);
    scan = hash + value.size();
  }
}

std::string Compilation::constantValue(const ConstantPlace& place) {
  const std::string_view text = sources_[static_cast<std::size_t>(place.file)].bytes;
  const auto end = text.find('\n', place.lineStart);
  std::string line(text.substr(
      place.lineStart, end == std::string_view::npos ? std::string_view::npos : end - place.lineStart));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  const auto equals = line.find('=');
  return equals == std::string::npos ? std::string{} : trimmed(std::string_view(line).substr(equals + 1));
}

void Compilation::emit(Opcode opcode) {
  const auto code = static_cast<std::uint8_t>(opcode);
  appendWord(line_ & 0xFFFF);
  appendByte(code);
  used_[static_cast<std::size_t>((code - 1) / 8)] |= static_cast<std::uint8_t>(1U << ((code - 1) % 8));
}

void Compilation::appendByte(int value) {
  code_->push_back(static_cast<char>(value & 0xFF));
}

void Compilation::appendWord(int value) {
  appendByte(value);
  appendByte(value >> 8);
}

bool Compilation::tryCompile(std::string_view source, std::uint32_t kind, std::string& code) {
  code.clear();
  return expr::ExpressieCompileer(source, code, kind);
}

std::string Compilation::compiled(std::string_view source, std::uint32_t kind, std::string_view message) {
  std::string code;
  if (!tryCompile(source, kind, code)) fail(message);
  return code;
}

void Compilation::appendExpression(std::string_view source, std::uint32_t kind, std::string_view message) {
  *code_ += compiled(source, kind, message);
}

void Compilation::appendNumber(std::string_view source, std::string_view message) {
  appendExpression(source, kNumberKind, message);
}

void Compilation::appendText(std::string_view source, std::string_view message) {
  appendExpression(source, kTextKind, message);
}

void Compilation::appendCondition(std::string_view source, std::string_view message) {
  appendExpression(source, kLogicalKind, message);
}

int Compilation::variableNumber(std::string_view token, bool wantText, std::string_view wrongKind) {
  const auto variable = variableName(token);
  if (!variable) fail(kSyntaxError);
  if (variable->text != wantText) fail(wrongKind);
  if (!variable->inRange()) fail("variable number out of range");
  return variable->number;
}

void Compilation::markAssigned(int number, bool text) {
  Assignments& record = records_[static_cast<std::size_t>(file_)];
  (text ? record.textVariables : record.numberVariables)[static_cast<std::size_t>(number - 1)] = '*';
}

void Compilation::fail(std::string_view message) {
  throw CompileFailure{std::string(message)};
}

}  // namespace detail

CompileOutcome compileProgram(const CompileRequest& request, CompileHost& host) {
  return detail::Compilation(request, host).run();
}

}  // namespace tolbrix::vtx
