#include "archiver/command/command.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <fstream>
#include <iomanip>
#include <map>
#include <optional>

#include "archiver/lha/reader.h"
#include "archiver/lha/unpack.h"
#include "archiver/lha/writer.h"
#include "archiver/paths.h"

namespace tolbrix::archiver {
namespace {

enum class Failure { None = 0, Archive = 1, Files = 2, Damaged = 3 };

struct Outcome {
  Failure failure = Failure::None;
  std::string message;
  std::optional<std::filesystem::path> workFolder;  // from "-w<folder>"
};

// With a work folder the result goes into this file there, and nothing onto the terminal.
constexpr std::string_view kResultFileName = "TQ{ERR}.TMP";

Outcome fail(Failure failure, std::string message) {
  return {failure, std::move(message), std::nullopt};
}

std::string lowerCased(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Each line of a response file is one word, blanks and all, so that a path is never split.
std::optional<std::vector<std::string>> readResponseFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::string> words;
  for (std::string line; std::getline(in, line);) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    if (!line.empty()) words.push_back(line);
  }
  return words;
}

std::optional<std::filesystem::path> pathOf(const std::string& word) {
  return localPath(word);
}

// A word names a file, or a folder and a mask ("BACKUP/*.*").
std::vector<std::filesystem::path> expand(const std::filesystem::path& given) {
  const std::string name = given.filename().string();
  if (name.find_first_of("*?") == std::string::npos) return {given};
  const auto folder = given.has_parent_path() ? given.parent_path() : std::filesystem::path(".");
  std::vector<std::filesystem::path> found;
  std::error_code error;
  for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
    const auto itemName = item.path().filename().string();
    if (item.is_regular_file(error) && itemName.front() != '.' && !itemName.ends_with(".part") &&
        matchesMask(itemName, name))
      found.push_back(item.path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

// The entries of an existing archive that the new files do not replace, to be written again.
Outcome keepOldEntries(const std::filesystem::path& archive, const std::vector<std::filesystem::path>& files,
                       LhaWriter& writer) {
  if (!std::filesystem::exists(archive)) return {};
  LhaReader reader;
  if (reader.Open(archive) != OpenResult::Opened)
    return fail(Failure::Archive, "Not an archive: " + archive.string());
  for (std::size_t index = 0; index < reader.EntryCount(); ++index) {
    reader.ReadHeader(index);
    const Entry entry = reader.Current();
    const bool replaced = std::any_of(
        files.begin(), files.end(), [&](const auto& file) { return file.filename().string() == entry.name; });
    if (replaced) continue;
    std::string data;
    const auto result = reader.Extract([&](ExtractEvent event, std::string_view bytes) {
      if (event == ExtractEvent::Data) data.append(bytes);
    });
    if (result != ExtractResult::Done) return fail(Failure::Damaged, "Damaged in the archive: " + entry.name);
    if (auto status = writer.addBytes(entry.name, data, entry.modified()); !status)
      return fail(Failure::Archive, status.error().message);
  }
  return {};
}

Outcome add(const std::filesystem::path& archive, const std::vector<std::filesystem::path>& givenFiles) {
  std::vector<std::filesystem::path> files;
  for (const auto& given : givenFiles) {
    const auto found = expand(given);
    if (found.empty()) return fail(Failure::Files, "No file matches " + given.string());
    files.insert(files.end(), found.begin(), found.end());
  }
  if (files.empty()) return fail(Failure::Files, "No files to add");
  LhaWriter writer(archive);
  if (auto status = writer.open(); !status) return fail(Failure::Archive, status.error().message);
  if (auto kept = keepOldEntries(archive, files, writer); kept.failure != Failure::None) return kept;
  for (const auto& file : files)
    if (auto status = writer.addFile(file); !status)
      return fail(status.error().message.starts_with("Cannot read") ? Failure::Files : Failure::Archive,
                  status.error().message);
  if (auto status = writer.finish(); !status) return fail(Failure::Archive, status.error().message);
  return {};
}

Outcome openArchive(LhaReader& reader, const std::filesystem::path& archive) {
  switch (reader.Open(archive)) {
    case OpenResult::Opened:
      return {};
    case OpenResult::CannotOpen:
      return fail(Failure::Archive, "Cannot open the archive " + archive.string());
    default:
      return fail(Failure::Damaged, "Not a sound archive: " + archive.string() + " " + reader.TakeError());
  }
}

// A damaged archive still gives every entry before the damage; the damage is reported after.
Outcome extract(const std::filesystem::path& archive, const std::filesystem::path& folder,
                std::vector<std::string> masks) {
  LhaReader reader;
  const OpenResult opened = reader.OpenKeepingSoundEntries(archive);
  if (opened == OpenResult::CannotOpen)
    return fail(Failure::Archive, "Cannot open the archive " + archive.string());
  const std::string damage = opened == OpenResult::Opened ? std::string() : reader.TakeError();
  if (!reader.IsOpen())
    return fail(Failure::Damaged, "Not a sound archive: " + archive.string() + " " + damage);
  if (!std::filesystem::is_directory(folder))
    return fail(Failure::Files, "No such folder: " + folder.string());
  if (masks.empty()) masks.push_back("*.*");
  const UnpackReport report = unpackInto(reader, folder, masks);
  if (!damage.empty())
    return fail(Failure::Damaged, "Not a sound archive: " + archive.string() + " " + damage);
  if (report.failures.empty()) return {};
  return fail(report.damaged ? Failure::Damaged : Failure::Files, report.failures.front());
}

std::string formatTime(std::time_t seconds) {
  std::tm local{};
  localtime_r(&seconds, &local);
  std::ostringstream text;
  text << std::put_time(&local, "%Y-%m-%d %H:%M:%S");
  return text.str();
}

Outcome list(const std::filesystem::path& archive, std::ostream& out, bool testing) {
  LhaReader reader;
  if (auto opened = openArchive(reader, archive); opened.failure != Failure::None) return opened;
  for (std::size_t index = 0; index < reader.EntryCount(); ++index) {
    reader.ReadHeader(index);
    const Entry entry = reader.Current();
    if (testing) {
      if (reader.Extract([](ExtractEvent, std::string_view) {}) != ExtractResult::Done)
        return fail(Failure::Damaged, "Damaged in the archive: " + entry.name);
      continue;
    }
    out << std::setw(10) << entry.unpackedSize << ' ' << std::setw(10) << entry.compressedSize << ' '
        << (entry.method ? methodName(*entry.method) : kDirectoryName) << ' ' << formatTime(entry.modified())
        << ' ' << entry.name << '\n';
  }
  return {};
}

Outcome runWords(std::vector<std::string> words, std::ostream& out);

std::optional<std::filesystem::path> workFolderOf(const std::vector<std::string>& words) {
  for (std::size_t i = 1; i < words.size(); ++i)
    if (words[i].size() > 2 && (words[i].starts_with("-w") || words[i].starts_with("-W")))
      return pathOf(words[i].substr(2));
  return std::nullopt;
}

Outcome run(std::vector<std::string> words, std::ostream& out) {
  if (words.size() == 1 && words[0].starts_with('@')) {
    const auto response = pathOf(words[0].substr(1));
    auto read = response ? readResponseFile(*response) : std::nullopt;
    if (!read) return fail(Failure::Archive, "Cannot read the response file " + words[0].substr(1));
    words = std::move(*read);
  }
  const auto workFolder = workFolderOf(words);
  Outcome outcome = runWords(std::move(words), out);
  outcome.workFolder = workFolder;
  return outcome;
}

// A switch is "/" or "-" and letters or digits ("/n2", "-wTEMP\\"); "/home/me/x.lzh" is a path,
// whether or not it exists yet.
bool isSwitch(const std::string& word) {
  if (word.size() < 2 || (word[0] != '/' && word[0] != '-')) return false;
  if (word[0] == '-' && (word[1] == 'w' || word[1] == 'W')) return true;
  return std::all_of(word.begin() + 1, word.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }) &&
         !std::filesystem::exists(word);
}

Outcome runWords(std::vector<std::string> words, std::ostream& out) {
  if (words.empty()) return fail(Failure::Archive, "No command given");
  const std::string command = lowerCased(words[0]);
  std::vector<std::filesystem::path> operands;
  std::vector<std::string> plain;
  for (std::size_t i = 1; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (operands.empty() && isSwitch(word)) continue;  // "/n2" asks nothing this archiver does not do anyway
    const auto path = pathOf(word);
    if (!path) return fail(Failure::Files, "Cannot reach " + word);
    operands.push_back(*path);
    plain.push_back(word);  // masks stay as given
  }
  if (operands.empty()) return fail(Failure::Archive, "No archive given");
  const auto& archive = operands.front();
  const std::vector<std::filesystem::path> rest(operands.begin() + 1, operands.end());
  if (command == "a") return add(archive, rest);
  if (command == "e" || command == "x") {
    if (rest.empty()) return fail(Failure::Files, "No folder to unpack into");
    return extract(archive, rest.front(), std::vector<std::string>(plain.begin() + 2, plain.end()));
  }
  if (command == "l") return list(archive, out, false);
  if (command == "t") return list(archive, out, true);
  return fail(Failure::Archive, "Unknown command " + words[0]);
}

}  // namespace

int runArchiverCommand(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
  const Outcome outcome = run(words, out);
  if (outcome.failure == Failure::None) return 0;
  const int code = static_cast<int>(outcome.failure);
  if (outcome.workFolder) {
    std::ofstream result(*outcome.workFolder / std::string(kResultFileName),
                         std::ios::binary | std::ios::trunc);
    result << "ERR" << code << "\r\n" << outcome.message << "\r\n";
    if (result.flush()) return code;
  }
  out << "ERR" << code << "\r\n";
  err << outcome.message << '\n';
  return code;
}

}  // namespace tolbrix::archiver
