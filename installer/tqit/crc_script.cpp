#include "installer/tqit/crc_script.h"

#include <optional>
#include <vector>

#include "installer/tqit/catalogue.h"
#include "installer/tqit/dos_paths.h"

namespace tolbrix::tqit {

namespace {

constexpr std::string_view kProgram = "SUMWARD";
constexpr std::size_t kSumsColumn = 51;  // the sums begin after this many characters
constexpr std::size_t kSumsWidth = 14;   // CRC-16, two blanks, CRC-32

bool isCrcLine(const std::string& line) {
  return startsWith(upper(line), kProgram);
}

}  // namespace

std::string crcLine(const std::string& script, const std::string& module, const Sums& sums) {
  const std::string folder = folderOf(script);
  const std::string parent = parentFolder(folder);
  std::string path = module;
  if (folder.size() > 3 && startsWith(module, folder)) {
    path = module.substr(folder.size());
  } else if (parent.size() > 3 && startsWith(module, parent)) {
    path = "..\\" + module.substr(parent.size());
  }
  std::string line = std::string(kProgram) + " " + path;
  line += std::string(line.size() < kSumsColumn ? kSumsColumn - line.size() : 1, ' ');
  return line + sums.crc16 + "  " + sums.crc32;
}

std::string crcKey(const std::string& line, const std::string& script) {
  if (!isCrcLine(line) || line.size() < kProgram.size() + kSumsWidth) return {};
  std::string path = trim(line.substr(kProgram.size(), line.size() - kProgram.size() - kSumsWidth));
  path = absolutePath(path, folderOf(script));
  const auto slash = path.rfind('\\');
  return slash == std::string::npos ? path : path.insert(slash + 1, " ");
}

namespace {

struct SortedScript {
  std::vector<std::string> lines;
  std::size_t runStart = 0;
  int runs = 0;
};

// The script with its run of checksum lines sorted as it is read: a line goes after the last
// line of the run whose key is not greater than its own. None when it cannot be read or holds
// a second run of checksum lines, which cannot be edited.
std::optional<SortedScript> sortedScript(const std::string& script) {
  const auto read = readLines(script);
  if (!read) return std::nullopt;
  SortedScript sorted;
  bool inRun = false;
  for (const auto& got : *read) {
    if (!isCrcLine(got)) {
      inRun = false;
      sorted.lines.push_back(got);
      continue;
    }
    if (!inRun) {
      if (++sorted.runs > 1) return std::nullopt;
      inRun = true;
      sorted.runStart = sorted.lines.size();
    }
    const std::string key = crcKey(got, script);
    std::size_t at = sorted.lines.size();
    while (at > sorted.runStart && crcKey(sorted.lines[at - 1], script) > key) --at;
    sorted.lines.insert(sorted.lines.begin() + static_cast<std::ptrdiff_t>(at), got);
  }
  return sorted;
}

}  // namespace

bool CrcScript::edit(const std::string& script, const std::string& line, CrcAction action) {
  Log& log = files_.log();
  if (!files_.clearReadOnly(script)) {
    log.report({Problem::ScriptEditFailed, {}});
    return false;
  }
  if (!isCrcLine(line)) return false;
  auto sorted = sortedScript(script);
  if (!sorted) return false;
  auto& lines = sorted->lines;
  std::size_t runStart = sorted->runStart;
  const int runs = sorted->runs;
  const std::string key = crcKey(line, script);
  std::size_t runEnd = runStart;
  while (runEnd < lines.size() && isCrcLine(lines[runEnd])) ++runEnd;
  if (runs == 0) runStart = runEnd = lines.size();
  std::size_t place = runStart;
  while (place < runEnd && crcKey(lines[place], script) < key) ++place;
  const bool same = place < runEnd && crcKey(lines[place], script) == key;
  const std::string shown = files_.shown(script);
  switch (action) {
    case CrcAction::Add:
      if (same) {
        log.report({Problem::DuplicateCrc, {line}});
        return true;
      }
      if (files_.trace()) {
        log.line("Techo " + line + " >> " + shown);
        return true;
      }
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(place), line);
      break;
    case CrcAction::Delete:
    case CrcAction::Replace:
      if (!same) {
        log.report({Problem::CrcNotFound, {line}});
        return true;
      }
      if (files_.trace()) {
        log.line(action == CrcAction::Delete ? "Tunecho \"" + lines[place] + "\" from " + shown
                                             : "Techo " + line + " >> " + shown);
        return true;
      }
      if (action == CrcAction::Delete) {
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(place));
      } else {
        lines[place] = line;
      }
      break;
  }
  if (files_.rewrite(script, lines)) return true;
  log.report({Problem::ScriptNotRewritten, {}});
  return false;
}

Found CrcScript::find(const std::string& script, const std::string& lineOrPath) {
  if (files_.debug()) files_.log().line("DSearching file " + script);
  const std::string line = isCrcLine(lineOrPath) ? lineOrPath : "SUMWARD " + lineOrPath + " 0000  00000000";
  const auto lines = readLines(script);
  if (!lines) return Found::Unreadable;
  const std::string key = crcKey(line, script);
  for (const auto& got : *lines)
    if (isCrcLine(got) && crcKey(got, script) == key) return Found::Yes;
  return Found::No;
}

}  // namespace tolbrix::tqit
