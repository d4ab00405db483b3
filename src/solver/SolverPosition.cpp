#include "solver/SolverPosition.h"

#include <bit>
#include <cstdlib>

namespace lattiko::solver {

std::optional<SolverPosition> SolverPosition::FromGame(const GameState& s) {
  const int undrawn = s.LineCount - s.LinesDrawn;
  if (undrawn > kMaxSolverLines) return std::nullopt;
  SolverPosition p;
  p.across_ = s.BoxesAcross;
  p.down_ = s.BoxesDown;
  // A board small enough keeps every line under its own number, so that
  // positions from different moves of one game share the solver's table.
  p.numberedAsGame_ = s.LineCount <= kMaxSolverLines;

  std::vector<int> solverLineOf(static_cast<size_t>(s.LineCount) + 1, kNoLine);
  std::vector<int> coinOf(static_cast<size_t>(s.BoxCount) + 1, -1);
  auto coinFor = [&](int box) -> std::uint8_t {
    if (box <= 0) return kGround;
    int& coin = coinOf[static_cast<size_t>(box)];
    if (coin < 0) {
      coin = static_cast<int>(p.gameBoxes_.size());
      p.gameBoxes_.push_back(box);
    }
    return static_cast<std::uint8_t>(coin);
  };

  for (int n = 1; n <= s.LineCount; ++n) {
    const LineRecord& record = s.LineTable[static_cast<size_t>(n)];
    const bool drawn = record.LineDrawn != 0;
    if (drawn && !p.numberedAsGame_) continue;
    const int line = static_cast<int>(p.lines_.size());
    solverLineOf[static_cast<size_t>(n)] = line;
    SolverLine l;
    l.gameLine = n;
    l.ends = {coinFor(record.LineBoxAboveLeft), coinFor(record.LineBoxBelowRight)};
    p.lines_.push_back(l);
    p.all_ |= Bit(line);
    if (drawn) p.drawn_ |= Bit(line);
  }

  const size_t coins = p.gameBoxes_.size();
  p.degree_.assign(coins, 0);
  p.coinLines_.assign(coins, {kNoLine, kNoLine, kNoLine, kNoLine});
  p.coinSides_.assign(coins, 0);
  for (size_t c = 0; c < coins; ++c) {
    const BoxRecord& box = s.BoxTable[static_cast<size_t>(p.gameBoxes_[c])];
    const std::array<int, 4> sides = box.Sides();
    for (size_t k = 0; k < 4; ++k) {
      const int gameLine = sides[k];
      const int line = gameLine >= 1 && gameLine <= s.LineCount ? solverLineOf[static_cast<size_t>(gameLine)] : kNoLine;
      if (line == kNoLine) continue;
      p.coinLines_[c][k] = static_cast<std::uint8_t>(line);
      p.coinSides_[c] |= Bit(line);
      if (!p.IsDrawn(line)) ++p.degree_[c];
    }
    const int d = p.degree_[c];
    if (d > 0) ++p.remaining_;
    if (d == 1) {
      ++p.capturableCount_;
      p.capturable_.Set(static_cast<int>(c));
    }
    if (d == 2) p.twoSided_.Set(static_cast<int>(c));
    if (d >= 3) ++p.branchCount_;
  }
  return p;
}

int GameLineCentrality(int n, int across, int down) {
  const int horizontal = (down + 1) * across;
  int x2, y2;  // twice the line's middle
  if (n <= horizontal) {
    y2 = 2 * ((n - 1) / across);
    x2 = 2 * ((n - 1) % across) + 1;
  } else {
    x2 = 2 * ((n - horizontal - 1) / down);
    y2 = 2 * ((n - horizontal - 1) % down) + 1;
  }
  return 1000 - (std::abs(x2 - across) + std::abs(y2 - down));
}

void LineCentrality(const SolverPosition& p, std::array<int, kMaxSolverLines>& centrality) {
  for (int i = 0; i < p.LineCount(); ++i) {
    centrality[static_cast<size_t>(i)] = GameLineCentrality(p.Line(i).gameLine, p.BoxesAcross(), p.BoxesDown());
  }
}

}  // namespace lattiko::solver
