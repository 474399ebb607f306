#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "base/io/fatal.h"
#include "base/io/swap_array.h"
#include "base/io/swap_file.h"
#include "drive_fixture.h"

namespace tolbrix::base {
namespace {

class SwapArrays : public DriveT {
 protected:
  ~SwapArrays() override {
    ArrayHandle all = kAllArrays;
    ArraySluiten(all);
  }
};

TEST_F(SwapArrays, ElementsNeverWrittenReadZero) {
  ArrayHandle h = ArrayOpenen(ArrayKind::Int16);
  ASSERT_NE(h, kNoArray);
  ArraySet(h, 10, 5);
  EXPECT_EQ(ArrayAantal(h), 10);
  for (int e = 1; e <= 9; ++e) EXPECT_EQ(ARRAYget(h, e), 0) << e;
  EXPECT_EQ(ARRAYget(h, 10), 5);
  EXPECT_EQ(ARRAYget(h, 11), 0);
}

TEST_F(SwapArrays, EachKindKeepsItsWidthAndSign) {
  const struct {
    ArrayKind kind;
    std::int64_t stored, read;
  } cases[] = {{ArrayKind::Int16, -2, -2},
               {ArrayKind::Int16, 70000, 4464},
               {ArrayKind::Int32, 65536, 65536},
               {ArrayKind::Int32, -70000, -70000},
               {ArrayKind::Int64, 1LL << 40, 1LL << 40},
               {ArrayKind::Bits, -1, -1}};
  for (const auto& [kind, stored, read] : cases) {
    ArrayHandle h = ArrayOpenen(kind);
    ArraySet(h, 3, stored);
    EXPECT_EQ(ARRAYget(h, 3), read) << static_cast<int>(kind) << " " << stored;
    ArraySluiten(h);
    EXPECT_EQ(h, kNoArray);
  }
}

TEST_F(SwapArrays, ABitChangesOnlyForMinusOneAndZero) {
  ArrayHandle h = ArrayOpenen(ArrayKind::Bits);
  ArraySet(h, 17, 7);
  EXPECT_EQ(ARRAYget(h, 17), 0);
  ArraySet(h, 17, -1);
  ArraySet(h, 17, 7);
  EXPECT_EQ(ARRAYget(h, 17), -1);
  EXPECT_EQ(ARRAYget(h, 16), 0);
  ArraySet(h, 17, 0);
  EXPECT_EQ(ARRAYget(h, 17), 0);
}

TEST_F(SwapArrays, ANewArrayIgnoresALeftoverFile) {
  folder.write("ARRAY1.TMP", std::string(4096, '\xFF'));
  ArrayHandle h = ArrayOpenen(ArrayKind::Bits);
  ASSERT_EQ(h, 1);
  ArraySet(h, 1000, 0);
  for (int e = 1; e <= 1000; ++e) ASSERT_EQ(ARRAYget(h, e), 0) << e;
}

TEST_F(SwapArrays, NineteenSlotsAndClosingAllDeletesTheirFiles) {
  for (int i = 1; i <= 19; ++i) ASSERT_EQ(ArrayOpenen(ArrayKind::Int32), i);
  EXPECT_EQ(ArrayOpenen(ArrayKind::Int32), kNoArray);
  EXPECT_TRUE(std::filesystem::exists(folder / "ARRAY19.TMP"));
  ArrayHandle all = kAllArrays;
  ArraySluiten(all);
  EXPECT_EQ(all, kNoArray);
  EXPECT_FALSE(std::filesystem::exists(folder / "ARRAY1.TMP"));
  EXPECT_FALSE(std::filesystem::exists(folder / "ARRAY19.TMP"));
  EXPECT_EQ(ArrayAantal(21), 0);
}

TEST_F(SwapArrays, MisuseIsAProgrammingError) {
  ArrayHandle h = ArrayOpenen(ArrayKind::Int16);
  EXPECT_THROW(ARRAYget(h, 0), FatalError);
  EXPECT_THROW(ArraySet(h, 0, 1), FatalError);
  EXPECT_THROW(ArraySet(7, 1, 1), FatalError);  // never opened
}

TEST_F(SwapArrays, NoTempFolderGivesNoArray) {
  TEMPPATH = "T:\\MISSING\\";
  EXPECT_EQ(ArrayOpenen(ArrayKind::Int16), kNoArray);
}

TEST_F(SwapArrays, MarkSetsLiveInABitStringOrAnArray) {
  std::string bits;
  EXPECT_EQ(MarkGet(bits, kNoArray, 5), 0);
  MarkSet(bits, kNoArray, 17, -1);
  EXPECT_EQ(bits, std::string("\0\0\1", 3));
  EXPECT_EQ(MarkGet(bits, kNoArray, 17), -1);
  MarkSet(bits, kNoArray, 0, -1);
  EXPECT_EQ(MarkGet(bits, kNoArray, 0), 0);

  ArrayHandle h = MarkNew(bits);
  EXPECT_EQ(bits, "");
  ASSERT_GT(h, 0);
  MarkSet(bits, h, 100000, -1);
  EXPECT_EQ(MarkGet(bits, h, 100000), -1);
  EXPECT_EQ(MarkGet(bits, h, 99999), 0);
  MarkFree(bits, h);
  EXPECT_EQ(h, kNoArray);
}

TEST_F(SwapArrays, AMillionElementsCostNextToNothing) {
  ArrayHandle h = ArrayOpenen(ArrayKind::Int32);
  const auto start = std::chrono::steady_clock::now();
  for (int e = 1; e <= 1'000'000; ++e) ArraySet(h, e, e);
  std::int64_t sum = 0;
  for (int e = 1; e <= 1'000'000; ++e) sum += ARRAYget(h, e);
  const auto spent = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start);
  EXPECT_EQ(sum, 500'000'500'000);
  std::printf("a million sets and gets: %.1f ms\n", spent.count());
}

class SwapFiles : public DriveT {};

TEST_F(SwapFiles, ElementsReadZeroUntilSet) {
  std::string name;
  SWAPfileOpen(name, 60, 10, 16, 1);
  EXPECT_EQ(name, "TQ{1}.TMP");
  EXPECT_EQ(std::filesystem::file_size(folder / "TQ{1}.TMP"), 4096u);
  SWAPfileSet(60, 10, -1234, 1);
  for (int j = 1; j <= 10; ++j)
    for (int i = 1; i <= 60; ++i)
      ASSERT_EQ(SWAPfileGet(i, j, 1), i == 60 && j == 10 ? -1234 : 0) << i << "," << j;
  SWAPfileOpen(name, 0, 0, 0, 1);
  EXPECT_FALSE(std::filesystem::exists(folder / "TQ{1}.TMP"));
}

TEST_F(SwapFiles, AnEmptyNameTakesTheFirstFreeOne) {
  folder.write("TQ{1}.TMP", "in use");
  std::string name;
  SWAPfileOpen(name, 10, 10, 8, 2);
  EXPECT_EQ(name, "TQ{2}.TMP");
  SWAPfileOpen(name, 0, 0, 0, 2);
}

TEST_F(SwapFiles, AValueKeepsTheLowBitsOfItsWidth) {
  std::string name = "WIDTHS.TMP";
  const struct {
    int width;
    std::int32_t stored, read;
  } cases[] = {{8, 300, 44}, {8, -1, 255}, {16, 70000, 4464}, {16, -2, -2}, {32, -70000, -70000}};
  for (const auto& [width, stored, read] : cases) {
    SWAPfileOpen(name, 5, 5, width, 3);
    SWAPfileSet(2, 3, stored, 3);
    EXPECT_EQ(SWAPfileGet(2, 3, 3), read) << width << " " << stored;
  }
  SWAPfileOpen(name, 0, 0, 0, 3);
}

TEST_F(SwapFiles, ElementsBeyondTheDimensionsGrowTheFile) {
  std::string name;
  SWAPfileOpen(name, 10, 10, 32, 4);
  SWAPfileSet(10, 1000, 77, 4);
  EXPECT_EQ(SWAPfileGet(10, 1000, 4), 77);
  EXPECT_EQ(std::filesystem::file_size(folder / name) % 4096, 0u);
  SWAPfileOpen(name, 0, 0, 0, 4);
}

TEST_F(SwapFiles, FailuresEndTheJob) {
  std::string name;
  EXPECT_THROW(SWAPfileOpen(name, 1, 1, 16, 11), FatalError);
  EXPECT_THROW(SWAPfileOpen(name, 1, 1, 12, 1), FatalError);
  EXPECT_THROW(SWAPfileGet(1, 1, 5), FatalError);  // never opened
  TEMPPATH = "T:\\MISSING\\";
  EXPECT_THROW(SWAPfileOpen(name, 10, 10, 16, 1), FatalError);
  SWAPfileOpen(name, 0, 0, 0, 6);  // closing one never opened is harmless
}

}  // namespace
}  // namespace tolbrix::base
