// What the record layer needs of field access: the privacy level of a person, and a field's
// text as the display options would show it (replacement fields followed, memos read, no
// privacy hiding). Field access installs its own source; until then the stored text is given
// and every record may be shown.
#pragma once

#include <cstdint>
#include <string>

namespace tolbrix::engine {

// The display options for one read: new options = (current & keep) | set.
struct DisplayOptions {
  std::uint16_t set = 0;
  std::uint16_t keep = 0;
};

class FieldSource {
 public:
  virtual ~FieldSource() = default;
  // The privacy level of person record n (PrivacyStatus).
  virtual int privacyLevel(std::int32_t person) = 0;
  // The text of a field of the table's buffered record, read with the options given.
  virtual std::string fieldText(int table, std::int32_t field, DisplayOptions options) = 0;
};

// The source in use; never null. Passing null puts back the stored-text source.
FieldSource& fieldSource();
void useFieldSource(FieldSource* source);

}  // namespace tolbrix::engine
