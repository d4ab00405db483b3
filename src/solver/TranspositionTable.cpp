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
  const std::size_t wanted = std::max<std::size_t>(1, bytes / sizeof(Bucket));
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

std::uint64_t TranspositionTable::Pack(std::uint64_t tag, int lower, int upper, int move, int work) {
  const int moveHere = move >= 0 && move < kNoMoveHere ? move : kNoMoveHere;
  return (tag >> kTagShift << kTagShift) | static_cast<std::uint64_t>(moveHere) << kMoveShift |
         static_cast<std::uint64_t>(upper + 63) << kUpperShift | static_cast<std::uint64_t>(lower + 64) << kLowerShift |
         static_cast<std::uint64_t>(work);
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
  const Place place = PlaceOf(key);
  Bucket& b = table_[place.bucket];
  // The first slots keep the positions that cost the most nodes to search,
  // the last takes whatever comes: a flood of small positions near the end
  // of the game then cannot push out the costly ones, yet every new entry
  // is kept for a while.
  constexpr int kKept = kSlots - 1;
  int target = 0;
  int targetWork = 1 << 20;
  for (int i = 0; i < kSlots; ++i) {
    const std::uint64_t slot = Load(b.entries[i]);
    if (Holds(slot, place.tag)) {
      lower = std::max(lower, LowerOf(slot));
      upper = std::min(upper, UpperOf(slot));
      if (move == TableEntry::kNoMove) move = MoveOf(slot);
      work = std::max(work, WorkOf(slot));
      if (lower > upper) return;  // cannot happen with sound bounds; keep the table sound anyway
      const std::uint64_t merged = Pack(place.tag, lower, upper, move, work);
      if (i == kKept && work >= targetWork) {
        // An entry that has grown costly in the last slot changes places
        // with the cheapest kept one.
        Put(b.entries[kKept], Load(b.entries[target]));
        Put(b.entries[target], merged);
      } else {
        Put(b.entries[i], merged);
      }
      return;
    }
    if (i == kKept) break;
    const int slotWork = WorkOf(slot);
    if (slotWork < targetWork) {
      target = i;
      targetWork = slotWork;
    }
  }
  if (lower > upper) return;
  const std::uint64_t entry = Pack(place.tag, lower, upper, move, work);
  if (work >= targetWork) {
    // The kept entry it displaces moves to the last slot.
    const std::uint64_t displaced = Load(b.entries[target]);
    if (WorkOf(displaced) != 0) Put(b.entries[kKept], displaced);
    Put(b.entries[target], entry);
  } else {
    Put(b.entries[kKept], entry);
  }
}

void TranspositionTable::TouchEveryPage() {
  constexpr std::size_t kPage = 4096;
  constexpr std::size_t kBucketsPerPage = kPage / sizeof(Bucket);
  for (std::size_t i = 0; i < buckets_; i += kBucketsPerPage) Put(table_[i].entries[0], 0);
}

void TranspositionTable::Clear() {
#if defined(__linux__)
  // Private anonymous pages given back read as zeros again.
  if (madvise(table_, buckets_ * sizeof(Bucket), MADV_DONTNEED) == 0) return;
#endif
  for (std::size_t i = 0; i < buckets_; ++i) {
    for (std::uint64_t& slot : table_[i].entries) Put(slot, 0);
  }
}

}  // namespace lattiko::solver
