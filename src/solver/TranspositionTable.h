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
// Entries never collide: a slot keeps the whole key (mixed, see MixOf), and
// a look-up finds an entry only when all 64 bits of it agree, so two
// different positions never read each other's entry, whatever the table's
// size or the key's length. A slot is two words: a 32-bit data word and a
// 64-bit check, the mixed key XOR the data. A slot that two threads write
// at once may hold one's data and the other's check; it then reads as
// empty, unless the two keys' mixes differ by just the two data words:
// keys that share a bucket agree on their mixes' low bits, the index, and
// then on the others as seldom as two random words do, at most once in
// 2^32 torn slots in a table of up to 256 GB (and a search on one thread
// never tears one).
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
  // Inlined always: the compiler takes a call that does nothing but fetch
  // for one without effect, and drops it.
  [[gnu::always_inline]] void Prefetch(LineSet key) const { __builtin_prefetch(&table_[MixOf(key) & mask_]); }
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

  // A bijection of the keys: the bucket is its low bits, and the whole of
  // it is kept in the slot.
  static std::uint64_t MixOf(LineSet key) {
    std::uint64_t mix = (key ^ key >> 32) * 0x9E3779B97F4A7C15ull;
    return mix ^ mix >> 29;
  }
  // The key of a mix (the tests make keys whose mixes are alike with it).
  static LineSet KeyOfMix(std::uint64_t mix);

 private:
  // A slot's data, low bits first: the lower and the upper bound + 128 and
  // the move (8 bits each), and the work (7 bits, never 0: an empty slot's
  // data is 0).
  static constexpr int kUpperShift = 8;
  static constexpr int kMoveShift = 16;
  static constexpr int kWorkShift = 24;

  template <typename Word>
  static Word Load(const Word& word) {
    return std::atomic_ref<Word>(const_cast<Word&>(word)).load(std::memory_order_relaxed);
  }
  template <typename Word>
  static void Put(Word& word, Word value) {
    std::atomic_ref<Word>(word).store(value, std::memory_order_relaxed);
  }
  static constexpr int kSlots = 5;
  static constexpr int kKept = 4;  // the slots that keep the costliest entries; the others take newcomers
  // Plain words: zeroed pages are empty slots without a constructor having
  // to touch every one. Slot i is checks[i] and data[i].
  struct alignas(64) Bucket {
    std::uint64_t checks[kSlots];
    std::uint32_t data[kSlots];
    std::uint32_t unused;
  };
  static_assert(sizeof(Bucket) == 64);
  // The data of the slot if it holds the mixed key's entry, else 0.
  static std::uint32_t DataFor(const Bucket& b, int i, std::uint64_t mix) {
    const std::uint32_t data = Load(b.data[i]);
    return (Load(b.checks[i]) ^ data) == mix ? data : 0;
  }
  static int LowerOf(std::uint32_t data) { return static_cast<int>(data & 0xff) - 128; }
  static int UpperOf(std::uint32_t data) { return static_cast<int>(data >> kUpperShift & 0xff) - 128; }
  static int MoveOf(std::uint32_t data) { return static_cast<int>(data >> kMoveShift & 0xff); }
  static int WorkOf(std::uint32_t data) { return static_cast<int>(data >> kWorkShift); }
  static std::uint32_t Pack(int lower, int upper, int move, int work);
  static void Write(Bucket& b, int i, std::uint64_t mix, std::uint32_t data);
  static void Copy(Bucket& b, int from, int to);
  // Moves a slot's entry to the newcomers' first slot, each newcomer one on.
  static void Admit(Bucket& b, int from);

  Bucket* table_ = nullptr;
  std::size_t buckets_ = 1;
  std::size_t mask_ = 0;  // buckets_ - 1
  // The memory as the system handed it out (table_ lies within it).
  void* mapping_ = nullptr;
  std::size_t mappingBytes_ = 0;
};

// Probing is the search's most frequent step: inline.
inline bool TranspositionTable::Probe(LineSet key, TableEntry& entry) const {
  const std::uint64_t mix = MixOf(key);
  const Bucket& b = table_[mix & mask_];
#pragma GCC unroll 8
  for (int i = 0; i < kSlots; ++i) {
    const std::uint32_t data = DataFor(b, i, mix);
    if (data == 0) continue;
    entry.lower = LowerOf(data);
    entry.upper = UpperOf(data);
    entry.move = MoveOf(data);
    return true;
  }
  return false;
}

}  // namespace lattiko::solver
