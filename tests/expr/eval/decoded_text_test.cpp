// A text or a condition worked out a second time from the same code is worked out from its
// decoded form: it gives what reading it from the code gives, result, flags and buffers alike.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fields/display_state.h"
#include "engine/model.h"
#include "expr/compiler.h"
#include "expr/eval/evaluation.h"
#include "expr/eval/evaluator.h"
#include "expr/eval/host.h"
#include "family_fixture.h"

namespace tolbrix::expr {
namespace {

using testing::FamilyGenealogy;
using namespace testing;  // the family's record numbers

// What one evaluation leaves behind.
struct Outcome {
  std::string text;
  bool failed = false;
  bool filled = false;
  std::int32_t person = 0;
  std::int32_t marriage = 0;

  bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
  return out << '"' << o.text << "\" failed " << o.failed << " filled " << o.filled << " person " << o.person
             << " marriage " << o.marriage;
}

// Works out the body onto a text that already holds something, from the given VELDGEVULD.
Outcome outcome(std::string_view body, std::int32_t person, bool filledBefore, EvalFlags flags) {
  engine::RecordLees(engine::kPersons, person);
  VELDGEVULD = filledBefore;
  EXPRFOUT = true;
  std::string out = "before|";
  appendText(out, body, flags);
  return {out, EXPRFOUT, VELDGEVULD, engine::TABEL[engine::kPersons].RECORDNUMMER,
          engine::TABEL[engine::kRelations].RECORDNUMMER};
}

// The first evaluation of a body reads its code; the next ones are of its decoded form, and
// must leave the same behind, for several persons, flags before and privacy limits.
template <typename Evaluate>
void expectDecodedAsRead(std::string_view source, std::string_view body, Evaluate evaluate) {
  for (const std::int32_t person : {kKees, kWillem, kGerrit, kTrijntje}) {
    for (const bool filledBefore : {false, true}) {
      for (const std::int32_t limit :
           {std::int32_t{engine::kPrivacyShowAll}, std::int32_t{engine::kPrivacyDead}}) {
        const engine::ScopedPrivacyLimit privacy(limit);
        engine::RecordLees(engine::kRelations, kWillemAndJohanna);
        for (const EvalFlags flags : {kPersonContext, kRelationContext}) {
          eval::forgetDecodedCode();
          const auto read = evaluate(body, person, filledBefore, flags);
          const auto decoded = evaluate(body, person, filledBefore, flags);
          EXPECT_EQ(decoded, read) << source << " for " << person << " limit " << limit;
          EXPECT_EQ(evaluate(body, person, filledBefore, flags), read) << source;
        }
      }
    }
  }
}

const std::vector<std::string_view> kTexts = {
    // literals, fields and variables
    "\"a\" + \"\" + \"b\"",
    "GivenNames + \" \" + Surname",
    "\"   \" + GivenNames",
    "Surname + BirthDate + DeathDate + BirthPlace",
    "Sex + \"/\" + Publication",
    "Notes",
    "#1$ + \"x\" + #2$",
    "GivenNames(2-3) + Surname(\"e\"-)",
    // the decoded functions, nested, filled and empty, failing inside
    "FILLED$(\" born \" + BirthDate) + FILLED$(\" in \" + BirthPlace) + \".\"",
    "FILLED$(\" (\" + YEAR$(DeathDate) + \")\")",
    "FILLED$(\"constant\")",
    "FILLED$(\"   \" + \"\")",
    "FILLED$(FILLED$(\" \" + BirthPlace) + FILLED$(\" \" + GivenNames))",
    "FILLED$(\" \" + STR$(1/0)) + GivenNames",
    "TRIM$(\"  \" + GivenNames + \" \" + Surname + \"  \")",
    "TRIM$(\"   \")",
    "TRIM$(TRIM$(\" a \") + \" \" + TRIM$(\" \" + BirthPlace + \" \"))",
    "TRIM$([FATHER]GivenNames + \" \" + [FATHER]Surname) + \" & \" + TRIM$([MOTHER]GivenNames)",
    "IF$(Sex = \"F\", \"she\", \"he\") + IF$(Father <> 0, \" has a father\", \"\")",
    "IF$(Sex = \"F\" AND Father <> 0, GivenNames, Surname + \"!\")",
    "IF$(1/0 = 1, \"a\", \"b\") + \"after\"",
    "IF$(LEN(GivenNames) > 3, FILLED$(\" \" + BirthPlace), TRIM$(\" x \"))",
    "IF$(Sex = \"M\", STR$(1/0), \"fine\")",
    // relatives held over items, and items read as before
    "[FATHER]GivenNames + \" \" + [FATHER]Surname + \" \" + GivenNames",
    "[FATHER]GivenNames + FILLED$(\" \" + [FATHER]Surname) + [FATHER]BirthDate",
    "[FATHER][MOTHER]GivenNames + \"-\" + [MOTHER]Surname",
    "UCASE$(GivenNames) + LEFT$(Surname, 2) + STR$(3) + CHR$(65)",
    "AGE$(BirthDate, DeathDate, 1) + \"|\" + YEAR$(BirthDate)",
    "STR$(1/0) + GivenNames",
    "LASTCHAR$ + GivenNames",
    // a marriage's own fields and its partners
    "CivilDate + FILLED$(\" in \" + CivilPlace) + IF$(CivilPlace = \"\", \"?\", \"!\")",
    "TRIM$([HUSBAND]GivenNames + \" \" + [HUSBAND]Surname) + \" x \" + [WIFE]Surname(2-3)",
};

TEST_F(FamilyGenealogy, ADecodedTextGivesWhatItsItemsGive) {
  for (const std::string_view source : kTexts) {
    std::string code;
    if (!ExpressieCompileer(source, code, kTextKind) || (code[0] == 0 && code[1] == 0)) {
      ADD_FAILURE() << source << " does not compile to a body";
      continue;
    }
    expectDecodedAsRead(source, std::string_view(code).substr(2), outcome);
  }
}

TEST_F(FamilyGenealogy, ADecodedTextFollowsItsCodeWhenTheCodeChanges) {
  std::string code;
  ASSERT_TRUE(ExpressieCompileer("FILLED$(\" \" + GivenNames) + \"!\"", code, kTextKind));
  readPerson(kKees);
  const std::string_view body = std::string_view(code).substr(2);
  EXPECT_EQ(TextBer(body, kPersonContext), " Kees!");
  EXPECT_EQ(TextBer(body, kPersonContext), " Kees!");
  // The exclamation mark written over in place, as a running program may write into its code.
  code.back() = '?';
  EXPECT_EQ(TextBer(body, kPersonContext), " Kees?");
  EXPECT_EQ(TextBer(body, kPersonContext), " Kees?");
  readPerson(kWillem);
  EXPECT_EQ(TextBer(body, kPersonContext), " Willem?");
}

// What one evaluation of a condition leaves behind.
struct ConditionOutcome {
  bool holds = false;
  bool failed = false;
  bool filled = false;
  std::int32_t person = 0;

  bool operator==(const ConditionOutcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ConditionOutcome& o) {
  return out << "holds " << o.holds << " failed " << o.failed << " filled " << o.filled << " person "
             << o.person;
}

ConditionOutcome conditionOutcome(std::string_view body, std::int32_t person, bool filledBefore,
                                  EvalFlags flags) {
  engine::RecordLees(engine::kPersons, person);
  VELDGEVULD = filledBefore;
  EXPRFOUT = true;
  const bool holds = Expressie(body, flags);
  return {holds, EXPRFOUT, VELDGEVULD, engine::TABEL[engine::kPersons].RECORDNUMMER};
}

const std::vector<std::string_view> kConditions = {
    // numbers: constants, variables, fields and worked-out sides
    "Father <> 0 OR Mother <> 0",
    "Father <> 0 AND Mother <> 0",
    "#1 = 0 AND 300 > #2",
    "LEN(GivenNames) > 3 OR [FATHER]Father = 0",
    "1/0 = 1 OR Sex = \"M\"",
    "1 ~ 1",
    "NOT (Sex = \"F\") AND (Father = 0 OR NOT Mother = 0)",
    // texts and dates: compared with "" item by item, or worked out whole
    "BirthDate + BirthPlace <> \"\"",
    "GivenNames + \" \" + Surname = \"\"",
    "Notes <> \"\"",
    "LASTCHAR$ = \"\"",
    "TRIM$(\"  \" + BirthPlace) == \"\"",
    "STR$(1/0) = \"\"",
    "Sex = \"m\" OR Sex == \"F\"",
    "Surname ~ \"er\" AND GivenNames ~! \"x\"",
    "BirthDate < DeathDate",
    "[FATHER]GivenNames + \"\" > [MOTHER]GivenNames",
};

TEST_F(FamilyGenealogy, ADecodedConditionGivesWhatItsCodeGives) {
  for (const std::string_view source : kConditions) {
    std::string code;
    if (!ExpressieCompileer(source, code, kConditionKind)) {
      ADD_FAILURE() << source << " does not compile";
      continue;
    }
    expectDecodedAsRead(source, std::string_view(code).substr(2), conditionOutcome);
  }
}

TEST_F(FamilyGenealogy, ADecodedComparisonOfTheLastCharacterFollowsTheOutput) {
  struct Output : ExpressionHost {
    std::string last;
    std::string lastCharacter() const override { return last; }
  } output;
  setExpressionHost(&output);
  for (const std::string_view source : {"LASTCHAR$ = \"\"", "LASTCHAR$ <> \"\"", "LASTCHAR$ == \"\""}) {
    std::string code;
    ASSERT_TRUE(ExpressieCompileer(source, code, kConditionKind)) << source;
    const std::string_view body = std::string_view(code).substr(2);
    const bool emptyHolds = source.find("<>") == std::string_view::npos;
    eval::forgetDecodedCode();
    for (const std::string_view last : {"", ".", "", " ", "."}) {
      output.last = last;
      EXPECT_EQ(Expressie(body, kPersonContext), last.empty() == emptyHolds)
          << source << " after '" << last << "'";
      EXPECT_FALSE(EXPRFOUT) << source;
    }
  }
  setExpressionHost(nullptr);
}

TEST_F(FamilyGenealogy, ADecodedConditionFollowsItsCodeWhenTheCodeChanges) {
  std::string code;
  ASSERT_TRUE(ExpressieCompileer("Father <> 0 AND GivenNames <> \"\"", code, kConditionKind));
  const std::string_view body = std::string_view(code).substr(2);
  readPerson(kKees);
  EXPECT_TRUE(Expressie(body, kPersonContext));
  EXPECT_TRUE(Expressie(body, kPersonContext));
  // The joiner written over in place, as a running program may write into its code.
  const auto joiner = code.find('A', 2);
  ASSERT_NE(joiner, std::string::npos);
  // Gerrit has no father: the condition holds for him only when the joiner is OR.
  readPerson(kGerrit);
  EXPECT_FALSE(Expressie(body, kPersonContext));
  code[joiner] = 'O';
  EXPECT_TRUE(Expressie(body, kPersonContext));
  EXPECT_TRUE(Expressie(body, kPersonContext));
}

}  // namespace
}  // namespace tolbrix::expr
