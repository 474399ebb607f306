// A delimited ASCII file read as the import reads it: the separator found, every record taken
// apart, the header's names linked, each value made into a field's text and a memo. A value
// written again by the export must read back as the same characters, and a rewound reader must
// give the same records again.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "base/ui/key.h"
#include "exchange/ascii/delimited_file.h"
#include "exchange/ascii/import_values.h"

namespace {

using namespace tolbrix::exchange::ascii;

std::vector<std::vector<FieldRead>> recordsOf(RecordReader& reader) {
  std::vector<std::vector<FieldRead>> records;
  while (reader.next()) {
    auto& record = records.emplace_back();
    for (int k = 1; k <= reader.fieldCount(); ++k) record.push_back(reader.field(k));
  }
  return records;
}

// The text that a field of the genealogy receives, written by the export in each quoting and
// read again.
void checkWrittenAgain(const std::string& text, char separator) {
  if (text.find_first_of("\r\n") != std::string::npos) return;  // the export writes line ends as tags
  for (const QuoteMode mode : {QuoteMode::None, QuoteMode::Texts, QuoteMode::All}) {
    const std::string line = formatValue(text, ValueKind::Text, mode, separator);
    RecordReader reader(bytesOf(line), separator);
    const std::string back = reader.next() ? textToStore(reader.field(1).value) : std::string();
    // A stored text may hold tags (a line end is kept as "<13>"); the export writes them as they
    // stand, so the text is to come back as the same characters once its tags are read.
    if (tolbrix::base::ToetsCodes(back) != tolbrix::base::ToetsCodes(text)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const char separator = detectSeparator(std::string_view(bytes).substr(0, 1024));
  RecordReader reader(bytesOf(bytes), separator);
  const auto records = recordsOf(reader);
  reader.rewind();
  if (recordsOf(reader).size() != records.size()) std::abort();
  if (records.empty()) return 0;

  std::vector<std::string> first;
  for (const FieldRead& read : records.front()) first.push_back(read.value);
  const SourceFields sources = sourceFieldsOf(first);
  static_cast<void>(
      headerLinks(sources, [](const std::string& name) { return static_cast<int>(name.size() % 4); }));
  for (const auto& record : records) {
    static_cast<void>(joinedValue(record, "fixed"));
    for (const FieldRead& read : record) {
      static_cast<void>(numberOf(read.value));
      const std::string text = textToStore(read.value);
      checkWrittenAgain(text, separator);
      for (const MemoKind kind : {MemoKind::Lines, MemoKind::OneLine})
        static_cast<void>(storedMemo(memoToStore(read.value, kind, read.prefix, "kept\x1b\x1a")));
    }
  }
  return 0;
}
