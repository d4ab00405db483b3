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

// A table of one bucket: every key meets every other one there.
constexpr std::size_t kOneBucket = 1;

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
    TranspositionTable table(1 << 20);
    const LineSet key = 0x0fedcba987654321ull;
    table.Store(key, c.lower, c.upper, c.move, 100);
    TableEntry entry;
    ASSERT_TRUE(table.Probe(key, entry));
    EXPECT_EQ(entry.lower, c.lower) << c.lower << " " << c.upper;
    EXPECT_EQ(entry.upper, c.upper) << c.lower << " " << c.upper;
    EXPECT_EQ(entry.move, c.move);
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

// Keys that share the bucket are told apart whichever of their lines
// differ: a slot that kept only part of the key (or a look-up that compared
// only part of it) would find a neighbour's entry.
TEST(TranspositionTable, TellsApartKeysThatShareABucket) {
  const LineSet bases[] = {0, 0x0fffffffffffffffull, 0x0a5a5a5a5a5a5a5aull, 0xffffffffffffffffull, 0x8000000000000001ull};
  for (const LineSet base : bases) {
    TranspositionTable table(kOneBucket);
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
  for (const std::size_t buckets : {std::size_t{1}, std::size_t{1} << 6, std::size_t{1} << 16}) {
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
  const LineSet keys[] = {0x00000000ffffffffull, 0xffffffff00000000ull, 0x8000000000000000ull, 1, 0x0f0f0f0f0f0f0f0full};
  TranspositionTable table(kOneBucket);
  for (int i = 0; i < 5; ++i) table.Store(keys[i], -i, i, i, 1000);
  for (int i = 0; i < 5; ++i) {
    TableEntry entry;
    ASSERT_TRUE(table.Probe(keys[i], entry)) << i;
    EXPECT_EQ(entry.lower, -i);
    EXPECT_EQ(entry.upper, i);
    EXPECT_EQ(entry.move, i);
    for (const LineSet other : Neighbours(keys[i], 64)) {
      if (std::find(std::begin(keys), std::end(keys), other) != std::end(keys)) continue;
      EXPECT_FALSE(table.Probe(other, entry)) << std::hex << keys[i] << " found for " << other;
    }
  }
}

// Many keys in a table of many buckets, long ones and short ones: a key
// finds an entry exactly when it was stored (no bucket overflows here, so
// every stored key is still there), whatever the table's size.
TEST(TranspositionTable, FindsAnEntryOnlyForAStoredKey) {
  for (const int lines : {24, 40, 60, 64}) {
    for (const std::size_t bytes : {std::size_t{64} << 4, std::size_t{64} << 16}) {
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
  TranspositionTable table(kOneBucket);
  // The costly positions of a search, one to each kept slot, then many
  // cheap ones near its end.
  const LineSet costly[] = {11, 22, 33, 44};
  for (const LineSet key : costly) table.Store(key, -1, 1, 2, 1 << 20);
  for (LineSet key = 1000; key < 2000; ++key) table.Store(key, 0, 0, 1, 3);
  TableEntry entry;
  for (const LineSet key : costly) EXPECT_TRUE(table.Probe(key, entry)) << key;
  // The newest is kept too, for a while.
  EXPECT_TRUE(table.Probe(1999, entry));
  EXPECT_FALSE(table.Probe(1998, entry));
  // A costlier entry takes the place of a cheaper kept one, which waits in
  // the last slot.
  table.Store(55, 2, 2, 9, 1 << 24);
  EXPECT_TRUE(table.Probe(55, entry));
  int costlyKept = 0;
  for (const LineSet key : costly) costlyKept += table.Probe(key, entry) ? 1 : 0;
  EXPECT_EQ(costlyKept, 4);
  EXPECT_FALSE(table.Probe(1999, entry));
}

TEST(TranspositionTable, ACostlyEntryInTheLastSlotMovesUp) {
  TranspositionTable table(kOneBucket);
  for (const LineSet key : {LineSet{11}, LineSet{22}, LineSet{33}, LineSet{44}}) table.Store(key, -1, 1, 2, 1 << 10);
  table.Store(55, -1, 1, 2, 1);       // cheap: into the last slot
  table.Store(55, 1, 1, 2, 1 << 12);  // searched again at greater cost
  table.Store(66, 0, 0, 1, 1);        // the next newcomer takes the last slot
  TableEntry entry;
  EXPECT_TRUE(table.Probe(55, entry));
  EXPECT_EQ(entry.lower, 1);
  EXPECT_TRUE(table.Probe(66, entry));
}

}  // namespace
}  // namespace lattiko
