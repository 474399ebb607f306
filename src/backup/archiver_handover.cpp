#include "backup/archiver_handover.h"

#include "backup/file_utilities.h"
#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/texts.h"
#include "base/text/letter_case.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "platform/process/batch.h"
#include "platform/process/batch_words.h"
#include "texts/tqbackup.h"

namespace tolbrix::backup {
namespace {

constexpr std::string_view kPackCommand = "a", kUnpackCommand = "e", kQuiet = "/n2", kWorkFolder = "-w";
constexpr std::string_view kEveryFile = "*.*";

std::string relative(std::string_view path) {
  return base::PadRelatief(path, "");
}

}  // namespace

std::string archiveExtension() {
  return base::UPCASE(trimmed(base::ProgTekst(txt::kArchiveExtension)));
}

WorkFiles workFiles() {
  return {base::TEMPPATH + "BACKUP\\", base::TEMPPATH + "TQ{TMP}" + archiveExtension(),
          base::TEMPPATH + "TQ{LHA}.TXT", base::TEMPPATH + "TQ{ERR}.TMP"};
}

bool archiverPresent() {
  return base::BestandBestaat(kArchiverBatch);
}

ArchiverResult resultOf(std::string_view firstLine) {
  if (firstLine.empty()) return ArchiverResult::Success;
  if (firstLine == "ERR1") return ArchiverResult::CannotMake;
  if (firstLine == "ERR2") return ArchiverResult::FileUnreadable;
  if (firstLine == "ERR3") return ArchiverResult::Damaged;
  return ArchiverResult::Unknown;
}

std::vector<std::string> responseWords(ArchiverJob job, const WorkFiles& files) {
  const std::string work = std::string(kWorkFolder) + relative(base::TEMPPATH);
  if (job == ArchiverJob::Pack)
    return {std::string(kPackCommand), std::string(kQuiet), work, relative(files.archive),
            relative(files.staging) + std::string(kEveryFile)};
  return {std::string(kUnpackCommand), std::string(kQuiet),     work,
          relative(files.archive),     relative(files.staging), std::string(kEveryFile)};
}

std::string archiverCommand(const WorkFiles& files) {
  return std::string(kArchiverBatch) + " " + platform::batchWord("@" + relative(files.response)) + " " +
         platform::batchWord(relative(base::TEMPPATH));
}

std::string EersteRegelLezen(std::string_view file) {
  std::string line;
  {
    const base::FileNumberGuard opened(base::OpenenBestand(file, "I", "R", "W"));
    if (opened && base::fileLength(opened.get()) > 0) {
      if (auto first = base::readLine(opened.get())) {
        while (!first->empty() && (first->back() == '\r' || first->back() == '\n')) first->pop_back();
        line = base::UPCASE(trimmed(*first));
      }
    }
  }
  (void)base::WissenBestand(file);
  return line;
}

ArchiverResult runArchiver(ArchiverJob job) {
  const WorkFiles files = workFiles();
  if (const base::FileNumberGuard response(base::OpenenBestand(files.response, "O", "W", "RW")); response) {
    for (const std::string& word : responseWords(job, files)) (void)base::writeLine(response.get(), word);
  }
  (void)base::WissenBestand(files.result);
  const base::ScreenGuard screen(1, 1, base::terminal().rows(), base::kScreenColumns);
  (void)platform::runCommand(archiverCommand(files));
  return resultOf(EersteRegelLezen(files.result));
}

}  // namespace tolbrix::backup
