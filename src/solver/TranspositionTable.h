#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "solver/SolverPosition.h"

namespace lattiko::solver {

// What the table knows of one position: the value for the player to move
// of the boxes still to be taken lies in [lower, upper]; move is the best
// line found (in the key's frame), or kNoMove.
struct TableEntry {
  int lower = 0;
  int upper = 0;
  int move = kNoMove;
  static constexpr int kNoMove = 255;
};

// The solver's transposition table, keyed by the canonical drawn lines and
// shared by every search thread without locks.
//
// A slot is one 64-bit word, written and read whole, so a slot that two
// threads write at once holds one of the two entries, never a mixture. The
// key is spread over the bucket's index and the slot's tag (TagOf): a key of
// at most kTagBits plus the index's bits (60 lines in a table of 256 MB or
// more) is told apart from every other key exactly. A longer key can share
// the bucket and the tag with another one only where the second half of the
// mix meets the first; such a false match is as likely as two random tags
// agreeing, 2^-38 a slot, about 3e-11 a look-up that finds nothing in a
// full bucket, and about 0.3 over the 10^10 look-ups of a solve of 10^9
// positions. The solver picks 1 GB for such solves, which is exact for keys
// of up to 62 lines.
class TranspositionTable {
 public:
  // Rounded down to a power of two of 64-byte buckets; at least one bucket.
  // The table starts as pages of zeros that the system provides as the
  // search first writes to them, so an empty table costs no memory yet.
  // Throws std::bad_alloc when the system gives no room for it.
  explicit TranspositionTable(std::size_t bytes);
  ~TranspositionTable();
  TranspositionTable(const TranspositionTable&) = delete;
  TranspositionTable& operator=(const TranspositionTable&) = delete;

  bool Probe(LineSet key, TableEntry& entry) const;
  // Starts fetching the bucket of a key that is soon to be probed.
  void Prefetch(LineSet key) const { __builtin_prefetch(&table_[PlaceOf(key).bucket]); }
  // Narrows what is known of the position to [lower, upper] (intersected
  // with what the table holds already). nodes is what the search of the
  // position cost: the costliest entries are the last to be replaced.
  void Store(LineSet key, int lower, int upper, int move, std::uint64_t nodes = 0);
  // Hands the pages back to the system: they are zeros again when next used.
  void Clear();
  // Has the system give every page its memory now (a benchmark times the
  // search without the first writes to each page).
  void TouchEveryPage();

  std::size_t Bytes() const { return buckets_ * sizeof(Bucket); }

  // Where a key lives: its bucket and the tag kept in its slot. Together
  // they are the key (see TagOf), so two keys never share both.
  struct Place {
    std::size_t bucket;
    std::uint64_t tag;  // kTagBits wide
  };
  Place PlaceOf(LineSet key) const;
  static constexpr int kTagBits = 38;

 private:
  // A slot, low bits first: the work (5 bits, 0 for an empty slot), the
  // lower bound + 64 and the upper bound + 63 (7 bits each), the move
  // (7 bits) and the tag.
  static constexpr int kWorkBits = 5;
  static constexpr int kLowerShift = kWorkBits;
  static constexpr int kUpperShift = kLowerShift + 7;
  static constexpr int kMoveShift = kUpperShift + 7;
  static constexpr int kTagShift = kMoveShift + 7;
  static_assert(kTagShift + kTagBits == 64);
  static constexpr std::uint64_t kWorkMask = (std::uint64_t{1} << kWorkBits) - 1;
  static constexpr int kNoMoveHere = 127;

  static std::uint64_t Load(const std::uint64_t& word) {
    return std::atomic_ref<std::uint64_t>(const_cast<std::uint64_t&>(word)).load(std::memory_order_relaxed);
  }
  static void Put(std::uint64_t& word, std::uint64_t value) {
    std::atomic_ref<std::uint64_t>(word).store(value, std::memory_order_relaxed);
  }
  static constexpr int kSlots = 8;
  // Plain words: zeroed pages are empty slots without a constructor having
  // to touch every one.
  struct alignas(64) Bucket {
    std::uint64_t slots[kSlots];
  };
  static_assert(sizeof(Bucket) == 64);
  static bool Holds(std::uint64_t slot, std::uint64_t tag) { return (slot >> kTagShift) == tag && (slot & kWorkMask) != 0; }
  static int WorkOf(std::uint64_t slot) { return static_cast<int>(slot & kWorkMask); }
  static int LowerOf(std::uint64_t slot) { return static_cast<int>(slot >> kLowerShift & 0x7f) - 64; }
  static int UpperOf(std::uint64_t slot) { return static_cast<int>(slot >> kUpperShift & 0x7f) - 63; }
  static int MoveOf(std::uint64_t slot) {
    const int move = static_cast<int>(slot >> kMoveShift & 0x7f);
    return move == kNoMoveHere ? TableEntry::kNoMove : move;
  }
  static std::uint64_t Pack(std::uint64_t tag, int lower, int upper, int move, int work);

  Bucket* table_ = nullptr;
  std::size_t buckets_ = 1;
  // The memory as the system handed it out (table_ lies within it).
  void* mapping_ = nullptr;
  std::size_t mappingBytes_ = 0;
};

// Probing is the search's most frequent step: inline.
//
// The key's low kTagBits bits, mixed with a hash of its high bits, are the
// tag; its high bits, mixed with a hash of the tag, give the bucket (two
// rounds of a Feistel network, which any key can be read back from). The
// tag and the bucket's index are then the key itself as long as the high
// bits fit in the index; only longer keys can meet another one.
inline TranspositionTable::Place TranspositionTable::PlaceOf(LineSet key) const {
  constexpr std::uint64_t kTagMask = (std::uint64_t{1} << kTagBits) - 1;
  const std::uint64_t high = key >> kTagBits;
  const std::uint64_t tag = (key ^ (high * 0x9E3779B97F4A7C15ull) >> (64 - kTagBits)) & kTagMask;
  const std::uint64_t spread = (tag * 0xD6E8FEB86659FD93ull) >> (64 - (64 - kTagBits));
  return {static_cast<std::size_t>((high ^ spread) & (buckets_ - 1)), tag};
}

inline bool TranspositionTable::Probe(LineSet key, TableEntry& entry) const {
  const Place place = PlaceOf(key);
  const Bucket& b = table_[place.bucket];
  for (const std::uint64_t& word : b.slots) {
    const std::uint64_t slot = Load(word);
    if (!Holds(slot, place.tag)) continue;
    entry.lower = LowerOf(slot);
    entry.upper = UpperOf(slot);
    entry.move = MoveOf(slot);
    return true;
  }
  return false;
}

}  // namespace lattiko::solver
