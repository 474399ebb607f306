#include "base/text/line_split.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "base/text/display_codes.h"

namespace tolbrix::base {
namespace {

constexpr int kDropBlank = 1;
constexpr int kDropCode = 2;

struct BreakPoint {
  int pos;
  int used;
  std::string codes;
};

// One call's walk through the text; positions are 1-based as in the callers.
class Splitter {
 public:
  Splitter(std::string_view text, int pos, int width, unsigned flags)
      : text_(text),
        start_(pos),
        pos_(pos),
        width_(std::max(width, 0)),
        neverAtBlank_((flags & kSplitNeverAtBlank) != 0) {}

  TextCut run() {
    while (pos_ <= length() && advance()) {
    }
    TextCut piece;
    const int taken = std::abs(pos_) - start_ - drop_;
    if (taken > 0)
      piece.text = text_.substr(static_cast<std::size_t>(start_ - 1), static_cast<std::size_t>(taken));
    piece.codes = std::move(codes_);
    piece.width = used_;
    piece.next = pos_ > length() ? -pos_ : pos_;
    return piece;
  }

 private:
  int length() const { return static_cast<int>(text_.size()); }

  // Takes the plain run from pos up to the next code and then the code; false when the piece is done.
  bool advance() {
    const NextStop next = nextCodeOrOverflow();
    const int e = next.pos;
    const bool lastRun = e > length();
    if (used_ + (e - pos_) > width_) {
      cutInside();
      return false;
    }
    rememberBlankBefore(e);
    used_ += e - pos_;
    pos_ = e;
    if (lastRun) return false;
    return takeCode(*next.code);
  }

  // Where the plain run from pos ends, and the code read there when one stands there.
  struct NextStop {
    int pos;
    std::optional<DisplayCode> code;
  };

  // The position of the next code, or any position past the width when the run overflows before
  // one comes: only the part that can still fit is searched, so a call costs its line.
  NextStop nextCodeOrOverflow() const {
    const int room = std::max(width_ - used_ + 1, 1);
    const std::size_t from = static_cast<std::size_t>(pos_ - 1);
    const std::size_t found = text_.substr(from, static_cast<std::size_t>(room)).find(kCodeEsc);
    if (found == std::string_view::npos) return {std::min(pos_ + room, length() + 1), std::nullopt};
    auto code = codeAt(text_, from + found);
    if (!code) return {length() + 1, std::nullopt};
    return {pos_ + static_cast<int>(found), code};
  }

  // The run up to e does not fit: break at its last blank that fits, else at an earlier blank,
  // else at the width. The cut never lies before pos, and a piece takes at least one character.
  void cutInside() {
    const int firstOver = std::max(width_ + pos_ - used_, pos_);
    const int blank = neverAtBlank_ ? 0 : lastBlankAtOrBefore(firstOver);
    if (neverAtBlank_) breakPoint_.reset();
    if (blank >= pos_) {
      used_ += blank - pos_;
      pos_ = blank + 1;
      drop_ = kDropBlank;
    } else if (breakPoint_) {
      pos_ = breakPoint_->pos;
      used_ = breakPoint_->used;
      codes_ = std::move(breakPoint_->codes);
      drop_ = kDropBlank;
    } else {
      const int cut = firstOver == start_ ? start_ + 1 : firstOver;
      used_ += cut - pos_;
      pos_ = cut;
    }
  }

  void rememberBlankBefore(int e) {
    const int blank = lastBlankAtOrBefore(e - 1);
    if (blank >= pos_) breakPoint_ = BreakPoint{blank + 1, used_ + blank - pos_, codes_};
  }

  // The last blank from pos up to at, 0 when there is none; never looks before pos, so that a
  // long text without blanks costs its length and not its square.
  int lastBlankAtOrBefore(int at) const {
    if (at < pos_) return 0;
    const std::string_view run =
        text_.substr(static_cast<std::size_t>(pos_ - 1), static_cast<std::size_t>(at - pos_ + 1));
    const std::size_t found = run.rfind(' ');
    return found == std::string_view::npos ? 0 : pos_ + static_cast<int>(found);
  }

  bool takeCode(const DisplayCode& found) {
    switch (found.kind) {
      case CodeKind::Tab:
        pos_ += 2;
        used_ = std::max(used_, INDENTPOSITIE[found.code] - 1);
        return true;
      case CodeKind::LineEnd:
      case CodeKind::EndOfText:
        pos_ += 2;
        drop_ = kDropCode;
        codes_ += std::string{kCodeEsc, static_cast<char>(found.code)};
        if (found.kind == CodeKind::EndOfText) pos_ = -pos_;
        return false;
      case CodeKind::LiteralEsc: {
        const bool fits = used_ + 1 <= width_;
        if (!fits && pos_ > start_) return false;
        used_ += 1;
        pos_ += 2;
        return fits;
      }
      case CodeKind::StyleOn:
        codes_ += std::string{kCodeEsc, static_cast<char>(found.code)};
        pos_ += 2;
        return true;
      case CodeKind::StyleOff: {
        const std::size_t at =
            codes_.find(std::string{kCodeEsc, static_cast<char>(found.code - code::kStyleOffShift)});
        if (at != std::string::npos) codes_.erase(at, 2);
        pos_ += 2;
        return true;
      }
      case CodeKind::Block:
        used_ += found.visible;
        pos_ += found.length;
        return true;
      case CodeKind::Other:
        pos_ += 2;
        return true;
    }
    return true;
  }

  std::string_view text_;
  int start_;
  int pos_;
  int width_;
  bool neverAtBlank_;
  int used_ = 0;
  int drop_ = 0;
  std::string codes_;
  std::optional<BreakPoint> breakPoint_;
};

}  // namespace

TextCut cutText(std::string_view text, int pos, int width, unsigned flags) {
  if (pos < 1) {
    TextCut nothingLeft;
    nothingLeft.next = pos;
    return nothingLeft;
  }
  return Splitter(text, pos, width, flags).run();
}

TextPiece TekstAfbreken(std::string_view text, int pos, int width, unsigned flags) {
  TextCut cut = cutText(text, pos, width, flags);
  TextPiece piece{std::string(cut.text), std::move(cut.codes), cut.width, cut.next};
  if (flags & kSplitPlain) CodesVerwijderen(piece.text);
  return piece;
}

}  // namespace tolbrix::base
