#include "utils/surname_list.h"

#include <optional>
#include <vector>

#include "base/io/file_numbers.h"
#include "base/io/sysinfo.h"
#include "base/text/calendar.h"
#include "base/text/letter_case.h"
#include "base/text/soundex.h"
#include "base/ui/key.h"
#include "base/ui/keyboard.h"
#include "base/ui/line_editor.h"
#include "base/ui/messages.h"
#include "base/ui/modules.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "base/ui/title_line.h"
#include "engine/fields/display_state.h"
#include "engine/fields/field_access.h"
#include "engine/fields/privacy.h"
#include "engine/model.h"
#include "engine/records/record_file.h"
#include "engine/sortindex/sort_index.h"
#include "engine/tables/table_files.h"
#include "sorting/external_sort.h"
#include "sorting/index_order.h"
#include "texts/tq_utils.h"
#include "texts/tqrun.h"
#include "utils/code_dialog.h"
#include "utils/column_catalogue.h"
#include "utils/file_order.h"
#include "utils/line_files.h"
#include "utils/result_file.h"
#include "utils/scratch_sort.h"
#include "utils/surname_lines.h"
#include "utils/text_editor.h"
#include "utils/trimming.h"
#include "utils/utility_screens.h"
#include "utils/work_files.h"

namespace tolbrix::utils {
namespace {

constexpr std::int16_t kListDisplayOptions = engine::kSurnameBeforePrefix | engine::kPersonReplacements;
constexpr unsigned kSurnameRead = engine::kReadMemoText | engine::kWithoutMemoEnd;
constexpr int kSoundexLength = 4;
constexpr int kEditorWidth = 72, kEditorRecord = kSurnameEditLength + 2;
constexpr int kFirstMarkerColumn = 63;
constexpr int kProgressBottom = 7, kBarEnd = 77;
constexpr std::string_view kHeaderWork = "TQ{UT1}.TMP", kSurnameWork = "TQ{UT2}.TMP";

const ResultPromptTexts kPromptTexts{txt::kSurnameFilePrompt, txt::kSurnameFileExists, txt::kSurnameOtherName,
                                     txt::kSurnameOverwrite, txt::kNameUnusable};

int persons() {
  return engine::BESTAND.TABELPERSONEN;
}

// The sender's form: eight lines and the confirmation below them.
struct SenderLine {
  int label;
  std::string* text;
  std::int16_t* number;
  int width;  // 0: to the window's edge
};

constexpr int kFormTop = 5, kFormBottom = 18, kFormLeft = 5, kFormRight = 76;
constexpr int kFirstFormRow = 7, kFormColumn = 7, kConfirmRow = 17, kFormSeparatorRow = 16;
constexpr int kRemarkEnd = 68;
constexpr int kFormEditFlags = base::kEditInverse;

std::vector<SenderLine> senderForm() {
  auto& s = base::SYSINFO;
  return {{txt::kSenderSurname, &s.ADMACHTERNAAM, nullptr, 30},
          {txt::kSenderGivenName, &s.ADMVOORNAAM, nullptr, 30},
          {txt::kSenderAddress, &s.ADMADRES, nullptr, 30},
          {txt::kSenderPostcode, &s.ADMPOSTCODE, nullptr, 10},
          {txt::kSenderPlace, &s.ADMWOONPLAATS, nullptr, 30},
          {txt::kSenderTelephone, &s.ADMTELEFOON, nullptr, 20},
          {txt::kSenderRemark, &s.ADMOPMERKING, nullptr, 0},
          {txt::kSenderSpan, nullptr, &s.ADMKDBPERIODE, 4}};
}

int widthOf(const SenderLine& line) {
  return line.width > 0 ? line.width : kRemarkEnd - static_cast<int>(text(line.label).size());
}

std::string valueOf(const SenderLine& line) {
  return line.text ? rightTrimmed(*line.text) : std::to_string(*line.number);
}

void store(const SenderLine& line, const std::string& edited) {
  if (line.text) {
    *line.text = leftTrimmed(edited).substr(0, static_cast<std::size_t>(widthOf(line)));
  } else {
    const std::string digits = leftTrimmed(edited);
    *line.number = static_cast<std::int16_t>(digits.empty() ? 0 : std::stoi(digits.substr(0, 4)));
  }
}

int confirmColumn() {
  return 39 - static_cast<int>(text(txt::kSenderConfirm).size() + 2) / 2;
}

void drawConfirm() {
  base::Kleur(base::kPairMessage);
  base::PrintAt(kConfirmRow, confirmColumn(), " " + text(txt::kSenderConfirm) + " ");
}

void drawSenderForm(const std::vector<SenderLine>& form) {
  base::Kleur(base::kPairMessage);
  base::VensterTeken(kFormTop, kFormLeft, kFormBottom, kFormRight, base::kFrameDouble,
                     text(txt::kSenderTitle), base::kTitleInverse | base::kTitlePadded);
  for (std::size_t k = 0; k < form.size(); ++k)
    base::PrintAt(kFirstFormRow + static_cast<int>(k), kFormColumn, text(form[k].label) + valueOf(form[k]));
  base::PrintAt(kFormSeparatorRow, kFormLeft,
                '\xC7' + std::string(kFormRight - kFormLeft - 1, '\xC4') + '\xB6');
  drawConfirm();
}

// One line of the form edited; the key that ended it, nothing when the surname was left empty.
std::optional<base::Key> editSenderLine(const SenderLine& line, int row, bool first) {
  std::string edited = valueOf(line);
  int flags = kFormEditFlags, length = widthOf(line);
  base::Key keys = first ? " <0+80> " : " <0+80> <0+72> ";
  base::Positie(row, kFormColumn + static_cast<int>(text(line.label).size()));
  if (line.number) flags |= base::kEditFirstKeyReplaces;
  base::InvoerRegel(edited, flags, length, keys, line.number ? "09" : "");
  if (base::isChar(keys, base::kEsc)) return keys;
  store(line, edited);
  if (first && rightTrimmed(*line.text).empty()) {
    beepIfEnabled();
    return std::nullopt;
  }
  return keys;
}

// The sender's data corrected and confirmed; false when the user went back to the menu.
bool senderConfirmed() {
  const std::vector<SenderLine> form = senderForm();
  const int confirmLine = static_cast<int>(form.size()) + 1;
  drawSenderForm(form);
  int current = rightTrimmed(base::SYSINFO.ADMACHTERNAAM).empty() ? 1 : confirmLine;
  for (;;) {
    base::Key key;
    if (current < confirmLine) {
      const auto ended = editSenderLine(form[static_cast<std::size_t>(current - 1)],
                                        kFirstFormRow + current - 1, current == 1);
      if (!ended) continue;
      key = *ended;
    } else {
      key = pressButton(kConfirmRow, confirmColumn(), " " + text(txt::kSenderConfirm) + " ",
                        base::kPairMessage);
      if (base::isChar(key, base::kEnter)) {
        clearWorkArea();
        return answeredYes({text(txt::kSenderQuestion)}, 0, Proposed::Yes);
      }
    }
    if (base::isChar(key, base::kEsc)) return false;
    if (key == base::extendedKey(base::scan::kUp))
      current = std::max(1, current - 1);
    else
      current = std::min(confirmLine, current + 1);
  }
}

Sender sender() {
  const auto& s = base::SYSINFO;
  return {rightTrimmed(s.ADMVOORNAAM),  rightTrimmed(s.ADMACHTERNAAM), rightTrimmed(s.ADMADRES),
          rightTrimmed(s.ADMPOSTCODE),  rightTrimmed(s.ADMWOONPLAATS), rightTrimmed(s.ADMTELEFOON),
          rightTrimmed(s.ADMOPMERKING), rightTrimmed(s.VERSIELETTER)};
}

// The run's two work files: the head and tail lines, and the surname lines in edit form.
struct WorkFiles {
  WorkFile header{kHeaderWork};
  WorkFile surnames{kSurnameWork};
};

// The listed value of the person in the buffer, made in value.
void readPersonValue(int field, std::string& value) {
  engine::readFieldInto(persons(), field, value, engine::kReadMemoText);
  if (isPersonMemoField(field)) {
    const std::string first = firstMemoLine(value);
    value = rightTrimmed(std::string_view(first).substr(0, first.find('(')));
  }
  makeListedValue(value);
}

enum class Outcome { Done, Stopped };

// What the list takes of one person.
struct ListedPerson {
  std::uint32_t surname = 0, value = 0;  // in SharedTexts
  int year = 0;
  bool listed = true;  // false for a person that the privacy chosen keeps out
};

class Scan {
 public:
  explicit Scan(int listField) : listField_(listField) {}

  // What the list takes of a person read for the sort's keys, kept for its walk after the sort.
  void takeReadForSort(engine::RecordNumber record) {
    const auto at = static_cast<std::size_t>(record);
    if (at >= readForSort_.size()) {
      readForSort_.resize(at + 1);
      seenForSort_.resize(at + 1);
    }
    readForSort_[at] = listedFromBuffer();
    seenForSort_[at] = true;
  }

  Outcome run(int file) {
    file_ = file;
    const ProgressWindow progress(txt::kSurnameProgressTitle, kProgressBottom, kBarEnd);
    keyHelp(txt::kSurnameKeyHelp);
    const std::optional<std::vector<ListedPerson>> listed = gather(progress);
    if (!listed) return Outcome::Stopped;
    for (const ListedPerson& person : *listed) take(person);
    close();
    progress.finish();
    return Outcome::Done;
  }

  int lines() const { return lines_; }
  bool failed() const { return failed_; }

 private:
  // Every person of the list, in its order, read in the order of the file.
  std::optional<std::vector<ListedPerson>> gather(const ProgressWindow& progress) {
    const std::vector<sorting::IndexPlace> places = sorting::sortIndexInFileOrder(persons());
    std::vector<ListedPerson> listed(places.size());
    long done = 0;
    for (const auto& [record, place] : places) {
      // The keyboard is looked at every few persons: a look costs more than reading one.
      if (done % kPersonsAKeyLook == 0 && stopAsked(txt::kSurnameStopQuestion)) return std::nullopt;
      progress.show(++done, static_cast<long>(places.size()));
      listed[static_cast<std::size_t>(place)] = read(record);
    }
    return listed;
  }

  ListedPerson read(engine::RecordNumber record) {
    const auto at = static_cast<std::size_t>(record);
    if (at < seenForSort_.size() && seenForSort_[at]) return readForSort_[at];
    engine::RecordLeesVlag(persons(), record, listReads());
    return listedFromBuffer();
  }

  // What the list takes of the person in the buffer. The texts are read into the scan's own,
  // whose room serves every person.
  ListedPerson listedFromBuffer() {
    const auto& b = engine::BESTAND;
    const base::DateLayout layout{b.DATUMFORMAAT, b.POSDD, b.POSMM, b.POSYYYY};
    ListedPerson listed;
    if (!engine::letOut(persons())) {
      listed.listed = false;
      return listed;
    }
    engine::readFieldInto(persons(), b.VELDACHTERNAAM, read_, kSurnameRead);
    makeListedSurname(read_);
    listed.surname = texts_.idOf(read_);
    readPersonValue(listField_, read_);
    listed.value = texts_.idOf(read_);
    engine::readFieldInto(persons(), b.VELDGEBOORTEDATUM, read_);
    listed.year = base::DatumGeldig(read_, layout) / 10000;
    return listed;
  }

  void take(const ListedPerson& person) {
    if (!person.listed) return;
    const std::string& surname = texts_.text(person.surname);
    const std::string& value = texts_.text(person.value);
    if (surname != group_.surname) restart(surname, value);
    if (person.year > 0 && person.year < group_.earliestYear) {
      group_.earliestYear = person.year;
      group_.firstValue = value;
    }
    if (person.year > group_.latestYear) {
      group_.latestYear = person.year;
      group_.lastValue = value;
    }
  }

  void restart(const std::string& surname, const std::string& value) {
    close();
    group_ = {surname, value, value, kNoYearYet, 0};
  }

  void close() {
    if (failed_ || !groupListed(group_, base::SYSINFO.ADMKDBPERIODE)) return;
    const std::string code = base::SoundexCode(group_.surname, kSoundexLength, 0);
    if (!base::writeLine(file_, surnameEditLine(group_, code)).ok()) {
      failed_ = true;
      return;
    }
    ++lines_;
  }

  static constexpr int kNoYearYet = 32000;
  static constexpr long kPersonsAKeyLook = 16;
  int listField_;
  int file_ = 0;
  SharedTexts texts_;
  std::string read_;
  // By record: what the sort's walk gave, for the persons it read.
  std::vector<ListedPerson> readForSort_;
  std::vector<bool> seenForSort_;
  SurnameGroup group_{"", "", "", kNoYearYet, 0};
  int lines_ = 0;
  bool failed_ = false;
};

std::optional<int> newList(const WorkFiles& work, Scan& scan) {
  const base::FileNumberGuard file(base::OpenenBestand(work.surnames.name(), "O", "W", "RW"));
  if (!file) {
    showUnopenable(work.surnames.name());
    return std::nullopt;
  }
  if (scan.run(file.get()) == Outcome::Stopped) return std::nullopt;
  if (scan.failed()) {
    showUnopenable(work.surnames.name());
    return std::nullopt;
  }
  std::vector<std::string> header = senderLines(sender());
  header.push_back(countLine(scan.lines(), genealogyName(engine::STAMFILE)));
  const std::int32_t today = base::localDateToday();
  header.push_back(dateLine(today % 100, today / 100 % 100, today / 10000));
  if (!writeLines(work.header.name(), header)) return std::nullopt;
  return scan.lines();
}

// An earlier list split into its head and tail lines and its surname lines in edit form.
std::optional<int> existingList(const WorkFiles& work, const std::string& list) {
  const base::FileNumberGuard source(base::OpenenBestand(list, "I", "R", "W"));
  if (!source) {
    showUnopenable(list);
    return std::nullopt;
  }
  std::vector<std::string> header, surnames, tail;
  enum class Part { Head, Surnames, Tail } part = Part::Head;
  while (!base::atEnd(source.get())) {
    const std::optional<std::string> line = base::readLine(source.get());
    if (!line) break;
    switch (part) {
      case Part::Head:
        header.push_back(*line);
        if (isCountLine(*line)) part = Part::Surnames;
        break;
      case Part::Surnames:
        if (isSurnameLine(*line)) {
          surnames.push_back(editLineFromListed(*line));
          break;
        }
        part = Part::Tail;
        [[fallthrough]];
      case Part::Tail:
        tail.push_back(*line);
        break;
    }
  }
  header.insert(header.end(), tail.begin(), tail.end());
  if (!writeLines(work.header.name(), header) || !writeLines(work.surnames.name(), surnames))
    return std::nullopt;
  return static_cast<int>(surnames.size());
}

// The list file from the two work files; false when it could not be written.
bool writeList(const WorkFiles& work, const std::string& list, int count) {
  const auto header = readLines(work.header.name());
  const auto surnames = readLines(work.surnames.name());
  if (!header || !surnames) return true;  // nothing left to write; asking again would not help
  std::vector<std::string> lines;
  bool counted = false;
  for (const std::string& line : *header) {
    lines.push_back(!counted && isCountLine(line) ? recountedLine(line, count) : line);
    if (counted || !isCountLine(line)) continue;
    counted = true;
    for (const std::string& surname : *surnames) lines.push_back(listedFromEditLine(surname));
  }
  return writeLines(list, lines);
}

void saveList(const WorkFiles& work, int count, std::string proposal) {
  while (const std::optional<std::string> list = askResultFile(proposal, kPromptTexts)) {
    clearWorkArea();
    if (writeList(work, *list, count)) {
      keyHelp(txt::kSurnameKeyHelp);
      offerToShow(*list, txt::kSurnameShowQuestion, txt::kSurnameShowAnswer);
      return;
    }
    proposal = *list;
  }
}

bool fieldsMissing(int listField) {
  if (engine::BESTAND.VELDGEBOORTEDATUM > 0 && listField > 0) return false;
  (void)base::showMessage({text(txt::kSurnameRefused1), text(txt::kSurnameRefused2),
                           text(txt::kSurnameRefused3), text(txt::kSurnameRefused4), text(txt::kPressAKey)},
                          base::kMessageBeep | base::kMessageCentred);
  return true;
}

}  // namespace

SurnameListStart NaamIndexKeuze(std::string& name) {
  name = proposedResultName("");
  for (;;) {
    switch (startMenu(txt::kSurnameMenuTitle, txt::kSurnameNewList, txt::kSurnameExistingList)) {
      case 0:
        return SurnameListStart::Cancelled;
      case 1:
        if (senderConfirmed()) return SurnameListStart::NewList;
        break;
      default:
        if (const auto existing = askExistingList(name, {9, 16, 12, txt::kSurnameExistingPrompt})) {
          name = *existing;
          return SurnameListStart::ExistingList;
        }
    }
  }
}

void NaamIndexTekst() {
  utilityScreen(txt::kSurnameTitle, txt::kSurnameKeyHelp);
  const engine::ScopedDisplayOptions options(kListDisplayOptions);
  const int listField = engine::VeldNummer(text(txt::kSurnameListField));
  if (fieldsMissing(listField)) return;
  ScratchSort scratch;
  // The list goes to a central index, so only the persons that the privacy chosen lets out give
  // it surnames, years and values.
  const engine::ScopedPrivacyLimit outputLimit(engine::PRIVACYGRENS);
  std::string chosen;
  SurnameListStart start = SurnameListStart::Cancelled;
  do {
    start = NaamIndexKeuze(chosen);
  } while (start == SurnameListStart::NewList && !privacyChosenForList());
  if (start == SurnameListStart::Cancelled) return;
  const WorkFiles work;
  std::optional<int> count;
  if (start == SurnameListStart::NewList) {
    clearWorkArea();
    const std::string wanted = personFieldName(engine::BESTAND.VELDACHTERNAAM) + text(txt::kSurnameSortRest);
    Scan scan(listField);
    if (base::UPCASE(currentPersonSort()) != base::UPCASE(wanted)) {
      // The sort reads every person once for its keys; the list takes its values in that walk.
      // Its key is two fields of the person itself.
      const sorting::RecordsReadForKeys taken(engine::BESTAND.TABELPERSONEN,
                                              [&scan](std::int32_t record) { scan.takeReadForSort(record); });
      const sorting::KeyOfOwnFields ownFields(engine::BESTAND.TABELPERSONEN);
      if (!scratch.sortPersons(wanted)) return;
    }
    count = newList(work, scan);
  } else {
    count = existingList(work, chosen);
  }
  clearWorkArea();
  if (!count || *count == 0) return;
  const std::optional<int> kept =
      reviewList(work.surnames.name(), {kEditorWidth, kEditorRecord, txt::kSurnameEditorTitle,
                                        kMarginColumns | kMarkerKeys | (kFirstMarkerColumn << 8),
                                        txt::kSurnameEditorHelp, txt::kSurnameStopQuestion});
  if (!kept) return;
  saveList(work, *kept, start == SurnameListStart::NewList ? proposedResultName("") : chosen);
  clearWorkArea();
}

}  // namespace tolbrix::utils
