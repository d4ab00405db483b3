#include "solver/Search.h"

#include "solver/CaptureRules.h"
#include "solver/Sacrifices.h"

#include <algorithm>
#include <bit>

namespace lattiko::solver {

namespace {

constexpr std::uint64_t kCheckEvery = 1024;
// Marks a long sacrifice among the children looked up.
constexpr int kLongSacrifice = -1;
// A fresh table's pages get their memory as the search first writes to
// them, and on pages of 2 MB the first thousand or so positions of a search
// touch most of a large table, each write waiting for the system: the clock
// is read at every one of the first positions, so that a deadline holds.
constexpr std::uint64_t kWatchTheClockUntil = 4096;

// Every undrawn side of a box with two sides undrawn: each gives it away.
LineSet LinesGivingBoxesAway(const SolverPosition& p) {
  LineSet lines = 0;
  const CoinSet& twoSided = p.TwoSided();
  for (size_t w = 0; w < 2; ++w) {
    for (std::uint64_t bits = twoSided.words[w]; bits != 0; bits &= bits - 1) {
      lines |= p.CoinSides(64 * static_cast<int>(w) + std::countr_zero(bits));
    }
  }
  return lines & p.Undrawn();
}

// In a position where no box can be taken: when every box that line gives
// away must be taken (its other side leads to the edge or to a box with
// three or more sides undrawn), the lines that take them and their number;
// otherwise 0.
int ForcedTakes(const SolverPosition& p, int line, int (&takes)[2]) {
  int given = 0;
  for (const std::uint8_t box : p.Line(line).ends) {
    if (box == kGround || p.Degree(box) != 2) continue;
    const int take = p.OtherSide(box, line);
    const int next = p.OtherEnd(take, box);
    if (next != kGround && p.Degree(next) == 2) return 0;
    takes[given++] = take;
  }
  return given;
}

}  // namespace

Search::Search(const SolverPosition& root, const Symmetries& symmetries, TranspositionTable& table, StopSignal& stop,
               int lookUpChildrenFrom, BusyPositions* busy, int deferFrom, int deferPlies)
    : position_(root),
      symmetries_(symmetries),
      table_(table),
      stop_(stop),
      lookUpChildrenFrom_(lookUpChildrenFrom),
      busy_(busy),
      deferFrom_(deferFrom),
      deferPlies_(deferPlies) {
  std::array<int, kMaxSolverLines> centrality{};
  LineCentrality(root, centrality);
  // The lines nearest the middle of the board settle the most.
  for (int line = 0; line < root.LineCount(); ++line) order_.push_back(line);
  std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
    return centrality[static_cast<size_t>(a)] > centrality[static_cast<size_t>(b)];
  });
  for (size_t r = 0; r < order_.size(); ++r) rank_[static_cast<size_t>(order_[r])] = static_cast<int>(r);
}

bool Search::CheckStop() {
  if (stop_.all.load(std::memory_order_relaxed) || stop_.test.load(std::memory_order_relaxed)) {
    stopped_ = true;
    return true;
  }
  bool stopAll = stop_.cancel != nullptr && stop_.cancel->load(std::memory_order_relaxed);
  if (!stopAll && stop_.deadline != std::chrono::steady_clock::time_point::max()) {
    stopAll = std::chrono::steady_clock::now() >= stop_.deadline;
  }
  if (!stopAll && stop_.nodeBudget != 0) {
    const std::uint64_t spent = stop_.spent.fetch_add(nodes_ - reported_, std::memory_order_relaxed) + nodes_ - reported_;
    reported_ = nodes_;
    stopAll = spent >= stop_.nodeBudget;
  }
  if (stopAll) {
    stop_.all.store(true, std::memory_order_relaxed);
    stopped_ = true;
  }
  return stopped_;
}

int Search::Run(int alpha, int beta) {
  stopped_ = false;
  if (CheckStop()) return 0;
  // The caller may have drawn a line on the position since the last run.
  images_ = symmetries_.ImagesOf(position_.Drawn());
  undrawn_ = std::popcount(position_.Undrawn());
  deferDownTo_ = std::max(deferFrom_, undrawn_ - deferPlies_);
  return AlphaBeta(alpha, beta);
}

LineSet Search::KeyWithDrawn(LineSet lines) const {
  Symmetries::Images child = images_;
  LineSet after = position_.Drawn();
  const int last = 63 - std::countl_zero(lines);
  for (LineSet rest = lines & ~Bit(last); rest != 0; rest &= rest - 1) {
    const int line = std::countr_zero(rest);
    symmetries_.Toggle(child, line, after);
    after |= Bit(line);
  }
  return symmetries_.CanonicalAfter(child, last, after);
}

// Inline: it runs for nearly every child looked up.
[[gnu::always_inline]] inline bool Search::ChildKey(int line, const ChildBounds& known, LineSet& key,
                                                   int& given) const {
  // Most lines give nothing away: their key is one step from the node's.
  if ((known.giving & Bit(line)) == 0) {
    given = 0;
    key = symmetries_.CanonicalAfter(images_, line, position_.Drawn());
    return true;
  }
  // A sacrifice whose boxes need not be taken leaves captures.
  if ((known.walked & ~known.sacrifices.forced & Bit(line)) != 0) {
    given = 0;
    return false;
  }
  return KeyAfterTakes(line, known, key, given);
}

// Inline: it runs for every sacrifice looked up, searched or fetched ahead.
[[gnu::always_inline]] inline int Search::ForcedTakesOf(int line, const ChildBounds& known, int (&takes)[2]) const {
  if ((known.walked & Bit(line)) == 0) return ForcedTakes(position_, line, takes);
  if ((known.sacrifices.forced & Bit(line)) == 0) return 0;
  const std::array<std::uint8_t, 2>& found = known.sacrifices.takes[line];
  takes[0] = found[0];
  takes[1] = found[1];
  return found[1] == kNoTake ? 1 : 2;
}

bool Search::KeyAfterTakes(int line, const ChildBounds& known, LineSet& key, int& given) const {
  // Captures are not in the table, but when the opponent must take the
  // boxes given, the position after the taking may be.
  int takes[2];
  given = ForcedTakesOf(line, known, takes);
  if (given == 0) return false;
  const LineSet drawn = position_.Drawn();
  Symmetries::Images child = images_;
  symmetries_.Toggle(child, line, drawn);
  LineSet after = drawn | Bit(line);
  for (int i = 0; i < given - 1; ++i) {
    symmetries_.Toggle(child, takes[i], after);
    after |= Bit(takes[i]);
  }
  key = symmetries_.CanonicalAfter(child, takes[given - 1], after);
  return true;
}

void Search::LookUpChildren(int count, const int* moves, int alpha, int beta, ChildBounds& out) {
  // The buckets of all the children are fetched at once, then looked at:
  // the waits for memory overlap, and the search of the child that follows
  // finds its bucket at hand.
  LineSet keys[kMaxSolverLines];
  int lines[kMaxSolverLines];
  int given[kMaxSolverLines];
  int n = 0;
  for (int i = 0; i < count; ++i) {
    if ((out.failing & Bit(moves[i])) != 0) continue;  // known to fail already
    if (!ChildKey(moves[i], out, keys[n], given[n])) {
      if ((out.chains & Bit(moves[i])) == 0) continue;
      keys[n] = KeyWithDrawn(out.sacrifices.chain[moves[i]]);
      given[n] = kLongSacrifice;
    }
    lines[n] = moves[i];
    table_.Prefetch(keys[n++]);
  }
  out.cut = -1;
  for (int i = 0; i < n; ++i) {
    TableEntry child;
    if (!table_.Probe(keys[i], child)) continue;
    int lower = -given[i] - child.upper, upper = -given[i] - child.lower;
    if (given[i] == kLongSacrifice) {
      const int line = lines[i];
      const int decided = (out.sacrifices.rings & Bit(line)) != 0 ? 4 : 2;
      const Bounds b = LongSacrificeBounds(-out.sacrifices.atMost[line], decided, child.lower, child.upper);
      lower = b.lower;
      upper = b.upper;
    }
    if (lower >= beta) {
      out.cut = lines[i];
      out.cutValue = lower;
      return;
    }
    if (upper <= alpha) {
      out.failing |= Bit(lines[i]);
      out.failValue[static_cast<size_t>(lines[i])] = upper;
    }
  }
}

int Search::AfterLine(int line, const ChildBounds& known, int alpha, int beta) {
  int takes[2];
  const int given = (known.giving & Bit(line)) != 0 ? ForcedTakesOf(line, known, takes) : 0;
  Draw(line);  // no box has three sides, so no line completes one
  int value;
  if (given == 0) {
    value = -AlphaBeta(-beta, -alpha);
  } else {
    // The opponent takes what the line gives away, as it must, and moves on.
    for (int i = 0; i < given; ++i) Draw(takes[i]);
    value = -given - AlphaBeta(-beta - given, -alpha - given);
    for (int i = given - 1; i >= 0; --i) Erase(takes[i]);
  }
  Erase(line);
  return value;
}

int Search::Captures(int alpha, int beta) {
  SolverPosition& p = position_;
  CaptureChoices& choices = captureChoices_[static_cast<size_t>(undrawn_)];
  // The boxes that are taken whatever follows are taken here, a run at a
  // time, without a node each.
  int drawn[kMaxSolverLines];
  int drawnCount = 0, taken = 0, value = 0;
  for (;;) {
    FindCaptureChoices(p, choices);
    if (taken + choices.assured >= beta) {
      value = taken + choices.assured;
      break;
    }
    if (choices.runLength == 0) {
      value = taken + Decide(choices, alpha - taken, beta - taken);
      break;
    }
    for (int i = 0; i < choices.runLength; ++i) {
      taken += Draw(choices.run[i]);
      drawn[drawnCount++] = choices.run[i];
    }
    if (p.CapturableCount() == 0) {
      value = taken + AlphaBeta(alpha - taken, beta - taken);
      break;
    }
  }
  while (drawnCount > 0) Erase(drawn[--drawnCount]);
  return value;
}

int Search::Decide(const CaptureChoices& choices, int alpha, int beta) {
  int best = choices.assured;
  const int count = choices.decisionCount;
  if (count == 1) {
    // Taking is tried first: it settles the position a little more often.
    const CaptureChoices::Decision decision = choices.decisions[0];
    const int taken = Draw(decision.take);
    const int value = taken + Captures(std::max(alpha, best) - taken, beta - taken);
    Erase(decision.take);
    if (stopped_) return 0;
    best = std::max(best, value);
    if (best >= beta) return best;
    // Declining leaves the board that taking leaves, with the opponent to
    // move once they have taken the boxes handed over: if that board is
    // worth v to whoever moves, taking is worth k + v for the k boxes of the
    // decision and declining -k - v, exactly minus taking. Taking failed
    // low, so minus its bound is a bound on declining from below.
    if (-value >= beta) return -value;
    Draw(decision.decline);
    best = std::max(best, -AlphaBeta(-beta, -std::max(alpha, best)));
    Erase(decision.decline);
    return best;
  }
  // Declining a chain while another can still be taken loses at least four
  // boxes against taking that one first (the opponent could take it), so
  // only the chain left last is ever declined: for each chain, the first
  // box of every other one is taken, and the rest follows.
  for (int last = 0; last < count; ++last) {
    int taken = 0;
    for (int i = 0; i < count; ++i) {
      if (i != last) taken += Draw(choices.decisions[i].take);
    }
    const int value = taken + Captures(std::max(alpha, best) - taken, beta - taken);
    for (int i = count - 1; i >= 0; --i) {
      if (i != last) Erase(choices.decisions[i].take);
    }
    if (stopped_) return 0;
    best = std::max(best, value);
    if (best >= beta) return best;
  }
  return best;
}

int Search::InOrder(const LineSet (&groups)[kSacrificeSizes], LineSet among, int* out) const {
  // One call for all the groups: most hold a line or two.
  int n = 0;
  for (const LineSet group : groups) {
    LineSet ranks = 0;
    for (LineSet lines = group & among; lines != 0; lines &= lines - 1) {
      ranks |= Bit(rank_[static_cast<size_t>(std::countr_zero(lines))]);
    }
    for (; ranks != 0; ranks &= ranks - 1) out[n++] = order_[static_cast<size_t>(std::countr_zero(ranks))];
  }
  return n;
}

int Search::SafeLinesInOrder(LineSet lines, int* out) const {
  // Nearest the middle first. Trying first the lines that leave boxes with
  // two sides undrawn (they build chains) searched a sixth fewer positions
  // in the middle of 5 x 5 games, but five times as many on the empty 4 x 4
  // board.
  LineSet ranks = 0;
  for (; lines != 0; lines &= lines - 1) ranks |= Bit(rank_[static_cast<size_t>(std::countr_zero(lines))]);
  int n = 0;
  for (; ranks != 0; ranks &= ranks - 1) out[n++] = order_[static_cast<size_t>(std::countr_zero(ranks))];
  return n;
}

int Search::SacrificesInOrder(LineSet lines, int alpha, int* out, ChildBounds& known) const {
  // Fewest boxes given away first, then nearest the middle. A sacrifice
  // that cannot net more than alpha fails without a search.
  SacrificeSizes& sizes = known.sacrifices;
  const LineSet worthTrying = lines & ~RedundantSacrifices(position_, &sizes);
  known.walked = worthTrying;
  const int n = InOrder(sizes.bySize, worthTrying, out);
  for (LineSet bounded = worthTrying & sizes.bounded; bounded != 0; bounded &= bounded - 1) {
    const int line = std::countr_zero(bounded);
    const size_t l = static_cast<size_t>(line);
    if (sizes.atMost[line] > alpha) {
      known.chains |= Bit(line);
      continue;
    }
    known.failing |= Bit(line);
    known.failValue[l] = sizes.atMost[line];
  }
  return n;
}

bool Search::PastDeadline() {
  if (stop_.deadline == std::chrono::steady_clock::time_point::max()) return false;
  if (std::chrono::steady_clock::now() < stop_.deadline) return false;
  stop_.all.store(true, std::memory_order_relaxed);
  stopped_ = true;
  return true;
}

int Search::AlphaBeta(int alpha, int beta) {
  ++nodes_;
  if (nodes_ % kCheckEvery == 0 ? CheckStop() : nodes_ < kWatchTheClockUntil && PastDeadline()) return 0;

  if (stopped_) return 0;
  SolverPosition& p = position_;
  if (p.CapturableCount() > 0) return Captures(alpha, beta);
  const int remaining = p.Remaining();
  if (remaining == 0) return 0;
  if (p.BranchCount() == 0) return endgame_.Value(p);
  if (alpha >= remaining) return remaining;
  if (beta <= -remaining) return -remaining;

  const Symmetries::Key key = symmetries_.Canonical(images_);
  int tableMove = -1;
  TableEntry entry;
  if (table_.Probe(key.lines, entry)) {
    if (entry.lower >= beta) return entry.lower;
    if (entry.upper <= alpha) return entry.upper;
    if (entry.lower == entry.upper) return entry.lower;
    alpha = std::max(alpha, entry.lower);
    beta = std::min(beta, entry.upper);
    if (entry.move != TableEntry::kNoMove) {
      tableMove = symmetries_.Interchangeable(symmetries_.UnmapLine(key.symmetry, entry.move), p.Drawn());
    }
  }
  // Kept in the table, the value is found there again at less cost, and
  // by the look-ups of the positions before.
  if (int value; p.BranchCount() <= BranchEndgame::kMostBranches && branchEndgame_.Value(p, value)) {
    table_.Store(key.lines, value, value, TableEntry::kNoMove);
    return value;
  }

  // Safe lines (and the table's line) first; the sacrifices only once none
  // of those has settled the position, since finding which of them are
  // redundant means following every chain.
  int moves[kMaxSolverLines];
  int count = 0;
  const LineSet drawn = p.Drawn();
  const LineSet open = p.Undrawn() & ~symmetries_.RedundantEdgeSides(drawn);
  const LineSet tableBit = tableMove >= 0 ? Bit(tableMove) & open : 0;
  if (tableBit != 0) moves[count++] = tableMove;
  ChildBounds& known = childBounds_[static_cast<size_t>(undrawn_)];
  known.giving = LinesGivingBoxesAway(p);
  const LineSet giving = known.giving & open & ~tableBit;
  LineSet sacrifices = giving;
  count += SafeLinesInOrder(open & ~giving & ~tableBit, moves + count);
  known.failing = 0;
  known.chains = 0;
  known.walked = 0;
  auto addSacrifices = [&] {
    count += SacrificesInOrder(sacrifices, alpha, moves + count, known);
    sacrifices = 0;
  };
  if (count == 0) addSacrifices();

  // Enhanced transposition cutoff: a line whose position the table
  // already refutes settles this one without a search, and one that the
  // table shows to fail need not be searched. The sacrifices are looked up
  // as they are listed.
  int lookedUp = 0;  // the lines whose positions are fetched already
  auto lookUpNewLines = [&] {
    if (undrawn_ < lookUpChildrenFrom_ || lookedUp == count) return false;
    LookUpChildren(count - lookedUp, moves + lookedUp, alpha, beta, known);
    lookedUp = count;
    return known.cut >= 0;
  };
  if (lookUpNewLines()) {
    table_.Store(key.lines, known.cutValue, remaining, symmetries_.MapLine(key.symmetry, known.cut));
    return known.cutValue;
  }

  const int alpha0 = alpha, beta0 = beta;
  const std::uint64_t nodesBefore = nodes_;
  int best = -remaining - 1, bestMove = -1;
  // Beside other threads, a line whose position one of them is searching
  // is put off until this node's other lines are searched, so that the
  // threads part ways where the table has no answer yet. A node's first
  // line is never put off: it is the likeliest to settle the node, and
  // searching the others first would mostly be wasted.
  const bool mayDefer = busy_ != nullptr && undrawn_ >= deferDownTo_;
  int deferred[kMaxSolverLines];
  int deferredCount = 0;
  bool settled = false;
  for (int i = 0; i < count; ++i) {
    const int line = moves[i];
    int value;
    if ((known.failing & Bit(line)) != 0) {
      value = known.failValue[static_cast<size_t>(line)];
    } else {
      LineSet childKey = 0;
      int given;
      const bool shared = mayDefer && ChildKey(line, known, childKey, given);
      if (shared && i > 0 && busy_->IsBusy(childKey)) {
        deferred[deferredCount++] = line;
        value = best;  // nothing yet
      } else {
        // The next line's position is fetched while this one is searched.
        if (i + 1 < count && i + 1 >= lookedUp && (known.failing & Bit(moves[i + 1])) == 0) {
          LineSet next;
          if (ChildKey(moves[i + 1], known, next, given)) table_.Prefetch(next);
        }
        if (shared) busy_->Enter(childKey);
        value = AfterLine(line, known, alpha, beta);
        if (shared) busy_->Leave(childKey);
      }
    }
    if (stopped_) return 0;
    if (value > best) {
      best = value;
      bestMove = line;
      if (value > alpha) {
        alpha = value;
        if (alpha >= beta) {
          settled = true;
          break;
        }
      }
    }
    if (i + 1 == count && sacrifices != 0) {
      addSacrifices();
      if (lookUpNewLines()) {
        best = known.cutValue;
        bestMove = known.cut;
        settled = true;
        break;
      }
    }
  }
  for (int i = 0; i < deferredCount && !settled; ++i) {
    const int value = AfterLine(deferred[i], known, alpha, beta);
    if (stopped_) return 0;
    if (value > best) {
      best = value;
      bestMove = deferred[i];
      alpha = std::max(alpha, value);
      settled = alpha >= beta;
    }
  }

  // Every value here has the parity of the boxes left.
  if (((best - remaining) & 1) != 0) best += best >= beta0 ? 1 : -1;
  const int lower = best > alpha0 ? best : -remaining;
  const int upper = best < beta0 ? best : remaining;
  // Where every line failed, the one that failed least is no better a
  // guess than the line the table held: that one is kept.
  const bool keepsMove = bestMove < 0 || best <= alpha0;
  table_.Store(key.lines, lower, upper,
               keepsMove ? TableEntry::kNoMove : symmetries_.MapLine(key.symmetry, bestMove), nodes_ - nodesBefore);
  return best;
}

}  // namespace lattiko::solver
