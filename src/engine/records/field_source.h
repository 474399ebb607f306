// What the record layer needs of field access: the privacy level of a person, and a field's
// text as the display options would show it (replacement fields followed, memos read, no
// privacy hiding). Field access installs its own source; until then the stored text is given
// and every record may be shown.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace tolbrix::engine {

// What a person's privacy level depends on besides the person's own record: the settings and
// the definition that the level is worked out under.
struct PrivacyInputs {
  std::array<std::int32_t, 9> numbers{};
  std::string dateFormat;
  bool operator==(const PrivacyInputs&) const = default;
};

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
  // The inputs of privacyLevel now, so that a level worked out before can be used again while
  // they and the person's record stay the same; nothing when no level may be kept.
  virtual std::optional<PrivacyInputs> privacyInputs() { return std::nullopt; }
  // Whether privacyInputs() would give these, told without making a copy of them.
  virtual bool privacyInputsAre(const PrivacyInputs&) { return false; }
  // The text of a field of the table's buffered record, read with the options given.
  virtual std::string fieldText(int table, std::int32_t field, DisplayOptions options) = 0;
};

// The source in use; never null. Passing null puts back the stored-text source.
FieldSource& fieldSource();
void useFieldSource(FieldSource* source);

}  // namespace tolbrix::engine
