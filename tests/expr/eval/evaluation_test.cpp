#include "expr/eval/evaluation.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>

#include "base/io/settings.h"
#include "base/io/sysinfo.h"
#include "base/text/fixed_point.h"
#include "engine/fields/display_state.h"
#include "eval_fixture.h"
#include "expr/eval/evaluator.h"

namespace tolbrix::expr {
namespace {

using testing::body;
using testing::compiled;
using testing::EvalGenealogy;

constexpr std::uint32_t kText = 1, kNumber = 2, kLogical = 4;

std::string number(std::string_view source) {
  const std::string code = compiled(source, kNumber);
  if (code.starts_with("<")) return code;
  const base::FixedPoint value = GetalBer(body(code, kNumber), kPersonContext);
  return EXPRFOUT ? "<fails>" : base::FixNaarTekst(value);
}

std::string text(std::string_view source, EvalFlags flags = kPersonContext) {
  const std::string code = compiled(source, kText);
  if (code.starts_with("<")) return code;
  const std::string value = TextBer(body(code, kText), flags);
  return EXPRFOUT ? "<fails>" : value;
}

bool holds(std::string_view source) {
  const std::string code = compiled(source, kLogical);
  return Expressie(code.substr(2), kPersonContext);
}

TEST(NumberEvaluator, AppliesOperatorsFromLeftToRight) {
  const EvalGenealogy genealogy;
  const struct {
    std::string_view source, value;
  } cases[] = {
      {"2+3*4", "20"},
      {"2+(3*4)", "14"},
      {"1/3", "0.3333"},
      {"2/3", "0.6667"},
      {"0.0001*0.5", "0"},
      {"0.0003*0.5", "0.0002"},
      {"-7 \\ 2", "-3"},
      {"-7 % 2", "-1"},
      {"7.5 % 2", "1.5"},
      {"2 ^ 0.5", "1.4142"},
      {"1/0", "<fails>"},
      {"5 \\ 0", "<fails>"},
      {"5 % 0", "<fails>"},
      {"10 ^ 100", "<fails>"},
      {"0 ^ -1", "<fails>"},
      {"COUNT*2", "24"},
      {"NR", "7"},
      {"TRUE", "-1"},
      {"BINAND(12,10)", "8"},
      {"BINOR(12,3)", "15"},
      {"BINNOT(0)", "-1"},
      {"LEN(\"abc\")", "3"},
      {"VAL(\"12.5x\")", "12.5"},
      {"VAL(\"7\")", "7"},
      {"VAL(\"-12\")", "-12"},
      {"VAL(\"007\")", "7"},
      {"VAL(\"-0\")", "0"},
      {"VAL(\"12345678901234\")", "12345678901234"},
      {"VAL(\"123456789012345\")", "123456789012345"},
      {"VAL(\" 5\")", "5"},
      {"VAL(\"5 \")", "5"},
      {"VAL(\"-\")", "0"},
      {"VAL(\"\")", "0"},
      {"ASC(\"A\")", "65"},
      {"YEAR(BIRTH)", "1900"},
      {"DVAL(BIRTH)", "19000615"},
      {"YEAR(\"\")", "0"},
      {"INSTR(1,\"\",\"\")", "1"},
      {"INSTR(1,\"abc\",\"\")", "0"},
      {"INSTR(0,\"abc\",\"b\")", "<fails>"},
      {"INSTR(1,\"abcb\",\"b\")", "2"},
      {"IF(COUNT=12,1,2)", "1"},
      {"IF(COUNT=11,1,2)", "2"},
      {"EVAL(\"6*7\")", "42"},
      {"EVAL(\"(\")", "0"},
      {"RECORDNUMBER(1)", "7"},
      {"RECORDNUMBER(5)", "<fails>"},
      {"CVI(MKI$(-2))", "-2"},
      {"CVL(MKL$(70000))", "70000"},
      {"CVI(\"a\")", "<fails>"},
      {"FIELDEXIST(\"SURNAME\",0)", "-1"},
      {"FIELDEXIST(\"GHOST\",0)", "0"},
      {"FIELDNUMBER(\"WIFE\",2)", "3"},
      {"FIELDTYPE(\"BIRTH\",1)", "44"},
      {"FIELDTYPE(\"BIRTH\",3)", "<fails>"},
      {"INFOLEN(\"aaa bbb ccc\",4)", "3"},
      {"INFOLEN(\"x\",0)", "<fails>"},
      {"CHECKMARK(2,CHR$(2))", "-1"},
      {"CHECKMARK(1,CHR$(2))", "0"},
      {"CHECKMARK(0,\"\")", "<fails>"},
      {"STATUS", "0"},
      {"MARRIAGES", "0"},
  };
  for (const auto& [source, value] : cases) EXPECT_EQ(number(source), value) << source;
}

TEST(NumberEvaluator, GuardsTheSmallestValueDividedByMinusOne) {
  const EvalGenealogy genealogy;
  // The smallest fixed-point value divided by the smallest step below zero, both as literals.
  const std::string smallest =
      std::string("\x02", 1) + base::FixPak(std::numeric_limits<base::FixedPoint>::min());
  const std::string minusOne = std::string("\x02", 1) + base::FixPak(-1);
  (void)GetalBer(smallest + "\\" + minusOne, 0);
  EXPECT_TRUE(EXPRFOUT);
  const std::string remainder = smallest + "%" + minusOne;
  EXPECT_EQ(GetalBer(remainder, 0), 0);
  EXPECT_FALSE(EXPRFOUT);
}

TEST(NumberEvaluator, GivesTheMissingValueForAnEmptyFieldInSortKeys) {
  const EvalGenealogy genealogy;
  const std::string code = body(compiled("1+FATHER", kNumber), kNumber);
  EXPECT_EQ(GetalBer(code, kPersonContext | kSortKeyMode), kMissingNumber);
  EXPECT_EQ(GetalBer(code, kPersonContext), 10000);
}

TEST(NumberEvaluator, EvalOfItselfFailsInsteadOfOverflowing) {
  const EvalGenealogy genealogy;
  EvalGenealogy::set(engine::testing::kGivenNames, "EVAL(GIVEN)");
  EXPECT_EQ(number("EVAL(GIVEN)"), "<fails>");
  EvalGenealogy::set(engine::testing::kGivenNames, "EVAL$(GIVEN)");
  EXPECT_EQ(text("EVAL$(GIVEN)"), "<fails>");
}

TEST(TextEvaluator, WorksOutItemsAndFunctions) {
  const EvalGenealogy genealogy;
  const struct {
    std::string_view source, value;
  } cases[] = {
      {"SURNAME+\", \"+GIVEN", "Berg, Jan Pieter"},
      {"SURNAME(2-3)", "er"},
      {"SURNAME(-2)", "Be"},
      {"MID$(\"abc\",2,5)", "bc   "},
      {"MID$(\"abc\",5,-1)", ""},
      {"MID$(\"abc\",0,1)", "<fails>"},
      {"LEFT$(\"abc\",5)", "abc  "},
      {"RIGHT$(\"abc\",5)", "  abc"},
      {"LEFT$(\"abc\",2)", "ab"},
      {"INSERT$(\"abcdef\",3,\"XY\")", "abXYef"},
      {"STR$(2.5,0)", "2"},
      {"STR$(0.5,2)", "0.50"},
      {"STR$(-0.25,1)", "-0.2"},
      {"STR$(1/3)", "0.3333"},
      {"CHR$(27)", "\x1B\x1B"},
      {"STRING$(2,27)", "\x1B\x1B\x1B\x1B"},
      {"STRING$(3,42)", "***"},
      {"CENTER$(\"ab\",7,42)", "**ab***"},
      {"LSET$(\"ab\",4)", "ab  "},
      {"RSET$(\"ab\",4,46)", "..ab"},
      {"TRIM$(\"  a b  \")", "a b"},
      {"UCASE$(\"abc\")", "ABC"},
      {"LCASE$(\"ABC\")", "abc"},
      {"ROMAN$(1994)", "MCMXCIV"},
      {"ROMAN$(0)", ""},
      {"AGE$(BIRTH,DEATH)", "49"},
      {"AGE$(BIRTH,\"15-06-1950\")", "50"},
      {"AGE$(DEATH,BIRTH)", ""},
      {"[AGE]", "49"},
      {"[INITIALS]", "J.P."},
      {"IF$(,\"a\",\"b\")", "a"},
      {"IF$(COUNT>12,\"a\",\"b\")", "b"},
      {"EVAL$(\"SURNAME+\"\"!\"\"\")", "<does not compile>"},
      {"EVAL$(\"SURNAME\")", "Berg"},
      {"FILLED$(\"x\"+GIVEN)", "xJan Pieter"},
      {"FILLED$(\"x\"+BPLACE)", ""},
      {"BOLD$(\"a\")", "\x1B@a\x1B`"},
      {"STYLE$(30,\"a\")", "<fails>"},
      {"FIELDNAME$(5,1)", "SURNAME"},
      {"CONTENTS$(12,1)", "0"},
      {"CONTENTS$(5,1)", "Berg"},
      {"CHILD$(0,\",\",SURNAME)", ""},
      {"PARTNER$(0,\",\",SURNAME)", ""},
      {"ANCESTOR$(1,SURNAME)", "Berg"},
      {"ANCESTOR$(0,SURNAME)", ""},
      {"STR$(COUNT)+\"x\"", "12x"},
  };
  for (const auto& [source, value] : cases) EXPECT_EQ(text(source), value) << source;
}

TEST(TextEvaluator, WorksOutNestedFunctionsBetweenOtherItems) {
  const EvalGenealogy genealogy;
  const struct {
    std::string_view source, value;
  } cases[] = {
      {"\"<\"+IF$(COUNT=12,FILLED$(\" \"+GIVEN),\"no\")+\">\"", "< Jan Pieter>"},
      {"\"<\"+IF$(COUNT=13,FILLED$(\" \"+GIVEN),\"no\")+\">\"", "<no>"},
      {"\"a\"+IF$(COUNT=12,\"\",\"x\")+\"b\"", "ab"},
      {"\"a\"+FILLED$(\" \"+BPLACE)+\"b\"", "ab"},
      {"\"a\"+FILLED$(\" in \"+PLACE)+\".\"", "a in Delft."},
      {"\"[ \"+TRIM$(\"  \"+GIVEN+\"  \")+\" ]\"", "[ Jan Pieter ]"},
      {"\"[\"+TRIM$(\"   \")+\"]\"", "[]"},
      {"TRIM$(IF$(,TRIM$(\" a \")+\" \",\"b\")+FILLED$(\" \"+BPLACE))", "a"},
      {"IF$(,IF$(COUNT>12,\"x\",IF$(,SURNAME,\"y\")),\"z\")", "Berg"},
      {"\"a\"+FILLED$(MID$(\"abc\",0,1))+\"b\"", "<fails>"},
      {"\"a\"+IF$(,TRIM$(MID$(\"abc\",0,1)),\"b\")", "<fails>"},
  };
  for (const auto& [source, value] : cases) EXPECT_EQ(text(source), value) << source;
}

TEST(TextEvaluator, PutsTheLengthOfABinaryBlockInItsHeader) {
  const EvalGenealogy genealogy;
  EXPECT_EQ(text("\"a\"+BINARY$(\"xy\"+SURNAME)+\"b\""), std::string("a\x1B\x80\x0E\0\0\0\0\0xyBergb", 16));
  EXPECT_EQ(text("BINARY$(\"\")"), std::string("\x1B\x80\x08\0\0\0\0\0", 8));
  EXPECT_EQ(text("\"a\"+BINARY$(MID$(\"abc\",0,1))"), "<fails>");
}

TEST(TextEvaluator, AppendsToWhatIsThereAndLeavesItOnFailure) {
  const EvalGenealogy genealogy;
  const auto append = [](std::string& out, std::string_view source) {
    appendText(out, body(compiled(source, kText), kText), kPersonContext);
  };
  std::string out = "kept ";
  append(out, "TRIM$(\"  a \")+FILLED$(\" \"+BPLACE)");
  EXPECT_EQ(out, "kept a");
  append(out, "\"b\"+MID$(\"abc\",0,1)");
  EXPECT_TRUE(EXPRFOUT);
  EXPECT_EQ(out, "kept a");
}

TEST(TextEvaluator, FilledLeavesTheContentFlagAsItFoundItWhenEmpty) {
  const EvalGenealogy genealogy;
  for (const bool before : {false, true}) {
    VELDGEVULD = before;
    EXPECT_EQ(text("FILLED$(\" \"+BPLACE)"), "");
    EXPECT_EQ(VELDGEVULD, before);
  }
  VELDGEVULD = false;
  EXPECT_EQ(text("\"a\"+FILLED$(\" \"+PLACE)"), "a Delft");
  EXPECT_TRUE(VELDGEVULD);
}

TEST(TextEvaluator, TrimsBlanksAtBothEndsAndZeroBytesAtTheEnd) {
  using namespace std::string_literals;
  const struct {
    std::string text, both, right, left;
  } cases[] = {
      {"", "", "", ""},
      {"   ", "", "", ""},
      {"  a b  ", "a b", "  a b", "a b  "},
      {"a\0 \0"s, "a", "a", "a\0 \0"s},
      {"\0a "s, "\0a"s, "\0a"s, "\0a "s},
      {" \0 "s, "", "", "\0 "s},
  };
  for (const auto& [text, both, right, left] : cases) {
    EXPECT_EQ(eval::trimmed(text), both) << text;
    EXPECT_EQ(eval::rightTrimmed(text), right) << text;
    EXPECT_EQ(eval::leftTrimmed(text), left) << text;
    std::string inPlace = "x " + text;
    eval::trimInPlace(inPlace, 2);
    EXPECT_EQ(inPlace, "x " + both) << text;
    inPlace = text;
    eval::leftTrimInPlace(inPlace);
    EXPECT_EQ(inPlace, left) << text;
  }
}

// A field item shows a text without its leading blanks and nothing for an absent field; a hidden record shows
// nothing but its surname's stand-in, while its relation and CONTENTS$, which looks past the privacy limit,
// still show theirs.
TEST(TextEvaluator, ShowsEveryKindOfFieldAsItsItem) {
  using namespace engine::testing;
  const EvalGenealogy genealogy;
  EvalGenealogy::set(kBaptismPlace, "   Leiden");
  EvalGenealogy::set(kPublication, "J");
  (void)engine::VeldInhoudPut(engine::kRelations, -kCivilDate, "01-05-1925");
  const struct {
    std::string_view source, shown;
    bool ofThePerson;
  } cases[] = {
      {"GIVEN", "Jan Pieter", true}, {"SURNAME", "Berg", true},        {"BIRTH", "15-06-1900", true},
      {"BAPTISM", "", true},         {"BPLACE", "Leiden", true},       {"PLACE(2-3)", "el", true},
      {"PUBLIC", "J", true},         {"WEDDING", "01-05-1925", false}, {"CONTENTS$(5,1)", "Berg", false},
  };
  for (const auto& [source, shown, ofThePerson] : cases) EXPECT_EQ(text(source), shown) << source;

  engine::fieldsOf(engine::kPersons)[kBirthPlace].VELDSTATUS |= eval::kAbsentField;
  EXPECT_EQ(text("PLACE"), "") << "an absent field";
  engine::fieldsOf(engine::kPersons)[kBirthPlace].VELDSTATUS &= ~eval::kAbsentField;

  const engine::ScopedPrivacyLimit limit(engine::kPrivacyDead);
  engine::TABEL[engine::kPersons].PRIVACYNIVEAU = engine::kPrivacyAlive;
  for (const auto& [source, shown, ofThePerson] : cases) {
    const std::string hidden = source == "SURNAME" ? base::PRIVACYTEKST : "";
    EXPECT_EQ(text(source), ofThePerson ? hidden : std::string(shown)) << source << " of a hidden person";
  }
}

TEST(TextEvaluator, CutsAPartOfAFieldBetweenTexts) {
  const EvalGenealogy genealogy;
  EvalGenealogy::set(engine::testing::kGivenNames, "Abc (def Ghi)");
  EXPECT_EQ(text("GIVEN(\"(\"-\")\")"), "def Ghi");
  EXPECT_EQ(text("GIVEN(\"x\"-)"), "");
  EXPECT_EQ(text("GIVEN(6-)"), "def Ghi)");
}

TEST(TextEvaluator, ChangesTheCaseOfVisibleCharactersOnly) {
  const EvalGenealogy genealogy;
  EXPECT_EQ(text("UCASE$(UNDERLINE$(\"ab\"))"),
            "\x1B"
            "AAB\x1B"
            "a");
  EXPECT_EQ(text("LCASE$(UNDERLINE$(\"AB\"))"),
            "\x1B"
            "Aab\x1B"
            "a");
}

// "van der Berg" reads as "Berg, van der" where the surname leads; its code is Berg's all the same.
TEST(TextEvaluator, SoundsASurnameWithoutItsPrefixWords) {
  const EvalGenealogy genealogy;
  const engine::ScopedGlobal<std::string> prefixes(engine::VOORVOEGSEL, " VAN  DER  DE ");
  const engine::ScopedGlobal<std::int16_t> options(
      base::SYSINFO.OPTIES, static_cast<std::int16_t>(base::SYSINFO.OPTIES | base::kOptionSurnamePrefixes));
  const engine::ScopedGlobal<std::int16_t> display(engine::WEERGAVEOPTIES, engine::kSurnameBeforePrefix);
  EvalGenealogy::set(engine::testing::kSurname, "van der Berg");
  const struct {
    std::string_view source, value;
  } cases[] = {{"SOUNDEX$(SURNAME)", "B620"},  {"SOUNDEX$(SURNAME,8)", "183"},
               {"SOUNDEX$(\"Berg\")", "B620"}, {"SOUNDEX$(\"de Vries\",8)", "984"},
               {"SOUNDEX$(\"Van\")", "V500"},  {"SURNAME", "Berg, van der"}};
  for (const auto& [source, value] : cases) EXPECT_EQ(text(source), value) << source;
  EXPECT_TRUE(holds("SOUNDEX$(SURNAME)=SOUNDEX$(\"Berg\")"));
  EXPECT_TRUE(holds("SOUNDEX$(SURNAME,8)=SOUNDEX$(\"Berg\",8)"));
}

TEST(TextEvaluator, MakesSortKeys) {
  const EvalGenealogy genealogy;
  using engine::testing::kSurname;
  const auto key = [](std::string_view source) { return text(source, kPersonContext | kSortKeyMode); };
  const auto options = base::SYSINFO.OPTIES;
  base::SYSINFO.OPTIES = static_cast<std::int16_t>(options & ~base::kOptionSurnamePrefixes);
  EvalGenealogy::set(kSurname, "van Dam");
  EXPECT_EQ(key("SURNAME"), "VANDAM\x01");
  EvalGenealogy::set(kSurname, "Dam, van");
  EXPECT_EQ(key("SURNAME"), "DAMVAN,\x01");
  base::SYSINFO.OPTIES = options;
  EXPECT_EQ(key("SURNAME"), "DAM\x02 VAN\x01");
  EXPECT_EQ(key("\"lit\""), "lit");
  EXPECT_EQ(key("(\"lit\")"), "LIT\x01");
  EXPECT_EQ(key("BPLACE"), "\xFF\x01");
  EXPECT_EQ(key("\"x\"+TRIM$(\" ab \")+IF$(,\"cd\",\"e\")"),
            "xAB\x01"
            "CD\x01");
  EXPECT_EQ(key("FILLED$(\" \"+PLACE)+IF$(,\"\",\"e\")"), " Delft\xFF\x01");
  EvalGenealogy::set(engine::testing::kBirth, "25-12-1900");
  EXPECT_EQ(key("BIRTH"), std::string("\x01\x21\xEF\x89\x01", 5));
}

TEST(Comparisons, FollowTheMatchRules) {
  const EvalGenealogy genealogy;
  const struct {
    std::string_view source;
    bool holds;
  } cases[] = {
      {"\"abc\"=\"ABC\"", true},
      {"\"abc\"==\"ABC\"", false},
      {"\"abc\"<>\"ABC\"", false},
      {"\"abc\"=\"ABCD\"", false},
      {"\"abd\"<>\"ABC\"", true},
      {"\"\"<>\"\"", false},
      {"\"\"=\" \"", false},
      {"BIRTH=BIRTH", true},
      {"\"XAB\"~\"AB\"", true},
      {"\"ABX\"~\"AB\"", true},
      {"\"ABX\"~\" AB\"", true},
      {"\"XAB\"~\" AB\"", false},
      {"\"XAB\"~\"AB \"", true},
      {"\"ABX\"~\"AB \"", false},
      {"\"AB\"~\" AB \"", true},
      {"\"XAB\"~\" AB \"", false},
      {"\"\"~\"\"", true},
      {"\"\"~\"A\"", false},
      {"\"\"~!\"A\"", true},
      {"COUNT>11", true},
      {"COUNT<=11", false},
      {"255=255", true},
      {"0<1", true},
      {"256>255", true},
      {"#3=0", true},
      {"#3<>0", false},
      {"BIRTH<DEATH", true},
      {"\"x\"<DEATH", false},
      {"\"x\">=DEATH", false},
      {"COUNT=12 AND COUNT=1 OR COUNT=12", true},  // a AND (b OR c)
      {"COUNT=1 AND 1/0=1", false},                // the rest is never reached
      {"NOT COUNT=1", true},
  };
  for (const auto& [source, expected] : cases) EXPECT_EQ(holds(source), expected) << source;
}

TEST(Comparisons, KeepTheErrorOfEitherOperand) {
  const EvalGenealogy genealogy;
  (void)holds("1/0=COUNT");
  EXPECT_TRUE(EXPRFOUT);
  (void)holds("COUNT=1/0");
  EXPECT_TRUE(EXPRFOUT);
  (void)holds("COUNT~1");
  EXPECT_TRUE(EXPRFOUT);
  (void)holds("COUNT=12");
  EXPECT_FALSE(EXPRFOUT);
}

// A text compared with "" is only looked at as far as the answer needs, yet the contents flag
// ends as the whole text would leave it: FILLED$ around the condition depends on that.
TEST(Comparisons, WithTheEmptyTextAnswerAndMarkContentsAsTheWholeTextWould) {
  const EvalGenealogy genealogy;
  const struct {
    std::string_view source;
    bool holds;
    bool filled;
  } cases[] = {
      {"BAPTISM + BPLACE <> \"\"", false, false},
      {"BIRTH + BPLACE <> \"\"", true, true},
      {"BPLACE + PLACE = \"\"", false, true},
      {"BIRTH + PLACE == \"\"", false, true},
      {"\" \" + PLACE <> \"\"", true, true},
      {"\" \" + BPLACE <> \"\"", true, false},
      {"BPLACE == \"\"", true, false},
      {"UCASE$(BPLACE) + PLACE <> \"\"", true, true},
      {"BPLACE + PLACE < \"\"", false, true},
      {"NOT BAPTISM + BPLACE = \"\"", false, false},
  };
  for (const auto& [source, expected, filled] : cases) {
    VELDGEVULD = false;
    EXPECT_EQ(holds(source), expected) << source;
    EXPECT_EQ(VELDGEVULD, filled) << source;
    EXPECT_FALSE(EXPRFOUT) << source;
  }
  EXPECT_EQ(text("FILLED$(IF$(\" \" + PLACE <> \"\", \"x\", \"y\"))"), "x");
  EXPECT_EQ(text("FILLED$(IF$(\" \" + BPLACE <> \"\", \"x\", \"y\"))"), "");
}

TEST(Conditions, EmptyCodeIsTrue) {
  EXPECT_TRUE(Expressie("", 0));
  EXPECT_TRUE(Expressie(std::string("S\0\0", 3), 0));
  EXPECT_FALSE(Expressie(std::string("s\0\0", 3), 0));
}

TEST(SortKeys, CompileDefinitionsPartByPart) {
  const EvalGenealogy genealogy;
  const CompiledKey literal = SleutelExpressie(engine::kPersons, "\"abc\"");
  EXPECT_FALSE(literal.compiled);
  EXPECT_TRUE(literal.code.empty());
  const CompiledKey mixed = SleutelExpressie(engine::kPersons, "SURNAME + GIVEN + COUNT*2");
  ASSERT_TRUE(mixed.compiled);
  std::string expected;
  ASSERT_TRUE(ExpressieCompileer("SURNAME+GIVEN+RMKL$(COUNT*2)", expected, kText | kSilent));
  EXPECT_EQ(mixed.code, expected.substr(2));
  EXPECT_TRUE(SleutelExpressie(engine::kPersons, "").compiled);
}

// Without a definition a table sorts by record number, and so does a definition that names the
// record-number field, also where its name is a keyword: in English the field is "Number", and
// NUMBER is a person's number in a report.
TEST(SortKeys, TheRecordNumberSortsAsANumber) {
  const EvalGenealogy genealogy;
  for (const std::string_view name : {"NR", "NUMBER"}) {
    engine::fieldsOf(engine::kPersons)[engine::testing::kNumber].VELDNAAM = std::string(name);
    for (const std::string& definition :
         {std::string(), std::string(name), "surname + " + std::string(name)}) {
      const CompiledKey key = SleutelExpressie(engine::kPersons, definition);
      ASSERT_TRUE(key.compiled) << definition;
      std::string previous;
      for (const std::int32_t record : {1, 2, 9, 10, 12, 100}) {
        engine::TABEL[engine::kPersons].RECORDNUMMER = record;
        const std::string value = TextBer(key.code, kPersonContext | kSortKeyMode);
        EXPECT_LT(previous, value) << "\"" << definition << "\" under " << name << ": record " << record;
        previous = value;
      }
    }
  }
}

TEST(RecordText, CutsTheNameBeforeItsNumber) {
  const EvalGenealogy genealogy;
  EXPECT_EQ(RecordTekst(engine::kPersons, 0, 40), "    ?");
}

// Whatever the compilers accept, the evaluators work out without crashing.
TEST(EvaluatorFuzz, CodeThatCompilesNeverCrashes) {
  const EvalGenealogy genealogy;
  constexpr std::string_view kPieces[] = {
      "(",       ")",          "\"",       ",",        "+",        "-",       "*",       "/",     "\\",
      "^",       "%",          "=",        "<",        ">",        "~",       " AND ",   " OR ",  "NOT ",
      "1",       "0",          "42",       "3.5",      "-7",       "SURNAME", "COUNT",   "BIRTH", "PLACE",
      "WEDDING", "MID$(",      "LEFT$(",   "STR$(",    "EVAL(",    "EVAL$(",  "IF(",     "IF$(",  "AGE$(",
      "CHILD$(", "ANCESTOR$(", "INSERT$(", "STRING$(", "CENTER$(", "UCASE$(", "[VADER]", "[AGE]", "#3",
      "#2$",     "@",          "\"a\"",    "CHR$(",    "INSTR(",   "RMKL$(",
  };
  std::mt19937 random(20240612);
  std::uniform_int_distribution<std::size_t> count(0, 16);
  std::uniform_int_distribution<std::size_t> piece(0, std::size(kPieces) - 1);
  int accepted = 0;
  for (int round = 0; round < 20000; ++round) {
    std::string source;
    for (std::size_t n = count(random); n > 0; --n) source += kPieces[piece(random)];
    for (const std::uint32_t kind : {kText, kNumber, kLogical}) {
      std::string code;
      if (!ExpressieCompileer(source, code, kind | kSilent)) continue;
      ++accepted;
      if (kind == kText) (void)TextBer(body(code, kind), kPersonContext);
      if (kind == kNumber) (void)GetalBer(body(code, kind), kPersonContext | kSortKeyMode);
      if (kind == kLogical) (void)Expressie(code.substr(2), kPersonContext);
    }
  }
  EXPECT_GT(accepted, 1000);
}

// Not a check of speed: prints what a condition costs over a million records' worth of work.
TEST(EvaluatorSpeed, ConditionOverAMillionEvaluations) {
  const EvalGenealogy genealogy;
  const std::string code = compiled("COUNT>10 AND SURNAME~\"er\"", kLogical).substr(2);
  const auto start = std::chrono::steady_clock::now();
  int hits = 0;
  for (int i = 0; i < 1000000; ++i) hits += Expressie(code, kPersonContext) ? 1 : 0;
  const auto took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(hits, 1000000);
  std::printf("a condition over 1,000,000 evaluations: %.2f s\n", took);
}

}  // namespace
}  // namespace tolbrix::expr
