#include "base/io/swap_array.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "base/io/bit_string.h"
#include "base/io/fatal.h"
#include "base/io/folders.h"
#include "base/io/work_file.h"
#include "platform/files/mapped_file.h"

namespace tolbrix::base {

namespace {

static_assert(std::endian::native == std::endian::little, "the swap files are little-endian, as is memory");

constexpr int kSlots = kArraySlots;
constexpr ArrayHandle kLastHandedOut = 19;  // slot 20 stays free
constexpr std::uint64_t kHeaderBytes = 4;   // room for the element count
constexpr std::uint64_t kSmallestFile = 64 * 1024;

struct Slot {
  platform::MappedFile file;
  std::string name;  // the drive path, for the message when it cannot grow
  ArrayKind kind{};
  std::int64_t count = 0;
  bool open = false;
};

std::array<Slot, kSlots + 1> slots;  // 1 to 20
std::int64_t arraysOpened = 0;

bool inRange(ArrayHandle handle) {
  return handle >= 1 && handle <= kSlots;
}

std::uint64_t elementBytes(ArrayKind kind) {
  switch (kind) {
    case ArrayKind::Int16:
      return 2;
    case ArrayKind::Int32:
      return 4;
    default:
      return 8;
  }
}

// The offset of the byte that holds element e, and the bytes that must exist up to it.
std::uint64_t offsetOf(ArrayKind kind, std::int64_t e) {
  const auto index = static_cast<std::uint64_t>(e - 1);
  return kHeaderBytes + (kind == ArrayKind::Bits ? index / 8 : index * elementBytes(kind));
}
std::uint64_t bytesUpTo(ArrayKind kind, std::int64_t e) {
  return offsetOf(kind, e) + (kind == ArrayKind::Bits ? 1 : elementBytes(kind));
}

// Space grows by doubling, so that filling an array element by element costs a handful of
// system calls in all.
void growFor(Slot& slot, std::int64_t e) {
  const std::uint64_t needed = bytesUpTo(slot.kind, e);
  if (needed <= slot.file.size()) return;
  const std::uint64_t size = std::max({needed, slot.file.size() * 2, kSmallestFile});
  if (!slot.file.reserve(size)) throw WorkFileFull(slot.name);
}

std::int64_t readElement(const Slot& slot, std::int64_t e) {
  const std::byte* at = slot.file.bytes().data() + offsetOf(slot.kind, e);
  switch (slot.kind) {
    case ArrayKind::Bits:
      return (std::to_integer<unsigned>(*at) >> ((e - 1) % 8) & 1) != 0 ? -1 : 0;
    case ArrayKind::Int16: {
      std::int16_t v;
      std::memcpy(&v, at, sizeof v);
      return v;
    }
    case ArrayKind::Int32: {
      std::int32_t v;
      std::memcpy(&v, at, sizeof v);
      return v;
    }
    case ArrayKind::Int64: {
      std::int64_t v;
      std::memcpy(&v, at, sizeof v);
      return v;
    }
  }
  return 0;
}

void writeElement(Slot& slot, std::int64_t e, std::int64_t value) {
  std::byte* at = slot.file.bytes().data() + offsetOf(slot.kind, e);
  switch (slot.kind) {
    case ArrayKind::Bits: {
      const auto mask = static_cast<std::byte>(1u << ((e - 1) % 8));
      if (value == -1) *at |= mask;
      if (value == 0) *at &= ~mask;
      return;
    }
    case ArrayKind::Int16: {
      const auto v = static_cast<std::int16_t>(value);
      std::memcpy(at, &v, sizeof v);
      return;
    }
    case ArrayKind::Int32: {
      const auto v = static_cast<std::int32_t>(value);
      std::memcpy(at, &v, sizeof v);
      return;
    }
    case ArrayKind::Int64:
      std::memcpy(at, &value, sizeof value);
      return;
  }
}

void closeSlot(Slot& slot) {
  (void)slot.file.remove();  // a work file that will not go away is harmless; the next open empties it
  slot = Slot{};
}

}  // namespace

ArrayHandle ArrayOpenen(ArrayKind kind) {
  for (ArrayHandle handle = 1; handle <= kLastHandedOut; ++handle) {
    Slot& slot = slots[handle];
    if (slot.open) continue;
    std::string name = TEMPPATH + "ARRAY" + std::to_string(handle) + ".TMP";
    auto file = createWorkFile(name);
    if (!file) return kNoArray;
    slot.file = std::move(*file);
    slot.name = std::move(name);
    slot.kind = kind;
    slot.count = 0;
    slot.open = true;
    ++arraysOpened;
    return handle;
  }
  return kNoArray;
}

void ArraySluiten(ArrayHandle& handle) {
  if (handle == kAllArrays) {
    for (ArrayHandle h = 1; h <= kSlots; ++h)
      if (slots[h].open) closeSlot(slots[h]);
  } else if (inRange(handle) && slots[handle].open) {
    closeSlot(slots[handle]);
    handle = kNoArray;
  }
}

bool ArrayIsOpen(ArrayHandle handle) {
  return inRange(handle) && slots[handle].open;
}

std::int64_t ARRAYget(ArrayHandle handle, std::int64_t element) {
  if (element < 1)
    fatal("ARRAYget\nHANDLE   =" + consoleNumber(handle) + "\nElementNr=" + consoleNumber(element));
  if (!inRange(handle) || element > slots[handle].count) return 0;
  return readElement(slots[handle], element);
}

void ArraySet(ArrayHandle handle, std::int64_t element, std::int64_t value) {
  if (!inRange(handle) || !slots[handle].open)
    fatal("ArraySet\nHandle = " + consoleNumber(handle) +
          "\nSoort  = " + consoleNumber(inRange(handle) ? static_cast<int>(slots[handle].kind) : 0) +
          "\nAantal = " + consoleNumber(arraysOpened));
  if (element < 1)
    fatal("ArraySet\nHandle = " + consoleNumber(handle) + "\nElementNr=" + consoleNumber(element));
  Slot& slot = slots[handle];
  if (element > slot.count) {
    growFor(slot, element);
    slot.count = element;
  }
  writeElement(slot, element, value);
}

std::int64_t ArrayAantal(ArrayHandle handle) {
  return inRange(handle) ? slots[handle].count : 0;
}

ArrayHandle MarkNew(std::string& bits) {
  bits.clear();
  return ArrayOpenen(ArrayKind::Int16);
}

int MarkGet(std::string_view bits, ArrayHandle handle, std::int64_t n) {
  if (n <= 0) return 0;
  if (handle > 0) return ARRAYget(handle, n) != 0 ? -1 : 0;
  return BitGet(bits, n);
}

void MarkSet(std::string& bits, ArrayHandle handle, std::int64_t n, std::int64_t value) {
  if (n <= 0) return;
  if (handle > 0) {
    ArraySet(handle, n, value);
  } else {
    BitSet(bits, n, value != 0);
  }
}

void MarkFree(std::string& bits, ArrayHandle& handle) {
  if (handle == kNoArray) {
    bits.clear();
  } else {
    ArraySluiten(handle);
    handle = kNoArray;
  }
}

}  // namespace tolbrix::base
