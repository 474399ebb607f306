#include "transfer/genealogy_replacement.h"

#include <algorithm>
#include <ctime>
#include <functional>
#include <optional>
#include <utility>

#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "base/text/letter_case.h"
#include "engine/catalogue/catalogue.h"
#include "engine/tables/genealogy_data.h"
#include "platform/files/folder.h"
#include "transfer/trimming.h"

namespace tolbrix::transfer {

namespace {

constexpr std::string_view kAsideMark = "{OLD}";
constexpr std::string_view kMarkExtension = ".CNV";
constexpr std::string_view kDefinitionExtension = ".DEF";
constexpr std::string_view kGenealogies = "TOLBRIX.CAT";

// What the conversion was doing when it left its mark, by the mark's first line.
enum class Phase { Copying, Replacing, Clearing };
constexpr std::pair<Phase, std::string_view> kSignatures[] = {
    {Phase::Copying, "[TOLBRIX unfinished conversion]"},
    {Phase::Replacing, "[TOLBRIX unfinished replacement by a conversion]"},
    {Phase::Clearing, "[TOLBRIX unfinished clearing after a conversion]"},
};

std::string_view signatureOf(Phase phase) {
  for (const auto& [known, signature] : kSignatures)
    if (known == phase) return signature;
  return {};
}

std::string asideOf(const std::string& stem) {
  return stem + std::string(kAsideMark);
}

// The extensions of the genealogy's data files and of its definition: what a replacement moves.
std::vector<std::string> replacedExtensions(const std::string& stem) {
  const std::string definition = stem + std::string(kDefinitionExtension);
  const std::size_t nameEnd = base::PadDirectory(stem).size() + base::PadSplitsen(stem).name.size();
  std::vector<std::string> extensions;
  for (const std::string& file : engine::genealogyDataFiles(stem, {definition}))
    if (file.size() > nameEnd) extensions.push_back(base::UPCASE(file.substr(nameEnd)));
  if (base::BestandBestaat(definition)) extensions.emplace_back(kDefinitionExtension);
  return extensions;
}

std::string joined(const std::vector<std::string>& words) {
  std::string line;
  for (const std::string& word : words) line += (line.empty() ? "" : " ") + word;
  return line;
}

std::vector<std::string> wordsOf(const std::string& line) {
  std::vector<std::string> words;
  for (std::size_t from = 0; from < line.size();) {
    const std::size_t end = std::min(line.find(' ', from), line.size());
    if (end > from) words.push_back(line.substr(from, end - from));
    from = end + 1;
  }
  return words;
}

struct Mark {
  Phase phase = Phase::Copying;
  std::string newStem;
  std::vector<std::string> setAside, bringIn;  // extensions
};

std::string markText(const Mark& mark) {
  std::string text = std::string(signatureOf(mark.phase)) + "\r\n" + mark.newStem + "\r\n";
  if (mark.phase != Phase::Copying) text += joined(mark.setAside) + "\r\n";
  if (mark.phase == Phase::Replacing) text += joined(mark.bringIn) + "\r\n";
  return text;
}

std::optional<Mark> readMark(int file) {
  const auto first = base::readLine(file);
  if (!first) return std::nullopt;
  const auto known =
      std::ranges::find_if(kSignatures, [&](const auto& entry) { return entry.second == *first; });
  const auto newStem = base::readLine(file);
  if (known == std::end(kSignatures) || !newStem || newStem->empty()) return std::nullopt;
  Mark mark{known->first, *newStem, {}, {}};
  if (const auto aside = base::readLine(file)) mark.setAside = wordsOf(*aside);
  if (const auto in = base::readLine(file)) mark.bringIn = wordsOf(*in);
  return mark;
}

// Renames in order; on a failure renames back what it did and tells which file failed.
struct Move {
  std::string from, to;
};

class Moves {
 public:
  bool apply(const std::vector<Move>& moves) {
    for (const Move& move : moves) {
      if (!base::BestandHernoem(move.from, move.to)) {
        failure_ = move.from;
        return false;
      }
      done_.push_back(move);
    }
    return true;
  }
  void undo() {
    for (auto it = done_.rbegin(); it != done_.rend(); ++it) (void)base::BestandHernoem(it->to, it->from);
    done_.clear();
  }
  const std::string& failure() const { return failure_; }

 private:
  std::vector<Move> done_;
  std::string failure_;
};

std::vector<Move> movesOf(const std::string& from, const std::string& to,
                          const std::vector<std::string>& extensions) {
  std::vector<Move> moves;
  for (const std::string& extension : extensions) moves.push_back({from + extension, to + extension});
  return moves;
}

// False when a file stays behind.
bool deleteFiles(const std::string& stem, const std::vector<std::string>& extensions) {
  bool all = true;
  for (const std::string& extension : extensions)
    if (base::BestandBestaat(stem + extension) && base::WissenBestand(stem + extension) != 0) all = false;
  return all;
}

// A file set aside lies under its aside name until the clearing: from there only the
// replacement's own undoing brings it back.
bool liesAside(const Move& move) {
  return base::BestandBestaat(move.to);
}

void complete(const std::vector<Move>& moves) {
  for (const Move& move : moves)
    if (base::BestandBestaat(move.from) && !base::BestandBestaat(move.to))
      (void)base::BestandHernoem(move.from, move.to);
}

void putBack(const std::vector<Move>& moves) {
  for (const Move& move : moves)
    if (liesAside(move) && !base::BestandBestaat(move.from)) (void)base::BestandHernoem(move.to, move.from);
}

// A broken-off conversion's genealogy made whole: finished when every old file had gone aside
// (the new ones were complete before the first went), else put back as it was.
bool takeUp(const std::string& oldStem, const Mark& mark) {
  const std::vector<Move> setAside = movesOf(oldStem, asideOf(oldStem), mark.setAside);
  bool finished = mark.phase == Phase::Clearing;
  if (mark.phase == Phase::Replacing) {
    finished = std::ranges::all_of(setAside, liesAside);
    if (finished)
      complete(movesOf(mark.newStem, oldStem, mark.bringIn));
    else
      putBack(setAside);
  }
  if (finished) (void)deleteFiles(asideOf(oldStem), mark.setAside);
  base::BestandenWissen(mark.newStem, "");
  return finished;
}

// The genealogies of the catalogue and the one to be opened, which may lie outside it.
std::vector<std::string> knownGenealogies() {
  std::vector<std::string> stems;
  const auto add = [&](const std::string& name) {
    const std::string stem = base::PadCompleet(base::RUNPATH, rightTrimmed(name));
    if (!stem.empty() && std::ranges::none_of(stems, [&](const std::string& known) {
          return base::UPCASE(known) == base::UPCASE(stem);
        }))
      stems.push_back(stem);
  };
  if (auto loaded = engine::loadCatalogue(kGenealogies, ""))
    for (const auto& entry : loaded->catalogue.entries) add(entry.file);
  add(base::SYSINFO.STAMBOOMNAAM);
  return stems;
}

// The genealogies with a mark that no running conversion holds. Sweeping, the half-written
// copies that a kill left of a mark go first.
void forEachUnfinished(
    bool sweep,
    const std::function<void(const std::string& stem, const std::string& name, const Mark&)>& take) {
  for (const std::string& stem : knownGenealogies()) {
    const std::string name = stem + std::string(kMarkExtension);
    if (sweep) platform::removeAbandonedCopies(name);
    if (!base::BestandBestaat(name)) continue;
    std::optional<Mark> mark;
    {
      const base::FileNumberGuard file(base::OpenenBestand(name, "I", "R", "RW"));
      if (!file) continue;  // a conversion that still runs holds its mark
      mark = readMark(file.get());
    }
    if (mark) take(stem, name, *mark);
  }
}

}  // namespace

std::string convertedName(const std::string& oldName, const std::string& fileName) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char digits[8];
  std::strftime(digits, sizeof digits, "%H%M%S", &local);
  const std::string stamp = "{" + std::string(digits) + "}";
  std::string renamed = oldName;
  if (base::UPCASE(renamed).ends_with(base::UPCASE(fileName)) && !fileName.empty())
    renamed.replace(renamed.size() - fileName.size(), fileName.size(), stamp);
  else
    renamed = base::PadDirectory(renamed) + stamp;
  return renamed;
}

ConversionMark::ConversionMark(std::string oldStem)
    : oldStem_(std::move(oldStem)), file_(oldStem_ + std::string(kMarkExtension)) {}

ConversionMark::~ConversionMark() {
  if (held_ > 0) base::SluitenBestand(held_);
  if (held_ != 0 && !kept_) (void)base::WissenBestand(file_);
}

// Written whole over the old one and then held: a kill finds the old mark or the whole new one.
bool ConversionMark::rewrite(const std::string& text) {
  if (!platform::replaceWhole(file_, text).ok()) return false;
  const int held = base::OpenenBestand(file_, "I", "R", "RW");
  if (held_ > 0) base::SluitenBestand(held_);
  held_ = held > 0 ? held : -1;
  return true;
}

bool ConversionMark::copying(const std::string& newStem) {
  return rewrite(markText({Phase::Copying, newStem, {}, {}}));
}

Replacement replaceGenealogy(const std::string& oldStem, const std::string& newStem, ConversionMark& mark) {
  Mark content{Phase::Replacing, newStem, replacedExtensions(oldStem), replacedExtensions(newStem)};
  const std::vector<Move> setAside = movesOf(oldStem, asideOf(oldStem), content.setAside);
  const std::vector<Move> bringIn = movesOf(newStem, oldStem, content.bringIn);
  for (const Move& move : setAside)
    if (base::BestandBestaat(move.to)) return {false, move.to};
  // A file of the old name that is no data of it is never overwritten.
  for (const Move& move : bringIn)
    if (base::BestandBestaat(move.to) &&
        std::ranges::none_of(setAside, [&](const Move& aside) { return aside.from == move.to; }))
      return {false, move.to};
  if (!mark.rewrite(markText(content))) return {false, mark.file()};
  Moves oldFiles, newFiles;
  if (!oldFiles.apply(setAside)) {
    oldFiles.undo();
    return {false, oldFiles.failure()};
  }
  if (!newFiles.apply(bringIn)) {
    newFiles.undo();
    oldFiles.undo();
    return {false, newFiles.failure()};
  }
  content.phase = Phase::Clearing;
  // An old file that cannot be deleted now keeps the mark, so that the next start deletes it.
  if (!mark.rewrite(markText(content)) || !deleteFiles(asideOf(oldStem), content.setAside)) mark.keep();
  return {true, {}};
}

std::vector<UnfinishedConversion> takeUpUnfinishedConversions() {
  std::vector<UnfinishedConversion> found;
  forEachUnfinished(true, [&](const std::string& stem, const std::string& name, const Mark& mark) {
    found.push_back({stem, takeUp(stem, mark)});
    (void)base::WissenBestand(name);
  });
  return found;
}

std::vector<std::string> unfinishedConversions() {
  std::vector<std::string> found;
  forEachUnfinished(false,
                    [&](const std::string& stem, const std::string&, const Mark&) { found.push_back(stem); });
  return found;
}

}  // namespace tolbrix::transfer
