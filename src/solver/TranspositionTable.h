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
// Entries never collide: a look-up finds an entry only when the whole key
// agrees, whatever the table's size or the key's length. The key is mixed
// (MixOf, a bijection); the mix's low bits choose the bucket, and a slot
// keeps all of the mix but its lowest kLowBits bits, which the bucket's
// index holds (the table has at least 2^kLowBits buckets). Those slot bits
// hold some of the data instead.
//
// A slot is two words: a 16-bit data word, and a 64-bit check holding the
// rest of the mix and the data, with the data word XORed into its top
// bits. A slot that two threads write at once may hold one's check and the
// other's data word. Its check's key then never reads it, as a data word
// other than its own changes the mix read back; another key of the bucket
// reads it only if its mix differs from that key's by just the two data
// words' difference, bits that agree in keys sharing a bucket as seldom as
// in two random words: at most once in 2^32 torn slots in a table of up to
// 256 GB (and a search on one thread never tears one).
class TranspositionTable {
 public:
  // Rounded down to a power of two of 64-byte buckets; at least 2^kLowBits
  // buckets (256 KB). The table starts as pages of zeros that the system
  // provides as the search first writes to them, so an empty table costs no
  // memory yet. Throws std::bad_alloc when the system gives no room for it.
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

  // A bijection of the keys: the bucket is its low bits.
  static std::uint64_t MixOf(LineSet key) {
    std::uint64_t mix = (key ^ key >> 32) * 0x9E3779B97F4A7C15ull;
    return mix ^ mix >> 29;
  }
  // The key of a mix (the tests make keys whose mixes are alike with it).
  static LineSet KeyOfMix(std::uint64_t mix);
  static constexpr int kLowBits = 12;

 private:
  // The check's low bits, with the data word taken out: the work (5 bits, 0
  // for an empty slot) and the move (7 bits). The data word: the lower
  // bound + 64 and the upper bound + 63 (7 bits each).
  static constexpr int kWorkBits = 5;
  static constexpr std::uint64_t kWorkMask = (std::uint64_t{1} << kWorkBits) - 1;
  static constexpr std::uint64_t kLowMask = (std::uint64_t{1} << kLowBits) - 1;
  static_assert(kWorkBits + 7 == kLowBits);
  static constexpr int kNoMoveHere = 127;
  static constexpr int kUpperShift = 7;

  template <typename Word>
  static Word Load(const Word& word) {
    return std::atomic_ref<Word>(const_cast<Word&>(word)).load(std::memory_order_relaxed);
  }
  template <typename Word>
  static void Put(Word& word, Word value) {
    std::atomic_ref<Word>(word).store(value, std::memory_order_relaxed);
  }
  static constexpr int kSlots = 6;
  static constexpr int kKept = 5;  // the slots that keep the costliest entries; the others take newcomers
  // Plain words: zeroed pages are empty slots without a constructor having
  // to touch every one. Slot i is checks[i] and data[i].
  struct alignas(64) Bucket {
    std::uint64_t checks[kSlots];
    std::uint16_t data[kSlots];
    std::uint32_t unused;
  };
  static_assert(sizeof(Bucket) == 64);
  // Where the data word lies in the check.
  static std::uint64_t InTopBits(std::uint16_t data) { return std::uint64_t{data} << 48; }
  // What a slot holds: its check with the data word taken out (the mix's
  // high bits and the low fields), and the data word.
  struct Held {
    std::uint64_t check;
    std::uint16_t data;
  };
  static Held HeldIn(const Bucket& b, int i) {
    const std::uint16_t data = Load(b.data[i]);
    return {Load(b.checks[i]) ^ InTopBits(data), data};
  }
  // Whether the slot holds the entry of the mix.
  static bool IsEntryOf(const Held& held, std::uint64_t mix) {
    return ((held.check ^ mix) & ~kLowMask) == 0 && (held.check & kWorkMask) != 0;
  }
  static int WorkOf(const Held& held) { return static_cast<int>(held.check & kWorkMask); }
  static int MoveOf(const Held& held) {
    const int move = static_cast<int>(held.check >> kWorkBits & 0x7f);
    return move == kNoMoveHere ? TableEntry::kNoMove : move;
  }
  static int LowerOf(const Held& held) { return (held.data & 0x7f) - 64; }
  static int UpperOf(const Held& held) { return (held.data >> kUpperShift & 0x7f) - 63; }
  static void Write(Bucket& b, int i, std::uint64_t mix, int lower, int upper, int move, int work);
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
    const Held held = HeldIn(b, i);
    if (!IsEntryOf(held, mix)) continue;
    entry.lower = LowerOf(held);
    entry.upper = UpperOf(held);
    entry.move = MoveOf(held);
    return true;
  }
  return false;
}

}  // namespace lattiko::solver
