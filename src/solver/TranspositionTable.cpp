#include "solver/TranspositionTable.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstdint>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace lattiko::solver {

namespace {

// Every probe lands somewhere new in a large table: on pages of 2 MB the
// processor finds the page without a walk through the page tables.
constexpr std::size_t kLargePage = std::size_t{2} << 20;

}  // namespace

TranspositionTable::TranspositionTable(std::size_t bytes) {
  const std::size_t wanted = std::max<std::size_t>(std::size_t{1} << kLowBits, bytes / sizeof(Bucket));
  buckets_ = std::bit_floor(wanted);
  mask_ = buckets_ - 1;
  const std::size_t size = buckets_ * sizeof(Bucket);
#if defined(__linux__)
  // Anonymous pages read as zeros and take memory only once written to.
  const std::size_t alignment = size >= kLargePage ? kLargePage : alignof(Bucket);
  mappingBytes_ = size + (alignment > 4096 ? alignment : 0);
  mapping_ = mmap(nullptr, mappingBytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapping_ == MAP_FAILED) {
    mapping_ = nullptr;
    throw std::bad_alloc();
  }
  const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(mapping_);
  table_ = reinterpret_cast<Bucket*>((at + alignment - 1) / alignment * alignment);
#if defined(MADV_HUGEPAGE)
  if (size >= kLargePage) madvise(table_, size, MADV_HUGEPAGE);
#endif
#else
  mapping_ = std::calloc(buckets_, sizeof(Bucket));
  if (mapping_ == nullptr) throw std::bad_alloc();
  table_ = static_cast<Bucket*>(mapping_);
#endif
}

TranspositionTable::~TranspositionTable() {
#if defined(__linux__)
  if (mapping_ != nullptr) munmap(mapping_, mappingBytes_);
#else
  std::free(mapping_);
#endif
}

LineSet TranspositionTable::KeyOfMix(std::uint64_t mix) {
  // Each step of MixOf undone in turn; the inverse of the odd multiplier
  // modulo 2^64 by Newton's iteration (each step doubles the bits that are
  // right, and the multiplier is its own inverse to 3 bits).
  constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
  std::uint64_t inverse = kMultiplier;
  for (int i = 0; i < 5; ++i) inverse *= 2 - kMultiplier * inverse;
  mix ^= mix >> 29 ^ mix >> 58;
  const std::uint64_t halves = mix * inverse;
  return halves ^ halves >> 32;
}

void TranspositionTable::Write(Bucket& b, int i, std::uint64_t mix, int lower, int upper, int move, int work) {
  const int moveHere = move >= 0 && move < kNoMoveHere ? move : kNoMoveHere;
  const auto data = static_cast<std::uint16_t>((upper + 63) << kUpperShift | (lower + 64));
  const std::uint64_t low = static_cast<std::uint64_t>(moveHere) << kWorkBits | static_cast<std::uint64_t>(work);
  Put(b.data[i], data);
  Put(b.checks[i], ((mix & ~kLowMask) | low) ^ InTopBits(data));
}

void TranspositionTable::Copy(Bucket& b, int from, int to) {
  Put(b.data[to], Load(b.data[from]));
  Put(b.checks[to], Load(b.checks[from]));
}

void TranspositionTable::Admit(Bucket& b, int from) {
  for (int i = kSlots - 1; i > kKept; --i) Copy(b, i - 1, i);
  Copy(b, from, kKept);
}

void TranspositionTable::Store(LineSet key, int lower, int upper, int move, std::uint64_t nodes) {
  // A position where no box can be taken has at most 64 boxes, each with
  // two sides undrawn or more, so its value lies in [-64, 64]; the one
  // bound that does not fit a slot, a lower bound of 64 or an upper bound
  // of -64, is kept a little weaker.
  lower = std::clamp(lower, -64, 63);
  upper = std::clamp(upper, -63, 64);
  // The work is the bit width of the count, plus one so that it is never 0.
  int work = std::min(static_cast<int>(std::bit_width(nodes)), static_cast<int>(kWorkMask) - 1) + 1;
  const std::uint64_t mix = MixOf(key);
  Bucket& b = table_[mix & mask_];
  // The first slots keep the positions that cost the most nodes to search,
  // the last ones take whatever comes, the newest first: a flood of small
  // positions near the end of the game then cannot push out the costly
  // ones, yet every new entry is kept for a while.
  int target = 0;
  int targetWork = 1 << 20;
  for (int i = 0; i < kSlots; ++i) {
    const Held held = HeldIn(b, i);
    if (IsEntryOf(held, mix)) {
      lower = std::max(lower, LowerOf(held));
      upper = std::min(upper, UpperOf(held));
      if (move == TableEntry::kNoMove) move = MoveOf(held);
      work = std::max(work, WorkOf(held));
      if (lower > upper) return;  // cannot happen with sound bounds; keep the table sound anyway
      if (i >= kKept && work >= targetWork) {
        // An entry that has grown costly among the newcomers changes
        // places with the cheapest kept one.
        Copy(b, target, i);
        Write(b, target, mix, lower, upper, move, work);
      } else {
        Write(b, i, mix, lower, upper, move, work);
      }
      return;
    }
    if (i >= kKept) continue;
    const int slotWork = WorkOf(held);  // 0 for an empty slot
    if (slotWork < targetWork) {
      target = i;
      targetWork = slotWork;
    }
  }
  if (lower > upper) return;
  if (work >= targetWork) {
    // The kept entry it displaces joins the newcomers.
    if (WorkOf(HeldIn(b, target)) != 0) Admit(b, target);
    Write(b, target, mix, lower, upper, move, work);
  } else {
    for (int i = kSlots - 1; i > kKept; --i) Copy(b, i - 1, i);
    Write(b, kKept, mix, lower, upper, move, work);
  }
}

void TranspositionTable::TouchEveryPage() {
  constexpr std::size_t kPage = 4096;
  constexpr std::size_t kBucketsPerPage = kPage / sizeof(Bucket);
  for (std::size_t i = 0; i < buckets_; i += kBucketsPerPage) Put(table_[i].unused, std::uint32_t{0});
}

void TranspositionTable::Clear() {
#if defined(__linux__)
  // Private anonymous pages given back read as zeros again.
  if (madvise(table_, buckets_ * sizeof(Bucket), MADV_DONTNEED) == 0) return;
#endif
  for (std::size_t i = 0; i < buckets_; ++i) {
    for (int slot = 0; slot < kSlots; ++slot) {
      Put(table_[i].data[slot], std::uint16_t{0});
      Put(table_[i].checks[slot], std::uint64_t{0});
    }
  }
}

}  // namespace lattiko::solver
