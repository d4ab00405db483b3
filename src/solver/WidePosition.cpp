#include "solver/WidePosition.h"

namespace lattiko::solver {

std::uint64_t WideLineKey(int gameLine) {
  // splitmix64 of the line's number: keys that differ in about half their bits.
  std::uint64_t z = static_cast<std::uint64_t>(gameLine) * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::optional<WidePosition> WidePosition::FromGame(const GameState& s) {
  int undrawn = 0;
  for (int n = 1; n <= s.LineCount; ++n) undrawn += s.LineTable[static_cast<size_t>(n)].LineDrawn == 0 ? 1 : 0;
  if (undrawn > kMaxWideLines) return std::nullopt;
  WidePosition p;
  p.across_ = s.BoxesAcross;
  p.down_ = s.BoxesDown;
  std::vector<int> lineOf(static_cast<size_t>(s.LineCount) + 1, -1);
  std::vector<int> coinOf(static_cast<size_t>(s.BoxCount) + 1, -1);
  std::vector<int> boxes;
  const auto coinFor = [&](int box) -> std::uint16_t {
    if (box <= 0) return kGround;
    int& coin = coinOf[static_cast<size_t>(box)];
    if (coin < 0) {
      coin = static_cast<int>(boxes.size());
      boxes.push_back(box);
    }
    return static_cast<std::uint16_t>(coin);
  };
  for (int n = 1; n <= s.LineCount; ++n) {
    const LineRecord& record = s.LineTable[static_cast<size_t>(n)];
    if (record.LineDrawn != 0) {
      p.hash_ ^= WideLineKey(n);
      continue;
    }
    lineOf[static_cast<size_t>(n)] = static_cast<int>(p.gameLines_.size());
    p.gameLines_.push_back(n);
    p.ends_.push_back({coinFor(record.LineBoxAboveLeft), coinFor(record.LineBoxBelowRight)});
    p.keys_.push_back(WideLineKey(n));
  }
  if (boxes.size() > static_cast<size_t>(kMaxWideLines)) return std::nullopt;
  p.undrawnCount_ = p.LineCount();
  for (int line = 0; line < p.LineCount(); ++line) p.undrawn_.Set(line);

  p.gameBoxes_ = boxes;
  p.degree_.assign(boxes.size(), 0);
  p.coinLines_.assign(boxes.size(), {kNoLine, kNoLine, kNoLine, kNoLine});
  for (size_t c = 0; c < boxes.size(); ++c) {
    const std::array<int, 4> sides = s.BoxTable[static_cast<size_t>(boxes[c])].Sides();
    int k = 0;
    for (const int gameLine : sides) {
      if (gameLine < 1 || gameLine > s.LineCount || lineOf[static_cast<size_t>(gameLine)] < 0) continue;
      p.coinLines_[c][static_cast<size_t>(k++)] = static_cast<std::uint16_t>(lineOf[static_cast<size_t>(gameLine)]);
    }
    p.degree_[c] = static_cast<std::uint8_t>(k);
    ++p.remaining_;
    if (k == 1) p.capturable_.Set(static_cast<int>(c));
    if (k >= 3) ++p.branchCount_;
  }
  return p;
}

int WidePosition::OpenSide(int coin) const {
  for (const std::uint16_t line : CoinLines(coin)) {
    if (line != kNoLine && !IsDrawn(line)) return line;
  }
  return kNoLine;
}

int WidePosition::OtherSide(int coin, int line) const {
  for (const std::uint16_t other : CoinLines(coin)) {
    if (other != kNoLine && other != line && !IsDrawn(other)) return other;
  }
  return kNoLine;
}

}  // namespace lattiko::solver
