#include "exchange/ascii/delimited_file.h"

#include <gtest/gtest.h>

#include "exchange/ascii/import_values.h"

namespace tolbrix::exchange::ascii {
namespace {

using Records = std::vector<std::vector<std::string>>;

// Every record's raw values as the reader gives them.
Records readAll(const std::string& file, char separator) {
  RecordReader reader(bytesOf(file), separator);
  Records records;
  while (reader.next()) {
    records.emplace_back();
    for (int k = 1; k <= reader.fieldCount(); ++k) records.back().push_back(reader.field(k).value);
  }
  return records;
}

TEST(RecordReader, SplitsRecordsAtEveryKindOfLineEnd) {
  const struct {
    const char* file;
    Records records;
  } cases[] = {
      {"a;b\r\nc;d\r\n", {{"a", "b"}, {"c", "d"}}},
      {"a;b\nc;d\n", {{"a", "b"}, {"c", "d"}}},  // LF alone
      {"a;b\rc;d\r", {{"a", "b"}, {"c", "d"}}},  // CR alone keeps the next line's first byte
      {"a;b\r\n\r\nc", {{"a", "b"}, {""}, {"c"}}},
      {"\"x;y\";z\r\n", {{"x;y", "z"}}},
      {"\"x;y;z\r\nq", {{"\"x;y;z"}, {"q"}}},     // a line end ends a record even in quotes
      {"a\"b;c\"d;e\r\n", {{"a\"b;c\"d", "e"}}},  // quotes inside a value hold its separator too
      {"\"x\";\"y;z\r\n", {{"x", "\"y;z"}}},      // a quote left open holds the rest of the line
      {"", {}},
  };
  for (const auto& [file, records] : cases) EXPECT_EQ(readAll(file, ';'), records) << file;
}

TEST(RecordReader, ReadsRecordsAndFieldsLongerThanABlock) {
  const std::string longValue(3000, 'x');
  const std::string file = "1," + longValue + "\r\n2,\"" + longValue + "\"\r\n";
  EXPECT_EQ(readAll(file, ','), (Records{{"1", longValue}, {"2", longValue}}));
}

// A file handed out in pieces of at most `piece` bytes, as a slow or short read gives them.
ByteSource inPieces(const std::string& text, std::size_t piece) {
  return {text.size(), [&text, piece](std::uint64_t offset, std::size_t count) {
            return offset >= text.size() ? std::string() : text.substr(offset, std::min(count, piece));
          }};
}

TEST(RecordReader, GivesTheSameRecordsHoweverTheFileArrives) {
  const struct {
    const char* file;
    Records records;
  } cases[] = {
      {"a;b\nc\rd\n", {{"a", "b\nc"}, {"d\n"}}},  // a file with a CR keeps its lone LFs as data
      {"a\n\rb", {{"a\n"}, {"b"}}},
      {"\n\n", {{""}, {""}}},
      {"\r\n", {{""}}},
      {"a\r\r\nb", {{"a"}, {""}, {"b"}}},
      {"a;;b;", {{"a", "", "b", ""}}},
      {"x;\"a;b\"\"c;d\";e\r\n", {{"x", "a;b\"\"c;d", "e"}}},
      {"\"\";\"q\r\nr;s\"\r\n", {{"", "\"q"}, {"r", "s\""}}},
      {"1;\xC3\xA9t\xC3\xA9\r\n2;\x1A\r\n", {{"1", "\xC3\xA9t\xC3\xA9"}, {"2", "\x1A"}}},
  };
  for (const auto& [file, records] : cases) {
    const std::string text = file;
    for (const std::size_t piece :
         {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}, text.size() + 1}) {
      RecordReader reader(inPieces(text, piece), ';');
      Records read;
      std::uint64_t last = 0;
      while (reader.next()) {
        EXPECT_GT(reader.position(), last) << file << " in pieces of " << piece;
        last = reader.position();
        read.emplace_back();
        for (int k = 1; k <= reader.fieldCount(); ++k) read.back().push_back(reader.field(k).value);
      }
      EXPECT_EQ(last, text.size()) << file << " in pieces of " << piece;
      EXPECT_EQ(read, records) << file << " in pieces of " << piece;
    }
  }
}

TEST(RecordReader, TellsPresenceQuotesAndMemoPrefixes) {
  const std::string file = ";\"\";+\"more\";&\"front\";+text;+\"\";\"a\"\"b\"";
  RecordReader reader(bytesOf(file), ';');
  ASSERT_TRUE(reader.next());
  const struct {
    int field;
    const char* value;
    bool present;
    MemoPrefix prefix;
  } cases[] = {{1, "", false, MemoPrefix::None},      {2, "", true, MemoPrefix::None},
               {3, "more", true, MemoPrefix::Append}, {4, "front", true, MemoPrefix::Prepend},
               {5, "+text", true, MemoPrefix::None},  {6, "", true, MemoPrefix::Append},
               {7, "a\"\"b", true, MemoPrefix::None}, {8, "", false, MemoPrefix::None}};
  for (const auto& [field, value, present, prefix] : cases) {
    const FieldRead read = reader.field(field);
    EXPECT_EQ(read.value, value) << field;
    EXPECT_EQ(read.present, present) << field;
    EXPECT_EQ(read.prefix, prefix) << field;
  }
  EXPECT_FALSE(reader.next());
}

TEST(DelimitedValues, QuoteAndEncodeByKindAndMode) {
  const struct {
    const char* text;
    ValueKind kind;
    QuoteMode mode;
    const char* written;
  } cases[] = {{"12", ValueKind::Number, QuoteMode::Texts, "12"},
               {"12", ValueKind::Number, QuoteMode::All, "\"12\""},
               {"a;\"b\"", ValueKind::Text, QuoteMode::None, "a<59><34>b<34>"},
               {"a;\"b\"", ValueKind::Text, QuoteMode::Texts, "\"a;<34>b<34>\""},
               {"", ValueKind::Text, QuoteMode::None, ""},
               {"", ValueKind::Text, QuoteMode::All, "\"\""},
               {"x<59>", ValueKind::Text, QuoteMode::None, "x<59>"},
               {"a;b", ValueKind::Text, QuoteMode::None, "a<59>b"},
               {"a;b", ValueKind::Text, QuoteMode::All, "\"a;b\""}};
  for (const auto& [text, kind, mode, written] : cases)
    EXPECT_EQ(formatValue(text, kind, mode, ';'), written) << text;
  EXPECT_EQ(formatMemo({"one", "two, three"}, QuoteMode::None, ','), "one<13>two<44> three");
  EXPECT_EQ(formatMemo({"one", "two"}, QuoteMode::Texts, ','), "\"one<13>two\"");
  EXPECT_EQ(headerLine({"Name", "Born"}, ';'), "#TOLBRIX# Name;Born");
  EXPECT_EQ(headerLine({}, ';'), "");
}

TEST(DelimitedValues, SeparatorIsTheOneThatOutnumbersOutsideQuotesAndBrackets) {
  const struct {
    const char* bytes;
    char separator;
  } cases[] = {{"a;b;c,d \"x;y\"", ';'}, {"a;b,c", ','},     {"", ','},         {"a,(b;c;d)", ','},
               {"a;b;{c,d,e}", ';'},     {"a;b) ;;;;", ';'}, {"a,b) ;;;;", ','}};
  for (const auto& [bytes, separator] : cases) EXPECT_EQ(detectSeparator(bytes), separator) << bytes;
}

TEST(ImportValues, HeaderNamesKeepTheirColumnsAndLinkOnce) {
  const SourceFields fields = sourceFieldsOf({"#tolbrix# Name", "", "Born", "name"});
  ASSERT_TRUE(fields.header);
  EXPECT_EQ(fields.names, (std::vector<std::string>{"Name", "", "Born", "name"}));
  const auto lookup = [](const std::string& name) {
    return name == "Born" ? 5 : name == "Name" || name == "name" ? 3 : 0;
  };
  // The earlier of two names for field 3 gives it up.
  EXPECT_EQ(headerLinks(fields, lookup), (std::vector<int>{0, 0, 5, 3}));
  const SourceFields data = sourceFieldsOf({"1", "Jan"});
  EXPECT_FALSE(data.header);
  EXPECT_EQ(headerLinks(data, lookup), (std::vector<int>{0, 0}));
  EXPECT_EQ(sourceFieldsOf(std::vector<std::string>(300, "x")).names.size(), 255u);
}

TEST(ImportValues, AFieldOfSeveralColumnsIsPresentWhenAnyColumnIs) {
  const FieldRead first{"Jan", true, MemoPrefix::None}, empty{}, quotes{"", true, MemoPrefix::None};
  EXPECT_EQ(joinedValue({first, empty}, "").value, "Jan");
  EXPECT_TRUE(joinedValue({first, empty}, "").present);
  EXPECT_FALSE(joinedValue({empty, empty}, "").present);
  EXPECT_TRUE(joinedValue({quotes}, "").present);
  EXPECT_EQ(joinedValue({first, FieldRead{"Piet", true, MemoPrefix::None}}, "").value, "Jan Piet");
  const FieldRead fixed = joinedValue({empty}, "NL");
  EXPECT_EQ(fixed.value, "NL");
  EXPECT_TRUE(fixed.present);
}

TEST(ImportValues, MemosTakeLineBreaksAndPrefixes) {
  EXPECT_EQ(memoToStore("one<13>two", MemoKind::Lines, MemoPrefix::None, ""), "one\x1b\rtwo\x1b\x1a");
  EXPECT_EQ(memoToStore("one<13>two", MemoKind::OneLine, MemoPrefix::None, ""), "one two\x1b\x1a");
  EXPECT_EQ(memoToStore("new", MemoKind::Lines, MemoPrefix::Append, "old\x1b\x1agarbage"),
            "old\x1b\rnew\x1b\x1a");
  EXPECT_EQ(memoToStore("new", MemoKind::Lines, MemoPrefix::Prepend, "old\x1b\x1a"), "new\x1b\rold\x1b\x1a");
  EXPECT_EQ(memoToStore("new", MemoKind::Lines, MemoPrefix::Append, ""), "\x1b\rnew\x1b\x1a");
  EXPECT_EQ(textToStore("a<13>b<59>"), "a<13>b;");
  EXPECT_EQ(numberOf(" 12"), 12);
  EXPECT_EQ(numberOf("-3"), 0);
  EXPECT_EQ(numberOf("x"), 0);
  EXPECT_EQ(numberOf("99999999999999999999"), INT64_MAX);
}

// Numbers as a file gives them, each taking its own number as its place unless said otherwise.
TEST(ImportValues, PlacesMetTellWhetherTheNumbersAreTheirOwnPlacesFromOneAndWhetherTheyRise) {
  using Met = std::vector<std::pair<std::int64_t, std::int64_t>>;
  const struct {
    Met met;
    std::optional<std::int64_t> identityUpTo;
    bool rising;
  } cases[] = {
      {{{1, 1}, {2, 2}, {3, 3}}, 3, true},
      {{{3, 3}, {1, 1}, {2, 2}}, 3, false},             // in another order
      {{{1, 1}, {3, 3}}, std::nullopt, true},           // a number missing
      {{{1, 1}, {2, 2}, {2, 2}}, std::nullopt, false},  // a number twice
      {{{1, 1}, {5, 2}}, std::nullopt, true},           // renumbered
      {{}, 0, true},
  };
  for (const auto& [met, identityUpTo, rising] : cases) {
    PlacesMet places;
    for (const auto& [number, place] : met) places.add(number, place);
    EXPECT_EQ(places.identityUpTo(), identityUpTo) << met.size();
    EXPECT_EQ(places.rising(), rising) << met.size();
  }
}

}  // namespace
}  // namespace tolbrix::exchange::ascii
