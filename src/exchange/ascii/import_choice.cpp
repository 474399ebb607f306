#include "exchange/ascii/import_choice.h"

#include "base/io/file_services.h"
#include "base/io/texts.h"
#include "base/ui/file_dialogs.h"
#include "base/ui/key.h"
#include "base/ui/menus.h"
#include "base/ui/messages.h"
#include "base/ui/screen.h"
#include "engine/model.h"
#include "engine/tables/table_files.h"
#include "exchange/answer_field.h"
#include "exchange/ascii/table_files.h"
#include "platform/files/drive_path.h"
#include "texts/tqascii.h"
#include "texts/tqrun.h"

namespace tolbrix::exchange::ascii {
namespace {

enum class State { Kind, New, Definition, Existing, Files, Numbering, Leave, Done };

constexpr int kNumberingRow = 7, kNumberingColumn = 20, kNumberingFlags = 127;
constexpr int kHelpRow = 18, kRuleRow = 16;

constexpr TargetTexts kTexts{
    txt::kAsciiNewTargetTitle,
    txt::kAsciiExistingTargetTitle,
    txt::kAsciiDefinitionTitle,
    txt::kAsciiTargetKindTitle,
    txt::kAsciiTargetKindNew,
    txt::kAsciiTargetKindExisting,
    {txt::kAsciiUpdateWarning, txt::kAsciiUpdateWarningWhat, txt::kAsciiUpdateWarningLost,
     txt::kAsciiUpdateWarningBackup, txt::kAsciiUpdateWarningBlank, txt::kAsciiUpdateWarningQuestion},
    {txt::kAsciiDefinitionUnreadable, txt::kAsciiDefinitionUnreadableWhy,
     txt::kAsciiDefinitionUnreadableKeys},
    {txt::kAsciiTargetHoldsRecords, txt::kAsciiTargetHoldsRecordsWhy, txt::kAsciiTargetHoldsRecordsHow},
};

void clearFrom(int top) {
  base::Kleur(base::kPairScreen);
  base::KaderTeken(top, 2, 23, 79, base::kFrameClear);
}

class Dialogue {
 public:
  Dialogue(ImportTarget& target, ImportChoice& choice) : target_(target), choice_(choice) {}

  bool run() {
    std::string folder = platform::Drives::instance().currentFolder();
    if (folder.empty() || folder.back() != '\\') folder += '\\';
    if (choice_.files.size() < 2) choice_.files.resize(2);
    choice_.files[1] = folder + "TEXT\\";
    State state = State::Kind;
    while (state != State::Leave && state != State::Done) state = show(state);
    clearFrom(2);
    return state == State::Done;
  }

 private:
  State show(State state) {
    switch (state) {
      case State::Kind:
        clearFrom(3);
        switch (target_.chooseKind()) {
          case TargetKind::New:
            choice_.newGenealogy = true;
            return State::New;
          case TargetKind::Existing:
            choice_.newGenealogy = false;
            return State::Existing;
          default:
            return State::Leave;
        }
      case State::New:
        clearFrom(3);
        return target_.chooseNew() == TargetStep::Chosen ? State::Definition : State::Kind;
      case State::Definition:
        return definition();
      case State::Existing:
        return existing();
      case State::Files:
        return files();
      default:
        return numbering();
    }
  }

  // Until the definition is read, or the user leaves it.
  bool definitionRead() {
    DefinitionStep step = target_.readDefinition();
    while (step == DefinitionStep::Unreadable) step = target_.readDefinition();
    return step == DefinitionStep::Read;
  }

  State definition() {
    clearFrom(3);
    return definitionRead() ? State::Files : discard();
  }

  State existing() {
    clearFrom(2);
    target_.updateExisting();
    // A genealogy whose files are missing or whose definition cannot be read sends the user back
    // to the list of genealogies, to choose another.
    for (;;) {
      if (target_.chooseExisting() != TargetStep::Chosen) return State::Kind;
      if (!base::BestandBestaat(engine::STAMFILE + ".DEF") ||
          !base::BestandBestaat(engine::STAMFILE + ".MEM")) {
        (void)base::showMessage(
            {base::ProgTekst(txt::kAsciiTargetFilesMissing), base::ProgTekst(txt::kPressAKey)});
        continue;
      }
      const DefinitionStep step = target_.readDefinition();
      if (step == DefinitionStep::Read) return State::Files;
      if (step != DefinitionStep::Unreadable) return State::Kind;
    }
  }

  State files() {
    clearFrom(3);
    TableFilesForm form{
        {txt::kAsciiInputFilesTitle, txt::kAsciiInputFilesStart, txt::kAsciiInputFilesHint}, {}, {}, false};
    form.dialog = [](const std::string& name) {
      return base::FileOpenDialog({}, base::ProgTekst(txt::kAsciiInputFilesTitle), name);
    };
    form.check = [](const std::vector<std::string>& names, int table) {
      const std::string& name = names[static_cast<std::size_t>(table)];
      const int refusal = !base::BestandBestaat(name) ? txt::kAsciiInputMissing
                          : givenTwice(names, table)  ? txt::kAsciiInputTwice
                                                      : 0;
      if (refusal == 0) return NameCheck::Accepted;
      (void)base::showMessage({base::ProgTekst(refusal), base::ProgTekst(txt::kPressAKey)});
      return NameCheck::AskAgain;
    };
    if (!editTableFiles(form, choice_.files)) return discard();
    return State::Numbering;
  }

  State numbering() {
    clearFrom(2);
    if (!choice_.newGenealogy) {
      choice_.keepNumbers = true;
      return State::Done;
    }
    const int helps[] = {txt::kAsciiNumberingHelp1, txt::kAsciiNumberingHelp2, txt::kAsciiNumberingHelp3,
                         txt::kAsciiNumberingHelp4};
    for (int i = 0; i < 4; ++i) base::PrintAt(kHelpRow + i, 3, base::ProgTekst(helps[i]));
    std::string rule(1, static_cast<char>(195));
    rule.append(78, static_cast<char>(196)).push_back(static_cast<char>(180));
    base::PrintAt(kRuleRow, 1, rule);
    base::Kleur(base::kPairMessage);
    const std::vector<std::string> items = {base::ProgTekst(txt::kAsciiNumberingAnew),
                                            base::ProgTekst(txt::kAsciiNumberingKept)};
    int item = choice_.keepNumbers ? 2 : 1;
    base::Key key;
    base::KeuzeMenu(kNumberingRow, kNumberingColumn, items, 0, key, item,
                    base::ProgTekst(txt::kAsciiNumberingTitle), kNumberingFlags);
    clearFrom(2);
    base::PrintAt(kRuleRow, 1, std::string(1, static_cast<char>(179)));
    base::PrintAt(kRuleRow, 80, std::string(1, static_cast<char>(179)));
    if (base::isChar(key, base::kEsc)) return discard();
    choice_.keepNumbers = item == 2;
    return State::Done;
  }

  State discard() {
    target_.letGo();
    return State::Kind;
  }

  ImportTarget& target_;
  ImportChoice& choice_;
};

}  // namespace

const TargetTexts& asciiTargetTexts() {
  return kTexts;
}

bool DefFileKiezen(ImportTarget& target, ImportChoice& choice) {
  return Dialogue(target, choice).run();
}

}  // namespace tolbrix::exchange::ascii
