#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "solver/TranspositionTable.h"

namespace lattiko {
namespace {

using solver::LineSet;
using solver::TableEntry;
using solver::TranspositionTable;

// The smallest table.
constexpr std::size_t kSmallest = 1;

// Keys that all share the first bucket of any table (of up to 2^32
// buckets), told apart by n.
LineSet InFirstBucket(std::uint64_t n) { return TranspositionTable::KeyOfMix(n << 32); }

// The keys one or two lines away from a key: the positions a search meets
// side by side.
std::vector<LineSet> Neighbours(LineSet key, int lines) {
  std::vector<LineSet> keys;
  for (int a = 0; a < lines; ++a) {
    keys.push_back(key ^ solver::Bit(a));
    for (int b = a + 1; b < lines; ++b) keys.push_back(key ^ solver::Bit(a) ^ solver::Bit(b));
  }
  return keys;
}

TEST(TranspositionTable, KeepsBoundsAndMovesAsStored) {
  struct Case {
    int lower, upper, move;
  };
  const Case cases[] = {{-64, 64, 0},  {-63, -63, 63}, {64, 64, 5},  {0, 0, TableEntry::kNoMove},
                        {-5, 7, 59},   {63, 63, 1},    {-1, 1, 62},  {-64, -63, 30}, {-64, -64, 4}};
  for (const Case& c : cases) {
    for (const std::uint64_t nodes : {std::uint64_t{0}, std::uint64_t{100}, ~std::uint64_t{0}}) {
      TranspositionTable table(1 << 20);
      const LineSet key = 0x0fedcba987654321ull;
      table.Store(key, c.lower, c.upper, c.move, nodes);
      TableEntry entry;
      ASSERT_TRUE(table.Probe(key, entry));
      // The bounds a slot cannot hold, a lower one of 64 and an upper one of
      // -64, are kept a little weaker.
      EXPECT_EQ(entry.lower, c.lower == 64 ? 63 : c.lower) << c.lower << " " << c.upper;
      EXPECT_EQ(entry.upper, c.upper == -64 ? -63 : c.upper) << c.lower << " " << c.upper;
      EXPECT_EQ(entry.move, c.move);
    }
  }
}

TEST(TranspositionTable, NarrowsWhatItKnowsOfAPosition) {
  TranspositionTable table(1 << 20);
  table.Store(77, -10, 4, 3);
  table.Store(77, -2, 12, TableEntry::kNoMove);
  TableEntry entry;
  ASSERT_TRUE(table.Probe(77, entry));
  EXPECT_EQ(entry.lower, -2);
  EXPECT_EQ(entry.upper, 4);
  EXPECT_EQ(entry.move, 3);  // no new line keeps the old one
}

// Keys one line or two apart, the positions a search meets side by side,
// are told apart whichever of their lines differ.
TEST(TranspositionTable, TellsApartNeighbouringKeys) {
  const LineSet bases[] = {0, 0x0fffffffffffffffull, 0x0a5a5a5a5a5a5a5aull, 0xffffffffffffffffull, 0x8000000000000001ull};
  for (const LineSet base : bases) {
    TranspositionTable table(kSmallest);
    table.Store(base, -3, 5, 7);
    TableEntry entry;
    ASSERT_TRUE(table.Probe(base, entry));
    for (const LineSet other : Neighbours(base, 64)) {
      EXPECT_FALSE(table.Probe(other, entry)) << std::hex << base << " found for " << other;
    }
  }
}

TEST(TranspositionTable, KeyOfMixUndoesTheMix) {
  for (const LineSet key : {LineSet{0}, LineSet{1}, LineSet{0x8000000000000000ull}, LineSet{0x0123456789abcdefull},
                            ~LineSet{0}, LineSet{0x00000000ffffffffull}}) {
    EXPECT_EQ(TranspositionTable::KeyOfMix(TranspositionTable::MixOf(key)), key) << std::hex << key;
  }
}

// Keys whose mixes agree on every bit but one or two share the bucket
// whenever the bits they differ in lie above the index, in a table of any
// size: a slot that kept or compared only part of the mix would take one
// for the other.
TEST(TranspositionTable, TellsApartKeysWhoseMixesDifferInOneBitOrTwo) {
  for (const std::size_t buckets : {std::size_t{1} << TranspositionTable::kLowBits, std::size_t{1} << 16}) {
    for (const LineSet base : {LineSet{0x0123456789abcdefull}, LineSet{1}}) {
      TranspositionTable table(buckets * 64);
      table.Store(base, -3, 5, 7);
      TableEntry entry;
      ASSERT_TRUE(table.Probe(base, entry));
      for (const std::uint64_t mix : Neighbours(TranspositionTable::MixOf(base), 64)) {
        const LineSet other = TranspositionTable::KeyOfMix(mix);
        EXPECT_FALSE(table.Probe(other, entry)) << std::hex << base << " found for " << other;
      }
    }
  }
}

// A full bucket: each of its keys finds its own entry and none of the
// keys one or two lines away from any of them finds one.
TEST(TranspositionTable, AFullBucketFindsOnlyItsOwnKeys) {
  const std::uint64_t numbers[] = {1, 2, 3, 0xffffffffull, 0x80000000ull, 0x12345678ull};
  std::vector<LineSet> keys;
  for (const std::uint64_t n : numbers) keys.push_back(InFirstBucket(n));
  TranspositionTable table(kSmallest);
  for (int i = 0; i < 6; ++i) table.Store(keys[i], -i, i, i, 1000);
  std::vector<std::uint64_t> mixes;
  for (const LineSet key : keys) mixes.push_back(TranspositionTable::MixOf(key));
  for (int i = 0; i < 6; ++i) {
    TableEntry entry;
    ASSERT_TRUE(table.Probe(keys[i], entry)) << i;
    EXPECT_EQ(entry.lower, -i);
    EXPECT_EQ(entry.upper, i);
    EXPECT_EQ(entry.move, i);
    for (const std::uint64_t mix : Neighbours(mixes[i], 64)) {
      if (std::find(mixes.begin(), mixes.end(), mix) != mixes.end()) continue;
      const LineSet other = TranspositionTable::KeyOfMix(mix);
      EXPECT_FALSE(table.Probe(other, entry)) << std::hex << keys[i] << " found for " << other;
    }
  }
}

// Many keys in a table of many buckets, long ones and short ones: a key
// finds an entry exactly when it was stored (no bucket overflows here, so
// every stored key is still there), whatever the table's size.
TEST(TranspositionTable, FindsAnEntryOnlyForAStoredKey) {
  for (const int lines : {24, 40, 60, 64}) {
    for (const std::size_t bytes : {kSmallest, std::size_t{64} << 16}) {
      TranspositionTable table(bytes);
      std::set<LineSet> stored;
      std::uint64_t state = 12345 + lines;
      for (int i = 0; i < 8; ++i) {
        // splitmix64
        std::uint64_t z = state += 0x9E3779B97F4A7C15ull;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        const LineSet key = (z ^ (z >> 31)) & (lines == 64 ? ~LineSet{0} : (LineSet{1} << lines) - 1);
        table.Store(key, 1, 1, 1, 1 << 10);
        stored.insert(key);
      }
      for (const LineSet key : stored) {
        TableEntry entry;
        EXPECT_TRUE(table.Probe(key, entry));
        for (const LineSet other : Neighbours(key, lines)) {
          EXPECT_EQ(table.Probe(other, entry), stored.count(other) == 1) << std::hex << key << " and " << other;
        }
      }
    }
  }
}

TEST(TranspositionTable, KeepsTheCostliestEntriesThroughAFloodOfCheapOnes) {
  TranspositionTable table(kSmallest);
  // The costly positions of a search, one to each kept slot, then many
  // cheap ones near its end.
  const LineSet costly[] = {InFirstBucket(11), InFirstBucket(22), InFirstBucket(33), InFirstBucket(44),
                            InFirstBucket(55)};
  for (const LineSet key : costly) table.Store(key, -1, 1, 2, 1 << 20);
  for (std::uint64_t n = 1000; n < 2000; ++n) table.Store(InFirstBucket(n), 0, 0, 1, 3);
  TableEntry entry;
  for (const LineSet key : costly) EXPECT_TRUE(table.Probe(key, entry)) << key;
  // The newest is kept too, for a while.
  EXPECT_TRUE(table.Probe(InFirstBucket(1999), entry));
  EXPECT_FALSE(table.Probe(InFirstBucket(1998), entry));
  // A costlier entry takes the place of a cheaper kept one, which waits in
  // the last slot.
  table.Store(InFirstBucket(66), 2, 2, 9, 1 << 24);
  EXPECT_TRUE(table.Probe(InFirstBucket(66), entry));
  int costlyKept = 0;
  for (const LineSet key : costly) costlyKept += table.Probe(key, entry) ? 1 : 0;
  EXPECT_EQ(costlyKept, 5);
  EXPECT_FALSE(table.Probe(InFirstBucket(1999), entry));
}

TEST(TranspositionTable, ACostlyEntryInTheLastSlotMovesUp) {
  TranspositionTable table(kSmallest);
  for (const std::uint64_t n : {11, 22, 33, 44, 55}) table.Store(InFirstBucket(n), -1, 1, 2, 1 << 10);
  const LineSet returning = InFirstBucket(66);
  const LineSet next = InFirstBucket(77);
  table.Store(returning, -1, 1, 2, 1);       // cheap: into the last slot
  table.Store(returning, 1, 1, 2, 1 << 12);  // searched again at greater cost
  table.Store(next, 0, 0, 1, 1);             // the next newcomer takes the last slot
  TableEntry entry;
  EXPECT_TRUE(table.Probe(returning, entry));
  EXPECT_EQ(entry.lower, 1);
  EXPECT_TRUE(table.Probe(next, entry));
}

// A slot leaves out the mix's low bits, which the bucket's index holds:
// even the smallest table has an index of that many bits.
TEST(TranspositionTable, TheSmallestTableHasAnIndexOfTheBitsASlotLeavesOut) {
  EXPECT_EQ(TranspositionTable(kSmallest).Bytes(), std::size_t{64} << TranspositionTable::kLowBits);
  EXPECT_EQ(TranspositionTable((std::size_t{64} << 14) + 100).Bytes(), std::size_t{64} << 14);
}

}  // namespace
}  // namespace lattiko
