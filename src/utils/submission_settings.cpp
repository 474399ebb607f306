#include "utils/submission_settings.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "base/io/file_numbers.h"
#include "base/io/file_services.h"
#include "base/io/folders.h"
#include "base/io/sysinfo.h"
#include "base/ui/key.h"
#include "base/ui/line_editor.h"
#include "base/ui/messages.h"
#include "base/ui/screen.h"
#include "texts/tq_utils.h"
#include "texts/tqrun.h"
#include "utils/code_dialog.h"
#include "utils/name_case.h"
#include "utils/result_file.h"
#include "utils/submission_lines.h"
#include "utils/trimming.h"
#include "utils/utility_screens.h"

namespace tolbrix::utils {
namespace {

constexpr int kLeft = 5, kRight = 76, kLabelColumn = 7;
constexpr int kTextFlags = base::kEditInverse;
constexpr int kCapitalFlags = base::kEditInverse | base::kEditCapitals;
constexpr int kNumberFlags = base::kEditInverse | base::kEditFirstKeyReplaces;
// Folder and file names are edited from their end, so that typing goes on from what is there.
constexpr int kNameFlags = base::kEditInverse | base::kEditCapitals | base::kEditCursorAtEnd;
constexpr std::string_view kFolderProbe = "TQ{RVN}.TMP";

// One line of a form: where it stands, how it is edited, and where its value lives. store gives
// false when the value cannot be taken and the cursor must stay.
struct FormLine {
  int row, label, width, flags;
  std::string allowed;
  std::function<std::string()> value;
  std::function<bool(const std::string&, const base::Key&)> store;
  bool enterConfirms = false;  // Enter on this line goes straight to the confirmation
};

struct Form {
  int top, bottom, title, separatorRow, confirmRow, confirm;
  std::vector<FormLine> lines;
  std::function<void()> below;  // drawn under the window, when given
};

int valueColumn(const FormLine& line) {
  return kLabelColumn + static_cast<int>(text(line.label).size());
}

int fieldWidth(const FormLine& line) {
  return line.width > 0 ? line.width : 75 - valueColumn(line);
}

std::string confirmLabel(const Form& form) {
  return " " + text(form.confirm) + " ";
}

int confirmColumn(const Form& form) {
  return 39 - static_cast<int>(text(form.confirm).size()) / 2;
}

void showValue(const FormLine& line) {
  base::Kleur(base::kPairMessage);
  base::PrintAt(line.row, valueColumn(line), fitted(rightTrimmed(line.value()), fieldWidth(line)));
}

void drawForm(const Form& form) {
  clearWorkArea();
  base::Kleur(base::kPairMessage);
  base::VensterTeken(form.top, kLeft, form.bottom, kRight, base::kFrameDouble, text(form.title),
                     base::kTitleInverse | base::kTitlePadded);
  for (const FormLine& line : form.lines) {
    base::PrintAt(line.row, kLabelColumn, text(line.label));
    showValue(line);
  }
  base::PrintAt(form.separatorRow, kLeft, '\xC7' + std::string(kRight - kLeft - 1, '\xC4') + '\xB6');
  base::PrintAt(form.confirmRow, confirmColumn(form), confirmLabel(form));
  if (form.below) form.below();
}

std::string keyList(bool up) {
  return up ? " <0+80> <0+72> " : " <0+80> ";
}

// The form until Enter on its confirmation (true) or Esc (false).
bool runForm(const Form& form, std::size_t startLine) {
  drawForm(form);
  const std::size_t confirmLine = form.lines.size();
  std::size_t line = std::min(startLine, confirmLine);
  for (;;) {
    base::Key key;
    if (line < confirmLine) {
      const FormLine& field = form.lines[line];
      std::string value = rightTrimmed(field.value());
      int flags = field.flags, width = fieldWidth(field);
      key = keyList(line > 0);
      base::Positie(field.row, valueColumn(field));
      base::InvoerRegel(value, flags, width, key, field.allowed);
      if (base::isChar(key, base::kEsc)) return false;
      const bool taken = field.store(value, key);
      for (const FormLine& shown : form.lines) showValue(shown);  // a line may change others
      if (!taken) continue;
      if (field.enterConfirms && base::isChar(key, base::kEnter)) {
        line = confirmLine;
        continue;
      }
    } else {
      key = pressButton(form.confirmRow, confirmColumn(form), confirmLabel(form), base::kPairMessage);
      if (base::isChar(key, base::kEsc)) return false;
      if (base::isChar(key, base::kEnter)) return true;
    }
    if (key == base::extendedKey(base::scan::kUp))
      line = line > 0 ? line - 1 : 0;
    else
      line = std::min(confirmLine, line + 1);
  }
}

std::string withBackslash(std::string folder) {
  if (folder.empty() || folder.back() != '\\') folder.push_back('\\');
  return folder;
}

std::string filePart(const std::string& name) {
  const auto slash = name.find_last_of('\\');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

FormLine nameLine(int row, int label, std::string* field) {
  return {row,
          label,
          0,
          kNameFlags,
          "",
          [field] { return *field; },
          [field](const std::string& v, const base::Key&) {
            *field = v;
            return true;
          }};
}

Form fileNames(SubmissionNames& names, FileForm kind) {
  const bool output = kind == FileForm::Output;
  Form form{6,
            output ? 16 : 17,
            output ? txt::kOutputTitle : txt::kSubmissionConvertTitle,
            output ? 14 : 15,
            output ? 15 : 16,
            txt::kSubmissionFilesConfirm,
            {},
            {}};
  form.lines.push_back(
      {8, txt::kSubmissionFolder, 0, kNameFlags, "", [&names] { return names.folder; },
       [&names](const std::string& v, const base::Key&) {
         const std::string folder = withBackslash(base::PadCompleet(base::RUNPATH, trimmed(v)));
         if (!base::PadBruikbaar(folder + std::string(kFolderProbe))) {
           beepIfEnabled();
           (void)base::showMessage({text(txt::kSubmissionFolderUnusable), text(txt::kPressAKey)}, 0);
           return false;
         }
         names.folder = folder;
         moveIntoFolder(names);
         return true;
       },
       true});
  form.lines.push_back(nameLine(10, txt::kSubmissionMemberLines, &names.memberLines));
  form.lines.push_back(nameLine(11, txt::kSubmissionSurnameLines, &names.surnameLines));
  form.lines.push_back(nameLine(12, txt::kSubmissionMemberTable, &names.memberTable));
  form.lines.push_back(nameLine(13, txt::kSubmissionSurnameTable, &names.surnameTable));
  return form;
}

bool conversionNames(SubmissionNames& names) {
  return fileNamesForm(
      names, FileForm::Conversion,
      [](const SubmissionNames& chosen) {
        if (base::BestandBestaat(chosen.memberLines) && base::BestandBestaat(chosen.surnameLines))
          return true;
        (void)base::showMessage({text(txt::kListNotFound), text(txt::kPressAKey)});
        return false;
      },
      [] { return true; });
}

std::string capitalised(const std::string& value) {
  std::string name = trimmed(value), none;
  NaamHoofdletters(name, none);
  return name;
}

FormLine memberFormLine(int line, int label, std::string* field, int width, int flags, std::string allowed,
                        bool capitals) {
  return {5 + line,
          label,
          width,
          flags,
          std::move(allowed),
          [field] { return *field; },
          [field, capitals](const std::string& v, const base::Key&) {
            *field = capitals ? capitalised(v) : leftTrimmed(v);
            return true;
          }};
}

// The central index takes M or V. A German "W" or a French or English "F" for a woman is kept
// as the V that the index reads, and shown so.
constexpr std::string_view kSexLetters = "MMVVWWFFmmvvwwff";

std::string indexSex(std::string letter) {
  if (letter == "W" || letter == "F") return "V";
  return letter;
}

FormLine sexLine(std::string* field) {
  FormLine line =
      memberFormLine(4, txt::kMemberSex, field, 1, kCapitalFlags, std::string(kSexLetters), false);
  line.store = [field](const std::string& v, const base::Key&) {
    *field = indexSex(leftTrimmed(v));
    return true;
  };
  return line;
}

bool memberData() {
  auto& s = base::SYSINFO;
  s.ADMACHTERNAAM = capitalised(s.ADMACHTERNAAM);
  s.ADMADRES = capitalised(s.ADMADRES);
  Form form{4, 16, txt::kMemberTitle, 14, 15, txt::kMemberConfirm, {}, {}};
  form.lines.push_back({6, txt::kMemberNumber, 6, kCapitalFlags, "", [&s] { return s.ADMLIDNUMMER; },
                        [&s](const std::string& v, const base::Key& key) {
                          s.ADMLIDNUMMER = leftTrimmed(v);
                          if (!rightTrimmed(s.ADMLIDNUMMER).empty() ||
                              key == base::extendedKey(base::scan::kUp))
                            return true;
                          beepIfEnabled();
                          return false;
                        }});
  form.lines.push_back(memberFormLine(2, txt::kMemberSurname, &s.ADMACHTERNAAM, 30, kTextFlags, "", true));
  form.lines.push_back(memberFormLine(3, txt::kMemberInitials, &s.ADMVOORLETTERS, 12, kTextFlags, "", false));
  form.lines.push_back(sexLine(&s.ADMGESLACHT));
  form.lines.push_back(memberFormLine(5, txt::kMemberAddress, &s.ADMADRES, 30, kTextFlags, "", true));
  form.lines.push_back(memberFormLine(6, txt::kMemberPostcode, &s.ADMPOSTCODE, 7, kCapitalFlags, "", false));
  form.lines.push_back(memberFormLine(7, txt::kMemberTown, &s.ADMWOONPLAATS, 30, kCapitalFlags, "", false));
  form.lines.push_back(memberFormLine(8, txt::kMemberCountry, &s.ADMLAND, 30, kCapitalFlags, "", false));
  return runForm(form, rightTrimmed(s.ADMLIDNUMMER).empty() ? 0 : form.lines.size());
}

FormLine numberLine(int line, int label, std::int16_t* field) {
  return {5 + line,
          label,
          4,
          kNumberFlags,
          "09",
          [field] { return std::to_string(*field); },
          [field](const std::string& v, const base::Key&) {
            const std::string digits = trimmed(v);
            *field = static_cast<std::int16_t>(digits.empty() ? 0 : std::stoi(digits.substr(0, 5)));
            return true;
          }};
}

bool collectionOptions() {
  auto& s = base::SYSINFO;
  const std::string yes(1, base::yesLetter()), no(1, base::noLetter());
  Form form{4, 14, txt::kOptionsTitle, 12, 13, txt::kOptionsConfirm, {}, {}};
  form.lines.push_back(numberLine(1, txt::kOptionGap, &s.ADMRVNAFSTANDDATA));
  form.lines.push_back(numberLine(2, txt::kOptionShortest, &s.ADMRVNPERIODE));
  form.lines.push_back(numberLine(3, txt::kOptionFewestData, &s.ADMRVNGEGEVENS));
  form.lines.push_back(numberLine(4, txt::kOptionFewestPersons, &s.ADMRVNPERSONEN));
  form.lines.push_back(numberLine(5, txt::kOptionBoundaryYear, &s.ADMRVNGRENSJAAR));
  form.lines.push_back({11, txt::kOptionInexact, 1, kCapitalFlags, yes + yes + no + no,
                        [&s, yes, no] { return s.ADMRVNNIETEXACT == -1 ? yes : no; },
                        [&s, yes](const std::string& v, const base::Key&) {
                          s.ADMRVNNIETEXACT = static_cast<std::int16_t>(v == yes ? -1 : 0);
                          return true;
                        }});
  form.below = [] {
    base::Kleur(base::kPairScreen);
    base::PrintAt(20, kLeft, text(txt::kOptionsNote1));
    base::PrintAt(21, kLeft, text(txt::kOptionsNote2));
    base::PrintAt(22, kLeft, text(txt::kOptionsNote3));
    base::Kleur(base::kPairMessage);
  };
  return runForm(form, form.lines.size());
}

}  // namespace

bool fileNamesForm(SubmissionNames& names, FileForm kind,
                   const std::function<bool(const SubmissionNames&)>& accepted,
                   const std::function<bool()>& leaveOnEsc) {
  const Form form = fileNames(names, kind);
  for (;;) {
    if (!runForm(form, form.lines.size())) {
      if (leaveOnEsc()) return false;
      continue;
    }
    if (accepted(names)) return true;
  }
}

bool anyExists(const SubmissionNames& n) {
  for (const std::string* name : {&n.memberLines, &n.surnameLines, &n.memberTable, &n.surnameTable})
    if (!trimmed(*name).empty() && base::BestandBestaat(*name)) return true;
  return false;
}

bool allCreatable(const SubmissionNames& n) {
  for (const std::string* name : {&n.memberLines, &n.surnameLines, &n.memberTable, &n.surnameTable})
    if (!trimmed(*name).empty() && !base::PadBruikbaar(*name)) return false;
  return true;
}

SubmissionNames proposedSubmissionNames() {
  SubmissionNames names;
  names.folder = proposedResultName("");
  names.memberLines = names.folder + trimmed(text(txt::kMemberLinesName));
  names.surnameLines = names.folder + trimmed(text(txt::kSurnameLinesName));
  names.memberTable = names.folder + trimmed(text(txt::kMemberTableName));
  names.surnameTable = names.folder + trimmed(text(txt::kSurnameTableName));
  return names;
}

void moveIntoFolder(SubmissionNames& names) {
  for (std::string* name : {&names.memberLines, &names.surnameLines, &names.memberTable, &names.surnameTable})
    if (!trimmed(*name).empty()) *name = names.folder + filePart(*name);  // an empty name writes nothing
}

SubmissionStart RVNinstellingen(SubmissionNames& names, const std::string& memberWork,
                                const SubmissionLists& lists) {
  const std::string residence = names.residence;
  names = proposedSubmissionNames();
  names.residence = residence;
  for (;;) {
    const int choice = startMenu(txt::kSubmissionStartTitle, txt::kSubmissionNew, txt::kSubmissionConvert);
    if (choice == 0) return SubmissionStart::Cancelled;
    if (choice == 2) {
      if (conversionNames(names)) return SubmissionStart::Conversion;
      continue;
    }
    if (!memberData() || !collectionOptions()) continue;
    clearWorkArea();
    if (!answeredYes({text(txt::kSubmissionStartQuestion)}, 0, Proposed::Yes)) continue;
    const auto& s = base::SYSINFO;
    const std::string line =
        memberLine({s.ADMLIDNUMMER, s.ADMACHTERNAAM, s.ADMVOORLETTERS, s.ADMGESLACHT, s.ADMADRES,
                    s.ADMPOSTCODE, s.ADMWOONPLAATS, s.ADMLAND, s.ADMBBS, s.ADMDRUKWERK});
    bool written = false;
    {
      const base::FileNumberGuard file(base::OpenenBestand(memberWork, "O", "W", "RW"));
      written = file && base::writeLine(file.get(), line).ok();
    }
    if (!written) {
      showUnopenable(memberWork);
      return SubmissionStart::Cancelled;
    }
    const std::string town = rightTrimmed(s.ADMWOONPLAATS);
    if (!town.empty()) {
      const ListMatch match = LijstRecordZoek(lists.places, town, static_cast<int>(town.size()), true);
      names.residence = match.count == 1 ? match.record.substr(1) : "";
    }
    return SubmissionStart::NewSubmission;
  }
}

}  // namespace tolbrix::utils
