#include "backup/file_utilities.h"

#include <filesystem>

#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "base/io/texts.h"
#include "base/text/letter_case.h"
#include "base/ui/key.h"
#include "base/ui/keyboard.h"
#include "base/ui/line_editor.h"
#include "base/ui/messages.h"
#include "platform/files/drive_path.h"
#include "platform/files/folder.h"
#include "texts/tqbackup.h"

namespace tolbrix::backup {
namespace {

constexpr std::string_view kReferenceLine = "\\0";
constexpr std::string_view kNoReferenceLine = "\\1";
constexpr std::string_view kSkippedExtensions[] = {".LZH", ".BAK", ".DE!"};

}  // namespace

std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

Reply askLetter(const std::vector<std::string>& lines, bool yesByDefault, int windowFlags, int editFlags) {
  std::string answer = yesByDefault ? base::JA : base::NEE;
  int length = 1;
  base::Key keys;
  const std::string allowed = base::JA + base::JA + base::NEE + base::NEE;
  base::MeldingVenster(lines, windowFlags, answer, editFlags, length, keys, allowed);
  if (keys != base::charKey(base::kEnter)) return Reply::Esc;
  return base::UPCASE(answer) == base::UPCASE(base::NEE) ? Reply::No : Reply::Yes;
}

bool StoppenVraag() {
  return askLetter({base::ProgTekst(txt::kStopBackupQuestion)}, true, kQuestionCentred,
                   base::kEditCapitals) == Reply::Yes;
}

bool escapeStops() {
  const base::Key key = base::InkeyAlt();
  return key == base::charKey(base::kEsc) && StoppenVraag();
}

std::string DefOmschrijvingGet(std::string_view definitionFile) {
  const base::FileNumberGuard file(base::OpenenBestand(definitionFile, "I", "R", "W"));
  if (!file) return {};
  while (auto line = base::readLine(file.get())) {
    const std::string text = trimmed(*line);
    if (text == kNoReferenceLine) return {};
    if (text != kReferenceLine) {
      if (base::atEnd(file.get())) break;
      continue;
    }
    auto reference = base::readLine(file.get());
    return reference ? *reference : std::string();
  }
  return {};
}

bool DefDatumZetten(std::string_view definitionFile) {
  const base::FileNumberGuard file(base::OpenenBestand(definitionFile, "B", "RW", "RW"));
  if (!file) return false;
  (void)base::BestandNrDatumSet(file.get(), base::serialFromSeconds(std::time(nullptr), true), true);
  (void)base::FileFlush(file.get());
  return true;
}

bool isSetMember(std::string_view fileName) {
  if (fileName.size() < 4) return true;
  const std::string last = base::UPCASE(fileName.substr(fileName.size() - 4));
  for (std::string_view skipped : kSkippedExtensions)
    if (last == skipped) return false;
  return true;
}

bool stagedCopy(std::string_view source, std::string_view target) {
  // A read-only file is copied: emptying the staging folder clears the bit before it deletes, and
  // through a second name that would change the genealogy's own file.
  const auto entry = platform::describe(source);
  const bool linkable = entry && !entry->readOnly;
  return (linkable && platform::linkFile(source, target).ok()) ||
         platform::copyFile(source, target, platform::CopyKind::Scratch).ok();
}

int BestandenKopieren(std::string_view mask, std::string_view targetFolder) {
  const auto slash = mask.rfind('\\');
  const std::string sourceFolder =
      slash == std::string_view::npos ? "" : std::string(mask.substr(0, slash + 1));
  auto listed = platform::listFolder(mask);
  if (!listed) return 0;
  int failures = 0;
  for (const platform::Entry& entry : *listed) {
    if (!isSetMember(entry.name)) continue;
    if (!stagedCopy(sourceFolder + entry.name, std::string(targetFolder) + entry.name)) ++failures;
  }
  return failures;
}

void MaakDirectory(std::string_view path) {
  if (path.ends_with('\\')) path.remove_suffix(1);
  (void)platform::makeFolder(path);
}

void DirectoryWissen(std::string_view folder) {
  const std::string place(folder);
  if (auto listed = platform::listFolder(place + "*.*")) {
    for (const platform::Entry& entry : *listed) {
      const std::string name = place + entry.name;
      if (entry.readOnly) (void)platform::setReadOnly(name, false);
      (void)platform::removeFile(name);
    }
  }
  const std::string withoutSlash = place.ends_with('\\') ? place.substr(0, place.size() - 1) : place;
  if (const auto linux = platform::toLinuxPath(withoutSlash)) {
    std::error_code ignored;
    std::filesystem::remove(*linux, ignored);  // only an empty folder goes
  }
}

}  // namespace tolbrix::backup
