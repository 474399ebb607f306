#include "base/io/texts.h"

#include <algorithm>
#include <optional>

#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "base/io/whole_file.h"

namespace tolbrix::base {

LanguageTexts PROGTEKSTEN;
std::size_t PROGTEKSTENEINDE = 0;
std::string JA = "J";
std::string NEE = "N";

namespace {

constexpr std::size_t kNumberColumns = 5;  // a text line starts with its number in these
constexpr std::size_t kShortestLine = 5;   // counting a CR before the line feed
constexpr int kYesText = 1;
constexpr int kNoText = 0;

// The text number at the start of a line: blanks, then decimal digits within the first five
// columns. A line that starts otherwise, or a number beyond the last, is no text line.
std::optional<int> lineNumber(std::string_view head) {
  const std::size_t digits = head.find_first_not_of(' ');
  if (digits == std::string_view::npos || head[digits] < '0' || head[digits] > '9') return std::nullopt;
  int number = 0;
  for (std::size_t i = digits; i < head.size() && head[i] >= '0' && head[i] <= '9'; ++i)
    number = number * 10 + (head[i] - '0');
  if (number > kLastTextNumber) return std::nullopt;
  return number;
}

std::string languageCode() {
  std::string code = SYSINFO.TAAL;
  while (!code.empty() && code.back() == ' ') code.pop_back();
  return code;
}

std::string firstLetterUpper(std::string_view text) {
  if (text.empty()) return {};
  const char c = text.front();
  return std::string(1, c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
}

void loadSharedTexts(std::string_view afterRunTexts) {
  PROGTEKSTEN.clear();
  ProgTekstenLaden(RUNPATH + "TQRUN.TXT", kIntoFirstStore);
  ProgTekstenLaden(afterRunTexts, kIntoFirstStore | kAppendToStore);
  PROGTEKSTENEINDE = PROGTEKSTEN.count();
  JA = firstLetterUpper(PROGTEKSTEN.text(kYesText));
  NEE = firstLetterUpper(PROGTEKSTEN.text(kNoText));
}

}  // namespace

void LanguageTexts::load(std::string_view fileBytes, TextStore store, bool append) {
  if (!append) forgetStore(store);
  std::string& into = bytes(store);
  std::size_t start = into.size();
  into.append(fileBytes);
  while (start < into.size()) {
    const std::size_t lineFeed = into.find('\n', start);
    const bool lastLine = lineFeed == std::string::npos;
    const std::size_t end = lastLine ? into.size() : lineFeed;
    if (end - start + (lastLine ? 1 : 0) >= kShortestLine) addLine(store, start, end);
    start = end + 1;
  }
}

void LanguageTexts::addLine(TextStore store, std::size_t start, std::size_t end) {
  const std::string& in = bytes(store);
  const std::string_view line(in.data() + start, end - start);
  const auto number = lineNumber(line.substr(0, kNumberColumns));
  const std::size_t colon = line.find(':');
  if (!number || colon == std::string_view::npos) return;
  std::size_t textEnd = line.size();
  if (textEnd > 0 && line[textEnd - 1] == '\r') --textEnd;
  const std::size_t textStart = std::min(colon + 2, textEnd);  // the byte after the colon only separates
  const auto length = static_cast<std::uint8_t>(std::min(textEnd - textStart, kLongestText));
  entries_.push_back({*number, store, static_cast<std::uint32_t>(start + textStart), length});
  firstEntry_.try_emplace(*number, entries_.size() - 1);
}

std::string_view LanguageTexts::text(int number) const {
  const auto found = firstEntry_.find(number);
  if (found == firstEntry_.end()) return {};
  const Entry& entry = entries_[found->second];
  return std::string_view(bytes(entry.store)).substr(entry.offset, entry.length);
}

void LanguageTexts::cutBack(std::size_t keep) {
  if (keep >= entries_.size()) return;
  entries_.resize(keep);
  rebuildLookup();
}

void LanguageTexts::clear() {
  first_.clear();
  second_.clear();
  entries_.clear();
  firstEntry_.clear();
}

void LanguageTexts::forgetStore(TextStore store) {
  bytes(store).clear();
  std::erase_if(entries_, [store](const Entry& entry) { return entry.store == store; });
  rebuildLookup();
}

void LanguageTexts::rebuildLookup() {
  firstEntry_.clear();
  for (std::size_t i = 0; i < entries_.size(); ++i) firstEntry_.try_emplace(entries_[i].number, i);
}

void ProgTekstenLaden(std::string_view path, unsigned flags) {
  const TextStore store = (flags & kIntoSecondStore) != 0 ? TextStore::Second : TextStore::First;
  const auto contents = readWholeFile(path);
  PROGTEKSTEN.load(contents ? *contents : std::string_view{}, store, (flags & kAppendToStore) != 0);
}

std::string ProgTekst(int number) {
  return std::string(PROGTEKSTEN.text(number));
}

std::string userLanguageText(int number) {
  static std::string loadedCode;
  static LanguageTexts own;
  if (const std::string code = languageCode(); code != loadedCode) {
    const auto contents = readWholeFile(code + ".LNG");
    own.load(contents ? *contents : std::string_view{}, TextStore::First, false);
    loadedCode = code;
  }
  return std::string(own.text(number));
}

void loadStartupTexts() {
  loadSharedTexts(languageCode() + ".LNG");
  ProgTekstenLaden(RUNPATH + "TOLBRIX.TXT", kIntoSecondStore);
}

void loadModuleTexts(std::string_view moduleName) {
  PROGTEKSTEN.cutBack(PROGTEKSTENEINDE);
  ProgTekstenLaden(RUNPATH + std::string(moduleName) + ".TXT", kIntoSecondStore);
}

void loadPrintModuleTexts() {
  loadSharedTexts(RUNPATH + "TQ-PRINT.TXT");
  ProgTekstenLaden(languageCode() + ".LNG", kIntoSecondStore);
}

void reloadSharedTexts() {
  loadSharedTexts(languageCode() + ".LNG");
}

}  // namespace tolbrix::base
