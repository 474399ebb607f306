// The person and marriage rules over small families, one row per kind of rule. The expected
// text numbers are those of the report's texts: the label of the first date, then the words.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string_view>

#include "check/duplicates.h"
#include "check/keyed_table.h"
#include "check/marriage_rules.h"
#include "check/person_rules.h"

namespace tolbrix::check {
namespace {

constexpr std::int32_t kAll = 0xFFF;

CheckSettings settings(std::int32_t options) {
  CheckSettings s;
  s.options = options;
  s.limits = {160000, 140000, 800000, 500000, 1050000, 900000, 150000, 0};  // burial delay left at 0
  const std::map<int, std::string> words = {
      {45, "about,abt"}, {46, "before,bef"}, {47, "after,aft"}, {48, "~"}, {49, "?"}};
  s.reading.words = qualifierWords([&](int n) { return words.count(n) ? words.at(n) : ""; });
  s.today = 20240101;
  s.male = 'M';
  s.female = 'F';
  s.givenNamesField = "GivenNames";
  s.surnameField = "Surname";
  s.sexField = "Sex";
  return s;
}

// A date's fact, its text kept for the whole test as the check keeps a genealogy's.
DateFact date(std::string text) {
  static std::set<std::string> texts;
  text.resize(std::max<std::size_t>(text.size(), 10), ' ');
  const std::string_view kept = *texts.insert(std::move(text)).first;
  return {kept, DatumBereikGet(kept, settings(0).reading), 10};
}

// A person with a name and sex, and the given dates.
PersonFacts person(Record record, std::string sex,
                   std::initializer_list<std::pair<int, const char*>> dates = {}) {
  PersonFacts p;
  p.record = record;
  p.sex = std::move(sex);
  p.surname = "Berg";
  p.givenNames = "Jan";
  for (auto& d : p.dates) d = date("");
  for (const auto& [kind, text] : dates) p.dates[static_cast<std::size_t>(kind)] = date(text);
  return p;
}

ParentFacts parent(std::string sex, std::initializer_list<std::pair<int, const char*>> dates) {
  return {std::move(sex), person(0, "", dates).dates};
}

MarriageFacts marriageOf(Record record, Record husband, Record wife,
                         std::initializer_list<std::pair<int, const char*>> dates = {}) {
  MarriageFacts m{record, husband, wife, {}};
  for (auto& d : m.dates) d = date("");
  for (const auto& [kind, text] : dates) m.dates[static_cast<std::size_t>(kind)] = date(text);
  return m;
}

// A person in a family: father 2 and mother 3, married to each other in marriage 9.
PersonFacts child(std::initializer_list<std::pair<int, const char*>> dates) {
  PersonFacts p = person(1, "M", dates);
  p.father = 2;
  p.mother = 3;
  p.fatherFacts = parent("M", {{kBirth, "01-01-1800"}});
  p.motherFacts = parent("F", {{kBirth, "01-01-1805"}});
  p.parentsMarriages = {marriageOf(9, 2, 3, {{kCivil, "01-01-1825"}})};
  return p;
}

using Kinds = std::vector<std::pair<int, int>>;
Kinds kindsOf(const Findings& findings) {
  Kinds kinds;
  for (const Finding& f : findings) kinds.emplace_back(f.textA, f.textB);
  return kinds;
}

TEST(PersonRules, FindOneKindOfFaultEach) {
  const struct {
    const char* what;
    std::int32_t options;
    std::function<PersonFacts()> facts;
    Kinds expected;
  } cases[] = {
      {"born after the death, also after the burial: only the first of the chain",
       0x020,
       [] {
         return person(1, "M", {{kBirth, "01-01-1850"}, {kDeath, "01-01-1840"}, {kBurial, "05-01-1840"}});
       },
       {{700, 1310}}},
      {"a year of birth after the baptism",
       0x020,
       [] {
         return person(1, "M", {{kBirth, "1850"}, {kBaptism, "10-10-1849"}});
       },
       {{700, 1300}}},
      {"no birth, baptised after the death",
       0x020,
       [] {
         return person(1, "M", {{kBaptism, "01-01-1850"}, {kDeath, "01-01-1840"}});
       },
       {{710, 1310}}},
      {"died on the day of birth without marriage or child",
       0x020,
       [] {
         return person(1, "M", {{kBirth, "01-01-1850"}, {kDeath, "01-01-1850"}});
       },
       {}},
      {"died on the day of birth, with a child",
       0x020,
       [] {
         auto p = person(1, "M", {{kBirth, "01-01-1850"}, {kDeath, "01-01-1850"}});
         p.children = 1;
         return p;
       },
       {{720, 1370}}},
      {"a mother who died at 12",
       0x800,
       [] {
         auto p = person(1, "F", {{kBirth, "01-01-1850"}, {kDeath, "01-01-1862"}});
         p.children = 1;
         return p;
       },
       {{720, 1390}}},
      {"no sex letter counts as a man: died at 15",
       0x800,
       [] {
         auto p = person(1, "", {{kBirth, "01-01-1850"}, {kDeath, "01-01-1865"}});
         p.children = 1;
         return p;
       },
       {{720, 1380}}},
      {"buried a day after death, with no burial delay",
       0x800,
       [] {
         return person(1, "M", {{kDeath, "01-01-1850"}, {kBurial, "02-01-1850"}});
       },
       {{730, 1505}}},
      {"baptised at twenty",
       0x800,
       [] {
         return person(1, "M", {{kBirth, "01-01-1850"}, {kBaptism, "01-01-1870"}});
       },
       {{710, 1500}}},
      {"lived 110 years",
       0x800,
       [] {
         return person(1, "M", {{kBirth, "01-01-1800"}, {kDeath, "01-01-1910"}});
       },
       {{1330, 1331}}},
      {"born ten months after the father's death",
       0x020,
       [] {
         auto p = child({{kBirth, "01-11-1830"}});
         p.fatherFacts = parent("M", {{kBirth, "01-01-1800"}, {kDeath, "01-01-1830"}});
         return p;
       },
       {{700, 1450}}},
      {"born eight months after the father's death",
       0x020,
       [] {
         auto p = child({{kBirth, "01-09-1830"}});
         p.fatherFacts = parent("M", {{kBirth, "01-01-1800"}, {kDeath, "01-01-1830"}});
         return p;
       },
       {}},
      {"born a day after the mother's death",
       0x020,
       [] {
         auto p = child({{kBirth, "02-01-1830"}});
         p.motherFacts = parent("F", {{kBirth, "01-01-1805"}, {kDeath, "01-01-1830"}});
         return p;
       },
       {{700, 1020}}},
      {"born before both parents: each chain ends at its first row",
       0x020,
       [] {
         return child({{kBirth, "01-01-1799"}});
       },
       {{700, 930}, {700, 1070}, {700, 940}, {700, 1110}, {700, 990}}},
      {"born before the father's baptism when his birth is unknown",
       0x020,
       [] {
         auto p = child({{kBirth, "01-01-1830"}});
         p.fatherFacts = parent("M", {{kBaptism, "01-01-1831"}});
         return p;
       },
       {{700, 950}, {700, 1070}}},
      {"born on the day of the father's baptism",
       0x020,
       [] {
         auto p = child({{kBirth, "01-06-1830"}});
         p.fatherFacts = parent("M", {{kBirth, "01-01-1800"}, {kBaptism, "01-06-1830"}});
         return p;
       },
       {{700, 1410}}},
      {"a father of 81",
       0x020,
       [] {
         return child({{kBirth, "01-02-1881"}});
       },
       {{700, 1080}, {700, 1120}}},
      {"a father with the female letter; lower case passes",
       0x004,
       [] {
         auto p = child({});
         p.fatherFacts->sex = "F";
         p.motherFacts->sex = "f";
         return p;
       },
       {{260, -1}}},
      {"a marriage without a wife, under its husband",
       0x080,
       [] {
         auto p = person(1, "M");
         p.marriages = {marriageOf(5, 1, 0)};
         return p;
       },
       {{842, 843}}},
      {"a woman with the male letter as a wife",
       0x004,
       [] {
         auto p = person(1, "M");
         p.marriages = {marriageOf(5, 4, 1)};
         return p;
       },
       {{250, 251}}},
      {"a civil marriage after the church wedding",
       0x020,
       [] {
         auto p = person(1, "M");
         p.marriages = {marriageOf(5, 1, 4, {{kCivil, "01-06-1870"}, {kChurch, "01-05-1870"}})};
         return p;
       },
       {{740, 1270}}},
      {"a man married at 15",
       0x800,
       [] {
         auto p = person(1, "M", {{kBirth, "01-01-1850"}});
         p.marriages = {marriageOf(5, 1, 4, {{kCivil, "01-06-1865"}})};
         return p;
       },
       {{740, 1150}}},
      {"a woman married at 13, her birth unknown: her baptism counts",
       0x800,
       [] {
         auto p = person(1, "F", {{kBaptism, "01-01-1850"}});
         p.marriages = {marriageOf(5, 4, 1, {{kCivil, "01-06-1863"}})};
         return p;
       },
       {{740, 1160}}},
      {"married before the father was born",
       0x020,
       [] {
         auto p = child({{kBirth, "01-01-1830"}});
         p.fatherFacts = parent("M", {{kBirth, "01-01-1860"}});
         p.marriages = {marriageOf(5, 1, 4, {{kCivil, "01-06-1855"}})};
         return p;
       },
       {{700, 930}, {700, 1070}, {740, 930}}},
      {"parents without a common marriage",
       0x100,
       [] {
         auto p = child({});
         p.parentsMarriages.clear();
         return p;
       },
       {{850, -1}}},
      {"a person without parents", 0x200, [] { return person(1, "M"); }, {{862, -1}}},
      {"born five months after the parents' wedding",
       0x800,
       [] {
         return child({{kBirth, "01-06-1825"}});
       },
       {{700, 1210}}},
      {"born on the parents' wedding day",
       0x800,
       [] {
         return child({{kBirth, "01-01-1825"}});
       },
       {{700, 1230}}},
      {"born before the parents' wedding",
       0x020,
       [] {
         return child({{kBirth, "01-01-1824"}});
       },
       {{700, 990}}},
      {"isolated", 0x040, [] { return person(1, "M"); }, {{820, -1}}},
      {"no given names, and a sex that is no letter of the genealogy",
       0x006,
       [] {
         auto p = person(1, "X");
         p.givenNames.clear();
         return p;
       },
       {{870, 871}, {870, 871}}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(kindsOf(personFindings(c.facts(), settings(c.options))), c.expected) << c.what;
}

TEST(PersonRules, ComparesWithBrothersAndSisters) {
  const auto withSibling = [](const char* own, const char* sibling) {
    PersonFacts p = child({{kBirth, own}});
    SiblingFacts s{7, sibling, "", date(sibling)};
    SiblingFacts self{1, own, "", date(own)};
    p.siblings = {self, s};
    p.siblingsByBirth = {s, self};
    return personFindings(p, settings(0x820));
  };
  const Findings twins = withSibling("12-04-1830", "12-04-1830");
  ASSERT_EQ(kindsOf(twins), (Kinds{{1250, 1251}}));
  EXPECT_EQ(twins[0].x, "7");
  EXPECT_TRUE(withSibling("1830", "1830").empty()) << "twins known by their year only";
  const Findings soon = withSibling("01-10-1830", "01-04-1830");
  ASSERT_EQ(kindsOf(soon), (Kinds{{700, 1225}}));
  EXPECT_EQ(soon[0].y, "(01-04-1830)");
}

TEST(PersonRules, ChecksTheFormOfDateFields) {
  const struct {
    const char* text;
    std::int32_t options;
    int expected;
  } cases[] = {
      {"", 0x018, -1},
      {"1850", 0x018, 805},
      {"1850", 0x008, -1},
      {"31-02-1850", 0x010, 805},
      {"01-01-2030", 0x018, 795},
      {"01-01-2030", 0x008, 795},
      {"around 1850", 0x008, 800},
  };
  for (const auto& [text, options, expected] : cases) {
    std::string padded = text;
    padded.resize(10, ' ');
    const Findings findings = dateFieldFindings({{"BirthDate", padded}}, settings(options));
    EXPECT_EQ(findings.empty() ? -1 : findings[0].textA, expected) << text;
    EXPECT_LE(findings.size(), 1U) << text;
    if (!findings.empty()) {
      EXPECT_EQ(findings[0].y, "(" + padded.substr(0, padded.find_last_not_of(' ') + 1) + ")");
    }
  }
  // A date of a relative stands in its brackets as typed as well, without the padding.
  EXPECT_EQ((DateFact{"aft 1835  ", {}, 10}.shown()), "(aft 1835)");
}

TEST(Duplicates, FindsPersonsEnteredTwice) {
  const auto entry = [](Record r, std::initializer_list<std::pair<int, const char*>> dates,
                        Record father = 0) {
    return PersonEntry{r, rangesOf(person(r, "", dates).dates), father, 0};
  };
  const auto parentName = [](Record r) { return r == 30 ? std::string("MOLPiet") : std::string("BERGJan"); };
  const struct {
    const char* what;
    PersonEntry a, b;
    bool same;
  } cases[] = {
      {"no dates", entry(1, {}), entry(2, {}), true},
      {"born after the other died", entry(1, {{kBirth, "1800"}}), entry(2, {{kDeath, "1790"}}), false},
      {"born more than 120 years before the other died", entry(1, {{kBirth, "1800"}}),
       entry(2, {{kDeath, "1935"}}), false},
      {"fathers of the same name", entry(1, {}, 10), entry(2, {}, 20), true},
      {"fathers of other names", entry(1, {}, 10), entry(2, {}, 30), false},
      {"only one has a father", entry(1, {}, 10), entry(2, {}), true},
  };
  for (const auto& c : cases) {
    PersonDuplicates table;
    const std::string key = personKey("M", "Berg", "Jan");
    table.add(key, c.b);
    table.add(key, c.a);
    EXPECT_EQ(table.matches(key, c.a, parentName).size(), c.same ? 1U : 0U) << c.what;
    EXPECT_EQ(table.matches(key, c.b, parentName).size(), c.same ? 1U : 0U) << c.what;
  }
  EXPECT_EQ(personKey("m", "berg", "jan"), personKey("M", "BERG", "Jan"));
}

// A name that hundreds of persons share is searched through an index of their dates: it must
// find exactly what comparing each pair finds, in record order.
TEST(Duplicates, FindsTheSameInALargeGroupAsPairByPair) {
  const char* const forms[] = {"",         "1800",     "12-03-1801", "bef 1805",
                               "abt 1790", "aft 1850", "1802",       "05-1800"};
  std::vector<PersonEntry> entries;
  for (Record r = 1; r <= 240; ++r) {
    const auto form = [&](int salt) { return forms[static_cast<std::size_t>((r * salt + r / 7) % 8)]; };
    const PersonFacts p =
        person(r, "", {{kBirth, form(3)}, {kBaptism, form(5)}, {kDeath, form(r % 3 == 0 ? 0 : 2)}});
    entries.push_back({r, rangesOf(p.dates)});
  }
  const std::string key = personKey("M", "Berg", "Jan");
  const auto parentName = [](Record) { return std::string(); };
  PersonDuplicates group;
  for (const PersonEntry& e : entries) group.add(key, e);
  std::size_t pairs = 0;
  for (const PersonEntry& a : entries) {
    std::vector<Record> expected;
    for (const PersonEntry& b : entries) {
      PersonDuplicates pair;
      pair.add(key, a);
      pair.add(key, b);
      if (!pair.matches(key, a, parentName).empty()) expected.push_back(b.record);
    }
    std::vector<Record> found;
    for (const PersonEntry* b : group.matches(key, a, parentName)) found.push_back(b->record);
    ASSERT_EQ(found, expected) << "person " << a.record;
    pairs += found.size();
  }
  EXPECT_GT(pairs, entries.size());  // the forms give many a duplicate
}

// The search of the whole table, one key at a time, gives for each person what the search for
// him alone gives, in record order: over a large group and small ones.
TEST(Duplicates, FindsForEveryoneWhatEachSearchFinds) {
  const char* const forms[] = {"", "1800", "12-03-1801", "bef 1805", "abt 1790", "1802"};
  const auto parentName = [](Record r) {
    return r % 2 == 0 ? std::string("MOLPiet") : std::string("BERGJan");
  };
  PersonDuplicates table;
  std::vector<std::pair<std::string, PersonEntry>> filed;
  for (Record r = 300; r >= 1; --r) {
    const auto form = [&](int salt) { return forms[static_cast<std::size_t>((r * salt + r / 5) % 6)]; };
    const PersonFacts p = person(r, "", {{kBirth, form(3)}, {kDeath, form(r % 4 == 0 ? 0 : 5)}});
    const std::string key = personKey("M", r % 3 == 0 ? "Berg" : "Mol" + std::to_string(r % 7), "Jan");
    filed.emplace_back(key, PersonEntry{r, rangesOf(p.dates), r % 5 == 0 ? 0 : 100 + r % 3, 0});
    table.add(key, filed.back().second);
  }
  std::vector<std::pair<Record, Record>> expected;
  std::sort(filed.begin(), filed.end(),
            [](const auto& x, const auto& y) { return x.second.record < y.second.record; });
  for (const auto& [key, a] : filed)
    for (const PersonEntry* b : table.matches(key, a, parentName)) expected.emplace_back(a.record, b->record);
  std::size_t asked = 0;
  const auto all = table.allMatches(parentName, [&asked](std::size_t) { return ++asked == 0; });
  ASSERT_TRUE(all.has_value());
  std::vector<std::pair<Record, Record>> found;
  for (const PersonDuplicates::Pair& pair : *all) found.emplace_back(pair.a.record, pair.b.record);
  EXPECT_EQ(found, expected);
  EXPECT_GT(expected.size(), filed.size());
  EXPECT_EQ(asked, filed.size());
  EXPECT_FALSE(table.allMatches(parentName, [](std::size_t done) { return done == 7; }).has_value());
}

// Keys that share a beginning, or none at all, are kept apart, and each key's entries come back
// in record order whatever order they were filed in, also after more are filed.
TEST(Duplicates, FileEachKeyApartInRecordOrder) {
  struct Entry {
    Record record = 0;
  };
  KeyedTable<Entry> table;
  const auto recordsOf = [&](std::string_view key) {
    std::vector<Record> records;
    for (const auto& slot : table.group(key)) records.push_back(slot.entry.record);
    return records;
  };
  for (const auto& [key, record] : std::initializer_list<std::pair<const char*, Record>>{{"MBERGJAN", 9},
                                                                                         {"MBERG", 4},
                                                                                         {"", 7},
                                                                                         {"MBERGJAN", 2},
                                                                                         {"MBERGJAN", 5},
                                                                                         {"", 1},
                                                                                         {"FBERGJAN", 3}})
    table.add(key, {record});
  EXPECT_EQ(recordsOf("MBERGJAN"), (std::vector<Record>{2, 5, 9}));
  EXPECT_EQ(recordsOf("MBERG"), (std::vector<Record>{4}));
  EXPECT_EQ(recordsOf(""), (std::vector<Record>{1, 7}));
  EXPECT_EQ(recordsOf("FBERGJAN"), (std::vector<Record>{3}));
  EXPECT_TRUE(recordsOf("MBERGJ").empty());
  table.add("MBERGJAN", {3});
  EXPECT_EQ(recordsOf("MBERGJAN"), (std::vector<Record>{2, 3, 5, 9}));
  // Found from one of its records, or from a record of another key, a group is the same.
  const auto sameGroup = [&](Record record, std::string_view key) {
    const auto byRecord = table.groupOf(record, key), byKey = table.group(key);
    return byRecord.data() == byKey.data() && byRecord.size() == byKey.size();
  };
  for (const Record record : {2, 3, 5, 9, 4, 7, 100, 0}) EXPECT_TRUE(sameGroup(record, "MBERGJAN")) << record;
  EXPECT_TRUE(sameGroup(7, ""));
  EXPECT_TRUE(sameGroup(3, "FBERGJAN"));
}

// Many keys filed in a shuffled order, enough of them that some share their 32-bit hash: every
// key's group holds its own records in record order, found by key or from any of its records.
TEST(Duplicates, KeysThatShareAHashStayApart) {
  struct Entry {
    Record record = 0;
  };
  constexpr Record kRecords = 300000;
  const auto keyOf = [](Record record) { return "K" + std::to_string(record % 170000); };
  std::vector<Record> records(kRecords);
  for (std::int64_t r = 0; r < kRecords; ++r)
    records[static_cast<std::size_t>(r)] = static_cast<Record>((r * 7919 + 13) % kRecords + 1);
  KeyedTable<Entry> table;
  std::map<std::string, std::vector<Record>> expected;
  std::map<std::uint32_t, std::set<std::string>> keysOfHash;
  for (const Record record : records) {
    table.add(keyOf(record), {record});
    expected[keyOf(record)].push_back(record);
    keysOfHash[static_cast<std::uint32_t>(std::hash<std::string_view>{}(keyOf(record)))].insert(
        keyOf(record));
  }
  EXPECT_TRUE(
      std::any_of(keysOfHash.begin(), keysOfHash.end(), [](const auto& h) { return h.second.size() > 1; }));
  for (auto& [key, group] : expected) {
    std::sort(group.begin(), group.end());
    std::vector<Record> byKey, byRecord;
    for (const auto& slot : table.group(key)) byKey.push_back(slot.entry.record);
    for (const auto& slot : table.groupOf(group.back(), key)) byRecord.push_back(slot.entry.record);
    ASSERT_EQ(byKey, group) << key;
    ASSERT_EQ(byRecord, group) << key;
  }
}

TEST(Duplicates, WordsTheFinding) {
  const auto text = [](int n) {
    return n == 226 ? std::string(" as number ") : n == 227 ? std::string(" ") : std::string();
  };
  const PersonEntry a{1, rangesOf(person(1, "", {{kBirth, "1850"}}).dates)};
  const PersonEntry b{12, rangesOf(person(12, "", {}).dates)};
  EXPECT_EQ(PersonDuplicates::finding(a, b, text).x, "(1850-    ) as number 12");
  EXPECT_EQ(PersonDuplicates::finding(b, a, text).x, "as number 1 (1850-    )");
}

// A marriage of partners 1 and 2, and the key of their names.
struct KeyedMarriage {
  MarriageRecordFacts facts;
  std::string key;
};
KeyedMarriage couple(Record record, std::string key, const char* civil = "") {
  MarriageRecordFacts m;
  m.record = record;
  m.husband = 1;
  m.wife = 2;
  m.husbandSex = "M";
  m.wifeSex = "F";
  m.civil = date(civil).range;
  return {m, std::move(key)};
}

TEST(MarriageRules, FindCouplesEnteredTwiceAmongTheListedMarriages) {
  const auto text = [](int) { return std::string(); };
  const struct {
    const char* what;
    KeyedMarriage a, b;
    bool same;
  } cases[] = {
      {"the same couple, no dates", couple(1, "BERGJANMOLGRIET"), couple(4, "BERGJANMOLGRIET"), true},
      {"married in 1850 and 1870", couple(1, "BERGJANMOLGRIET", "1850"), couple(4, "BERGJANMOLGRIET", "1870"),
       false},
      {"another couple", couple(1, "BERGJANMOLGRIET"), couple(4, "BERGJANSMITANNA"), false},
  };
  for (const auto& c : cases) {
    MarriageDuplicates table;
    for (const auto* m : {&c.b, &c.a}) table.add(m->key, {m->facts.record, m->facts.civil, m->facts.church});
    const auto same = table.allMatches([](std::size_t) { return false; });
    ASSERT_TRUE(same.has_value());
    std::vector<MarriageDuplicates::Pair> ofA;
    std::copy_if(same->begin(), same->end(), std::back_inserter(ofA),
                 [&](const MarriageDuplicates::Pair& pair) { return pair.a.record == c.a.facts.record; });
    EXPECT_EQ(same->size(), 2 * ofA.size()) << c.what;
    const Findings found = marriageFindings(c.a.facts, settings(0x001), ofA, text, false);
    ASSERT_EQ(found.size(), c.same ? 1U : 0U) << c.what;
    if (c.same) {
      EXPECT_EQ(found[0].x, "4");
    }
  }
}

TEST(MarriageRules, FindMarriagesWithoutPartnersAndWrongSexLetters) {
  const auto text = [](int) { return std::string(); };
  MarriageRecordFacts empty = couple(3, "").facts;
  empty.husband = empty.wife = 0;
  EXPECT_EQ(kindsOf(marriageFindings(empty, settings(kAll), {}, text, false)), (Kinds{{810, 811}}));
  MarriageRecordFacts lower = couple(3, "").facts;
  lower.husbandSex = "M";  // read upper-cased from "m"
  lower.wifeSex = "M";
  EXPECT_EQ(kindsOf(marriageFindings(lower, settings(0x004), {}, text, false)), (Kinds{{275, -1}}));
}

}  // namespace
}  // namespace tolbrix::check
