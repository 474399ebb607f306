#include "gedcom/text/tag_line_writer.h"

#include <algorithm>

#include "base/text/display_codes.h"
#include "base/text/line_split.h"
#include "gedcom/text/plain_text.h"

namespace tolbrix::gedcom {
namespace {

std::string cutTag(std::string& rest) {
  const std::size_t blank = rest.find(' ');
  std::string tag = rest.substr(0, blank);
  const std::size_t next = blank == std::string::npos ? blank : rest.find_first_not_of(' ', blank);
  rest = next == std::string::npos ? std::string() : rest.substr(next);
  return tag;
}

std::string doubledAt(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (const char c : s) {
    out += c;
    if (c == '@') out += '@';
  }
  return out;
}

bool endsAtLineEnd(std::string_view codes) {
  return codes.find("\x1b\r") != std::string_view::npos || codes.find("\x1b\x1a") != std::string_view::npos;
}

// How many characters to give back from the end of a hard-cut piece, so that the cut falls between
// two non-blank characters; 0 when the piece has no two of them side by side.
std::size_t cutBetweenLetters(std::string_view piece) {
  int run = 0;
  for (std::size_t i = piece.size(); i-- > 0;) {
    run = piece[i] == ' ' ? 0 : run + 1;
    if (run == 2) return piece.size() - (i + 1);
  }
  return 0;
}

}  // namespace

std::string TagLineWriter::lineStart(int level) const {
  std::string line =
      (options_ & kIndentLevels) ? std::string(static_cast<std::size_t>(2 * level), ' ') : std::string();
  return line + std::to_string(level);
}

std::string TagLineWriter::convertedTag(std::string_view raw, std::string& rest, bool& isNote) const {
  std::string tag(raw);
  if ((options_ & kDropUserTagMark) && tag.starts_with('_')) tag.erase(0, 1);
  if ((options_ & kUserTagsAsNote) && tag.starts_with('_')) {
    rest.clear();
    isNote = true;
    return "NOTE";
  }
  return tag;
}

void TagLineWriter::emit() {
  sink_(pending_);
  pending_.clear();
}

void TagLineWriter::open(int level, const std::string& tag, std::string_view value, unsigned flags,
                         bool first) {
  const auto at = static_cast<std::size_t>(level);
  if (openTags_.size() < at + 2) openTags_.resize(at + 2);
  openTags_[at] = tag;
  openTags_[at + 1].clear();

  pending_ = lineStart(level);
  if (first && (flags & kValueIsXref) && !value.empty()) pending_ += " " + std::string(value);
  const std::size_t paren = tag.find('(');
  pending_ += " " + tag.substr(0, paren);
  if (first && (flags & kValueOnFirstNew) && !value.empty()) pending_ += " " + std::string(value);
  if (paren == std::string::npos) return;

  // A tag such as EVEN(Baptism) has a TYPE line below it; SUB=value in the parentheses gives the
  // line SUB value instead.
  emit();
  const std::size_t close = tag.find(')', paren + 1);
  const std::string inner = tag.substr(paren + 1, close == std::string::npos ? close : close - paren - 1);
  const std::size_t equals = inner.find('=');
  pending_ = lineStart(level + 1);
  pending_ += equals == std::string::npos ? " TYPE " + inner
                                          : " " + inner.substr(0, equals) + " " + inner.substr(equals + 1);
}

bool TagLineWriter::write(std::string_view path, std::string_view value, unsigned flags) {
  bool isNote = false;
  std::string rest = rightTrimmed(path);
  rest.erase(0, std::min(rest.find_first_not_of(' '), rest.size()));
  int level = 0;
  while (!rest.empty()) {
    std::string tag = convertedTag(cutTag(rest), rest, isNote);
    const auto at = static_cast<std::size_t>(level);
    if (at < openTags_.size() && tag == rightTrimmed(openTags_[at])) {
      if (!rest.empty()) {
        ++level;
        continue;
      }
      pending_ = lineStart(level + 1) + ((flags & kContinueWithConc) ? " CONC" : " CONT");
      return isNote;
    }
    open(level, tag, value, flags, true);
    while (!rest.empty()) {
      emit();
      ++level;
      tag = convertedTag(cutTag(rest), rest, isNote);
      open(level, tag, value, flags, false);
    }
    return isNote;
  }
  return isNote;
}

void TagLineWriter::appendText(std::string_view text, bool isNote, std::string_view label) {
  const bool continuesWord = pending_.ends_with(" CONC");
  pending_ += ' ';
  if (isNote && !continuesWord) {
    pending_ += rightTrimmed(label);
    pending_ += ": ";
  }
  pending_ += doubledAt(text);
}

void TagLineWriter::flush() {
  if (pending_.find_first_not_of(' ') != std::string::npos) sink_(pending_);
  pending_.clear();
}

void TagLineWriter::close(int level) {
  if (level >= 0 && static_cast<std::size_t>(level) < openTags_.size())
    openTags_[static_cast<std::size_t>(level)].clear();
}

void TagLineWriter::closeDeepest() {
  const auto deepest =
      std::find_if(openTags_.rbegin(), openTags_.rend(), [](const std::string& t) { return !t.empty(); });
  if (deepest != openTags_.rend()) deepest->clear();
}

void TagLineWriter::writeMemo(std::string_view path, std::string_view memo, std::string_view label,
                              int width) {
  const std::size_t end = memo.find("\x1b\x1a");
  if (end == std::string_view::npos || end < 1) return;  // an empty memo
  const bool hard = options_ & kCutBetweenLetters;
  const unsigned mode = base::kSplitPlain | (hard ? base::kSplitNeverAtBlank : 0u);
  unsigned continuation = 0;
  for (int position = 1; position > 0;) {
    base::TextPiece piece = base::TekstAfbreken(memo, position, width, mode);
    const bool atLineEnd = endsAtLineEnd(piece.codes);
    if (hard && !piece.last() && !atLineEnd) {
      const auto next = static_cast<std::size_t>(piece.next);
      const bool nextBlank = next - 1 < memo.size() && memo[next - 1] == ' ';
      if (piece.text.ends_with(' ') || nextBlank) {
        const std::size_t back = cutBetweenLetters(piece.text);
        // Only plain characters are given back; a display code in the tail keeps the cut.
        const std::string_view tail = std::string_view(piece.text).substr(piece.text.size() - back);
        if (back > 0 && next - 1 >= back && memo.substr(next - 1 - back, back) == tail) {
          piece.text.resize(piece.text.size() - back);
          piece.next -= static_cast<int>(back);
        }
      }
    }
    const bool isNote = write(path, "", continuation);
    appendText(piece.text, isNote, label);
    flush();
    continuation = (options_ & kConcInsideLines) && !atLineEnd ? unsigned{kContinueWithConc} : 0u;
    position = piece.next;
  }
}

}  // namespace tolbrix::gedcom
