// An allocator for the large tables that a job looks at in random places (see
// platform::takeLargePaged): a block of a large page or more is taken in large pages, a smaller
// one as usual.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/process/memory.h"

namespace tolbrix::base {

inline constexpr std::size_t kLargePageBytes = platform::kLargePage;

template <typename T>
struct LargePageAllocator {
  using value_type = T;

  LargePageAllocator() = default;
  template <typename U>
  LargePageAllocator(const LargePageAllocator<U>&) noexcept {}  // for the containers' own nodes

  T* allocate(std::size_t n) {
    if (!large(n)) return std::allocator<T>().allocate(n);
    void* const room = platform::takeLargePaged(n * sizeof(T));
    if (room == nullptr) throw std::bad_alloc();
    return static_cast<T*>(room);
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (large(n))
      platform::giveBackLargePaged(p, n * sizeof(T));
    else
      std::allocator<T>().deallocate(p, n);
  }
  template <typename U>
  bool operator==(const LargePageAllocator<U>&) const noexcept {
    return true;
  }

 private:
  static bool large(std::size_t n) { return n >= platform::kLargePage / sizeof(T); }
};

template <typename T>
using LargePagedVector = std::vector<T, LargePageAllocator<T>>;
using LargePagedString = std::basic_string<char, std::char_traits<char>, LargePageAllocator<char>>;

}  // namespace tolbrix::base
