// The text keywords that read other records or the print job's lists: a field by number past
// privacy, the sex, the children, partners and ancestors of the current person, its numbers and
// cross references in the report, and the entries of the index.
#include "base/io/settings.h"
#include "base/text/bytes.h"
#include "base/text/fixed_point.h"
#include "engine/fields/display_state.h"
#include "engine/fields/field_access.h"
#include "engine/model.h"
#include "engine/relations/relative_search.h"
#include "expr/eval/evaluator.h"
#include "expr/eval/host.h"

namespace tolbrix::expr::eval {
namespace {

using engine::BESTAND;
using engine::kPersons;
using engine::kRelations;
using engine::TABEL;

constexpr std::uint8_t kContentsText = 92;  // CONTENTS$

bool isNumberType(std::int32_t type) {
  switch (type) {
    case engine::kFatherPointer:
    case engine::kMotherPointer:
    case engine::kHusbandPointer:
    case engine::kWifePointer:
    case engine::kRecordNumberField:
    case engine::kInteger16:
    case engine::kInteger32:
    case engine::kSingle:
      return true;
    default:
      return false;
  }
}

// CONTENTS$'s reading of a field past privacy, from its two arguments on: read is given the
// table, the field and whether the field holds a number, once the arguments name a field of the
// genealogy; false when they name none, with EXPRFOUT set when they are wrong.
template <typename Read>
bool readContents(Operand& arguments, Read read) {
  const std::int32_t field = integerArgument(arguments);
  if (failed()) return false;
  const std::int32_t table = integerArgument(arguments);
  if (failed()) return false;
  if (field == 0 || table == 0) return false;
  if (table != kPersons && table != kRelations) {
    fail();
    return false;
  }
  if (table == kRelations && !hasRelationTable()) return false;
  auto& fields = engine::fieldsOf(table);
  if (field < 1 || field > engine::layoutOf(table).fieldCount ||
      static_cast<std::size_t>(field) >= fields.size()) {
    fail();
    return false;
  }
  engine::MenuItemType& definition = fields[static_cast<std::size_t>(field)];
  const engine::ScopedPrivacyLimit everything(engine::kPrivacyShowAll);
  const engine::ScopedGlobal<std::int32_t> present(definition.VELDSTATUS,
                                                   definition.VELDSTATUS & ~kAbsentField);
  read(table, field, isNumberType(definition.VELDTYPE));
  return true;
}

void markFilledUnlessBlank(std::string_view text) {
  if (text.find_first_not_of(' ') != std::string_view::npos) VELDGEVULD = true;
}

void contents(TextItem& item) {
  const bool read = readContents(item, [&](int table, int field, bool number) {
    if (number)
      item.text = base::FixNaarTekst(fieldNumber(table, field).value_or(0));
    else
      fieldText(item, table, field);
  });
  if (!read) return;
  markFilledUnlessBlank(item.text);
  item.sortForm = true;
}

// Whether a text body is CONTENTS$ alone, its arguments well-formed: where they start.
std::optional<std::string_view> loneContentsArguments(std::string_view body) {
  if (body.empty() || static_cast<std::uint8_t>(body[0]) != kContentsText) return std::nullopt;
  const std::string_view arguments = body.substr(1);
  CodeReader reader(arguments);
  (void)reader.envelope(ExpressionKind::kNumber);
  (void)reader.envelope(ExpressionKind::kNumber);
  if (reader.broken() || !reader.atEnd()) return std::nullopt;
  return arguments;
}

void fieldName(TextItem& item) {
  const std::int32_t field = integerArgument(item);
  if (failed()) return;
  const std::int32_t table = integerArgument(item);
  if (failed()) return;
  if (field < 1 || (table != kPersons && table != kRelations)) return fail();
  const auto& fields = engine::fieldsOf(table);
  if (field > engine::layoutOf(table).fieldCount || static_cast<std::size_t>(field) >= fields.size()) return;
  item.text = rightTrimmed(fields[static_cast<std::size_t>(field)].VELDNAAM);
}

void sex(TextItem& item) {
  const std::string male = textArgument(item);
  if (failed()) return;
  const std::string female = textArgument(item);
  if (failed()) return;
  const std::string stored = engine::VeldInhoudGet(kPersons, BESTAND.VELDGESLACHT, 5).text;
  const std::string plain = trimmed(stored);
  if (plain == std::string(1, BESTAND.KARAKTERMAN))
    item.text = male.empty() ? plain : male;
  else if (plain == std::string(1, BESTAND.KARAKTERVROUW))
    item.text = female.empty() ? plain : female;
  else
    item.text = stored;
}

// Both buffers, put back when the item ends.
struct BothBuffers {
  engine::RecordGuard persons{kPersons};
  std::optional<engine::RecordGuard> relations;
  BothBuffers() {
    if (hasRelationTable()) relations.emplace(kRelations);
  }
};

// The text worked out for each record of a list in turn, joined; `load` reads record i into the
// buffers. The expression is read once more afterwards to pass over it.
template <typename Load>
void joinedOver(TextItem& item, const std::vector<engine::RecordNumber>& records, Load load) {
  item.restoreFilled();
  const std::int32_t wanted = integerArgument(item);
  if (failed()) return;
  std::string separator = textArgument(item);
  if (failed()) return;
  if ((item.flags & kSortKeyMode) != 0) separator = "\xFF";
  const CodeReader expression = item.code;
  std::string joined;
  bool any = false;
  {
    const BothBuffers keep;
    for (std::size_t i = 0; i < records.size(); ++i) {
      if (wanted > 0 && static_cast<std::size_t>(wanted) != i + 1) continue;
      load(records[i]);
      item.code = expression;
      const std::string text = textArgument(item);
      if (failed()) return;
      if (any) joined += separator;
      joined += text;
      any = true;
    }
  }
  item.code = expression;
  skipArgument(item, ExpressionKind::kText);
  if (!any) item.restoreFilled();
  item.text = std::move(joined);
  item.sortForm = true;
}

std::vector<engine::RecordNumber> childrenOfContext(const TextItem& item) {
  constexpr unsigned kByBirth = engine::kSortByDate;
  if ((item.flags & kRelationContext) != 0) {
    const std::int32_t husband = pointerField(kRelations, BESTAND.VELDMAN);
    const std::int32_t wife = pointerField(kRelations, BESTAND.VELDVROUW);
    if (husband == 0 && wife == 0) return {};
    return engine::RelatieZoek(kPersons, husband, wife, engine::kExactPair | kByBirth).records;
  }
  if (currentPerson() == 0) return {};
  return engine::RelatieZoek(kPersons, currentPerson(), 0, engine::kEitherPointer | kByBirth).records;
}

void children(TextItem& item) {
  joinedOver(item, childrenOfContext(item),
             [](engine::RecordNumber child) { engine::RecordLees(kPersons, child); });
}

void partners(TextItem& item) {
  const std::int32_t person = currentPerson();
  std::vector<engine::RecordNumber> marriages;
  if (person > 0 && hasRelationTable())
    marriages =
        engine::RelatieZoek(kRelations, person, 0, engine::kEitherPointer | engine::kSortByDate).records;
  joinedOver(item, marriages, [person](engine::RecordNumber marriage) {
    engine::RecordLees(kRelations, marriage);
    const std::int32_t husband = pointerField(kRelations, BESTAND.VELDMAN);
    const std::int32_t wife = pointerField(kRelations, BESTAND.VELDVROUW);
    engine::RecordLees(kPersons, husband == person ? wife : wife == person ? husband : 0);
  });
}

// Loads ancestor k of the person in the buffer: 2k is the father and 2k + 1 the mother of k.
void loadAncestor(std::uint32_t k) {
  if (k <= 1) return;
  loadAncestor(k / 2);
  const std::int32_t father = pointerField(kPersons, BESTAND.VELDVADER);
  const std::int32_t mother = pointerField(kPersons, BESTAND.VELDMOEDER);
  const std::int32_t parent = k % 2 == 1 ? mother : father;
  engine::RecordLees(kPersons, parent);
  if (parent > 0 && hasRelationTable()) {
    const auto couple = engine::RelatieZoek(kRelations, father, mother, engine::kExactPair).records;
    engine::RecordLees(kRelations, couple.empty() ? 0 : couple.front());
  }
}

void ancestor(TextItem& item) {
  const std::int32_t k = base::FixNaarInt32(numberArgument(item));
  if (failed()) return;
  if (k == 0) return skipArgument(item, ExpressionKind::kText);
  const BothBuffers keep;
  loadAncestor(static_cast<std::uint32_t>(k));
  if (TABEL[kPersons].RECORDNUMMER > 0) {
    item.text = textArgument(item);
  } else {
    skipArgument(item, ExpressionKind::kText);
  }
  item.sortForm = true;
}

void privacyText(TextItem& item) {
  item.text = trimmed(engine::privacyTextInForce());
}

// A cross-reference look-up for the current person in numbering style n (0..6).
void lookedUp(TextItem& item, CrossReference kind, bool needsPersonContext, bool sortForm) {
  const std::int32_t style = integerArgument(item);
  if (failed()) return;
  if (style < 0 || style > 6) return fail();
  item.sortForm = sortForm;
  if (currentPerson() == 0 || (needsPersonContext && (item.flags & kPersonContext) == 0)) return;
  const bool negated = (item.flags & kNegatedCrossReference) != 0 && kind != CrossReference::kNumber;
  item.text = expressionHost().crossReference(negated ? -currentPerson() : currentPerson(), kind, style);
  if (item.text.find_first_not_of(' ') != std::string::npos) VELDGEVULD = true;
}

void reference(TextItem& item) {
  lookedUp(item, CrossReference::kReference, true, false);
}
void number(TextItem& item) {
  lookedUp(item, CrossReference::kNumber, false, true);
}
void duplicates(TextItem& item) {
  lookedUp(item, CrossReference::kDuplicates, true, true);
}

constexpr std::int32_t kIndexTableMask = 15;
constexpr std::int32_t kIndexList = 0x10;
constexpr std::int32_t kIndexWithoutBrackets = 0x20;

std::string withoutBrackets(std::string text) {
  for (auto open = text.find('('); open != std::string::npos; open = text.find('(')) {
    const auto close = text.find(')', open);
    std::string before = rightTrimmed(text.substr(0, open));
    text = close == std::string::npos ? before : before + text.substr(close + 1);
  }
  return text;
}

std::string indexEntry(std::string_view text, std::string_view key, std::int32_t record) {
  return std::string{'\x1B', '\x81'} + base::MKI2(static_cast<std::int16_t>(text.size() + key.size() + 18)) +
         base::MKI2(0) + base::MKI2(static_cast<std::int16_t>(text.size())) + std::string(text) +
         base::MKI2(static_cast<std::int16_t>(key.size())) + std::string(key) + base::MKL4(record) +
         base::MKL4(expressionHost().output().page);
}

void indexEntries(TextItem& item) {
  std::string text;
  std::string key;
  std::int32_t options = 0;
  {
    const engine::ScopedDisplayOptions display(static_cast<std::int16_t>(
        (static_cast<std::uint16_t>(engine::WEERGAVEOPTIES) | engine::kSurnameBeforePrefix) &
        ~engine::kSurnameUpperCase));
    text = textArgument(item);
    if (failed()) return;
    key = textArgument(item);
    if (failed()) return;
    options = integerArgument(item);
    if (failed()) return;
  }
  const std::int32_t table = (options & kIndexTableMask) == 0 ? kPersons : options & kIndexTableMask;
  if (!isTable(table)) return fail();
  const std::int32_t record = TABEL[static_cast<std::size_t>(table)].RECORDNUMMER;
  if ((options & kIndexWithoutBrackets) != 0) key = withoutBrackets(key);
  if ((options & kIndexList) == 0) {
    item.text = indexEntry(text, key, record);
    return;
  }
  std::string_view rest = key;
  while (true) {
    const auto comma = rest.find(',');
    const std::string element = trimmed(rest.substr(0, comma));
    if (!element.empty() && text.size() + element.size() + 18 <= 32767)
      item.text += indexEntry(text, element, record);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
}

}  // namespace

std::optional<FixedPoint> contentsValue(Operand& operand, FixedPoint (*valueOf)(std::string_view)) {
  CodeReader ahead = operand.code;
  const Envelope envelope = ahead.envelope(ExpressionKind::kText);
  if (ahead.broken() || envelope.constant) return std::nullopt;
  const std::optional<std::string_view> arguments = loneContentsArguments(envelope.body);
  if (!arguments) return std::nullopt;
  operand.code = ahead;
  // As the text's evaluation starts: EXPRFOUT cleared, and the nesting counted.
  EXPRFOUT = false;
  const Nesting nesting;
  if (nesting.tooDeep()) return valueOf("");
  CodeReader reader(*arguments);
  Operand item{reader, operand.sub(), VELDGEVULD};
  std::string text;
  std::optional<FixedPoint> number;
  const bool read = readContents(item, [&](int table, int field, bool isNumber) {
    if (isNumber)
      number = fieldNumber(table, field).value_or(0);
    else
      readFieldText(table, field, text);
  });
  if (!read || failed()) return valueOf("");
  if (!number) {
    markFilledUnlessBlank(text);
    return valueOf(text);
  }
  // A number's text is its digits, never blank; a whole one of a field reads back as itself.
  VELDGEVULD = true;
  constexpr FixedPoint kWholeLimit = FixedPoint{1'000'000'000} * base::kFixedOne;
  const FixedPoint n = *number;
  if (n % base::kFixedOne == 0 && n > -kWholeLimit && n < kWholeLimit) return n;
  return valueOf(base::FixNaarTekst(n));
}

void addRecordFunctions(TextFunctions& table) {
  const struct {
    std::uint8_t code;
    TextFunction function;
  } entries[] = {
      {31, reference},     {33, number},    {67, duplicates},   {kContentsText, contents},
      {93, fieldName},     {102, children}, {110, partners},    {119, sex},
      {120, indexEntries}, {123, ancestor}, {138, privacyText},
  };
  for (const auto& [code, function] : entries) table[code] = function;
}

}  // namespace tolbrix::expr::eval
