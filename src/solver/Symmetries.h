#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "solver/SolverPosition.h"

namespace lattiko::solver {

// The ways a position can be turned into another with the same value:
// the board's mirror images and turns that map the solver's lines onto
// themselves (four for an oblong board, eight for a square one, fewer when
// lines drawn before the search break the symmetry), and the edge sides of
// one box, which are interchangeable (a corner box has two, so with one of
// them drawn it does not matter which). Canonical picks one position of each
// class as the key of the solver's table.
class Symmetries {
 public:
  explicit Symmetries(const SolverPosition& p);

  static constexpr int kMaxSymmetries = 8;

  struct Key {
    LineSet lines = 0;
    int symmetry = 0;  // which symmetry gave it, for mapping moves back
  };
  Key Canonical(LineSet drawn) const;

  // The images under every symmetry of the drawn lines, with each group of
  // edge sides drawn as its first lines, kept up to date line by line by a
  // search: Canonical of them is the least of a few numbers.
  struct Images {
    std::array<LineSet, kMaxSymmetries> of{};
  };
  Images ImagesOf(LineSet drawn) const;
  // Draws or takes back one line in the images; drawn holds the lines drawn
  // before.
  void Toggle(Images& images, int line, LineSet drawn) const {
    const std::array<LineSet, kMaxSymmetries>& image = ImageOf(line, drawn);
    // All eight, whatever Count(): the images past it repeat the first.
    // Unrolled: this runs at every line drawn and taken back.
#pragma GCC unroll 8
    for (size_t s = 0; s < kMaxSymmetries; ++s) images.of[s] ^= image[s];
  }
  // The key of the images with line drawn (or taken back), as Canonical
  // would give it after Toggle.
  LineSet CanonicalAfter(const Images& images, int line, LineSet drawn) const {
    const std::array<LineSet, kMaxSymmetries>& image = ImageOf(line, drawn);
    LineSet best = images.of[0] ^ image[0];
#pragma GCC unroll 8
    for (size_t s = 1; s < kMaxSymmetries; ++s) best = std::min(best, images.of[s] ^ image[s]);
    return best;
  }
  // The same key as Canonical(drawn), from drawn's images.
  Key Canonical(const Images& images) const {
    Key best{images.of[0], 0};
#pragma GCC unroll 8
    for (size_t s = 1; s < kMaxSymmetries; ++s) {
      if (images.of[s] < best.lines) best = {images.of[s], static_cast<int>(s)};
    }
    return best;
  }

  // A line of the position under one symmetry, and back.
  int MapLine(int symmetry, int line) const { return forward_[static_cast<size_t>(symmetry)][static_cast<size_t>(line)]; }
  int UnmapLine(int symmetry, int line) const { return back_[static_cast<size_t>(symmetry)][static_cast<size_t>(line)]; }
  // An undrawn line interchangeable with line in a position with these lines
  // drawn: line itself when undrawn, else an undrawn edge side of the same
  // box, else -1.
  int Interchangeable(int line, LineSet drawn) const;
  // Every undrawn edge side of a box but its first: the box's edge sides
  // are interchangeable, so trying one of them is enough.
  LineSet RedundantEdgeSides(LineSet drawn) const {
    LineSet redundant = 0;
    for (const EdgeGroup& g : edgeGroups_) {
      const LineSet open = g.mask & ~drawn;
      redundant |= open & (open - 1);
    }
    return redundant;
  }

  int Count() const { return static_cast<int>(forward_.size()); }

 private:
  struct EdgeGroup {
    LineSet mask = 0;
    std::array<std::uint8_t, 4> lines{};  // its lines (a box has at most four edge sides)
    int size = 0;
    // For k drawn, what drawing one more adds to each image.
    std::array<std::array<LineSet, kMaxSymmetries>, 4> steps{};
  };
  // What drawing line, with drawn drawn before, adds to each image.
  const std::array<LineSet, kMaxSymmetries>& ImageOf(int line, LineSet drawn) const {
    const int group = groupOf_[static_cast<size_t>(line)];
    if (group < 0) return lineImages_[static_cast<size_t>(line)];
    // Of a group only the number drawn matters: its k-th line drawn draws
    // the k-th line of the group it is mapped onto.
    const EdgeGroup& g = edgeGroups_[static_cast<size_t>(group)];
    const LineSet others = drawn & g.mask & ~Bit(line);
    // A loop, not popcount (a library call on plain x86-64), over the few
    // lines of the group drawn, mostly none or one.
    size_t k = 0;
    for (LineSet rest = others; rest != 0; rest &= rest - 1) ++k;
    return g.steps[k];
  }

  std::vector<std::array<std::uint8_t, kMaxSolverLines>> forward_, back_;
  // For each line outside the groups, its image under every symmetry.
  std::array<std::array<LineSet, kMaxSymmetries>, kMaxSolverLines> lineImages_{};
  std::vector<EdgeGroup> edgeGroups_;
  LineSet groupLines_ = 0;  // every line of every group
  std::array<int, kMaxSolverLines> groupOf_{};
};

}  // namespace lattiko::solver
