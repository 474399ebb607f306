#include "base/memory/large_pages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <string_view>

namespace tolbrix::base {
namespace {

TEST(LargePagedVector, KeepsItsValuesAsItGrowsPastALargePage) {
  LargePagedVector<std::uint32_t> values;
  const std::size_t count = 3 * kLargePageBytes / sizeof(std::uint32_t) + 5;
  for (std::uint32_t i = 0; i < count; ++i) values.push_back(i * 7);
  ASSERT_EQ(values.size(), count);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(values.data()) % kLargePageBytes, 0u);
  for (std::uint32_t i = 0; i < count; i += 4099) EXPECT_EQ(values[i], i * 7) << i;
  EXPECT_EQ(values.back(), static_cast<std::uint32_t>((count - 1) * 7));
  values.resize(10);
  values.shrink_to_fit();
  EXPECT_EQ(std::accumulate(values.begin(), values.end(), std::uint32_t{0}), 7u * 45);
}

TEST(LargePagedString, ReadsAsTheTextWrittenIntoIt) {
  LargePagedString block;
  block.reserve(kLargePageBytes);
  const std::string_view piece = "Hélène de Beek, 12-03-1702\n";
  while (block.size() + piece.size() <= kLargePageBytes) block.append(piece);
  const std::string_view text = block;
  EXPECT_EQ(text.substr(0, piece.size()), piece);
  EXPECT_EQ(text.substr(text.size() - piece.size()), piece);
  EXPECT_EQ(text.size() % piece.size(), 0u);
}

}  // namespace
}  // namespace tolbrix::base
