// How records are shown at this moment: the display options of the table on screen, the privacy
// limit in force, today's date and the known surname prefixes. The screens and output jobs set
// them; field reading obeys them. A routine that changes one for its own work puts it back with
// a guard below.
#pragma once

#include <cstdint>
#include <string>

namespace tolbrix::engine {

// Bits of WEERGAVEOPTIES.
enum DisplayOption : std::uint16_t {
  kSurnameBeforePrefix = 0x1,    // "Berg, van der"
  kSurnameUpperCase = 0x2,       // "van der BERG"
  kFirstGivenNameOnly = 0x4,     // "Jan" of "Jan Pieter"
  kGivenNameInitials = 0x8,      // "J.P."; with kFirstGivenNameOnly "Jan P."
  kPersonReplacements = 0x20,    // an empty person field shows its replacement field
  kRelationReplacements = 0x40,  // the same for relation fields
  kDatesAsText = 0x80,           // dates after the user's date template
};

// Privacy levels of a person (and of a relation, the higher of its partners'). A record whose
// level is above PRIVACYGRENS is hidden.
enum PrivacyLevel : std::int32_t {
  kPrivacyAllowed = 20,        // publication allowed
  kPrivacyDead = 30,           // a death date is known
  kPrivacyProbablyDead = 40,   // born longer ago than the age limit, or birth date unreadable
  kPrivacyUnknown = 50,        // nothing known
  kPrivacyProbablyAlive = 60,  // born within the age limit
  kPrivacyAlive = 70,
  kPrivacyDenied = 80,    // publication refused
  kPrivacyShowAll = 100,  // as a limit: nothing is hidden
};

extern std::int16_t WEERGAVEOPTIES;
// Whether dates are read for prose, as the reports tell lives: a qualifier and a range of years
// are then said in the output language's words even when dates are not written out. Other
// readers (lists, exports, checks) get the short stored forms.
extern bool DATESINWORDS;
extern std::int32_t PRIVACYGRENS;
extern std::int32_t DATUMVANDAAG;  // YYYYMMDD, set once at start
// The surname prefix words in upper case, each with a blank before and after (" VAN  DER ").
extern std::string VOORVOEGSEL;

inline bool displayOption(DisplayOption option) {
  return (static_cast<std::uint16_t>(WEERGAVEOPTIES) & option) != 0;
}

// Sets a global for the guard's lifetime and puts the old value back.
template <typename T>
class ScopedGlobal {
 public:
  ScopedGlobal(T& global, T value) : global_(global), saved_(global) { global_ = value; }
  ~ScopedGlobal() { global_ = saved_; }
  ScopedGlobal(const ScopedGlobal&) = delete;
  ScopedGlobal& operator=(const ScopedGlobal&) = delete;

 private:
  T& global_;
  T saved_;
};

struct ScopedDisplayOptions : ScopedGlobal<std::int16_t> {
  explicit ScopedDisplayOptions(std::int16_t options) : ScopedGlobal(WEERGAVEOPTIES, options) {}
};

struct ScopedDatesInWords : ScopedGlobal<bool> {
  ScopedDatesInWords() : ScopedGlobal(DATESINWORDS, true) {}
};

struct ScopedPrivacyLimit : ScopedGlobal<std::int32_t> {
  explicit ScopedPrivacyLimit(std::int32_t limit) : ScopedGlobal(PRIVACYGRENS, limit) {}
};

}  // namespace tolbrix::engine
