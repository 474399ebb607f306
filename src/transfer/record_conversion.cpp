#include "transfer/record_conversion.h"

#include <algorithm>
#include <cstdlib>

#include "base/io/fatal.h"
#include "base/io/file_services.h"
#include "base/io/sysinfo.h"
#include "base/text/letter_case.h"
#include "base/text/line_split.h"
#include "base/ui/terminal.h"
#include "engine/memo/memo_file.h"
#include "transfer/trimming.h"

namespace tolbrix::transfer {

namespace {

using engine::FieldType;
using engine::MenuItemType;

constexpr int kMemoLineWidth = 16384;
constexpr int kComparisonWidth = 30;
constexpr std::size_t kMemoRoom = 80;
constexpr std::string_view kLineEnd = "\x1b\r";
const std::string kEndMark(engine::kMemoEnd);

// The older date type codes that a merge treats as dates, beside the date field itself.
constexpr int kDateTypes[] = {7, 8, 9, 10, 24, 25, 26, engine::kDate};

bool isMemo(int type) {
  return type == engine::kMemoLines || type == engine::kMemoLine;
}
bool isDateType(int type) {
  return std::find(std::begin(kDateTypes), std::end(kDateTypes), type) != std::end(kDateTypes);
}

// A memo's text before its end mark.
std::string memoBody(const std::string& text) {
  const auto end = text.find(kEndMark);
  return end == std::string::npos ? text : text.substr(0, end);
}

bool emptyValue(const std::string& text) {
  return rightTrimmed(text).empty() || text == kEndMark;
}

struct Roles {
  int recordNumber = 0;
  int changeDate = 0;
  int firstPointer = 0;
  int secondPointer = 0;
  bool pointer(int field) const { return field != 0 && (field == firstPointer || field == secondPointer); }
};

Roles rolesOf(const Side& side, int table) {
  const auto& b = side.bestand();
  Roles roles;
  roles.recordNumber = std::abs(side.tabel(table).VELDRECORDNUMMER);
  roles.changeDate = std::abs(side.tabel(table).VELDWIJZIGDATUM);
  roles.firstPointer = table == engine::kPersons ? b.VELDVADER : std::abs(b.VELDMAN);
  roles.secondPointer = table == engine::kPersons ? b.VELDMOEDER : std::abs(b.VELDVROUW);
  return roles;
}

// The display lines of a text as pieces, with whether each ended in a line break.
struct Piece {
  std::string text;
  bool lineEnd = false;
};
std::vector<Piece> piecesOf(const std::string& text, int width, bool firstOnly, unsigned flags) {
  std::vector<Piece> pieces;
  for (int pos = 1;;) {
    const base::TextPiece piece = base::TekstAfbreken(text, pos, std::max(width, 1), flags);
    const bool lineEnd = piece.codes.size() >= 2 && piece.codes.ends_with(kLineEnd);
    pieces.push_back({piece.text, lineEnd});
    if (piece.last() || firstOnly) break;
    pos = piece.next;
  }
  return pieces;
}

// The value of one target field as the pieces of its sources come in.
class Accumulator {
 public:
  enum class Kind { Last, MemoLines, MemoLine, Joined };
  explicit Accumulator(Kind kind) : kind_(kind) {}

  // False once a memo is full: the rest of that source text is dropped.
  bool append(Piece piece) {
    piece.text = rightTrimmed(piece.text);
    if (!piece.text.empty()) hasValue_ = true;
    switch (kind_) {
      case Kind::Last:
        text_ = piece.text;
        return true;
      case Kind::Joined:
        if (!piece.text.empty()) text_ += piece.text + " ";
        return true;
      case Kind::MemoLines:
      case Kind::MemoLine:
        return appendToMemo(piece);
    }
    return true;
  }

  bool hasValue() const { return hasValue_; }
  void setFixed(const std::string& value) {
    text_ = value;
    hasValue_ = true;
  }
  bool empty() const { return text_.empty(); }
  const std::string& text() const { return text_; }

 private:
  bool appendToMemo(const Piece& piece) {
    std::string added = piece.text;
    if (!text_.empty() && text_.back() != '\r' && text_.back() != ' ' && !added.empty())
      added.insert(0, 1, ' ');
    if (kind_ == Kind::MemoLines && piece.lineEnd) added += kLineEnd;
    if (text_.size() + added.size() + kEndMark.size() + kMemoRoom > base::kTextLimit) {
      if (base::optionSet(base::kOptionBeep)) base::terminal().beep();
      return false;
    }
    text_ += added;
    return true;
  }

  Kind kind_;
  std::string text_;
  bool hasValue_ = false;
};

class Conversion {
 public:
  Conversion(const Converter& c, ConversionInput& in)
      : c_(c),
        in_(in),
        from_(rolesOf(c.source, in.table)),
        to_(rolesOf(c.target, in.table)),
        kept_(static_cast<std::size_t>(c.target.fieldCount(in.table)) + 1, false),
        source_(std::move(in.source)),
        target_(std::move(in.target)) {
    result_.stores.resize(kept_.size());
    result_.comparison.resize(std::max<std::size_t>(kept_.size(), sourceCount() + 1));
    source_.resize(static_cast<std::size_t>(sourceCount()) + 1);
    target_.resize(kept_.size());
    if (merging())
      identification_ = rightTrimmed(c.target.tabel(in.table).NAAM1) + "," + std::to_string(in.targetRecord);
    translateSex();
  }

  ConversionResult run() {
    if (c_.links.convert) {
      for (int t = 1; t <= targetCount(); ++t)
        if (!kept_[static_cast<std::size_t>(t)]) linkedField(t);
    } else {
      for (int f = 1; f <= std::min(sourceCount(), targetCount()); ++f) identicalField(f);
    }
    if (!comparing()) stampChangeDate();
    return std::move(result_);
  }

 private:
  int sourceCount() const { return c_.source.fieldCount(in_.table); }
  int targetCount() const { return c_.target.fieldCount(in_.table); }
  bool merging() const { return in_.purpose == Purpose::Merge; }
  bool comparing() const {
    return in_.purpose == Purpose::CompareSource || in_.purpose == Purpose::CompareCandidate;
  }
  const MenuItemType& sourceField(int s) const { return c_.source.field(in_.table, s); }
  const MenuItemType& targetField(int t) const { return c_.target.field(in_.table, t); }
  const engine::FieldValue& sourceValue(int s) const { return source_[static_cast<std::size_t>(s)]; }
  const engine::FieldValue& targetValue(int t) const { return target_[static_cast<std::size_t>(t)]; }

  void translateSex() {
    const int sex = c_.source.bestand().VELDGESLACHT;
    if (in_.table != engine::kPersons || sex <= 0 || sex > sourceCount()) return;
    auto& text = source_[static_cast<std::size_t>(sex)].text;
    text = sexInTarget(text, c_.source.bestand(), c_.target.bestand());
  }

  // A merge leaves a target field alone that already holds something.
  bool filledInTarget(int t) const {
    if (!merging()) return false;
    if (to_.pointer(t)) return targetValue(t).number > 0;
    return !emptyValue(targetValue(t).text);
  }

  Accumulator::Kind kindOf(int t) const {
    if (t == to_.recordNumber || to_.pointer(t)) return Accumulator::Kind::Last;
    if (targetField(t).VELDTYPE == engine::kMemoLines) return Accumulator::Kind::MemoLines;
    if (targetField(t).VELDTYPE == engine::kMemoLine) return Accumulator::Kind::MemoLine;
    return Accumulator::Kind::Joined;
  }

  std::string mappedPointer(const engine::FieldValue& value) const {
    return std::to_string(value.number > 0 ? c_.mappedPerson(value.number) : 0);
  }

  std::string pointerName(const engine::FieldValue& value) const {
    return value.number > 0 ? c_.personName(value.number) : std::string("?");
  }

  // The pointer a conversion writes: in a merge the target's own when it has one.
  std::string pointerToWrite(int t, const engine::FieldValue& value) const {
    if (merging() && t > 0 && targetValue(t).number != 0) return std::to_string(targetValue(t).number);
    return mappedPointer(value);
  }

  std::string rewrittenDate(const std::string& text) const {
    return DatumFormaatOmzetten(text, dateLayoutOf(c_.source.bestand()), dateLayoutOf(c_.target.bestand()));
  }

  std::string yesNoInTarget(const std::string& text) const {
    const auto& a = c_.source.bestand();
    const auto& b = c_.target.bestand();
    if (text == std::string(1, a.KARAKTERWAAR)) return std::string(1, b.KARAKTERWAAR);
    if (text == std::string(1, a.KARAKTERONWAAR)) return std::string(1, b.KARAKTERONWAAR);
    return text;
  }

  // WaardeSamenvoegen: the value that a merge keeps, listing a source value that it drops.
  std::string merged(int t, const std::string& source) {
    const MenuItemType& field = targetField(t);
    const std::string& target = targetValue(t).text;
    const std::string name = rightTrimmed(engine::fieldText(field.VELDNAAM));
    if (t == to_.changeDate) {
      const base::DateLayout layout = dateLayoutOf(c_.target.bestand());
      return base::DatumGeldig(target, layout) > base::DatumGeldig(source, layout) ? target : source;
    }
    if (isDateType(field.VELDTYPE)) return mergedDate(name, source, target);
    if (isMemo(field.VELDTYPE)) {
      if (memoBody(target).empty()) return source;
      if (source.size() > 2 && source != target) drop(name, source, true);
      return target;
    }
    const std::string kept = rightTrimmed(target);
    if (kept.empty()) return rightTrimmed(source);
    if (!rightTrimmed(source).empty() && rightTrimmed(source) != kept)
      drop(name, rightTrimmed(source), false);
    return kept;
  }

  std::string mergedDate(const std::string& name, const std::string& source, const std::string& target) {
    if (rightTrimmed(target).empty()) return source;
    const base::DateLayout layout = dateLayoutOf(c_.target.bestand());
    const bool targetStays = target == "!" ? rightTrimmed(source).empty()
                                           : base::DatumFormaatTest(target, layout) != base::kNoWeekday ||
                                                 base::DatumFormaatTest(source, layout) == base::kNoWeekday;
    if (!targetStays) return source;
    if (!rightTrimmed(source).empty() && rightTrimmed(source) != rightTrimmed(target))
      drop(name, rightTrimmed(source), false);
    return target;
  }

  void drop(const std::string& field, const std::string& value, bool memo) {
    if (identification_.empty()) return;
    std::string shown;
    if (memo) {
      bool first = true;
      for (const Piece& line :
           piecesOf(value, static_cast<int>(base::kTextLimit), false, base::kSplitPlain)) {
        if (!first) shown += "<13>";
        shown += line.text;
        first = false;
      }
    } else {
      shown = value;
    }
    result_.dropped.push_back({identification_, field, shown});
  }

  // The pieces that one source field gives its single target.
  std::vector<Piece> piecesFrom(int s, int t) {
    const engine::FieldValue& value = sourceValue(s);
    const int type = sourceField(s).VELDTYPE;
    const bool mergeHere = merging() && t > 0;
    if (s == from_.recordNumber) return {{std::to_string(in_.sourceRecord), false}};
    if (from_.pointer(s)) return {{comparing() ? pointerName(value) : pointerToWrite(t, value), false}};
    if (s == from_.changeDate || type == engine::kDate) {
      const std::string date = rewrittenDate(value.text);
      return {{mergeHere ? merged(t, date) : date, false}};
    }
    if (isMemo(type)) {
      const std::string text = mergeHere ? merged(t, value.text) : value.text;
      return piecesOf(text, kMemoLineWidth, false, base::kSplitPlain | base::kSplitNeverAtBlank);
    }
    const std::string text = type == engine::kYesNo ? yesNoInTarget(value.text) : value.text;
    return {{mergeHere ? merged(t, text) : text, false}};
  }

  // One source feeding several targets: each gets what fits it of the prepared value.
  std::string prepared(int s) const {
    const engine::FieldValue& value = sourceValue(s);
    const int type = sourceField(s).VELDTYPE;
    if (s == from_.recordNumber || from_.pointer(s)) return kEndMark;
    if (type == engine::kChangeDate || type == engine::kDate) return rewrittenDate(value.text) + kEndMark;
    if (isMemo(type)) return value.text;
    return rightTrimmed(value.text) + kEndMark;
  }

  void spread(int s) {
    const std::string text = prepared(s);
    for (const int u : c_.links.targetsOf[static_cast<std::size_t>(s)]) {
      if (filledInTarget(u)) {
        kept_[static_cast<std::size_t>(u)] = true;
        continue;
      }
      Accumulator value(kindOf(u));
      const int type = targetField(u).VELDTYPE;
      const bool memo = isMemo(type);
      const int width = memo ? kMemoLineWidth : targetField(u).screenWidth();
      const unsigned flags = base::kSplitPlain | (memo ? base::kSplitNeverAtBlank : 0u);
      for (const Piece& piece : piecesOf(text, width, type != engine::kMemoLines, flags))
        if (!value.append(piece)) break;
      store(u, value);
    }
  }

  void linkedField(int t) {
    if (filledInTarget(t)) {
      kept_[static_cast<std::size_t>(t)] = true;
      return;
    }
    const auto& sources = c_.links.sourcesOf[static_cast<std::size_t>(t)];
    Accumulator value(kindOf(t));
    for (const int s : sources) {
      if (c_.links.targetsOf[static_cast<std::size_t>(s)].size() > 1) {
        if (sources.size() > 1)
          base::fatal((in_.table == engine::kPersons ? "PERrecKonversie" : "HUWrecKonversie") +
                      std::string(": LEN(Velden$)=") + std::to_string(sources.size()));
        spread(s);
        return;
      }
      for (const Piece& piece : piecesFrom(s, t))
        if (!value.append(piece)) break;
    }
    const std::string& fixed = c_.links.fixedValue[static_cast<std::size_t>(t)];
    if (value.empty() && !fixed.empty()) value.setFixed(fixed);
    store(t, value);
  }

  void compare(int t, const std::string& value, bool memo) {
    result_.comparison[static_cast<std::size_t>(t)] = comparisonOf(value, memo);
  }

  void store(int u, const Accumulator& value) {
    kept_[static_cast<std::size_t>(u)] = true;
    const int type = targetField(u).VELDTYPE;
    std::string text = value.text();
    if (type == engine::kMemoLines) text = rightTrimmed(text);
    if (u == to_.recordNumber) {
      if (comparing()) compare(u, text, false);
      return;
    }
    if (!isMemo(type)) {
      text = rightTrimmed(text);
      if (comparing())
        compare(u, text, false);
      else
        result_.stores[static_cast<std::size_t>(u)] = Store{text, false};
      return;
    }
    if (comparing()) {
      compare(u, text, true);
      return;
    }
    if (type == engine::kMemoLines)
      while (text.ends_with(kLineEnd)) text.erase(text.size() - kLineEnd.size());
    result_.stores[static_cast<std::size_t>(u)] =
        value.hasValue() ? Store{text + kEndMark, true} : Store{"0", false};
  }

  void identicalField(int f) {
    const engine::FieldValue& value = sourceValue(f);
    const int type = sourceField(f).VELDTYPE;
    std::optional<Store>& out = result_.stores[static_cast<std::size_t>(f)];
    if (f == from_.recordNumber) {
      if (comparing()) compare(f, std::to_string(in_.sourceRecord), false);
    } else if (from_.pointer(f)) {
      if (comparing())
        compare(f, pointerName(value), false);
      else
        out = Store{pointerToWrite(f, value), false};
    } else if (isMemo(type)) {
      if (comparing()) {
        compare(f, memoBody(value.text), true);
        return;
      }
      const std::string text = merging() ? merged(f, value.text) : value.text;
      // A merge that keeps the target's memo leaves its chain where it is.
      if (merging() && memoBody(text) == memoBody(targetValue(f).text)) return;
      out = memoBody(text).empty() ? Store{"0", false} : Store{memoBody(text) + kEndMark, true};
    } else if (comparing()) {
      compare(f, value.text, false);
    } else {
      out = Store{merging() ? merged(f, value.text) : value.text, false};
    }
  }

  void stampChangeDate() {
    const int t = to_.changeDate;
    if (t <= 0 || t > targetCount()) return;
    const auto& stored = result_.stores[static_cast<std::size_t>(t)];
    const std::string now = stored ? stored->text : (merging() ? targetValue(t).text : std::string());
    if (!rightTrimmed(now).empty()) return;
    std::string format;
    result_.stores[static_cast<std::size_t>(t)] =
        Store{base::DatumNorm(format, dateLayoutOf(c_.target.bestand()), base::localDateToday()), false};
  }

  const Converter& c_;
  const ConversionInput& in_;
  Roles from_, to_;
  std::vector<bool> kept_;
  std::vector<engine::FieldValue> source_, target_;
  std::string identification_;
  ConversionResult result_;
};

}  // namespace

ConversionResult Converter::convert(ConversionInput input) const {
  return Conversion(*this, input).run();
}

base::DateLayout dateLayoutOf(const engine::BestandType& bestand) {
  return {rightTrimmed(engine::fieldText(bestand.DATUMFORMAAT)), bestand.POSDD, bestand.POSMM,
          bestand.POSYYYY};
}

std::string DatumFormaatOmzetten(const std::string& date, const base::DateLayout& from,
                                 const base::DateLayout& to) {
  const std::string& mask = from.DATUMFORMAAT;
  if (base::DatumFormaatTest(date, from) == base::kNoWeekday || date.size() < mask.size()) return date;
  struct Part {
    int fromAt, toAt, width;
  };
  const Part parts[] = {{from.POSDD, to.POSDD, 2}, {from.POSMM, to.POSMM, 2}, {from.POSYYYY, to.POSYYYY, 4}};
  auto inPart = [&](std::size_t i) {
    for (const Part& p : parts)
      if (p.fromAt > 0 && static_cast<int>(i) + 1 >= p.fromAt && static_cast<int>(i) + 1 < p.fromAt + p.width)
        return true;
    return false;
  };
  for (std::size_t i = 0; i < mask.size(); ++i)
    if (!inPart(i) && mask[i] != date[i]) return date;
  std::string result = to.DATUMFORMAAT;
  for (const Part& p : parts) {
    if (p.toAt <= 0 || static_cast<std::size_t>(p.toAt - 1 + p.width) > result.size()) continue;
    const std::string digits =
        p.fromAt > 0 ? date.substr(static_cast<std::size_t>(p.fromAt - 1), static_cast<std::size_t>(p.width))
                     : std::string(static_cast<std::size_t>(p.width), ' ');
    result.replace(static_cast<std::size_t>(p.toAt - 1), static_cast<std::size_t>(p.width), digits);
  }
  return result;
}

std::string sexInTarget(const std::string& letter, const engine::BestandType& from,
                        const engine::BestandType& to) {
  if (from.KARAKTERMAN == to.KARAKTERMAN && from.KARAKTERVROUW == to.KARAKTERVROUW) return letter;
  const std::string value = rightTrimmed(letter);
  if (value == std::string(1, from.KARAKTERMAN)) return std::string(1, to.KARAKTERMAN);
  if (value == std::string(1, from.KARAKTERVROUW)) return std::string(1, to.KARAKTERVROUW);
  return letter;
}

Comparison comparisonOf(const std::string& value, bool memo) {
  return {memo ? memoBody(value) : value};
}

std::string Comparison::text() const {
  return base::TekstAfbreken(value + kEndMark, 1, kComparisonWidth, base::kSplitPlain).text;
}

std::string ImpRegel(const DroppedValue& dropped) {
  return dropped.record + "," + dropped.field + "," + dropped.value + "\r\n";
}

}  // namespace tolbrix::transfer
