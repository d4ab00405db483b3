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
    // The bounds a slot cannot hold, a lower one of 64 and an upper one of
    // -64, are kept a little weaker.
    EXPECT_EQ(entry.lower, c.lower == 64 ? 63 : c.lower) << c.lower << " " << c.upper;
    EXPECT_EQ(entry.upper, c.upper == -64 ? -63 : c.upper) << c.lower << " " << c.upper;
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

// Keys that share the bucket are told apart by their tags, whichever of
// their lines differ: a tag that left out some of the key's lines (or a
// look-up that compared only part of it) would find a neighbour's entry.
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

// Up to the tag's bits and the index's, the bucket and the tag are the
// key itself: no two keys of that many lines share both, however alike.
TEST(TranspositionTable, PlacesEveryKeyThatFitsApart) {
  for (const int indexBits : {0, 4, 12, 22}) {
    const TranspositionTable table(std::size_t{32} << indexBits);
    const int lines = TranspositionTable::kTagBits + indexBits;
    const LineSet fits = lines >= 64 ? ~LineSet{0} : (LineSet{1} << lines) - 1;
    std::set<std::pair<std::size_t, std::uint64_t>> places;
    std::size_t keys = 0;
    for (const LineSet base : {LineSet{0}, LineSet{0x5555555555555555ull & fits}, fits}) {
      for (const LineSet key : Neighbours(base, lines)) {
        const TranspositionTable::Place place = table.PlaceOf(key);
        places.insert({place.bucket, place.tag >> (64 - TranspositionTable::kTagBits)});
        ++keys;
      }
    }
    EXPECT_EQ(places.size(), keys) << indexBits << " index bits";
  }
}

// Keys with the same tag are rare but many: among two million keys of 50
// lines a few share their tags, and those must lie in different buckets of
// a table with 12 index bits.
TEST(TranspositionTable, PlacesKeysWithTheSameTagInDifferentBuckets) {
  const TranspositionTable table(std::size_t{32} << 12);
  const LineSet fits = (LineSet{1} << (TranspositionTable::kTagBits + 12)) - 1;
  std::vector<std::pair<std::uint64_t, LineSet>> tags;
  std::uint64_t state = 12345;
  for (int i = 0; i < (1 << 21); ++i) {
    // splitmix64
    std::uint64_t z = state += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    const LineSet key = (z ^ (z >> 31)) & fits;
    tags.push_back({table.PlaceOf(key).tag >> (64 - TranspositionTable::kTagBits), key});
  }
  std::sort(tags.begin(), tags.end());
  int shared = 0;
  for (std::size_t i = 1; i < tags.size(); ++i) {
    if (tags[i].first != tags[i - 1].first || tags[i].second == tags[i - 1].second) continue;
    ++shared;
    EXPECT_NE(table.PlaceOf(tags[i].second).bucket, table.PlaceOf(tags[i - 1].second).bucket)
        << std::hex << tags[i].second << " and " << tags[i - 1].second;
  }
  EXPECT_GT(shared, 0);
}

TEST(TranspositionTable, KeepsTheCostliestEntriesThroughAFloodOfCheapOnes) {
  TranspositionTable table(kOneBucket);
  // The costly positions of a search, then many cheap ones near its end.
  const LineSet costly[] = {11, 22, 33};
  for (const LineSet key : costly) table.Store(key, -1, 1, 2, 1 << 20);
  for (LineSet key = 1000; key < 2000; ++key) table.Store(key, 0, 0, 1, 3);
  TableEntry entry;
  for (const LineSet key : costly) EXPECT_TRUE(table.Probe(key, entry)) << key;
  // The newest is kept too, for a while.
  EXPECT_TRUE(table.Probe(1999, entry));
  EXPECT_FALSE(table.Probe(1998, entry));
  // A costlier entry takes the place of a cheaper kept one, which waits in
  // the last slot.
  table.Store(44, 2, 2, 9, 1 << 24);
  EXPECT_TRUE(table.Probe(44, entry));
  int costlyKept = 0;
  for (const LineSet key : costly) costlyKept += table.Probe(key, entry) ? 1 : 0;
  EXPECT_EQ(costlyKept, 3);
  EXPECT_FALSE(table.Probe(1999, entry));
}

TEST(TranspositionTable, ACostlyEntryInTheLastSlotMovesUp) {
  TranspositionTable table(kOneBucket);
  for (const LineSet key : {LineSet{11}, LineSet{22}, LineSet{33}}) table.Store(key, -1, 1, 2, 1 << 10);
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
