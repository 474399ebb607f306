#include "platform/process/batch_words.h"

#include <algorithm>
#include <cctype>

namespace tolbrix::platform {
namespace {

constexpr char kQuote = '"';
constexpr char kPercent = '%';

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

// At text[at] == '%': the length taken and the replacement, or nothing when the percent sign
// starts no reference and stands for itself.
struct Reference {
  std::size_t length = 0;
  std::string value;
  bool variable = true;  // false for "%%" and a batch file's arguments, which are line text
};

std::optional<Reference> referenceAt(std::string_view text, std::size_t at, const VariableLookup& lookup) {
  if (at + 1 >= text.size()) return std::nullopt;
  const char next = text[at + 1];
  if (next == kPercent) return Reference{2, "%", false};
  if (std::isdigit(static_cast<unsigned char>(next))) {
    return Reference{2, lookup(std::string_view(&text[at + 1], 1)).value_or(""), false};
  }
  const std::size_t close = text.find(kPercent, at + 1);
  if (close == std::string_view::npos || close == at + 1) return std::nullopt;
  const std::string_view name = text.substr(at + 1, close - at - 1);
  if (std::ranges::any_of(name, isBlank)) return std::nullopt;
  return Reference{close - at + 1, lookup(name).value_or("")};
}

class WordBuilder {
 public:
  void add(std::string_view text, bool literal, bool variable = false) {
    started_ = true;
    if (!word_.pieces.empty() && word_.pieces.back().literal == literal &&
        word_.pieces.back().variable == variable) {
      word_.pieces.back().text += text;
    } else {
      word_.pieces.push_back({std::string(text), literal, variable});
    }
  }
  void markQuoted() {
    if (!started_) word_.startsQuoted = true;
    started_ = true;
  }
  void finish(std::vector<Word>& words) {
    if (started_) words.push_back(std::move(word_));
    word_ = {};
    started_ = false;
  }

 private:
  Word word_;
  bool started_ = false;
};

}  // namespace

std::string batchWord(std::string_view text) {
  std::string word(1, kQuote);
  for (char c : text) {
    if (c == kQuote || c == kPercent) word += c;
    word += c;
  }
  word += kQuote;
  return word;
}

std::string Word::text() const {
  std::string all;
  for (const Piece& piece : pieces) all += piece.text;
  return all;
}

bool Word::isLiteral() const {
  return std::ranges::all_of(pieces, [](const Piece& piece) { return piece.literal; });
}

std::vector<Word> splitWords(std::string_view line, const VariableLookup& lookup) {
  std::vector<Word> words;
  WordBuilder word;
  bool quoted = false;
  for (std::size_t at = 0; at < line.size(); ++at) {
    const char c = line[at];
    if (c == kPercent) {
      if (const auto reference = referenceAt(line, at, lookup)) {
        word.add(reference->value, true, reference->variable);
        at += reference->length - 1;
        continue;
      }
    }
    if (c == kQuote) {
      if (quoted && at + 1 < line.size() && line[at + 1] == kQuote) {
        word.add("\"", true);
        ++at;
      } else {
        word.markQuoted();
        quoted = !quoted;
      }
      continue;
    }
    if (!quoted && isBlank(c)) {
      word.finish(words);
      continue;
    }
    word.add(std::string_view(&line[at], 1), quoted);
  }
  word.finish(words);
  return words;
}

std::string expandVariables(std::string_view text, const VariableLookup& lookup) {
  std::string expanded;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == kPercent) {
      if (const auto reference = referenceAt(text, at, lookup)) {
        expanded += reference->value;
        at += reference->length - 1;
        continue;
      }
    }
    expanded += text[at];
  }
  return expanded;
}

namespace {

constexpr std::string_view kOperators = "<>";

bool isStreamNumber(const std::string& text) {
  const std::size_t size = text.size();
  return size > 0 && (text[size - 1] == '1' || text[size - 1] == '2') &&
         (size == 1 || isBlank(text[size - 2]));
}

// The redirection whose operator starts at line[at]; at moves past it and its target.
Redirection redirectionAt(std::string_view line, std::size_t& at, std::string& text) {
  Redirection redirection;
  const char op = line[at++];
  redirection.stream = op == '<' ? 0 : 1;
  if (op == '>' && isStreamNumber(text)) {
    redirection.stream = text.back() - '0';
    text.pop_back();
  }
  if (op == '>' && at < line.size() && line[at] == '>') {
    redirection.append = true;
    ++at;
  }
  if (at + 1 < line.size() && line[at] == '&' && (line[at + 1] == '1' || line[at + 1] == '2')) {
    redirection.sameAs = line[at + 1] - '0';
    at += 2;
    return redirection;
  }
  while (at < line.size() && isBlank(line[at])) ++at;
  bool quoted = false;
  for (; at < line.size(); ++at) {
    const char c = line[at];
    if (!quoted && (isBlank(c) || kOperators.find(c) != std::string_view::npos)) break;
    if (c == kQuote) quoted = !quoted;
    redirection.target += c;
  }
  return redirection;
}

}  // namespace

CommandPart splitRedirections(std::string_view line) {
  CommandPart part;
  bool quoted = false;
  for (std::size_t at = 0; at < line.size();) {
    const char c = line[at];
    if (c == kQuote) quoted = !quoted;
    if (quoted || kOperators.find(c) == std::string_view::npos) {
      part.text += c;
      ++at;
    } else {
      part.redirections.push_back(redirectionAt(line, at, part.text));
    }
  }
  return part;
}

std::string shellQuote(std::string_view text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  quoted += '\'';
  return quoted;
}

}  // namespace tolbrix::platform
