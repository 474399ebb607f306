// The order of the import's questions and the folder of another installation.
#include "transfer/import_options.h"

#include <gtest/gtest.h>

#include "transfer/port_runs.h"

namespace tolbrix::transfer {
namespace {

TEST(ImportQuestions, FollowTheAnswersGiven) {
  ImportOptions merging;
  merging.merge = true;
  ImportOptions intoEmpty;
  ImportOptions intoFilled;
  intoFilled.targetPersons = 5;
  ImportOptions sameDefinition = merging;
  sameDefinition.sameDefinition = true;
  const struct {
    Question asked;
    const ImportOptions& options;
    Question next;
  } cases[] = {
      {Question::Merge, merging, Question::AskOnDifference},
      {Question::Merge, intoEmpty, Question::KeepNumbers},
      {Question::Merge, intoFilled, Question::Done},
      {Question::KeepNumbers, intoEmpty, Question::Done},
      {Question::AskOnDifference, merging, Question::ListDropped},
      {Question::ListDropped, merging, Question::WithinSource},
      {Question::WithinSource, merging, Question::Done},
      {Question::WithinSource, sameDefinition, Question::KeyFields},
  };
  for (const auto& c : cases)
    EXPECT_EQ(nextQuestion(c.asked, c.options), c.next) << static_cast<int>(c.asked);
}

TEST(OtherInstallation, IsTheFolderAboveItsLanguageFolder) {
  const struct {
    const char* chosen;
    const char* installation;
  } cases[] = {{"C:\\OLD\\NL\\", "C:\\OLD"}, {"C:\\OLD\\gb\\", "C:\\OLD"}, {"D:\\TQ\\D\\", "D:\\TQ"},
               {"C:\\OLD\\F\\", "C:\\OLD"},  {"C:\\OLD\\DATA\\", ""},      {"C:\\OLDNL\\", ""}};
  for (const auto& [chosen, installation] : cases)
    EXPECT_EQ(installationFolderOf(chosen), installation) << chosen;
}

TEST(OtherInstallation, IsProposedWhereItCanBeTakenAndNeverInsideTheRunningOne) {
  const struct {
    const char* current;
    const char* proposed;
  } cases[] = {
      {"C:\\TQ32", "C:\\TOLBRIX\\GB\\"},  // an installation in a TQ folder: the usual name beside it
      {"D:\\PROGS\\TQ32", "D:\\PROGS\\TOLBRIX\\GB\\"},
      {"C:\\TOLBRIX", "C:\\OLD\\GB\\"},  // the usual name would lie inside: the other one beside it
      {"C:\\HOME\\TOLBRIX", "C:\\HOME\\OLD\\GB\\"},
      {"C:", ""},  // at the root of a drive there is no place beside it
  };
  for (const auto& [current, proposed] : cases)
    EXPECT_EQ(proposedOtherFolder(current, "GB", {"TOLBRIX", "OLD"}), proposed) << current;
}

}  // namespace
}  // namespace tolbrix::transfer
