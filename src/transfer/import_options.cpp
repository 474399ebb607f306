#include "transfer/import_options.h"

#include <algorithm>

#include "base/io/texts.h"
#include "base/text/letter_case.h"
#include "base/ui/key.h"
#include "base/ui/line_editor.h"
#include "base/ui/menus.h"
#include "base/ui/messages.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "pickers/field_chooser.h"
#include "texts/tq_port.h"
#include "transfer/port_screens.h"

namespace tolbrix::transfer {

namespace {

constexpr int kQuestionColumn = 5;
constexpr int kFieldsPerPage = 15;
constexpr int kNameWidth = 19, kTextWidth = 27;

struct QuestionLine {
  Question question;
  int row;
  int text;
  bool ImportOptions::*answer;
};
constexpr QuestionLine kQuestions[] = {
    {Question::Merge, 18, txt::kPortMergeQuestion, &ImportOptions::merge},
    {Question::AskOnDifference, 19, txt::kPortAskDifferencesQuestion, &ImportOptions::askOnDifference},
    {Question::KeepNumbers, 19, txt::kPortKeepNumbersQuestion, &ImportOptions::keepNumbers},
    {Question::ListDropped, 20, txt::kPortListDroppedQuestion, &ImportOptions::listDropped},
    {Question::WithinSource, 21, txt::kPortWithinSourceQuestion, &ImportOptions::alsoWithinSource},
};

const QuestionLine& lineOf(Question question) {
  return *std::find_if(std::begin(kQuestions), std::end(kQuestions),
                       [&](const QuestionLine& line) { return line.question == question; });
}

enum class Answer { Yes, No, Up, Esc };

// One letter after the question, with Up as a way back.
Answer askOnRow(const QuestionLine& line) {
  const char yes = base::yesLetter(), no = base::noLetter();
  for (;;) {
    base::Kleur(base::kPairScreen);
    const std::string text = base::ProgTekst(line.text);
    base::PrintAt(line.row, kQuestionColumn, text);
    std::string answer(1, yes);
    int flags = base::kEditCapitals | base::kEditInverse, length = 1;
    base::Key keys = " " + base::keyTag(base::extendedKey(base::scan::kUp)) + " ";
    base::Positie(line.row, kQuestionColumn + static_cast<int>(text.size()));
    base::InvoerRegel(answer, flags, length, keys, std::string{yes, yes, no, no});
    if (base::isChar(keys, base::kEsc)) return Answer::Esc;
    if (base::isExtended(keys, base::scan::kUp)) {
      base::PrintAt(line.row, kQuestionColumn, std::string(70, ' '));
      return Answer::Up;
    }
    if (base::isChar(keys, base::kEnter))
      return !answer.empty() && base::capitalOf(answer[0]) == yes ? Answer::Yes : Answer::No;
  }
}

// The key fields chosen in the target's field chooser; empty after Esc.
std::optional<std::vector<int>> chooseKeyFields(Side& target) {
  auto& fields = target.genealogy.layout[engine::kPersons].fields;
  const int count = target.fieldCount(engine::kPersons);
  const engine::BestandType& b = target.bestand();
  const int preset[] = {b.VELDVOORNAAM, b.VELDACHTERNAAM, b.VELDGESLACHT, b.VELDGEBOORTEDATUM};
  for (int f = 1; f <= count; ++f) {
    const bool chosen = std::find(std::begin(preset), std::end(preset), f) != std::end(preset);
    if (chosen)
      fields[static_cast<std::size_t>(f)].VELDSTATUS &= ~pickers::kFieldUnmarked;
    else
      fields[static_cast<std::size_t>(f)].VELDSTATUS |= pickers::kFieldUnmarked;
  }
  int field = 1;
  const std::string name = pickers::VeldKeuze(fields, count, base::ProgTekst(txt::kPortKeyFieldsTitle), field,
                                              pickers::kChooserMarking);
  std::vector<int> keyFields;
  for (int f = 1; f <= count; ++f) {
    if ((fields[static_cast<std::size_t>(f)].VELDSTATUS & pickers::kFieldUnmarked) == 0)
      keyFields.push_back(f);
    fields[static_cast<std::size_t>(f)].VELDSTATUS &= ~pickers::kFieldUnmarked;
  }
  if (name.empty()) return std::nullopt;
  return keyFields;
}

}  // namespace

Question nextQuestion(Question asked, const ImportOptions& options) {
  switch (asked) {
    case Question::Merge:
      if (options.merge) return Question::AskOnDifference;
      return options.targetPersons == 0 && options.targetRelations == 0 ? Question::KeepNumbers
                                                                        : Question::Done;
    case Question::AskOnDifference:
      return Question::ListDropped;
    case Question::KeepNumbers:
      return Question::Done;
    case Question::ListDropped:
      return Question::WithinSource;
    case Question::WithinSource:
      return options.sameDefinition ? Question::KeyFields : Question::Done;
    case Question::KeyFields:
    case Question::Done:
      break;
  }
  return Question::Done;
}

OptionsOutcome ImportOpties(ImportOptions& options, Side& target) {
  std::vector<Question> asked;
  Question question = Question::Merge;
  for (;;) {
    if (question == Question::Done) break;
    if (question == Question::KeyFields) {
      const auto chosen = chooseKeyFields(target);
      clearWorkArea();
      if (!chosen) return OptionsOutcome::Stop;
      options.keyFields = *chosen;
      break;
    }
    const QuestionLine& line = lineOf(question);
    const Answer answer = askOnRow(line);
    if (answer == Answer::Esc) return OptionsOutcome::Stop;
    if (answer == Answer::Up) {
      if (asked.empty()) return OptionsOutcome::Back;
      question = asked.back();
      asked.pop_back();
      continue;
    }
    options.*line.answer = answer == Answer::Yes;
    if (question == Question::Merge) options.alsoWithinSource = options.merge;
    asked.push_back(question);
    question = nextQuestion(question, options);
  }
  if (!options.merge && (options.targetPersons != 0 || options.targetRelations != 0))
    options.keepNumbers = false;
  return OptionsOutcome::Done;
}

namespace {

std::string shortName(const std::string& name) {
  return name.size() > 25 ? "...." + name.substr(name.size() - 21) : name;
}

void centred(int row, int column, const std::string& text) {
  base::PrintAt(row, std::max(1, column - static_cast<int>(text.size()) / 2), text);
}

std::string cell(const std::string& text, int width) {
  std::string shown = text.substr(0, std::min(text.find('\x1b'), text.size()));
  shown.resize(static_cast<std::size_t>(width), ' ');
  return shown;
}

void drawPage(const DuplicateCandidate& pair, const Side& source, const Side& target, int page) {
  base::Kleur(base::kPairScreen);
  base::KaderTeken(3, 2, 23, 79, base::kFrameClear);
  const std::string line(27, '\xC4');
  base::PrintAt(4, 22, "\xDA" + line + "\xC2" + line + "\xBF");
  base::PrintAt(20, 22, "\xC0" + line + "\xC1" + line + "\xD9");
  centred(3, 36, shortName(source.stem));
  centred(3, 64, shortName(pair.existingTarget ? target.stem : source.stem));
  const int count = target.fieldCount(engine::kPersons);
  for (int row = 0; row < kFieldsPerPage; ++row) {
    const int f = (page - 1) * kFieldsPerPage + 1 + row;
    base::Kleur(base::kPairScreen);
    if (f > count) {
      base::PrintAt(5 + row, 3,
                    std::string(kNameWidth, ' ') + "\xB3" + std::string(kTextWidth, ' ') + "\xB3" +
                        std::string(kTextWidth, ' ') + "\xB3");
      continue;
    }
    const Comparison& a = pair.sourceSide->at(static_cast<std::size_t>(f));
    const Comparison& b = pair.candidateSide->at(static_cast<std::size_t>(f));
    base::PrintAt(5 + row, 3,
                  cell(engine::fieldText(target.field(engine::kPersons, f).VELDNAAM), kNameWidth) + "\xB3");
    if (!(a == b)) base::inverseColour();
    base::Print(cell(a.text(), kTextWidth));
    base::Kleur(base::kPairScreen);
    base::Print("\xB3");
    if (!(a == b)) base::inverseColour();
    base::Print(cell(b.text(), kTextWidth));
    base::Kleur(base::kPairScreen);
    base::Print("\xB3");
  }
  base::PrintAt(base::terminal().rows(), 1, std::string(80, ' '));
  base::Positie(base::terminal().rows(), 2);
  base::TekstSneltoets("\xDBPgUp\xDB, \xDBPgDn\xDB.");
}

}  // namespace

Decision DubbelVergelijk(const DuplicateCandidate& pair, const Side& source, const Side& target) {
  const base::ScreenGuard keep(3, 2, base::terminal().rows(), 79);
  const int count = target.fieldCount(engine::kPersons);
  const char yes = base::yesLetter(), no = base::noLetter();
  int page = 1;
  for (;;) {
    drawPage(pair, source, target, page);
    base::Kleur(base::kPairMessage);
    base::KaderTeken(21, 3, 23, 78, base::kFrameDouble);
    const std::string question = base::ProgTekst(txt::kPortSamePersonQuestion);
    base::PrintAt(22, 5, question);
    std::string answer(1, yes);
    int flags = base::kEditCapitals | base::kEditInverse, length = 1;
    base::Key keys = " " + base::keyTag(base::extendedKey(base::scan::kPageUp)) + " " +
                     base::keyTag(base::extendedKey(base::scan::kPageDown)) + " ";
    base::Positie(22, 5 + static_cast<int>(question.size()));
    base::InvoerRegel(answer, flags, length, keys, std::string{yes, yes, no, no});
    base::Kleur(base::kPairScreen);
    if (base::isChar(keys, base::kEsc)) return Decision::Stop;
    if (base::isChar(keys, base::kEnter))
      return !answer.empty() && base::capitalOf(answer[0]) == yes ? Decision::Same : Decision::Different;
    if (base::isExtended(keys, base::scan::kPageUp)) page = std::max(page - 1, 1);
    if (base::isExtended(keys, base::scan::kPageDown) && page * kFieldsPerPage < count) ++page;
  }
}

}  // namespace tolbrix::transfer
