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
// key is spread over the bucket's index and a tag of 38 bits kept in the
// slot (PlaceOf), so that the two together are the key itself whenever it
// has at most 38 bits more than the index: every key of up to 60 lines
// (the 5 x 5 board) in a table of 128 MB or more, of up to 63 in one of
// 1 GB, is told apart from every other exactly. Only a longer key can meet
// another one in a bucket, and then as rarely as two random tags agree:
// 2^-38 a slot, 1.5e-11 a look-up in a full bucket, about 0.15 over the
// 10^10 look-ups of a solve of 10^9 positions (which the solver gives a
// table of 1 GB, exact up to 63 lines).
class TranspositionTable {
 public:
  // Rounded down to a power of two of 32-byte buckets; at least one bucket.
  // The table starts as pages of zeros that the system provides as the
  // search first writes to them, so an empty table costs no memory yet.
  // Throws std::bad_alloc when the system gives no room for it.
  explicit TranspositionTable(std::size_t bytes);
  ~TranspositionTable();
  TranspositionTable(const TranspositionTable&) = delete;
  TranspositionTable& operator=(const TranspositionTable&) = delete;

  bool Probe(LineSet key, TableEntry& entry) const;
  // Starts fetching the bucket of a key that is soon to be probed.
  // Inlined always: the compiler takes a call that does nothing but fetch
  // for one without effect, and drops it.
  [[gnu::always_inline]] void Prefetch(LineSet key) const { __builtin_prefetch(&table_[PlaceOf(key).bucket]); }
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
    std::uint64_t tag;  // in the top kTagBits bits; the others do not count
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
  static constexpr int kSlots = 4;
  // Plain words: zeroed pages are empty slots without a constructor having
  // to touch every one.
  struct alignas(32) Bucket {
    std::uint64_t entries[kSlots];
  };
  static_assert(sizeof(Bucket) == 32);
  // Whether the slot holds the entry of the place's tag (an empty slot is 0).
  static bool Holds(std::uint64_t slot, std::uint64_t tag) {
    return (slot ^ tag) < (std::uint64_t{1} << kTagShift) && slot != 0;
  }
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
  std::size_t mask_ = 0;  // buckets_ - 1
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
  const std::uint64_t high = key >> kTagBits;
  // The tag in the top bits, above the product's low bits (which no one reads).
  const std::uint64_t tag = key << kTagShift ^ high * 0x9E3779B97F4A7C15ull;
  const std::uint64_t spread = (tag >> kTagShift) * 0xD6E8FEB86659FD93ull >> kTagBits;
  return {static_cast<std::size_t>((high ^ spread) & mask_), tag};
}

inline bool TranspositionTable::Probe(LineSet key, TableEntry& entry) const {
  const Place place = PlaceOf(key);
  const Bucket& b = table_[place.bucket];
#pragma GCC unroll 8
  for (const std::uint64_t& word : b.entries) {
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
