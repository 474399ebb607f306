#include "gedcom/export/tag_lines.h"

#include <charconv>
#include <iterator>

#include "base/text/line_split.h"
#include "base/text/replace.h"
#include "gedcom/export/export_options.h"

namespace tolbrix::gedcom {
namespace {

constexpr std::string_view kLineEnd = "\x1B\r";
constexpr std::string_view kTextEnd = "\x1B\x1A";

std::string_view withoutTrailingBlanks(std::string_view text) {
  const auto end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

// The text before the first blank; rest keeps what follows, leading blanks removed.
std::string_view cutTag(std::string_view& rest) {
  const auto blank = rest.find(' ');
  const std::string_view tag = rest.substr(0, blank);
  rest = blank == std::string_view::npos ? std::string_view{} : rest.substr(blank + 1);
  const auto next = rest.find_first_not_of(' ');
  rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next);
  return tag;
}

void appendNumber(std::string& out, std::size_t number) {
  if (number < 10) {
    out += static_cast<char>('0' + number);
    return;
  }
  char digits[24];
  const auto end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
  out.append(digits, end);
}

bool endedAtLineEnd(const base::TextPiece& piece) {
  return piece.codes.find(kLineEnd) != std::string::npos || piece.codes.find(kTextEnd) != std::string::npos;
}

// The splitting dropped the blank that it cut the text at.
bool cutAtBlank(std::string_view memo, const base::TextPiece& piece) {
  const auto next = static_cast<std::size_t>(piece.next);
  return next >= 2 && next - 2 < memo.size() && memo[next - 2] == ' ';
}

// How many characters to give back so that a hard cut falls between two letters: the piece is
// kept up to the last pair of neighbouring non-blanks. 0 when the piece has no such pair.
std::size_t charactersToGiveBack(std::string_view piece) {
  int letters = 0;
  for (std::size_t i = piece.size(); i-- > 0;) {
    letters = piece[i] == ' ' ? 0 : letters + 1;
    if (letters == 2) return piece.size() - (i + 1);
  }
  return 0;
}

}  // namespace

std::string doubledAt(std::string_view text) {
  return base::TekstVervangKopie(text, "@", "@@");
}

void ExportLineWriter::appendLevelStart(std::string& out, std::size_t level) const {
  if (hasOption(options_, kIndentLevels)) out.append(2 * level, ' ');
  appendNumber(out, level);
}

std::string ExportLineWriter::levelStart(std::size_t level) const {
  std::string start;
  appendLevelStart(start, level);
  return start;
}

bool ExportLineWriter::convertTag(std::string_view& tag) const {
  if (hasOption(options_, kDropUnderscore) && tag.starts_with('_')) tag.remove_prefix(1);
  if (hasOption(options_, kUserTagsAsNote) && tag.starts_with('_')) {
    tag = "NOTE";
    return true;
  }
  return false;
}

std::uint32_t ExportLineWriter::idOf(const std::string& tag) const {
  if (tag.empty()) return 0;
  return tagIds_.try_emplace(tag, static_cast<std::uint32_t>(tagIds_.size() + 1)).first->second;
}

void ExportLineWriter::open(std::size_t level, std::uint32_t tag) {
  if (open_.size() < level + 2) open_.resize(level + 2);
  open_[level] = tag;
  open_[level + 1] = 0;
}

std::string ExportLineWriter::newTagLine(const TagPath& path, std::size_t level, std::string_view value,
                                         unsigned flags) {
  const std::string_view tag = path.tags[level];
  open(level, path.ids[level]);
  std::string text;
  appendLevelStart(text, level);
  if ((flags & kXrefBeforeTag) && !value.empty()) {
    text += ' ';
    text += value;
  }
  const auto parenthesis = tag.find('(');
  text += ' ';
  text += tag.substr(0, parenthesis);
  if ((flags & kValueAfterNewTag) && !value.empty()) {
    text += ' ';
    text += value;
  }
  if (parenthesis == std::string_view::npos) return text;
  sink_.writeLine(text);
  const auto close = tag.find(')', parenthesis);
  const std::string_view inner = tag.substr(
      parenthesis + 1, close == std::string_view::npos ? std::string_view::npos : close - parenthesis - 1);
  const auto equals = inner.find('=');
  text = levelStart(level + 1);
  if (equals == std::string_view::npos) {
    text += " TYPE ";
    text += inner;
  } else {
    text += ' ';
    text += inner.substr(0, equals);
    text += ' ';
    text += inner.substr(equals + 1);
  }
  return text;
}

TagPath ExportLineWriter::cut(std::string_view path) const {
  TagPath cut{std::string(path), {}, {}, false};
  std::string_view rest = withoutTrailingBlanks(path);
  while (!rest.empty()) {
    std::string_view tag = cutTag(rest);
    if (convertTag(tag)) {
      rest = {};
      cut.isNote = true;
    }
    cut.ids.push_back(idOf(cut.tags.emplace_back(tag)));
  }
  return cut;
}

PendingLine ExportLineWriter::line(const TagPath& path, std::string_view value, unsigned flags) {
  const std::vector<std::string>& tags = path.tags;
  PendingLine result;
  result.isNote = path.isNote;
  for (std::size_t level = 0; level < tags.size(); ++level) {
    // An open tag came from a path, cut at its blanks, so it has none to trim.
    if (level < open_.size() && path.ids[level] == open_[level]) {
      if (level + 1 < tags.size()) continue;
      appendLevelStart(result.text, level + 1);
      result.text += (flags & kExportWithConc) ? " CONC" : " CONT";
      result.continuation = true;
      return result;
    }
    result.text = newTagLine(path, level, value, flags);
    while (++level < tags.size()) {
      sink_.writeLine(result.text);
      result.text = newTagLine(path, level, {}, 0);
    }
    return result;
  }
  return result;
}

void ExportLineWriter::completeLine(const PendingLine& pending, std::optional<std::string_view> label,
                                    std::string_view value) {
  scratch_.assign(pending.text);
  scratch_ += ' ';
  if (label) {
    scratch_ += *label;
    scratch_ += ": ";
  }
  scratch_ += value;
  sink_.writeLine(scratch_);
}

void ExportLineWriter::valueLine(const TagPath& path, std::string_view value,
                                 std::optional<std::string_view> label) {
  const PendingLine pending = line(path);
  completeLine(pending, pending.isNote ? label : std::nullopt, value);
}

void ExportLineWriter::bareLine(const TagPath& path, std::string_view value, unsigned flags) {
  sink_.writeLine(line(path, value, flags).text);
}

// A memo's lines end with a bare CR, the display codes' line end is ESC CR: both become a line
// end that the splitting knows, and the end of the last line goes, since the text ends there.
std::string withLineEnds(std::string_view memo) {
  std::string text;
  text.reserve(memo.size() + 16);
  for (std::size_t i = 0; i < memo.size(); ++i) {
    if (memo[i] == '\r' && (i == 0 || memo[i - 1] != '\x1B')) {
      if (memo.substr(i + 1).starts_with(kTextEnd)) continue;
      text += '\x1B';
    }
    text += memo[i];
  }
  return text;
}

void ExportLineWriter::longText(const TagPath& path, std::string_view stored, std::string_view label) {
  const std::string memo = withLineEnds(stored);
  const auto end = memo.find(kTextEnd);
  if (end == std::string_view::npos || end == 0) return;
  const bool hardCut = hasOption(options_, kCutBetweenLetters);
  const unsigned mode = base::kSplitPlain | (hardCut ? base::kSplitNeverAtBlank : 0u);
  int position = 1;
  bool concNext = false;
  while (position > 0) {
    base::TextPiece piece = base::TekstAfbreken(memo, position, width_, mode);
    const bool atLineEnd = endedAtLineEnd(piece);
    const bool goesOnWithConc = hasOption(options_, kCutWithConc) && !atLineEnd && !piece.last();
    if (hardCut && !piece.last() && !atLineEnd) {
      const auto next = static_cast<std::size_t>(piece.next);
      const bool besideBlank = piece.text.ends_with(' ') || (next <= memo.size() && memo[next - 1] == ' ');
      if (besideBlank) {
        const std::size_t back = charactersToGiveBack(piece.text);
        piece.text.resize(piece.text.size() - back);
        piece.next -= static_cast<int>(back);
      }
    } else if (goesOnWithConc && cutAtBlank(memo, piece)) {
      // A CONC line joins its piece to the one before without a blank, so the blank of a cut
      // between two words ends this piece, which is cut one shorter when the blank would not fit.
      if (piece.width >= width_) piece = base::TekstAfbreken(memo, position, width_ - 1, mode);
      if (cutAtBlank(memo, piece)) piece.text += ' ';
    }
    const PendingLine pending = line(path, {}, concNext ? kExportWithConc : 0u);
    // A CONC line goes on inside a word: a label there would split it.
    const bool labelled = pending.isNote && !(pending.continuation && concNext);
    completeLine(pending, labelled ? std::optional(label) : std::nullopt, doubledAt(piece.text));
    concNext = hasOption(options_, kCutWithConc) && !endedAtLineEnd(piece);
    position = piece.next;
  }
}

void ExportLineWriter::startRecord() {
  open_[0] = 0;
}

void ExportLineWriter::reopenDeepest() {
  // The open tags run from level 0 down to the first empty entry; what lies below that is left
  // over from deeper lines and no longer open.
  std::size_t deepest = 0;
  while (deepest + 1 < open_.size() && open_[deepest + 1] != 0) ++deepest;
  open_[deepest] = 0;
}

}  // namespace tolbrix::gedcom
