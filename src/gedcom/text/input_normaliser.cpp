#include "gedcom/text/input_normaliser.h"

#include <algorithm>
#include <array>
#include <utility>

#include "gedcom/text/plain_text.h"

namespace tolbrix::gedcom {
namespace {

// The level as this rewrite sees it: the first character alone, so "12 CONT" counts as 1.
int levelOf(std::string_view line) {
  return !line.empty() && line[0] >= '0' && line[0] <= '9' ? line[0] - '0' : 0;
}

// From the 1-based position on; "" beyond the end.
std::string_view from(std::string_view s, std::size_t position) {
  return position - 1 < s.size() ? s.substr(position - 1) : std::string_view{};
}

// The word standing right behind the level digit, such as " TYPE" in "2 TYPE civil".
bool hasWordAt2(std::string_view upper, std::string_view word) {
  // Most lines differ in the word's first letter, which is looked at before the whole word.
  return upper.size() > 2 && upper[2] == word[1] && upper.substr(1, word.size()) == word;
}

struct TypeWord {
  std::string_view written;
  std::string_view meaning;
};

constexpr std::array kTypeWords = {
    TypeWord{"CIVIL", "Civil"},
    TypeWord{"WETTELIJK HUWELIJK", "Civil"},
    TypeWord{"COMMON LAW", "Civil"},
    TypeWord{"RELI", "Church"},
    TypeWord{"RELIGIOUS", "Church"},
    TypeWord{"CHURCH", "Church"},
    TypeWord{"CHURCH MARRIAGE", "Church"},
    TypeWord{"KERKELIJK HUWELIJK", "Church"},
};
// Cuts the first word and the blanks behind it off text.
std::string_view cutWord(std::string_view& text) {
  const std::size_t blank = text.find(' ');
  const std::string_view word = text.substr(0, blank);
  const std::size_t next = blank == std::string_view::npos ? text.npos : text.find_first_not_of(' ', blank);
  text = next == std::string_view::npos ? std::string_view{} : text.substr(next);
  return word;
}

// The longest start of a line that the rules below level 0 compare, "1 WITN ", and one more.
constexpr std::size_t kWordsLookedAt = 8;

// The most lines kept for reuse: more than a block of input holds, however short its lines.
constexpr std::size_t kMostSpareLines = std::size_t{1} << 14;

constexpr std::string_view kPatronym = "PATRONYM";
constexpr std::string_view kPatronymTag = "_PATR";

}  // namespace

bool InputNormaliser::fromLegacy() const {
  return headerSource_.find("LEGACY") != std::string::npos;
}

void InputNormaliser::addLine(std::string_view raw, std::vector<std::string>& finished) {
  const std::size_t first = raw.find_first_not_of(' ');
  if (first == std::string_view::npos) return;
  std::string line = spareLine();
  line.assign(raw.substr(first));
  int level = levelOf(line);
  if (followsMergedType(line, level)) return;
  // Below level 0 only the words right behind the level are looked at.
  const std::string upper =
      upperAscii(level == 0 ? std::string_view(line) : std::string_view(line).substr(0, kWordsLookedAt));
  if (level <= marrLevel_) marrLevel_ = -1;
  if (level <= evenLevel_) evenLevel_ = -1;

  if (level == 0) {
    if (!record_.empty()) endRecord(finished);
    startRecord(upper);
  } else if (upper.starts_with("1 SOUR")) {
    if (recordKind_ == "HEAD") headerSource_ = upperAscii(trimmed(from(line, 7)));
  } else if (upper.starts_with("1  ")) {
    if (fromLegacy()) line = "1 NOTE" + std::string(from(line, 3));
  } else if (hasWordAt2(upper, " MARR")) {
    marrLevel_ = level;
  } else if (hasWordAt2(upper, " EVEN")) {
    evenLevel_ = level;
  } else if (hasWordAt2(upper, " TYPE")) {
    applyType(line, level);
    if (line.empty()) return;
  } else if (hasWordAt2(upper, " WITN ")) {
    std::replace(line.begin(), line.end(), '/', ' ');
    std::replace(line.begin(), line.end(), '_', ' ');
    line = trimmed(line);
  }
  record_.push_back(std::move(line));
}

void InputNormaliser::finish(std::vector<std::string>& finished) {
  // The repository rule waits for a following record, so a repository at the very end stays.
  std::move(record_.begin(), record_.end(), std::back_inserter(finished));
  record_.clear();
}

void InputNormaliser::recycle(std::vector<std::string>& done) {
  for (std::string& line : done) {
    if (spare_.size() >= kMostSpareLines) break;
    spare_.push_back(std::move(line));
  }
  done.clear();
}

std::string InputNormaliser::spareLine() {
  if (spare_.empty()) return {};
  std::string line = std::move(spare_.back());
  spare_.pop_back();
  return line;
}

void InputNormaliser::startRecord(const std::string& upper) {
  mergedType_.reset();
  marrLevel_ = -1;
  evenLevel_ = -1;
  if (upper.find("HEAD") != std::string::npos) {
    recordKind_ = "HEAD";
    return;
  }
  const std::size_t firstAt = upper.find('@');
  const std::size_t secondAt = firstAt == std::string::npos ? firstAt : upper.find('@', firstAt + 1);
  recordKind_ =
      secondAt == std::string::npos ? std::string() : trimmed(std::string_view(upper).substr(secondAt + 1));
}

void InputNormaliser::endRecord(std::vector<std::string>& finished) {
  if (fromLegacy() && recordKind_ == "REPO") joinRepository();
  finish(finished);
}

// The kind that a TYPE value gives its superior's tag: "(Civil)"; none for a patronym.
std::string InputNormaliser::kindOf(std::string value, bool patronym) {
  if (patronym) return {};
  const std::string key = upperAscii(value);
  const auto word =
      std::find_if(kTypeWords.begin(), kTypeWords.end(), [&](const TypeWord& w) { return w.written == key; });
  if (word != kTypeWords.end()) value = std::string(word->meaning);
  std::replace(value.begin(), value.end(), ' ', '_');
  return value.empty() ? value : "(" + value + ")";
}

void InputNormaliser::applyType(std::string& line, int level) {
  std::string value = trimmed(from(line, 7));
  const bool merged = level >= 2 && ((options_.typeUnderMarr && marrLevel_ >= 1) ||
                                     (options_.typeUnderEven && evenLevel_ >= 1) || options_.typeUnderAny);
  if (!merged) {
    const int above = record_.empty() ? 0 : levelOf(record_.back());
    line = std::to_string(above + 1) + " NOTE" + std::string(from(line, 7));
    return;
  }
  const bool patronym = upperAscii(value) == kPatronym;
  const auto superior = std::find_if(record_.rbegin(), record_.rend(),
                                     [&](const std::string& l) { return levelOf(l) < level; });
  if (superior != record_.rend()) {
    const auto at = static_cast<std::size_t>(record_.rend() - superior - 1);
    mergedType_ = MergedType{at, *superior, value, level, patronym, false};
    mergeType(*superior, kindOf(std::move(value), patronym), patronym);
  }
  line.clear();
  marrLevel_ = -1;
  evenLevel_ = -1;
}

// The lines under a merged TYPE line. Its CONC and CONT lines continue its value, which is merged
// again; read as lines of their own they would continue whatever line stood before the TYPE line.
// Any other line says more of the kind: it moves up a level, with the lines under it, to stand
// under the event, since with the TYPE line gone it would stand two levels below the event and be
// lost with everything under it.
bool InputNormaliser::followsMergedType(std::string& line, int& level) {
  if (!mergedType_) return false;
  MergedType& type = *mergedType_;
  if (type.patronym || level <= type.level) {
    mergedType_.reset();
    return false;
  }
  const std::string upper = upperAscii(std::string_view(line).substr(0, kWordsLookedAt));
  const bool conc = hasWordAt2(upper, " CONC");
  if (!type.linesMovedUp && level == type.level + 1 && (conc || hasWordAt2(upper, " CONT"))) {
    const std::string_view text = from(line, 8);
    if (!conc && !text.empty()) type.value += ' ';
    type.value += text;
    std::string& superior = record_[type.superior];
    superior = type.original;
    mergeType(superior, kindOf(type.value, type.patronym), type.patronym);
    return true;
  }
  type.linesMovedUp = true;
  line[0] = static_cast<char>(line[0] - 1);
  --level;
  return false;
}

void InputNormaliser::mergeType(std::string& superior, std::string value, bool patronym) {
  std::size_t tagStart = 2;
  if (superior.size() > 2 && superior[2] == '@') {
    const std::size_t close = superior.find('@', 3);
    tagStart = close == std::string::npos ? superior.size() : close + 2;
  }
  tagStart = std::min(tagStart, superior.size());
  const std::size_t tagEnd = superior.find(' ', tagStart);
  if (tagEnd == std::string::npos) {
    superior += value;
    return;
  }
  std::string oldValue = superior.substr(tagEnd + 1);
  if (!patronym) {
    superior = superior.substr(0, tagEnd) + value + " " + oldValue;
    return;
  }
  const std::string before = superior.substr(0, tagStart);
  if (upperAscii(superior.substr(tagStart, tagEnd - tagStart)) == "NAME") {
    std::string rest = oldValue;
    const std::size_t slash = rest.find('/');
    const std::string given = trimmed(std::string_view(rest).substr(0, slash));
    std::string surname;
    if (slash != std::string::npos) {
      const std::size_t close = rest.find('/', slash + 1);
      surname = trimmed(
          std::string_view(rest).substr(slash + 1, close == std::string::npos ? close : close - slash - 1));
    }
    if (!surname.empty()) {
      oldValue = surname;
      superior = before + std::string(kPatronymTag) + " " + oldValue;
      if (!given.empty()) record_.push_back("1 NAME " + given + " //");
      return;
    }
    std::replace(oldValue.begin(), oldValue.end(), '/', ' ');
    oldValue = trimmed(oldValue);
  }
  superior = before + std::string(kPatronymTag) + " " + oldValue;
}

void InputNormaliser::joinRepository() {
  std::string joined;
  std::string tag;
  for (std::size_t i = 1; i < record_.size(); ++i) {
    std::string_view text = record_[i];
    cutWord(text);
    if (text.find(' ') != std::string_view::npos) tag = upperAscii(cutWord(text));
    if (joined.find(text) != std::string::npos) continue;
    if (!joined.empty() && tag != "CONC") joined += ' ';
    joined += text;
  }
  record_.resize(2);
  record_[1] = "1 NOTE " + joined;
}

}  // namespace tolbrix::gedcom
