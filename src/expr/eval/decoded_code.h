// Decoded forms of compiled code, kept by the place of the code. A program works out the same
// texts and conditions for every record, and reading them from the code (envelopes, lengths,
// kinds, a function per item and per argument) costs more than most of what they do. A body
// worked out a second time from the same bytes at the same place is decoded once and worked out
// from its decoded form from then on; code worked out once is never decoded.
//
// A slot is found by the place of its code and checked against the code's bytes. Code in the
// command block of a running program is checked once for as long as the block is not written:
// the block carries a mark that every write into it renews, and a slot checked under the mark
// is trusted while the mark lasts.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tolbrix::expr::eval {

// The command block of a running program and its mark; 0 is no mark.
class CodeMarks {
 public:
  using Mark = std::uint64_t;

  // The block's mark, 0 when no program runs.
  Mark current() const { return block_ != nullptr ? mark_ : 0; }
  // The mark under which code may be trusted once it is checked: the block's when it lies in it.
  Mark of(std::string_view code) const {
    if (block_ == nullptr) return 0;
    const char* begin = block_->data();
    const bool inside = code.data() >= begin && code.data() + code.size() <= begin + block_->size();
    return inside ? mark_ : 0;
  }

  // The command block of a running program, or none; a new mark for it.
  void setBlock(const std::string* block) {
    block_ = block;
    ++mark_;
  }
  const std::string* block() const { return block_; }
  // Called after every write into the block.
  void blockWritten() { ++mark_; }

 private:
  const std::string* block_ = nullptr;
  Mark mark_ = 0;
};

inline CodeMarks gCodeMarks;

// Decoded is the decoded form of one body; decode gives it, or nothing for a body that does not
// decode.
template <typename Decoded>
class DecodedCode {
 public:
  using Decode = std::unique_ptr<Decoded> (*)(std::string_view code);

  struct Slot {
    const char* data = nullptr;
    std::string code;
    CodeMarks::Mark checkedUnder = 0;  // the block's mark when the code was last compared there
    std::unique_ptr<Decoded> decoded;
    bool tried = false;           // decoded, or found not to decode
    int running = 0;              // evaluations of it in progress
    std::uint64_t lastFound = 0;  // when it was last asked for, by the count of look-ups
  };

  // Marks a slot as in use while its code is worked out: the code worked out inside it leaves
  // the slot alone.
  class InUse {
   public:
    explicit InUse(Slot& slot) : slot_(slot) { ++slot_.running; }
    ~InUse() { --slot_.running; }
    InUse(const InUse&) = delete;
    InUse& operator=(const InUse&) = delete;

   private:
    Slot& slot_;
  };

  // The slot with the decoded form of the code, or null when the code is to be read as before.
  // Each place has two slots, so that two bodies of a program whose places meet do not keep
  // pushing each other out: the one asked for longer ago gives way.
  Slot* find(std::string_view code, Decode decode) {
    const std::size_t place = placeOf(code.data());
    Slot* const pair[] = {&slots_[place], &slots_[place ^ 1]};
    ++lookUps_;
    for (Slot* slot : pair) {
      if (slot->data != code.data() || slot->code.size() != code.size()) continue;
      const bool trusted = slot->checkedUnder != 0 && slot->checkedUnder == gCodeMarks.current();
      if (!trusted && slot->code != code) return take(*slot, code);  // other code at the same place
      if (!trusted) slot->checkedUnder = gCodeMarks.of(code);
      slot->lastFound = lookUps_;
      if (!slot->tried) {
        slot->decoded = decode(code);
        slot->tried = true;
      }
      return slot->decoded ? slot : nullptr;
    }
    const bool firstGivesWay =
        pair[1]->running != 0 || (pair[0]->running == 0 && pair[0]->lastFound <= pair[1]->lastFound);
    return take(firstGivesWay ? *pair[0] : *pair[1], code);
  }

  void forget() {
    for (Slot& slot : slots_)
      if (slot.running == 0) slot = Slot{};
  }

 private:
  // The slot given to code not found: it is kept from now on unless it is being worked out.
  Slot* take(Slot& slot, std::string_view code) {
    if (slot.running == 0) {
      slot.data = code.data();
      slot.code = code;
      slot.checkedUnder = gCodeMarks.of(code);
      slot.decoded.reset();
      slot.tried = false;
      slot.lastFound = lookUps_;
    }
    return nullptr;
  }

  static constexpr std::size_t kSlots = 4096;
  static std::size_t placeOf(const char* data) {
    const auto address = reinterpret_cast<std::uintptr_t>(data);
    return (address ^ (address >> 10)) % kSlots;
  }

  std::array<Slot, kSlots> slots_;
  std::uint64_t lookUps_ = 0;
};

}  // namespace tolbrix::expr::eval
